#include "extract/html_font.h"

#include <GlobalParams.h>
#include <UnicodeMap.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/strings.h"

namespace malvo {
namespace {

/// Colour fraction (0-1) to a 0-255 channel, truncated; out-of-range input clamped.
int32_t ToChannel(double fraction) {
  if (!(fraction > 0)) return 0;  // also NaN
  const double value = std::trunc(fraction * 255.0);
  return value >= 255.0 ? 255 : static_cast<int32_t>(value);
}

/// First code point written as an RTF Unicode escape instead of through the
/// 8-bit encoding map (256 itself still goes through the map, which drops it).
constexpr uint32_t kFirstEscapedCodePoint = 257;

/// Largest number of bytes the engine's maps produce for one character.
constexpr int kMaxMappedBytes = 8;

/// Computer Modern names (TeX's fonts, "CMBX12") tell weight and slant by
/// abbreviations: BX and B bold, TI, SL and I (math italic) italic or slanted.
struct TexStyle {
  std::string_view prefix;
  bool bold;
  bool italic;
};
constexpr TexStyle kTexStyles[] = {
    // Longer prefixes first: the first that begins the name counts.
    {"cmbxti", true, true},  {"cmbxsl", true, true},  {"cmbx", true, false},   {"cmbrbx", true, false},
    {"cmbrsl", false, true}, {"cmbr", false, false},  {"cmb", true, false},    {"cmssbx", true, false},
    {"cmssi", false, true},  {"cmti", false, true},   {"cmsl", false, true},   {"cmitt", false, true},
    {"cmmib", true, true},   {"cmmi", false, true},
};

/// The TeX style of a lower-case font name without its subset tag; null for other names.
const TexStyle* TexStyleOf(std::string_view lower) {
  if (const size_t plus = lower.find('+'); plus != std::string_view::npos) lower.remove_prefix(plus + 1);
  for (const TexStyle& style : kTexStyles) {
    if (lower.starts_with(style.prefix)) return &style;
  }
  return nullptr;
}

/// The name equality compares: the font's own, or the default name.
std::string_view NameOf(const HtmlFont& font) { return font.fontName ? *font.fontName : kDefaultFontName; }

}  // namespace

HtmlFont::HtmlFont(std::optional<std::string> name, int32_t sizeA, const FillRgb& fill)
    : size(sizeA), fontName(std::move(name)) {
  red = ToChannel(fill.red);
  green = ToChannel(fill.green);
  blue = ToChannel(fill.blue);
  if (fontName) {
    const std::string lower = ToLowerAscii(*fontName);
    bold = (lower.find("bold") != std::string::npos || lower.find("black") != std::string::npos) ? 1 : 0;
    italic = (lower.find("italic") != std::string::npos || lower.find("oblique") != std::string::npos) ? 1 : 0;
    if (const TexStyle* tex = TexStyleOf(lower)) {
      bold = bold || tex->bold ? 1 : 0;
      italic = italic || tex->italic ? 1 : 0;
    }
  }
}

bool HtmlFont::operator==(const HtmlFont& other) const {
  return size == other.size && bold == other.bold && italic == other.italic &&
         NameOf(*this) == NameOf(other) && red == other.red &&
         green == other.green && blue == other.blue;
}

int32_t HtmlFontTable::RegisterFont(const HtmlFont& font) {
  // The last hit is only a shortcut: it is returned only when no earlier
  // entry is equal, which holds because equal entries are never appended.
  if (lastHit_ >= 0 && fonts_[static_cast<size_t>(lastHit_)] == font) return lastHit_;
  const auto found = std::find(fonts_.begin(), fonts_.end(), font);
  if (found != fonts_.end()) {
    lastHit_ = static_cast<int32_t>(found - fonts_.begin());
    return lastHit_;
  }
  fonts_.push_back(font);
  lastHit_ = Size() - 1;
  return lastHit_;
}

std::string FontFamily(const std::string& fontName) {
  if (fontName == "symbolmt") return "Symbol";
  if (fontName == "wingdings") return "Wingdings";
  if (fontName == "wingdings3") return "Wingdings 3";
  if (fontName == "wingdings2") return "Wingdings 2";
  return fontName;
}

std::string SanitizeAttribute(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return out;
}

std::string HtmlFontTable::FontLine(int32_t index) const {
  const HtmlFont& font = FontAt(index);
  char color[8];
  std::snprintf(color, sizeof color, "#%02x%02x%02x", static_cast<unsigned>(font.red),
                static_cast<unsigned>(font.green), static_cast<unsigned>(font.blue));
  std::string line = "<fontspec id=\"";
  line += std::to_string(index);
  line += "\" size=\"";
  line += std::to_string(font.size);
  line += "\" family=\"";
  line += SanitizeAttribute(FontFamily(GetFontName(font)));
  line += "\" alternate=\"\" color=\"";
  line += color;
  line += "\">";
  return line;
}

std::string HtmlFontTable::EncodeText(const HtmlFont& /*font*/, const uint32_t* u, int32_t count) {
  const UnicodeMap* map = globalParams ? globalParams->getTextEncoding() : nullptr;
  if (!map) return {};
  std::string out;
  out.reserve(static_cast<size_t>(std::max(count, 0)));
  char bytes[kMaxMappedBytes];
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t c = u[i];
    switch (c) {
      case '"': out += "&quot;"; continue;
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      // A line break would split the <data> line and the reader would lose
      // the rest of the text (or take it for markup); a form feed is no text
      // either. All three are written as blanks.
      case 0x0A:
      case 0x0C:
      case 0x0D: out += ' '; continue;
      default: break;
    }
    if (c >= kFirstEscapedCodePoint) {
      out += "\\uc1\\u";
      out += std::to_string(c);
      out += 'X';
      continue;
    }
    const int n = map->mapUnicode(c, bytes, sizeof bytes);
    out.append(bytes, static_cast<size_t>(std::max(n, 0)));
  }
  return out;
}

std::string HtmlFontTable::GetFontName(const HtmlFont& font) {
  return font.fontName ? *font.fontName : std::string(kDefaultFontName);
}

}  // namespace malvo
