#pragma once
// Text of the document model as RTF: character runs, lines of an element and
// its pieces, hyperlink fields, rotated text shapes, and the per-element
// writers of the positioned, styled and plain layouts. Everything returns a
// string; nothing here fails or writes to a file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/rect.h"
#include "model/rtf_xml_text.h"

namespace malvo {

class CRtfPage;

/// How a piece of a line sits against the piece before it.
enum class EScript {
  kNeither,
  kSuperscript,
  kSubscript,
};

/// One word as a character run, e.g.
/// "\\ltrch\\fs24\\afs24\\cf1\\f2\\af2\\charscalex100\\b {Hello}\\b0 ": its
/// direction (\\rtlch when it holds right-to-left letters), size, colour and
/// face, each also as the associated (complex-script) size and face. A
/// non-zero `rise` raises (\\up) or lowers (\\dn) the run by that many
/// half-points; `trim` removes white space at both ends of the text.
/// Consecutive blanks are kept apart by empty groups. An empty word gives "".
std::string FormatRun(const TRtfWord<void>& word, int8_t rise = 0, bool trim = false);

/// FormatRun with `spacingAfter` twips of character spacing after the
/// word's last character (none when 0 or when the word holds a link).
std::string FormatRunSpaced(const TRtfWord<void>& word, int8_t rise, bool trim, int32_t spacingAfter);

/// FormatRun over the element's own words (never those of its pieces).
std::string WriteRuns(const CRtfXmlText& element, int8_t rise = 0, bool trim = false);
/// WriteRuns with `spacingAfter` twips of spacing after the last character of its last word.
std::string WriteRunsSpaced(const CRtfXmlText& element, int8_t rise, bool trim, int32_t spacingAfter);

/// The runs of parts that lie side by side on one line (the pieces of a
/// table cell's line), left to right, with each gap between neighbours kept
/// as FillGap keeps it: written one after the other, the words would run
/// together.
std::string WriteRunsSideBySide(std::vector<const CRtfXmlText*> parts);

/// Replaces the link markers of already formatted text by hyperlink fields.
/// A target that starts with the intermediate's file name loses that name
/// (a link inside the converted document); an empty target leaves the display text.
std::string ResolveLinks(const CRtfXmlText& element, const std::string& rtf);

/// The element as the flowing layout writes it line by line: a line of runs
/// when it runs like the page, else a rotated text shape. "" without a page.
/// `endSpacing` twips of character spacing go after the line's last
/// character (a paragraph writer widens a line with it so that a word
/// processor breaks the paragraph after this line, as the PDF does).
std::string WriteTextElement(CRtfXmlText& element, int32_t endSpacing = 0);

/// Widths in twips of a line as written, set in the faces the RTF names.
struct LineWidths {
  double line = 0;       ///< the whole line: its words, and the gaps between its pieces as on the page
  double firstWord = 0;  ///< its first word (up to the first blank)
  double blank = 0;      ///< a blank in the format of its last word
  bool fixedPitch = false;  ///< its first word's face gives every letter one width (a listing's face)
};

/// Measures the element and its pieces as WriteLine writes them.
LineWidths MeasureLine(const CRtfXmlText& element);

/// The plain text of the element and its pieces left to right, link markers
/// dropped, pieces joined by one blank where a gap lies between them.
std::u32string LineText(const CRtfXmlText& element);

/// The element and its pieces as one line of runs, left to right, with
/// superscripts, subscripts and blanks for horizontal gaps. Sets the placed
/// flag of the pieces and the script flag of superscripts and subscripts; a
/// line that is really several table rows comes back as table markup with
/// the written-as-table flag set.
std::string WriteLine(CRtfXmlText& element, int32_t endSpacing = 0);

/// Where a piece of a line sits against the line's text.
struct ScriptPlacement {
  EScript kind = EScript::kNeither;
  int8_t shift = 0;  ///< half-points above (positive) or below the line's baseline
};

/// Where `entry` sits against `reference`, the part of its line that sets
/// the line's size and baseline: a superscript or subscript when it is set
/// clearly smaller and raised or lowered; otherwise, when it is set in the
/// reference's face and its whole box is raised or lowered (the E of the TeX
/// logo), only shifted. Baselines are estimated from the bottoms and heights
/// of the boxes.
ScriptPlacement ClassifyScript(const CRtfXmlText& entry, const CRtfXmlText& reference);

/// What fills a horizontal gap after a piece of a line.
struct GapFill {
  std::string blank;    ///< a blank group, "" for none
  int32_t spacing = 0;  ///< twips of character spacing after the piece's last character
};

/// How a gap of `gap` layout units between the boxes of `previous` and the
/// next piece of a line is kept: a gap of at least half a blank (a word
/// space) by one blank in the format of previous's last word, narrowed by
/// its scale or widened by character spacing to the gap's width; a narrower
/// gap (letters set apart) by character spacing after previous's last
/// character, without a blank. Nothing for touching or overlapping boxes.
/// With `next` (the piece after the gap) the word space is half the
/// narrower of the blanks of previous's last word and next's first word.
GapFill FillGap(const CRtfXmlText& previous, int64_t gap, const CRtfXmlText* next = nullptr);

/// Whether the element and its pieces hold more letters of right-to-left
/// scripts than of left-to-right ones.
bool ReadsRightToLeft(const CRtfXmlText& element);

/// How the element's text runs on the page as shown: 0 upright (also
/// without a page), 90 up, 180 upside down, 270 down: its rotation less the
/// page's (text that runs like its page is upright).
int32_t ShownRotation(const CRtfXmlText& element);

/// Box in twips of the area that the element's text covers on the page as
/// shown, a quarter longer than the measured text where a text box holds it
/// (never past the page's edge for that); empty (all 0) for text written as
/// a line (it runs like its page) and elements without a page.
CRect RotatedTextBox(const CRtfXmlText& element);

/// Turned text as a shape ("{\\shp...}") over its area, or "" when its box is
/// empty: a text box without line, fill or insets holding the runs, flowing
/// up or down the page as the text does, or for upside-down text a WordArt
/// flipped both ways (text boxes cannot turn text upside down). Each shape
/// takes the next identifier of a process-wide counter.
std::string WriteRotatedTextShape(CRtfXmlText& element);

/// Identifier given to the last rotated text shape (0 before the first).
int32_t LastRotatedShapeId();

/// The page's frame list (rotated and positioned text), element by element.
std::string WriteFrames(CRtfPage& page);

/// The element and each of its pieces as absolutely positioned frames (layout "Text in Texts").
std::string WritePositionedFrames(const CRtfXmlText& element);
/// The runs of the element and of its pieces as one paragraph (layout "Text with Styles").
std::string WriteStyledParagraph(const CRtfXmlText& element);
/// The words of the element and of its pieces with their fonts only, links
/// reduced to their display text, as one paragraph (layout "Plain Text").
std::string WritePlainParagraph(const CRtfXmlText& element);

}  // namespace malvo
