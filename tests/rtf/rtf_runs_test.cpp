// Tests of rtf/rtf_runs.cpp: character runs, links, lines with superscripts,
// subscripts and gaps, rotated text shapes and the per-element writers.

#include "rtf/rtf_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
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

struct BoxCase {
  const char* name;
  int32_t pageRotation;
  int32_t rotation;
  CRect box;
  CRect expected;
};

const BoxCase kBoxCases[] = {
    {"upright", 0, 0, {20, 400, 34, 600}, {}},
    {"running up the page", 0, 90, {20, 400, 34, 600}, {}},
    {"running down the page", 0, 270, {20, 400, 34, 600}, {273, 5466, 464, 8199 + 5466}},
    // left = ToTwips(300 - 2.5 * 100 - 50) = 0, width ToTwips(250) = 3416, height ToTwips(20) = 273
    {"upside down", 0, 180, {300, 100, 400, 120}, {0, 1366, 3416, 1639}},
    {"upside down left of the margin", 0, 180, {100, 100, 200, 120}, {-2733, 1366, 683, 1639}},
    {"rotated page", 90, 270, {20, 400, 34, 600}, {}},
    // Regression: lengths of a corrupted intermediate beyond the 32-bit twips
    // range were an undefined conversion; they saturate.
    {"beyond the twips range", 0, 270, {0, 0, 10, 200000000}, {0, 0, 136, INT32_MAX}},
    {"page turned upside down", 180, 0, {20, 400, 34, 600}, {}},
};

TEST_F(RunsTest, RotatedTextBoxCases) {
  for (const BoxCase& c : kBoxCases) {
    SCOPED_TRACE(c.name);
    page.SetRotation(c.pageRotation);
    CRtfXmlText* element = Element(c.box, {"x"});
    element->rotation = c.rotation;
    EXPECT_EQ(RotatedTextBox(*element), c.expected);
  }
}

TEST_F(RunsTest, RotatedTextBoxWithoutPageIsEmpty) {
  CRtfXmlText element;
  element.rotation = 270;
  element.box = {20, 400, 34, 600};
  EXPECT_TRUE(RotatedTextBox(element).IsEmpty());
}

TEST_F(RunsTest, RotatedTextShape) {
  model.colorTable.AddColor(0, 0, 255);
  RtfColorData* red = model.colorTable.AddColor(255, 0, 0);
  CRtfXmlText* element = Element({20, 400, 34, 600}, {"Down <#dsAnchor#doc.xml#1~dsAnchor#>here</~dsAnchor#>"});
  element->rotation = 270;
  element->colorIndex = red->index;

  const std::string first = WriteRotatedTextShape(*element);
  const int32_t id = LastRotatedShapeId();
  ASSERT_GT(id, 0);
  const std::string expected =
      "\n{\\shp{\\*\\shpinst\\shpleft273\\shptop5466\\shpright464\\shpbottom13665\\shpbxpage\\shpbypage"
      "\\shpwr3\\shpfblwtxt1\\shpz0\\shplid" + std::to_string(id) +
      "\n{\\sp{\\sn fBehindDocument}{\\sv 1}}"
      "\n{\\sp{\\sn ShapeType}{\\sv 136}}"
      "\n{\\sp{\\sn fFlipH}{\\sv 0}}"
      "\n{\\sp{\\sn fFlipV}{\\sv 0}}"
      "\n{\\sp{\\sn Rotation}{\\sv 23592960}}"
      "\n{\\sp{\\sn gTextUNICODE}{\\sv \\fs20\\cf0\\f0\\charscalex100 {Down "
      "{\\field{\\*\\fldinst{HYPERLINK \"#1\"}}{\\fldrslt {here}}}}}}"
      "\n{\\sp{\\sn gtextFont}{\\sv Times New Roman}}"
      "\n{\\sp{\\sn fGtext}{\\sv 1}}"
      "\n{\\sp{\\sn gtextFVertical}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFKern}{\\sv 1}}"
      "\n{\\sp{\\sn gtextFTight}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFStretch}{\\sv 1}}"
      "\n{\\sp{\\sn gtextFShrinkFit}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFBestFit}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFNormalize}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFDxMeasure}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFBold}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFItalic}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFUnderline}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFShadow}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFSmallcaps}{\\sv 0}}"
      "\n{\\sp{\\sn gtextFStrikethrough}{\\sv 0}}"
      "\n{\\sp{\\sn fColumnLineOK}{\\sv 0}}"
      "\n{\\sp{\\sn fillColor}{\\sv 255}}"
      "\n{\\sp{\\sn fRecolorFillAsPicture}{\\sv 0}}"
      "\n{\\sp{\\sn fUseShapeAnchor}{\\sv 0}}"
      "\n{\\sp{\\sn fFilled}{\\sv 1}}"
      "\n{\\sp{\\sn fHitTestFill}{\\sv 1}}"
      "\n{\\sp{\\sn fillShape}{\\sv 1}}"
      "\n{\\sp{\\sn fillUseRect}{\\sv 0}}"
      "\n{\\sp{\\sn fLineUseShapeAnchor}{\\sv 0}}"
      "\n{\\sp{\\sn fLine}{\\sv 0}}"
      "\n{\\sp{\\sn shadowColor}{\\sv 8816262}}"
      "\n{\\sp{\\sn fShadow}{\\sv 0}}"
      "\n{\\sp{\\sn fshadowObscured}{\\sv 0}}"
      "\n{\\sp{\\sn fc3DConstrainRotation}{\\sv 1}}"
      "\n{\\sp{\\sn fc3DRotationCenterAuto}{\\sv 1}}"
      "\n{\\sp{\\sn fAllowOverlap}{\\sv 1}}}}\n";
  EXPECT_EQ(first, expected);

  // The counter is process-wide and only moves on.
  WriteRotatedTextShape(*element);
  EXPECT_EQ(LastRotatedShapeId(), id + 1);
}

TEST_F(RunsTest, RotatedTextShapeWithoutTablesUsesNoFontAndBlack) {
  CRtfXmlText* element = Element({20, 400, 34, 600}, {"x"});
  element->rotation = 270;
  element->fontTable = nullptr;
  element->colorTable = nullptr;
  const std::string shape = WriteRotatedTextShape(*element);
  EXPECT_NE(shape.find("{\\sn gtextFont}{\\sv }"), std::string::npos);
  EXPECT_NE(shape.find("{\\sn fillColor}{\\sv 0}"), std::string::npos);
}

TEST_F(RunsTest, WriteTextElementChoosesByRotation) {
  const std::string line = "\\fs20\\cf0\\f0\\charscalex100 {x}";
  struct Case {
    int32_t pageRotation;
    int32_t rotation;
    bool line;   // written as a line of runs
    bool shape;  // written as a rotated text shape
  };
  constexpr Case kCases[] = {
      {0, 0, true, false},    {0, 270, false, true},  {0, 180, false, true},
      {0, 90, false, false},  // text running up the page produces nothing
      {90, 90, true, false},  {90, 0, false, false},  // a rotated page never gets shapes
      {180, 180, true, false}, {270, 270, true, false},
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

  // 100 * 13.6666 = 1366, 40 * 1.15 = 46 -> 628, 14 * 1.15 = 16.1 -> 220.
  EXPECT_EQ(WritePositionedFrames(*element),
            "\\pard \\pvpg\\phpg\\posx1366\\posy2733\\absw628\\absh220\\nowrap "
            "\\fs20\\cf0\\f0\\charscalex100 {a\\\\b}\\fs20\\cf0\\f0\\charscalex100 "
            "{{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {c}}}}\\par"
            "\\pard \\pvpg\\phpg\\posx2049\\posy2733\\absw314\\absh220\\nowrap "
            "\\fs24\\cf0\\f2\\charscalex100 {d}\\par");
  EXPECT_EQ(WriteStyledParagraph(*element),
            "\\pard \\fs20\\cf0\\f0\\charscalex100 {a\\\\b}\\fs20\\cf0\\f0\\charscalex100 "
            "{{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {c}}}}\\fs24\\cf0\\f2\\charscalex100 {d}\\par");
  EXPECT_EQ(WritePlainParagraph(*element), "\\pard \\f0 {a\\\\b}\\f0 {c}\\f2 {d}\\par");
}

}  // namespace
}  // namespace malvo
