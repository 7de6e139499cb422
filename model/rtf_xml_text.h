#pragma once
// Text elements and their words: one <text> element of the intermediate
// document with one word per <data> child.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/rect.h"
#include "model/safe_list.h"

namespace malvo {

class CRtfPage;
class CRtfParagraphs;
class CRtfXmlText;
class CRtfFontTable;
class CRtfColorTable;

/// Whether a rotation is one of the three turned positions (90, 180, 270).
inline bool IsRotated(int32_t degrees) { return degrees == 90 || degrees == 180 || degrees == 270; }

/// Style bits of a word (`style` of the intermediate, extended by run output).
enum EWordStyle : int8_t {
  kStyleBold = 1,
  kStyleItalic = 2,
  kStyleUnderline = 4,
  kStyleShadow = 0x40,
};

/// Marks that layout analysis and run output set on an element.
enum ELayoutFlag : uint32_t {
  kFlagSorted = 0x04,         ///< taken by the sort of the page layout
  kFlagPlaced = 0x08,         ///< already taken into a line order by the line writer
  kFlagInRow = 0x40,          ///< taken by the row builder
  kFlagScript = 0x80,         ///< written as superscript or subscript
  kFlagWrittenAsTable = 0x100,
};

/// One <data> child of a text element: a word with its own spacing and style.
template <class T>
class TRtfWord {
 public:
  explicit TRtfWord(CRtfXmlText* owningElement) : owner(owningElement) {}
  TRtfWord(const TRtfWord&) = delete;
  TRtfWord& operator=(const TRtfWord&) = delete;
  virtual ~TRtfWord() = default;

  int32_t colorIndex = 0;      ///< copied from the owning element
  float rise = 0.0f;           ///< cRise (read as an integer)
  float leading = 0.0f;        ///< cLeading (read as an integer)
  int32_t fontIndex = 0;       ///< copied from the owning element
  uint16_t charSpace = 0;      ///< cSpace, low 16 bits
  int16_t wordSpace = 0;       ///< wSpace, low 16 bits
  int8_t hScale = 0;           ///< hScal, low 8 bits (percent; read unsigned when written)
  int8_t style = 0;            ///< EWordStyle bits
  uint16_t fontSize = 10;      ///< points, copied from the owning element
  std::string text;            ///< decoded text with RTF brace escapes
  std::string measureText;     ///< cached plain text for measurement, filled at first measurement
  TSafeRef<CRtfXmlText> owner; ///< the element the word belongs to; not owned
};

/// The words of one text element.
class CRtfSentence : public TSafeList<TRtfWord<void>> {};

/// A grouping of text elements used by layout analysis; never owns them.
class DebugRtfXmlTextList : public TSafeList<CRtfXmlText> {};

/// One <text> element: a run of text on one baseline with one font. Owns its
/// words and the list of pieces merged into it (not the pieces themselves:
/// every element of a page is owned by that page).
class CRtfXmlText {
 public:
  CRtfXmlText() = default;
  CRtfXmlText(const CRtfXmlText&) = delete;
  CRtfXmlText& operator=(const CRtfXmlText&) = delete;
  virtual ~CRtfXmlText();

  CRect GetRect() const { return box; }
  void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) { box = {left, top, right, bottom}; }
  void SetLineRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    lineBox = {left, top, right, bottom};
  }
  /// Maps the intermediate's direction code to a rotation: 2 gives 180, 3 gives 270, 4 gives 90, others 0.
  void SetDirection(int32_t direction);

  /// Creates a word owned by this element and appends it to `words`.
  TRtfWord<void>* AddWord();
  /// The list of pieces, created empty on first use.
  DebugRtfXmlTextList& Pieces();
  bool HasPieces() const { return lineList != nullptr && !lineList->IsEmpty(); }
  /// Releases the (emptied) list of pieces.
  void ReleasePieces() { lineList.reset(); }

  CRect box;                         ///< extent in layout units from the <text> attributes
  TSafeRef<CRtfPage> page;           ///< page that accepted the element
  int32_t rotation = 0;              ///< 0, 90, 180 or 270
  uint8_t toc = 0;                   ///< low byte of `toc`
  CRtfSentence words;                ///< one word per <data>, in document order
  int32_t fontIndex = 0;             ///< position in the RTF font table; 0 is the default font
  int32_t colorIndex = 0;            ///< position in the colour table
  uint16_t fontSize = 10;            ///< points
  uint8_t fontSubstituted = 0;       ///< the RTF face differs from the font named in the intermediate
  CRect lineBox;                     ///< bounds of the text line, set by layout analysis
  std::unique_ptr<DebugRtfXmlTextList> lineList;  ///< pieces merged into this element, in order
  uint32_t layoutFlags = 0;          ///< ELayoutFlag bits
  TSafeRef<CRtfParagraphs> layoutLink;  ///< column assigned while a row is merged; not owned
  int32_t layoutOffset = 0;          ///< y at which the element's paragraph starts
  int32_t layoutLeft = 0;            ///< left edge of the column the element's paragraph is written in
  int32_t angle = 0;                 ///< `Angle` attribute, degrees
  /// Heading level given by the document's outline (1 to 9), 0 for body
  /// text; set by layout analysis, written with the element's paragraph.
  uint8_t outlineLevel = 0;
  /// Bookmarks that begin at this element's line (link destinations and
  /// outline entries); set by layout analysis.
  std::vector<std::string> bookmarks;
  CRtfColorTable* colorTable = nullptr;  ///< the document's colour table; not owned
  CRtfFontTable* fontTable = nullptr;    ///< the document's font table; not owned

 private:
  std::vector<std::unique_ptr<TRtfWord<void>>> ownedWords_;
};

}  // namespace malvo
