// Tests of model/text_measure.cpp: the plain text of words, their measurement
// and the shrink-to-fit rule.

#include "model/text_measure.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "fonts/system_font_service.h"
#include "model/rtf_document_model.h"
#include "tests/fonts/fake_font_service.h"

namespace malvo {
namespace {

using test::CFakeFontService;
using test::CScopedFontService;

// Checks the measuring functions in three steps. GetMeasureText turns a word's text into the plain
// text that is measured: it drops link markers, replaces unicode escapes and caches the first
// non-empty result in measureText. MeasureText turns a point size into a pixel height at 96 per
// inch and passes face, bold, italic and the plain text to the installed font service. FitFontSize
// shrinks an element's words one point at a time until they fit its width. CScopedFontService
// installs a fake or system service for its scope, and the fake records each call so the tests can
// check exactly what reached it.
TEST(GetMeasureText, PlainTextOfAWord) {
  struct Case {
    const char* what;
    const char* text;
    int size;
    const char* expected;
  };
  const Case cases[] = {
      {"plain text", "Hello", 10, "Hello"},
      {"brace escapes are measured as they stand", "\\{a\\}", 10, "\\{a\\}"},
      {"escape at size 10 is a blank", "x\\uc1\\u8364Xy", 10, "x y"},
      {"escape above size 10 is an s", "x\\uc1\\u8364Xy", 11, "xsy"},
      {"five characters still make an escape", "\\uc1\\u65535X", 12, "s"},
      {"no digits still make an escape", "\\uc1\\uX!", 12, "s!"},
      {"six characters are no escape", "\\uc1\\u123456X", 12, "\\uc1\\u123456X"},
      {"no X is no escape", "a\\uc1\\u12", 12, "a\\uc1\\u12"},
      {"a second escape after a non-escape", "\\uc1\\u1234567\\uc1\\u9X", 12, "\\uc1\\u1234567s"},
      {"two escapes", "\\uc1\\u1000X\\uc1\\u2000X", 9, "  "},
      {"a link keeps its visible text", "<#dsAnchor#http://a.b/~dsAnchor#>Click</~dsAnchor#> here", 10,
       "Click here"},
      {"two links", "<#dsAnchor#a~dsAnchor#>one</~dsAnchor#><#dsAnchor#b~dsAnchor#>two</~dsAnchor#>", 10,
       "onetwo"},
      {"closing marker alone", "a</~dsAnchor#>b", 10, "ab"},
      // Malformed markers: the work ends and nothing outside the text is read.
      {"opening marker without separator", "<#dsAnchor#target", 10, "target"},
      {"opening marker at the very end", "text<#dsAnchor#", 10, "text"},
      {"closing marker is no separator", "<#dsAnchor#target</~dsAnchor#>", 10, "target"},
      {"separator without opening marker", "a~dsAnchor#>b", 10, "a~dsAnchor#>b"},
      {"marker cut short", "<#dsAnch", 10, "<#dsAnch"},
  };
  for (const Case& c : cases) {
    CRtfXmlText element;
    TRtfWord<void>* word = element.AddWord();
    word->text = c.text;
    EXPECT_EQ(GetMeasureText(*word, c.size), c.expected) << c.what;
  }
}

TEST(GetMeasureText, TheFirstResultIsKeptWhateverTheSize) {
  CRtfXmlText element;
  TRtfWord<void>* word = element.AddWord();
  word->text = "a\\uc1\\u8364X";
  // The first result is cached, so size 14 still gives "a " rather than "as".
  EXPECT_EQ(GetMeasureText(*word, 9), "a ");
  EXPECT_EQ(word->measureText, "a ");
  EXPECT_EQ(GetMeasureText(*word, 14), "a ");

  // An empty result is not kept: the next call works it out again.
  TRtfWord<void>* link = element.AddWord();
  link->text = "<#dsAnchor#x~dsAnchor#>";
  // A link with no visible text yields an empty string, which is not cached.
  EXPECT_EQ(GetMeasureText(*link, 10), "");
  EXPECT_EQ(link->measureText, "");
  link->text = "now";
  EXPECT_EQ(GetMeasureText(*link, 10), "now");
}

TEST(MeasureText, SizeBecomesPixelHeightAtTheScreenResolution) {
  struct Case {
    int size;
    int pixelHeight;
  };
  const Case cases[] = {
      {6, 8},    // 6 * 96 / 72
      {9, 12},
      {10, 13},  // 13.33 rounds down
      {11, 15},  // measured at its own size: 14.67 rounds up
      {12, 17},  // measured one point larger: 13 * 96 / 72 = 17.33
      {14, 20},
      {72, 97},
  };
  // Calls are cleared before each measurement, so exactly one call per word is expected.
  CFakeFontService fake({});
  CScopedFontService scope(fake);
  for (const Case& c : cases) {
    CRtfXmlText element;
    TRtfWord<void>* word = element.AddWord();
    word->text = "abc";
    fake.calls.clear();
    MeasureText(*word, c.size, "Arial");
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].pixelHeight, c.pixelHeight) << c.size;
  }
}

TEST(MeasureText, StyleFaceAndPlainTextReachTheService) {
  struct Case {
    int8_t style;
    bool bold;
    bool italic;
  };
  // Only the bold and italic bits reach the service; underline alone sets neither.
  const Case cases[] = {{0, false, false}, {kStyleBold, true, false}, {kStyleItalic, false, true},
                        {kStyleBold | kStyleItalic | kStyleUnderline, true, true}, {kStyleUnderline, false, false}};
  CFakeFontService fake({});
  CScopedFontService scope(fake);
  for (const Case& c : cases) {
    CRtfXmlText element;
    TRtfWord<void>* word = element.AddWord();
    word->text = "x\\uc1\\u8364X";
    word->style = c.style;
    fake.calls.clear();
    TextExtent extent = MeasureText(*word, 11, "Some Face");
    ASSERT_EQ(fake.calls.size(), 1u);
    EXPECT_EQ(fake.calls[0].bold, c.bold) << int(c.style);
    EXPECT_EQ(fake.calls[0].italic, c.italic) << int(c.style);
    EXPECT_EQ(fake.calls[0].face, "Some Face");
    EXPECT_EQ(fake.calls[0].text, "xs");
    // The fake's width is the byte count times half the pixel height, plus one per byte when bold:
    // "xs" at 15 pixels gives 2 * 7 = 14, or 16 when bold.
    EXPECT_EQ(extent.cx, 2 * (15 / 2 + (c.bold ? 1 : 0)));
  }
}

// With the real fonts no widths are fixed: results are compared with the service's own
// MeasureString at the expected pixel height, or by order.
TEST(MeasureText, WithTheSystemFonts) {
  CSystemFontService service;
  CScopedFontService scope(service);
  CRtfXmlText element;
  TRtfWord<void>* word = element.AddWord();
  word->text = "Measure";
  TRtfWord<void>* longer = element.AddWord();
  longer->text = "Measured text";
  TRtfWord<void>* bold = element.AddWord();
  bold->text = "Measure";
  bold->style = kStyleBold;

  // Size 11 is measured at 11 points (15 pixels), 12 at 13 points (17 pixels).
  EXPECT_EQ(MeasureText(*word, 11, "Arial").cx, service.MeasureString("Arial", 15, false, false, "Measure").cx);
  EXPECT_EQ(MeasureText(*word, 12, "Arial").cx, service.MeasureString("Arial", 17, false, false, "Measure").cx);
  EXPECT_GT(MeasureText(*word, 12, "Arial").cx, MeasureText(*word, 11, "Arial").cx);
  EXPECT_GT(MeasureText(*longer, 11, "Arial").cx, MeasureText(*word, 11, "Arial").cx);
  EXPECT_GT(MeasureText(*bold, 11, "Liberation Sans").cx, MeasureText(*word, 11, "Liberation Sans").cx);
  // A face the machine does not have is measured with a substitute.
  TextExtent unknown = MeasureText(*word, 11, "No Such Face");
  EXPECT_GT(unknown.cx, 0);
  EXPECT_GT(unknown.cy, 0);
}

/// A document whose font table holds "Times New Roman" (entry 0) and "Arial"
/// (entry 1, declared font id 7), and an element of it on a page.
class FitFontSizeTest : public ::testing::Test {
 protected:
  // The scope can take fake_ in the initializer only because fake_ is declared before scope_.
  // Arial is added as the second table entry, so fontIndex 1 picks it by position, not by its
  // number 7.
  FitFontSizeTest() : scope_(fake_) {
    auto font = std::make_unique<CRtfFont>();
    font->SetName("Arial");
    font->number = 7;
    document_.fontTable.AddFont(std::move(font));
    document_.page = std::make_unique<CRtfPage>(&document_, 1);
    element_ = document_.page->NewElement();
    element_->page = document_.page.get();
    element_->fontIndex = 1;
  }

  void AddWords(std::initializer_list<const char*> texts) {
    for (const char* text : texts) element_->AddWord()->text = text;
  }

  /// Width of a text of `length` bytes at `size` points in the fake service.
  static int32_t FakeWidth(size_t length, int size) {
    // Mirrors MeasureText: sizes from 12 up are measured one point larger, the pixel height is
    // rounded to nearest, and each byte is half the pixel height wide. For example, FakeWidth(7,
    // 11) = 7 * (15 / 2) = 49.
    int measured = size >= 12 ? size + 1 : size;
    int pixelHeight = (measured * 96 + 36) / 72;
    return static_cast<int32_t>(length) * (pixelHeight / 2);
  }

  std::vector<int> MeasuredPixelHeights() const {
    std::vector<int> heights;
    for (const auto& call : fake_.calls) heights.push_back(call.pixelHeight);
    return heights;
  }

  CFakeFontService fake_{"Times New Roman", "Arial"};
  CScopedFontService scope_;
  CRtfDocumentModel document_;
  CRtfXmlText* element_ = nullptr;  // owned by the page
};

TEST_F(FitFontSizeTest, TextThatFitsKeepsItsSize) {
  AddWords({"abc", "defg"});
  element_->fontSize = 11;
  // "abc" and "defg" are seven bytes, and the box is exactly their width at 11, so an equal width
  // counts as fitting.
  element_->SetRect(0, 0, FakeWidth(7, 11), 20);
  EXPECT_EQ(FitFontSize(&document_, element_), 11);
  for (TRtfWord<void>* word : element_->words) EXPECT_EQ(word->fontSize, 11);
  EXPECT_EQ(MeasuredPixelHeights(), (std::vector<int>{15, 15}));
  for (const auto& call : fake_.calls) EXPECT_EQ(call.face, "Arial");
}

TEST_F(FitFontSizeTest, ShrinksOnePointAtATime) {
  AddWords({"abcdefghij"});
  element_->fontSize = 14;
  // 70 pixels fit 10 bytes at 11 (10 * 7) but not at 12 (10 * 8). The sizes tried, 14, 13, 12 and
  // 11, measure at 20, 19, 17 and 15 pixels.
  element_->SetRect(100, 0, 100 + FakeWidth(10, 11), 20);  // fits at 11, not at 12
  EXPECT_EQ(FitFontSize(&document_, element_), 11);
  EXPECT_EQ(element_->words.GetHead()->fontSize, 11);
  EXPECT_EQ(element_->fontSize, 14);  // only the words change
  EXPECT_EQ(MeasuredPixelHeights(), (std::vector<int>{20, 19, 17, 15}));
}

TEST_F(FitFontSizeTest, TextThatNeverFitsEndsAtSix) {
  AddWords({"abc"});
  element_->fontSize = 20;
  // A zero width never fits, so each size from 20 down to 6 is measured once for the single word.
  element_->SetRect(0, 0, 0, 20);
  EXPECT_EQ(FitFontSize(&document_, element_), 6);
  EXPECT_EQ(element_->words.GetHead()->fontSize, 6);
  EXPECT_EQ(fake_.calls.size(), 15u);  // sizes 20 down to 6
}

TEST_F(FitFontSizeTest, SizesBelowSevenAreMeasuredOnceAndKept) {
  AddWords({"abc", "d"});
  // A starting size below seven is measured once and kept as it is, not raised to 6.
  element_->fontSize = 5;
  element_->SetRect(0, 0, 0, 20);
  EXPECT_EQ(FitFontSize(&document_, element_), 5);
  EXPECT_EQ(fake_.calls.size(), 2u);  // one pass over the two words
  for (TRtfWord<void>* word : element_->words) EXPECT_EQ(word->fontSize, 5);
}

TEST_F(FitFontSizeTest, AHugeSizeThatNeverFitsEnds) {
  // A corrupt size: the loop still ends, at 6.
  AddWords({"abc"});
  element_->fontSize = 65535;
  element_->SetRect(0, 0, -1, 20);
  EXPECT_EQ(FitFontSize(&document_, element_), 6);
}

TEST_F(FitFontSizeTest, EdgesFarApartDoNotOverflow) {
  // right - left does not fit 32 bits: before, the subtraction overflowed.
  AddWords({"abc"});
  element_->fontSize = 12;
  element_->SetRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_EQ(FitFontSize(&document_, element_), 12);
  ElementSize size = MeasureElement(*element_);
  EXPECT_EQ(size.width, -1);  // wraps as a 32-bit number
  EXPECT_EQ(size.height, -1);
}

TEST_F(FitFontSizeTest, MissingPiecesGiveZero) {
  AddWords({"abc"});
  // A null document or element, or a fontIndex past the table's end, returns 0 before any
  // measuring, so the words keep their default size 10.
  EXPECT_EQ(FitFontSize(nullptr, element_), 0);
  EXPECT_EQ(FitFontSize(&document_, nullptr), 0);
  element_->fontIndex = 5;  // no such entry
  EXPECT_EQ(FitFontSize(&document_, element_), 0);
  EXPECT_TRUE(fake_.calls.empty());
  EXPECT_EQ(element_->words.GetHead()->fontSize, 10);
}

TEST_F(FitFontSizeTest, FindEntryByNumber) {
  EXPECT_EQ(FindEntryByNumber(document_.fontTable, 0)->name, "Times New Roman");
  // Arial is found with 1 although its number is 7, so the argument is the entry's position in the
  // table; 2 and -1 fall outside it.
  EXPECT_EQ(FindEntryByNumber(document_.fontTable, 1)->name, "Arial");
  EXPECT_EQ(FindEntryByNumber(document_.fontTable, 2), nullptr);
  EXPECT_EQ(FindEntryByNumber(document_.fontTable, -1), nullptr);
}

TEST_F(FitFontSizeTest, MeasureElementFixesTheMeasuredText) {
  AddWords({"\\uc1\\u8364X"});
  element_->SetRect(10, 20, 110, 45);
  element_->fontSize = 9;

  // The element's fontIndex (1) is no declared font's id (7): nothing is fixed.
  ElementSize size = MeasureElement(*element_);
  // The size comes from the box: 110 - 10 = 100 wide and 45 - 20 = 25 high.
  EXPECT_EQ(size.width, 100);
  EXPECT_EQ(size.height, 25);
  EXPECT_EQ(element_->words.GetHead()->measureText, "");

  // With a declared font of id 1 the words' text is fixed at the element's size.
  auto font = std::make_unique<CRtfFont>();
  font->SetName("Arial");
  font->number = 1;
  document_.fontTable.AddFont(std::move(font));
  MeasureElement(*element_);
  // The element's size 9 is at most 10, so the escape becomes a blank.
  EXPECT_EQ(element_->words.GetHead()->measureText, " ");

  // Without a page nothing is fixed.
  CRtfXmlText loose;
  loose.fontIndex = 1;
  loose.AddWord()->text = "\\uc1\\u8364X";
  MeasureElement(loose);
  EXPECT_EQ(loose.words.GetHead()->measureText, "");
}

}  // namespace
}  // namespace malvo
