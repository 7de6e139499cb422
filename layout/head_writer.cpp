#include "layout/head_writer.h"

#include <algorithm>

#include "layout/rtf_paragraphs.h"
#include "platform/strings.h"
#include "rtf/rtf_runs.h"

namespace malvo {

namespace {

// The margin ends this many units past a header's last line (before a
// footer's first), so that a word processor never finds the head a hair too
// tall for its room and pushes the body.
constexpr int32_t kHeadClearance = 1;
// A head line's paragraph: left indent, right indent (negative: it may run
// on to the paper's edge), exact line spacing, runs.
constexpr const char* kHeadLineFormat = "\\pard\\plain\\li%d\\ri%d\\sl-%d\\slmult0 %s\\par";
// What a page without a head on one side shows there, when the sections
// before showed one: a paragraph one twip high at the paper's edge. An
// empty group gives the header a line of the default size, which pushes the
// body down.
constexpr const char* kNoHead = "\\pard\\plain\\sl-1\\slmult0\\fs2\\par";
// A word with the formatting of `word` and the text `text`.
std::string FormatLike(const TRtfWord<void>& word, std::string_view text) {
  TRtfWord<void> copy(nullptr);
  copy.colorIndex = word.colorIndex;
  copy.fontIndex = word.fontIndex;
  copy.hScale = word.hScale;
  copy.style = word.style;
  copy.fontSize = word.fontSize;
  copy.text = text;
  return FormatRun(copy);
}

// The runs of a head element; its printed page number as a PAGE field when
// `fieldPage` is set (showing "#" instead of the number when `maskNumber` is).
std::string HeadRuns(const CRtfXmlText& element, const HeadElement& head, bool fieldPage, bool maskNumber) {
  const std::vector<DigitGroup> groups = DigitGroupsOf(head.text);
  if (!fieldPage || head.numberGroup < 0 || static_cast<size_t>(head.numberGroup) >= groups.size()) {
    return ResolveLinks(element, WriteRuns(element));
  }
  const DigitGroup& number = groups[static_cast<size_t>(head.numberGroup)];
  std::string out;
  size_t offset = 0;  // where the word's text starts in the element's joined text
  for (const TRtfWord<void>* word : element.words) {
    const std::string& text = word->text;
    if (number.start >= offset && number.end <= offset + text.size()) {
      const size_t start = number.start - offset;
      const size_t end = number.end - offset;
      out += FormatLike(*word, std::string_view(text).substr(0, start));
      out += "{\\field{\\*\\fldinst PAGE}{\\fldrslt ";
      out += FormatLike(*word, maskNumber ? std::string_view("#") : std::string_view(text).substr(start, end - start));
      out += "}}";
      out += FormatLike(*word, std::string_view(text).substr(end));
    } else {
      out += FormatRun(*word);
    }
    offset += text.size();
  }
  return ResolveLinks(element, out);
}

std::string HeadParagraphs(const CRtfPage& page, const std::vector<PageHead>& heads, bool footer, bool fieldPage,
                           bool maskNumber, int32_t& distance) {
  std::vector<const PageHead*> side;
  for (const PageHead& head : heads) {
    if (head.element != nullptr && head.head != nullptr && head.head->footer == footer) side.push_back(&head);
  }
  distance = 0;
  if (side.empty()) return {};
  std::stable_sort(side.begin(), side.end(),
                   [](const PageHead* a, const PageHead* b) { return a->head->place.top < b->head->place.top; });
  // Lines: elements that share a line with the line's first, left to right.
  std::vector<std::vector<const PageHead*>> lines;
  for (const PageHead* head : side) {
    if (lines.empty() || !ShareLine(lines.back().front()->head->place, head->head->place)) lines.emplace_back();
    lines.back().push_back(head);
  }
  int64_t cursor = side.front()->head->place.top;
  int64_t lastBottom = cursor;
  std::string out;
  for (std::vector<const PageHead*>& line : lines) {
    std::stable_sort(line.begin(), line.end(), [](const PageHead* a, const PageHead* b) {
      return a->head->place.left < b->head->place.left;
    });
    int64_t bottom = line.front()->head->place.bottom;
    std::string runs;
    const PageHead* previous = nullptr;
    for (const PageHead* head : line) {
      const CRtfXmlText& element = *head->element;
      const CRect& place = head->head->place;
      bottom = std::max<int64_t>(bottom, place.bottom);
      if (previous != nullptr) {
        runs += FillGap(*previous->element, int64_t{place.left} - previous->head->place.right).blank;
      }
      runs += HeadRuns(element, *head->head, fieldPage, maskNumber);
      previous = head;
    }
    const int64_t indent = std::max<int64_t>(int64_t{line.front()->head->place.left} - page.margins.left, 0);
    out += Format(kHeadLineFormat, ToTwips(static_cast<double>(indent)),
                  -ToTwips(static_cast<double>(page.margins.right)), ExactSpacingTwips(bottom - cursor),
                  runs.c_str());
    cursor = std::max(cursor, bottom);
    lastBottom = std::max(lastBottom, bottom);
  }
  const int64_t top = side.front()->head->place.top;
  distance = footer ? ToTwips(static_cast<double>(page.box.Height() - lastBottom)) : ToTwips(static_cast<double>(top));
  distance = std::max(distance, 0);
  return out;
}

}  // namespace

void FitMarginsToHeads(CRtfPage& page, const std::vector<PageHead>& heads) {
  if (heads.empty()) return;
  int64_t headerBottom = -1;
  int64_t footerTop = -1;
  for (const PageHead& head : heads) {
    if (head.element == nullptr || head.head == nullptr) continue;
    const CRect& box = head.element->box;
    if (head.head->footer) {
      footerTop = footerTop < 0 ? box.top : std::min<int64_t>(footerTop, box.top);
    } else {
      headerBottom = std::max<int64_t>(headerBottom, box.bottom);
    }
  }
  // The body's lines: the margins may not reach into them.
  int64_t bodyTop = page.box.Height();
  int64_t bodyBottom = 0;
  if (page.layoutResult) {
    for (const CRtfXmlText* element : *page.layoutResult) {
      bodyTop = std::min<int64_t>(bodyTop, element->lineBox.top);
      bodyBottom = std::max<int64_t>(bodyBottom, element->lineBox.bottom);
    }
  }
  const int64_t height = page.box.Height();
  if (headerBottom >= 0) {
    const int64_t top = std::min(headerBottom + kHeadClearance, bodyTop);
    page.margins.top = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(page.margins.top, top), 0, height));
  }
  if (footerTop >= 0) {
    const int64_t bottom = std::min(height - footerTop + kHeadClearance, height - bodyBottom);
    page.margins.bottom =
        static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(page.margins.bottom, bottom), 0, height));
  }
}

std::string WriteHeadParagraphs(const CRtfPage& page, const std::vector<PageHead>& heads, bool footer,
                                bool fieldPage, int32_t& distance) {
  return HeadParagraphs(page, heads, footer, fieldPage, false, distance);
}

std::string CHeadWriter::Write(const CRtfPage& page, const std::vector<PageHead>& pageHeads, bool firstOutputPage) {
  if (heads_.Empty()) return {};
  std::string out;
  // The number the word processor shows on this page, counting from the
  // first page of the output; the printed number becomes a field only where
  // it is that number. Counting can restart at 1 (word processors ignore
  // other starting numbers given in RTF).
  int32_t shown = firstOutputPage ? 1 : shownNumber_ + 1;
  bool fieldPage = false;
  for (const PageHead& head : pageHeads) {
    if (head.head == nullptr || head.head->numberGroup < 0) continue;
    if (head.head->printedNumber == shown) {
      fieldPage = true;
    } else if (head.head->printedNumber == 1) {
      out += "\\pgnrestart\\pgnstarts1";
      shown = 1;
      fieldPage = true;
    }
    break;
  }
  shownNumber_ = shown;
  if (firstOutputPage && heads_.Facing()) out += "\\facingp";
  // A first page whose heads differ from those of the pages like it.
  const int32_t likePage = heads_.Facing() ? 3 : 2;
  const bool titlePage = firstOutputPage && page.number == 1 && heads_.PageKey(1) != heads_.PageKey(likePage);
  if (titlePage) out += "\\titlepg";
  const char* suffix = titlePage ? "f" : !heads_.Facing() ? "" : shown % 2 != 0 ? "r" : "l";

  for (const bool footer : {false, true}) {
    int32_t distance = 0;
    const std::string key = HeadParagraphs(page, pageHeads, footer, fieldPage, true, distance);
    const std::string shownText = HeadParagraphs(page, pageHeads, footer, fieldPage, false, distance);
    const std::string name = std::string(footer ? "footer" : "header") + suffix;
    auto defined = defined_.find(name);
    // Nothing to show where nothing has been shown: no group.
    if (defined == defined_.end() && key.empty()) continue;
    out += Format(footer ? "\\footery%d" : "\\headery%d", shownText.empty() ? 0 : distance);
    if (defined != defined_.end() && defined->second == key) continue;
    out += Format("{\\%s %s}", name.c_str(), shownText.empty() ? kNoHead : shownText.c_str());
    defined_[name] = key;
  }
  return out;
}

}  // namespace malvo
