// Tests of convert/convert_para.cpp: the page list.

#include "convert/convert_para.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace malvo {
namespace {

std::vector<int> Selected(const CConvertPara& para) {
  std::vector<int> pages;
  for (int page : para.selectedPages) {
    if (page != 0) pages.push_back(page);
  }
  return pages;
}

TEST(ParsePageListTest, TableOfLists) {
  struct Case {
    const char* text;
    std::vector<int> pages;
  };
  const Case kCases[] = {
      {"1,3,5-7", {1, 3, 5, 6, 7}},
      {"7-5", {}},               // a backward range selects nothing
      {"", {}},
      {"2,,4", {2, 4}},          // empty tokens are skipped
      {",3,", {3}},
      {" 4 , 6", {4, 6}},        // numbers are read like atoi: leading blanks skipped
      {"3x", {3}},               // digits up to the first non-digit
      {"x", {}},                 // no digits: 0, which never matches
      {"-3", {1, 2, 3}},         // an empty start reads 0
      {"5-", {}},                // an empty end reads 0
      {"2-4-9", {2, 3, 4}},      // the end is read after the first hyphen only
      {"9,9", {9, 9}},
  };
  for (const Case& c : kCases) {
    CConvertPara para;
    EXPECT_TRUE(para.ParsePageList(c.text)) << c.text;
    EXPECT_EQ(Selected(para), c.pages) << c.text;
  }
}

TEST(ParsePageListTest, ListHoldsAtMostOneHundredPages) {
  CConvertPara para;
  EXPECT_FALSE(para.ParsePageList("1-1000000000")) << "an overlong range is cut, and reported";
  EXPECT_EQ(Selected(para).size(), 100u);
  EXPECT_EQ(para.selectedPages[99], 100);

  EXPECT_TRUE(para.ParsePageList("1-100")) << "exactly one hundred pages fit";
  EXPECT_FALSE(para.ParsePageList("1-100,200"));
  EXPECT_FALSE(para.IsPageSelected(200));
}

TEST(ParsePageListTest, ParsingAgainReplacesTheSelection) {
  CConvertPara para;
  para.ParsePageList("1-10");
  para.ParsePageList("12");
  EXPECT_EQ(Selected(para), std::vector<int>{12});
}

TEST(IsPageSelectedTest, ZeroAndNegativePagesNeverMatch) {
  CConvertPara para;
  para.ParsePageList("-2,3");  // holds 0, 1, 2 and 3
  EXPECT_FALSE(para.IsPageSelected(0));
  EXPECT_FALSE(para.IsPageSelected(-1));
  EXPECT_TRUE(para.IsPageSelected(1));
  EXPECT_TRUE(para.IsPageSelected(3));
  EXPECT_FALSE(para.IsPageSelected(4));
}

}  // namespace
}  // namespace malvo
