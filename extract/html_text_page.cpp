#include "extract/html_text_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/strings.h"

namespace malvo {
namespace {

/// A run gap wider than this fraction of the run's height starts a new run.
constexpr double kGapFactor = 0.1;
/// Fraction of the rendered font size taken as the size of an unusable font size.
constexpr double kSmallSizeFactor = 0.7;
/// Extent above and below the baseline of a run without a font, in font sizes.
constexpr double kNoFontAscent = 0.95;
constexpr double kNoFontDescent = 0.35;
/// Matrix entries below this magnitude count as 0 when classifying directions.
constexpr double kMatrixEpsilon = 0.001;
/// Left and top margins are at most this many units.
constexpr double kMaxLeadingMargin = 50;
/// A right or bottom margin above this is replaced by kLargeMargin; smaller ones are halved.
constexpr double kMarginThreshold = 20;
constexpr double kLargeMargin = 10;
/// First and last code points of the Hebrew block, written right to left.
constexpr uint32_t kHebrewFirst = 0x0590;
constexpr uint32_t kHebrewLast = 0x05FF;

/// A percentage closer than this to a whole number is that number.
constexpr double kPercentSlack = 1e-9;

/// Rounding of geometry: add 0.5 and truncate toward zero.
int32_t Round(double value) { return TruncToInt(value + 0.5); }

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

int32_t TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t CharDirection(uint32_t u, const double* textMat, const double* ctm) {
  if (u >= kHebrewFirst && u <= kHebrewLast) return 2;
  const auto clean = [](double v) { return std::fabs(v) < kMatrixEpsilon ? 0.0 : v; };
  const double a = clean(textMat[0]);
  const double b = clean(textMat[1]);
  const double c = clean(textMat[2]);
  const double d = clean(textMat[3]);
  int32_t dir = 1;
  if (b > 0 && c < 0) {
    dir = 4;
  } else if (b < 0 && c > 0) {
    dir = 3;
  } else if (a < 0 && d < 0) {
    dir = 2;
  }
  // Upright text on a page displayed at 270 degrees runs up the page.
  if (dir == 1 && ctm[0] == 0 && ctm[1] < 0 && ctm[2] < 0 && ctm[3] == 0) dir = 4;
  return dir;
}

void HtmlTextRun::AddChar(uint32_t u, double x, double y, double dx, double dy, int32_t charDirection) {
  if (direction == 0) direction = charDirection;
  if (text.empty()) {
    xMin = x;
    yStart = y;
  }
  text.push_back(u);
  xRight.push_back(x + dx);
  xMax = x + dx;
  yEnd = y + dy;
}

void HtmlTextPage::Clear() {
  current.reset();
  runs.clear();
  fontsWritten = fonts.Size();
}

void HtmlTextPage::BeginRun(const HtmlRunStart& start) {
  if (current) EndRun();
  auto run = std::make_unique<HtmlTextRun>();
  run->charSpace = start.charSpace;
  run->wordSpace = start.wordSpace;
  run->horizScaling = start.horizScaling;
  run->leading = start.leading;
  run->rise = start.rise;
  const double size = fontSize;
  if (start.hasFont) {
    int32_t registeredSize = TruncToInt(std::ceil(start.fontSize));
    if (registeredSize <= 1) registeredSize = TruncToInt(std::floor(size * kSmallSizeFactor));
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
  // Right-to-left text is drawn last letter first; store it in reading order.
  if (run->direction == 2 && run->Len() > 1) std::reverse(run->text.begin(), run->text.end());
  runs.push_back(std::move(run));
}

bool HtmlTextPage::NeedsNewRun(int32_t dir, double x) const {
  if (!current) return true;
  if (dir != current->direction) return true;
  return !current->xRight.empty() &&
         std::fabs(x - current->xRight.back()) > kGapFactor * (current->yMax - current->yMin);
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
  margins.mbottom = static_cast<uint32_t>(TruncToInt(bottom));
  // Text reaching past the right edge gives a negative value, written as unsigned.
  margins.mright = static_cast<uint32_t>(TruncToInt(right));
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
  const uint32_t hScal = static_cast<uint32_t>(TruncToInt(percent));
  return Format("<data cSpace=\"%+07.2f\" wSpace=\"%+08.2f\" hScal=\"%03u\" style=\"%01u\" cRise=\"%+08.2f\" "
                "cLeading=\"%+08.2f\">",
                run.charSpace * 1000, run.wordSpace * 1000, hScal, style, run.rise * 1000, run.leading * 1000);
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
  for (auto& run : runs) {
    run->encodedText = HtmlFontTable::EncodeText(fontOf(run->fontIndex), run->text.data(), run->Len());
  }

  for (int32_t i = fontsWritten; i < fonts.Size(); ++i) {
    out += '\t';
    out += fonts.FontLine(i);
    out += '\n';
  }
  fontsWritten = fonts.Size();
  if (runs.empty()) return;

  out += FormatMarginLine(ComputeMargins(runs, pageWidth, pageHeight));
  out += '\n';

  std::optional<TextElement> element;
  std::string previousDataLine;
  for (const auto& run : runs) {
    const HtmlFont& font = fontOf(run->fontIndex);
    const uint32_t style = font.bold ? 1 : (font.italic ? 2 : 0);
    std::string dataLine = FormatDataLine(*run, style);
    const bool merge = element && dataLine == previousDataLine && run->fontIndex == element->font &&
                       Round(run->yMax - run->yMin) == element->height && ContinuesElement(*element, *run);
    if (merge) {
      element->xMax = run->xMax;
      element->yEnd = run->yEnd;
      // Right-to-left runs hold their letters last drawn first; the element
      // keeps that order across runs, as one run drawing them all would.
      if (element->direction == 2 && run->direction == 2) {
        element->content.insert(0, run->encodedText);
      } else {
        element->content += run->encodedText;
      }
    } else {
      if (element) WriteElement(*element, out);
      element.emplace();
      element->top = Round(run->yMin);
      element->left = Round(run->xMin);
      element->height = Round(run->yMax - run->yMin);
      element->font = run->fontIndex;
      element->direction = run->direction;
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
