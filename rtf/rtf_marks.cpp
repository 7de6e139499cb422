#include "rtf/rtf_marks.h"

#include <algorithm>
#include <string_view>

#include "platform/strings.h"

namespace malvo {

namespace {

constexpr std::string_view kParagraphStart = "\\pard";
// Where the paragraphs of lines end their properties and begin their text.
constexpr std::string_view kTextStart = "\\slmult0 ";
constexpr std::string_view kField = "{\\field";
// An invisible word joiner (U+2060) without a fallback character.
constexpr std::string_view kWordJoiner = "{\\uc0\\u8288 }";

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
  // LibreOffice drops a column break before a paragraph whose text begins
  // with a field (the link moves to the column before): an invisible
  // character in front keeps it.
  if (const size_t text = paragraph.find(kTextStart);
      text != std::string::npos && paragraph.compare(text + kTextStart.size(), kField.size(), kField) == 0) {
    paragraph.insert(text + kTextStart.size(), kWordJoiner);
  }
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
