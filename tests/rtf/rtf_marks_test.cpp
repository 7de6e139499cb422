// Tests of rtf/rtf_marks.cpp: bookmarks, heading levels and the style sheet.

#include "rtf/rtf_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace malvo {
namespace {

TEST(MarksTest, ParagraphCarriesItsHeadingLevelAndBookmarks) {
  CRtfXmlText line;
  const std::string paragraph = "\\pard\\li0\\sl-200\\slmult0 text\\par";
  EXPECT_EQ(MarkParagraph(line, paragraph), paragraph) << "a line without marks is left alone";

  line.outlineLevel = 2;
  line.bookmarks = {"sec_2", "p3"};
  EXPECT_EQ(MarkParagraph(line, paragraph),
            "{\\*\\bkmkstart sec_2}{\\*\\bkmkend sec_2}{\\*\\bkmkstart p3}{\\*\\bkmkend p3}"
            "\\pard\\s2\\outlinelevel1\\li0\\sl-200\\slmult0 text\\par");
  // A table row has no "\\pard" of its own: only its bookmarks go before it.
  EXPECT_EQ(MarkParagraph(line, "{\\trowd x\\row}"),
            "{\\*\\bkmkstart sec_2}{\\*\\bkmkend sec_2}{\\*\\bkmkstart p3}{\\*\\bkmkend p3}{\\trowd x\\row}");
  line.outlineLevel = 40;
  EXPECT_EQ(MarksOf(line).properties, "\\s9\\outlinelevel8") << "nine levels at most";
}

// Regression: LibreOffice moved a line that begins with a link to the
// column before the column break in front of it.
TEST(MarksTest, LinkThatBeginsAParagraphGetsAWordJoinerInFront) {
  CRtfXmlText line;
  EXPECT_EQ(MarkParagraph(line, "\\pard\\sl-200\\slmult0 {\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {a}}}\\par"),
            "\\pard\\sl-200\\slmult0 {\\uc0\\u8288 }{\\field{\\*\\fldinst{HYPERLINK \"u\"}}{\\fldrslt {a}}}\\par");
  EXPECT_EQ(MarkParagraph(line, "\\pard\\sl-200\\slmult0 {a}{\\field x}\\par"), "\\pard\\sl-200\\slmult0 {a}{\\field x}\\par");
}

TEST(MarksTest, BookmarksGoBeforeTheFirstParagraph) {
  EXPECT_EQ(PutBookmarksFirst({}, "\\cols2\\pard x"), "\\cols2\\pard x");
  EXPECT_EQ(PutBookmarksFirst({"a"}, "\\cols2\\pard x"), "\\cols2{\\*\\bkmkstart a}{\\*\\bkmkend a}\\pard x");
  EXPECT_EQ(PutBookmarksFirst({"a"}, ""), "{\\*\\bkmkstart a}{\\*\\bkmkend a}");
}

TEST(MarksTest, StyleSheetNamesTheHeadingStyles) {
  const std::string sheet = WriteStyleSheet();
  EXPECT_TRUE(sheet.starts_with("{\\stylesheet{\\s0 Normal;}{\\s1\\outlinelevel0\\sbasedon0\\snext0 heading 1;}"));
  EXPECT_NE(sheet.find("{\\s9\\outlinelevel8\\sbasedon0\\snext0 heading 9;}}\n"), std::string::npos);
}

}  // namespace
}  // namespace malvo
