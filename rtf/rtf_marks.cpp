#include "rtf/rtf_marks.h"

#include <algorithm>
#include <string_view>

#include "platform/strings.h"

namespace malvo {

namespace {

constexpr std::string_view kParagraphStart = "\\pard";

}  // namespace

ParagraphMarks MarksOf(const CRtfXmlText& line) {
  ParagraphMarks marks;
  if (line.outlineLevel > 0) {
    const int32_t level = std::min<int32_t>(line.outlineLevel, kMaxHeadingLevel);
    marks.properties = Format("\\s%d\\outlinelevel%d", level, level - 1);
  }
  marks.bookmarks = BookmarkGroups(line.bookmarks);
  return marks;
}

std::string MarkParagraph(const CRtfXmlText& line, std::string paragraph) {
  const ParagraphMarks marks = MarksOf(line);
  if (!marks.properties.empty() && paragraph.starts_with(kParagraphStart)) {
    paragraph.insert(kParagraphStart.size(), marks.properties);
  }
  if (marks.bookmarks.empty()) return paragraph;
  return marks.bookmarks + paragraph;
}

std::string BookmarkGroups(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    out += "{\\*\\bkmkstart ";
    out += name;
    out += "}{\\*\\bkmkend ";
    out += name;
    out += "}";
  }
  return out;
}

std::string PutBookmarksFirst(const std::vector<std::string>& names, std::string body) {
  if (names.empty()) return body;
  const size_t at = body.find(kParagraphStart);
  body.insert(at == std::string::npos ? 0 : at, BookmarkGroups(names));
  return body;
}

std::string WriteStyleSheet() {
  std::string out = "{\\stylesheet{\\s0 Normal;}";
  for (int32_t level = 1; level <= kMaxHeadingLevel; ++level) {
    out += Format("{\\s%d\\outlinelevel%d\\sbasedon0\\snext0 heading %d;}", level, level - 1, level);
  }
  out += "}\n";
  return out;
}

}  // namespace malvo
