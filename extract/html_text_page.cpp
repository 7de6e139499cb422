#include "extract/html_text_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/strings.h"
#include "platform/unicode_text.h"

namespace malvo {
namespace {

/// A run gap wider than this fraction of the run's height starts a new run.
constexpr double kGapFactor = 0.1;
/// Fraction of the rendered font size taken as the size of an unusable font size.
constexpr double kSmallSizeFactor = 0.7;
/// Extent above and below the baseline of a run without a font, in font sizes.
constexpr double kNoFontAscent = 0.95;
constexpr double kNoFontDescent = 0.35;
/// Left and top margins are at most this many units.
constexpr double kMaxLeadingMargin = 50;
/// A right or bottom margin above this is replaced by kLargeMargin; smaller ones are halved.
constexpr double kMarginThreshold = 20;
constexpr double kLargeMargin = 10;

/// A percentage closer than this to a whole number is that number.
constexpr double kPercentSlack = 1e-9;

/// Link markers of the intermediate's text content: open + target +
/// separator + the text the link covers + close.
constexpr std::string_view kLinkOpen = "<#dsAnchor#";
constexpr std::string_view kLinkSeparator = "~dsAnchor#>";
constexpr std::string_view kLinkClose = "</~dsAnchor#>";
/// The middle of a glyph lies this share of the line's height above its
/// baseline (half of an ascent and descent of about 0.75 and 0.25 of it, less
/// the descent): the point that must lie in a link area for the glyph to be linked.
constexpr double kGlyphMiddleShare = 0.3;
/// Link areas are widened by this much (units) on every side: their edges
/// often run through the first and last glyphs' middles.
constexpr double kLinkAreaSlack = 0.5;
/// A picture covers a run when the run's box lies inside the picture's grown by this many units.
constexpr double kCoverSlack = 1;
/// Ascent and descent, in font sizes, of the face recognised text is set in (Times New Roman).
constexpr double kRecognizedAscent = 0.891;
constexpr double kRecognizedDescent = -0.216;
/// Words of a recognised line further apart than this many font sizes are
/// separate pieces (table cells, tab stops); nearer ones are one piece with
/// a blank between them.
constexpr double kRecognizedPieceGap = 1.0;
/// A text layer's sizes are those of its placeholder face, stretched to each
/// word: OCRmyPDF's layer over 11-point text has 10-point words. The layout
/// fits a size down to the words' widths, never up, so the layer's size is
/// taken this much larger (recognised text of the same page, 12 points, gave
/// 99.9 % of the words within 6 points; the layer's own size 18 %).
constexpr double kLayerSizeGain = 1.2;
/// Words of a text layer whose bottoms differ by at most this share of their height are on one line.
constexpr double kLayerBaselineSlack = 0.2;
/// The face of recognised text set in a fixed-pitch face, and its advance in sizes.
constexpr const char* kRecognizedFixedFace = "Courier New";
constexpr double kFixedPitch = 0.6;

/// Rounding of geometry: add 0.5 and truncate toward zero.
int32_t Round(double value) { return TruncSaturated(value + 0.5); }

/// The low 32 bits of a sum of two 32-bit values, as a 32-bit signed number.
int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value & 0xFFFFFFFF)); }

/// Width written for an extent: rounded, plus 1.
int32_t WidthOf(double xMin, double xMax) { return Wrap(static_cast<int64_t>(Round(xMax - xMin)) + 1); }

/// One <text> element in the making: the first run's geometry and text
/// state, grown by the runs merged into it.
struct TextElement {
  int32_t top = 0;
  int32_t left = 0;
  int32_t height = 0;
  int32_t font = 0;
  int32_t direction = 0;
  double xMin = 0;
  double xMax = 0;
  bool alongY = false;  ///< the text advances along y: turned, or upright on a turned page
  bool readsRightToLeft = false;  ///< the first run's letters read right to left
  double yEnd = 0;      ///< where the last run's text ends along y
  std::string dataLine;
  std::string content;
};

/// Whether the run's text advances along y rather than along x.
bool AdvancesAlongY(const HtmlTextRun& run) {
  return std::fabs(run.yEnd - run.yStart) > std::fabs(run.xMax - run.xMin);
}

/// Whether `run`, of the element's data line, font and height, goes on where
/// the element's text ends.
bool ContinuesElement(const TextElement& element, const HtmlTextRun& run) {
  if (element.alongY) {
    // The run lies on the element's baseline (same rounded x) and starts
    // where the element's text ends along y, within the gap that would split
    // a run. Comparing along x instead would join text drawn twice at one
    // place and never the pieces of a line.
    return run.direction == element.direction && AdvancesAlongY(run) && Round(run.xMin) == element.left &&
           std::fabs(run.yStart - element.yEnd) <= kGapFactor * (run.yMax - run.yMin);
  }
  if (Round(run.yMin) != element.top) return false;
  // The run must start where the element ends. The element's written right
  // edge, left + width, lies one unit past its end (width counts one extra
  // unit) and both are rounded, so a run that touches the element starts
  // within two units to the left of it.
  const int64_t edge = static_cast<int64_t>(element.left) + WidthOf(element.xMin, element.xMax);
  const int64_t start = Round(run.xMin);
  return start >= edge - 2 && start <= edge;
}

/// Whether a run read right to left ends where the element read right to
/// left begins: its text is read after the element's.
bool ContinuesElementLeftward(const TextElement& element, const HtmlTextRun& run) {
  if (element.alongY || !element.readsRightToLeft || !run.readsRightToLeft) return false;
  if (Round(run.yMin) != element.top) return false;
  // The run's written right edge lies one unit past its end, as above.
  const int64_t runEdge = static_cast<int64_t>(Round(run.xMin)) + WidthOf(run.xMin, run.xMax);
  return runEdge >= element.left && runEdge <= element.left + 2;
}

/// A link target as text content: the markup characters as entities.
std::string EncodeTarget(std::string_view target) {
  std::string out;
  for (char c : target) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c; break;
    }
  }
  return out;
}

/// The run's text encoded for the intermediate, the characters that a link
/// covers inside link markers. Blanks alone are never linked.
std::string EncodeRun(const HtmlFont& font, const HtmlTextRun& run, const std::vector<HtmlLinkArea>& links,
                      int32_t pageRotation) {
  if (links.empty()) return HtmlFontTable::EncodeText(font, run.text.data(), run.Len());
  const std::vector<int32_t> linkOf = LinkOfEachChar(run, links, pageRotation);
  std::string out;
  const size_t n = run.text.size();
  for (size_t start = 0; start < n;) {
    size_t end = start + 1;
    while (end < n && linkOf[end] == linkOf[start]) ++end;
    const std::string text =
        HtmlFontTable::EncodeText(font, run.text.data() + start, static_cast<int32_t>(end - start));
    const int32_t link = linkOf[start];
    if (link >= 0 && !TrimView(text).empty()) {
      out += kLinkOpen;
      out += EncodeTarget(links[static_cast<size_t>(link)].target);
      out += kLinkSeparator;
      out += text;
      out += kLinkClose;
    } else {
      out += text;
    }
    start = end;
  }
  return out;
}

/// The target of the link marker that `text` ends with, or none.
std::optional<std::string_view> TrailingLinkTarget(std::string_view text) {
  if (!text.ends_with(kLinkClose)) return std::nullopt;
  const size_t open = text.rfind(kLinkOpen);
  if (open == std::string_view::npos) return std::nullopt;
  const size_t separator = text.find(kLinkSeparator, open);
  if (separator == std::string_view::npos) return std::nullopt;
  const size_t start = open + kLinkOpen.size();
  return text.substr(start, separator - start);
}

/// Whether `text` starts with a link marker to `target`; sets `headEnd` past its separator.
bool StartsWithLinkTo(std::string_view text, std::string_view target, size_t& headEnd) {
  if (!text.starts_with(kLinkOpen)) return false;
  const std::string_view rest = text.substr(kLinkOpen.size());
  if (!rest.starts_with(target) || !rest.substr(target.size()).starts_with(kLinkSeparator)) return false;
  headEnd = kLinkOpen.size() + target.size() + kLinkSeparator.size();
  return true;
}

/// Appends `next` to `content`; a link that goes on from one run to the next
/// stays one link.
void AppendContent(std::string& content, std::string_view next) {
  size_t headEnd = 0;
  if (std::optional<std::string_view> target = TrailingLinkTarget(content);
      target && StartsWithLinkTo(next, *target, headEnd)) {
    content.resize(content.size() - kLinkClose.size());
    content.append(next.substr(headEnd));
    return;
  }
  content.append(next);
}

/// Puts `first` before `content`, joining a link that goes on as AppendContent does.
void PrependContent(std::string& content, const std::string& first) {
  std::string joined = first;
  AppendContent(joined, content);
  content.swap(joined);
}

/// The box a run covers on the page.
LayoutBox RunBox(const HtmlTextRun& run) {
  LayoutBox box;
  box.x0 = std::min(run.xMin, run.xMax);
  box.x1 = std::max(run.xMin, run.xMax);
  box.y0 = std::min(run.yMin, run.yMax);
  box.y1 = std::max(run.yMin, run.yMax);
  if (AdvancesAlongY(run)) {
    box.y0 = std::min({box.y0, run.yStart, run.yEnd});
    box.y1 = std::max({box.y1, run.yStart, run.yEnd});
  }
  return box;
}

bool Contains(const LayoutBox& outer, double x, double y) {
  return x >= outer.x0 && x <= outer.x1 && y >= outer.y0 && y <= outer.y1;
}

bool Covers(const LayoutBox& outer, const LayoutBox& inner) {
  return inner.x0 >= outer.x0 - kCoverSlack && inner.x1 <= outer.x1 + kCoverSlack &&
         inner.y0 >= outer.y0 - kCoverSlack && inner.y1 <= outer.y1 + kCoverSlack;
}

/// The direction code of text upright on a page shown at `rotation` degrees.
int32_t UprightDirection(int32_t rotation) {
  switch (rotation) {
    case 90: return 4;
    case 180: return 2;
    case 270: return 3;
    default: return 1;
  }
}

void WriteElement(const TextElement& element, std::string& out) {
  out += Format("<text top=\"%d\" left=\"%d\" width=\"%d\" height=\"%d\" font=\"%d\" direction=\"%d\" toc=\"%d\" "
                "Angle=\"%d\">\n",
                element.top, element.left, WidthOf(element.xMin, element.xMax), element.height, element.font,
                element.direction, 0, 0);
  out += element.dataLine;
  out += element.content;
  out += "\n</text>\n";
}

}  // namespace

int32_t TextDirection(const double* textMat, const double* ctm, int32_t pageRotation) {
  // The text space's y axis (the way glyph tops point) on the device.
  const double upX = ctm[0] * textMat[2] + ctm[2] * textMat[3];
  const double upY = ctm[1] * textMat[2] + ctm[3] * textMat[3];
  int32_t shown = 0;
  if (std::fabs(upX) > std::fabs(upY)) {
    shown = upX < 0 ? 90 : 270;  // tops point left: the text runs up the page
  } else if (upY > 0) {
    shown = 180;
  }
  const int32_t page = pageRotation == 90 || pageRotation == 180 || pageRotation == 270 ? pageRotation : 0;
  switch ((shown + page) % 360) {
    case 90: return 4;
    case 180: return 2;
    case 270: return 3;
    default: return 1;
  }
}

int32_t ShownRotationOf(int32_t direction, int32_t pageRotation) {
  int32_t rotation = 0;
  switch (direction) {
    case 4: rotation = 90; break;
    case 2: rotation = 180; break;
    case 3: rotation = 270; break;
    default: break;
  }
  const int32_t page = pageRotation == 90 || pageRotation == 180 || pageRotation == 270 ? pageRotation : 0;
  return (rotation - page + 360) % 360;
}

void HtmlTextRun::AddChar(uint32_t u, double x, double y, double dx, double dy, int32_t charDirection) {
  if (direction == 0) direction = charDirection;
  if (text.empty()) {
    xMin = x;
    yStart = y;
  }
  hasRightToLeft = hasRightToLeft || IsRightToLeftChar(u);
  text.push_back(u);
  xLeft.push_back(x);
  xRight.push_back(x + dx);
  yLeft.push_back(y);
  yRight.push_back(y + dy);
  xMax = x + dx;
  yEnd = y + dy;
}

void HtmlTextRun::PutInReadingOrder() {
  const size_t n = text.size();
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  // Left to right as drawn on the page, then in reading order.
  std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return xLeft[a] < xLeft[b]; });
  BidiCounts counts;
  for (uint32_t cp : text) counts.Add(cp);
  readsRightToLeft = counts.ReadsRightToLeft();
  // A line read right to left is read from its right end, but its words of
  // left-to-right letters and its numbers from their left ends; in a line
  // read left to right only the words of right-to-left letters turn round.
  const auto strong = [this](size_t index) {
    const EBidiClass c = BidiClassOf(text[index]);
    return readsRightToLeft ? c == EBidiClass::kLeftToRight || c == EBidiClass::kNumber
                            : c == EBidiClass::kRightToLeft;
  };
  if (readsRightToLeft) std::reverse(order.begin(), order.end());
  for (size_t i = 0; i < n;) {
    if (!strong(order[i])) {
      ++i;
      continue;
    }
    // The stretch of such characters, with neutral ones between them.
    size_t last = i;
    for (size_t j = i + 1; j < n; ++j) {
      if (strong(order[j])) {
        last = j;
      } else if (BidiClassOf(text[order[j]]) != EBidiClass::kNeutral) {
        break;
      }
    }
    std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    i = last + 1;
  }
  std::vector<uint32_t> ordered(n);
  std::vector<double> lefts(n);
  std::vector<double> rights(n);
  std::vector<double> tops(n);
  std::vector<double> ends(n);
  for (size_t i = 0; i < n; ++i) {
    ordered[i] = text[order[i]];
    lefts[i] = xLeft[order[i]];
    rights[i] = xRight[order[i]];
    tops[i] = yLeft[order[i]];
    ends[i] = yRight[order[i]];
  }
  text.swap(ordered);
  xLeft.swap(lefts);
  xRight.swap(rights);
  yLeft.swap(tops);
  yRight.swap(ends);
  if (n > 0) {
    xMin = *std::min_element(xLeft.begin(), xLeft.end());
    xMax = *std::max_element(xRight.begin(), xRight.end());
  }
}

void HtmlTextPage::Clear() {
  current.reset();
  runs.clear();
  links.clear();
  places.clear();
  pictures.clear();
  drawCounter = 0;
  survey = PageTextSurvey();
  fontsWritten = fonts.Size();
}

void HtmlTextPage::AddPicture(HtmlPagePicture picture) {
  picture.drawOrder = NextDrawOrder();
  pictures.push_back(picture);
}

void HtmlTextPage::SortOutLayerText() {
  survey.pageWidth = pageWidth;
  survey.pageHeight = pageHeight;
  survey.rotation = rotation;
  const HtmlPagePicture* largest = nullptr;
  for (const HtmlPagePicture& picture : pictures) {
    if (largest == nullptr || picture.box.Area() > largest->box.Area()) largest = &picture;
    const int64_t pixels = int64_t{picture.width} * picture.height;
    if (pixels > survey.largestPicturePixels) {
      survey.largestPicturePixels = pixels;
      survey.largestImageWidth = picture.width;
      survey.largestImageHeight = picture.height;
    }
  }
  const double pageArea = static_cast<double>(pageWidth) * pageHeight;
  if (largest != nullptr) {
    survey.largestPicture = largest->box;
    survey.pictureCover = pageArea > 0 ? std::min(1.0, largest->box.Area() / pageArea) : 0;
  }
  std::vector<std::unique_ptr<HtmlTextRun>> kept;
  kept.reserve(runs.size());
  for (auto& run : runs) {
    const LayoutBox box = RunBox(*run);
    const double cx = (box.x0 + box.x1) / 2;
    const double cy = (box.y0 + box.y1) / 2;
    if (run->invisible) {
      // A search layer over a scan is the scan's text; anywhere else invisible text stays hidden.
      const bool overPicture = std::any_of(pictures.begin(), pictures.end(),
                                           [&](const HtmlPagePicture& p) { return Contains(p.box, cx, cy); });
      if (!overPicture) continue;
      run->layer = true;
    } else {
      run->layer = std::any_of(pictures.begin(), pictures.end(), [&](const HtmlPagePicture& p) {
        return p.opaque && p.drawOrder > run->drawOrder && Covers(p.box, box);
      });
    }
    if (run->layer) survey.layerBoxes.push_back(box);
    survey.characters += run->Len();
    if (largest != nullptr && Contains(largest->box, cx, cy)) survey.charactersOverPicture += run->Len();
    kept.push_back(std::move(run));
  }
  runs.swap(kept);
  JoinLayerWords();
}

void HtmlTextPage::JoinLayerWords() {
  // A layer draws each word as a string of its own, stretched to the word's
  // width in a face of its own: the words of a line become pieces as
  // recognised text does, unstretched, with a blank between words.
  std::vector<std::unique_ptr<HtmlTextRun>> joined;
  joined.reserve(runs.size());
  HtmlTextRun* open = nullptr;
  for (auto& run : runs) {
    if (!run->layer || AdvancesAlongY(*run) || run->readsRightToLeft) {
      joined.push_back(std::move(run));
      open = nullptr;
      continue;
    }
    while (!run->text.empty() && run->text.back() == ' ') {
      run->text.pop_back();
      run->xLeft.pop_back();
      run->xRight.pop_back();
    }
    if (run->text.empty()) continue;
    run->xMax = run->xRight.back();
    if (run->fontIndex >= 0 && run->fontIndex < fonts.Size()) {
      HtmlFont font = fonts.FontAt(run->fontIndex);
      font.size = std::max(1, TruncSaturated(font.size * kLayerSizeGain + 0.5));
      run->fontIndex = fonts.RegisterFont(font);
    }
    run->horizScaling = 1;
    run->charSpace = 0;
    run->wordSpace = 0;
    const double height = run->yMax - run->yMin;
    const double gap = run->xMin - (open != nullptr ? open->xMax : 0);
    if (open != nullptr && open->fontIndex == run->fontIndex && open->direction == run->direction &&
        std::fabs(open->yMax - run->yMax) <= kLayerBaselineSlack * height && gap >= 0 &&
        gap <= kRecognizedPieceGap * height) {
      open->AddChar(' ', open->xMax, open->yEnd, gap, 0, open->direction);
      for (size_t i = 0; i < run->text.size(); ++i) {
        open->text.push_back(run->text[i]);
        open->xLeft.push_back(run->xLeft[i]);
        open->xRight.push_back(run->xRight[i]);
      }
      open->xMax = run->xMax;
      open->yEnd = run->yEnd;
      continue;
    }
    joined.push_back(std::move(run));
    open = joined.back().get();
  }
  runs.swap(joined);
}

void HtmlTextPage::ReplaceText(const RecognizedPage& recognized) {
  current.reset();
  runs.clear();
  survey.layerBoxes = recognized.wordBoxes;
  const int32_t direction = UprightDirection(rotation);
  for (const RecognizedLine& line : recognized.lines) {
    if (line.words.empty() || !(line.size > 0)) continue;
    double size = line.size;
    if (recognized.monospaced) {
      // The letters' pitch gives the size exactly: sizes are whole points, so
      // the rest goes into the scaling (else a long line drifts by letters).
      int32_t letters = 0;
      double width = 0;
      for (const RecognizedWord& word : line.words) {
        letters += static_cast<int32_t>(word.text.size());
        width += word.x1 - word.x0;
      }
      if (letters > 0 && width > 0) size = width / (letters - 0.2 * static_cast<double>(line.words.size())) / kFixedPitch;
    }
    const int32_t points = std::max(1, TruncSaturated(size / 1.5 + 0.5));
    const double scaling = recognized.monospaced ? std::clamp(size / 1.5 / points, 0.5, 2.0) : 1.0;
    const int32_t font = fonts.RegisterFont(
        HtmlFont(std::string(recognized.monospaced ? kRecognizedFixedFace : kDefaultFontName), points, FillRgb{}));
    std::unique_ptr<HtmlTextRun> run;
    const auto finish = [&] {
      if (run && !run->text.empty()) runs.push_back(std::move(run));
      run.reset();
    };
    for (const RecognizedWord& word : line.words) {
      if (word.text.empty() || !(word.x1 > word.x0)) continue;
      if (run && word.x0 - run->xMax > kRecognizedPieceGap * line.size) finish();
      if (!run) {
        run = std::make_unique<HtmlTextRun>();
        run->fontIndex = font;
        run->horizScaling = scaling;
        run->yMin = line.baseline - kRecognizedAscent * line.size;
        run->yMax = line.baseline - kRecognizedDescent * line.size;
        run->drawOrder = NextDrawOrder();
      } else {
        // The gap between two words is one blank.
        run->AddChar(' ', run->xMax, line.baseline, std::max(0.0, word.x0 - run->xMax), 0, direction);
      }
      const double advance = (word.x1 - word.x0) / static_cast<double>(word.text.size());
      for (size_t i = 0; i < word.text.size(); ++i) {
        run->AddChar(word.text[i], word.x0 + advance * static_cast<double>(i), line.baseline, advance, 0, direction);
      }
    }
    finish();
  }
  survey.characters = 0;
  for (const auto& run : runs) survey.characters += run->Len();
}

void HtmlTextPage::BeginRun(const HtmlRunStart& start) {
  if (current) EndRun();
  auto run = std::make_unique<HtmlTextRun>();
  run->charSpace = start.charSpace;
  run->wordSpace = start.wordSpace;
  run->horizScaling = start.horizScaling;
  run->leading = start.leading;
  run->rise = start.rise;
  run->invisible = start.invisible;
  run->drawOrder = NextDrawOrder();
  const double size = fontSize;
  if (start.hasFont) {
    int32_t registeredSize = TruncSaturated(std::ceil(start.fontSize));
    if (registeredSize <= 1) registeredSize = TruncSaturated(std::floor(size * kSmallSizeFactor));
    run->yMin = start.y - start.ascent * size;
    run->yMax = start.y - start.descent * size;
    run->fontIndex = fonts.RegisterFont(
        HtmlFont(start.fontName ? start.fontName : std::string(kDefaultFontName), registeredSize, start.fill));
  } else {
    run->yMin = start.y - kNoFontAscent * size;
    run->yMax = start.y + kNoFontDescent * size;
    run->fontIndex = 0;
  }
  if (run->yMin == run->yMax) {
    run->yMin = start.y;
    run->yMax = start.y + 1;
  }
  current = std::move(run);
}

void HtmlTextPage::EndRun() {
  if (!current) return;
  std::unique_ptr<HtmlTextRun> run = std::move(current);
  if (run->text.empty()) return;
  // Lines of right-to-left scripts are drawn in any order; the intermediate
  // holds them in reading order. (Text turned upside down is drawn in
  // reading order already.)
  if (run->hasRightToLeft && ShownRotationOf(run->direction, rotation) == 0) run->PutInReadingOrder();
  runs.push_back(std::move(run));
}

bool HtmlTextPage::NeedsNewRun(int32_t dir, double x, double dx, uint32_t u) const {
  if (!current) return true;
  if (dir != current->direction) return true;
  if (current->xRight.empty()) return false;
  const double slack = kGapFactor * (current->yMax - current->yMin);
  if (std::fabs(x - current->xRight.back()) <= slack) return false;
  // Right-to-left text drawn in reading order goes on to the left.
  const bool rightToLeft = current->hasRightToLeft || IsRightToLeftChar(u);
  return !rightToLeft || std::fabs(x + dx - current->xLeft.back()) > slack;
}

HtmlMargins ComputeMargins(const std::vector<std::unique_ptr<HtmlTextRun>>& runs, int32_t width, int32_t height) {
  HtmlMargins margins;
  if (runs.empty()) return margins;
  double minLeft = runs.front()->xMin;
  double minTop = runs.front()->yMin;
  double maxRight = runs.front()->xMax;
  double maxBottom = runs.front()->yMax;
  for (const auto& run : runs) {
    minLeft = std::min(minLeft, run->xMin);
    minTop = std::min(minTop, run->yMin);
    maxRight = std::max(maxRight, run->xMax);
    maxBottom = std::max(maxBottom, run->yMax);
  }
  minLeft = std::min(minLeft, kMaxLeadingMargin);
  minTop = std::min(minTop, kMaxLeadingMargin);
  double right = (width - (maxRight + 1)) / 2;
  right = right > kMarginThreshold ? kLargeMargin : right * 0.5;
  double bottom = std::trunc((height - (maxBottom + 1)) / 2);
  if (bottom > kMarginThreshold) {
    bottom = kLargeMargin;
  } else {
    bottom *= 0.5;
    if (bottom <= 0) bottom = 0;
  }
  margins.mtop = static_cast<uint32_t>(minTop > 0 ? Round(minTop) : 0);
  margins.mleft = static_cast<uint32_t>(minLeft > 0 ? Round(minLeft) : 0);
  margins.mbottom = static_cast<uint32_t>(TruncSaturated(bottom));
  // Text reaching past the right edge gives a negative value, written as unsigned.
  margins.mright = static_cast<uint32_t>(TruncSaturated(right));
  return margins;
}

std::string FormatMarginLine(const HtmlMargins& margins) {
  // The format's "%+04u" fields: a plus flag has no effect on unsigned numbers.
  return Format("<margin mleft=\"%04u\" mtop=\"%04u\" mbottom=\"%04u\" mright=\"%04u\">", margins.mleft,
                margins.mtop, margins.mbottom, margins.mright);
}

std::string FormatDataLine(const HtmlTextRun& run, uint32_t style) {
  // The engine keeps the scaling as the operand times 0.01, so 29 percent
  // comes back as 28.999999999999996: snap such values before truncating.
  double percent = run.horizScaling * 100;
  if (std::fabs(percent - std::round(percent)) < kPercentSlack) percent = std::round(percent);
  const uint32_t hScal = static_cast<uint32_t>(TruncSaturated(percent));
  return Format("<data cSpace=\"%+07.2f\" wSpace=\"%+08.2f\" hScal=\"%03u\" style=\"%01u\" cRise=\"%+08.2f\" "
                "cLeading=\"%+08.2f\">",
                run.charSpace * 1000, run.wordSpace * 1000, hScal, style, run.rise * 1000, run.leading * 1000);
}

std::vector<int32_t> LinkOfEachChar(const HtmlTextRun& run, const std::vector<HtmlLinkArea>& links,
                                    int32_t pageRotation) {
  const size_t n = run.text.size();
  std::vector<int32_t> linkOf(n, -1);
  if (links.empty() || n == 0 || run.xLeft.size() != n || run.yLeft.size() != n) return linkOf;
  // Where the glyphs' tops point on the page as shown.
  double upX = 0;
  double upY = -1;
  switch (ShownRotationOf(run.direction, pageRotation)) {
    case 90: upX = -1, upY = 0; break;
    case 180: upX = 0, upY = 1; break;
    case 270: upX = 1, upY = 0; break;
    default: break;
  }
  const double lift = kGlyphMiddleShare * std::fabs(run.yMax - run.yMin);
  // Only the areas that can hold a glyph of the run are tried for each glyph.
  double minX = run.xLeft[0], maxX = minX, minY = run.yLeft[0], maxY = minY;
  for (size_t i = 0; i < n; ++i) {
    minX = std::min({minX, run.xLeft[i], run.xRight[i]});
    maxX = std::max({maxX, run.xLeft[i], run.xRight[i]});
    minY = std::min({minY, run.yLeft[i], run.yRight[i]});
    maxY = std::max({maxY, run.yLeft[i], run.yRight[i]});
  }
  std::vector<size_t> near;
  for (size_t k = 0; k < links.size(); ++k) {
    const HtmlLinkArea& a = links[k];
    if (a.xMax + kLinkAreaSlack < minX - lift || a.xMin - kLinkAreaSlack > maxX + lift ||
        a.yMax + kLinkAreaSlack < minY - lift || a.yMin - kLinkAreaSlack > maxY + lift) {
      continue;
    }
    near.push_back(k);
  }
  if (near.empty()) return linkOf;
  for (size_t i = 0; i < n; ++i) {
    const double x = (run.xLeft[i] + run.xRight[i]) / 2 + upX * lift;
    const double y = (run.yLeft[i] + run.yRight[i]) / 2 + upY * lift;
    double bestArea = 0;
    for (size_t k : near) {
      const HtmlLinkArea& a = links[k];
      if (x < a.xMin - kLinkAreaSlack || x > a.xMax + kLinkAreaSlack || y < a.yMin - kLinkAreaSlack ||
          y > a.yMax + kLinkAreaSlack) {
        continue;
      }
      const double area = (a.xMax - a.xMin) * (a.yMax - a.yMin);
      if (linkOf[i] < 0 || area < bestArea) {
        linkOf[i] = static_cast<int32_t>(k);
        bestArea = area;
      }
    }
  }
  return linkOf;
}

std::string FormatBookmarkLine(const HtmlPlace& place) {
  // The title is text content after the tag, so that blanks and quotes in it
  // never reach the attributes; the name holds letters, digits and "_" only.
  std::string line = Format("<bookmark name=\"%s\" level=\"%d\"", place.name.c_str(), place.level);
  if (place.hasTop) line += Format(" top=\"%d\" left=\"%d\"", Round(place.y), Round(place.x));
  line += ">";
  const HtmlFont anyFont(std::nullopt, 0, FillRgb{});
  line += HtmlFontTable::EncodeText(anyFont, place.title.data(), static_cast<int32_t>(place.title.size()));
  line += "</bookmark>";
  return line;
}

std::string FormatPageLine(int32_t pageNumber, const HtmlTextPage& page) {
  return Format("<page pnumber=\"%u\" pposition=\"absolute\" ptop=\"%u\" pleft=\"%u\" pheight=\"%u\" pwidth=\"%u\" "
                "protation=\"%u\">",
                static_cast<uint32_t>(pageNumber), 0u, 0u, static_cast<uint32_t>(page.pageHeight),
                static_cast<uint32_t>(page.pageWidth), static_cast<uint32_t>(page.rotation));
}

void HtmlTextPage::WriteBody(std::string& out) {
  const HtmlFont noFont(std::nullopt, 0, FillRgb{});
  const auto fontOf = [&](int32_t index) -> const HtmlFont& {
    return index >= 0 && index < fonts.Size() ? fonts.FontAt(index) : noFont;
  };
  for (auto& run : runs) run->encodedText = EncodeRun(fontOf(run->fontIndex), *run, links, rotation);

  for (int32_t i = fontsWritten; i < fonts.Size(); ++i) {
    out += '\t';
    out += fonts.FontLine(i);
    out += '\n';
  }
  fontsWritten = fonts.Size();
  for (const HtmlPlace& place : places) {
    out += FormatBookmarkLine(place);
    out += '\n';
  }
  if (runs.empty()) return;

  out += FormatMarginLine(ComputeMargins(runs, pageWidth, pageHeight));
  out += '\n';

  std::optional<TextElement> element;
  std::string previousDataLine;
  for (const auto& run : runs) {
    const HtmlFont& font = fontOf(run->fontIndex);
    const uint32_t style = font.bold ? 1 : (font.italic ? 2 : 0);
    std::string dataLine = FormatDataLine(*run, style);
    const bool sameFormat = element && dataLine == previousDataLine && run->fontIndex == element->font &&
                            Round(run->yMax - run->yMin) == element->height;
    if (sameFormat && ContinuesElementLeftward(*element, *run)) {
      // Right-to-left text drawn in reading order: the element grows to the left.
      element->left = Round(run->xMin);
      element->xMin = run->xMin;
      AppendContent(element->content, run->encodedText);
      previousDataLine = std::move(dataLine);
      continue;
    }
    const bool merge = sameFormat && ContinuesElement(*element, *run);
    if (merge) {
      element->xMax = run->xMax;
      element->yEnd = run->yEnd;
      // A line read right to left drawn left to right: the run to the right
      // is read first.
      if (element->readsRightToLeft && run->readsRightToLeft) {
        PrependContent(element->content, run->encodedText);
      } else {
        AppendContent(element->content, run->encodedText);
      }
    } else {
      if (element) WriteElement(*element, out);
      element.emplace();
      element->top = Round(run->yMin);
      element->left = Round(run->xMin);
      element->height = Round(run->yMax - run->yMin);
      element->font = run->fontIndex;
      element->direction = run->direction;
      element->readsRightToLeft = run->readsRightToLeft;
      element->xMin = run->xMin;
      element->xMax = run->xMax;
      element->alongY = AdvancesAlongY(*run);
      element->yEnd = run->yEnd;
      element->dataLine = dataLine;
      element->content = run->encodedText;
    }
    previousDataLine = std::move(dataLine);
  }
  if (element) WriteElement(*element, out);
}

}  // namespace malvo
