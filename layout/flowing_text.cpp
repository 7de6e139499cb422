#include "layout/flowing_text.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "layout/layout_math.h"
#include "layout/line_merge.h"
#include "layout/rtf_section.h"
#include "model/rtf_document_model.h"
#include "platform/strings.h"
#include "rtf/rtf_drawing.h"
#include "rtf/rtf_page_shapes.h"
#include "rtf/rtf_picture.h"
#include "rtf/rtf_runs.h"

namespace malvo {

namespace {

// An element overlapping the row's first element by at most this share of
// its height starts the next row instead.
constexpr double kRowOverlapShare = 0.1;
// A later element whose horizontal overlap with a row member exceeds this
// share of its width lies under it, not beside it.
constexpr double kRowStackedShare = 0.69999999;
// Two touching pieces are joined only with at least this vertical overlap.
constexpr double kJoinOverlapShare = 0.60000002;
// Pieces whose edges lie closer than this are joined into one element.
constexpr int32_t kJoinDistance = 10;

constexpr const char* kSectionBreak = "\\pard\\sect\\sectd\\sbknone";


// Whether v cannot share a row with u (it lies under or above it rather than beside it).
bool Conflicts(const CRtfXmlText& v, const CRtfXmlText& u) {
  const CRect& vb = v.lineBox;
  const CRect& ub = u.lineBox;
  const int32_t vcx = CentreX(vb);
  const int32_t vcy = CentreY(vb);
  const int32_t ucx = CentreX(ub);
  if (ub.left <= vcx && vcx <= ub.right) return true;
  if (vb.left <= ucx && ucx <= vb.right) return true;
  if (vcy < ub.top && vb.bottom < ub.bottom) return true;
  if (vcy > ub.bottom && vb.top > ub.top) return true;
  const bool centreInSpan = ub.top <= vcy && vcy <= ub.bottom;
  if (!centreInSpan) return false;
  const int64_t overlapLeft = std::max(vb.left, ub.left);
  const int64_t overlapRight = std::min(vb.right, ub.right);
  const bool overlapX = overlapLeft < overlapRight;
  if (!overlapX) return Ratio(int64_t{ub.bottom} - vb.top, ub.Height()) < kRowOverlapShare;
  return Ratio(overlapRight - overlapLeft, vb.Width()) > kRowStackedShare;
}

// Whether b overlaps e vertically enough to be joined to it.
bool JoinsVertically(const CRtfXmlText& e, const CRtfXmlText& b) {
  const CRect& eb = e.lineBox;
  const CRect& bb = b.lineBox;
  if (eb.top < bb.top) return Ratio(int64_t{eb.bottom} - bb.top, bb.Height()) >= kJoinOverlapShare;
  if (bb.top < eb.top) return Ratio(int64_t{bb.bottom} - eb.top, bb.Height()) >= kJoinOverlapShare;
  return true;
}

// b becomes the first piece of e; b's own pieces follow e's.
void JoinPiece(CRtfXmlText& e, CRtfXmlText& b) {
  DebugRtfXmlTextList& pieces = e.Pieces();
  pieces.AddHead(&b);
  if (b.lineList) {
    for (CRtfXmlText* piece : *b.lineList) pieces.AddTail(piece);
    b.ReleasePieces();
  }
  e.lineBox = CRect::Union(e.lineBox, b.lineBox);
}

// The key of the sort: tops compared as unsigned numbers.
uint32_t SortKey(const CRtfXmlText& element) { return static_cast<uint32_t>(element.lineBox.top); }

}  // namespace

// ---- The flowing text of a page ----------------------------------------------

template <class T>
TRtfFlowingText<T>::~TRtfFlowingText() {
  for (CRtfSection* section : sections) delete section;
}

template <class T>
void TRtfFlowingText<T>::AddRow(DebugRtfXmlTextList& row, DebugRtfXmlTextList& sorted, CRtfPage& page) {
  if (row.IsEmpty()) return;
  CRtfSection* last = sections.GetTail();
  if (last == nullptr) {
    sections.AddTail(new CRtfSection(row));
    return;
  }
  auto mergeOrStart = [&] {
    if (last->MergeRow(row, sorted, page) == 1) sections.AddTail(new CRtfSection(row));
  };
  if (row.GetCount() <= last->ColumnCount()) {
    mergeOrStart();
    return;
  }
  const CRect& s = last->rect;
  const CRtfXmlText* first = row.GetHead();
  const bool overlaps = !(first->lineBox.left > s.right || first->lineBox.right < s.left);
  for (const CRtfXmlText* element : row) {
    if (element->lineBox.top < s.bottom || element->lineBox.left > s.right) {
      mergeOrStart();
      return;
    }
  }
  if (overlaps) {
    sections.AddTail(new CRtfSection(row));
  } else {
    mergeOrStart();
  }
}

template <class T>
std::string TRtfFlowingText<T>::Write(CRtfPage* page) {
  if (page == nullptr) return {};
  std::string sectionBreak = kSectionBreak;
  if (!page->firstOutputPage) {
    sectionBreak = Format("%s\\pgwsxn%u\\pghsxn%u\\marglsxn%u\\margrsxn%u", kSectionBreak,
                          static_cast<uint32_t>(ToTwips(page->box.Width())),
                          static_cast<uint32_t>(ToTwips(page->box.Height())),
                          static_cast<uint32_t>(ToTwips(page->margins.left)),
                          static_cast<uint32_t>(ToTwips(page->margins.right)));
  }
  std::string out;
  const CRtfSection* previous = nullptr;
  for (CRtfSection* section : sections) {
    if (previous == nullptr) {
      section->rect.top = page->margins.top;
      if (section->rect.bottom == 0) section->rect.bottom = page->box.Height() - page->margins.top;
    } else {
      section->rect.top = previous->rect.bottom;
    }
    section->rect.left = page->margins.left;
    section->rect.right = page->box.right - page->margins.right - page->box.left;
    out += section->Write(*page);
    out += sectionBreak;
    previous = section;
  }
  if (out.size() >= sectionBreak.size() &&
      out.compare(out.size() - sectionBreak.size(), sectionBreak.size(), sectionBreak) == 0) {
    out.resize(out.size() - sectionBreak.size());
  }
  return out;
}

template class TRtfFlowingText<void>;

CRtfFlowingText& FlowingTextOf(CRtfPage& page) {
  if (!page.flowingText) page.flowingText = std::make_unique<CRtfFlowingText>();
  return static_cast<CRtfFlowingText&>(*page.flowingText);
}

CRtfFlowingText* FindFlowingText(const CRtfPage& page) {
  return static_cast<CRtfFlowingText*>(page.flowingText.get());
}

// ---- Filing --------------------------------------------------------------------

int FileElement(CRtfPage& page, CRtfXmlText* element) {
  if (element == nullptr) return 0;
  // Text flows when it is upright on the page as shown: its rotation is the
  // page's. Boxes are in the coordinates of the page as shown already.
  const int32_t pageRotation = IsRotated(page.rotation) ? page.rotation : 0;
  const int32_t rotation = IsRotated(element->rotation) ? element->rotation : 0;
  if (rotation != pageRotation) {
    // Text that runs to the left (upside down as shown) comes with its drawn
    // length as a negative width; the measured length is shorter than the
    // drawn one wherever the face differs, and a shape that stretches its
    // text to its box would squeeze it.
    const int64_t drawnWidth = Width(element->box);
    FitBoxToText(page.document, element);
    // (Coordinates are bounded when read, so the sum fits.)
    if (drawnWidth < -1) element->box.right = static_cast<int32_t>(int64_t{element->box.left} - drawnWidth + 1);
    page.TextStore().frames.AddTail(element);
    return 1;
  }
  if (element->box.Width() <= 1) {
    if (pageRotation == 0) return 0;
    element->box.right = element->box.left;
  }
  if (pageRotation != 0) {
    switch (AcceptElement(page, *element)) {
      case EAcceptResult::kDeclined: return 0;
      case EAcceptResult::kAbsorbed: return 1;
      case EAcceptResult::kAccepted: break;
    }
  }
  return AddFlowing(page, element);
}

int AddFlowing(CRtfPage& page, CRtfXmlText* element) {
  if (element->fontSize > 5) {
    if (uint16_t size = FitLineFontSize(page.document, element); size != 0) element->fontSize = size;
  }
  DebugRtfXmlTextList& flowing = page.TextStore().flowing;
  if (CRtfXmlText* last = flowing.GetTail()) {
    MergeOutcome outcome = MergeIntoLine(*last, *element);
    if (outcome.merged) return 1;
    // The first answer may have clipped the element's box to end at the line's top.
    if (outcome.code == 1 && MergeIntoLine(*last, *element).merged) return 1;
  }
  element->lineBox = element->box;
  // Text without height still takes a place on the page: sections and
  // columns grow by its line box, which an empty box would not do.
  if (element->lineBox.bottom == element->lineBox.top) ++element->lineBox.bottom;
  flowing.AddTail(element);
  return 1;
}

// ---- Laying out ----------------------------------------------------------------

std::unique_ptr<DebugRtfXmlTextList> SortByTop(DebugRtfXmlTextList& flowing) {
  if (flowing.IsEmpty()) return nullptr;
  // Repeatedly taking the lowest unsorted element (the first met among equal
  // tops, the last met among tops of 0) and putting it in front gives:
  // ascending unsigned tops, equal non-zero tops in reverse filing order,
  // tops of 0 in filing order.
  std::vector<CRtfXmlText*> order;
  order.reserve(static_cast<size_t>(flowing.GetCount()));
  for (CRtfXmlText* element : flowing) order.push_back(element);
  std::reverse(order.begin(), order.end());
  std::stable_sort(order.begin(), order.end(),
                   [](const CRtfXmlText* a, const CRtfXmlText* b) { return SortKey(*a) < SortKey(*b); });
  // Within the tops of 0, filing order: those are in reverse now.
  auto zeroEnd = std::find_if(order.begin(), order.end(), [](const CRtfXmlText* e) { return SortKey(*e) != 0; });
  std::reverse(order.begin(), zeroEnd);

  auto sorted = std::make_unique<DebugRtfXmlTextList>();
  for (CRtfXmlText* element : order) {
    element->layoutFlags |= kFlagSorted;
    sorted->AddTail(element);
  }
  return sorted;
}

void BuildRow(TNode<CRtfXmlText>*& position, DebugRtfXmlTextList& sorted, DebugRtfXmlTextList& row,
              CRtfPage& page) {
  std::vector<CRtfXmlText*> taken;
  for (TNode<CRtfXmlText>* pos = position; pos != nullptr;) {
    CRtfXmlText* v = sorted.GetNext(pos);
    if (v->layoutFlags & kFlagInRow) continue;
    if (!taken.empty()) {
      const CRtfXmlText& first = *taken.front();
      if (v->lineBox.top >= first.lineBox.bottom) break;
      if (Ratio(int64_t{first.lineBox.bottom} - v->lineBox.top, v->lineBox.Height()) <= kRowOverlapShare) {
        // Barely touching the row: it starts the next row, below this one.
        const int32_t height = v->lineBox.Height();
        v->lineBox.top = first.lineBox.bottom;
        v->lineBox.bottom = first.lineBox.bottom + height;
        break;
      }
      bool conflict = false;
      for (const CRtfXmlText* u : taken) {
        if (Conflicts(*v, *u)) {
          conflict = true;
          break;
        }
      }
      if (conflict) break;
    }
    taken.push_back(v);
    v->layoutFlags |= kFlagInRow;
    position = pos;
  }

  std::stable_sort(taken.begin(), taken.end(),
                   [](const CRtfXmlText* a, const CRtfXmlText* b) { return a->lineBox.left < b->lineBox.left; });
  for (CRtfXmlText* element : taken) row.AddTail(element);
  if (taken.empty()) return;

  // Join pieces that touch end to start.
  DebugRtfXmlTextList* flowing = page.textStore ? &page.textStore->flowing : nullptr;
  CRtfXmlText* e = taken.front();
  for (size_t i = 1; i < taken.size(); ++i) {
    CRtfXmlText* b = taken[i];
    if (std::llabs(int64_t{e->lineBox.right} - b->lineBox.left) >= kJoinDistance) {
      e = b;
      continue;
    }
    if (!JoinsVertically(*e, *b)) continue;
    sorted.Remove(b);
    if (flowing) flowing->Remove(b);
    row.Remove(b);
    JoinPiece(*e, *b);
  }
}

void LayOutPage(CRtfPage& page) {
  CRtfFlowingText& flowingText = FlowingTextOf(page);
  if (page.textStore && !page.textStore->flowing.IsEmpty()) {
    page.layoutResult = SortByTop(page.textStore->flowing);
    DebugRtfXmlTextList& sorted = *page.layoutResult;
    TNode<CRtfXmlText>* position = sorted.GetHeadPosition();
    while (position != nullptr) {
      DebugRtfXmlTextList row;
      BuildRow(position, sorted, row, page);
      if (row.IsEmpty()) break;  // nothing left that is not in a row
      flowingText.AddRow(row, sorted, page);
    }
  }
  if (flowingText.sections.IsEmpty()) flowingText.sections.AddTail(new CRtfSection(1));
}

// ---- Writing -------------------------------------------------------------------

std::string WriteGraphics(CRtfPage& page) { return WritePageShapes(page); }

void TakeGraphics(CRtfPage& page, const std::vector<CRtfShpObject*>& objects) {
  for (CRtfShpObject* object : objects) {
    if (object->kind == kShapeDrawing) {
      auto& drawing = static_cast<CRtfLine&>(*object);
      if (!PrepareDrawing(drawing, page)) continue;
      if (IsTextUnderline(page, drawing)) {
        drawing.fragment.clear();
        drawing.shapeText.clear();
        continue;
      }
    }
    page.graphics.push_back(object);
  }
}

bool IsTextUnderline(CRtfPage& page, const CRtfLine& drawing) {
  CRect g = drawing.box;
  const int32_t height = g.Height();
  if (height < 0 || height > 1 || !page.layoutResult) return false;
  if (height == 0) g.top -= 1;
  for (CRtfXmlText* element : *page.layoutResult) {
    if (element->lineBox.bottom >= g.top && ApplyUnderline(*element, g)) return true;
  }
  return false;
}

}  // namespace malvo
