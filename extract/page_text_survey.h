#pragma once
// What the text extraction learns of each page besides its text: the
// pictures it draws, how much of its text is usable, and where a scan's
// own text layer lies; and text recognised elsewhere that a later
// extraction puts into a page. Positions are in layout units (1/108 inch),
// origin at the top left of the page as shown, y growing downwards.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace malvo {

/// A box in layout units (y down).
struct LayoutBox {
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;
  double Width() const { return x1 - x0; }
  double Height() const { return y1 - y0; }
  double Area() const { return Width() > 0 && Height() > 0 ? Width() * Height() : 0; }
};

/// The page as the text extraction saw it.
struct PageTextSurvey {
  int32_t page = 0;
  double pageWidth = 0;   ///< layout units, as shown
  double pageHeight = 0;
  int32_t rotation = 0;   ///< the page's rotation as shown, degrees
  /// The largest picture the page draws, clipped to what shows, and its share of the page.
  LayoutBox largestPicture;
  double pictureCover = 0;
  int64_t largestPicturePixels = 0;  ///< pixels of the largest image data the page draws
  int32_t largestImageWidth = 0;     ///< that image's size in pixels
  int32_t largestImageHeight = 0;
  int32_t characters = 0;            ///< characters kept as the page's text
  int32_t charactersOverPicture = 0; ///< of those, the ones over the largest picture
  int32_t glyphs = 0;                ///< glyphs drawn (visible or kept from a text layer)
  int32_t glyphsWithoutUnicode = 0;  ///< of those, glyphs without a usable character
  /// Boxes of text that a scan's text layer lays over its picture (drawn
  /// invisibly, or hidden under the picture): the picture shows these words
  /// already, so they are blanked in it.
  std::vector<LayoutBox> layerBoxes;
};

/// One word recognised in a page's picture.
struct RecognizedWord {
  std::u32string text;
  double x0 = 0;  ///< left and right ends on the page, layout units
  double x1 = 0;
};

/// One line of recognised words, on one baseline.
struct RecognizedLine {
  double baseline = 0;  ///< y of the baseline, layout units
  double size = 0;      ///< font size, layout units (points x 1.5)
  std::vector<RecognizedWord> words;
};

/// The recognised text of a page, which replaces the page's own text.
struct RecognizedPage {
  int32_t turn = 0;  ///< clockwise turn, degrees, that sets the page upright; the lines are on the turned page
  std::vector<RecognizedLine> lines;
  bool monospaced = false;  ///< set in a fixed-pitch face
  std::vector<LayoutBox> wordBoxes;  ///< where the picture shows the words (for blanking), on the turned page
};

/// Recognised pages by page number.
using RecognizedText = std::map<int32_t, RecognizedPage>;

}  // namespace malvo
