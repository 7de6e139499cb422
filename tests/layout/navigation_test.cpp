// Tests of layout/running_heads.cpp, layout/head_writer.cpp and
// layout/page_places.cpp: which text is a running head, how heads are
// written as headers and footers, and where bookmarks and headings go.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "layout/head_writer.h"
#include "layout/page_places.h"
#include "layout/running_heads.h"
#include "model/rtf_document_model.h"
#include "tests/support/test_files.h"

namespace malvo {
namespace {

TEST(RunningHeadsTest, DigitsMaskedOutsideEscapesAndLinkTargets) {
  struct Case {
    const char* text;
    const char* masked;
  };
  constexpr Case kCases[] = {
      {"  Page 12 of 300 ", "Page # of #"},
      {"Chapter 3.2", "Chapter #.#"},
      {"caf\\uc1\\u233X 7", "caf\\uc1\\u233X #"},  // the escape keeps its digits
      {"<#dsAnchor##p12_40~dsAnchor#>14</~dsAnchor#>", "#"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MaskDigits(c.text), c.masked);
  }
  const std::vector<DigitGroup> groups = DigitGroupsOf("p\\uc1\\u8211X 7 of 99999999999999999999999");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].value, 7);
  EXPECT_EQ(groups[0].start, 13u);
  EXPECT_GT(groups[1].value, 0) << "saturates instead of overflowing";
}

TEST(RunningHeadsTest, RecurrenceThatMakesAHead) {
  struct Case {
    HeadRecurrence recurrence;  // pages, odd pages, total pages, total odd
    bool head;
    bool oneSided;
  };
  constexpr Case kCases[] = {
      {{1, 1, 1, 1}, false, false},    // one page is no running head
      {{2, 1, 2, 1}, true, false},     // both pages of two
      {{5, 3, 10, 5}, true, false},    // half of all pages
      {{4, 2, 10, 5}, false, false},   // less than half, on both parities
      {{3, 3, 10, 5}, true, true},     // more than half of the odd pages only
      {{2, 2, 10, 5}, false, true},    // less than half of the odd pages
      {{3, 0, 6, 3}, true, true},      // every even page
      {{1, 0, 10, 5}, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.recurrence.pages << " of " << c.recurrence.totalPages);
    EXPECT_EQ(IsRunningHead(c.recurrence), c.head);
    EXPECT_EQ(IsOneSided(c.recurrence), c.oneSided);
  }
}

// Pages of 612 x 792 units as the page scan reads them.
ScannedPage Page(int32_t number, std::vector<ScannedText> texts) {
  ScannedPage page;
  page.number = number;
  page.texts = std::move(texts);
  return page;
}

ScannedText Text(int32_t left, int32_t top, int32_t width, const std::string& text) {
  return {{left, top, left + width, top + 15}, 0, text};
}

TEST(RunningHeadsTest, HeadsOfFacingPagesWithPageNumbers) {
  CRunningHeads heads;
  heads.AddPage(Page(1, {Text(200, 300, 100, "Title"), Text(72, 400, 300, "Body one")}));
  for (int32_t n = 2; n <= 6; ++n) {
    const std::string number = std::to_string(n);
    std::vector<ScannedText> texts;
    if (n % 2 == 0) {
      texts.push_back(Text(72, 40, 10 * static_cast<int32_t>(number.size()), number));
      texts.push_back(Text(100, 40, 80, "Guide"));
    } else {
      texts.push_back(Text(450, 40, 80, "Guide"));
      texts.push_back(Text(550 - 10 * static_cast<int32_t>(number.size()), 40, 10 * static_cast<int32_t>(number.size()), number));
    }
    texts.push_back(Text(280, 740, 60, "Page " + number));
    // Body text near the top: its first word recurs at one place but shares
    // its line with other text, and the body starts below the heads.
    const char* const kWords[] = {"", "", "alpha", "beta", "gamma", "delta", "epsilon"};
    texts.push_back(Text(72, 100, 30, "The"));
    texts.push_back(Text(110, 100, 200, std::string("body, ") + kWords[n]));
    heads.AddPage(Page(n, texts));
  }
  heads.Decide();
  EXPECT_TRUE(heads.Facing());
  EXPECT_TRUE(heads.HeadsOf(1).empty()) << "the title page has none";
  const std::vector<HeadElement>& page4 = heads.HeadsOf(4);
  ASSERT_EQ(page4.size(), 3u);
  EXPECT_EQ(page4[0].text, "4");
  EXPECT_EQ(page4[0].numberGroup, 0);
  EXPECT_EQ(page4[0].printedNumber, 4);
  EXPECT_EQ(page4[1].text, "Guide");
  EXPECT_EQ(page4[1].numberGroup, -1);
  EXPECT_TRUE(page4[2].footer);
  EXPECT_EQ(page4[2].numberGroup, 0);
  EXPECT_NE(heads.PageKey(1), heads.PageKey(3));
  EXPECT_EQ(heads.PageKey(3), heads.PageKey(5));

  CRtfDocumentModel model;
  CRtfPage page(&model, 4);
  CRtfXmlText element;
  element.box = page4[1].box;
  element.AddWord()->text = "Guide";
  EXPECT_EQ(heads.Find(4, element), &page4[1]);
  element.box.left += 1;
  EXPECT_EQ(heads.Find(4, element), nullptr) << "only at the head's place";
}

TEST(RunningHeadsTest, HeadsThatShareALineWithBodyTextStayInTheBody) {
  CRunningHeads heads;
  for (int32_t n = 1; n <= 4; ++n) {
    // "Report" recurs at the top edge, but on page 3 body text stands beside it.
    std::vector<ScannedText> texts{Text(72, 40, 80, "Report"), Text(72, 300, 200, "Body")};
    if (n == 3) texts.push_back(Text(300, 40, 100, "a note"));
    heads.AddPage(Page(n, texts));
  }
  heads.Decide();
  EXPECT_FALSE(heads.Facing());
  EXPECT_EQ(heads.HeadsOf(1).size(), 1u);
  EXPECT_TRUE(heads.HeadsOf(3).empty());
}

// A book's head: its title on every page, the chapter's name on the
// chapter's pages only; the name belongs to the head where it stands on the
// head's line. A name on one page only stays in the body.
TEST(RunningHeadsTest, ChapterNamesOnTheHeadsLineBelongToIt) {
  CRunningHeads heads;
  // Each name on fewer than half of the pages and of the pages of each parity.
  const char* const kChapters[] = {"",       "Origins", "Origins", "Origins", "Growth", "Growth",
                                   "Growth", "Middle",  "Middle",  "Middle",  "Endings"};
  for (int32_t n = 1; n <= 10; ++n) {
    heads.AddPage(Page(n, {Text(72, 40, 80, "The Book"), Text(200, 40, 100, kChapters[n]),
                           Text(500, 40, 20, std::to_string(n)), Text(72, 300, 200, "Body")}));
  }
  heads.Decide();
  EXPECT_EQ(heads.HeadsOf(2).size(), 3u);
  EXPECT_EQ(heads.HeadsOf(5).size(), 3u);
  EXPECT_TRUE(heads.HeadsOf(10).empty()) << "a name on one page: the whole line stays in the body";
}

// A page with head elements as the reader would hand them over.
class HeadWriterTest : public ::testing::Test {
 protected:
  void AddPage(int32_t n, bool header, bool footer) {
    std::vector<ScannedText> texts;
    if (header) texts.push_back(Text(72, 40, 80, "Guide"));
    if (footer) texts.push_back(Text(280, 740, 60, "Page " + std::to_string(n)));
    texts.push_back(Text(72, 300, 200, "Body"));
    heads_.AddPage(Page(n, texts));
  }

  // The heads of page n as elements of a page record.
  std::string Write(CHeadWriter& writer, int32_t n, bool first) {
    pages_.push_back(std::make_unique<CRtfPage>(&model_, n));
    CRtfPage& page = *pages_.back();
    std::vector<PageHead> list;
    for (const HeadElement& head : heads_.HeadsOf(n)) {
      CRtfXmlText* element = page.NewElement();
      element->box = head.box;
      element->fontSize = 10;
      TRtfWord<void>* word = element->AddWord();
      word->text = head.text;
      word->fontSize = 10;
      word->hScale = 100;
      list.push_back({element, &head});
    }
    return writer.Write(page, list, first);
  }

  CRtfDocumentModel model_;
  CRunningHeads heads_;
  std::vector<std::unique_ptr<CRtfPage>> pages_;
};

TEST_F(HeadWriterTest, HeadersAreWrittenWhereTheyChange) {
  for (int32_t n = 1; n <= 5; ++n) AddPage(n, n != 4, true);
  heads_.Decide();
  CHeadWriter writer(heads_);
  const std::string first = Write(writer, 1, true);
  EXPECT_EQ(first.find("\\facingp"), std::string::npos);
  EXPECT_EQ(first.find("\\titlepg"), std::string::npos) << "page 1 is like the others";
  EXPECT_NE(first.find("\\headery533"), std::string::npos) << "40 units from the top";
  EXPECT_NE(first.find("{\\header \\pard\\plain\\li"), std::string::npos);
  EXPECT_NE(first.find("{\\footer \\pard\\plain\\li"), std::string::npos);
  EXPECT_NE(first.find("{\\field{\\*\\fldinst PAGE}{\\fldrslt \\ltrch\\fs20\\afs20\\cf0\\f0\\af0\\charscalex100 {1}}}"),
            std::string::npos);
  // The same heads on page 2: nothing new, only where they stand.
  EXPECT_EQ(Write(writer, 2, false), "\\headery533\\footery493");
  EXPECT_EQ(Write(writer, 3, false), "\\headery533\\footery493");
  // Page 4 has no header: one that takes no room (an empty group would take
  // a line's); page 5 brings it back.
  EXPECT_EQ(Write(writer, 4, false), "\\headery0{\\header \\pard\\plain\\sl-1\\slmult0\\fs2\\par}\\footery493");
  EXPECT_NE(Write(writer, 5, false).find("{\\header \\pard"), std::string::npos);
}

TEST_F(HeadWriterTest, NumbersThatTheCountCannotShowStayText) {
  // Pages printed 1 to 3 converted from page 2 on: page 2 shows 1, so its
  // printed 2 is written as text; nothing restarts at 2.
  for (int32_t n = 1; n <= 3; ++n) AddPage(n, false, true);
  heads_.Decide();
  CHeadWriter writer(heads_);
  const std::string second = Write(writer, 2, true);
  EXPECT_EQ(second.find("PAGE"), std::string::npos);
  EXPECT_NE(second.find("{Page 2}"), std::string::npos);
  EXPECT_EQ(second.find("\\pgnrestart"), std::string::npos);
}

struct TitleCase {
  const char* line;
  const char* title;
  bool matches;
};

TEST(PagePlacesTest, TitlesThatNameALine) {
  constexpr TitleCase kCases[] = {
      {"1.2 Sub topic 1.2", "Sub topic 1.2", true},        // numbering before the heading
      {"Chapter 3 Introduction", "Introduction", true},
      {"INTRODUCTION", "Introduction", true},
      {"Introduction and", "Introduction and motivation", true},  // a heading broken over lines
      {"Results of the survey", "Results", false},          // too short a start: 7 of 18 letters
      {"Results of it", "Results", true},                   // 7 of 11 letters
      {"Appendix A", "Appendix A", true},
      {"An appendix without a heading", "Appendix A", false},
      {"The <#dsAnchor##x~dsAnchor#>Guide</~dsAnchor#>", "The Guide", true},
      {"\\uc1\\u26085X\\uc1\\u26412X\\uc1\\u35486X", "\\uc1\\u26085X\\uc1\\u26412X\\uc1\\u35486X", true},
      {"1.2", "1.2", true},
      {"", "Title", false},
  };
  for (const TitleCase& c : kCases) {
    SCOPED_TRACE(std::string(c.line) + " / " + c.title);
    EXPECT_EQ(TitleMatches(c.line, c.title), c.matches);
  }
}

TEST(PagePlacesTest, PlacesFindTheirLines) {
  const std::vector<PlaceLine> lines{
      {{72, 100, 300, 118}, "Chapter 1"},
      {{72, 150, 300, 170}, "Introduction"},
      {{72, 200, 500, 215}, "Body text that follows."},
      {{72, 500, 500, 515}, "Appendix"},
  };
  struct Case {
    const char* name;
    CPagePlace place;
    PlaceMatch match;
  };
  const Case kCases[] = {
      {"a destination marks the first line that ends below it", {"d", 0, true, 112, 0, ""}, {0, false}},
      {"between lines: the next one", {"d", 0, true, 125, 0, ""}, {1, false}},
      {"below all text: the last line", {"d", 0, true, 900, 0, ""}, {3, false}},
      {"the page as a whole: the first line", {"d", 0, false, 0, 0, ""}, {0, false}},
      {"a heading below its place", {"h", 1, true, 90, 0, "Introduction"}, {1, true}},
      {"a heading too far below its place", {"h", 1, true, 90, 0, "Appendix"}, {-1, false}},
      {"the page as a whole: any line", {"h", 2, false, 0, 0, "Appendix"}, {3, true}},
      {"no line shows the title", {"h", 1, true, 90, 0, "Summary"}, {-1, false}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const PlaceMatch match = MatchPlace(c.place, lines);
    EXPECT_EQ(match.line, c.match.line);
    EXPECT_EQ(match.heading, c.match.heading);
  }
  EXPECT_EQ(MatchPlace({"d", 0, true, 10, 0, ""}, {}).line, -1) << "a page without text";
}

}  // namespace
}  // namespace malvo
