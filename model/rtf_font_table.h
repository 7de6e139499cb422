#pragma once
// The document's colour table and font table. Both only grow: a position
// taken by an element or word stays valid for the whole document.

#include <map>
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

/// Letters of scripts other than Latin in the text of each declared font
/// (by font id): a few of each font, enough to ask whether a face has them.
class CFontLetters {
 public:
  /// Takes the letters of run text (as the intermediate carries it) set in the font.
  void Add(int32_t fontId, std::string_view runText);
  /// The letters met in the font's text; null when none.
  const std::vector<char32_t>* Of(int32_t fontId) const;

 private:
  std::map<int32_t, std::vector<char32_t>> letters_;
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
  /// Gives every declared font whose face lacks letters of its text the
  /// entry of an installed face that has them (the font service's choice),
  /// so that Korean or Japanese never come out as empty boxes. The font
  /// then counts as substituted.
  void CoverLetters(const CFontLetters& letters);

  TSafeList<TRtfFontData<void>> entries;  ///< `number` of each entry = its position
  TSafeList<CRtfFont> fonts;              ///< declared fonts in declaration order, duplicates included

 private:
  TRtfFontData<void>* NewEntry();
  /// The node of the entry naming `face` (ignoring case), appended when there is none.
  TNode<TRtfFontData<void>>* EntryNamed(const std::string& face);

  std::vector<std::unique_ptr<TRtfFontData<void>>> ownedEntries_;
  std::vector<std::unique_ptr<CRtfFont>> ownedFonts_;
};

}  // namespace malvo
