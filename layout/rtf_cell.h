#pragma once
// Stacked lines written as one borderless table row. A merged line whose
// parts lie one above the other (a label beside a two-line value, say) would
// run together as one line of runs; instead its part of least height (the
// reference) gets a cell of its own and the other parts become paragraphs,
// one per visual line, in a second cell.

#include <cstdint>
#include <optional>
#include <string>

#include "layout/rtf_paragraphs.h"
#include "model/rect.h"
#include "model/rtf_xml_text.h"
#include "model/safe_list.h"

namespace malvo {

/// The reference part of a merged line: the element or one of its pieces of
/// least box height; among equal heights the later piece wins.
CRtfXmlText* ChooseReference(CRtfXmlText& element);

/// Whether the element and its pieces are stacked: apart from the reference,
/// at least two parts have their horizontal centre inside the span of the
/// widest part. Never for fewer than two pieces.
bool IsStackedLine(const CRtfXmlText& element);

/// Adds the piece to the group when its vertical centre lies above the
/// group's bottom, growing the group's bounds by the piece's box.
bool AddIfSameLine(CRtfParagraphs& group, CRtfXmlText* piece);

/// The table model of one merged line.
class CRtfCell {
 public:
  /// Builds the model; an element with fewer than two pieces gives no group.
  explicit CRtfCell(CRtfXmlText& element);
  CRtfCell(const CRtfCell&) = delete;
  CRtfCell& operator=(const CRtfCell&) = delete;
  /// Deletes the groups (never the elements they refer to).
  virtual ~CRtfCell();

  /// The cells of the row, without the \trowd wrapper. Shrinks the
  /// reference's words to fit its box when it is on a page of a document.
  std::string Write();
  int32_t GroupCount() const { return groups.GetCount(); }

  TSafeRef<CRtfXmlText> reference;  ///< the reference part; not owned
  TSafeList<CRtfParagraphs> groups; ///< the block's visual lines; owned
  CRect blockBounds;                ///< extent of every part in the block
  int32_t startY = 0;               ///< where the element's paragraph starts
  int32_t originX = 0;              ///< left edge of the column: cell boundaries are measured from it
};

/// The table markup of a stacked line with more than one group, after setting
/// the element's written-as-table flag; nothing when the line is written as
/// one line of runs. Link markers are left for the caller to resolve.
std::optional<std::string> WriteStackedLine(CRtfXmlText& element);

}  // namespace malvo
