// Tests of rtf/rtf_runs.cpp: character runs, links, lines with superscripts,
// subscripts and gaps, rotated text shapes and the per-element writers.

#include "rtf/rtf_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/rtf_document_model.h"
#include "model/rtf_page.h"
#include "model/rtf_xml_parse.h"
#include "tests/fonts/fake_font_service.h"

namespace malvo {
namespace {

// A document whose intermediate is "doc.xml" (the file need not exist) and a
// page of 612 x 792 units with a left margin of 50.
class RunsTest : public ::testing::Test {
 protected:
  RunsTest() {
    model.reader = std::make_unique<CRtfXmlParse>("/nonexistent-folder/doc.xml");
    page.SetMarginLeft(50);
  }

  // An element on the page with one word per text, all in the element's font.
  CRtfXmlText* Element(CRect box, std::vector<std::string> texts, uint16_t fontSize = 10) {
    elements.push_back(std::make_unique<CRtfXmlText>());
    CRtfXmlText* element = elements.back().get();
    element->box = box;
    element->page = &page;
    element->fontSize = fontSize;
    element->fontTable = &model.fontTable;
    element->colorTable = &model.colorTable;
    for (const std::string& text : texts) {
      TRtfWord<void>* word = element->AddWord();
      word->text = text;
      word->fontSize = fontSize;
      word->hScale = 100;
    }
    return element;
  }

  test::CFakeFontService fonts{"Times New Roman"};
  test::CScopedFontService useFonts{fonts};
  CRtfDocumentModel model;
  CRtfPage page{&model, 1};
  std::vector<std::unique_ptr<CRtfXmlText>> elements;
};

struct FormatRunCase {
  const char* name;
  int8_t style;
  uint16_t fontSize;
  int32_t colorIndex;
  int32_t fontIndex;
  int32_t hScale;  // stored in 8 bits like the reader does
  const char* text;
  int8_t rise;
  bool trim;
  const char* expected;
};

constexpr FormatRunCase kFormatRunCases[] = {
    {"bold italic underline", 7, 12, 2, 3, 100, "text", 0, false,
     "\\fs24\\cf2\\f3\\charscalex100\\b \\i \\ul {text}\\b0 \\i0 \\ul0 "},
    {"no style bits", 0, 10, 0, 0, 100, "x", 0, false, "\\fs20\\cf0\\f0\\charscalex100 {x}"},
    {"wide scale", 0, 10, 0, 0, 150, "x", 0, false, "\\fs20\\cf0\\f0\\charscalex150 {x}"},
    {"scale above 127 read unsigned", 0, 10, 0, 0, 200, "x", 0, false, "\\fs20\\cf0\\f0\\charscalex200 {x}"},
    {"shadow and other bits ignored", 0x40 | 0x10, 10, 0, 0, 100, "x", 0, false,
     "\\fs20\\cf0\\f0\\charscalex100\\shad {x}\\shad0 "},
    {"brace escapes kept, lone backslash doubled", 0, 10, 0, 0, 100, "a\\b \\{c\\}", 0, false,
     "\\fs20\\cf0\\f0\\charscalex100 {a\\\\b \\{c\\}}"},
    {"unicode escape kept", 0, 10, 0, 0, 100, "\\uc1\\u8364X", 0, false,
     "\\fs20\\cf0\\f0\\charscalex100 {\\uc1\\u8364X}"},
    {"raised run", 0, 10, 1, 2, 100, "2", 9, false, "\\fs25\\up4\\cf1\\f2\\charscalex100 {2}"},
    {"negative rise halves toward zero", 1, 10, 0, 0, 100, "2", -9, false,
     "\\fs25\\up-4\\cf0\\f0\\charscalex100\\b {2}\\b0 "},
    {"trim", 0, 10, 0, 0, 100, "  x y ", 0, true, "\\fs20\\cf0\\f0\\charscalex100 {x y}"},
    {"no trim keeps blanks", 0, 10, 0, 0, 100, "  x ", 0, false, "\\fs20\\cf0\\f0\\charscalex100 {  x }"},
    {"negative index printed unsigned", 0, 10, -1, 0, 100, "x", 0, false,
     "\\fs20\\cf4294967295\\f0\\charscalex100 {x}"},
    {"empty word", 1, 10, 0, 0, 100, "", 0, false, ""},
};

TEST_F(RunsTest, FormatRunCases) {
  for (const FormatRunCase& c : kFormatRunCases) {
    SCOPED_TRACE(c.name);
    CRtfXmlText* element = Element({}, {c.text}, c.fontSize);
    TRtfWord<void>& word = *element->words.GetHead();
    word.style = c.style;
    word.colorIndex = c.colorIndex;
    word.fontIndex = c.fontIndex;
    word.hScale = static_cast<int8_t>(c.hScale);
    EXPECT_EQ(FormatRun(word, c.rise, c.trim), c.expected);
  }
}

TEST_F(RunsTest, WriteRunsJoinsOnlyTheElementsOwnWords) {
  CRtfXmlText* element = Element({0, 0, 10, 10}, {"a", "", "b"});
  CRtfXmlText* piece = Element({20, 0, 30, 10}, {"c"});
  element->Pieces().AddTail(piece);
  EXPECT_EQ(WriteRuns(*element), "\\fs20\\cf0\\f0\\charscalex100 {a}\\fs20\\cf0\\f0\\charscalex100 {b}");
}

struct LinkCase {
  const char* name;
  const char* input;
  const char* expected;
};

constexpr LinkCase kLinkCases[] = {
    {"empty", "", ""},
    {"no marker", "plain {text}", "plain {text}"},
    {"link into the document loses the file name", "<#dsAnchor#doc.xml#3~dsAnchor#>page 3</~dsAnchor#>",
     "{\\field{\\*\\fldinst{HYPERLINK \"#3\"}}{\\fldrslt {page 3}}}"},
    {"target of only the file name leaves the display text", "a <#dsAnchor#doc.xml~dsAnchor#>home</~dsAnchor#> b",
     "a home b"},
    {"external target", "{see <#dsAnchor#http://x.org/~dsAnchor#>site</~dsAnchor#>.}",
     "{see {\\field{\\*\\fldinst{HYPERLINK \"http://x.org/\"}}{\\fldrslt {site}}}.}"},
    {"two links", "<#dsAnchor#u1~dsAnchor#>one</~dsAnchor#>+<#dsAnchor#u2~dsAnchor#>two</~dsAnchor#>",
     "{\\field{\\*\\fldinst{HYPERLINK \"u1\"}}{\\fldrslt {one}}}+"
     "{\\field{\\*\\fldinst{HYPERLINK \"u2\"}}{\\fldrslt {two}}}"},
    {"marker without separator is dropped", "a <#dsAnchor#target</~dsAnchor#> b", "a  b"},
    // Nothing is left, and the marker syntax must not come back in its place.
    {"text of only a dropped marker", "<#dsAnchor#target</~dsAnchor#>", ""},
    {"text of only an empty link", "<#dsAnchor#doc.xml~dsAnchor#></~dsAnchor#>", ""},
    {"marker without close stays", "a <#dsAnchor#t~dsAnchor#>d b", "a <#dsAnchor#t~dsAnchor#>d b"},
    {"stray close removed", "x</~dsAnchor#>y", "xy"},
    {"further open markers removed from the target", "<#dsAnchor#<#dsAnchor#t~dsAnchor#>d</~dsAnchor#>",
     "{\\field{\\*\\fldinst{HYPERLINK \"t\"}}{\\fldrslt {d}}}"},
    {"file name only counts at the start", "<#dsAnchor#x/doc.xml~dsAnchor#>d</~dsAnchor#>",
     "{\\field{\\*\\fldinst{HYPERLINK \"x/doc.xml\"}}{\\fldrslt {d}}}"},
};

TEST_F(RunsTest, ResolveLinksCases) {
  CRtfXmlText* element = Element({}, {});
  for (const LinkCase& c : kLinkCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResolveLinks(*element, c.input), c.expected);
  }
}

TEST_F(RunsTest, ResolveLinksWithoutPageKeepsTheWholeTarget) {
  CRtfXmlText element;
  EXPECT_EQ(ResolveLinks(element, "<#dsAnchor#doc.xml#3~dsAnchor#>p</~dsAnchor#>"),
            "{\\field{\\*\\fldinst{HYPERLINK \"doc.xml#3\"}}{\\fldrslt {p}}}");
}

struct ScriptCase {
  const char* name;
  CRect previous;
  CRect entry;
  const char* text;
  EScript expected;
};

// The previous piece spans top 0 to bottom 30: its middle is 15 and a third of its height 10.
const ScriptCase kScriptCases[] = {
    {"raised digit touching", {0, 0, 10, 30}, {10, 0, 14, 20}, "1", EScript::kSuperscript},
    {"gap of 2 still counts", {0, 0, 10, 30}, {12, 0, 16, 20}, "1", EScript::kSuperscript},
    {"gap of 3 does not", {0, 0, 10, 30}, {13, 0, 17, 20}, "1", EScript::kNeither},
    {"four characters never", {0, 0, 10, 30}, {10, 0, 30, 20}, "abcd", EScript::kNeither},
    {"three characters may", {0, 0, 10, 30}, {10, 0, 30, 20}, "abc", EScript::kSuperscript},
    {"link counts only its display text", {0, 0, 10, 30}, {10, 0, 14, 20},
     "<#dsAnchor#target~dsAnchor#>1</~dsAnchor#>", EScript::kSuperscript},
    {"top more than a third above", {0, 0, 10, 30}, {10, -11, 14, 20}, "1", EScript::kNeither},
    {"bottom too far above the middle", {0, 0, 10, 30}, {10, 0, 14, 4}, "1", EScript::kNeither},
    {"lowered digit", {0, 0, 10, 30}, {10, 15, 14, 35}, "2", EScript::kSubscript},
    {"lowered more than a third", {0, 0, 10, 30}, {10, 15, 14, 41}, "2", EScript::kNeither},
    {"same line", {0, 0, 10, 30}, {10, 0, 14, 30}, "x", EScript::kNeither},
    // Above the page: the middle (-31 + 0) / 2 is -15 (toward zero, not -16),
    // so a bottom at -5 is exactly a third (10) from it.
    {"middle rounds toward zero", {0, -31, 10, 0}, {10, -31, 14, -5}, "1", EScript::kSuperscript},
    {"one unit further from the middle", {0, -31, 10, 0}, {10, -31, 14, -4}, "1", EScript::kNeither},
    {"far outside the 32-bit range", {0, 0, 10, 30}, {-2000000000, 2000000000, 2100000000, 2100000000}, "x",
     EScript::kNeither},
};

TEST_F(RunsTest, ClassifyScriptCases) {
  for (const ScriptCase& c : kScriptCases) {
    SCOPED_TRACE(c.name);
    CRtfXmlText* previous = Element(c.previous, {"base"});
    CRtfXmlText* entry = Element(c.entry, {c.text});
    EXPECT_EQ(ClassifyScript(*entry, *previous), c.expected);
  }
}

TEST(GapBlanksTest, Cases) {
  struct Case {
    int32_t gap;
    uint16_t size;
    uint32_t expected;
  };
  constexpr Case kCases[] = {
      {10, 10, 2},     // (9 + 20) / 10
      {1, 10, 1},      // any gap gives at least one blank
      {0, 10, 0},      // touching
      {-5, 10, 0},     // overlapping
      {10, 0x100, 0},  // size 0 in its low 8 bits: no blanks instead of a division by zero
      {10, 0x10A, 2},  // only the low 8 bits count
      {2000000000, 1, 4750},  // capped: a gap wider than any page comes only from a corrupted file
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap << " size " << c.size);
    EXPECT_EQ(GapBlanks(c.gap, c.size), c.expected);
  }
}

TEST_F(RunsTest, WriteLineOrdersPiecesAndPutsBlanksInGaps) {
  CRtfXmlText* element = Element({50, 0, 60, 30}, {"a"});
  CRtfXmlText* right = Element({70, 0, 80, 30}, {"b"});
  CRtfXmlText* left = Element({10, 0, 50, 30}, {"c"});
  element->Pieces().AddTail(right);
  element->Pieces().AddTail(left);

  // c touches a (no blanks); b starts 10 units after a: (9 + 20) / 10 = 2 blanks.
  EXPECT_EQ(WriteLine(*element),
            "\\fs20\\cf0\\f0\\charscalex100 {c}\\fs20\\cf0\\f0\\charscalex100 {a}{  }"
            "\\fs20\\cf0\\f0\\charscalex100 {b}");
  EXPECT_TRUE(right->layoutFlags & kFlagPlaced);
  EXPECT_TRUE(left->layoutFlags & kFlagPlaced);
  EXPECT_FALSE(element->layoutFlags & kFlagPlaced);
}

TEST_F(RunsTest, WriteLineElementGoesAfterPiecesWithTheSameLeftEdge) {
  CRtfXmlText* element = Element({10, 0, 20, 30}, {"a"});
  CRtfXmlText* piece = Element({10, 0, 20, 30}, {"b"});
  element->Pieces().AddTail(piece);
  EXPECT_EQ(WriteLine(*element), "\\fs20\\cf0\\f0\\charscalex100 {b}\\fs20\\cf0\\f0\\charscalex100 {a}");
}

TEST_F(RunsTest, WriteLineSuperscriptAndTheGapAfterIt) {
  CRtfXmlText* element = Element({0, 0, 30, 30}, {"x"});
  CRtfXmlText* power = Element({31, 0, 35, 21}, {"2"});  // bottom 9 units above
  CRtfXmlText* after = Element({45, 0, 60, 30}, {"y"});  // 10 units after the superscript
  element->Pieces().AddTail(after);
  element->Pieces().AddTail(power);

  EXPECT_EQ(WriteLine(*element),
            "\\fs20\\cf0\\f0\\charscalex100 {x}{\\super \\fs25\\up4\\cf0\\f0\\charscalex100 {2}}"
            "\\fs20\\cf0\\f0\\charscalex100 {y}");
  EXPECT_TRUE(power->layoutFlags & kFlagScript);
  EXPECT_FALSE(after->layoutFlags & kFlagScript);
}

// The rise is the low 8 bits of (previous bottom - entry bottom - 1), read as
// a signed value: tall lines wrap around instead of being clamped.
TEST_F(RunsTest, WriteLineSuperscriptRiseKeepsItsLowEightBits) {
  struct Case {
    int32_t entryBottom;
    const char* run;
  };
  constexpr Case kCases[] = {
      {400, "\\fs25\\up-28\\cf0\\f0\\charscalex100 {2}"},  // 199 reads -57, halved toward zero
      {300, "\\fs25\\up21\\cf0\\f0\\charscalex100 {2}"},   // 299 keeps 43
      {471, "\\fs25\\up-64\\cf0\\f0\\charscalex100 {2}"},  // 128 reads -128
      {343, "\\fs20\\cf0\\f0\\charscalex100 {2}"},         // 256 reads 0: not raised at all
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.entryBottom);
    // The previous piece spans 0 to 600: its middle is 300 and a third of its height 200.
    CRtfXmlText* element = Element({0, 0, 30, 600}, {"x"});
    CRtfXmlText* power = Element({30, 0, 34, c.entryBottom}, {"2"});
    element->Pieces().AddTail(power);
    EXPECT_EQ(WriteLine(*element), std::string("\\fs20\\cf0\\f0\\charscalex100 {x}{\\super ") + c.run + "}");
  }
}

TEST_F(RunsTest, WriteLineSubscript) {
  CRtfXmlText* element = Element({0, 0, 30, 30}, {"H"});
  CRtfXmlText* index = Element({30, 15, 35, 35}, {"2"});
  element->Pieces().AddTail(index);
  EXPECT_EQ(WriteLine(*element),
            "\\fs20\\cf0\\f0\\charscalex100 {H}{\\sub \\fs20\\cf0\\f0\\charscalex100 {2}}");
  EXPECT_TRUE(index->layoutFlags & kFlagScript);
}

TEST_F(RunsTest, WriteLineResolvesLinksAcrossPieces) {
  CRtfXmlText* element = Element({0, 0, 30, 30}, {"<#dsAnchor#doc.xml#2~dsAnchor#>see"});
  CRtfXmlText* piece = Element({30, 0, 60, 30}, {"more</~dsAnchor#>"});
  element->Pieces().AddTail(piece);
  EXPECT_EQ(WriteLine(*element),
            "\\fs20\\cf0\\f0\\charscalex100 {{\\field{\\*\\fldinst{HYPERLINK \"#2\"}}{\\fldrslt "
            "{see}\\fs20\\cf0\\f0\\charscalex100 {more}}}}");
}

// Turned text. Glyph areas are where PDFs draw 12-point Helvetica (10-point
// Times in the rows marked so) with each text matrix on pages of each
// /Rotate, in layout units of the page as shown (pdftotext word boxes times
// 1.5); the boxes are what layout hands over for those texts: the extracted
// position, the text's length and a line height of 18 (14 for 10 points).
struct TurnedTextCase {
  const char* name;
  int32_t pageRotation;
  int32_t rotation;
  CRect box;
  int32_t shown;     // expected ShownRotation
  double glyphs[4];  // left, top, right, bottom
  char end;          // the edge where the text ends: 'L', 'T', 'R' or 'B'
  const char* text = "x";
};

const TurnedTextCase kTurnedTextCases[] = {
    {"running up", 0, 90, {450, 575, 541, 593}, 90, {437.1, 496.9, 453.7, 588.0}, 'T'},
    {"running down", 0, 270, {675, 575, 776, 593}, 270, {671.3, 588.0, 687.9, 689.1}, 'B'},
    {"upside down (Times)", 0, 180, {600, 428, 675, 442}, 180, {524.6, 434.7, 600.0, 448.2}, 'L'},
    {"Hebrew, marked like upside down", 0, 180, {450, 95, 487, 113}, 0, {450.0, 95.1, 487.0, 111.7}, 'R',
     "\\uc1\\u1488X\\uc1\\u1489X\\uc1\\u1490X"},
    // Layout lays this text out as if on the unturned page.
    {"upright on a page turned by 90", 90, 0, {95, 61, 213, 79}, 270, {1106.3, 108.0, 1122.9, 226.1}, 'B'},
    // Layout mirrors these two on the page.
    {"upright on a page turned by 180", 180, 0, {283, 734, 384, 752}, 180, {516.9, 446.3, 618.0, 462.9}, 'L'},
    {"running down on a page turned by 180", 180, 270, {658, 584, 779, 602}, 90,
     {230.1, 478.9, 246.7, 600.0}, 'T'},
    {"running up on a page turned by 180", 180, 90, {468, 587, 579, 605}, 270,
     {464.3, 600.0, 480.9, 711.1}, 'B'},
    // Upright text on a page turned by 270 is marked 90; layout moves it up and left.
    {"upright on a page turned by 270", 270, 90, {77, 780, 205, 798}, 90, {65.1, 681.9, 81.7, 810.0}, 'T'},
    {"upside down on a page turned by 270 (Times)", 270, 180, {438, 308, 528, 322}, 270,
     {434.7, 318.0, 448.2, 408.4}, 'B'},
};

TEST_F(RunsTest, RotatedTextBoxCoversTheDrawnText) {
  // Three units: the line height and ascent are estimates.
  const int32_t tolerance = ToTwips(3.0);
  for (const TurnedTextCase& c : kTurnedTextCases) {
    SCOPED_TRACE(c.name);
    const bool portrait = c.pageRotation == 0 || c.pageRotation == 180;
    page.SetWidth(portrait ? 918 : 1188);
    page.SetHeight(portrait ? 1188 : 918);
    page.SetRotation(c.pageRotation);
    CRtfXmlText* element = Element(c.box, {c.text});
    element->rotation = c.rotation;
    EXPECT_EQ(ShownRotation(*element), c.shown);

    const CRect box = RotatedTextBox(*element);
    const int32_t actual[4] = {box.left, box.top, box.right, box.bottom};
    const char edges[4] = {'L', 'T', 'R', 'B'};
    const bool across = c.end == 'L' || c.end == 'R';
    const double length = across ? c.glyphs[2] - c.glyphs[0] : c.glyphs[3] - c.glyphs[1];
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(edges[i]);
      const int32_t glyphs = ToTwips(c.glyphs[i]);
      if (edges[i] != c.end) {
        EXPECT_NEAR(actual[i], glyphs, tolerance);
        continue;
      }
      // Past the end of the text, so that it does not wrap, but not by much.
      const int32_t beyond = (i < 2 ? glyphs - actual[i] : actual[i] - glyphs);
      EXPECT_GE(beyond, -tolerance);
      EXPECT_LE(beyond, ToTwips(0.3 * length) + tolerance);
    }
  }
}

TEST_F(RunsTest, RotatedTextBoxIsEmptyForTextWrittenAsLines) {
  struct Case {
    int32_t pageRotation;
    int32_t rotation;
  };
  constexpr Case kCases[] = {{0, 0}, {90, 90}, {180, 180}, {270, 270}, {0, 45}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "page " << c.pageRotation << " text " << c.rotation);
    page.SetRotation(c.pageRotation);
    CRtfXmlText* element = Element({20, 400, 120, 418}, {"x"});
    element->rotation = c.rotation;
    EXPECT_TRUE(RotatedTextBox(*element).IsEmpty());
    EXPECT_EQ(WriteRotatedTextShape(*element), "");
  }
  CRtfXmlText orphan;
  orphan.rotation = 270;
  orphan.box = {20, 400, 120, 418};
  EXPECT_TRUE(RotatedTextBox(orphan).IsEmpty());
  EXPECT_EQ(ShownRotation(orphan), 0);
}

TEST_F(RunsTest, RotatedTextBoxLengthAtThePageEdge) {
  page.SetHeight(1188);
  struct Case {
    const char* name;
    int32_t rotation;
    CRect box;
    bool top;       // the edge checked: top, else bottom
    double expected;
  };
  const Case kCases[] = {
      // The text starts at 93.5 and needs 80 units up: the slack stops at the page's top.
      {"running up near the top", 90, {450, 80, 530, 98}, true, 0},
      // The text starts at 1093.5 and needs 80 units down: the slack stops at the page's bottom.
      {"running down near the bottom", 270, {675, 1080, 755, 1098}, false, 1188},
      // Text that runs off the page keeps its length.
      {"running down off the page", 270, {675, 1150, 755, 1168}, false, 1163.5 + 80},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    CRtfXmlText* element = Element(c.box, {"x"});
    element->rotation = c.rotation;
    const CRect box = RotatedTextBox(*element);
    EXPECT_EQ(c.top ? box.top : box.bottom, ToTwips(c.expected));
  }

  // Lengths of a corrupted intermediate beyond the 32-bit twips range saturate.
  CRtfXmlText* huge = Element({0, 0, 400000000, 18}, {"x"});
  huge->rotation = 270;
  EXPECT_EQ(RotatedTextBox(*huge).bottom, INT32_MAX);
}

TEST_F(RunsTest, RotatedTextBoxMeasuresTextOfABoxWithoutLength) {
  // Text turned on a turned page may reach layout with a box of width 0.
  page.SetWidth(1188);
  page.SetHeight(918);
  page.SetRotation(90);
  // Six letters: 6 units each at 10 points with the fake font service.
  CRtfXmlText* measured = Element({750, 590, 750, 604}, {"abcdef"});
  measured->rotation = 180;  // shown running up
  CRect box = RotatedTextBox(*measured);
  EXPECT_NEAR(box.bottom - box.top, ToTwips(1.25 * 36), 1);

  // Without a font: half the line height per letter.
  CRtfXmlText* unmeasured = Element({750, 590, 750, 610}, {"abcdef"});
  unmeasured->rotation = 180;
  unmeasured->fontTable = nullptr;
  box = RotatedTextBox(*unmeasured);
  EXPECT_NEAR(box.bottom - box.top, ToTwips(1.25 * 60), 1);
}

TEST_F(RunsTest, RotatedTextShapeIsATextBox) {
  model.colorTable.AddColor(0, 0, 255);
  RtfColorData* red = model.colorTable.AddColor(255, 0, 0);
  CRtfXmlText* element = Element({20, 400, 120, 418}, {"Down <#dsAnchor#doc.xml#1~dsAnchor#>here</~dsAnchor#>"});
  element->rotation = 270;
  element->colorIndex = red->index;
  element->words.GetHead()->colorIndex = red->index;
  element->words.GetHead()->style = kStyleBold;

  const CRect box = RotatedTextBox(*element);
  const std::string first = WriteRotatedTextShape(*element);
  const int32_t id = LastRotatedShapeId();
  ASSERT_GT(id, 0);
  const std::string expected =
      "\n{\\shp{\\*\\shpinst\\shpleft" + std::to_string(box.left) + "\\shptop" + std::to_string(box.top) +
      "\\shpright" + std::to_string(box.right) + "\\shpbottom" + std::to_string(box.bottom) +
      "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1\\shpz0\\shplid" + std::to_string(id) +
      "\n{\\sp{\\sn shapeType}{\\sv 202}}"
      "\n{\\sp{\\sn fLine}{\\sv 0}}"
      "\n{\\sp{\\sn fFilled}{\\sv 0}}"
      "\n{\\sp{\\sn dxTextLeft}{\\sv 0}}"
      "\n{\\sp{\\sn dyTextTop}{\\sv 0}}"
      "\n{\\sp{\\sn dxTextRight}{\\sv 0}}"
      "\n{\\sp{\\sn dyTextBottom}{\\sv 0}}"
      "\n{\\sp{\\sn txflTextFlow}{\\sv 1}}"
      "\n{\\shptxt\\pard\\plain \\fs20\\cf" + std::to_string(red->index) + "\\f0\\charscalex100\\b {Down "
      "{\\field{\\*\\fldinst{HYPERLINK \"#1\"}}{\\fldrslt {here}}}}\\b0 \\par}}}\n";
  EXPECT_EQ(first, expected);

  // The counter is process-wide and only moves on.
  WriteRotatedTextShape(*element);
  EXPECT_EQ(LastRotatedShapeId(), id + 1);
}

TEST_F(RunsTest, RotatedTextShapeKindFollowsTheShownDirection) {
  struct Case {
    int32_t pageRotation;
    int32_t rotation;
    const char* text;
    const char* kind;  // the property that tells the kind of shape
  };
  constexpr Case kCases[] = {
      {0, 90, "x", "{\\sn txflTextFlow}{\\sv 2}"},   {0, 270, "x", "{\\sn txflTextFlow}{\\sv 1}"},
      {90, 0, "x", "{\\sn txflTextFlow}{\\sv 1}"},   {180, 270, "x", "{\\sn txflTextFlow}{\\sv 2}"},
      {270, 90, "x", "{\\sn txflTextFlow}{\\sv 2}"}, {0, 180, "x", "{\\sn shapeType}{\\sv 136}"},
      {90, 270, "x", "{\\sn shapeType}{\\sv 136}"},  {180, 0, "x", "{\\sn shapeType}{\\sv 136}"},
      // Hebrew letters stand upright: a text box without a flow.
      {0, 180, "\\uc1\\u1488X", "{\\sn shapeType}{\\sv 202}"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "page " << c.pageRotation << " text " << c.rotation << " " << c.text);
    page.SetRotation(c.pageRotation);
    CRtfXmlText* element = Element({300, 400, 400, 418}, {c.text});
    element->rotation = c.rotation;
    const std::string shape = WriteRotatedTextShape(*element);
    EXPECT_NE(shape.find(c.kind), std::string::npos) << shape;
    const bool wordArt = shape.find("{\\sv 136}") != std::string::npos;
    EXPECT_EQ(shape.find("\\shptxt") != std::string::npos, !wordArt);
    if (std::string_view(c.text) != "x") {
      EXPECT_EQ(shape.find("txflTextFlow"), std::string::npos);
    }
  }
}

TEST_F(RunsTest, UpsideDownTextIsFlippedWordArt) {
  model.colorTable.AddColor(0, 0, 255);
  RtfColorData* red = model.colorTable.AddColor(255, 0, 0);
  // Stored last letter first, as the extraction stores text turned upside
  // down: it reads "a€b{c\d".
  CRtfXmlText* element = Element({600, 428, 675, 442}, {"d\\c\\{b\\uc1\\u8364Xa"});
  element->rotation = 180;
  element->colorIndex = red->index;
  element->words.GetHead()->style = kStyleBold | kStyleItalic;

  const CRect box = RotatedTextBox(*element);
  const std::string shape = WriteRotatedTextShape(*element);
  const std::string expected =
      "\n{\\shp{\\*\\shpinst\\shpleft" + std::to_string(box.left) + "\\shptop" + std::to_string(box.top) +
      "\\shpright" + std::to_string(box.right) + "\\shpbottom" + std::to_string(box.bottom) +
      "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1\\shpz0\\shplid" + std::to_string(LastRotatedShapeId()) +
      "\n{\\sp{\\sn shapeType}{\\sv 136}}"
      "\n{\\sp{\\sn fFlipH}{\\sv 1}}"
      "\n{\\sp{\\sn fFlipV}{\\sv 1}}"
      "\n{\\sp{\\sn gtextUNICODE}{\\sv a\\uc1\\u8364Xb\\{c\\\\d}}"
      "\n{\\sp{\\sn gtextFont}{\\sv Times New Roman}}"
      "\n{\\sp{\\sn fGtext}{\\sv 1}}"
      "\n{\\sp{\\sn gtextFStretch}{\\sv 1}}"
      "\n{\\sp{\\sn gtextFBold}{\\sv 1}}"
      "\n{\\sp{\\sn gtextFItalic}{\\sv 1}}"
      "\n{\\sp{\\sn gtextFUnderline}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFShadow}{\\sv 0}}"
      "\n{\\sp{\\sn fillColor}{\\sv 255}}"
      "\n{\\sp{\\sn fFilled}{\\sv 1}}"
      "\n{\\sp{\\sn fLine}{\\sv 0}}}}\n";
  EXPECT_EQ(shape, expected);

  // Without font and colour tables: no font name, black.
  element->fontTable = nullptr;
  element->colorTable = nullptr;
  const std::string bare = WriteRotatedTextShape(*element);
  EXPECT_NE(bare.find("{\\sn gtextFont}{\\sv }"), std::string::npos);
  EXPECT_NE(bare.find("{\\sn fillColor}{\\sv 0}"), std::string::npos);
}

TEST_F(RunsTest, TextMarked180IsWrittenInReadingOrder) {
  struct Case {
    const char* name;
    int32_t pageRotation;
    std::vector<std::string> words;
    const char* text;  // in the shape
  };
  const Case kCases[] = {
      // Shown running up on a page turned by 90: a text box whose words each read backwards as stored.
      {"words of turned text", 90, {"cba", "fed"}, "{abc}\\fs20\\cf0\\f0\\charscalex100 {def}"},
      {"escapes stay whole", 90, {"\\}\\uc1\\u8364X\\{"}, "{\\{\\uc1\\u8364X\\}}"},
      {"Hebrew letters are stored in reading order", 0, {"\\uc1\\u1488X\\uc1\\u1489X"},
       "{\\uc1\\u1488X\\uc1\\u1489X}"},
      {"links keep their order", 90, {"<#dsAnchor#http://a~dsAnchor#>ba</~dsAnchor#>"}, "{\\fldrslt {ba}}"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    page.SetRotation(c.pageRotation);
    CRtfXmlText* element = Element({300, 400, 400, 418}, c.words);
    element->rotation = 180;
    const std::string shape = WriteRotatedTextShape(*element);
    EXPECT_NE(shape.find(c.text), std::string::npos) << shape;
  }
}

TEST_F(RunsTest, WriteTextElementChoosesByRotation) {
  const std::string line = "\\fs20\\cf0\\f0\\charscalex100 {x}";
  struct Case {
    int32_t pageRotation;
    int32_t rotation;
    bool line;   // written as a line of runs
    bool shape;  // written as a turned text shape
  };
  constexpr Case kCases[] = {
      {0, 0, true, false},     {0, 270, false, true},   {0, 180, false, true},  {0, 90, false, true},
      {90, 90, true, false},   {90, 0, false, true},    {180, 180, true, false}, {180, 0, false, true},
      {270, 270, true, false}, {270, 90, false, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "page " << c.pageRotation << " text " << c.rotation);
    page.SetRotation(c.pageRotation);
    CRtfXmlText* element = Element({300, 400, 400, 600}, {"x"});
    element->rotation = c.rotation;
    const std::string out = WriteTextElement(*element);
    EXPECT_EQ(out == line, c.line);
    EXPECT_EQ(out.starts_with("\n{\\shp"), c.shape);
    if (!c.line && !c.shape) {
      EXPECT_EQ(out, "");
    }
  }
  CRtfXmlText orphan;
  orphan.AddWord()->text = "x";
  EXPECT_EQ(WriteTextElement(orphan), "");
}

TEST_F(RunsTest, PerElementLayoutWriters) {
  CRtfXmlText* element = Element({100, 200, 140, 214}, {"a\\b", "<#dsAnchor#u~dsAnchor#>c</~dsAnchor#>"});
  CRtfXmlText* piece = Element({150, 200, 170, 214}, {"d"}, 12);
  piece->words.GetHead()->fontIndex = 2;
  element->Pieces().AddTail(piece);

  // 100 * 40/3 = 1333, 40 * 1.15 = 46 -> 613, 14 * 1.15 = 16.1 -> 214.
  EXPECT_EQ(WritePositionedFrames(*element),
            "\\pard \\pvpg\\phpg\\posx1333\\posy2666\\absw613\\absh214\\nowrap "
            "\\fs20\\cf0\\f0\\charscalex100 {a\\\\b}\\fs20\\cf0\\f0\\charscalex100 "
            "{{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {c}}}}\\par"
            "\\pard \\pvpg\\phpg\\posx2000\\posy2666\\absw306\\absh214\\nowrap "
            "\\fs24\\cf0\\f2\\charscalex100 {d}\\par");
  EXPECT_EQ(WriteStyledParagraph(*element),
            "\\pard \\fs20\\cf0\\f0\\charscalex100 {a\\\\b}\\fs20\\cf0\\f0\\charscalex100 "
            "{{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {c}}}}\\fs24\\cf0\\f2\\charscalex100 {d}\\par");
  EXPECT_EQ(WritePlainParagraph(*element), "\\pard \\f0 {a\\\\b}\\f0 {c}\\f2 {d}\\par");
}

}  // namespace
}  // namespace malvo
