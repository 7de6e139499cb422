#pragma once
// The intermediate document's font registry: one entry per distinct font
// the extraction device meets, the <fontspec> lines, and the encoding of run
// text for the intermediate.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace malvo {

/// Name given to fonts whose PDF font has none.
inline constexpr std::string_view kDefaultFontName = "Times New Roman";

/// A fill colour as the engine gives it: fractions from 0 to 1.
struct FillRgb {
  double red = 0;
  double green = 0;
  double blue = 0;
};

/// One registered font: name, size, style flags and text colour.
class HtmlFont {
 public:
  /// `name` as the engine reports the PDF font's name (none when it has none).
  HtmlFont(std::optional<std::string> name, int32_t size, const FillRgb& fill);

  bool operator==(const HtmlFont& other) const;

  int32_t size = 0;    ///< rendered size chosen when the run began
  int32_t italic = 0;  ///< 1 when the name holds "italic" or "oblique", or is a slanted TeX font ("CMTI10")
  int32_t bold = 0;    ///< 1 when the name holds "bold" or "black", or is a bold TeX font ("CMBX12")
  std::optional<std::string> fontName;  ///< the PDF font's name, subset prefix included
  int32_t red = 0;     ///< 0-255
  int32_t green = 0;
  int32_t blue = 0;
};

/// The document's fonts in order of registration; positions never change.
class HtmlFontTable {
 public:
  /// Position of the first entry equal to `font`; appends it when there is none.
  int32_t RegisterFont(const HtmlFont& font);
  /// The entry at `index` (0 <= index < Size()).
  const HtmlFont& FontAt(int32_t index) const { return fonts_[static_cast<size_t>(index)]; }
  int32_t Size() const { return static_cast<int32_t>(fonts_.size()); }
  /// The <fontspec ...> line of the entry, without leading tab and line end.
  std::string FontLine(int32_t index) const;

  /// The characters encoded for the intermediate's text content through the
  /// engine's current text encoding; empty when the engine has none.
  static std::string EncodeText(const HtmlFont& font, const uint32_t* u, int32_t count);
  /// The font's name, or the default name when it has none.
  static std::string GetFontName(const HtmlFont& font);

 private:
  std::vector<HtmlFont> fonts_;
  int32_t lastHit_ = -1;  ///< index found by the last lookup; runs mostly repeat their font
};

/// The family written on a font line: the four symbol-font names spelled as
/// their installed families, any other name unchanged.
std::string FontFamily(const std::string& fontName);

/// An attribute value made safe for the line-oriented intermediate: control
/// bytes (line breaks, NUL, ...) become blanks, everything else is kept.
std::string SanitizeAttribute(std::string_view value);

}  // namespace malvo
