#pragma once
// The document's colour table and font table. Both only grow: a position
// taken by an element or word stays valid for the whole document.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/rtf_font.h"
#include "model/safe_list.h"

namespace malvo {

/// Colour table: starts with black at index 0; entries are never removed.
class CRtfColorTable : public TSafeList<RtfColorData> {
 public:
  CRtfColorTable();

  /// The entry of this colour: an existing one of the same red, green and
  /// blue, or a new one appended with index = its position.
  RtfColorData* AddColor(uint8_t red, uint8_t green, uint8_t blue);
  /// Reads "#rrggbb" (quotes and number signs removed, exactly six characters
  /// must remain); null when the text is not such a colour.
  RtfColorData* AddColorHex(std::string_view text);
  /// The entry's index; 0 for none.
  static int32_t ColorIndexOf(const RtfColorData* color) { return color ? color->index : 0; }

 private:
  std::vector<std::unique_ptr<RtfColorData>> owned_;
};

/// Font table: the RTF entries in output order and every declared font.
class CRtfFontTable {
 public:
  /// Creates the table with the default entry "Times New Roman" at position 0.
  CRtfFontTable();
  CRtfFontTable(const CRtfFontTable&) = delete;
  CRtfFontTable& operator=(const CRtfFontTable&) = delete;
  virtual ~CRtfFontTable();

  /// Names the default entry (created when the table has none). Returns what SetName reported.
  bool SetDefaultFont(const std::string& face);
  /// Takes ownership of a declared font and attaches it to an entry (an
  /// existing font of the same name, an installed face, the alternate's face
  /// or the default entry). Returns the entry.
  TRtfFontData<void>* AddFont(std::unique_ptr<CRtfFont> font);
  /// The first declared font with this id; null when none.
  CRtfFont* FindFont(int32_t id) const;
  /// Position of the entry used by the font with this id; 0 when none.
  int32_t FontIndexOf(int32_t id) const;
  /// Size of the font with this id; 10 when none or 0.
  int32_t FontSizeOf(int32_t id) const;

  TSafeList<TRtfFontData<void>> entries;  ///< `number` of each entry = its position
  TSafeList<CRtfFont> fonts;              ///< declared fonts in declaration order, duplicates included

 private:
  TRtfFontData<void>* NewEntry();

  std::vector<std::unique_ptr<TRtfFontData<void>>> ownedEntries_;
  std::vector<std::unique_ptr<CRtfFont>> ownedFonts_;
};

}  // namespace malvo
