#pragma once
// The machine's fonts as the converter sees them: which faces are installed
// and how wide text is when set in them. Tests replace the service with a fake.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace malvo {

/// Extent of a measured string in pixels.
struct TextExtent {
  int32_t cx = 0;  ///< advance width of the whole string
  int32_t cy = 0;  ///< line height of the font
};

/// Resolution (dots per inch) at which text is measured.
inline constexpr int kMeasureDpi = 96;

class IFontService {
 public:
  virtual ~IFontService() = default;
  /// True when a face of this family name is available (names compared without regard to case).
  virtual bool HasFace(std::string_view family) = 0;
  /// Advance width and line height of `text` (Windows code page 1252 bytes)
  /// set in `face` at a character height of `pixelHeight`. A face the service
  /// does not know is measured with its substitute. (0, 0) when no font can be had.
  virtual TextExtent MeasureString(std::string_view face, int pixelHeight, bool bold, bool italic,
                                   std::string_view text) = 0;
  /// The installed family that serves a PDF font's own name (without its
  /// subset tag): the family of the installed font of that PostScript name,
  /// the name or its part before a style suffix ("-Bold", ",Italic") when
  /// such a family is installed, or the first installed twin of the name
  /// (data/font_twins.tsv). Empty when there is none (and by default).
  virtual std::string InstalledFamilyFor(std::string_view pdfName) { return {}; }
  /// Whether the face sets every one of the characters with a glyph of its
  /// own (true by default).
  virtual bool FaceCovers(std::string_view face, std::span<const char32_t> chars) { return true; }
  /// The family of an installed font that has glyphs for all the characters,
  /// one like `face` where there is a choice and one for their language;
  /// empty when there is none (and by default).
  virtual std::string FaceCovering(std::string_view face, std::span<const char32_t> chars) { return {}; }
};

/// The process-wide font service: the system one unless a test installed another.
IFontService& FontService();
/// Installs a replacement (not owned); null restores the system service.
void SetFontService(IFontService* service);

/// False for an empty name and for one longer than 31 characters; otherwise asks the font service.
bool IsFontInstalled(std::string_view face);

}  // namespace malvo
