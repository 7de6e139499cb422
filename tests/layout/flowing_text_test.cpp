// Tests of layout/flowing_text.cpp: filing elements by rotation, the sort by
// top, rows and joins, sections of a page, and the intake of drawings.

#include "layout/flowing_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "layout/flowing_document.h"
#include "layout/rtf_paragraphs.h"
#include "layout/rtf_section.h"
#include "model/rtf_document_model.h"
#include "model/rtf_xml_parse.h"
#include "platform/strings.h"

namespace malvo {
namespace {

// A font position with no entry in the font table: nothing is measured, so
// boxes and sizes stay as the test sets them.
constexpr int32_t kUnmeasuredFont = 999;

class FlowingTextTest : public ::testing::Test {
 protected:
  FlowingTextTest() {
    document_.page = std::make_unique<CRtfPage>(&document_, 1);
    page_ = document_.page.get();
  }

  CRtfXmlText* Element(CRect box, const std::string& text = "word", int32_t rotation = 0) {
    CRtfXmlText* element = page_->NewElement();
    element->box = box;
    element->rotation = rotation;
    element->fontIndex = kUnmeasuredFont;
    element->fontSize = 10;
    element->page = page_;
    TRtfWord<void>* word = element->AddWord();
    word->text = text;
    word->fontIndex = kUnmeasuredFont;
    word->fontSize = 10;
    return element;
  }

  // Files a flowing element as the reader would after acceptance.
  CRtfXmlText* Flowing(CRect box, const std::string& text = "word") {
    CRtfXmlText* element = Element(box, text);
    EXPECT_EQ(FileElement(*page_, element), 1);
    return element;
  }

  DebugRtfXmlTextList& FlowingList() { return page_->TextStore().flowing; }
  DebugRtfXmlTextList& FrameList() { return page_->TextStore().frames; }

  static std::vector<std::string> Texts(const DebugRtfXmlTextList& list) {
    std::vector<std::string> texts;
    for (const CRtfXmlText* element : list) texts.push_back(element->words.GetHead()->text);
    return texts;
  }

  CRtfDocumentModel document_;
  CRtfPage* page_ = nullptr;  // owned by the document
};

TEST_F(FlowingTextTest, FileElementByPageAndTextRotation) {
  enum class EList { kNone, kFlowing, kFrame };
  struct Case {
    const char* what;
    int32_t pageRotation;
    int32_t rotation;
    CRect box;
    int result;
    EList list;
    CRect expectedBox;
  };
  const CRect b{100, 200, 150, 210};  // w 50, h 10 on a 612 x 792 page
  // Text flows when it is upright on the page as shown, that is when its
  // rotation is the page's; boxes stay as read (the page as shown). Before,
  // text upright on a page shown at 270 (drawn turned by -90) was a frame of
  // bare runs, while text drawn upright there (shown running up) flowed.
  const Case cases[] = {
      {"upright text on an upright page flows", 0, 0, b, 1, EList::kFlowing, b},
      {"upright text of width 1 is not kept", 0, 0, {100, 200, 101, 210}, 0, EList::kNone, {100, 200, 101, 210}},
      {"upright text of width 0 is not kept", 0, 0, {100, 200, 100, 210}, 0, EList::kNone, {100, 200, 100, 210}},
      {"turned text on an upright page is a frame", 0, 90, b, 1, EList::kFrame, b},
      {"text turned 180 on an upright page is a frame", 0, 180, b, 1, EList::kFrame, b},
      // Text running to the left comes with a negative width: its drawn length.
      {"upside down with its drawn length", 0, 180, {150, 200, 100, 210}, 1, EList::kFrame, {150, 200, 201, 210}},
      {"text drawn upright on a page of 90 runs down", 90, 0, b, 1, EList::kFrame, b},
      {"text turned like a page of 90 flows", 90, 90, b, 1, EList::kFlowing, b},
      {"text turned 270 on a page of 90 is upside down", 90, 270, b, 1, EList::kFrame, b},
      {"text turned 90 on a page of 180 is a frame", 180, 90, b, 1, EList::kFrame, b},
      {"text turned like a page of 180 flows", 180, 180, b, 1, EList::kFlowing, b},
      {"text drawn upright on a page of 180 is upside down", 180, 0, b, 1, EList::kFrame, b},
      {"text turned 270 on a page of 180 is a frame", 180, 270, b, 1, EList::kFrame, b},
      {"text turned 90 on a page of 270 is upside down", 270, 90, b, 1, EList::kFrame, b},
      {"text turned 180 on a page of 270 is a frame", 270, 180, b, 1, EList::kFrame, b},
      {"text drawn upright on a page of 270 runs up", 270, 0, b, 1, EList::kFrame, b},
      {"text turned like a page of 270 flows", 270, 270, b, 1, EList::kFlowing, b},
      {"on a turned page, text of width 1 flows with width 0", 270, 270, {100, 200, 101, 210}, 1, EList::kFlowing,
       {100, 200, 100, 210}},
  };
  for (const Case& c : cases) {
    CRtfPage page(&document_, 1);
    page.SetRotation(c.pageRotation);
    CRtfXmlText* element = page.NewElement();
    element->box = c.box;
    element->rotation = c.rotation;
    element->fontIndex = kUnmeasuredFont;
    element->AddWord()->text = "text";
    EXPECT_EQ(FileElement(page, element), c.result) << c.what;
    EXPECT_EQ(element->box, c.expectedBox) << c.what;
    const bool inFlowing = page.textStore && page.textStore->flowing.Find(element) != nullptr;
    const bool inFrames = page.textStore && page.textStore->frames.Find(element) != nullptr;
    EXPECT_EQ(inFlowing, c.list == EList::kFlowing) << c.what;
    EXPECT_EQ(inFrames, c.list == EList::kFrame) << c.what;
  }
}

TEST_F(FlowingTextTest, FlowingElementContinuingTheLastLineBecomesItsPiece) {
  CRtfXmlText* first = Flowing({50, 100, 150, 112}, "Hello");
  CRtfXmlText* near = Flowing({160, 100, 200, 112}, "world");
  CRtfXmlText* far = Flowing({400, 100, 450, 112}, "apart");
  EXPECT_EQ(Texts(FlowingList()), (std::vector<std::string>{"Hello", "apart"}));
  ASSERT_TRUE(first->HasPieces());
  EXPECT_EQ(first->lineList->GetHead(), near);
  EXPECT_EQ(first->lineBox, (CRect{50, 100, 200, 112}));
  EXPECT_EQ(far->lineBox, far->box);
}

TEST_F(FlowingTextTest, SortOrdersByTopWithEqualTopsInReverseFilingOrder) {
  DebugRtfXmlTextList flowing;
  std::vector<CRtfXmlText*> elements;
  const std::pair<const char*, int32_t> tops[] = {{"c", 300}, {"a1", 100}, {"b", 200}, {"a2", 100}, {"a3", 100}};
  for (const auto& [text, top] : tops) {
    CRtfXmlText* element = Element({10, top, 50, top + 10}, text);
    element->lineBox = element->box;
    flowing.AddTail(element);
  }
  std::unique_ptr<DebugRtfXmlTextList> sorted = SortByTop(flowing);
  ASSERT_NE(sorted, nullptr);
  EXPECT_EQ(Texts(*sorted), (std::vector<std::string>{"a3", "a2", "a1", "b", "c"}));
  for (const CRtfXmlText* element : *sorted) EXPECT_NE(element->layoutFlags & kFlagSorted, 0u);

  DebugRtfXmlTextList empty;
  EXPECT_EQ(SortByTop(empty), nullptr);
}

// Builds the rows of the page's flowing elements the way the page layout does.
std::vector<std::vector<std::string>> RowsOf(CRtfPage& page) {
  page.layoutResult = SortByTop(page.TextStore().flowing);
  std::vector<std::vector<std::string>> rows;
  TNode<CRtfXmlText>* position = page.layoutResult->GetHeadPosition();
  while (position != nullptr) {
    DebugRtfXmlTextList row;
    BuildRow(position, *page.layoutResult, row, page);
    if (row.IsEmpty()) break;
    std::vector<std::string> texts;
    for (const CRtfXmlText* element : row) {
      std::string text = element->words.GetHead()->text;
      if (element->lineList) {
        for (const CRtfXmlText* piece : *element->lineList) text += "+" + piece->words.GetHead()->text;
      }
      texts.push_back(text);
    }
    rows.push_back(texts);
  }
  return rows;
}

TEST_F(FlowingTextTest, RowsAndJoins) {
  struct Case {
    const char* what;
    CRect left;
    CRect right;
    std::vector<std::vector<std::string>> rows;
  };
  // The right element is filed first so that the previous line never takes it in.
  const Case cases[] = {
      {"pieces 9 units apart are joined", {10, 100, 100, 110}, {109, 100, 200, 110}, {{"L+R"}}},
      {"pieces 10 units apart stay apart", {10, 100, 100, 110}, {110, 100, 200, 110}, {{"L", "R"}}},
      {"joined with 70 % vertical overlap", {10, 100, 100, 110}, {105, 103, 200, 113}, {{"L+R"}}},
      {"not joined with exactly 60 % overlap", {10, 100, 100, 110}, {105, 104, 200, 114}, {{"L", "R"}}},
      {"side by side columns share a row", {10, 100, 100, 110}, {300, 102, 400, 112}, {{"L", "R"}}},
      {"one under the other gives two rows", {10, 100, 100, 110}, {20, 120, 90, 130}, {{"L"}, {"R"}}},
      {"touching the first by 10 % starts the next row", {10, 100, 100, 110}, {300, 109, 400, 119},
       {{"L"}, {"R"}}},
  };
  for (const Case& c : cases) {
    CRtfPage page(&document_, 1);
    for (auto [box, text] : {std::pair{c.right, "R"}, std::pair{c.left, "L"}}) {
      CRtfXmlText* element = page.NewElement();
      element->box = box;
      element->lineBox = box;
      element->fontIndex = kUnmeasuredFont;
      element->AddWord()->text = text;
      page.TextStore().flowing.AddTail(element);
    }
    EXPECT_EQ(RowsOf(page), c.rows) << c.what;
  }
}

TEST_F(FlowingTextTest, ElementBarelyTouchingTheRowMovesBelowIt) {
  CRtfXmlText* right = Element({300, 109, 400, 119}, "R");
  CRtfXmlText* left = Element({10, 100, 100, 110}, "L");
  for (CRtfXmlText* element : {right, left}) {
    element->lineBox = element->box;
    FlowingList().AddTail(element);
  }
  RowsOf(*page_);
  EXPECT_EQ(right->lineBox, (CRect{300, 110, 400, 120}));
  EXPECT_EQ(right->box, (CRect{300, 109, 400, 119}));
}

TEST_F(FlowingTextTest, LayOutPageBuildsSectionsAndColumns) {
  Flowing({50, 100, 520, 112}, "Title");  // spans both columns
  Flowing({50, 130, 250, 142}, "Left one");
  Flowing({320, 130, 520, 142}, "Right one");
  Flowing({50, 150, 250, 162}, "Left two");
  Flowing({320, 150, 520, 162}, "Right two");
  LayOutPage(*page_);
  CRtfFlowingText* flowing = FindFlowingText(*page_);
  ASSERT_NE(flowing, nullptr);
  std::vector<std::vector<std::vector<std::string>>> layout;
  for (const CRtfSection* section : flowing->sections) {
    std::vector<std::vector<std::string>> columns;
    for (const CRtfParagraphs* column : section->columns) columns.push_back(Texts(column->lines));
    layout.push_back(columns);
  }
  using Columns = std::vector<std::vector<std::string>>;
  EXPECT_EQ(layout, (std::vector<Columns>{Columns{{"Title"}},
                                          Columns{{"Left one", "Left two"}, {"Right one", "Right two"}}}));
}

TEST_F(FlowingTextTest, PageWithoutTextHasOneEmptySectionAndWritesNothing) {
  LayOutPage(*page_);
  CRtfFlowingText* flowing = FindFlowingText(*page_);
  ASSERT_NE(flowing, nullptr);
  ASSERT_EQ(flowing->sections.GetCount(), 1);
  EXPECT_EQ(flowing->sections.GetHead()->ColumnCount(), 1);
  EXPECT_EQ(page_->layoutResult, nullptr);
  EXPECT_EQ(flowing->Write(page_), "");
  EXPECT_EQ(flowing->Write(nullptr), "");
}

TEST_F(FlowingTextTest, SectionBreaksCarryThePageSizeExceptOnTheFirstPage) {
  page_->box = {0, 0, 918, 1188};
  page_->margins = {50, 40, 50, 40};
  CRtfFlowingText& flowing = FlowingTextOf(*page_);
  flowing.sections.AddTail(new CRtfSection(1));
  flowing.sections.AddTail(new CRtfSection(1));
  flowing.sections.AddTail(new CRtfSection(1));

  page_->firstOutputPage = 1;
  EXPECT_EQ(flowing.Write(page_), "\\pard\\sect\\sectd\\sbknone\\pard\\sect\\sectd\\sbknone");
  page_->firstOutputPage = 0;
  const std::string sized = "\\pard\\sect\\sectd\\sbknone\\pgwsxn12240\\pghsxn15840\\marglsxn666\\margrsxn666";
  EXPECT_EQ(flowing.Write(page_), sized + sized);

  // Every section spans the page between the margins; each starts where the one before ends.
  std::vector<CRect> rects;
  for (const CRtfSection* section : flowing.sections) rects.push_back(section->rect);
  EXPECT_EQ(rects, (std::vector<CRect>{{50, 40, 868, 1148}, {50, 1148, 868, 0}, {50, 0, 868, 0}}));
}

TEST_F(FlowingTextTest, ThinDrawingUnderTextBecomesItsUnderline) {
  CRtfXmlText* line = Flowing({50, 100, 250, 112}, "Underlined");
  LayOutPage(*page_);
  const int32_t height = page_->box.Height();

  // Fragments in layout units (identity matrix), y measured up from the page's bottom.
  auto stroke = [height](int32_t x0, int32_t y, int32_t x1) {
    return Format("[1 0 0 1 0 0] cm\n1 w\n0 G\n%d %d m\n%d %d l\nS\n", x0, height - y, x1, height - y);
  };
  CRtfLine underline;
  underline.fragment = stroke(50, 112, 250);  // a hairline at the text's bottom
  CRtfLine rule;
  rule.fragment = stroke(50, 400, 550);  // far from any text
  CRtfLine box;
  box.fragment = Format("[1 0 0 1 0 0] cm\n40 %d 220 30 re\nf\n", height - 120);  // too high to be a line under text
  CRtfLine nothing;  // nothing to write
  nothing.fragment = "[1 0 0 1 0 0] cm\nS\n";

  TakeGraphics(*page_, {&underline, &rule, &box, &nothing});
  EXPECT_EQ(page_->graphics, (std::vector<CRtfShpObject*>{&rule, &box}));
  EXPECT_TRUE(underline.shapeText.empty());
  EXPECT_TRUE(underline.fragment.empty());
  EXPECT_NE(line->words.GetHead()->style & kStyleUnderline, 0);
  EXPECT_EQ(WriteGraphics(*page_), rule.shapeText + box.shapeText);
  EXPECT_EQ(box.box, (CRect{40, 90, 260, 120}));
}

TEST_F(FlowingTextTest, UnderlineTestNeedsALaidOutPage) {
  Flowing({50, 100, 250, 112});
  CRtfLine underline;
  underline.box = {50, 111, 250, 112};
  EXPECT_FALSE(IsTextUnderline(*page_, underline));  // no sorted list yet
  LayOutPage(*page_);
  EXPECT_TRUE(IsTextUnderline(*page_, underline));
}

// Every word of every filed element, pieces included, must reach the page's
// RTF exactly once, however the elements lie: rows, joins, column merges,
// undone joins and stacked lines written as tables all move elements around.
TEST(FlowingTextWords, EveryFiledWordIsWrittenExactlyOnce) {
  std::mt19937 random(20261212);
  for (int round = 0; round < 60; ++round) {
    CFlowingDocument document(nullptr, "");
    document.page = std::make_unique<CRtfPage>(&document, 1);
    CRtfPage& page = *document.page;
    page.firstOutputPage = 1;
    const int count = 2 + static_cast<int>(random() % 40);
    std::vector<std::string> tokens;
    int filed = 0;
    for (int i = 0; i < count; ++i) {
      // Mostly a grid of lines and columns, with jitter, overlaps and odd sizes.
      const int32_t column = static_cast<int32_t>(random() % 3);
      const int32_t line = static_cast<int32_t>(random() % 12);
      const int32_t left = 40 + column * 180 + static_cast<int32_t>(random() % 60) - 20;
      const int32_t top = 60 + line * 14 + static_cast<int32_t>(random() % 9) - 4;
      const int32_t width = 5 + static_cast<int32_t>(random() % 170);
      const int32_t height = 4 + static_cast<int32_t>(random() % 16);
      CRtfXmlText* element = page.NewElement();
      element->box = {left, top, left + width, top + height};
      element->fontIndex = kUnmeasuredFont;
      element->fontSize = static_cast<uint16_t>(6 + random() % 14);
      element->page = &page;
      // Appended piece by piece: GCC 12 warns wrongly about "literal" + std::string in a Release build.
      std::string token = "w";
      token += std::to_string(round);
      token += "x";
      token += std::to_string(i);
      token += "z";
      TRtfWord<void>* word = element->AddWord();
      word->text = token;
      word->fontIndex = kUnmeasuredFont;
      word->fontSize = element->fontSize;
      if (document.FileElement(page, element) == 0) {
        page.DestroyElement(element);
        continue;
      }
      tokens.push_back(token);
      ++filed;
    }
    document.LayOutPage(page);
    const std::string rtf = document.PageBody(page) + document.PageFrames(page);
    for (const std::string& token : tokens) {
      size_t found = 0;
      for (size_t at = rtf.find(token); at != std::string::npos; at = rtf.find(token, at + 1)) ++found;
      EXPECT_EQ(found, 1u) << "round " << round << ", word " << token << " of " << filed;
    }
  }
}

}  // namespace
}  // namespace malvo
