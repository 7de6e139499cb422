#pragma once
// The page side of layout analysis: filing accepted elements into the page's
// text store, cutting the flowing text into rows of side-by-side elements,
// feeding the rows to the page's sections, and writing the sections, the
// positioned frames and the page's graphics.

#include <cstdint>
#include <string>
#include <vector>

#include "model/rtf_page.h"
#include "model/rtf_shape.h"
#include "model/rtf_xml_text.h"

namespace malvo {

class CRtfSection;

/// The sections of one page, top to bottom. Owns them.
template <class T>
class TRtfFlowingText : public CFlowingTextBase {
 public:
  TRtfFlowingText() = default;
  ~TRtfFlowingText() override;

  /// Offers a row to the last section, or starts a new section from it.
  void AddRow(DebugRtfXmlTextList& row, DebugRtfXmlTextList& sorted, CRtfPage& page);
  /// Sets every section's rectangle from the page and writes the sections
  /// with section breaks between them (not after the last).
  std::string Write(CRtfPage* page);

  TSafeList<CRtfSection> sections;
};
extern template class TRtfFlowingText<void>;
using CRtfFlowingText = TRtfFlowingText<void>;

/// The page's flowing text, created empty on first use.
CRtfFlowingText& FlowingTextOf(CRtfPage& page);
/// The page's flowing text, or null when the page has none.
CRtfFlowingText* FindFlowingText(const CRtfPage& page);

/// Files an accepted element: text upright on the page as shown (its
/// rotation is the page's) into the flowing list (merged into the previous
/// line when it continues it), turned text into the frame list. 1 when the
/// page now holds the element, 0 when the caller must destroy it.
int FileElement(CRtfPage& page, CRtfXmlText* element);
/// Fits the element's size to its box and appends it to the flowing list,
/// unless the list's last element takes it into its line. Returns 1.
int AddFlowing(CRtfPage& page, CRtfXmlText* element);

/// Sorts the flowing list by top into the page's `layoutResult`, cuts it
/// into rows and feeds them to the page's sections; a page without text
/// gets one section with one empty column.
void LayOutPage(CRtfPage& page);
/// The flowing elements ordered by top, ascending; among equal tops the one
/// filed first comes last. Null when the page has no flowing text.
std::unique_ptr<DebugRtfXmlTextList> SortByTop(DebugRtfXmlTextList& flowing);
/// Collects into `row` the elements of `sorted` from `position` on that lie
/// side by side at one height, ordered by left edge, and joins touching
/// pieces. Moves `position` past the elements taken.
void BuildRow(TNode<CRtfXmlText>*& position, DebugRtfXmlTextList& sorted, DebugRtfXmlTextList& row,
              CRtfPage& page);

/// The page's drawings and pictures in their stored order.
std::string WriteGraphics(CRtfPage& page);
/// Takes the graphic objects captured for this page into its `graphics`:
/// drawings are prepared for the page and dropped when they turn out to be
/// underlines of text (their words get the underline style instead).
void TakeGraphics(CRtfPage& page, const std::vector<CRtfShpObject*>& objects);
/// Whether a thin drawing lies under text of the page (and underlines it).
bool IsTextUnderline(CRtfPage& page, const CRtfLine& drawing);

}  // namespace malvo
