#include "layout/rtf_paragraphs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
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
constexpr const char* kLineFormat = "\\pard\\li%d\\ri%d\\sb%d\\sl-%d\\slmult0 %s\\par";
// A line read right to left: aligned right, its indents by reading order
// (\\lin at its right end, \\rin at its left end), exact line spacing, runs.
constexpr const char* kRightToLeftLineFormat = "\\pard\\rtlpar\\qr\\lin%d\\rin%d\\sb%d\\sl-%d\\slmult0 %s\\par";
// One table row made by the table writer: left edge in twips, then the cell markup.
constexpr const char* kTableRowFormat =
    "{\\trowd\\trleft%u\\trkeep\\trftsWidth1\\trpaddl0\\trpaddr0\\trpaddfl3\\trpaddfr3 %s\\row}";
// How the markup of a table row ends.
constexpr std::string_view kTableRowEnd = "\\row}";
// Content of an empty paragraph: 9-point type in the default colour.
constexpr const char* kEmptyParagraphBody = "\\fs18\\cf0";
// Smallest exact line spacing, in twips, for a line that ends above the cursor.
constexpr int32_t kMinExactSpacingTwips = 1;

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

namespace {

// A joined paragraph: left and right indents, first-line indent, space
// before, exact line pitch (twips), then its lines' runs.
constexpr const char* kJoinedFormat = "\\pard\\q%c\\li%d\\ri%d\\fi%d\\sb%d\\sl-%d\\slmult0 %s\\par";
// Gap under which two horizontal positions count as one, in points, and as
// a share of the type size.
constexpr double kEdgeTolerancePoints = 2.0;
constexpr double kEdgeToleranceShare = 0.2;
// Layout units per point and twips per layout unit.
constexpr double kUnitsPerPoint = 1.5;
constexpr double kTwipsPerUnit = 40.0 / 3.0;
// Largest baseline pitch, as a share of the type size, at which a line
// still continues the line above it (the pitch of a paragraph's first two
// lines; later lines keep that pitch).
constexpr double kMaxPitchShare = 1.45;
constexpr double kMinPitchShare = 0.8;
// Sizes that differ by more than this share (1 / kSizeSpread) are not one text.
constexpr int kSizeSpread = 10;
// How far later pitches of a paragraph may differ from its first one.
constexpr double kPitchTolerance = 0.12;
// How far a line's measured width may exceed its width on the page, as a
// share of the latter, for the line to join others.
constexpr double kMeasureAgreement = 0.1;
// Narrowest column, in ems of its text, whose lines are joined into paragraphs.
constexpr double kMinRunningEms = 8.0;
// Largest first-line indent, as a share of the column's width.
constexpr double kMaxIndentShare = 0.3;
// Largest hanging indent after a list marker, in ems.
constexpr double kMaxHangingEms = 5.0;
// What a line widened to end the paragraph's line there leaves free: less
// than any blank with a word after it.
constexpr double kBreakSlackTwips = 8.0;

// One line of a column as the paragraph planner sees it.
struct ColumnLine {
  CRtfXmlText* element = nullptr;
  std::string body;        // its runs (or table row, or shape) as first written
  bool joinable = false;   // a left-to-right line of runs, not a table row or a shape
  bool opensList = false;  // begins with a list marker
  size_t markerLength = 0;    // characters of its list marker
  bool severalWords = false;  // holds a blank between two words
  bool endsWithBlank = false;
  bool endsWithHyphen = false;  // a hyphen right after a letter ends it
  LineWidths widths;
  CRect box;               // the line's box
};

// Whether a line's text begins with a list marker and a blank: a bullet or
// dash, or one to three digits, a letter or a roman numeral followed by a
// full stop or closing parenthesis, or set in parentheses.
bool BeginsWithListMarker(std::u32string_view text) {
  static constexpr std::u32string_view kBullets = U"\u2022\u25E6\u25AA\u25AB\u25A0\u25A1\u25CF\u25CB\u2023\u2043\u2013\u2014-*+\u00B7\u25BA\u2713\u2756\u27A2";
  static constexpr std::u32string_view kRoman = U"ivxlcIVXLC";
  const auto isDigit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
  const auto isLetter = [](char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); };
  size_t i = 0;
  while (i < text.size() && text[i] == U' ') ++i;
  if (i >= text.size()) return false;
  if (kBullets.find(text[i]) != std::u32string_view::npos) return i + 1 < text.size() && text[i + 1] == U' ';
  const bool parenthesis = text[i] == U'(';
  if (parenthesis) ++i;
  const size_t start = i;
  while (i < text.size() && i - start < 3 && isDigit(text[i])) ++i;
  if (i == start) {
    bool roman = true;
    while (i < text.size() && i - start < 6 && isLetter(text[i])) {
      roman = roman && kRoman.find(text[i]) != std::u32string_view::npos;
      ++i;
    }
    if (i == start || (i - start > 1 && !roman)) return false;
  }
  if (i >= text.size()) return false;
  const char32_t close = text[i];
  if (parenthesis ? close != U')' : close != U'.' && close != U')') return false;
  return i + 1 < text.size() && text[i + 1] == U' ';
}

// Whether the text holds Chinese or Japanese characters (CJK punctuation,
// kana, ideographs, full-width forms).
bool HoldsIdeographs(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), [](char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
  });
}

double ToUnits(double twips) { return twips / kTwipsPerUnit; }
int32_t Twips(double units) { return static_cast<int32_t>(std::lround(units * kTwipsPerUnit)); }

double EdgeTolerance(const CRtfXmlText& element) {
  return std::max(kEdgeTolerancePoints, kEdgeToleranceShare * element.fontSize) * kUnitsPerPoint;
}

double Centre(const CRect& box) { return (static_cast<double>(box.left) + box.right) / 2; }

// The planned paragraphs of a column: runs of consecutive lines.
struct PlannedParagraph {
  size_t first = 0;
  size_t count = 1;
  bool centred = false;
  double bodyLeft = 0;  // left edge of the lines after the first
  double pitch = 0;     // baseline distance of its lines
};

// Where the column's text ends on the right: the rightmost edge that two
// lines share, so that one line running past it (a long address) does not
// move it; the rightmost edge of all when no two lines share one.
double TextRight(const std::vector<ColumnLine>& column, double columnLeft) {
  std::vector<const ColumnLine*> lines;
  for (const ColumnLine& line : column) {
    if (line.joinable) lines.push_back(&line);
  }
  std::sort(lines.begin(), lines.end(),
            [](const ColumnLine* a, const ColumnLine* b) { return a->box.right > b->box.right; });
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i]->box.right - lines[i + 1]->box.right <= EdgeTolerance(*lines[i]->element)) return lines[i]->box.right;
  }
  return lines.empty() ? columnLeft : lines.front()->box.right;
}

class ColumnPlanner {
 public:
  ColumnPlanner(const std::vector<ColumnLine>& lines, double columnLeft, double textRight)
      : lines_(lines), columnLeft_(columnLeft), textRight_(textRight) {}

  std::vector<PlannedParagraph> Plan() const {
    std::vector<PlannedParagraph> plan;
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (!plan.empty() && Continues(plan.back(), i)) {
        PlannedParagraph& paragraph = plan.back();
        const ColumnLine& first = lines_[paragraph.first];
        if (paragraph.count == 1) {
          paragraph.bodyLeft = lines_[i].box.left;
          paragraph.pitch = static_cast<double>(lines_[i].element->box.bottom) - first.element->box.bottom;
          paragraph.centred = IsCentredPair(first, lines_[i]);
        }
        ++paragraph.count;
        continue;
      }
      PlannedParagraph paragraph;
      paragraph.first = i;
      paragraph.bodyLeft = lines_[i].box.left;
      plan.push_back(paragraph);
    }
    return plan;
  }

 private:
  bool IsCentredPair(const ColumnLine& a, const ColumnLine& b) const {
    const double tolerance = EdgeTolerance(*a.element);
    return std::fabs(static_cast<double>(a.box.left) - b.box.left) > tolerance &&
           std::fabs(Centre(a.box) - Centre(b.box)) <= tolerance && a.box.left > columnLeft_ + tolerance &&
           b.box.left > columnLeft_ + tolerance;
  }

  // Whether line `i` goes on with the paragraph above it, judged as a
  // reader does: the same type, the regular pitch, the same left edge (or
  // the first line's indent), and a line above that ended because the
  // next word did not fit.
  bool Continues(const PlannedParagraph& paragraph, size_t i) const {
    const ColumnLine& above = lines_[i - 1];
    const ColumnLine& line = lines_[i];
    const ColumnLine& first = lines_[paragraph.first];
    // A list marker starts a paragraph only where the line above had room
    // for it (below): an "iv." may also be a word that a line begins with.
    // A line of one word (a number in a cell, an entry of a list of words)
    // is no evidence of running text, however far it reaches.
    // Lines set in a fixed-pitch face are a listing's records, broken where
    // its author broke them.
    if (!above.joinable || !line.joinable || !above.severalWords || above.widths.fixedPitch) return false;
    const CRtfXmlText& a = *above.element;
    const CRtfXmlText& b = *line.element;
    // Sizes fitted to the boxes may differ by a point within one text.
    if (std::abs(a.fontSize - b.fontSize) > std::max(1, a.fontSize / kSizeSpread) || a.outlineLevel != b.outlineLevel ||
        !b.bookmarks.empty()) {
      return false;
    }
    const double tolerance = EdgeTolerance(b);
    // Lines of a narrow column (a table's cells) are rows, not running text.
    if (textRight_ - columnLeft_ < kMinRunningEms * std::max(a.fontSize, b.fontSize) * kUnitsPerPoint) return false;

    const double pitch = static_cast<double>(b.box.bottom) - a.box.bottom;
    if (paragraph.count == 1) {
      const double size = std::max(a.fontSize, b.fontSize) * kUnitsPerPoint;
      if (pitch < kMinPitchShare * size || pitch > kMaxPitchShare * size) return false;
    } else if (std::fabs(pitch - paragraph.pitch) > kPitchTolerance * paragraph.pitch) {
      return false;
    }

    const double left = line.box.left;
    const double columnWidth = textRight_ - columnLeft_;
    bool centred = false;
    if (paragraph.count == 1) {
      const double indent = static_cast<double>(first.box.left) - left;
      const bool flushOrIndented = indent >= -tolerance && indent <= kMaxIndentShare * columnWidth;
      const bool hanging = first.opensList && indent < 0 && -indent <= kMaxHangingEms * b.fontSize * kUnitsPerPoint;
      centred = IsCentredPair(first, line);
      if (!flushOrIndented && !hanging && !centred) return false;
    } else if (paragraph.centred) {
      centred = true;
      if (std::fabs(Centre(line.box) - Centre(first.box)) > tolerance) return false;
    } else if (std::fabs(left - paragraph.bodyLeft) > tolerance) {
      return false;
    }

    // The line above ended short while this line's first word would have fitted on it.
    // A box that holds the line's closing blank already reaches past it.
    const double room = ToUnits((above.endsWithBlank ? 0 : above.widths.blank) + line.widths.firstWord);
    if (centred) return above.box.Width() + room > columnWidth - tolerance;
    return above.box.right + room > textRight_ - tolerance;
  }

  const std::vector<ColumnLine>& lines_;
  double columnLeft_;
  double textRight_;
};

}  // namespace

std::string CRtfParagraphs::GetContent() const {
  std::vector<const CRtfXmlText*> parts;
  for (const CRtfXmlText* element : lines) parts.push_back(element);
  return WriteRunsSideBySide(std::move(parts));
}

int32_t ExactSpacingTwips(int64_t height) {
  const int32_t twips = ToTwips(static_cast<double>(height));
  return twips > 0 ? twips : kMinExactSpacingTwips;
}

namespace {

// What a word processor cannot place past the body's bottom, in twips: a
// column that reaches it to the twip starts on the next page. Rounding
// errors of positions stay below it.
constexpr int32_t kBodyBottomClearanceTwips = 15;

// A gap above a paragraph that ends at `end` (layout units), shrunk so that
// the paragraph ends inside the page's body: a line at the foot of the page
// must not be pushed to the next one.
int32_t GapWithinBody(const ParagraphCursor& cursor, int32_t gapTwips, double end) {
  if (cursor.bottom <= 0 || gapTwips <= 0) return gapTwips;
  const int32_t excess =
      ToTwips(end) - (ToTwips(static_cast<double>(cursor.bottom)) - kBodyBottomClearanceTwips);
  return excess > 0 ? std::max(gapTwips - excess, 0) : gapTwips;
}

}  // namespace

std::string WriteParagraphLine(CRtfXmlText& element, ParagraphCursor& cursor) {
  return WriteParagraphLine(element, cursor, WriteTextElement(element));
}

std::string WriteParagraphLine(CRtfXmlText& element, ParagraphCursor& cursor, const std::string& body) {
  const CRect& line = element.lineBox;
  std::string out;
  // Nothing written leaves the gap to the next line's space before.
  if (body.empty()) return out;
  const int64_t indent = std::max<int64_t>(int64_t{line.left} - cursor.x, 0);
  const int32_t indentTwips = ToTwips(static_cast<double>(indent));
  const bool row = (element.layoutFlags & kFlagWrittenAsTable) != 0;

  // The gap above the line: space before its paragraph, or one empty
  // paragraph as high as the gap at the top of a column (where a word
  // processor may drop space before) and before a table row (which has none).
  int32_t spaceBefore = 0;
  int64_t y0 = cursor.y;
  // A small gap at the top of a column goes into the line's own height.
  const bool absorbed = !cursor.opened && !row && int64_t{line.top} - cursor.y <= kBlankLineStep;
  if (line.top > cursor.y && !absorbed) {
    const int32_t gapTwips =
        GapWithinBody(cursor, ToTwips(static_cast<double>(line.top)) - ToTwips(static_cast<double>(cursor.y)),
                      line.bottom);
    if (!row && cursor.opened) {
      spaceBefore = gapTwips;
    } else if (gapTwips > 0) {
      out += Format(kParagraphFormat, indentTwips, gapTwips, kEmptyParagraphBody);
    }
    y0 = line.top;
  }
  const int32_t heightTwips = ToTwips(static_cast<double>(line.bottom)) - ToTwips(static_cast<double>(y0));
  element.layoutOffset = static_cast<int32_t>(y0);
  element.layoutLeft = cursor.x;
  // A line ending above the cursor (inside the previous line's height)
  // leaves it: the lines below are measured from the lowest bottom so far.
  cursor.y = std::max(cursor.y, line.bottom);
  cursor.opened = true;

  // Bookmarks and the heading level go with the line's own paragraph.
  if (row) {
    out += MarkParagraph(element, Format(kTableRowFormat, static_cast<uint32_t>(indentTwips), body.c_str()));
    return out;
  }
  const int32_t spacing = heightTwips > 0 ? heightTwips : kMinExactSpacingTwips;
  if (ReadsRightToLeft(element)) {
    const int64_t end = std::max<int64_t>(int64_t{cursor.right} - line.right, 0);
    out += MarkParagraph(element, Format(kRightToLeftLineFormat, ToTwips(static_cast<double>(end)),
                                         -ToTwips(static_cast<double>(cursor.x)), spaceBefore, spacing, body.c_str()));
    return out;
  }
  const int32_t rightIndentTwips = -ToTwips(static_cast<double>(cursor.reach));
  out += MarkParagraph(element, Format(kLineFormat, indentTwips, rightIndentTwips, spaceBefore, spacing, body.c_str()));
  return out;
}

namespace {

// Whether the text ends with a hyphen right after a letter.
bool EndsWithWordHyphen(std::u32string_view text) {
  while (!text.empty() && text.back() == U' ') text.remove_suffix(1);
  if (text.size() < 2 || text.back() != U'-') return false;
  const char32_t before = text[text.size() - 2];
  return before > U'~' || (before >= U'a' && before <= U'z') || (before >= U'A' && before <= U'Z');
}

// The runs with the blank after the line's list marker (its first
// `markerLength` characters) replaced by a tab; unchanged where the first
// blank of the text comes elsewhere. Control words, groups and escapes are
// skipped as such: only a blank of the text counts.
std::string TabAfterMarker(const std::string& runs, size_t markerLength) {
  bool inWord = false;
  size_t letters = 0;
  for (size_t at = 0; at < runs.size(); ++at) {
    const char c = runs[at];
    if (c == '{' || c == '}') continue;
    if (c == '\\') {
      if (at + 1 < runs.size() && !std::isalpha(static_cast<unsigned char>(runs[at + 1]))) {
        // An escaped character (\\{, \\', ...) or a hex escape is text.
        at += runs[at + 1] == '\'' ? 3 : 1;
        inWord = true;
        ++letters;
        continue;
      }
      const bool unicode = runs.compare(at, 2, "\\u") == 0 && at + 2 < runs.size() &&
                           (std::isdigit(static_cast<unsigned char>(runs[at + 2])) || runs[at + 2] == '-');
      ++at;
      while (at < runs.size() && std::isalpha(static_cast<unsigned char>(runs[at]))) ++at;
      while (at < runs.size() && (std::isdigit(static_cast<unsigned char>(runs[at])) || runs[at] == '-')) ++at;
      if (unicode) {
        inWord = true;  // the fallback character that follows is part of the letter
        ++letters;
        if (at < runs.size() && runs[at] != ' ') continue;
      }
      if (at < runs.size() && runs[at] != ' ') --at;  // no delimiter: the next character is read again
      continue;
    }
    if (c == ' ') {
      if (!inWord) continue;
      return letters == markerLength ? runs.substr(0, at) + "\\tab " + runs.substr(at + 1) : runs;
    }
    inWord = true;
    ++letters;
  }
  return runs;
}

// Clears what writing a line marked on its pieces, so that it can be written again.
void UnmarkPieces(CRtfXmlText& element) {
  if (!element.lineList) return;
  for (CRtfXmlText* piece : *element.lineList) piece->layoutFlags &= ~(kFlagPlaced | kFlagScript);
}

// A planned paragraph of several lines: the paragraph's alignment and
// indents from its lines, the lines' pitch as exact line spacing, the gap
// above it as space before.
std::string WriteJoinedParagraph(std::vector<ColumnLine>& column, const PlannedParagraph& paragraph, double textRight,
                                 ParagraphCursor& cursor) {
  const ColumnLine& first = column[paragraph.first];
  const ColumnLine& last = column[paragraph.first + paragraph.count - 1];
  const double tolerance = EdgeTolerance(*first.element);
  const double pitch = (static_cast<double>(last.element->box.bottom) - first.element->box.bottom) /
                       static_cast<double>(paragraph.count - 1);
  const int32_t pitchTwips = std::max(Twips(pitch), kMinExactSpacingTwips);

  // Alignment and the edges the lines are set between.
  char alignment = 'l';
  double left = paragraph.bodyLeft;
  double right = textRight;
  double firstIndent = static_cast<double>(first.box.left) - paragraph.bodyLeft;
  if (paragraph.centred) {
    alignment = 'c';
    const double centre = Centre(first.box);
    const double half = std::min(centre - cursor.x, static_cast<double>(cursor.right) - centre);
    left = centre - half;
    right = centre + half;
    firstIndent = 0;
  } else {
    bool reaches = true;
    for (size_t k = paragraph.first; k + 1 < paragraph.first + paragraph.count; ++k) {
      reaches = reaches && column[k].box.right >= textRight - tolerance;
    }
    if (reaches) alignment = 'j';
  }

  // Room of each line in twips; lines that the word processor's faces set
  // wider than the page's widen the paragraph.
  const auto room = [&](size_t k) {
    const double start = k == paragraph.first ? left + firstIndent : left;
    return (right - start) * kTwipsPerUnit;
  };
  double overflow = 0;
  for (size_t k = paragraph.first; k < paragraph.first + paragraph.count; ++k) {
    overflow = std::max(overflow, column[k].widths.line + kBreakSlackTwips - room(k));
  }
  if (paragraph.centred) {
    left -= ToUnits(overflow) / 2;
    right += ToUnits(overflow) / 2;
  } else {
    right += ToUnits(overflow);
  }

  // Each line but the last ends where the page ends it: a line after which
  // the next word would still fit is widened by spacing after its last character.
  std::string runs;
  for (size_t k = paragraph.first; k < paragraph.first + paragraph.count; ++k) {
    ColumnLine& line = column[k];
    line.element->layoutOffset = cursor.y;
    line.element->layoutLeft = cursor.x;
    std::string body = line.body;
    const bool lastLine = k + 1 == paragraph.first + paragraph.count;
    if (!lastLine) {
      // Also where the next word would only just not fit: the word
      // processor measures to the twip.
      const double free = room(k) - line.widths.line;
      if (free + kBreakSlackTwips >= line.widths.blank + column[k + 1].widths.firstWord) {
        UnmarkPieces(*line.element);
        body = WriteTextElement(*line.element, static_cast<int32_t>(std::floor(free - kBreakSlackTwips)));
      }
    }
    // A list item's marker is followed by a tab to the hanging indent, as
    // the item's author typed it.
    if (k == paragraph.first && first.opensList && firstIndent < 0) body = TabAfterMarker(body, first.markerLength);
    runs += body;
    if (!lastLine && !line.endsWithBlank && !line.endsWithHyphen) runs += ' ';
  }

  // Space before: from the cursor to the top of the first line's pitch.
  std::string out;
  const double firstTop = first.element->box.bottom - pitch;
  int32_t spaceBefore = 0;
  const int32_t gapTwips = GapWithinBody(cursor, ToTwips(firstTop) - ToTwips(static_cast<double>(cursor.y)),
                                         firstTop + pitch * static_cast<double>(paragraph.count));
  if (gapTwips > 0) {
    if (cursor.opened) {
      spaceBefore = gapTwips;
    } else {
      out += Format(kParagraphFormat, 0, gapTwips, kEmptyParagraphBody);
    }
  }
  const double end = cursor.y + ToUnits(std::max(gapTwips, 0) + static_cast<double>(paragraph.count) * pitchTwips);
  cursor.y = static_cast<int32_t>(std::lround(end));
  cursor.opened = true;

  out += MarkParagraph(*first.element,
                       Format(kJoinedFormat, alignment, Twips(left - cursor.x), Twips(cursor.right - right),
                              Twips(firstIndent), spaceBefore, pitchTwips, runs.c_str()));
  return out;
}

}  // namespace

std::string CRtfParagraphs::Write(CRtfPage& page) {
  std::string out;
  // Lines may run on up to the paper's right edge.
  const auto reach = static_cast<int32_t>(std::max<int64_t>(int64_t{page.box.Width()} - bounds.right, 0));
  ParagraphCursor cursor{bounds.left, bounds.top, reach, bounds.right};
  cursor.bottom = page.box.bottom - page.margins.bottom;

  std::vector<ColumnLine> column;
  // Where each line's paragraph will start: the table writer measures a
  // row's cells from it.
  int32_t y = bounds.top;
  bool opened = false;
  for (CRtfXmlText* element : lines) {
    element->page = &page;
    ColumnLine line;
    line.element = element;
    line.box = element->lineBox;
    const bool absorbed = !opened && int64_t{line.box.top} - y <= kBlankLineStep;
    element->layoutOffset = line.box.top > y && !absorbed ? line.box.top : y;
    element->layoutLeft = bounds.left;
    line.body = WriteTextElement(*element);
    if (!line.body.empty()) {
      y = std::max(y, line.box.bottom);
      opened = true;
    }
    line.joinable = !line.body.empty() && ShownRotation(*element) == 0 &&
                    (element->layoutFlags & kFlagWrittenAsTable) == 0 && !ReadsRightToLeft(*element);
    if (line.joinable) {
      line.widths = MeasureLine(*element);
      // A line whose face sets it much wider than the page (a face that
      // stands in for one not installed) cannot be trusted to break where
      // the page does: it stays a line of its own. Narrower is common: the
      // page may have widened its word spaces to justify it.
      const double pageWidth = line.box.Width() * kTwipsPerUnit;
      line.joinable = line.widths.line <= (1 + kMeasureAgreement) * pageWidth + kBreakSlackTwips;
      const std::u32string text = LineText(*element);
      // Chinese and Japanese break between any two characters, without
      // blanks: such lines keep their breaks.
      line.joinable = line.joinable && !HoldsIdeographs(text);
      line.opensList = BeginsWithListMarker(text);
      if (line.opensList) line.markerLength = text.find(U' ', text.find_first_not_of(U' ')) - text.find_first_not_of(U' ');
      const size_t end = text.find_last_not_of(U' ');
      line.severalWords = end != std::u32string::npos && text.find(U' ', text.find_first_not_of(U' ')) < end;
      line.endsWithBlank = end != std::u32string::npos && end + 1 < text.size();
      line.endsWithHyphen = EndsWithWordHyphen(text);
    }
    column.push_back(std::move(line));
  }
  const double textRight = TextRight(column, bounds.left);

  const ColumnPlanner planner(column, bounds.left, textRight);
  for (const PlannedParagraph& paragraph : planner.Plan()) {
    if (paragraph.count == 1) {
      out += WriteParagraphLine(*column[paragraph.first].element, cursor, column[paragraph.first].body);
    } else {
      out += WriteJoinedParagraph(column, paragraph, textRight, cursor);
    }
  }
  // A table row must be followed by a paragraph: a column or section break
  // right after it would be taken into the row or would drag the row out of
  // its section (a word processor then starts the next section on a new
  // page). The closing paragraph is as low as a paragraph can be.
  if (out.ends_with(kTableRowEnd)) out += Format(kParagraphFormat, 0, kMinExactSpacingTwips, "");
  return out;
}

}  // namespace malvo
