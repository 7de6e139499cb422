#include "layout/rtf_section.h"

#include <algorithm>

#include "layout/layout_math.h"
#include "model/rtf_page.h"
#include "platform/strings.h"

namespace malvo {

namespace {

// Stored ratios: the first two are the single-precision neighbours of 0.95
// and 0.8 as doubles, and a ratio exactly on a threshold is decided by them.
// Share of its height an element may reach into the next column and still belong to it.
constexpr double kIntoNextColumnMax = 0.94999999;
// More of the height above a column's bottom: the element is on the column's last line.
constexpr double kSameLineMin = 0.75;
// At most this much above the bottom: the element is the next line below.
constexpr double kBelowColumnMax = 0.34;
// Two elements of one row in one column that overlap at most this much are stacked...
constexpr double kStackMax = 0.2;
// ...and more than this much they are one line.
constexpr double kJoinMin = 0.80000001;
// An element ending less than this many units before the next column still
// belongs to its own column, one point smaller so that it stays clear.
constexpr int64_t kNextColumnClearance = 3;
constexpr uint16_t kMinFontSize = 1;


DebugRtfXmlTextList* FlowingList(CRtfPage& page) {
  return page.textStore ? &page.textStore->flowing : nullptr;
}

uint16_t OneSmaller(uint16_t size) { return size > kMinFontSize ? static_cast<uint16_t>(size - 1) : size; }

// Where an element stood in a list: whether it was there and the elements
// before it, nearest first. Keeping all of them lets the element go back to
// its place even when its neighbour was merged away in the meantime.
struct ListAnchor {
  bool present = false;
  std::vector<CRtfXmlText*> before;
};

ListAnchor AnchorOf(const DebugRtfXmlTextList* list, const CRtfXmlText* element) {
  ListAnchor anchor;
  if (list == nullptr) return anchor;
  TNode<CRtfXmlText>* pos = list->Find(element);
  if (pos == nullptr) return anchor;
  anchor.present = true;
  for (TNode<CRtfXmlText>* p = pos->prev.get(); p != nullptr; p = p->prev.get())
    anchor.before.push_back(p->data);
  return anchor;
}

// Puts the element back right after the nearest element that preceded it and
// is still in the list (at the head when none is).
void Reinsert(DebugRtfXmlTextList* list, const ListAnchor& anchor, CRtfXmlText* element) {
  if (list == nullptr || !anchor.present) return;
  for (CRtfXmlText* previous : anchor.before) {
    if (TNode<CRtfXmlText>* pos = list->Find(previous)) {
      list->InsertAfter(pos, element);
      return;
    }
  }
  list->AddHead(element);
}

// Whether the element's text has no height (the glyphs of a font squeezed
// flat): layout gives it a line box one unit high.
bool IsFlat(const CRtfXmlText& element) { return Height(element.box) == 0; }

// Horizontal distance between a box and a column's span; 0 when they overlap.
int64_t DistanceToColumn(const CRect& box, const CRtfParagraphs& column) {
  if (box.right < column.bounds.left) return int64_t{column.bounds.left} - box.right;
  if (box.left > column.bounds.right) return int64_t{box.left} - column.bounds.right;
  return 0;
}

// Keeps a column's lines top to bottom (the paragraph writer walks them in order).
void SortLinesByTop(CRtfParagraphs& column) {
  std::vector<CRtfXmlText*> lines;
  for (CRtfXmlText* line : column.lines) lines.push_back(line);
  std::stable_sort(lines.begin(), lines.end(),
                   [](const CRtfXmlText* a, const CRtfXmlText* b) { return a->lineBox.top < b->lineBox.top; });
  column.lines.RemoveAll();
  for (CRtfXmlText* line : lines) column.lines.AddTail(line);
}

}  // namespace

CRtfParagraphs* CRtfSection::NearestColumn(const CRect& box) const {
  CRtfParagraphs* nearest = nullptr;
  int64_t best = 0;
  for (CRtfParagraphs* column : columns) {
    const int64_t distance = DistanceToColumn(box, *column);
    if (nearest == nullptr || distance < best) {
      nearest = column;
      best = distance;
    }
  }
  return nearest;
}

// One join made by the overlap scan, with what it takes to take it back.
struct CRtfSection::Absorption {
  CRtfXmlText* absorber = nullptr;
  CRect absorberLineBox;
  bool absorberHadPieceList = false;
  CRtfXmlText* absorbed = nullptr;
  CRect absorbedLineBox;
  std::vector<CRtfXmlText*> broughtPieces;
  ListAnchor inRow;
  ListAnchor inSorted;
  ListAnchor inStore;
};

void AbsorbElement(CRtfXmlText& into, CRtfXmlText& piece) {
  if (&into == &piece) return;
  DebugRtfXmlTextList& pieces = into.Pieces();
  pieces.AddTail(&piece);
  if (piece.lineList) {
    for (CRtfXmlText* own : *piece.lineList) pieces.AddTail(own);
    piece.ReleasePieces();
  }
  into.lineBox = CRect::Union(into.lineBox, piece.lineBox);
}

void ShrinkElement(CRtfXmlText& element) {
  element.fontSize = OneSmaller(element.fontSize);
  for (TRtfWord<void>* word : element.words) word->fontSize = OneSmaller(word->fontSize);
  if (!element.lineList) return;
  for (CRtfXmlText* piece : *element.lineList) {
    piece->fontSize = OneSmaller(piece->fontSize);
    for (TRtfWord<void>* word : piece->words) word->fontSize = piece->fontSize;
  }
}

CRtfSection::CRtfSection(int32_t columnCount) {
  for (int32_t i = 0; i < columnCount; ++i) columns.AddTail(new CRtfParagraphs());
}

CRtfSection::CRtfSection(const DebugRtfXmlTextList& row) {
  // Elements without height (flat marks) open no column of their own: they
  // join the nearest column of an element with height.
  std::vector<CRtfXmlText*> flat;
  for (CRtfXmlText* element : row) {
    rect = CRect::Union(rect, element->lineBox);
    if (IsFlat(*element) && row.GetCount() > 1) {
      flat.push_back(element);
    } else {
      columns.AddTail(new CRtfParagraphs(element));
    }
  }
  for (CRtfXmlText* element : flat) {
    if (columns.IsEmpty()) {
      columns.AddTail(new CRtfParagraphs(element));
      continue;
    }
    NearestColumn(element->lineBox)->AddLine(element);
  }
  for (CRtfParagraphs* column : columns) SortLinesByTop(*column);
}

CRtfSection::~CRtfSection() {
  for (CRtfParagraphs* column : columns) delete column;
}

CRtfSection::ColumnMatch CRtfSection::FindColumn(CRtfXmlText& element, const CRect& g) {
  ColumnMatch match;
  if (Width(g) == 0 && Height(g) != 0) return match;

  TNode<CRtfParagraphs>* k = columns.GetHeadPosition();
  while (k != nullptr) {
    TNode<CRtfParagraphs>* n = k->next.get();
    const CRect& kb = k->data->bounds;

    if (g.left >= kb.right) {
      // The element starts at or right of K's right edge.
      if (n == nullptr) {
        match.column = k;
        match.newColumn = true;
        match.after = true;
        return match;
      }
      const CRect& nb = n->data->bounds;
      if (g.right > nb.left && g.left <= nb.left && g.right <= nb.right &&
          Ratio(int64_t{g.right} - nb.left, Height(g)) <= kIntoNextColumnMax) {
        match.column = n;
        return match;
      }
      if (g.right >= nb.left || g.left == kb.right) {
        k = n;
        continue;
      }
      // In the gap between K and N.
      match.column = n;
      match.newColumn = true;
      return match;
    }

    if (g.right > kb.right) {
      // Starts in K and reaches past its right edge.
      if (n != nullptr && g.right >= n->data->bounds.left) return match;  // spans two columns
      if (n != nullptr && int64_t{n->data->bounds.left} - g.right < kNextColumnClearance)
        ShrinkElement(element);
      match.column = k;
      return match;
    }

    if (g.right <= kb.left) {
      match.column = k;
      match.newColumn = true;
      return match;
    }
    if (g.top >= kb.bottom) {
      match.column = k;
      return match;
    }
    // Share of the element's height that lies above the column's bottom.
    const double above = Ratio(int64_t{kb.bottom} - g.top, Height(g));
    if (above <= kSameLineMin) {
      if (above > kBelowColumnMax) return match;
      if (g.right == kb.right) ShrinkElement(element);
      match.column = k;
      return match;
    }
    // Mostly above the column's bottom: on the height of the column's line. Which side of it?
    const CRtfXmlText* first = k->data->lines.GetHead();
    if (first != nullptr) {
      const CRect& f = first->lineBox;
      const bool edgeInside =
          (f.left > g.left && f.left < g.right) || (f.right > g.left && f.right < g.right);
      match.column = k;
      if (f.left > g.right) {
        match.mergeMode = -1;
        return match;
      }
      if (g.left > f.right) {
        match.mergeMode = 1;
        return match;
      }
      if (edgeInside) return match;
      if (first->HasPieces()) {
        match.mergeMode = 1;
        return match;
      }
      match.column = nullptr;
    }
    k = n;
  }
  return match;
}

void CRtfSection::JournaledAbsorb(CRtfXmlText& into, CRtfXmlText& piece, DebugRtfXmlTextList& row,
                                  DebugRtfXmlTextList& sorted, CRtfPage& page,
                                  std::vector<Absorption>& journal) {
  DebugRtfXmlTextList* store = FlowingList(page);
  Absorption entry;
  entry.absorber = &into;
  entry.absorberLineBox = into.lineBox;
  entry.absorberHadPieceList = into.lineList != nullptr;
  entry.absorbed = &piece;
  entry.absorbedLineBox = piece.lineBox;
  if (piece.lineList) {
    for (CRtfXmlText* own : *piece.lineList) entry.broughtPieces.push_back(own);
  }
  entry.inRow = AnchorOf(&row, &piece);
  entry.inSorted = AnchorOf(&sorted, &piece);
  entry.inStore = AnchorOf(store, &piece);
  journal.push_back(std::move(entry));

  AbsorbElement(into, piece);
  row.Remove(&piece);
  sorted.Remove(&piece);
  if (store != nullptr) store->Remove(&piece);
}

void CRtfSection::Undo(std::vector<Absorption>& journal, DebugRtfXmlTextList& row,
                       DebugRtfXmlTextList& sorted, CRtfPage& page) {
  DebugRtfXmlTextList* store = FlowingList(page);
  // Latest first, so that every element goes back among the neighbours it had.
  for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
    Absorption& entry = *it;
    CRtfXmlText& absorber = *entry.absorber;
    CRtfXmlText& absorbed = *entry.absorbed;
    absorber.lineBox = entry.absorberLineBox;
    if (absorber.lineList) {
      absorber.lineList->Remove(&absorbed);
      for (CRtfXmlText* own : entry.broughtPieces) absorber.lineList->Remove(own);
      if (!entry.absorberHadPieceList && absorber.lineList->IsEmpty()) absorber.ReleasePieces();
    }
    for (CRtfXmlText* own : entry.broughtPieces) absorbed.Pieces().AddTail(own);
    absorbed.lineBox = entry.absorbedLineBox;
    Reinsert(&row, entry.inRow, &absorbed);
    Reinsert(&sorted, entry.inSorted, &absorbed);
    Reinsert(store, entry.inStore, &absorbed);
  }
  journal.clear();
}

int CRtfSection::MergeRow(DebugRtfXmlTextList& row, DebugRtfXmlTextList& sorted, CRtfPage& page) {
  struct NewColumnRequest {
    TNode<CRtfXmlText>* rowPosition;
    TNode<CRtfParagraphs>* column;
    bool after;
  };
  std::vector<NewColumnRequest> requests;
  std::vector<Absorption> journal;
  TNode<CRtfParagraphs>* previousColumn = nullptr;
  DebugRtfXmlTextList* store = FlowingList(page);

  // Column links are only meaningful within this call.
  for (CRtfXmlText* element : row) element->layoutLink = nullptr;

  auto reject = [&]() {
    for (const NewColumnRequest& request : requests) request.rowPosition->data->layoutLink = nullptr;
    Undo(journal, row, sorted, page);
    return 1;
  };

  for (TNode<CRtfXmlText>* pos = row.GetHeadPosition(); pos != nullptr;) {
    TNode<CRtfXmlText>* node = pos;
    pos = node->next.get();
    CRtfXmlText& x = *node->data;

    const ColumnMatch match = FindColumn(x, x.lineBox);
    TNode<CRtfParagraphs>* k = match.column;

    if (match.mergeMode == -1 && k != nullptr) {
      // x comes before the column's last line on the same height: x takes its place.
      CRtfParagraphs& column = *k->data;
      CRtfXmlText* last = column.lines.GetTail();
      AbsorbElement(x, *last);
      sorted.Remove(last);
      if (store != nullptr) store->Remove(last);
      row.RemoveAt(node);
      column.lines.GetTailPosition()->data = &x;
      column.bounds = CRect::Union(column.bounds, x.lineBox);
      rect = CRect::Union(rect, x.lineBox);
      continue;
    }
    if (match.mergeMode == 1 && k != nullptr) {
      // x continues the column's last line.
      CRtfParagraphs& column = *k->data;
      CRtfXmlText& last = *column.lines.GetTail();
      AbsorbElement(last, x);
      row.RemoveAt(node);
      sorted.Remove(&x);
      if (store != nullptr) store->Remove(&x);
      column.bounds = CRect::Union(column.bounds, last.lineBox);
      rect = CRect::Union(rect, last.lineBox);
      continue;
    }
    // An element without height opens no column: it joins the column
    // nearest to it. No column starts where another starts: such an element
    // joins that column.
    if (IsFlat(x) && !columns.IsEmpty()) {
      CRtfParagraphs* nearest = NearestColumn(x.lineBox);
      x.layoutLink = nearest;
      previousColumn = columns.Find(nearest);
      continue;
    }
    if (match.newColumn && k != nullptr && x.lineBox.left == k->data->bounds.left) {
      x.layoutLink = k->data;
      previousColumn = k;
      continue;
    }
    if (match.newColumn) {
      requests.push_back({node, k, match.after});
      previousColumn = k;
      continue;
    }
    if (k == nullptr) return reject();

    if (k == previousColumn) {
      // The element before x went to the same column: stacked lines, one line, or no fit.
      bool decided = false;
      for (TNode<CRtfXmlText>* scan = row.GetHeadPosition(); scan != nullptr; scan = scan->next.get()) {
        CRtfXmlText& t = *scan->data;
        if (&t == &x || t.layoutLink.get() != k->data) continue;
        const int64_t overlap =
            int64_t{std::min(t.lineBox.bottom, x.lineBox.bottom)} - std::max(t.lineBox.top, x.lineBox.top);
        if (overlap <= 0) continue;
        const double share = Ratio(overlap, Height(x.lineBox));
        if (share > kStackMax && share <= kJoinMin) return reject();
        if (share <= kStackMax) {
          x.layoutLink = k->data;
          decided = true;
          break;
        }
        if (t.lineBox.right < x.lineBox.right) {
          JournaledAbsorb(t, x, row, sorted, page, journal);
          decided = true;
          break;
        }
      }
      if (!decided) x.layoutLink = k->data;
    } else {
      x.layoutLink = k->data;
    }
    previousColumn = k;
  }

  // New columns: those before a column first to last, those after one last to first.
  for (const NewColumnRequest& request : requests) {
    if (request.after) continue;
    auto* column = new CRtfParagraphs(request.rowPosition->data);
    row.RemoveAt(request.rowPosition);
    if (request.column != nullptr) {
      columns.InsertBefore(request.column, column);
    } else {
      columns.AddHead(column);
    }
    rect = CRect::Union(rect, column->bounds);
  }
  for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
    if (!it->after) continue;
    auto* column = new CRtfParagraphs(it->rowPosition->data);
    row.RemoveAt(it->rowPosition);
    if (it->column != nullptr) {
      columns.InsertAfter(it->column, column);
    } else {
      columns.AddTail(column);
    }
    rect = CRect::Union(rect, column->bounds);
  }

  for (CRtfXmlText* element : row) {
    if (!element->layoutLink) continue;
    element->layoutLink->AddLine(element);
    rect = CRect::Union(rect, element->lineBox);
  }
  return 0;
}

void CRtfSection::MergeOverlappingColumns() {
  // A column that starts where or before the previous column's lines end
  // would leave that column narrower than its widest line (or without any
  // width: word processors then drop the section's text), and so would a
  // last column that starts at or past the section's right edge. Its lines
  // go to the previous column.
  TNode<CRtfParagraphs>* pos = columns.GetHeadPosition();
  while (pos != nullptr && pos->next) {
    CRtfParagraphs& previous = *pos->data;
    TNode<CRtfParagraphs>* next = pos->next.get();
    CRtfParagraphs& column = *next->data;
    const bool last = next->next == nullptr;
    const bool overlaps = column.bounds.left < previous.bounds.right || column.bounds.left <= previous.bounds.left ||
                          (last && column.bounds.left >= rect.right);
    if (!overlaps) {
      pos = next;
      continue;
    }
    for (CRtfXmlText* line : column.lines) previous.AddLine(line);
    SortLinesByTop(previous);
    columns.RemoveAt(next);
    delete &column;
  }
}

void CRtfSection::NormalizeColumns() {
  MergeOverlappingColumns();
  const int32_t count = columns.GetCount();
  CRtfParagraphs* previous = nullptr;
  int32_t i = 0;
  for (CRtfParagraphs* column : columns) {
    ++i;
    column->SetTop(rect.top);
    column->SetBottom(rect.bottom);
    if (count == 1) {
      column->SetLeft(rect.left);
      column->SetRight(rect.right);
      continue;
    }
    if (i == 1) column->SetLeft(rect.left);
    if (previous != nullptr) previous->SetRight(column->bounds.left);
    if (i == count) column->SetRight(rect.right);
    previous = column;
  }
}

std::string CRtfSection::Write(CRtfPage& page) {
  NormalizeColumns();
  const int32_t count = columns.GetCount();
  if (count == 1) return columns.GetHead()->Write(page);
  if (count == 0) return {};

  std::string out = Format("\\cols%u", static_cast<uint32_t>(count));
  uint32_t number = 0;
  for (CRtfParagraphs* column : columns) {
    ++number;
    const auto width = static_cast<uint32_t>(ToTwips(static_cast<double>(column->bounds.Width())));
    out += number == static_cast<uint32_t>(count) ? Format("\\colno%u\\colw%u", number, width)
                                                  : Format("\\colno%u\\colw%u\\colsr-0", number, width);
  }
  bool first = true;
  for (CRtfParagraphs* column : columns) {
    if (!first) out += "\\column";
    first = false;
    out += column->Write(page);
  }
  return out;
}

}  // namespace malvo
