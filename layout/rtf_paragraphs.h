#pragma once
// One column of a section: the text elements assigned to it, top to bottom,
// written as one paragraph per element with exact line spacing so that every
// line lands at its vertical position on the page.

#include <cstdint>
#include <string>

#include "model/rect.h"
#include "model/rtf_xml_text.h"

namespace malvo {

class CRtfPage;

/// Where the next paragraph of a column starts, in layout units, how far
/// a line may run past the column's right edge before it would wrap, and
/// where that edge is (the start of lines read right to left).
struct ParagraphCursor {
  int32_t x = 0;
  int32_t y = 0;
  int32_t reach = 0;
  int32_t right = 0;
  bool opened = false;  ///< a paragraph was written in the column
  int32_t bottom = 0;   ///< lowest y the page's body reaches (0: no limit)
};

/// Height of the blank-line step and of each empty paragraph, in layout units.
inline constexpr int32_t kBlankLineStep = 16;

class CRtfParagraphs {
 public:
  /// An empty column with all-zero bounds.
  CRtfParagraphs();
  /// A column holding `first` (none when null) with its line box as bounds.
  explicit CRtfParagraphs(CRtfXmlText* first);
  CRtfParagraphs(const CRtfParagraphs&) = delete;
  CRtfParagraphs& operator=(const CRtfParagraphs&) = delete;
  virtual ~CRtfParagraphs();

  /// Appends the element and grows the bounds by its line box. Returns 1.
  int AddLine(CRtfXmlText* element);

  void SetLeft(int32_t value) { bounds.left = value; }
  void SetTop(int32_t value) { bounds.top = value; }
  void SetRight(int32_t value) { bounds.right = value; }
  void SetBottom(int32_t value) { bounds.bottom = value; }

  /// The column as RTF paragraphs (or table rows), for the page being written.
  std::string Write(CRtfPage& page);
  /// The runs of every line's own words (no pieces), left to right, with
  /// the gaps between them kept: the lines of a table cell's line.
  std::string GetContent() const;

  DebugRtfXmlTextList lines;  ///< the column's elements in the order added; not owned
  CRect bounds;               ///< union of the lines' line boxes until the section normalises it
};

/// The twips of an exact line spacing of `height` layout units, written
/// negated after \sl. RTF reads a positive \sl as "at least" and 0 as
/// "auto", so a height of 0 or less (a line ending above the previous one)
/// gets the smallest exact spacing, 1 twip.
int32_t ExactSpacingTwips(int64_t height);

/// One line of a column: its empty paragraphs for the gap above it and its
/// paragraph (or table row). Moves the cursor to the line's bottom and stores
/// the paragraph's starting y in the element's layoutOffset. The paragraph's
/// right indent is the cursor's reach, negated: a line that a word processor
/// sets wider than its column runs on instead of wrapping onto a line of its
/// own, which would push everything below it down. A line read right to left
/// is a right-to-left paragraph aligned to its right end, and may run on to
/// the paper's left edge.
std::string WriteParagraphLine(CRtfXmlText& element, ParagraphCursor& cursor);
/// WriteParagraphLine with the line's runs (or row, or shape) already written.
std::string WriteParagraphLine(CRtfXmlText& element, ParagraphCursor& cursor, const std::string& body);

}  // namespace malvo
