#pragma once
// The machine's font service on fontconfig (which faces exist, which file
// serves a face) and FreeType (advance widths and line heights).

#include <memory>
#include <string>
#include <string_view>

#include "fonts/font_service.h"

namespace malvo {

/// Installed faces and text measurement of this machine. A face counts as
/// installed when fontconfig lists a font of that family (ignoring case) or
/// of one of its metric-compatible stand-ins (data/font_equivalents.tsv).
/// Opened faces, glyph advances and line heights are cached; one mutex guards
/// the caches, so the service may be shared but measures one string at a time.
class CSystemFontService : public IFontService {
 public:
  CSystemFontService();
  ~CSystemFontService() override;
  CSystemFontService(const CSystemFontService&) = delete;
  CSystemFontService& operator=(const CSystemFontService&) = delete;

  bool HasFace(std::string_view family) override;
  /// Sum of the hinted advances of the glyphs of the code page 1252 bytes at
  /// an em height of `pixelHeight` pixels, and the face's line height (ascender
  /// minus descender) at that size.
  TextExtent MeasureString(std::string_view face, int pixelHeight, bool bold, bool italic,
                           std::string_view text) override;

  std::string InstalledFamilyFor(std::string_view pdfName) override;
  /// Whether the font file that measures `face` maps every character to a glyph.
  bool FaceCovers(std::string_view face, std::span<const char32_t> chars) override;
  /// The first font of fontconfig's list for `face` and the characters'
  /// language that maps every character to a glyph.
  std::string FaceCovering(std::string_view face, std::span<const char32_t> chars) override;

  /// Family name of the font file that measures `face` (the face, its first
  /// installed stand-in, or fontconfig's substitute); empty when none.
  std::string MatchedFamily(std::string_view face, bool bold, bool italic);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

/// Unicode code point of a Windows code page 1252 byte (0x80-0x9F differ from
/// Latin-1; the five bytes the code page leaves undefined keep their value).
char32_t Cp1252ToUnicode(unsigned char byte);

/// The code page 1252 text as UTF-8.
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace malvo
