// Tests of extract/html_text_page.cpp: number formats, margins, directions,
// run starts and splits, and the merge of runs into text elements.
#include "extract/html_text_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "extract/pdf_document.h"

namespace malvo {
namespace {

TEST(HtmlTextPageTest, DataLineNumberFormats) {
  struct Case {
    double charSpace, wordSpace, horizScaling, rise, leading;
    uint32_t style;
    const char* expected;
  };
  constexpr Case kCases[] = {
      // The default text state.
      {0, 0, 1, 0, 0, 0,
       "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" cLeading=\"+0000.00\">"},
      {0.5, 0, 0.85, 0, 0, 1,
       "<data cSpace=\"+500.00\" wSpace=\"+0000.00\" hScal=\"085\" style=\"1\" cRise=\"+0000.00\" cLeading=\"+0000.00\">"},
      {-0.2505, -0.12, 1, 0.003, 0.014, 2,
       "<data cSpace=\"-250.50\" wSpace=\"-0120.00\" hScal=\"100\" style=\"2\" cRise=\"+0003.00\" cLeading=\"+0014.00\">"},
      // The engine's 0.01 * 29 and 0.01 * 58 lie just below 0.29 and 0.58;
      // they were written as 028 and 057.
      {0, 0, 0.01 * 29, 0, 0, 0,
       "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"029\" style=\"0\" cRise=\"+0000.00\" cLeading=\"+0000.00\">"},
      {0, 0, 0.01 * 58, 0, 0, 0,
       "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"058\" style=\"0\" cRise=\"+0000.00\" cLeading=\"+0000.00\">"},
      // A fraction of a percent is still cut off.
      {0, 0, 0.855, 0, 0, 0,
       "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"085\" style=\"0\" cRise=\"+0000.00\" cLeading=\"+0000.00\">"},
      // Values of 1000 or more widen the fields; a negative scaling prints as unsigned 32-bit.
      {1.5, 12.5, -1, 0, 0, 0,
       "<data cSpace=\"+1500.00\" wSpace=\"+12500.00\" hScal=\"4294967196\" style=\"0\" cRise=\"+0000.00\" "
       "cLeading=\"+0000.00\">"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.expected);
    HtmlTextRun run;
    run.charSpace = c.charSpace;
    run.wordSpace = c.wordSpace;
    run.horizScaling = c.horizScaling;
    run.rise = c.rise;
    run.leading = c.leading;
    EXPECT_EQ(FormatDataLine(run, c.style), c.expected);
  }
}

TEST(HtmlTextPageTest, PageAndMarginLines) {
  HtmlTextPage page;
  page.pageWidth = 918;
  page.pageHeight = 1188;
  page.rotation = 270;
  EXPECT_EQ(FormatPageLine(3, page),
            "<page pnumber=\"3\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" "
            "protation=\"270\">");
  EXPECT_EQ(FormatMarginLine({5, 10, 0, 4294967293u}),
            "<margin mleft=\"0005\" mtop=\"0010\" mbottom=\"0000\" mright=\"4294967293\">");
}

std::unique_ptr<HtmlTextRun> MakeRun(double xMin, double xMax, double yMin, double yMax) {
  auto run = std::make_unique<HtmlTextRun>();
  run->xMin = xMin;
  run->xMax = xMax;
  run->yMin = yMin;
  run->yMax = yMax;
  return run;
}

TEST(HtmlTextPageTest, Margins) {
  struct Case {
    const char* what;
    double xMin, xMax, yMin, yMax;
    HtmlMargins expected;
  };
  constexpr Case kCases[] = {
      {"large free space", 108, 150, 95, 112, {50, 50, 10, 10}},
      {"right end at 913: (918 - 914) / 2, halved", 108, 913, 95, 112, {50, 50, 10, 1}},
      {"right end at 700", 108, 700, 95, 112, {50, 50, 10, 10}},
      {"bottom at the page edge", 108, 150, 95, 1188, {50, 50, 0, 10}},
      {"bottom 7 units above the edge: trunc(3.5) halved", 108, 150, 95, 1180, {50, 50, 1, 10}},
      {"rounded left and top", 10.4, 150, 30.6, 112, {10, 31, 10, 10}},
      {"left and top off the page", -5, 150, -2, 112, {0, 0, 10, 10}},
      {"past the right edge: negative, as unsigned", 108, 930, 95, 112, {50, 50, 10, 4294967293u}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<HtmlTextRun>> runs;
    runs.push_back(MakeRun(c.xMin, c.xMax, c.yMin, c.yMax));
    runs.push_back(MakeRun(400, 410, 500, 510));  // a second run inside the first's extent
    const HtmlMargins m = ComputeMargins(runs, 918, 1188);
    EXPECT_EQ(m.mleft, c.expected.mleft);
    EXPECT_EQ(m.mtop, c.expected.mtop);
    EXPECT_EQ(m.mbottom, c.expected.mbottom);
    EXPECT_EQ(m.mright, c.expected.mright);
  }
}

// The direction of text is where its glyphs' tops point on the page as
// shown. Before, it came from the text matrix alone, so that text drawn
// turned on a page shown turned (upright on screen) counted as turned, and
// Hebrew letters counted as turned upside down.
TEST(HtmlTextPageTest, TextDirection) {
  // CTMs at 108 dpi of pages shown at 0, 90, 180 and 270 degrees.
  constexpr double kCtm0[4] = {1.5, 0, 0, -1.5};
  constexpr double kCtm90[4] = {0, 1.5, 1.5, 0};
  constexpr double kCtm180[4] = {-1.5, 0, 0, 1.5};
  constexpr double kCtm270[4] = {0, -1.5, -1.5, 0};
  struct Case {
    const char* what;
    double textMat[4];
    const double* ctm;
    int32_t page;
    int32_t expected;
  };
  const Case kCases[] = {
      {"upright", {1, 0, 0, 1}, kCtm0, 0, 1},
      {"turned +90: runs up", {0, 1, -1, 0}, kCtm0, 0, 4},
      {"turned -90: runs down", {0, -1, 1, 0}, kCtm0, 0, 3},
      {"turned 180", {-1, 0, 0, -1}, kCtm0, 0, 2},
      {"slightly skewed", {1, 0.01, -0.01, 1}, kCtm0, 0, 1},
      {"mirrored only: tops still point up", {-1, 0, 0, 1}, kCtm0, 0, 1},
      {"turned +90 by a cm operator on an upright page", {1, 0, 0, 1}, kCtm270, 0, 4},
      // Text upright as shown has the page's rotation.
      {"drawn turned +90 on a page shown at 90", {0, 1, -1, 0}, kCtm90, 90, 4},
      {"drawn upright on a page shown at 90: runs down", {1, 0, 0, 1}, kCtm90, 90, 1},
      {"drawn turned 180 on a page shown at 180", {-1, 0, 0, -1}, kCtm180, 180, 2},
      {"drawn upright on a page shown at 180: upside down", {1, 0, 0, 1}, kCtm180, 180, 1},
      {"drawn turned -90 on a page shown at 270", {0, -1, 1, 0}, kCtm270, 270, 3},
      {"drawn upright on a page shown at 270: runs up", {1, 0, 0, 1}, kCtm270, 270, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TextDirection(c.textMat, c.ctm, c.page), c.expected);
  }
  EXPECT_EQ(ShownRotationOf(3, 270), 0);
  EXPECT_EQ(ShownRotationOf(1, 270), 90);
  EXPECT_EQ(ShownRotationOf(1, 90), 270);
  EXPECT_EQ(ShownRotationOf(2, 0), 180);
  EXPECT_EQ(ShownRotationOf(4, 0), 90);
}

/// A run start at (x, y) in a named font.
HtmlRunStart StartAt(double x, double y, const char* font = "Helvetica", double size = 12) {
  HtmlRunStart start;
  start.x = x;
  start.y = y;
  start.hasFont = true;
  start.fontSize = size;
  start.ascent = 0.75;
  start.descent = -0.25;
  start.fontName = std::string(font);
  return start;
}

TEST(HtmlTextPageTest, BeginRunTakesGeometryAndRegistersTheFont) {
  HtmlTextPage page;
  page.fontSize = 18;
  page.BeginRun(StartAt(100, 200));
  ASSERT_TRUE(page.current);
  EXPECT_DOUBLE_EQ(page.current->yMin, 200 - 0.75 * 18);
  EXPECT_DOUBLE_EQ(page.current->yMax, 200 + 0.25 * 18);
  EXPECT_EQ(page.current->direction, 0);
  page.EndRun();
  EXPECT_TRUE(page.runs.empty()) << "a run without characters is dropped";
  ASSERT_EQ(page.fonts.Size(), 1) << "but its font is registered";

  struct Case {
    const char* what;
    double operand;
    int32_t size;
  };
  constexpr Case kSizes[] = {
      {"rounded up", 11.2, 12},
      {"whole", 10, 10},
      {"1 or less: 0.7 of the rendered size", 1, 12},  // floor(18 * 0.7)
      {"just above 1: rounded up to 2", 1.01, 2},
      {"below 1", 0.3, 12},
      {"negative", -12, 12},
  };
  for (const Case& c : kSizes) {
    SCOPED_TRACE(c.what);
    page.BeginRun(StartAt(0, 0, "Sized", c.operand));
    EXPECT_EQ(page.fonts.FontAt(page.current->fontIndex).size, c.size);
  }

  HtmlRunStart noName = StartAt(0, 0);
  noName.fontName.reset();
  page.BeginRun(noName);
  EXPECT_EQ(HtmlFontTable::GetFontName(page.fonts.FontAt(page.current->fontIndex)), "Times New Roman");

  HtmlRunStart noFont;
  noFont.x = 10;
  noFont.y = 100;
  page.BeginRun(noFont);
  EXPECT_EQ(page.current->fontIndex, 0);
  EXPECT_DOUBLE_EQ(page.current->yMin, 100 - 0.95 * 18);
  EXPECT_DOUBLE_EQ(page.current->yMax, 100 + 0.35 * 18);

  HtmlRunStart flat = StartAt(10, 100);
  flat.ascent = flat.descent = 0;
  page.BeginRun(flat);
  EXPECT_DOUBLE_EQ(page.current->yMin, 100);
  EXPECT_DOUBLE_EQ(page.current->yMax, 101);
}

TEST(HtmlTextPageTest, RunSplitsOnDirectionAndGaps) {
  HtmlTextPage page;
  page.fontSize = 10;  // run height 10: gaps above 1 unit split
  EXPECT_TRUE(page.NeedsNewRun(1, 0, 6, 'a')) << "no run yet";
  page.BeginRun(StartAt(100, 100));
  EXPECT_TRUE(page.NeedsNewRun(1, 100, 6, 'a')) << "a fresh run has direction 0";
  page.current->AddChar('a', 100, 100, 6, 0, 1);
  EXPECT_EQ(page.current->direction, 1);

  struct Case {
    const char* what;
    int32_t dir;
    double x;
    uint32_t u;
    bool split;
  };
  constexpr Case kCases[] = {
      {"touching", 1, 106, 'b', false},
      {"gap of a tenth of the height", 1, 107, 'b', false},
      {"wider gap", 1, 107.01, 'b', true},
      {"overlap wider than a tenth", 1, 104.9, 'b', true},
      {"other direction", 2, 106, 'b', true},
      {"ending where the run starts", 1, 94, 'b', true},
      // Right-to-left letters drawn in reading order go on to the left.
      {"Hebrew letter ending where the run starts", 1, 94, 0x05D0, false},
      {"Hebrew letter apart", 1, 90, 0x05D0, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(page.NeedsNewRun(c.dir, c.x, 6, c.u), c.split);
  }
}

// Before, only Hebrew was put into reading order (by reversing runs of
// direction 2); Arabic and the other right-to-left scripts stayed in drawing
// order, and text turned upside down was reversed too.
TEST(HtmlTextPageTest, EndRunPutsRightToLeftTextInReadingOrder) {
  struct Glyph {
    uint32_t u;
    double x;
  };
  struct Case {
    const char* what;
    std::vector<Glyph> drawn;  // in drawing order, 5 units wide each
    std::vector<uint32_t> expected;
    int32_t direction = 1;
  };
  const Case kCases[] = {
      {"Hebrew drawn left to right", {{0x05D0, 0}, {0x05D1, 5}, {0x05D2, 10}}, {0x05D2, 0x05D1, 0x05D0}},
      {"Hebrew drawn in reading order", {{0x05D2, 10}, {0x05D1, 5}, {0x05D0, 0}}, {0x05D2, 0x05D1, 0x05D0}},
      {"Arabic drawn left to right", {{0x0628, 0}, {0x0627, 5}}, {0x0627, 0x0628}},
      {"Syriac", {{0x0710, 0}, {0x0712, 5}}, {0x0712, 0x0710}},
      {"Thaana", {{0x0780, 0}, {0x0781, 5}}, {0x0781, 0x0780}},
      {"N'Ko", {{0x07CA, 0}, {0x07CB, 5}}, {0x07CB, 0x07CA}},
      {"Arabic presentation forms", {{0xFE8F, 0}, {0xFE8D, 5}}, {0xFE8D, 0xFE8F}},
      // A number inside Arabic text keeps its order; so does a Latin word.
      {"number inside", {{0x0628, 0}, {' ', 5}, {'1', 10}, {'2', 15}, {' ', 20}, {0x0627, 25}},
       {0x0627, ' ', '1', '2', ' ', 0x0628}},
      {"Latin word inside", {{0x0628, 0}, {0x062A, 5}, {' ', 10}, {'a', 15}, {'b', 20}, {' ', 25}, {0x0627, 30}},
       {0x0627, ' ', 'a', 'b', ' ', 0x062A, 0x0628}},
      // In a line of Latin letters only the Hebrew word turns round.
      {"Hebrew word in Latin text",
       {{'a', 0}, {'b', 5}, {'c', 10}, {' ', 15}, {0x05D0, 20}, {0x05D1, 25}, {' ', 30}, {'d', 35}},
       {'a', 'b', 'c', ' ', 0x05D1, 0x05D0, ' ', 'd'}},
      {"Latin only", {{'a', 0}, {'b', 5}}, {'a', 'b'}},
      // Text turned upside down is drawn in reading order already.
      {"turned 180", {{'a', 10}, {'b', 5}}, {'a', 'b'}, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    HtmlTextPage page;
    page.fontSize = 10;
    page.BeginRun(StartAt(0, 0));
    for (const Glyph& glyph : c.drawn) page.current->AddChar(glyph.u, glyph.x, 0, 5, 0, c.direction);
    page.EndRun();
    ASSERT_EQ(page.runs.size(), 1u);
    EXPECT_EQ(page.runs[0]->text, c.expected);
    if (c.direction == 1 && page.runs[0]->hasRightToLeft) {
      EXPECT_DOUBLE_EQ(page.runs[0]->xMin, 0);
      EXPECT_DOUBLE_EQ(page.runs[0]->xMax, c.drawn.size() * 5.0);
    }
  }
}

/// One run of the merge cases: its extent, text, font and character spacing.
struct RunSpec {
  double xMin, xMax, yMin, yMax;
  const char* text;
  const char* font = "Helvetica";
  double charSpace = 0;
  int32_t direction = 1;
};

/// The page body of runs built from the given descriptions, on a page of 918 x 1188.
std::string BodyOf(const std::vector<RunSpec>& specs) {
  HtmlTextPage page;
  page.pageWidth = 918;
  page.pageHeight = 1188;
  for (const RunSpec& given : specs) {
    HtmlRunStart start = StartAt(given.xMin, given.yMax, given.font);
    start.charSpace = given.charSpace;
    page.BeginRun(start);
    page.current->yMin = given.yMin;
    page.current->yMax = given.yMax;
    const size_t n = std::char_traits<char>::length(given.text);
    const double step = (given.xMax - given.xMin) / static_cast<double>(n);
    for (size_t i = 0; i < n; ++i) {
      page.current->AddChar(given.text[i], given.xMin + i * step, given.yMax, step, 0, given.direction);
    }
    page.EndRun();
  }
  std::string out;
  page.WriteBody(out);
  return out;
}

/// The elements of a page body, one string per element: the values of the
/// named <text> attributes, blank-separated, then "|" and the content.
std::vector<std::string> Elements(const std::string& body,
                                  const std::vector<std::string>& names = {"left", "width"}) {
  std::vector<std::string> out;
  size_t pos = 0;
  while ((pos = body.find("<text ", pos)) != std::string::npos) {
    std::string element;
    for (const std::string& name : names) {
      const std::string key = " " + name + "=\"";
      const size_t at = body.find(key, pos) + key.size();
      if (!element.empty()) element += ' ';
      element += body.substr(at, body.find('"', at) - at);
    }
    const size_t data = body.find("<data", pos);
    const size_t start = body.find('>', data) + 1;
    out.push_back(element + "|" + body.substr(start, body.find('\n', start) - start));
    pos = start;
  }
  return out;
}

TEST(HtmlTextPageTest, AdjacentRunsMergeIntoOneElement) {
  const CPdfEngineConfig config;  // for the text encoding
  struct Case {
    const char* what;
    std::vector<RunSpec> runs;
    std::vector<std::string> elements;
  };
  const Case kCases[] = {
      {"touching runs", {{108, 135, 95, 112, "Hel"}, {135, 150, 95, 112, "lo"}}, {"108 43|Hello"}},
      {"touching at fractional positions", {{10.6, 40.2, 95, 112, "Hel"}, {40.2, 50.3, 95, 112, "lo"}},
       {"11 41|Hello"}},
      {"starting one unit past the end", {{108, 135, 95, 112, "Hel"}, {136, 150, 95, 112, "lo"}},
       {"108 43|Hello"}},
      {"three runs", {{0, 10, 95, 112, "a"}, {10, 20, 95, 112, "b"}, {20, 30, 95, 112, "c"}}, {"0 31|abc"}},
      // The element's written right edge is 108 + 28 = 136: a run starting
      // from 134 up to 136 touches it, one at 133 or 137 does not.
      {"starting two units before the edge", {{108, 135, 95, 112, "Hel"}, {134, 150, 95, 112, "lo"}},
       {"108 43|Hello"}},
      {"starting three units before the edge", {{108, 135, 95, 112, "Hel"}, {133, 150, 95, 112, "lo"}},
       {"108 28|Hel", "133 18|lo"}},
      {"starting one unit past the edge", {{108, 135, 95, 112, "Hel"}, {137, 150, 95, 112, "lo"}},
       {"108 28|Hel", "137 14|lo"}},
      {"gap of 3 units", {{108, 135, 95, 112, "Hel"}, {138, 150, 95, 112, "lo"}}, {"108 28|Hel", "138 13|lo"}},
      {"overlap of 3 units", {{108, 135, 95, 112, "Hel"}, {132, 150, 95, 112, "lo"}}, {"108 28|Hel", "132 19|lo"}},
      {"other character spacing", {{108, 135, 95, 112, "Hel"}, {135, 150, 95, 112, "lo", "Helvetica", 0.5}},
       {"108 28|Hel", "135 16|lo"}},
      {"other font", {{108, 135, 95, 112, "Hel"}, {135, 150, 95, 112, "lo", "Times-Roman"}},
       {"108 28|Hel", "135 16|lo"}},
      {"other top", {{108, 135, 95, 112, "Hel"}, {135, 150, 96, 113, "lo"}}, {"108 28|Hel", "135 16|lo"}},
      {"other height", {{108, 135, 95, 112, "Hel"}, {135, 150, 95, 113, "lo"}}, {"108 28|Hel", "135 16|lo"}},
      // Text turned upside down is stored as drawn, which is reading order.
      {"turned 180",
       {{108, 135, 95, 112, "abc", "Helvetica", 0, 2}, {135, 150, 95, 112, "de", "Helvetica", 0, 2}},
       {"108 43|abcde"}},
      {"rounding: 10.4 to 60.0", {{10.4, 60.0, 95, 112, "x"}}, {"10 51|x"}},
      {"markup is encoded", {{0, 10, 95, 112, "<&>"}}, {"0 11|&lt;&amp;&gt;"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Elements(BodyOf(c.runs)), c.elements);
  }

  // Two runs of Hebrew drawn left to right, each in reading order: the run
  // on the right is read first.
  HtmlTextPage page;
  page.pageWidth = 918;
  page.pageHeight = 1188;
  page.fontSize = 17;
  page.BeginRun(StartAt(108, 112));
  page.current->AddChar(0x05D0, 108, 112, 10, 0, 1);
  page.current->AddChar(0x05D1, 118, 112, 10, 0, 1);
  page.BeginRun(StartAt(128, 112));
  page.current->AddChar(0x05D2, 128, 112, 10, 0, 1);
  page.EndRun();
  std::string body;
  page.WriteBody(body);
  EXPECT_EQ(Elements(body), (std::vector<std::string>{"108 31|\\uc1\\u1490X\\uc1\\u1489X\\uc1\\u1488X"}));

  // The same letters drawn one by one from the right end, in reading order:
  // each run ends where the element begins, and the element grows to the left.
  page.Clear();
  for (int i = 0; i < 3; ++i) {
    page.BeginRun(StartAt(128 - 10 * i, 112));
    page.current->AddChar(0x05D2 - i, 128 - 10 * i, 112, 10, 0, 1);
  }
  page.EndRun();
  body.clear();
  page.WriteBody(body);
  EXPECT_EQ(Elements(body), (std::vector<std::string>{"108 31|\\uc1\\u1490X\\uc1\\u1489X\\uc1\\u1488X"}));
}

/// A run of text advancing along y: its baseline x, where its text starts and ends along y, its direction.
struct TurnedRunSpec {
  double x, yStart, yEnd;
  const char* text;
  int32_t direction = 4;
};

/// The page body of turned runs in a font whose runs are 20 units high.
std::string TurnedBodyOf(const std::vector<TurnedRunSpec>& specs) {
  HtmlTextPage page;
  page.pageWidth = 918;
  page.pageHeight = 1188;
  page.fontSize = 20;
  for (const TurnedRunSpec& given : specs) {
    page.BeginRun(StartAt(given.x, given.yStart));
    const size_t n = std::char_traits<char>::length(given.text);
    const double step = (given.yEnd - given.yStart) / static_cast<double>(n);
    for (size_t i = 0; i < n; ++i) {
      page.current->AddChar(given.text[i], given.x, given.yStart + i * step, 0, step, given.direction);
    }
    page.EndRun();
  }
  std::string out;
  page.WriteBody(out);
  return out;
}

TEST(HtmlTextPageTest, TurnedRunsMergeAlongTheirText) {
  const CPdfEngineConfig config;
  struct Case {
    const char* what;
    std::vector<TurnedRunSpec> runs;
    std::vector<std::string> elements;  // "top left width direction|content"
  };
  // Runs 20 units high: a gap of up to 2 units along the text still continues it.
  const Case kCases[] = {
      {"reading up, pieces of a kerned line",
       {{300, 400, 370, "Tab"}, {300, 370, 360, "le"}, {300, 360, 330, " ce"}, {300, 330, 310, "ll"}},
       {"385 300 1 4|Table cell"}},
      {"reading down", {{400, 100, 130, "Mi", 3}, {400, 130, 150, "nus", 3}}, {"85 400 1 3|Minus"}},
      {"upright on a page shown at 90 degrees", {{400, 100, 130, "Ro", 1}, {400, 130, 150, "tated", 1}},
       {"85 400 1 1|Rotated"}},
      {"kerning of 2 units either way",
       {{300, 400, 370, "ab"}, {300, 372, 350, "cd"}, {300, 348, 330, "ef"}}, {"385 300 1 4|abcdef"}},
      {"gap of more than 2 units", {{300, 400, 370, "ab"}, {300, 367.9, 350, "cd"}},
       {"385 300 1 4|ab", "353 300 1 4|cd"}},
      {"x rounding to the same unit", {{300.4, 400, 370, "ab"}, {299.6, 370, 350, "cd"}},
       {"385 300 1 4|abcd"}},
      {"neighbouring line", {{300, 400, 370, "ab"}, {320, 370, 350, "cd"}},
       {"385 300 1 4|ab", "355 320 1 4|cd"}},
      // Both start at the same place; along x they would seem to touch.
      {"drawn twice at one place", {{300, 400, 370, "ab"}, {300, 400, 370, "ab"}},
       {"385 300 1 4|ab", "385 300 1 4|ab"}},
      {"continuing the wrong way", {{300, 400, 370, "ab"}, {300, 430, 400, "cd"}},
       {"385 300 1 4|ab", "415 300 1 4|cd"}},
      {"other direction", {{300, 400, 370, "ab"}, {300, 370, 400, "cd", 3}},
       {"385 300 1 4|ab", "355 300 1 3|cd"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Elements(TurnedBodyOf(c.runs), {"top", "left", "width", "direction"}), c.elements);
  }
}

TEST(HtmlTextPageTest, BodyLayout) {
  const CPdfEngineConfig config;
  HtmlTextPage page;
  page.pageWidth = 918;
  page.pageHeight = 1188;
  page.fontSize = 18;
  page.BeginRun(StartAt(0, 0, "Old"));
  page.EndRun();
  page.Clear();  // a new page: "Old" was written with the previous one

  std::string empty;
  page.WriteBody(empty);
  EXPECT_EQ(empty, "") << "no new fonts, no runs: no margin line either";

  HtmlRunStart start = StartAt(108, 108, "ABCDEE+Arial,BoldItalic");
  start.fill = FillRgb{1, 0, 0};
  page.BeginRun(start);
  page.current->AddChar('H', 108, 108, 10, 0, 1);
  page.current->AddChar('i', 118, 108, 5, 0, 1);
  page.EndRun();
  std::string body;
  page.WriteBody(body);
  EXPECT_EQ(body,
            "\t<fontspec id=\"1\" size=\"12\" family=\"ABCDEE+Arial,BoldItalic\" alternate=\"\" color=\"#ff0000\">\n"
            "<margin mleft=\"0050\" mtop=\"0050\" mbottom=\"0010\" mright=\"0010\">\n"
            "<text top=\"95\" left=\"108\" width=\"16\" height=\"18\" font=\"1\" direction=\"1\" toc=\"0\" Angle=\"0\">\n"
            "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"1\" cRise=\"+0000.00\" "
            "cLeading=\"+0000.00\">Hi\n"
            "</text>\n");
}

}  // namespace
}  // namespace malvo
