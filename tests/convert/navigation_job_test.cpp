// Whole conversions of the fixtures of tests/data/navigation: links become
// hyperlink fields, their places bookmarks, the outline headings, and the
// running heads the header and footer of the page's section.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "convert/convert_doc.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

const fs::path kFixtures = fs::path(MALVO_TEST_DATA) / "navigation";

class NavigationJobTest : public ::testing::Test {
 protected:
  // The RTF of the fixture `name`.
  std::string Convert(const std::string& name) {
    CConvertPara para;
    para.pdfPath = (kFixtures / (name + ".pdf")).string();
    para.destFolder = folder_.Path();
    para.pageFlags = kAllPages;
    const JobResult result = RunConversionJob(&para, "");
    EXPECT_TRUE(result.ok()) << result.message;
    return test::ReadFile(folder_.File(name + ".rtf"));
  }

  test::CTempFolder folder_;
};

// The paragraph (from "\\pard" to "\\par") that holds `text`.
std::string ParagraphOf(const std::string& rtf, const std::string& text) {
  const size_t at = rtf.find(text);
  if (at == std::string::npos) return {};
  const size_t start = rtf.rfind("\\pard", at);
  const size_t end = rtf.find("\\par", at);
  return rtf.substr(start, end - start);
}

// Whether the bookmark `name` stands just before the paragraph that holds `text`.
bool BookmarkBefore(const std::string& rtf, const std::string& name, const std::string& text) {
  const std::string groups = "{\\*\\bkmkstart " + name + "}{\\*\\bkmkend " + name + "}";
  const size_t at = rtf.find(groups);
  const size_t line = rtf.find(text);
  return at != std::string::npos && line != std::string::npos && rtf.find("\\pard", at) == rtf.rfind("\\pard", line);
}

TEST_F(NavigationJobTest, LinksBecomeFieldsAndTheirPlacesBookmarks) {
  const std::string rtf = Convert("links");
  // A web link over the words it covers.
  EXPECT_NE(ParagraphOf(rtf, "{web site}").find("{\\field{\\*\\fldinst{HYPERLINK \"https://example.com/news\"}}"),
            std::string::npos);
  // Internal links: to the bookmark where their destinations lie.
  EXPECT_EQ(test::CountOf(rtf, "HYPERLINK \\\\l \"p2_720\""), 1);
  EXPECT_EQ(test::CountOf(rtf, "HYPERLINK \\\\l \"summary\""), 1);
  EXPECT_TRUE(BookmarkBefore(rtf, "p2_720", "{Chapter two}"));
  EXPECT_TRUE(BookmarkBefore(rtf, "summary", "{The summary of it all.}"));
  // A link over two lines: a field in each line.
  EXPECT_EQ(test::CountOf(rtf, "HYPERLINK \"https://example.com/long\""), 2);
  // Links in turned text.
  EXPECT_EQ(test::CountOf(rtf, "HYPERLINK \"https://example.com/up\""), 1);
  // Code and programs are never linked; broken annotations leave their words plain.
  EXPECT_EQ(rtf.find("alert"), std::string::npos);
  EXPECT_EQ(rtf.find("calc.exe"), std::string::npos);
  EXPECT_EQ(ParagraphOf(rtf, "{script or the program.}").find("\\field"), std::string::npos);
  const std::string broken = ParagraphOf(rtf, "Broken one two three four");
  EXPECT_EQ(test::CountOf(broken, "\\field"), 2) << broken;
  EXPECT_NE(broken.find("HYPERLINK \"http://example.com/a%20%22b%22%20%7Bc%7D%5Cd\""), std::string::npos);
  EXPECT_NE(broken.find("HYPERLINK \"https://example.com/inverted\""), std::string::npos);
}

TEST_F(NavigationJobTest, OutlineEntriesMakeHeadingsOfTheirLevels) {
  const std::string rtf = Convert("outline");
  EXPECT_NE(rtf.find("{\\stylesheet{\\s0 Normal;}"), std::string::npos);
  struct Case {
    const char* text;
    const char* properties;
  };
  constexpr Case kCases[] = {
      {"{1 Introduction}", "\\pard\\s1\\outlinelevel0"},
      {"{1.1 Background}", "\\pard\\s2\\outlinelevel1"},
      {"{1.1.1 Details of the background}", "\\pard\\s3\\outlinelevel2"},
      {"{2 Results}", "\\pard\\s1\\outlinelevel0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(ParagraphOf(rtf, c.text).starts_with(c.properties)) << ParagraphOf(rtf, c.text);
  }
  EXPECT_EQ(ParagraphOf(rtf, "{Why this guide exists.}").find("\\outlinelevel"), std::string::npos);
  // No line shows "Appendix A": a bookmark where the page's text begins.
  const size_t bookmark = rtf.find("{\\*\\bkmkstart Appendix_A}{\\*\\bkmkend Appendix_A}\\pard");
  const size_t text = rtf.find("{An appendix without a heading.}");
  ASSERT_NE(bookmark, std::string::npos);
  EXPECT_LT(rtf.rfind("\\sbkpage", text), bookmark);
  EXPECT_LT(bookmark, text);
}

TEST_F(NavigationJobTest, RunningHeadsOfFacingPagesAreWrittenOnce) {
  const std::string rtf = Convert("heads");
  EXPECT_EQ(test::CountOf(rtf, "\\facingp"), 1);
  EXPECT_EQ(test::CountOf(rtf, "\\titlepg"), 1) << "the title page has no heads";
  for (const char* group : {"{\\headerl ", "{\\headerr ", "{\\footerl ", "{\\footerr "}) {
    EXPECT_EQ(test::CountOf(rtf, group), 1) << group;
  }
  // The heads are no longer text of the pages' bodies.
  EXPECT_EQ(test::CountOf(rtf, "{Malvo Guide}"), 2);
  EXPECT_EQ(test::CountOf(rtf, "of 5}"), 2);
  EXPECT_EQ(test::CountOf(rtf, "{\\field{\\*\\fldinst PAGE}"), 4);
  EXPECT_EQ(test::CountOf(rtf, "starts here.}"), 4) << "every page keeps its body";
}

}  // namespace
}  // namespace malvo
