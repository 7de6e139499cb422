#pragma once
// What lets a reader navigate a converted document: bookmarks where links
// and the outline lead, the heading level the outline gives a paragraph, and
// the style sheet whose heading styles a word processor's navigator and
// table of contents look for.

#include <string>
#include <vector>

#include "model/rtf_xml_text.h"

namespace malvo {

/// Highest heading level written (word processors know nine).
inline constexpr int32_t kMaxHeadingLevel = 9;

/// What a line's paragraph carries besides its text.
struct ParagraphMarks {
  std::string properties;  ///< paragraph properties, e.g. "\\s2\\outlinelevel1" for a heading of level 2
  std::string bookmarks;   ///< bookmark groups, written just before the paragraph
};

/// The marks of the paragraph that begins with `line`: its heading level
/// (outlineLevel) and its bookmarks.
ParagraphMarks MarksOf(const CRtfXmlText& line);

/// `paragraph` (RTF that starts a paragraph with "\\pard", or a table row)
/// written for `line`, with the line's marks: the bookmarks before it, the
/// heading properties after its "\\pard"; a text that begins with a link
/// field gets an invisible word joiner in front (LibreOffice drops a column
/// break before a paragraph that begins with a field). The one call a
/// paragraph writer needs; returns `paragraph` unchanged otherwise.
std::string MarkParagraph(const CRtfXmlText& line, std::string paragraph);

/// "{\\*\\bkmkstart NAME}{\\*\\bkmkend NAME}" for each name.
std::string BookmarkGroups(const std::vector<std::string>& names);

/// `body` with the bookmarks before its first paragraph ("\\pard"; before
/// everything when it has none).
std::string PutBookmarksFirst(const std::vector<std::string>& names, std::string body);

/// The style sheet group: Normal (style 0) and "heading 1" to "heading 9"
/// (styles 1 to 9, outline levels 0 to 8), each without formatting of its
/// own, so that paragraphs keep exactly the formatting written with them.
std::string WriteStyleSheet();

}  // namespace malvo
