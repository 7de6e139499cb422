// Tests of platform/strings.cpp: the byte-string helpers the intermediate
// reader and the writers rely on.

#include "platform/strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace malvo {
namespace {

using namespace std::string_literals;

TEST(ParseLeadingInt, ReadsLikeAtoi) {
  struct Case {
    std::string text;
    int32_t value;
  };
  const Case cases[] = {
      {"12", 12},
      {"+012.50", 12},      // the fraction is dropped, not rounded
      {"-3.7", -3},
      {"-0120.00", -120},
      {"  \t\n42", 42},     // leading white space is skipped
      {"7px", 7},           // digits up to the first non-digit
      {"", 0},
      {"abc", 0},           // no digits
      {"+", 0},
      {"-", 0},
      {"+-5", 0},           // one sign only
      {"- 5", 0},           // no blank after the sign
      {"x12", 0},
      {"0005", 5},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"4294967295", -1},   // beyond 32 bits the value wraps instead of overflowing
      {"4294967296", 0},
      {"1\0" "2"s, 1},      // an embedded NUL ends the digits
  };
  for (const Case& c : cases) EXPECT_EQ(ParseLeadingInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanning) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  const Case cases[] = {
      {"a{b}c", "{", "\\{", "a\\{b}c"},  // the replacement holds the pattern: no endless loop
      {"&amp;lt;", "&amp;", "&", "&lt;"},
      {"aaaa", "aa", "b", "bb"},          // matches do not overlap
      {"aaa", "aa", "b", "ba"},
      {"abc", "x", "y", "abc"},
      {"", "a", "b", ""},
      {"abc", "", "x", "abc"},            // an empty pattern changes nothing
      {"abcabc", "abc", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.expected) << c.text;
}

TEST(TrimView, RemovesWhiteSpaceAtBothEnds) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {" \t<fontspec id=\"1\">\r\n", "<fontspec id=\"1\">"},
      {"\v\f a b \f\v", "a b"},
      {"   ", ""},
      {"", ""},
      {"\xA0x\xA0", "\xA0x\xA0"},  // a no-break space byte is no white space
      {"\0x"s, "\0x"s},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(TrimView(c.text)), c.expected) << '"' << c.text << '"';
}

// Numbers in generated PostScript text, read the same in any locale.
TEST(ParseLeadingDouble, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double expected;
  };
  constexpr Case kCases[] = {
      {"1.5", 1.5},     {"  -0.25 g", -0.25}, {"+3", 3},     {".5", 0.5},  {"12abc", 12},
      {"abc", 0},       {"", 0},              {"inf", 0},    {"nan", 0},   {"1e400", 0},  // out of range
      {"-1e-3 w", -0.001},
  };
  for (const Case& c : kCases) EXPECT_EQ(ParseLeadingDouble(c.text), c.expected) << '"' << c.text << '"';
  EXPECT_EQ(ParseNumbers(" 1\t2  x 3.5 "), (std::vector<double>{1, 2, 0, 3.5}));
  EXPECT_EQ(SplitBlanks("a  b\tc "), (std::vector<std::string_view>{"a", "b", "c"}));
}

TEST(TruncSaturated, StaysWithin32Bits) {
  EXPECT_EQ(TruncSaturated(2.9), 2);
  EXPECT_EQ(TruncSaturated(-2.9), -2);
  EXPECT_EQ(TruncSaturated(1e300), INT32_MAX);
  EXPECT_EQ(TruncSaturated(-1e300), INT32_MIN);
  EXPECT_EQ(TruncSaturated(std::nan("")), 0);
}

}  // namespace
}  // namespace malvo
