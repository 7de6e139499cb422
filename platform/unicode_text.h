#pragma once
// Characters of text as the intermediate document carries it (ISO-8859-1
// bytes, "\\uc1\\uNNNNX" escapes for code points above 256, "\\{" and "\\}"
// for braces) and the direction in which they are read.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace malvo {

/// How a character takes part in the direction of a line.
enum class EBidiClass : uint8_t {
  kNeutral,      ///< blanks, punctuation, symbols: they take the direction around them
  kLeftToRight,  ///< letters of scripts written left to right
  kRightToLeft,  ///< letters of scripts written right to left
  kNumber,       ///< digits: read left to right even inside right-to-left text
};

/// Whether the character belongs to a script written right to left: Hebrew,
/// Arabic, Syriac, Thaana, N'Ko, Samaritan, Mandaic, the presentation forms of
/// Hebrew and Arabic, and the historic right-to-left scripts.
bool IsRightToLeftChar(char32_t cp);

/// The character's part in the direction of a line.
EBidiClass BidiClassOf(char32_t cp);

/// Calls fn(code point) for every character of run text in order: an escape
/// "\\uc1\\u" + decimal digits + one fallback character is one character, as
/// is an escaped brace; every other byte is the ISO-8859-1 character of its value.
template <class Fn>
void ForEachRunChar(std::string_view text, Fn fn) {
  constexpr std::string_view kEscape = "\\uc1\\u";
  constexpr size_t kMaxDigits = 10;
  size_t at = 0;
  while (at < text.size()) {
    if (text.compare(at, kEscape.size(), kEscape) == 0) {
      size_t digit = at + kEscape.size();
      const bool negative = digit < text.size() && text[digit] == '-';
      if (negative) ++digit;
      uint64_t value = 0;
      const size_t first = digit;
      while (digit < text.size() && digit - first < kMaxDigits && text[digit] >= '0' && text[digit] <= '9') {
        value = value * 10 + static_cast<uint64_t>(text[digit] - '0');
        ++digit;
      }
      if (digit > first) {
        // RTF code points are signed 16-bit numbers: -1 is U+FFFF.
        if (negative) value = 0x10000 - (value & 0xFFFF);
        fn(static_cast<char32_t>(value & 0x1FFFFF));
        at = digit < text.size() ? digit + 1 : digit;  // the fallback character
        continue;
      }
    }
    if (text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == '{' || text[at + 1] == '}')) {
      fn(static_cast<char32_t>(text[at + 1]));
      at += 2;
      continue;
    }
    fn(static_cast<char32_t>(static_cast<unsigned char>(text[at])));
    ++at;
  }
}

/// Counts of the strong characters of a text.
struct BidiCounts {
  int32_t leftToRight = 0;
  int32_t rightToLeft = 0;

  void Add(char32_t cp) {
    switch (BidiClassOf(cp)) {
      case EBidiClass::kLeftToRight: ++leftToRight; break;
      case EBidiClass::kRightToLeft: ++rightToLeft; break;
      default: break;
    }
  }
  /// More letters read right to left than left to right.
  bool ReadsRightToLeft() const { return rightToLeft > leftToRight; }
};

}  // namespace malvo
