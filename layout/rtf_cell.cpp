#include "layout/rtf_cell.h"

#include <algorithm>
#include <vector>

#include "layout/layout_math.h"
#include "model/rtf_page.h"
#include "model/text_measure.h"
#include "platform/strings.h"
#include "rtf/rtf_runs.h"

namespace malvo {
namespace {

// One borderless cell: preferred width, right boundary, content.
constexpr const char* kCellFormat =
    "\\clvertalt\\clbrdrt\\brdrnone\\clbrdrl\\brdrnone\\clbrdrb\\brdrnone\\clbrdrr\\brdrnone\\cltxlrtb"
    "\\clNoWrap\\clftsWidth3\\clwWidth%u\\clpadt0\\clpadr0\\clpadft3\\clpadfr3\\cellx%u %s\\cell";
// One paragraph inside a cell: exact line spacing, text.
constexpr const char* kCellParagraphFormat = "\\pard\\li0\\ri0\\sl-%d\\widctlpar\\intbl %s";
// Extra width of the block cell beyond the block's extent, in layout units.
constexpr int64_t kBlockCellAllowance = 10;

// Whether the part's horizontal centre lies in the span (left edge excluded).
bool CentreInSpan(const CRect& part, const CRect& span) {
  const int64_t centre = CentreX(part);
  return span.left < centre && centre <= span.right;
}

unsigned TwipsU(int64_t units) { return static_cast<unsigned>(ToTwips(static_cast<double>(units))); }
// Exact line spacing of a cell paragraph running from `from` down to `bottom`.
int32_t SpacingTwips(int32_t bottom, int64_t from) { return ExactSpacingTwips(bottom - from); }

const CRtfXmlText* ChooseReferenceOf(const CRtfXmlText& element) {
  const CRtfXmlText* reference = &element;
  if (!element.lineList) return reference;
  for (const CRtfXmlText* piece : *element.lineList) {
    if (Height(reference->box) >= Height(piece->box)) reference = piece;
  }
  return reference;
}

// A line of the block holding one part alone (the element itself when a
// piece is the reference); its bounds are the part's box.
CRtfParagraphs* NewPartGroup(CRtfXmlText* part) {
  auto* group = new CRtfParagraphs(part);
  group->bounds = part->box;
  return group;
}

// Keeps lines in vertical order: a line goes before the first line that starts lower.
bool StartsLower(const CRtfParagraphs* line, int32_t top) { return line->bounds.top > top; }

std::string Cell(int64_t width, int64_t right, const std::string& content) {
  return Format(kCellFormat, TwipsU(width), TwipsU(right), content.c_str());
}

}  // namespace

CRtfXmlText* ChooseReference(CRtfXmlText& element) {
  return const_cast<CRtfXmlText*>(ChooseReferenceOf(element));
}

bool IsStackedLine(const CRtfXmlText& element) {
  if (!element.lineList || element.lineList->GetCount() < 2) return false;
  const DebugRtfXmlTextList& pieces = *element.lineList;
  const CRtfXmlText* reference = ChooseReferenceOf(element);

  // The span: the widest part other than the reference.
  CRect span;
  if (reference != &element) span = reference->box;
  if (span.IsEmpty()) span = pieces.GetHead()->box;
  for (const CRtfXmlText* piece : pieces) {
    if (Width(span) < Width(piece->box) && piece != reference) span = piece->box;
  }

  int stacked = 0;
  if (reference != &element && CentreInSpan(element.box, span)) stacked = 1;
  for (const CRtfXmlText* piece : pieces) {
    if (piece == reference || !CentreInSpan(piece->box, span)) continue;
    if (++stacked > 1) return true;
  }
  return false;
}

bool AddIfSameLine(CRtfParagraphs& group, CRtfXmlText* piece) {
  if (piece == nullptr) return false;
  const int64_t bottom = group.bounds.bottom;
  // The piece's vertical centre is not above the group's bottom.
  if (piece->box.bottom - bottom >= bottom - piece->box.top) return false;
  group.lines.AddTail(piece);
  group.bounds = CRect::Union(group.bounds, piece->box);
  return true;
}

CRtfCell::CRtfCell(CRtfXmlText& element) {
  if (!element.lineList || element.lineList->GetCount() < 2) return;
  startY = element.layoutOffset;
  originX = element.layoutLeft;
  CRtfXmlText* ref = ChooseReference(element);
  reference = ref;

  for (CRtfXmlText* piece : *element.lineList) {
    if (piece == ref) continue;
    CRtfParagraphs* last = groups.GetTail();
    if (last == nullptr || !AddIfSameLine(*last, piece)) {
      auto* group = new CRtfParagraphs(piece);
      // A piece merged into a line has no line box of its own: its box stands in.
      if (piece->lineBox.IsEmpty()) group->bounds = piece->box;
      groups.AddTail(group);
    }
    blockBounds = CRect::Union(blockBounds, piece->box);
  }

  // When a piece is the reference, the element's own words would belong to
  // no cell: they become a line of the block of their own.
  if (ref != &element) {
    TNode<CRtfParagraphs>* pos = groups.GetHeadPosition();
    while (pos != nullptr && !StartsLower(pos->data, element.box.top)) pos = pos->next.get();
    groups.InsertBefore(pos, NewPartGroup(&element));
    blockBounds = CRect::Union(blockBounds, element.box);
  }
}

CRtfCell::~CRtfCell() {
  for (CRtfParagraphs* group : groups) delete group;
  groups.RemoveAll();
}

std::string CRtfCell::Write() {
  if (!reference) return {};
  CRtfXmlText& ref = *reference;
  if (ref.page && ref.page->document != nullptr) FitFontSize(ref.page->document, &ref);

  enum class EPlace { kFirst, kLast, kInBlock };
  EPlace place = EPlace::kInBlock;
  if (ref.box.left <= blockBounds.left) {
    place = EPlace::kFirst;
  } else if (ref.box.left >= blockBounds.right) {
    place = EPlace::kLast;
  }

  // The block's lines in order; a reference that starts inside the block's
  // span gets no cell and joins the block as a line of its own instead.
  std::vector<const CRtfParagraphs*> lines;
  for (const CRtfParagraphs* group : groups) lines.push_back(group);
  CRect block = blockBounds;
  CRtfParagraphs referenceLine;
  if (place == EPlace::kInBlock) {
    referenceLine.lines.AddTail(&ref);
    referenceLine.bounds = ref.box;
    auto slot = std::find_if(lines.begin(), lines.end(),
                             [&](const CRtfParagraphs* line) { return StartsLower(line, ref.box.top); });
    lines.insert(slot, &referenceLine);
    block = CRect::Union(block, ref.box);
  }

  std::string blockContent;
  int64_t y = startY;
  for (size_t i = 0; i < lines.size(); ++i) {
    const CRtfParagraphs& line = *lines[i];
    blockContent +=
        Format(kCellParagraphFormat, SpacingTwips(line.bounds.bottom, y), line.GetContent().c_str());
    if (i + 1 < lines.size()) blockContent += "\\par";
    y = line.bounds.bottom;
  }

  std::string referenceContent;
  if (place != EPlace::kInBlock) {
    referenceContent = Format(kCellParagraphFormat, SpacingTwips(ref.box.bottom, startY), WriteRuns(ref).c_str());
  }

  switch (place) {
    case EPlace::kFirst: {
      // The reference's cell reaches to where the block begins, so that the
      // gap between them stays (the block's lines start at its cell's left
      // edge); before, the block cell began at the reference's right edge.
      const int64_t referenceRight = std::max<int64_t>(ref.box.right, block.left);
      const std::string referenceCell =
          Cell(referenceRight - ref.box.left, referenceRight - originX, referenceContent);
      // The block cell begins where the reference's cell ends. A reference
      // reaching into the block's span would leave it too narrow for its
      // lines, or without any width, so that every character wraps onto a
      // line of its own: it then takes its preferred width beside the reference.
      int64_t right = block.right;
      if (right - referenceRight < Width(block)) right = referenceRight + Width(block) + kBlockCellAllowance;
      return referenceCell + Cell(Width(block) + kBlockCellAllowance, right - originX, blockContent);
    }
    case EPlace::kLast:
      // The block cell ends where the reference's cell begins.
      return Cell(static_cast<int64_t>(ref.box.left) - block.left, int64_t{ref.box.left} - originX, blockContent) +
             Cell(Width(ref.box), int64_t{ref.box.right} - originX, referenceContent);
    case EPlace::kInBlock:
      break;
  }
  return Cell(Width(block) + kBlockCellAllowance, int64_t{block.right} - originX, blockContent);
}

std::optional<std::string> WriteStackedLine(CRtfXmlText& element) {
  if (!IsStackedLine(element)) return std::nullopt;
  CRtfCell cell(element);
  if (cell.GroupCount() <= 1) return std::nullopt;
  element.layoutFlags |= kFlagWrittenAsTable;
  return cell.Write();
}

}  // namespace malvo
