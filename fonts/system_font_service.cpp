#include "fonts/system_font_service.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <climits>
#include <cmath>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "fonts/font_equivalents.h"

namespace malvo {

namespace {

/// Above this em height glyph advances are the design advances scaled and
/// rounded: hinting no longer changes them, and huge sizes (a corrupt font
/// size of 65535 points) stay as cheap as any other.
constexpr int kMaxHintedPixelHeight = 128;
/// Sizes whose advances are kept per face; the cache is emptied when a face
/// has been measured at more sizes than this.
constexpr size_t kMaxCachedSizes = 64;
/// Extra advance per glyph of a face that fontconfig emboldens synthetically:
/// the one pixel by which a simulated bold widens every character on Windows.
constexpr int kSyntheticBoldExtra = 1;
constexpr int kUnknown = -1;

/// Code points of the bytes 0x80-0x9F in code page 1252.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

/// Fontconfig's case folding of a UTF-8 family name.
std::string FoldCase(std::string_view utf8) {
  std::string copy(utf8);
  FcChar8* folded = FcStrDowncase(reinterpret_cast<const FcChar8*>(copy.c_str()));
  if (folded == nullptr) return copy;
  std::string result(reinterpret_cast<const char*>(folded));
  FcStrFree(folded);
  return result;
}

int RoundPixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 32) >> 6); }

/// Design units at an em height, rounded to whole pixels (halves up; advances are never negative).
int ScaleDesignUnits(long units, int pixelHeight, int unitsPerEm) {
  return static_cast<int>(std::floor(static_cast<double>(units) * pixelHeight / unitsPerEm + 0.5));
}

/// Glyph advances and line height of one face at one em height.
struct SizeMetrics {
  bool valid = false;  ///< false when FreeType could not set the size
  int lineHeight = 0;
  std::array<int, 256> advances;  ///< per code page 1252 byte, kUnknown until measured

  SizeMetrics() { advances.fill(kUnknown); }
};

/// One opened font file (a face of it) and what was measured with it.
struct FaceEntry {
  FT_Face face = nullptr;  ///< owned; released with FT_Done_Face
  int activePixelHeight = 0;  ///< em height the FreeType face is set to, 0 for none
  std::array<int, 256> glyphs;  ///< glyph index per byte, kUnknown until looked up
  std::array<long, 256> designAdvances;  ///< unscaled advance per byte, kUnknown until read
  std::unordered_map<int, SizeMetrics> sizes;

  FaceEntry() {
    glyphs.fill(kUnknown);
    designAdvances.fill(kUnknown);
  }
};

/// A language fontconfig knows for the writing system of a character: it
/// picks the right forms where fonts differ (Japanese, Korean and Chinese
/// Han); empty for characters of no particular one.
const char* LanguageOf(char32_t cp) {
  struct Block {
    char32_t first;
    char32_t last;
    const char* language;
  };
  static constexpr Block kBlocks[] = {
      {0x0370, 0x03FF, "el"}, {0x0400, 0x052F, "ru"}, {0x0590, 0x05FF, "he"}, {0x0600, 0x06FF, "ar"},
      {0x0750, 0x077F, "ar"}, {0x08A0, 0x08FF, "ar"}, {0x0900, 0x097F, "hi"}, {0x0E00, 0x0E7F, "th"},
      {0x1100, 0x11FF, "ko"}, {0x3040, 0x30FF, "ja"}, {0x3130, 0x318F, "ko"}, {0x31F0, 0x31FF, "ja"},
      {0x3400, 0x4DBF, "zh-cn"}, {0x4E00, 0x9FFF, "zh-cn"}, {0xAC00, 0xD7AF, "ko"}, {0xF900, 0xFAFF, "zh-cn"},
      {0xFB1D, 0xFB4F, "he"}, {0xFB50, 0xFDFF, "ar"}, {0xFE70, 0xFEFF, "ar"}, {0xFF66, 0xFF9F, "ja"},
  };
  for (const Block& block : kBlocks) {
    if (cp >= block.first && cp <= block.last) return block.language;
  }
  return "";
}

/// The language of a set of characters: Japanese as soon as there is kana
/// (Japanese text mixes it with Han), else that of the first character of a
/// particular writing system.
std::string LanguageOfAll(std::span<const char32_t> chars) {
  std::string language;
  for (char32_t cp : chars) {
    const std::string_view one = LanguageOf(cp);
    if (one == "ja") return "ja";
    if (language.empty() || (language == "zh-cn" && !one.empty())) language = one;
  }
  return language;
}

/// What a (face, weight, slant) request resolved to.
struct Resolved {
  FaceEntry* entry = nullptr;  ///< not owned (held by Impl::faces); null when no font could be had
  bool embolden = false;       ///< fontconfig asks to embolden a regular face synthetically
};

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kCp1252High[byte - 0x80];
  return byte;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

struct CSystemFontService::Impl {
  std::mutex mutex;
  FcConfig* config = nullptr;    ///< owned; null when fontconfig could not start
  FT_Library library = nullptr;  ///< owned; null when FreeType could not start
  bool familiesLoaded = false;
  std::unordered_set<std::string> families;  ///< case-folded UTF-8 family names of every installed font
  std::map<std::pair<std::string, int>, std::unique_ptr<FaceEntry>> faces;  ///< by file and face index
  std::unordered_map<std::string, Resolved> resolved;  ///< by folded face name, weight and slant
  /// The same by the face's bytes as asked, so a repeated request skips the
  /// case folding; points into `resolved` (its nodes never move).
  std::unordered_map<std::string, const Resolved*> byRequest;
  std::string requestKey;  ///< reused key buffer of Lookup; after a lookup, the key of `lastResolved`
  const Resolved* lastResolved = nullptr;  ///< answer to the last request; points into `resolved`

  Impl() {
    config = FcInitLoadConfigAndFonts();
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }

  ~Impl() {
    for (auto& [key, entry] : faces) {
      if (entry->face != nullptr) FT_Done_Face(entry->face);
    }
    faces.clear();
    if (library != nullptr) FT_Done_FreeType(library);
    if (config != nullptr) FcConfigDestroy(config);
  }

  void LoadFamilies() {
    familiesLoaded = true;
    if (config == nullptr) return;
    FcPattern* all = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* list = FcFontList(config, all, wanted);
    if (list != nullptr) {
      for (int i = 0; i < list->nfont; ++i) {
        FcChar8* family = nullptr;
        for (int n = 0; FcPatternGetString(list->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
          families.insert(FoldCase(reinterpret_cast<const char*>(family)));
        }
      }
      FcFontSetDestroy(list);
    }
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(all);
  }

  /// True when fontconfig lists a font of exactly this family (ignoring case).
  bool Listed(std::string_view cp1252Family) {
    if (!familiesLoaded) LoadFamilies();
    return families.count(FoldCase(Cp1252ToUtf8(cp1252Family))) != 0;
  }

  bool Installed(std::string_view face) {
    if (Listed(face)) return true;
    for (const std::string& standIn : CFontEquivalents::BuiltIn().StandIns(face)) {
      if (Listed(standIn)) return true;
    }
    return false;
  }

  /// The family to ask fontconfig for: the face itself when installed, else
  /// its first installed stand-in, else the face (fontconfig substitutes).
  std::string RequestFamily(std::string_view face) {
    if (!Listed(face)) {
      for (const std::string& standIn : CFontEquivalents::BuiltIn().StandIns(face)) {
        if (Listed(standIn)) return standIn;
      }
    }
    return Cp1252ToUtf8(face);
  }

  FaceEntry* OpenFace(const std::string& file, int index) {
    auto key = std::make_pair(file, index);
    auto found = faces.find(key);
    if (found != faces.end()) return found->second.get();
    auto entry = std::make_unique<FaceEntry>();
    if (library == nullptr || FT_New_Face(library, file.c_str(), index, &entry->face) != 0) {
      entry->face = nullptr;
    } else if (FT_Select_Charmap(entry->face, FT_ENCODING_UNICODE) != 0 && entry->face->num_charmaps > 0) {
      FT_Set_Charmap(entry->face, entry->face->charmaps[0]);
    }
    FaceEntry* result = entry->face != nullptr ? entry.get() : nullptr;
    faces.emplace(key, std::move(entry));  // failures are kept too, so a bad file is tried once
    return result;
  }

  /// Resolve through the cache of requests as asked.
  const Resolved& Lookup(std::string_view face, bool bold, bool italic) {
    char flags = static_cast<char>((bold ? 1 : 0) | (italic ? 2 : 0));
    // Words of one line come one after another in the same face.
    if (lastResolved != nullptr && requestKey.size() == face.size() + 2 && requestKey.back() == flags &&
        requestKey.compare(0, face.size(), face) == 0) {
      return *lastResolved;
    }
    requestKey.assign(face);
    requestKey += '\0';
    requestKey += flags;
    auto found = byRequest.find(requestKey);
    if (found == byRequest.end()) found = byRequest.emplace(requestKey, &Resolve(face, bold, italic)).first;
    lastResolved = found->second;
    return *lastResolved;
  }

  const Resolved& Resolve(std::string_view face, bool bold, bool italic) {
    std::string key = FoldCase(Cp1252ToUtf8(face));
    key += '\0';
    key += bold ? 'b' : 'r';
    key += italic ? 'i' : 'u';
    auto found = resolved.find(key);
    if (found != resolved.end()) return found->second;

    Resolved result;
    if (config != nullptr) {
      FcPattern* pattern = FcPatternCreate();
      std::string family = RequestFamily(face);
      if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
      FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
      FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
      FcConfigSubstitute(config, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult status = FcResultNoMatch;
      FcPattern* match = FcFontMatch(config, pattern, &status);
      if (match != nullptr) {
        FcChar8* file = nullptr;
        int index = 0;
        FcBool embolden = FcFalse;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
          FcPatternGetInteger(match, FC_INDEX, 0, &index);
          FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
          result.entry = OpenFace(reinterpret_cast<const char*>(file), index);
          result.embolden = bold && embolden == FcTrue;
        }
        FcPatternDestroy(match);
      }
      FcPatternDestroy(pattern);
    }
    return resolved.emplace(std::move(key), result).first->second;
  }

  /// The installed family for a PDF font name; see IFontService. Not cached:
  /// it is asked once per distinct name of a document.
  std::string FamilyFor(std::string_view pdfName) {
    if (pdfName.empty()) return {};
    if (Listed(pdfName)) return std::string(pdfName);
    if (config != nullptr) {
      std::string family = FamilyOfPostScriptName(Cp1252ToUtf8(pdfName));
      if (!family.empty()) return family;
    }
    const size_t suffix = pdfName.find_first_of("-,");
    if (suffix != std::string_view::npos && suffix > 0 && Listed(pdfName.substr(0, suffix))) {
      return std::string(pdfName.substr(0, suffix));
    }
    for (const std::string& twin : CFontEquivalents::Twins().StandInsOfPrefix(pdfName)) {
      if (Listed(twin)) return twin;
    }
    return {};
  }

  /// The first family of an installed font with this PostScript name (compared
  /// without regard to case); empty when none.
  std::string FamilyOfPostScriptName(const std::string& utf8Name) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(utf8Name.c_str()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* list = FcFontList(config, pattern, wanted);
    std::string family;
    FcChar8* value = nullptr;
    if (list != nullptr && list->nfont > 0 && FcPatternGetString(list->fonts[0], FC_FAMILY, 0, &value) == FcResultMatch) {
      family = reinterpret_cast<const char*>(value);
    }
    if (list != nullptr) FcFontSetDestroy(list);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return family;
  }

  bool Covers(std::string_view face, std::span<const char32_t> chars) {
    const Resolved& target = Resolve(face, false, false);
    if (target.entry == nullptr) return false;
    FT_Face ft = target.entry->face;
    FT_CharMap current = ft->charmap;
    if (current == nullptr || current->encoding != FT_ENCODING_UNICODE) return false;
    for (char32_t cp : chars) {
      if (FT_Get_Char_Index(ft, cp) == 0) return false;
    }
    return true;
  }

  std::string Covering(std::string_view face, std::span<const char32_t> chars) {
    if (config == nullptr || chars.empty()) return {};
    FcCharSet* wanted = FcCharSetCreate();
    for (char32_t cp : chars) FcCharSetAddChar(wanted, cp);
    FcPattern* pattern = FcPatternCreate();
    const std::string family = RequestFamily(face);
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    const std::string language = LanguageOfAll(chars);
    if (!language.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult status = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &status);
    std::string result;
    if (sorted != nullptr) {
      for (int i = 0; i < sorted->nfont && result.empty(); ++i) {
        FcCharSet* has = nullptr;
        FcChar8* name = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch) continue;
        if (FcCharSetIsSubset(wanted, has) != FcTrue) continue;
        if (FcPatternGetString(sorted->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch) {
          result = reinterpret_cast<const char*>(name);
        }
      }
      FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    FcCharSetDestroy(wanted);
    return result;
  }

  /// Glyph of a code page 1252 byte: through the Unicode map; where that has
  /// none (symbol fonts), through the font's own map, with the byte itself or,
  /// for Windows symbol maps, the byte moved to U+F000 as Windows maps it.
  int GlyphOf(FaceEntry& entry, unsigned char byte) {
    int& glyph = entry.glyphs[byte];
    if (glyph != kUnknown) return glyph;
    FT_Face face = entry.face;
    FT_CharMap current = face->charmap;
    glyph = 0;
    if (current != nullptr && current->encoding == FT_ENCODING_UNICODE) {
      glyph = static_cast<int>(FT_Get_Char_Index(face, Cp1252ToUnicode(byte)));
    }
    for (int i = 0; i < face->num_charmaps && glyph == 0; ++i) {
      FT_CharMap map = face->charmaps[i];
      bool ownMap = map->encoding == FT_ENCODING_MS_SYMBOL || map->encoding == FT_ENCODING_ADOBE_CUSTOM ||
                    map->encoding == FT_ENCODING_ADOBE_STANDARD || map->encoding == FT_ENCODING_ADOBE_LATIN_1;
      if (!ownMap || FT_Set_Charmap(face, map) != 0) continue;
      glyph = static_cast<int>(FT_Get_Char_Index(face, byte));
      if (glyph == 0 && map->encoding == FT_ENCODING_MS_SYMBOL) {
        glyph = static_cast<int>(FT_Get_Char_Index(face, 0xF000u + byte));
      }
    }
    if (face->charmap != current && current != nullptr) FT_Set_Charmap(face, current);
    return glyph;
  }

  /// The face's metrics at this em height; null when FreeType cannot set it.
  SizeMetrics* Size(FaceEntry& entry, int pixelHeight) {
    auto found = entry.sizes.find(pixelHeight);
    if (found != entry.sizes.end()) return found->second.valid ? &found->second : nullptr;
    if (entry.sizes.size() >= kMaxCachedSizes) entry.sizes.clear();
    SizeMetrics& metrics = entry.sizes[pixelHeight];
    if (Activate(entry, pixelHeight)) {
      metrics.valid = true;
      const FT_Size_Metrics& m = entry.face->size->metrics;
      metrics.lineHeight = RoundPixels(m.ascender - m.descender);
    }
    return metrics.valid ? &metrics : nullptr;
  }

  bool Activate(FaceEntry& entry, int pixelHeight) {
    if (entry.activePixelHeight == pixelHeight) return true;
    if (FT_Set_Pixel_Sizes(entry.face, 0, static_cast<FT_UInt>(pixelHeight)) != 0) {
      entry.activePixelHeight = 0;
      return false;
    }
    entry.activePixelHeight = pixelHeight;
    return true;
  }

  int HintedAdvance(FaceEntry& entry, SizeMetrics& metrics, int pixelHeight, unsigned char byte) {
    int& advance = metrics.advances[byte];
    if (advance != kUnknown) return advance;
    advance = 0;
    if (Activate(entry, pixelHeight) &&
        FT_Load_Glyph(entry.face, static_cast<FT_UInt>(GlyphOf(entry, byte)), FT_LOAD_DEFAULT) == 0) {
      advance = RoundPixels(entry.face->glyph->advance.x);
    }
    return advance;
  }

  long DesignAdvance(FaceEntry& entry, unsigned char byte) {
    long& advance = entry.designAdvances[byte];
    if (advance != kUnknown) return advance;
    FT_Fixed value = 0;
    if (FT_Get_Advance(entry.face, static_cast<FT_UInt>(GlyphOf(entry, byte)), FT_LOAD_NO_SCALE, &value) != 0) {
      value = 0;
    }
    advance = value;
    return advance;
  }

  TextExtent Measure(std::string_view face, int pixelHeight, bool bold, bool italic, std::string_view text) {
    const Resolved& target = Lookup(face, bold, italic);
    if (target.entry == nullptr) return {};
    FaceEntry& entry = *target.entry;
    int64_t width = 0;
    int lineHeight = 0;
    int unitsPerEm = entry.face->units_per_EM;
    if (pixelHeight <= kMaxHintedPixelHeight || !FT_IS_SCALABLE(entry.face) || unitsPerEm <= 0) {
      SizeMetrics* metrics = Size(entry, pixelHeight);
      if (metrics == nullptr) return {};
      lineHeight = metrics->lineHeight;
      for (char c : text) width += HintedAdvance(entry, *metrics, pixelHeight, static_cast<unsigned char>(c));
    } else {
      lineHeight = ScaleDesignUnits(entry.face->ascender - entry.face->descender, pixelHeight, unitsPerEm);
      for (char c : text) {
        width += ScaleDesignUnits(DesignAdvance(entry, static_cast<unsigned char>(c)), pixelHeight, unitsPerEm);
      }
    }
    if (target.embolden) width += static_cast<int64_t>(text.size()) * kSyntheticBoldExtra;
    return {static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX)), lineHeight};
  }
};

CSystemFontService::CSystemFontService() : impl_(std::make_unique<Impl>()) {}

CSystemFontService::~CSystemFontService() = default;

bool CSystemFontService::HasFace(std::string_view family) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return !family.empty() && impl_->Installed(family);
}

TextExtent CSystemFontService::MeasureString(std::string_view face, int pixelHeight, bool bold, bool italic,
                                             std::string_view text) {
  if (pixelHeight <= 0) return {};
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->Measure(face, pixelHeight, bold, italic, text);
}

std::string CSystemFontService::InstalledFamilyFor(std::string_view pdfName) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->FamilyFor(pdfName);
}

bool CSystemFontService::FaceCovers(std::string_view face, std::span<const char32_t> chars) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->Covers(face, chars);
}

std::string CSystemFontService::FaceCovering(std::string_view face, std::span<const char32_t> chars) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->Covering(face, chars);
}

std::string CSystemFontService::MatchedFamily(std::string_view face, bool bold, bool italic) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  const Resolved& target = impl_->Resolve(face, bold, italic);
  if (target.entry == nullptr || target.entry->face->family_name == nullptr) return {};
  return target.entry->face->family_name;
}

}  // namespace malvo
