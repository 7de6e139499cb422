#include "platform/unicode_text.h"

#include <iterator>

namespace malvo {

namespace {

struct Range {
  char32_t first;
  char32_t last;
};

bool InRanges(char32_t cp, const Range* ranges, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (cp >= ranges[i].first && cp <= ranges[i].last) return true;
  }
  return false;
}

// Blocks of scripts written right to left.
constexpr Range kRightToLeftBlocks[] = {
    {0x0590, 0x08FF},    // Hebrew, Arabic, Syriac, Arabic Supplement, Thaana, N'Ko, Samaritan, Mandaic, ...
    {0xFB1D, 0xFDFF},    // Hebrew and Arabic presentation forms A
    {0xFE70, 0xFEFF},    // Arabic presentation forms B
    {0x10800, 0x10FFF},  // historic right-to-left scripts
    {0x1E800, 0x1EFFF},  // Mende Kikakui, Adlam, Arabic mathematical letters, ...
};

// Digits, read left to right in any line.
constexpr Range kDigits[] = {
    {'0', '9'},
    {0x0660, 0x0669},  // Arabic-Indic digits
    {0x06F0, 0x06F9},  // Eastern Arabic-Indic digits
    {0xFF10, 0xFF19},  // full-width digits
};

// Characters that take the direction around them: blanks, punctuation,
// symbols and marks (besides the ASCII and Latin-1 ones tested apart).
constexpr Range kNeutralBlocks[] = {
    {0x02B9, 0x02FF},  // modifier letters that act as symbols
    {0x0300, 0x036F},  // combining marks
    {0x2000, 0x2BFF},  // punctuation, currency, letterlike symbols, arrows, mathematics, shapes
    {0x3000, 0x303F},  // CJK symbols and punctuation
    {0xFE10, 0xFE1F},  // vertical forms
    {0xFE30, 0xFE4F},  // CJK compatibility forms
    {0xFF00, 0xFF0F},  // full-width punctuation
    {0xFF1A, 0xFF20},
    {0xFF3B, 0xFF40},
    {0xFF5B, 0xFF65},
    {0xFFF0, 0xFFFF},  // specials
};

}  // namespace

bool IsRightToLeftChar(char32_t cp) {
  return cp >= 0x0590 && InRanges(cp, kRightToLeftBlocks, std::size(kRightToLeftBlocks));
}

EBidiClass BidiClassOf(char32_t cp) {
  if (InRanges(cp, kDigits, std::size(kDigits))) return EBidiClass::kNumber;
  if (cp < 0x80) {
    const bool letter = (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z');
    return letter ? EBidiClass::kLeftToRight : EBidiClass::kNeutral;
  }
  if (cp < 0x100) {
    // Latin-1: the letters from U+00C0 on (but the signs of multiplication
    // and division) and the feminine and masculine ordinals and micro sign.
    const bool letter = (cp >= 0xC0 && cp != 0xD7 && cp != 0xF7) || cp == 0xAA || cp == 0xB5 || cp == 0xBA;
    return letter ? EBidiClass::kLeftToRight : EBidiClass::kNeutral;
  }
  if (IsRightToLeftChar(cp)) {
    // Arabic and Hebrew punctuation and marks that take the direction around them.
    const bool neutral = (cp >= 0x0591 && cp <= 0x05BD) || cp == 0x060C || cp == 0x061B || cp == 0x061F ||
                         (cp >= 0x064B && cp <= 0x065F) || cp == 0x066A || cp == 0x06D4;
    return neutral ? EBidiClass::kNeutral : EBidiClass::kRightToLeft;
  }
  if (InRanges(cp, kNeutralBlocks, std::size(kNeutralBlocks))) return EBidiClass::kNeutral;
  return EBidiClass::kLeftToRight;
}

}  // namespace malvo
