#include "layout/line_merge.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "layout/layout_math.h"
#include "model/text_measure.h"
#include "platform/strings.h"

namespace malvo {

namespace {

// Thresholds as the layout has always used them: several are the nearest
// single-precision values of the round numbers, stored as doubles, so a ratio
// exactly on the round number is decided by them.
constexpr double kSmallReach = 0.30000001;     ///< too little vertical reach into a line or box
constexpr double kDuplicateArea = 0.55000001;  ///< share of an element's area that makes it a copy
constexpr double kMostly = 0.60000002;         ///< coverage or vertical reach that counts as "most of it"
constexpr double kWideOverlap = 0.69999999;    ///< horizontal overlap that keeps a piece apart
constexpr double kBandCoverage = 0.7;          ///< coverage from which an element in a line's band joins it
constexpr double kBandHalf = 0.5;              ///< band overlap up to which such an element joins
constexpr double kLineReach = 0.2;             ///< reach into a tall line that still counts as apart
constexpr double kPieceReach = 0.31;           ///< reach into a piece that still counts as below it

constexpr int64_t kMaxLineGap = 30;      ///< widest horizontal gap inside one line, in layout units
constexpr int64_t kMaxFitExcess = 3;     ///< pixels the measured words may exceed the box by
constexpr int kShrinkFloor = 5;          ///< upright sizes are not lowered to this or below
constexpr int16_t kWideWordSpace = 1000; ///< word spacing above which an edge blank is dropped
constexpr int64_t kUnderlineReach = 5;   ///< how far a drawing may pass either end of the line box
constexpr int64_t kUnderlineSlack = 50;  ///< how much of a box the drawing may leave out

// Area in double precision from the 64-bit sides.
double Area(const CRect& r) { return static_cast<double>(Width(r)) * static_cast<double>(Height(r)); }
/// Back to an edge: wraps as 32-bit arithmetic does.
int32_t Edge(int64_t value) { return static_cast<int32_t>(value); }

/// num / den in double precision; 0 when there is nothing to divide by (a
/// share of nothing counts as none here).
double ShareOf(double num, double den) { return den == 0 ? 0.0 : num / den; }

/// The font-table entry of the element's font; null without a document or entry.
const TRtfFontData<void>* EntryOf(const CRtfDocumentModel* document, const CRtfXmlText& element) {
  if (document == nullptr) return nullptr;
  return FindEntryByNumber(document->fontTable, element.fontIndex);
}

struct WordsExtent {
  int64_t total = 0;      ///< sum of the words' widths
  int32_t maxHeight = 0;  ///< the largest height
};

WordsExtent MeasureWords(CRtfXmlText& element, int size, const std::string& face) {
  WordsExtent extent;
  for (TRtfWord<void>* word : element.words) {
    TextExtent measured = MeasureText(*word, size, face);
    extent.total += measured.cx;
    extent.maxHeight = std::max(extent.maxHeight, measured.cy);
  }
  return extent;
}

/// Whether the page extent does not hold the box (compared unsigned, so
/// negative edges count as outside).
bool OutsidePage(const CRtfPage& page, const CRect& box) {
  auto pageWidth = static_cast<uint32_t>(Width(page.box));
  auto pageHeight = static_cast<uint32_t>(Height(page.box));
  return static_cast<uint32_t>(box.bottom) > pageHeight || static_cast<uint32_t>(box.right) > pageWidth;
}

/// Whether the overlap M is lower than the line box O (integer quotient 0).
/// A line box without height has nothing to be lower than: the answer is no.
bool LowerThanLine(const CRect& m, const CRect& o) {
  const int64_t lineHeight = Height(o);
  if (lineHeight == 0) return false;
  return Height(m) / lineHeight == 0;
}

EAcceptResult AcceptedWhenLower(const CRect& m, const CRect& o) {
  return LowerThanLine(m, o) ? EAcceptResult::kAccepted : EAcceptResult::kDeclined;
}

/// Adds a share of N's area to the running coverage, kept in single precision.
void AddCoverage(float& coverage, const CRect& m, const CRect& l) {
  coverage = static_cast<float>(static_cast<double>(coverage) + ShareOf(Area(m), Area(l)));
}

/// Makes N a piece of E right before the piece at `before`.
EAcceptResult Absorb(CRtfPage& page, CRtfXmlText& n, DebugRtfXmlTextList& pieces,
                     DebugRtfXmlTextList::Position before, const CRect& lineExtent) {
  pieces.InsertBefore(before, &n);
  n.lineBox = CRect::Union(n.lineBox, lineExtent);
  n.page = &page;  // a piece keeps the page it was read for
  return EAcceptResult::kAbsorbed;
}

/// The second half of the acceptance test: N against the pieces of the line
/// element E whose line box is O. L, R, M and the coverage come from the test
/// against E itself.
EAcceptResult AcceptAgainstPieces(CRtfPage& page, CRtfXmlText& n, CRtfXmlText& e, const CRect& o, CRect& l,
                                  CRect& r, CRect& m, float& coverage) {
  CRtfDocumentModel* document = page.document;
  DebugRtfXmlTextList& pieces = *e.lineList;
  for (DebugRtfXmlTextList::Position pos = pieces.GetHeadPosition(); pos != nullptr; pos = pos->next.get()) {
    CRtfXmlText& s = *pos->data;
    // The duplicate tests compare N with this piece, so the piece's box stands where E's did.
    r = s.box;
    m = CRect::Intersect(l, s.box);
    if (DuplicateByContainment(document, n, s, l, r, m) || DuplicateByArea(document, n, s, l, r, m)) {
      return EAcceptResult::kDeclined;
    }

    if (!m.IsEmpty()) {
      if (m.right == l.right) {
        // N ends on this piece.
        if (static_cast<double>(coverage) + ShareOf(Area(m), Area(l)) > kMostly) return AcceptedWhenLower(m, o);
        if (ShareOf(Height(m), Height(l)) < kSmallReach) return EAcceptResult::kAccepted;
        const int64_t overlap =
            static_cast<int64_t>(std::min(s.box.right, l.right)) - std::max(s.box.left, l.left);
        if (ShareOf(overlap, Width(l)) > kWideOverlap || ShareOf(overlap, Width(s.box)) > kWideOverlap) {
          return EAcceptResult::kAccepted;
        }
        return Absorb(page, n, pieces, pos, s.box);
      }
      if (m.right < l.right) {
        AddCoverage(coverage, m, l);
        if (coverage > kMostly) return AcceptedWhenLower(m, o);
      }
      continue;
    }

    // N lies apart from this piece: it may still sit in the band of E's line
    // just left of the piece.
    if (l.right > s.box.left || l.right <= o.left) continue;
    const CRect bandN{0, l.top, 1, l.bottom};
    const CRect bandLine{0, o.top, 1, o.bottom};
    // N without height has no share in the band.
    const double inBand = ShareOf(Height(CRect::Intersect(bandN, bandLine)), Height(l));
    if (coverage < kBandCoverage) {
      if (inBand <= kMostly) return EAcceptResult::kAccepted;
    } else if (inBand <= kBandHalf && coverage >= 0) {
      return Absorb(page, n, pieces, pos, n.box);
    }
  }
  return EAcceptResult::kAccepted;
}

/// Whether the word's text starts (or ends) with a blank that comes from a wide word spacing.
bool BlankFromSpacing(const TRtfWord<void>* word, bool atStart) {
  if (word == nullptr || word->text.empty() || word->wordSpace <= kWideWordSpace) return false;
  return (atStart ? word->text.front() : word->text.back()) == ' ';
}

/// Whether some piece of the line satisfies `test`.
template <class Test>
bool AnyPiece(const CRtfXmlText& line, Test test) {
  if (!line.HasPieces()) return false;
  for (const CRtfXmlText* piece : *line.lineList) {
    if (test(*piece)) return true;
  }
  return false;
}

/// Sets the underline style on every word; true when there was a word.
bool UnderlineWords(CRtfXmlText& element) {
  for (TRtfWord<void>* word : element.words) word->style = static_cast<int8_t>(word->style | kStyleUnderline);
  return !element.words.IsEmpty();
}

/// Underlines the pieces that the drawing spans, up to the piece in which it ends.
bool UnderlinePieces(CRtfXmlText& element, const CRect& drawing) {
  if (!element.HasPieces() || drawing.IsEmpty()) return false;
  bool underlined = false;
  for (CRtfXmlText* piece : *element.lineList) {
    const CRect spanned = CRect::Intersect(piece->box, drawing);
    if (spanned.IsEmpty()) continue;
    if (std::llabs(Width(piece->box) - Width(spanned)) <= kUnderlineSlack) {
      underlined = UnderlineWords(*piece);
    }
    if (piece->box.Contains(spanned.right, spanned.bottom)) break;
  }
  return underlined;
}

}  // namespace

void RecomputeBox(CRtfXmlText& element, CRtfDocumentModel* document) {
  const TRtfFontData<void>* entry = EntryOf(document, element);
  if (entry == nullptr) return;
  const WordsExtent extent = MeasureWords(element, element.fontSize, entry->name);
  // Pixels are taken as layout units.
  const int64_t total = extent.total;
  const int64_t height = extent.maxHeight;
  const int64_t l = element.box.left;
  const int64_t t = element.box.top;
  const int64_t r = element.box.right;
  const int64_t b = element.box.bottom;
  const int64_t width = Width(element.box);
  if (total < width) {
    if (b == t) {
      element.box = {Edge(l), Edge(b - height), Edge(l + total), Edge(b)};
    } else {
      element.box = {Edge(l), Edge(t), Edge(l + total), Edge(t + height)};
    }
  } else if (width == 0) {
    int64_t left = l;
    int64_t right = r;
    if (t + height < total) {
      right = l + total;
    } else {
      left = r - total;
    }
    element.box = {Edge(left), Edge(t), Edge(right), Edge(t + height)};
  }
}

bool DuplicateByContainment(CRtfDocumentModel* document, CRtfXmlText& n, CRtfXmlText& e, CRect& l, CRect& r,
                            CRect& m) {
  if (!(m == l || m == r)) return false;
  // Text of another direction is no copy, whatever its box.
  if (n.rotation != e.rotation) return false;
  const CRect lOnEntry = l;
  const CRect rOnEntry = r;
  RecomputeBox(n, document);
  RecomputeBox(e, document);
  l = n.box;
  r = e.box;
  m = CRect::Intersect(l, r);
  const bool duplicate = m == l || m == r;
  n.box = lOnEntry;
  e.box = rOnEntry;
  return duplicate;
}

bool DuplicateByArea(CRtfDocumentModel* document, CRtfXmlText& n, CRtfXmlText& e, CRect& l, CRect& r,
                     CRect& m) {
  if (m.IsEmpty() || ShareOf(Area(m), Area(l)) <= kDuplicateArea) return false;
  RecomputeBox(n, document);
  RecomputeBox(e, document);
  l = n.box;
  r = e.box;
  m = CRect::Intersect(l, r);
  return !m.IsEmpty() && ShareOf(Area(m), Area(l)) > kDuplicateArea;
}

namespace {

/// The text of the element's words, joined.
std::string TextOf(const CRtfXmlText& element) {
  std::string text;
  for (const TRtfWord<void>* word : element.words) text += word->text;
  return text;
}

/// Whether `n` repeats `e`: the same text, placed so that the two duplicate
/// tests find a copy (judged without changing either box). Text of its own
/// that overlaps another (a cell's value over a label padded with blanks) is
/// no copy.
bool Repeats(CRtfDocumentModel* document, CRtfXmlText& n, CRtfXmlText& e) {
  if (TextOf(n) != TextOf(e)) return false;
  const CRect nBox = n.box;
  const CRect eBox = e.box;
  CRect l = n.box;
  CRect r = e.box;
  CRect m = CRect::Intersect(l, r);
  const bool repeats =
      DuplicateByContainment(document, n, e, l, r, m) || DuplicateByArea(document, n, e, l, r, m);
  n.box = nBox;
  e.box = eBox;
  return repeats;
}

/// Whether `n` repeats text the page holds anywhere, a line or a piece of
/// one: a word drawn several times over for fake bold.
bool RepeatsPageText(CRtfPage& page, CRtfXmlText& n) {
  for (CRtfXmlText* e : page.textStore->flowing) {
    if (e->rotation != n.rotation) continue;
    if (CRect::Intersect(n.box, CRect::Union(e->box, e->lineBox)).IsEmpty()) continue;
    if (Repeats(page.document, n, *e)) return true;
    if (!e->lineList) continue;
    for (CRtfXmlText* piece : *e->lineList) {
      if (Repeats(page.document, n, *piece)) return true;
    }
  }
  return false;
}

}  // namespace

EAcceptResult AcceptElement(CRtfPage& page, CRtfXmlText& element) {
  CRtfXmlText& n = element;
  CRtfDocumentModel* document = page.document;
  if (Height(n.box) == 0) RecomputeBox(n, document);
  if (Width(n.box) == 0) return EAcceptResult::kAccepted;
  if (OutsidePage(page, n.box)) {
    RecomputeBox(n, document);
    if (OutsidePage(page, n.box)) return EAcceptResult::kDeclined;
  }

  CRect l = n.box;
  if (!page.textStore || page.textStore->flowing.IsEmpty()) return EAcceptResult::kAccepted;
  // The walk below stops at the first line with pieces, so that copies of
  // text after it (and copies of pieces) came through as pieces of their own
  // and the text was written several times over.
  if (RepeatsPageText(page, n)) return EAcceptResult::kDeclined;

  float coverage = 0.0f;  // share of N's area covered so far
  for (CRtfXmlText* e : page.textStore->flowing) {
    if (e->rotation != n.rotation) continue;
    CRect r = e->box;
    CRect m = CRect::Intersect(l, r);
    const CRect o = e->lineBox;
    if (DuplicateByContainment(document, n, *e, l, r, m) || DuplicateByArea(document, n, *e, l, r, m)) {
      return EAcceptResult::kDeclined;
    }
    if (!m.IsEmpty() && m.right == l.right) return EAcceptResult::kAccepted;
    if (!m.IsEmpty() && m.right < l.right) {
      AddCoverage(coverage, m, l);
      if (coverage > kMostly) return AcceptedWhenLower(m, o);
      if (!e->HasPieces()) return EAcceptResult::kAccepted;
    }
    // The first line with pieces decides; later elements are not examined.
    if (e->HasPieces()) return AcceptAgainstPieces(page, n, *e, o, l, r, m, coverage);
  }
  return EAcceptResult::kAccepted;
}

MergeOutcome MergeIntoLine(CRtfXmlText& line, CRtfXmlText& element) {
  const CRect tl = line.lineBox;
  const CRect entryBox = element.box;
  CRect& nb = element.box;
  const int64_t hN = Height(nb);
  const MergeOutcome kNotMerged{false, 0};

  if (nb.bottom <= tl.top) return {false, 1};
  if (nb.top >= tl.bottom) return {false, 2};

  // Every ratio below divides by a positive height: the cases above leave N
  // reaching across an edge of the line. The checks on hN only keep a broken
  // box from dividing by zero; such a box is judged by position alone.
  if (nb.top <= tl.top && nb.bottom <= tl.bottom) {
    // N reaches into the top of the line.
    if (hN > 0) {
      if (ShareOf(static_cast<int64_t>(nb.bottom) - tl.top, hN) < kSmallReach) {
        nb.bottom = tl.top;  // what reaches into the line is cut off
        return {false, 1};
      }
      if (ShareOf(static_cast<int64_t>(nb.bottom) - line.box.top, hN) < kSmallReach) return kNotMerged;
      if (AnyPiece(line, [&](const CRtfXmlText& p) {
            return ShareOf(static_cast<int64_t>(nb.bottom) - p.box.top, hN) < kSmallReach &&
                   p.box.right >= nb.left;
          })) {
        return kNotMerged;
      }
    }
  } else if (nb.top < tl.top) {
    // N spans the whole line.
  } else if (nb.bottom < tl.bottom) {
    // N lies inside the line.
  } else if (hN > 0) {
    // N reaches below the line.
    const int64_t reach = static_cast<int64_t>(tl.bottom) - nb.top;
    const double q = ShareOf(reach, hN);
    if (q > kMostly) {
      // Within a tall line, a small reach still leaves N apart (a line below).
      if (Height(tl) > 0 && ShareOf(reach, Height(tl)) < kLineReach) return {false, 2};
    } else {
      if (q < kSmallReach) return kNotMerged;
      const int64_t cy = (static_cast<int64_t>(nb.top) + nb.bottom) / 2;
      if (cy > tl.bottom && (nb.right <= tl.right || nb.left < tl.right)) return kNotMerged;
      const int64_t x = static_cast<int64_t>(line.box.bottom) - nb.top;
      // Without a height of its own, the line's first element gives no measure.
      const int64_t hT = Height(line.box);
      if (ShareOf(x, hN) < kSmallReach || (hT != 0 && ShareOf(x, hT) < kSmallReach)) return kNotMerged;
      if (AnyPiece(line, [&](const CRtfXmlText& p) {
            return ShareOf(static_cast<int64_t>(p.box.bottom) - nb.top, hN) < kPieceReach &&
                   p.box.right >= nb.left;
          })) {
        return kNotMerged;
      }
    }
  }

  // Horizontal test against the whole line once it has pieces, else against the line's element.
  const CRect reference = line.HasPieces() ? tl : line.box;
  if (reference.left <= nb.left) {
    if (static_cast<int64_t>(nb.left) - reference.right > kMaxLineGap) return kNotMerged;
  } else {
    const bool near = static_cast<int64_t>(reference.left) - nb.left <= kMaxLineGap ||
                      !CRect::Intersect(nb, reference).IsEmpty() ||
                      static_cast<int64_t>(reference.left) - nb.right <= kMaxLineGap;
    if (!near) return {false, 2};
  }

  line.Pieces().AddTail(&element);
  line.lineBox = CRect::Union(line.lineBox, entryBox);
  return {true, 0};
}

uint16_t FitBoxToText(CRtfDocumentModel* document, CRtfXmlText* element) {
  if (element == nullptr) return 0;
  const TRtfFontData<void>* entry = EntryOf(document, *element);
  if (entry == nullptr) return 0;
  const WordsExtent extent = MeasureWords(*element, element->fontSize, entry->name);
  const int64_t left = element->box.left;
  const int64_t top = element->box.top;
  element->box = {Edge(left), Edge(top), Edge(left + extent.total), Edge(top + extent.maxHeight)};
  return element->words.IsEmpty() ? 0 : element->fontSize;
}

uint16_t FitLineFontSize(CRtfDocumentModel* document, CRtfXmlText* element) {
  if (element == nullptr) return 0;
  const TRtfFontData<void>* entry = EntryOf(document, *element);
  if (entry == nullptr) return 0;
  const std::string face = entry->name;
  const int32_t pageRotation = document->page ? document->page->rotation : 0;
  const int64_t boxWidth = Width(element->box);
  uint16_t size = element->fontSize;
  int64_t previous = -1;
  int64_t total = 0;
  for (;;) {
    total = MeasureWords(*element, size, face).total;
    if (size - 1 > kShrinkFloor && total - boxWidth > kMaxFitExcess) {
      --size;
      continue;
    }
    if (element->rotation == 0 || pageRotation == 0) break;
    // Rotated text on a rotated page: keep lowering while the width is close
    // but still changes. A size is never lowered to 0 (no size at all).
    const int64_t difference = std::llabs(total - boxWidth);
    if (difference > kMaxFitExcess || difference == previous || size <= 1) break;
    --size;
    previous = difference;
  }

  // A blank at either end that comes from a wide word spacing is dropped; the
  // box then keeps its other edge and takes the measured width.
  CRect& box = element->box;
  if (TRtfWord<void>* first = element->words.GetHead(); BlankFromSpacing(first, true)) {
    first->text = Trim(first->text);
    box.left = Edge(box.right - total);
  }
  if (TRtfWord<void>* last = element->words.GetTail(); BlankFromSpacing(last, false)) {
    last->text = Trim(last->text);
    box.right = Edge(box.left + total);
  }

  for (TRtfWord<void>* word : element->words) word->fontSize = size;
  return size;
}

bool ApplyUnderline(CRtfXmlText& element, const CRect& drawing) {
  if (Height(drawing) > 1) return false;
  const CRect inLine = CRect::Intersect(element.lineBox, drawing);
  if (inLine.IsEmpty() || std::llabs(static_cast<int64_t>(inLine.left) - drawing.left) > kUnderlineReach ||
      std::llabs(static_cast<int64_t>(inLine.right) - drawing.right) > kUnderlineReach ||
      inLine.top != drawing.top) {
    return false;
  }
  const CRect inBox = CRect::Intersect(element.box, drawing);
  if (inBox.IsEmpty()) return UnderlinePieces(element, drawing);

  bool underlined = false;
  if (std::llabs(Width(element.box) - Width(inBox)) <= kUnderlineSlack) underlined = UnderlineWords(element);
  // A drawing that goes on past the element's box may underline its pieces too.
  if (!element.box.Contains(inLine.right, inLine.bottom)) {
    const bool piecesUnderlined = UnderlinePieces(element, drawing);
    return underlined || piecesUnderlined;
  }
  return underlined;
}

}  // namespace malvo
