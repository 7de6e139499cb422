#pragma once
// Text runs of the page being extracted and the page body of the
// intermediate document (font lines, margin line, text elements). Positions
// are device coordinates at 108 dots per inch, y growing downwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "extract/html_font.h"
#include "extract/page_text_survey.h"

namespace malvo {

/// What a run takes from the engine's state when it begins.
struct HtmlRunStart {
  double charSpace = 0;
  double wordSpace = 0;
  double horizScaling = 1;  ///< fraction, 1.0 = 100 percent
  double leading = 0;
  double rise = 0;
  double x = 0;  ///< where the glyphs start in device space: the current point moved by the rise
  double y = 0;
  bool hasFont = false;
  double fontSize = 0;  ///< the font operator's size, untransformed
  double ascent = 0;    ///< fractions of the font size; descent is negative
  double descent = 0;
  std::optional<std::string> fontName;  ///< none when the PDF font has no name
  FillRgb fill;
  bool invisible = false;  ///< drawn in an invisible rendering mode (3 or 7)
};

/// One run of glyphs: same direction, no gap, within one text-showing operation.
class HtmlTextRun {
 public:
  /// Appends a character whose origin is (x, y) and whose advance is (dx, dy);
  /// `charDirection` is the character's own, taken as the run's when the run
  /// has none yet.
  void AddChar(uint32_t u, double x, double y, double dx, double dy, int32_t charDirection);
  /// Puts the characters of a line that holds right-to-left letters into
  /// reading order (they are drawn left to right, or one after another to
  /// the left) and sets xMin and xMax to the leftmost and rightmost ends.
  void PutInReadingOrder();
  int32_t Len() const { return static_cast<int32_t>(text.size()); }

  double xMin = 0;  ///< x of the first glyph
  double xMax = 0;  ///< right end of the last glyph
  double yMin = 0;  ///< top, above the ascenders
  double yMax = 0;  ///< bottom, below the descenders
  std::vector<uint32_t> text;  ///< code points
  std::vector<double> xLeft;   ///< left end (origin) of each character
  std::vector<double> xRight;  ///< right end of each character
  std::vector<double> yLeft;   ///< y of each character's origin (text turned on the page advances along y)
  std::vector<double> yRight;  ///< y where each character's advance ends
  double yStart = 0;           ///< y of the first glyph's origin
  double yEnd = 0;             ///< y where the last glyph's advance ends
  int32_t fontIndex = 0;       ///< position in the font table
  std::string encodedText;     ///< `text` encoded for the intermediate, set at the end of the page
  int32_t direction = 0;       ///< 0 until the first character, then 1-4
  bool hasRightToLeft = false; ///< holds a letter of a script written right to left
  bool readsRightToLeft = false;  ///< more such letters than left-to-right ones (set when the run ends)
  double charSpace = 0;        ///< text state when the run began
  double wordSpace = 0;
  double horizScaling = 1;
  double rise = 0;
  double leading = 0;
  int32_t angle = 0;           ///< always 0
  bool invisible = false;      ///< drawn invisibly: kept only as a scan's text layer
  bool layer = false;          ///< text of a scan's text layer (invisible, or hidden under the picture)
  int32_t drawOrder = 0;       ///< when the page drew the run, among its runs and pictures
};

/// An image the page draws, as far as it shows on the page.
struct HtmlPagePicture {
  LayoutBox box;            ///< the image's extent, cut to the clip box
  int32_t width = 0;        ///< size of the image data in pixels
  int32_t height = 0;
  bool opaque = false;      ///< hides what lies under it (a plain image, fully opaque)
  int32_t drawOrder = 0;
};

/// A link annotation of the page in device space.
struct HtmlLinkArea {
  double xMin = 0;
  double yMin = 0;
  double xMax = 0;
  double yMax = 0;
  std::string target;  ///< as the link marker carries it: "#" + bookmark name, or a field-safe address
};

/// A place of the page that links or the outline lead to, in device space.
struct HtmlPlace {
  std::string name;   ///< bookmark name
  int32_t level = 0;  ///< 0: a link destination; from 1: an outline entry of that depth
  bool hasTop = false;  ///< false: the place is the page as a whole
  double x = 0;
  double y = 0;
  std::vector<uint32_t> title;  ///< an outline entry's title
};

/// The four margin values of the <margin> line.
struct HtmlMargins {
  uint32_t mleft = 0;
  uint32_t mtop = 0;
  uint32_t mbottom = 0;
  uint32_t mright = 0;
};

/// The page being rendered: its runs in drawing order and the document's font table.
class HtmlTextPage {
 public:
  /// Forgets the runs of the previous page; fonts registered so far count as written.
  void Clear();
  /// Starts a run (ending an unfinished one) and registers its font.
  void BeginRun(const HtmlRunStart& start);
  /// Ends the current run: dropped when empty; a run upright on the page as
  /// shown that holds right-to-left letters is put into reading order.
  void EndRun();
  /// True when a glyph `u` of direction `dir` at device x `x` with advance
  /// `dx` cannot continue the current run: it must go on where the run's
  /// last glyph ends, or, for right-to-left text drawn in reading order,
  /// end where it starts.
  bool NeedsNewRun(int32_t dir, double x, double dx, uint32_t u) const;
  /// Encodes every run's text and appends the page body (font lines of fonts
  /// new on this page, the page's places as <bookmark> lines; with runs, the
  /// margin line and the text elements) with "\n" line ends. Characters that
  /// a link area covers are wrapped in link markers.
  void WriteBody(std::string& out);
  /// Sorts out invisible text and text hidden under pictures before the
  /// body is written: text drawn invisibly over a picture, and text that a
  /// later opaque picture covers, is a scan's text layer and stays (its
  /// boxes go to the survey); other invisible text is dropped. Fills the
  /// survey's picture and character counts.
  void SortOutLayerText();
  /// Joins the words of a text layer that go on along a line into pieces
  /// (called by SortOutLayerText).
  void JoinLayerWords();
  /// Replaces the page's text with recognised lines.
  void ReplaceText(const RecognizedPage& recognized);
  /// Notes a picture the page draws.
  void AddPicture(HtmlPagePicture picture);
  /// The next drawing order number.
  int32_t NextDrawOrder() { return drawCounter++; }

  double fontSize = 0;  ///< rendered font size in device units, set when the font changes
  std::unique_ptr<HtmlTextRun> current;  ///< the run being built
  std::vector<std::unique_ptr<HtmlTextRun>> runs;  ///< finished runs in drawing order
  int32_t fontsWritten = 0;  ///< fonts of `fonts` already written to the intermediate
  HtmlFontTable fonts;       ///< the document's fonts; lives across pages
  int32_t pageWidth = 0;     ///< whole device units
  int32_t pageHeight = 0;
  int32_t rotation = 0;      ///< degrees
  std::vector<HtmlLinkArea> links;  ///< the page's link annotations
  std::vector<HtmlPlace> places;    ///< the page's places
  std::vector<HtmlPagePicture> pictures;  ///< the page's pictures in drawing order
  int32_t drawCounter = 0;   ///< runs and pictures drawn so far
  PageTextSurvey survey;     ///< what SortOutLayerText found; glyph counts grow as glyphs are drawn
};

/// For every character of `run`, the index in `links` of the link area that
/// covers the middle of its glyph (the smallest one when several do), or -1.
std::vector<int32_t> LinkOfEachChar(const HtmlTextRun& run, const std::vector<HtmlLinkArea>& links,
                                    int32_t pageRotation);
/// The <bookmark> line of a place.
std::string FormatBookmarkLine(const HtmlPlace& place);

/// Direction code of text: where its glyphs' tops point on the page as shown
/// (the text matrix [a b c d] through the CTM, device y growing downwards)
/// gives the shown rotation, 0 upright, 90 running up, 180 upside down, 270
/// running down; the code is that of the shown rotation plus the page's
/// rotation (1 for 0, 4 for 90, 2 for 180, 3 for 270), so that text upright
/// as shown has the page's rotation.
int32_t TextDirection(const double* textMat, const double* ctm, int32_t pageRotation);

/// The rotation of a direction code (1 gives 0, 4 90, 2 180, 3 270) less the
/// page's rotation: how the text shows on the page.
int32_t ShownRotationOf(int32_t direction, int32_t pageRotation);

/// The margin values over `runs` for a page of `width` x `height` units.
HtmlMargins ComputeMargins(const std::vector<std::unique_ptr<HtmlTextRun>>& runs, int32_t width, int32_t height);
std::string FormatMarginLine(const HtmlMargins& margins);
/// The <data ...> tag of a run in the given style (0 regular, 1 bold, 2 italic).
std::string FormatDataLine(const HtmlTextRun& run, uint32_t style);
/// The <page ...> line of a page.
std::string FormatPageLine(int32_t pageNumber, const HtmlTextPage& page);

}  // namespace malvo
