// Tests of extract/pdf_navigation.cpp and of what the extraction device
// writes of it: link annotations, their places and the outline, on the
// fixtures of tests/data/navigation (tests/tools/make_navigation_pdfs.py).

#include "extract/pdf_navigation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "extract/pdf_document.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

const fs::path kFixtures = fs::path(MALVO_TEST_DATA) / "navigation";

// FieldSafeAddress trims surrounding blanks and percent-encodes, in uppercase hex, each blank,
// quote, brace, backslash, angle bracket, bar, caret, backtick, non-ASCII byte and control byte.
// For example, the UTF-8 bytes C3 A9 of "é" become %C3%A9, while a "%25" that is already encoded
// stays as it is. An address of blanks only comes out empty.
TEST(FieldSafeAddressTest, CharactersAFieldCannotHoldAreEncoded) {
  struct Case {
    const char* address;
    const char* safe;
  };
  constexpr Case kCases[] = {
      {"https://example.com/a?b=1&c=2#top", "https://example.com/a?b=1&c=2#top"},
      {"  mailto:someone@example.com ", "mailto:someone@example.com"},
      {"http://x/a \"b\" {c}\\d<e>|^`", "http://x/a%20%22b%22%20%7Bc%7D%5Cd%3Ce%3E%7C%5E%60"},
      {"http://x/caf\xC3\xA9\x01", "http://x/caf%C3%A9%01"},
      {"http://x/100%25", "http://x/100%25"},  // encoded already: kept
      {"   ", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(FieldSafeAddress(c.address), c.safe);
  }
}

// Take remembers every name it has handed out, so each case depends on the ones before it. Dots
// and blanks become underscores, and a name that starts with a digit gets a "b" in front. A name
// that clashes, ignoring case, gets "_2". "__" becomes "bookmark", which is already taken, so it
// ends up as "bookmark_2". Sixty x's are cut to 40, and the repeat is cut to 38 so that "_2" fits.
TEST(BookmarkNamesTest, NamesAreUsableAndUnique) {
  CBookmarkNames names;
  EXPECT_EQ(names.Take("section.2.1"), "section_2_1");
  EXPECT_EQ(names.Take("1 Introduction"), "b1_Introduction") << "a name starts with a letter";
  EXPECT_EQ(names.Take("SECTION_2_1"), "SECTION_2_1_2") << "names differ ignoring case";
  EXPECT_EQ(names.Take(""), "bookmark");
  EXPECT_EQ(names.Take("__"), "bookmark_2");
  const std::string longName(60, 'x');
  EXPECT_EQ(names.Take(longName), std::string(40, 'x'));
  EXPECT_EQ(names.Take(longName), std::string(38, 'x') + "_2") << "the suffix stays within 40 characters";
}

// The config must live for the whole test, since Open fails and returns null without it. The
// folder holds the intermediates the test writes.
class NavigationTest : public ::testing::Test {
 protected:
  CPdfEngineConfig config_;
  test::CTempFolder folder_;
};

TEST_F(NavigationTest, LinksOfEveryKindAndBrokenOnesLeftOut) {
  const auto pdf = CPdfDocument::Open((kFixtures / "links.pdf").string(), "", "");
  ASSERT_TRUE(pdf);
  const PdfNavigation navigation = ReadNavigation(*pdf->Engine());
  // A set ignores the order of the areas and merges repeats, such as the one annotation that is
  // split over two lines.
  std::set<std::string> targets;
  for (const PdfLinkArea& link : navigation.LinksOf(1)) targets.insert(link.target);
  EXPECT_EQ(targets, (std::set<std::string>{
                         "https://example.com/news", "#p2_720", "#summary", "https://example.com/long",
                         "http://example.com/a%20%22b%22%20%7Bc%7D%5Cd", "https://example.com/inverted",
                         "https://example.com/up"}));
  // JavaScript, Launch, the whole plane, a missing page and a missing name
  // (the engine itself drops the annotations without area or with a short /Rect).
  EXPECT_EQ(navigation.linksSkipped, 5);
  // The "inverted" and "up" links are drawn with reversed corners, and they still come out with
  // their corners ordered.
  for (const PdfLinkArea& link : navigation.LinksOf(1)) {
    EXPECT_LE(link.x1, link.x2);
    EXPECT_LE(link.y1, link.y2);
  }
  // One bookmark per place: the explicit destination and the named one on page 2.
  const std::vector<PdfPlace>& places = navigation.PlacesOf(2);
  ASSERT_EQ(places.size(), 2u);
  // An explicit destination is named from its page and top, so page 2 at y 720 becomes "p2_720".
  EXPECT_EQ(places[0].name, "p2_720");
  EXPECT_TRUE(places[0].hasTop);
  EXPECT_EQ(places[0].y, 720);
  EXPECT_EQ(places[1].name, "summary");
  EXPECT_TRUE(navigation.LinksOf(3).empty()) << "pages out of range have none";
}

// The outline holds a cycle, and "Loop" appears only once, so reading it stops where the cycle
// would revisit an entry. Each level is the entry's depth in the outline, counting from 1.
TEST_F(NavigationTest, OutlineOfThreeLevelsEndsItsLoops) {
  const auto pdf = CPdfDocument::Open((kFixtures / "outline.pdf").string(), "", "");
  ASSERT_TRUE(pdf);
  const PdfNavigation navigation = ReadNavigation(*pdf->Engine());
  struct Entry {
    int page;
    std::string name;
    int32_t level;
  };
  std::vector<Entry> entries;
  // Entries are gathered page by page, so their indexes follow page order first and then the order
  // within each page.
  for (int page = 1; page <= 4; ++page) {
    for (const PdfPlace& place : navigation.PlacesOf(page)) entries.push_back({page, place.name, place.level});
  }
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[0].name, "Introduction");
  EXPECT_EQ(entries[0].level, 1);
  EXPECT_EQ(entries[1].name, "Background");
  EXPECT_EQ(entries[1].level, 2);
  EXPECT_EQ(entries[2].page, 2);
  EXPECT_EQ(entries[2].name, "Details_of_the_background");
  EXPECT_EQ(entries[2].level, 3);
  EXPECT_EQ(entries[3].name, "Results");
  EXPECT_EQ(entries[4].name, "Loop");
  EXPECT_EQ(entries[5].name, "Appendix_A");
  EXPECT_GE(navigation.outlineSkipped, 1) << "the entry without a destination";
  // The name has underscores where the title keeps its blanks. Building the title from its code
  // points one char at a time works here only because the title is ASCII.
  const std::vector<uint32_t>& title = navigation.PlacesOf(2)[0].title;
  EXPECT_EQ(std::string(title.begin(), title.end()), "Details of the background");
}

// The intermediate carries a link as markers around the text it covers and
// each place as a <bookmark> line of its page.
TEST_F(NavigationTest, IntermediateHoldsLinkMarkersAndPlaces) {
  const auto pdf = CPdfDocument::Open((kFixtures / "links.pdf").string(), "", "");
  ASSERT_TRUE(pdf);
  const std::string base = folder_.File("links");
  ASSERT_TRUE(ExtractText(*pdf, base, pdf->Info()));
  const std::string xml = test::ReadFile(base + ".xml");
  for (const char* expected : {
           ">Visit the <#dsAnchor#https://example.com/news~dsAnchor#>web site</~dsAnchor#> for news.\r\n",
           ">See <#dsAnchor##p2_720~dsAnchor#>chapter two</~dsAnchor#> for more.\r\n",
           // One annotation over two lines: a link in each.
           ">This long link starts <#dsAnchor#https://example.com/long~dsAnchor#>here and</~dsAnchor#>\r\n",
           "><#dsAnchor#https://example.com/long~dsAnchor#>goes on</~dsAnchor#> in this line.\r\n",
           ">Run the script or the program.\r\n",
           "A <#dsAnchor#https://example.com/up~dsAnchor#>turned</~dsAnchor#> link",
           "<bookmark name=\"p2_720\" level=\"0\" top=\"108\" left=\"108\"></bookmark>\r\n",
       }) {
    EXPECT_NE(xml.find(expected), std::string::npos) << expected;
  }
  // Only opening markers are counted, one for each text-covering link area; "Run the script or the
  // program." has none because its JavaScript and Launch links are skipped.
  EXPECT_EQ(test::CountOf(xml, "<#dsAnchor#"), 8);
}

TEST(RepairNoticeTest, CountsWithThousandsSetApart) {
  // A count of 1 takes the singular, and digits are grouped in threes from the right, so 1234567
  // becomes "1,234,567".
  EXPECT_EQ(RepairNotice(1), "repaired 1 syntax error in the file");
  EXPECT_EQ(RepairNotice(999), "repaired 999 syntax errors in the file");
  EXPECT_EQ(RepairNotice(1922), "repaired 1,922 syntax errors in the file");
  EXPECT_EQ(RepairNotice(1234567), "repaired 1,234,567 syntax errors in the file");
}

TEST_F(NavigationTest, SyntaxErrorsAreCountedNotPrinted) {
  // The counter is static and shared by every test, so it is reset first to count only what this
  // document reports.
  CPdfEngineConfig::ResetSyntaxErrors();
  const auto pdf = CPdfDocument::Open((kFixtures / "links.pdf").string(), "", "");
  ASSERT_TRUE(pdf);
  // The result is discarded; the call is made only for the syntax errors the engine reports while
  // reading the annotations.
  ReadNavigation(*pdf->Engine());
  // The short /Rect and the enormous one are reported by the engine.
  EXPECT_GE(CPdfEngineConfig::SyntaxErrors(), 2);
  CPdfEngineConfig::ResetSyntaxErrors();
  EXPECT_EQ(CPdfEngineConfig::SyntaxErrors(), 0);
}

}  // namespace
}  // namespace malvo
