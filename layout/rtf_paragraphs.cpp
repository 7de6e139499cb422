#include "layout/rtf_paragraphs.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "model/rtf_page.h"
#include "platform/strings.h"
#include "rtf/rtf_marks.h"
#include "rtf/rtf_runs.h"

namespace malvo {

namespace {

// One paragraph: left indent and exact line spacing in twips, then its content.
constexpr const char* kParagraphFormat = "\\pard\\li%d\\ri0\\sl-%d\\slmult0 %s\\par";
// A line's paragraph: left indent, right indent (zero or negative) and exact
// line spacing in twips, then its runs.
constexpr const char* kLineFormat = "\\pard\\li%d\\ri%d\\sl-%d\\slmult0 %s\\par";
// A line read right to left: aligned right, its indents by reading order
// (\\lin at its right end, \\rin at its left end), exact line spacing, runs.
constexpr const char* kRightToLeftLineFormat = "\\pard\\rtlpar\\qr\\lin%d\\rin%d\\sl-%d\\slmult0 %s\\par";
// One table row made by the table writer: left edge in twips, then the cell markup.
constexpr const char* kTableRowFormat =
    "{\\trowd\\trleft%u\\trkeep\\trftsWidth1\\trpaddl0\\trpaddr0\\trpaddfl3\\trpaddfr3 %s\\row}";
// How the markup of a table row ends.
constexpr std::string_view kTableRowEnd = "\\row}";
// Content of an empty paragraph: 9-point type in the default colour.
constexpr const char* kEmptyParagraphBody = "\\fs18\\cf0";
// Blank indent of empty paragraphs for a line that starts left of the column.
constexpr int64_t kBlankIndentLeftOfColumn = 1;
// Smallest exact line spacing, in twips, for a line that ends above the cursor.
constexpr int32_t kMinExactSpacingTwips = 1;
// More empty paragraphs than any page holds: only a corrupted model reaches it.
constexpr int64_t kMaxEmptyParagraphs = CRtfPage::kMaxPageExtent / kBlankLineStep + 1;

}  // namespace

CRtfParagraphs::CRtfParagraphs() = default;

CRtfParagraphs::CRtfParagraphs(CRtfXmlText* first) {
  if (first == nullptr) return;
  lines.AddTail(first);
  bounds = first->lineBox;
}

CRtfParagraphs::~CRtfParagraphs() = default;

int CRtfParagraphs::AddLine(CRtfXmlText* element) {
  lines.AddTail(element);
  bounds = CRect::Union(bounds, element->lineBox);
  return 1;
}

std::string CRtfParagraphs::Write(CRtfPage& page) {
  std::string out;
  // Lines may run on up to the paper's right edge.
  const auto reach = static_cast<int32_t>(std::max<int64_t>(int64_t{page.box.Width()} - bounds.right, 0));
  ParagraphCursor cursor{bounds.left, bounds.top, reach, bounds.right};
  for (CRtfXmlText* element : lines) {
    element->page = &page;
    out += WriteParagraphLine(*element, cursor);
  }
  // A table row must be followed by a paragraph: a column or section break
  // right after it would be taken into the row or would drag the row out of
  // its section (a word processor then starts the next section on a new
  // page). The closing paragraph is as low as a paragraph can be.
  if (out.ends_with(kTableRowEnd)) out += Format(kParagraphFormat, 0, kMinExactSpacingTwips, "");
  return out;
}

std::string CRtfParagraphs::GetContent() const {
  std::vector<const CRtfXmlText*> parts;
  for (const CRtfXmlText* element : lines) parts.push_back(element);
  return WriteRunsSideBySide(std::move(parts));
}

int32_t ExactSpacingTwips(int64_t height) {
  const int32_t twips = ToTwips(static_cast<double>(height));
  return twips > 0 ? twips : kMinExactSpacingTwips;
}

std::string WriteParagraphLine(CRtfXmlText& element, ParagraphCursor& cursor) {
  const CRect& line = element.lineBox;
  std::string out;

  // Empty paragraphs of one blank-line step each fill the gap above the line.
  const int64_t gap = int64_t{line.top} - cursor.y;
  int64_t blanks = 0;
  if (gap > kBlankLineStep) {
    blanks = std::min(gap / kBlankLineStep, kMaxEmptyParagraphs);
    const int64_t blankIndent =
        line.left < cursor.x ? kBlankIndentLeftOfColumn : int64_t{line.left} - cursor.x;
    const std::string empty = Format(kParagraphFormat, ToTwips(static_cast<double>(blankIndent)),
                                     ToTwips(kBlankLineStep), kEmptyParagraphBody);
    for (int64_t i = 0; i < blanks; ++i) out += empty;
  }

  const int64_t y0 = int64_t{cursor.y} + kBlankLineStep * blanks;
  const int64_t height = int64_t{line.bottom} - y0;
  element.layoutOffset = static_cast<int32_t>(y0);
  element.layoutLeft = cursor.x;
  // A line ending above the cursor (inside the previous line's height)
  // leaves it: the lines below are measured from the lowest bottom so far.
  cursor.y = std::max(cursor.y, line.bottom);

  const int64_t indent = std::max<int64_t>(int64_t{line.left} - cursor.x, 0);
  const int32_t indentTwips = ToTwips(static_cast<double>(indent));

  const std::string body = WriteTextElement(element);
  if (body.empty()) return out;

  // Bookmarks and the heading level go with the line's own paragraph.
  if ((element.layoutFlags & kFlagWrittenAsTable) != 0) {
    out += MarkParagraph(element, Format(kTableRowFormat, static_cast<uint32_t>(indentTwips), body.c_str()));
    return out;
  }
  if (ReadsRightToLeft(element)) {
    const int64_t end = std::max<int64_t>(int64_t{cursor.right} - line.right, 0);
    out += MarkParagraph(element, Format(kRightToLeftLineFormat, ToTwips(static_cast<double>(end)),
                                         -ToTwips(static_cast<double>(cursor.x)), ExactSpacingTwips(height),
                                         body.c_str()));
    return out;
  }
  const int32_t rightIndentTwips = -ToTwips(static_cast<double>(cursor.reach));
  out += MarkParagraph(element, Format(kLineFormat, indentTwips, rightIndentTwips, ExactSpacingTwips(height),
                                       body.c_str()));
  return out;
}

}  // namespace malvo
