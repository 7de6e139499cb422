// Tests of platform/unicode_text.cpp: the characters of run text and their
// part in the direction of a line.
#include "platform/unicode_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace malvo {
namespace {

TEST(UnicodeTextTest, ForEachRunCharReadsEscapesAsOneCharacter) {
  struct Case {
    const char* text;
    std::vector<char32_t> expected;
  };
  const Case kCases[] = {
      {"ab", {'a', 'b'}},
      {"\\uc1\\u1488Xa", {0x05D0, 'a'}},       // an escape and its fallback character
      {"\\{x\\}", {'{', 'x', '}'}},             // escaped braces
      {"\\uc1\\u-4X", {0xFFFC}},                // RTF's signed 16-bit code points
      {"\\uc1\\u", {'\\', 'u', 'c', '1', '\\', 'u'}},  // no digits: plain characters
      {"\\uc1\\u1488", {0x05D0}},               // the fallback character cut off
      {"\xe9", {0xE9}},                          // ISO-8859-1
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::vector<char32_t> chars;
    ForEachRunChar(c.text, [&chars](char32_t cp) { chars.push_back(cp); });
    EXPECT_EQ(chars, c.expected);
  }
}

TEST(UnicodeTextTest, BidiClasses) {
  struct Case {
    char32_t cp;
    EBidiClass expected;
  };
  constexpr Case kCases[] = {
      {'a', EBidiClass::kLeftToRight},   {0xE9, EBidiClass::kLeftToRight},  {0xD7, EBidiClass::kNeutral},
      {'5', EBidiClass::kNumber},        {0x0663, EBidiClass::kNumber},      {' ', EBidiClass::kNeutral},
      {0x05D0, EBidiClass::kRightToLeft},  // Hebrew
      {0x0627, EBidiClass::kRightToLeft},  // Arabic
      {0x0710, EBidiClass::kRightToLeft},  // Syriac
      {0x0780, EBidiClass::kRightToLeft},  // Thaana
      {0x07CA, EBidiClass::kRightToLeft},  // N'Ko
      {0xFB50, EBidiClass::kRightToLeft},  // Arabic presentation forms A
      {0xFE8D, EBidiClass::kRightToLeft},  // Arabic presentation forms B
      {0x060C, EBidiClass::kNeutral},      // Arabic comma
      {0x4E2D, EBidiClass::kLeftToRight},  // CJK
      {0x2014, EBidiClass::kNeutral},      // em dash
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<uint32_t>(c.cp));
    EXPECT_EQ(BidiClassOf(c.cp), c.expected);
  }
}

}  // namespace
}  // namespace malvo
