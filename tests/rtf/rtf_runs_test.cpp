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

// The formatting of a word of the test elements: the default face and colour.
std::string Head(int size, const char* direction = "\\ltrch", int scale = 100) {
  return std::string(direction) + "\\fs" + std::to_string(2 * size) + "\\afs" + std::to_string(2 * size) +
         "\\cf0\\f0\\af0\\charscalex" + std::to_string(scale);
}

// A plain run of text at `size` points.
std::string PlainRun(const std::string& text, int size = 10) { return Head(size) + " {" + text + "}"; }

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
     "\\ltrch\\fs24\\afs24\\cf2\\f3\\af3\\charscalex100\\b \\i \\ul {text}\\b0 \\i0 \\ul0 "},
    {"no style bits", 0, 10, 0, 0, 100, "x", 0, false, "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {x}"},
    {"wide scale", 0, 10, 0, 0, 150, "x", 0, false, "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex150 {x}"},
    {"scale above 127 read unsigned", 0, 10, 0, 0, 200, "x", 0, false,
     "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex200 {x}"},
    {"shadow and other bits ignored", 0x40 | 0x10, 10, 0, 0, 100, "x", 0, false,
     "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100\\shad {x}\\shad0 "},
    {"brace escapes kept, lone backslash doubled", 0, 10, 0, 0, 100, "a\\b \\{c\\}", 0, false,
     "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {a\\\\b \\{c\\}}"},
    {"unicode escape kept", 0, 10, 0, 0, 100, "\\uc1\\u8364X", 0, false,
     "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {\\uc1\\u8364X}"},
    // Raised and lowered by half-points, at the word's own size.
    {"raised run", 0, 10, 1, 2, 100, "2", 9, false, "\\ltrch\\fs20\\afs20\\cf1\\f2\\af2\\charscalex100\\up9 {2}"},
    {"lowered run", 1, 10, 0, 0, 100, "2", -9, false,
     "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100\\dn9\\b {2}\\b0 "},
    // Right-to-left letters: \rtlch, and bold for the associated font too.
    {"right to left", 1, 10, 0, 0, 100, "\\uc1\\u1575X\\uc1\\u1604X", 0, false,
     "\\rtlch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100\\b\\ab {\\uc1\\u1575X\\uc1\\u1604X}\\b0\\ab0 "},
    {"Hebrew", 2, 10, 0, 0, 100, "\\uc1\\u1488X", 0, false,
     "\\rtlch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100\\i\\ai {\\uc1\\u1488X}\\i0\\ai0 "},
    {"trim", 0, 10, 0, 0, 100, "  x y ", 0, true, "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {x y}"},
    // Word processors widen each blank of a run of blanks in one group.
    {"no trim keeps blanks, kept apart", 0, 10, 0, 0, 100, "  x ", 0, false,
     "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 { {} x }"},
    {"blanks inside kept apart", 0, 10, 0, 0, 100, "a   b", 0, false,
     "\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {a {} {} b}"},
    {"negative index printed unsigned", 0, 10, -1, 0, 100, "x", 0, false,
     "\\ltrch\\fs20\\afs20\\cf4294967295\\f0\\af0\\charscalex100 {x}"},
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
  EXPECT_EQ(WriteRuns(*element), PlainRun("a") + PlainRun("b"));
}

struct LinkCase {
  const char* name;
  const char* input;
  const char* expected;
};

constexpr LinkCase kLinkCases[] = {
    {"empty", "", ""},
    {"no marker", "plain {text}", "plain {text}"},
    // A place in the document is a bookmark: "\\l" links to it.
    {"link into the document loses the file name", "<#dsAnchor#doc.xml#3~dsAnchor#>page 3</~dsAnchor#>",
     "{\\field{\\*\\fldinst{HYPERLINK \\\\l \"3\"}}{\\fldrslt {page 3}}}"},
    {"bookmark target", "see <#dsAnchor##sec_2~dsAnchor#>two</~dsAnchor#>",
     "see {\\field{\\*\\fldinst{HYPERLINK \\\\l \"sec_2\"}}{\\fldrslt {two}}}"},
    // A quote would end the field's target.
    {"quote in the target", "<#dsAnchor#http://a/\"b\"~dsAnchor#>x</~dsAnchor#>",
     "{\\field{\\*\\fldinst{HYPERLINK \"http://a/%22b%22\"}}{\\fldrslt {x}}}"},
    // The words of a line are runs of their own: one field for a link that
    // goes on over blanks, two when text that is not linked stands between.
    {"a link inside a word's group stays a field of its own",
     "{<#dsAnchor#u~dsAnchor#>a</~dsAnchor#>}{\\fs20  }<#dsAnchor#u~dsAnchor#>{b}</~dsAnchor#>",
     "{{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {a}}}}{\\fs20  }"
     "{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {{b}}}}"},
    {"link over words with blanks between", "<#dsAnchor#u~dsAnchor#>{a}</~dsAnchor#>{\\fs20\\expndtw-5  } <#dsAnchor#u~dsAnchor#>{b}</~dsAnchor#>",
     "{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {{a}{\\fs20\\expndtw-5  } {b}}}}"},
    {"text between links keeps them apart", "<#dsAnchor#u~dsAnchor#>{a}</~dsAnchor#>{x}<#dsAnchor#u~dsAnchor#>{b}</~dsAnchor#>",
     "{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {{a}}}}{x}{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {{b}}}}"},
    {"a character escape is text", "<#dsAnchor#u~dsAnchor#>{a}</~dsAnchor#>{\\uc1\\u8211X}<#dsAnchor#u~dsAnchor#>{b}</~dsAnchor#>",
     "{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {{a}}}}{\\uc1\\u8211X}{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {{b}}}}"},
    {"other targets stay apart", "<#dsAnchor#u~dsAnchor#>{a}</~dsAnchor#> <#dsAnchor#v~dsAnchor#>{b}</~dsAnchor#>",
     "{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {{a}}}} {\\field{\\*\\fldinst{HYPERLINK \"v\"}}{\\fldrslt {{b}}}}"},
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
  CRect entry;
  uint16_t size;
  ScriptPlacement expected;
};

// Against a 12-point reference spanning top 0 to bottom 18: its baseline
// lies a descent (22 % of the height) above its bottom, at 14.04.
const ScriptCase kScriptCases[] = {
    // Baseline 7.36: 6.68 units (9 half-points) higher.
    {"smaller and raised", {60, -2, 66, 10}, 8, {EScript::kSuperscript, 9}},
    {"smaller and lowered", {60, 8, 66, 20}, 8, {EScript::kSubscript, -4}},
    // The box of a smaller size on the line's baseline ends higher up.
    {"smaller on the baseline", {60, 5, 66, 17}, 8, {EScript::kNeither, 0}},
    {"smaller, raised by too little", {60, 4, 66, 16}, 8, {EScript::kNeither, 0}},
    // The E of the TeX logo: the line's size, the whole box 4 units lower.
    {"same size lowered", {60, 4, 70, 22}, 12, {EScript::kNeither, -5}},
    {"almost the same size raised", {60, -5, 70, 12}, 11, {EScript::kNeither, 8}},
    // A face with a taller ascent and a deeper descent on the same baseline.
    {"same size, taller box", {60, -4, 70, 22}, 12, {EScript::kNeither, 0}},
    {"shift limited to the piece's size", {60, -100, 66, -88}, 8, {EScript::kSuperscript, 16}},
    {"far outside the 32-bit range", {-2000000000, 2000000000, 2100000000, 2100000000}, 12, {EScript::kNeither, -24}},
    {"empty box", {60, 5, 60, 5}, 8, {EScript::kNeither, 0}},
};

TEST_F(RunsTest, ClassifyScriptCases) {
  CRtfXmlText* reference = Element({0, 0, 60, 18}, {"base"}, 12);
  for (const ScriptCase& c : kScriptCases) {
    SCOPED_TRACE(c.name);
    CRtfXmlText* entry = Element(c.entry, {"2"}, c.size);
    const ScriptPlacement placement = ClassifyScript(*entry, *reference);
    EXPECT_EQ(placement.kind, c.expected.kind);
    EXPECT_EQ(placement.shift, c.expected.shift);
  }
  EXPECT_EQ(ClassifyScript(*reference, *reference).kind, EScript::kNeither);
  // A face whose boxes reach less high and deeper: the whole box lies lower
  // on the same baseline. Before, such short words became subscripts.
  CRtfXmlText* otherFace = Element({60, 2, 80, 20}, {"one"}, 12);
  otherFace->fontIndex = 1;
  EXPECT_EQ(ClassifyScript(*otherFace, *reference).shift, 0);
  otherFace->fontIndex = 0;
  EXPECT_EQ(ClassifyScript(*otherFace, *reference).shift, -3);
}

// With the fake font service a blank is half an em wide: 100 twips at 10
// points. A text box is one unit wider than its text, so the gap is one
// unit more than the boxes leave.
TEST_F(RunsTest, FillGapWithOneBlankAsWideAsTheGap) {
  struct Case {
    int64_t gap;
    const char* blank;  // after the scale
    int32_t spacing;
  };
  const Case kCases[] = {
      {10, "100\\expndtw46  }", 0},  // 146 twips: the blank and 46 more
      {8, "100\\expndtw20  }", 0},   // 120 twips
      {4, "66  }", 0},               // 66 twips: the blank narrowed to 66 %
      {3, "53  }", 0},               // 53 twips: still a word space
      {2, nullptr, 40},              // less than half a blank: letters set apart
      {1, nullptr, 26},
      {0, nullptr, 0},               // touching
      {-5, nullptr, 0},
      {INT64_C(4000000000), "100\\expndtw2147483547  }", 0},  // only a corrupted file comes near it
  };
  CRtfXmlText* previous = Element({0, 0, 10, 30}, {"a"});
  const std::string head = "{\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex";
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.gap);
    const GapFill fill = FillGap(*previous, c.gap);
    EXPECT_EQ(fill.blank, c.blank ? head + c.blank : "");
    EXPECT_EQ(fill.spacing, c.spacing);
  }
}

TEST_F(RunsTest, FillGapTakesTheScaleAndFormatOfThePreviousWord) {
  CRtfXmlText* previous = Element({0, 0, 10, 30}, {"a", "b"});
  TRtfWord<void>& last = *previous->words.GetTail();
  last.hScale = 50;
  last.fontSize = 12;
  // 146 twips; a blank of 12 points at half width is 60 twips.
  EXPECT_EQ(FillGap(*previous, 10).blank, "{\\ltrch\\fs24\\afs24\\cf0\\f0\\af0\\charscalex50\\expndtw86  }");
  EXPECT_EQ(FillGap(*Element({0, 0, 10, 30}, {}), 10).blank, "");
}

// Beside a part set at another size the narrower blank tells a word space:
// a 4-unit gap (66 twips) after a glyph at 20 points (a blank of 200 twips)
// is a word space when 10-point text follows, and the blank keeps the
// glyph's format. Before, only the glyph's blank counted and the word was
// glued to it.
TEST_F(RunsTest, FillGapJudgesAWordSpaceByTheNarrowerBlank) {
  CRtfXmlText* glyph = Element({0, 0, 10, 30}, {"G"}, 20);
  CRtfXmlText* text = Element({14, 0, 60, 30}, {"with"}, 10);
  CRtfXmlText* large = Element({14, 0, 60, 30}, {"WITH"}, 20);
  EXPECT_EQ(FillGap(*glyph, 4).spacing, 66);
  EXPECT_EQ(FillGap(*glyph, 4, large).spacing, 66);
  EXPECT_EQ(FillGap(*glyph, 4, text).blank, "{\\ltrch\\fs40\\afs40\\cf0\\f0\\af0\\charscalex33  }");
  // The other way round the text's own blank is the narrower one already.
  EXPECT_EQ(FillGap(*text, 4, glyph).blank, "{\\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex66  }");
  // Without words the next part changes nothing.
  EXPECT_EQ(FillGap(*glyph, 4, Element({14, 0, 60, 30}, {})).spacing, 66);

  glyph->Pieces().AddTail(text);
  EXPECT_EQ(WriteLine(*glyph), Head(20) + " {G}{" + Head(20, "\\ltrch", 33) + "  }" + PlainRun("with"));
}

// Letters set apart keep their distance as character spacing after the
// last character; before, any gap became blanks ("LX GW").
TEST_F(RunsTest, WriteLineSpacesLettersSetApartWithoutBlanks) {
  CRtfXmlText* element = Element({0, 0, 20, 30}, {"L", "X"});
  CRtfXmlText* piece = Element({22, 0, 40, 30}, {"GW"});
  element->Pieces().AddTail(piece);
  EXPECT_EQ(WriteLine(*element), PlainRun("L") + Head(10) + " {{\\expndtw40 X}}" + PlainRun("GW"));
  // An escape or an escaped brace at the end is one character.
  EXPECT_EQ(FormatRunSpaced(*Element({}, {"a\\uc1\\u8364X"})->words.GetHead(), 0, false, 7),
            Head(10) + " {a{\\expndtw7 \\uc1\\u8364X}}");
  EXPECT_EQ(FormatRunSpaced(*Element({}, {"a\\}"})->words.GetHead(), 0, false, 7),
            Head(10) + " {a{\\expndtw7 \\}}}");
  // A word that is a link as a whole has the link's markers around its run,
  // so that the links of a line's words can be one field.
  const std::string link = "<#dsAnchor#u~dsAnchor#>a</~dsAnchor#>";
  EXPECT_EQ(FormatRunSpaced(*Element({}, {link})->words.GetHead(), 0, false, 7),
            "<#dsAnchor#u~dsAnchor#>" + Head(10) + " {{\\expndtw7 a}}</~dsAnchor#>");
  const std::string partly = "see <#dsAnchor#u~dsAnchor#>a</~dsAnchor#>";
  EXPECT_EQ(FormatRunSpaced(*Element({}, {partly})->words.GetHead(), 0, false, 7), PlainRun(partly));
}

TEST_F(RunsTest, WriteLineOrdersPiecesAndPutsBlanksInGaps) {
  CRtfXmlText* element = Element({50, 0, 60, 30}, {"a"});
  CRtfXmlText* right = Element({70, 0, 80, 30}, {"b"});
  CRtfXmlText* left = Element({10, 0, 50, 30}, {"c"});
  element->Pieces().AddTail(right);
  element->Pieces().AddTail(left);

  // c touches a (no blank); b starts 10 units after a (146 twips with the box's extra unit).
  EXPECT_EQ(WriteLine(*element), PlainRun("c") + PlainRun("a") + "{" + Head(10) + "\\expndtw46  }" + PlainRun("b"));
  EXPECT_TRUE(right->layoutFlags & kFlagPlaced);
  EXPECT_TRUE(left->layoutFlags & kFlagPlaced);
  EXPECT_FALSE(element->layoutFlags & kFlagPlaced);
}

TEST_F(RunsTest, WriteLineElementGoesAfterPiecesWithTheSameLeftEdge) {
  CRtfXmlText* element = Element({10, 0, 20, 30}, {"a"});
  CRtfXmlText* piece = Element({10, 0, 20, 30}, {"b"});
  element->Pieces().AddTail(piece);
  EXPECT_EQ(WriteLine(*element), PlainRun("b") + PlainRun("a"));
}

// Before, the piece after a superscript lost its blank.
TEST_F(RunsTest, WriteLineSuperscriptAndTheGapAfterIt) {
  CRtfXmlText* element = Element({0, 0, 30, 30}, {"x"});
  CRtfXmlText* power = Element({30, 0, 35, 21}, {"2"}, 7);
  CRtfXmlText* after = Element({45, 0, 60, 30}, {"y"});
  element->Pieces().AddTail(after);
  element->Pieces().AddTail(power);

  // The 2 sits 7 units (9 half-points) higher at its own size; the gap
  // after it is set in its format (a 7-point blank is 70 twips).
  EXPECT_EQ(WriteLine(*element), PlainRun("x") + "{\\super " + Head(7) + "\\up9 {2}}" + "{" + Head(7) +
                                     "\\expndtw76  }" + PlainRun("y"));
  EXPECT_TRUE(power->layoutFlags & kFlagScript);
  EXPECT_FALSE(after->layoutFlags & kFlagScript);
}

TEST_F(RunsTest, WriteLineSubscript) {
  CRtfXmlText* element = Element({0, 0, 30, 30}, {"H"});
  CRtfXmlText* index = Element({30, 15, 35, 35}, {"2"}, 7);
  element->Pieces().AddTail(index);
  EXPECT_EQ(WriteLine(*element), PlainRun("H") + "{\\sub " + Head(7) + "\\dn10 {2}}");
  EXPECT_TRUE(index->layoutFlags & kFlagScript);
}

// The TeX logo: an E lowered at the line's size. Before, it became a shrunk
// subscript, the X an enlarged superscript, and "macros" lost its blank.
TEST_F(RunsTest, WriteLineMovesASameSizePieceWithoutResizingIt) {
  CRtfXmlText* element = Element({0, 0, 10, 18}, {"T"}, 12);
  CRtfXmlText* e = Element({9, 4, 19, 22}, {"E"}, 12);
  CRtfXmlText* x = Element({18, 0, 28, 18}, {"X"}, 12);
  CRtfXmlText* macros = Element({33, 0, 80, 18}, {"macros"}, 12);
  for (CRtfXmlText* piece : {e, x, macros}) element->Pieces().AddTail(piece);
  EXPECT_EQ(WriteLine(*element), PlainRun("T", 12) + "{" + Head(12) + "\\dn5 {E}}" + PlainRun("X", 12) + "{" + Head(12, "\\ltrch", 67) + "  }" +
                                     PlainRun("macros", 12));
  EXPECT_FALSE(e->layoutFlags & kFlagScript);
}

// A line read right to left is written from its right end; the gap lies
// between a piece's left edge and the next one's right edge.
TEST_F(RunsTest, WriteLineRightToLeftStartsAtTheRight) {
  CRtfXmlText* element = Element({60, 0, 90, 30}, {"\\uc1\\u1575X"});
  CRtfXmlText* left = Element({10, 0, 40, 30}, {"\\uc1\\u1576X"});
  element->Pieces().AddTail(left);
  EXPECT_TRUE(ReadsRightToLeft(*element));
  EXPECT_EQ(WriteLine(*element), Head(10, "\\rtlch") + " {\\uc1\\u1575X}{" + Head(10, "\\rtlch") +
                                     "\\expndtw180  }" + Head(10, "\\rtlch") + " {\\uc1\\u1576X}");
}

TEST_F(RunsTest, ReadsRightToLeftCountsStrongLetters) {
  struct Case {
    const char* text;
    bool expected;
  };
  constexpr Case kCases[] = {
      {"\\uc1\\u1575X\\uc1\\u1604X 12", true},   // Arabic letters and digits
      {"ab \\uc1\\u1488X", false},                 // more Latin letters
      {"\\uc1\\u1488X\\uc1\\u1489X ab", false},   // as many: left to right
      {"\\uc1\\u1809X\\uc1\\u1810X", true},       // Syriac
      {"\\uc1\\u65165X\\uc1\\u65166X", true},     // Arabic presentation forms
      {"12 .,", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadsRightToLeft(*Element({0, 0, 10, 10}, {c.text})), c.expected);
  }
}

TEST_F(RunsTest, WriteLineResolvesLinksAcrossPieces) {
  CRtfXmlText* element = Element({0, 0, 30, 30}, {"<#dsAnchor#doc.xml#2~dsAnchor#>see"});
  CRtfXmlText* piece = Element({30, 0, 60, 30}, {"more</~dsAnchor#>"});
  element->Pieces().AddTail(piece);
  EXPECT_EQ(WriteLine(*element),
            Head(10) + " {{\\field{\\*\\fldinst{HYPERLINK \\\\l \"2\"}}{\\fldrslt {see}" + PlainRun("more") + "}}}");
}

// Turned text. Glyph areas are where PDFs draw 12-point Helvetica (10-point
// Times in the row marked so) with each text matrix on pages of each
// /Rotate, in layout units of the page as shown (pdftotext word boxes times
// 1.5; the pages of tests/data/layout/turned-pages.pdf); the boxes are what
// layout hands over for those texts: the extracted position, the text's
// length (measured, or as drawn for text running to the left) and a line
// height of 18 (14 for 10 points).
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
    {"running up", 0, 90, {450, 725, 581, 743}, 90, {437.1, 595.9, 453.7, 738.0}, 'T'},
    {"upside down", 0, 180, {750, 950, 907, 968}, 180, {591.9, 959.3, 750.0, 975.9}, 'L'},
    {"running down", 0, 270, {225, 425, 377, 443}, 270, {221.3, 438.0, 237.9, 603.1}, 'B'},
    {"upside down (Times)", 0, 180, {600, 428, 675, 442}, 180, {524.6, 434.7, 600.0, 448.2}, 'L'},
    // A page shown at 90: text drawn upright in its own space runs down.
    {"drawn upright on a page shown at 90", 90, 0, {1050, 95, 1154, 113}, 270, {1046.3, 108.0, 1062.9, 220.0}, 'B'},
    {"drawn upside down on a page shown at 90", 90, 180, {225, 737, 371, 755}, 90, {212.1, 591.9, 228.7, 750.0},
     'T'},
    {"drawn running down on a page shown at 90", 90, 270, {750, 212, 914, 230}, 180, {584.9, 221.3, 750.0, 237.9},
     'L'},
    {"drawn upright on a page shown at 180", 180, 0, {810, 1037, 921, 1055}, 180, {698.0, 1046.3, 810.0, 1062.9},
     'L'},
    {"drawn running up on a page shown at 180", 180, 90, {468, 437, 599, 455}, 270, {464.3, 450.0, 480.9, 592.1},
     'B'},
    {"drawn running down on a page shown at 180", 180, 270, {693, 737, 845, 755}, 90, {680.1, 584.9, 696.7, 750.0},
     'T'},
    {"drawn upright on a page shown at 270", 270, 0, {138, 797, 242, 815}, 90, {125.1, 698.0, 141.7, 810.0}, 'T'},
    {"drawn running up on a page shown at 270", 270, 90, {738, 455, 879, 473}, 180, {595.9, 464.3, 738.0, 480.9},
     'L'},
    {"drawn upside down on a page shown at 270", 270, 180, {963, 155, 1109, 173}, 270, {959.3, 168.0, 975.9, 326.1},
     'B'},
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
      "\n{\\shptxt\\pard\\plain \\ltrch\\fs20\\afs20\\cf" + std::to_string(red->index) +
      "\\f0\\af0\\charscalex100\\b {Down "
      "{\\field{\\*\\fldinst{HYPERLINK \\\\l \"1\"}}{\\fldrslt {here}}}}\\b0 \\par}}}\n";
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
      {0, 90, "x", "{\\sn txflTextFlow}{\\sv 2}"},    {0, 270, "x", "{\\sn txflTextFlow}{\\sv 1}"},
      {90, 0, "x", "{\\sn txflTextFlow}{\\sv 1}"},    {180, 270, "x", "{\\sn txflTextFlow}{\\sv 2}"},
      {270, 0, "x", "{\\sn txflTextFlow}{\\sv 2}"},   {270, 180, "x", "{\\sn txflTextFlow}{\\sv 1}"},
      {0, 180, "x", "{\\sn shapeType}{\\sv 136}"},    {90, 270, "x", "{\\sn shapeType}{\\sv 136}"},
      {180, 0, "x", "{\\sn shapeType}{\\sv 136}"},    {270, 90, "x", "{\\sn shapeType}{\\sv 136}"},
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
  }
}

TEST_F(RunsTest, UpsideDownTextIsFlippedWordArt) {
  model.colorTable.AddColor(0, 0, 255);
  RtfColorData* red = model.colorTable.AddColor(255, 0, 0);
  // Text turned upside down is drawn, and stored, in reading order; before,
  // the extraction reversed it and the writer reversed it back.
  CRtfXmlText* element = Element({600, 428, 675, 442}, {"a\\uc1\\u8364Xb\\{c\\d"});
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

TEST_F(RunsTest, WriteTextElementChoosesByRotation) {
  const std::string line = PlainRun("x");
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

  // 100 * 40/3 = 1333, 40 * 1.15 = 46 -> 613, 14 * 1.15 = 16.1 -> 214. A
  // word that is a link as a whole has the field around its run.
  EXPECT_EQ(WritePositionedFrames(*element),
            "\\pard \\pvpg\\phpg\\posx1333\\posy2666\\absw613\\absh214\\nowrap " + PlainRun("a\\\\b") +
                "{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {" + PlainRun("c") + "}}}\\par"
                "\\pard \\pvpg\\phpg\\posx2000\\posy2666\\absw306\\absh214\\nowrap "
                "\\ltrch\\fs24\\afs24\\cf0\\f2\\af2\\charscalex100 {d}\\par");
  // The 10-unit gap before the piece is a word space: one blank.
  EXPECT_EQ(WriteStyledParagraph(*element),
            "\\pard " + PlainRun("a\\\\b") + "{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {" + PlainRun("c") + "}}}" +
                PlainRun(" ") + "\\ltrch\\fs24\\afs24\\cf0\\f2\\af2\\charscalex100 {d}\\par");
  EXPECT_EQ(WritePlainParagraph(*element), "\\pard \\f0 {a\\\\b}\\f0 {c}\\f0 { }\\f2 {d}\\par");
}

// The layouts that reuse the text read a line's parts in order and keep a
// blank in each word space (a justified line sets its words apart as parts
// of their own). Before, the parts were written as listed and without
// blanks: "LEGALSERVICES.DISTRIBUTIONOFTHIS".
TEST_F(RunsTest, StyledAndPlainParagraphsKeepWordSpaces) {
  struct Case {
    const char* what;
    std::vector<std::pair<CRect, const char*>> pieces;  // the element is "A" at 0..20
    const char* plain;                                  // the paragraph's text, "|" for each blank
  };
  const Case kCases[] = {
      {"word spaces, pieces listed out of order", {{{60, 0, 80, 30}, "C"}, {{30, 0, 50, 30}, "B"}}, "A|B|C"},
      {"letters set apart: no blank", {{{22, 0, 40, 30}, "B"}}, "AB"},
      {"touching", {{{20, 0, 40, 30}, "B"}}, "AB"},
      {"a blank of the text's own", {{{30, 0, 50, 30}, " B"}}, "A B"},
      {"a piece left of the element", {{{-30, 0, -10, 30}, "Z"}}, "Z|A"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CRtfXmlText* element = Element({0, 0, 20, 30}, {"A"});
    for (const auto& [box, text] : c.pieces) element->Pieces().AddTail(Element(box, {text}));
    std::string expected = "\\pard ";
    std::string styled = "\\pard ";
    for (const char* ch = c.plain; *ch != '\0'; ++ch) {
      if (*ch == '|') {
        expected += "\\f0 { }";
        styled += PlainRun(" ");
      } else if (*ch != ' ') {
        const std::string text = ch > c.plain && ch[-1] == ' ' ? std::string(" ") + *ch : std::string(1, *ch);
        expected += "\\f0 {" + text + "}";
        styled += PlainRun(text);
      }
    }
    EXPECT_EQ(WritePlainParagraph(*element), expected + "\\par");
    EXPECT_EQ(WriteStyledParagraph(*element), styled + "\\par");
  }
}

}  // namespace
}  // namespace malvo
