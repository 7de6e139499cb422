#pragma once
// A horizontal band of a page with its side-by-side columns. Rows of text
// elements are distributed over the columns (new columns open beside the
// existing ones, continuations join the line they continue); a row that does
// not fit is rejected so that a new band starts from it.

#include <cstdint>
#include <string>
#include <vector>

#include "layout/rtf_paragraphs.h"
#include "model/rect.h"
#include "model/rtf_xml_text.h"
#include "model/safe_list.h"

namespace malvo {

class CRtfPage;

class CRtfSection {
 public:
  /// rect all zero and `columnCount` empty columns.
  explicit CRtfSection(int32_t columnCount);
  /// rect = union of the row's line boxes and one column per element with
  /// height, in row order; elements without height join the nearest column.
  /// The row itself is not changed.
  explicit CRtfSection(const DebugRtfXmlTextList& row);
  CRtfSection(const CRtfSection&) = delete;
  CRtfSection& operator=(const CRtfSection&) = delete;
  /// Deletes the columns (never the elements).
  virtual ~CRtfSection();

  /// Distributes `row` over the columns. 0: the row was absorbed into the
  /// section; 1: the row does not fit (every join made for it by the overlap
  /// scan is undone and the row is as it came, so a new section can start from
  /// it). `sorted` is the page's sorted list; the page's text store loses the
  /// elements merged into others.
  int MergeRow(DebugRtfXmlTextList& row, DebugRtfXmlTextList& sorted, CRtfPage& page);

  /// Where an element goes: a column (or none when it does not fit), whether a
  /// new column opens before or after that column, and whether it joins the
  /// column's line from the left (-1) or the right (1).
  struct ColumnMatch {
    TNode<CRtfParagraphs>* column = nullptr;
    bool newColumn = false;
    bool after = false;
    int mergeMode = 0;
  };
  /// Finds the column for `element` whose line box is `g`. May shrink the
  /// element's font by one point when it just fits.
  ColumnMatch FindColumn(CRtfXmlText& element, const CRect& g);

  /// Stretches the columns so that they tile the section without gaps,
  /// after merging every column that would be narrower than its widest line
  /// into the column before it.
  void NormalizeColumns();
  /// Moves the lines of a column that starts where or before the previous
  /// column's lines end, or a last column that starts at or past the
  /// section's right edge, into the previous column.
  void MergeOverlappingColumns();
  /// The column nearest to `box` horizontally; null without columns.
  CRtfParagraphs* NearestColumn(const CRect& box) const;
  /// The section's columns as RTF: column definitions and column breaks when
  /// there are several, the single column's paragraphs otherwise.
  std::string Write(CRtfPage& page);

  int32_t ColumnCount() const { return columns.GetCount(); }

  CRect rect;                         ///< union of everything placed, until the page writer sets it
  TSafeList<CRtfParagraphs> columns;  ///< left to right; owned

 private:
  struct Absorption;
  void JournaledAbsorb(CRtfXmlText& into, CRtfXmlText& piece, DebugRtfXmlTextList& row,
                       DebugRtfXmlTextList& sorted, CRtfPage& page, std::vector<Absorption>& journal);
  static void Undo(std::vector<Absorption>& journal, DebugRtfXmlTextList& row, DebugRtfXmlTextList& sorted,
                   CRtfPage& page);
};

/// `into` absorbs `piece`: the piece and then its own pieces are appended to
/// into's pieces, the piece's list of pieces is released, and into's line box
/// grows by the piece's. Taking the piece out of the row, the sorted list and
/// the text store is the caller's part.
void AbsorbElement(CRtfXmlText& into, CRtfXmlText& piece);

/// The element's font, its words and every piece (with its words) one point smaller.
void ShrinkElement(CRtfXmlText& element);

}  // namespace malvo
