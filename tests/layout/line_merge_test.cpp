// Tests of layout/line_merge.cpp: acceptance of new elements (duplicates,
// elements outside the page, pieces), line merging, fitting boxes and font
// sizes to the measured words, and underlines.

#include "layout/line_merge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/rtf_document_model.h"
#include "model/rtf_page.h"
#include "tests/fonts/fake_font_service.h"

namespace malvo {
namespace {

using test::CFakeFontService;
using test::CScopedFontService;

// In the fake font service a byte is half the pixel height wide: at size 10
// (13 pixels) every character measures 6 wide and a word 13 high.
constexpr int32_t kCharWidth10 = 6;
constexpr int32_t kHeight10 = 13;

/// Font ids that have no entry in the font table: nothing is measured and no
/// box is recomputed, so the geometry of a case stays as written.
constexpr int32_t kUnmeasured = 5;

/// A document whose font table holds "Times New Roman" (entry 0) and "Arial"
/// (entry 1), with a 612 x 792 page whose elements are made here.
class LineMergeTest : public ::testing::Test {
 protected:
  LineMergeTest() : scope_(fonts_) {
    auto font = std::make_unique<CRtfFont>();
    font->SetName("Arial");
    font->number = 7;
    document_.fontTable.AddFont(std::move(font));
    document_.page = std::make_unique<CRtfPage>(&document_, 1);
  }

  CRtfPage& Page() { return *document_.page; }

  /// An element of the page in Arial (or the given font entry) with one word per text.
  CRtfXmlText* Element(CRect box, std::vector<std::string> texts, int32_t fontIndex = 1, uint16_t size = 10) {
    CRtfXmlText* element = Page().NewElement();
    element->box = box;
    element->fontIndex = fontIndex;
    element->fontSize = size;
    for (const std::string& text : texts) {
      TRtfWord<void>* word = element->AddWord();
      word->text = text;
      word->fontSize = size;
    }
    return element;
  }
  /// An unmeasured element: its box never changes.
  CRtfXmlText* Fixed(CRect box) { return Element(box, {"x"}, kUnmeasured); }

  /// Files an element in the flowing list as a line of its own.
  CRtfXmlText* File(CRtfXmlText* element) {
    element->lineBox = element->box;
    element->page = &Page();
    Page().TextStore().flowing.AddTail(element);
    return element;
  }

  static std::vector<CRtfXmlText*> PiecesOf(const CRtfXmlText& element) {
    std::vector<CRtfXmlText*> pieces;
    if (element.lineList) {
      for (CRtfXmlText* piece : *element.lineList) pieces.push_back(piece);
    }
    return pieces;
  }

  static bool Underlined(const CRtfXmlText& element) {
    for (const TRtfWord<void>* word : element.words) {
      if ((word->style & kStyleUnderline) == 0) return false;
    }
    return !element.words.IsEmpty();
  }

  CFakeFontService fonts_{"Times New Roman", "Arial"};
  CScopedFontService scope_;
  CRtfDocumentModel document_;
};

// ---------------------------------------------------------------------------
// RecomputeBox

TEST_F(LineMergeTest, RecomputeBoxFixesDegenerateBoxes) {
  // "abc" measures 18 wide and 13 high at size 10.
  struct Case {
    const char* what;
    CRect box;
    int32_t fontIndex;
    CRect expected;
  };
  const Case cases[] = {
      {"wider box: measured width and height from the top", {100, 50, 200, 90}, 1, {100, 50, 118, 63}},
      {"wider box without height: measured up from the bottom", {100, 50, 200, 50}, 1, {100, 37, 118, 50}},
      // Width 0: widened to the right when top + height < width, else to the left.
      {"no width near the top: widened to the right", {100, 0, 100, 40}, 1, {100, 0, 118, 13}},
      {"no width further down: widened to the left", {100, 50, 100, 60}, 1, {82, 50, 100, 63}},
      {"box as wide as the words: unchanged", {100, 50, 118, 90}, 1, {100, 50, 118, 90}},
      {"narrower box: unchanged", {100, 50, 110, 90}, 1, {100, 50, 110, 90}},
      {"font without a table entry: unchanged", {100, 50, 200, 90}, kUnmeasured, {100, 50, 200, 90}},
  };
  for (const Case& c : cases) {
    CRtfXmlText* element = Element(c.box, {"a", "bc"}, c.fontIndex);
    RecomputeBox(*element, &document_);
    EXPECT_EQ(element->box, c.expected) << c.what;
  }
  CRtfXmlText* loose = Element({100, 50, 200, 90}, {"abc"});
  RecomputeBox(*loose, nullptr);
  EXPECT_EQ(loose->box, (CRect{100, 50, 200, 90})) << "no document";
}

// ---------------------------------------------------------------------------
// Duplicates

TEST_F(LineMergeTest, ContainmentIsJudgedOnRecomputedBoxesAndLeavesTheBoxes) {
  // N's box is far wider than its word; once recomputed it covers E exactly.
  CRtfXmlText* e = Element({100, 100, 130, 113}, {"abcde"});
  CRtfXmlText* n = Element({100, 100, 200, 113}, {"abcde"});
  CRect l = n->box, r = e->box, m = CRect::Intersect(l, r);
  EXPECT_TRUE(DuplicateByContainment(&document_, *n, *e, l, r, m));
  EXPECT_EQ(n->box, (CRect{100, 100, 200, 113}));
  EXPECT_EQ(e->box, (CRect{100, 100, 130, 113}));
  EXPECT_EQ(l, (CRect{100, 100, 130, 113}));
  EXPECT_EQ(m, (CRect{100, 100, 130, 113}));

  // E lies inside N's box, but not inside N's recomputed box: no copy.
  CRtfXmlText* inner = Element({140, 100, 170, 113}, {"abcde"});
  l = n->box, r = inner->box, m = CRect::Intersect(l, r);
  EXPECT_FALSE(DuplicateByContainment(&document_, *n, *inner, l, r, m));
  EXPECT_EQ(n->box, (CRect{100, 100, 200, 113}));

  // Neither box holds the other: nothing is measured.
  fonts_.calls.clear();
  CRtfXmlText* apart = Element({150, 100, 250, 113}, {"abcde"});
  l = n->box, r = apart->box, m = CRect::Intersect(l, r);
  EXPECT_FALSE(DuplicateByContainment(&document_, *n, *apart, l, r, m));
  EXPECT_TRUE(fonts_.calls.empty());

  // Text of another direction is no copy.
  CRtfXmlText* turned = Element({100, 100, 130, 113}, {"abcde"});
  turned->rotation = 90;
  l = n->box, r = turned->box, m = CRect::Intersect(l, r);
  EXPECT_FALSE(DuplicateByContainment(&document_, *n, *turned, l, r, m));
}

TEST_F(LineMergeTest, AreaDuplicateAtItsThreshold) {
  // N is 100 x 10 (unmeasured); E covers `covered` units of its width.
  struct Case {
    int32_t covered;
    bool duplicate;
  };
  const Case cases[] = {{55, false}, {56, true}, {100, true}, {0, false}};
  for (const Case& c : cases) {
    CRtfXmlText* n = Fixed({100, 100, 200, 110});
    CRtfXmlText* e = Fixed({200 - c.covered, 100, 300, 110});
    CRect l = n->box, r = e->box, m = CRect::Intersect(l, r);
    EXPECT_EQ(DuplicateByArea(&document_, *n, *e, l, r, m), c.duplicate) << c.covered;
  }
}

TEST_F(LineMergeTest, AreaDuplicateKeepsTheRecomputedBoxes) {
  CRtfXmlText* n = Element({100, 100, 200, 113}, {"abcde"});
  CRtfXmlText* e = Element({100, 100, 190, 113}, {"abcde"});
  CRect l = n->box, r = e->box, m = CRect::Intersect(l, r);
  EXPECT_TRUE(DuplicateByArea(&document_, *n, *e, l, r, m));
  EXPECT_EQ(n->box, (CRect{100, 100, 130, 113}));
  EXPECT_EQ(e->box, (CRect{100, 100, 130, 113}));
  EXPECT_EQ(l, n->box);
  EXPECT_EQ(r, e->box);
  EXPECT_EQ(m, n->box);
}

// ---------------------------------------------------------------------------
// AcceptElement

TEST_F(LineMergeTest, CopiesAreDeclinedNeighboursAccepted) {
  // "abcde" measures exactly its 30 x 13 box, so recomputing changes nothing.
  struct Case {
    const char* what;
    CRect box;
    EAcceptResult expected;
  };
  const Case cases[] = {
      {"same place (fake bold)", {100, 100, 130, 113}, EAcceptResult::kDeclined},
      {"shifted by half a character", {103, 100, 133, 113}, EAcceptResult::kDeclined},
      {"shifted down by a unit", {101, 101, 131, 114}, EAcceptResult::kDeclined},
      {"the next word", {136, 100, 166, 113}, EAcceptResult::kAccepted},
      {"overlapping a third, ending inside", {80, 100, 110, 113}, EAcceptResult::kAccepted},
      {"overlapping a third, starting inside", {120, 100, 150, 113}, EAcceptResult::kAccepted},
  };
  for (const Case& c : cases) {
    Page().textStore.reset();
    File(Element({100, 100, 130, 113}, {"abcde"}));
    CRtfXmlText* n = Element(c.box, {"abcde"});
    EXPECT_EQ(AcceptElement(Page(), *n), c.expected) << c.what;
  }
}

TEST_F(LineMergeTest, CopyOfALaterLineIsFound) {
  File(Element({100, 100, 130, 113}, {"abcde"}));
  File(Element({100, 200, 130, 213}, {"abcde"}));
  CRtfXmlText* n = Element({100, 200, 130, 213}, {"abcde"});
  EXPECT_EQ(AcceptElement(Page(), *n), EAcceptResult::kDeclined);
  // A copy in another direction is looked at no further.
  n->rotation = 90;
  EXPECT_EQ(AcceptElement(Page(), *n), EAcceptResult::kAccepted);
}

TEST_F(LineMergeTest, CopyOfALineBeyondOneItStartsInIsDeclined) {
  // N starts inside the first line (a third of it covered); before, it was
  // taken there before the copy of it further on was reached.
  File(Fixed({100, 100, 130, 113}));
  File(Fixed({120, 100, 150, 113}));
  EXPECT_EQ(AcceptElement(Page(), *Fixed({120, 100, 150, 113})), EAcceptResult::kDeclined);
}

TEST_F(LineMergeTest, ElementsOutsideThePage) {
  // The page is 612 x 792; "abcde" measures 30 x 13.
  struct Case {
    const char* what;
    CRect box;
    EAcceptResult expected;
  };
  const Case cases[] = {
      {"right of the page", {600, 100, 700, 113}, EAcceptResult::kDeclined},
      {"brought inside by its measured width", {500, 100, 700, 113}, EAcceptResult::kAccepted},
      {"below the page, already measured", {100, 780, 130, 800}, EAcceptResult::kDeclined},
      {"below the page, still below once measured", {100, 780, 200, 800}, EAcceptResult::kDeclined},
      {"brought inside by its measured height", {100, 770, 200, 800}, EAcceptResult::kAccepted},
      {"negative bottom counts as outside", {100, -20, 130, -7}, EAcceptResult::kDeclined},
      {"touching the corner", {582, 779, 612, 792}, EAcceptResult::kAccepted},
      {"without width: accepted as it stands", {700, 900, 700, 950}, EAcceptResult::kAccepted},
  };
  for (const Case& c : cases) {
    // Width 0 would be measured; an unmeasured element shows it is taken unchanged.
    CRtfXmlText* n = c.box.Width() == 0 ? Fixed(c.box) : Element(c.box, {"abcde"});
    EXPECT_EQ(AcceptElement(Page(), *n), c.expected) << c.what;
  }
}

TEST_F(LineMergeTest, ElementWithoutHeightIsMeasuredFirst) {
  // A box of height 0 gets the measured height (up from its bottom) and is then tested as usual.
  File(Element({100, 100, 130, 113}, {"abcde"}));
  CRtfXmlText* n = Element({100, 113, 200, 113}, {"abcde"});
  EXPECT_EQ(AcceptElement(Page(), *n), EAcceptResult::kDeclined);
}

/// A line E at the left of its line box (0, 100, 400, 120) with pieces, all unmeasured.
// A line with pieces ends the walk over the page's lines; copies of text
// after it, or of its pieces, came through as pieces of their own, and a
// word drawn four times for fake bold was written four times.
TEST_F(LineMergeTest, CopiesBeyondALineWithPiecesAreFound) {
  CRtfXmlText* first = File(Element({100, 100, 130, 113}, {"abcde"}));
  first->lineBox = {100, 100, 300, 113};
  first->Pieces().AddTail(Element({200, 100, 230, 113}, {"abcde"}));
  CRtfXmlText* later = File(Element({100, 200, 130, 213}, {"abcde"}));
  later->lineBox = {100, 200, 300, 213};
  later->Pieces().AddTail(Element({200, 200, 230, 213}, {"abcde"}));
  EXPECT_EQ(AcceptElement(Page(), *Element({100, 200, 130, 213}, {"abcde"})), EAcceptResult::kDeclined);
  EXPECT_EQ(AcceptElement(Page(), *Element({200, 200, 230, 213}, {"abcde"})), EAcceptResult::kDeclined);
  EXPECT_EQ(AcceptElement(Page(), *Element({200, 100, 230, 113}, {"abcde"})), EAcceptResult::kDeclined);
  // Judging copies leaves every box as it was.
  EXPECT_EQ(later->box, (CRect{100, 200, 130, 213}));
  // Text beside them is no copy, nor is other text over them (a cell's value
  // over a label padded with blanks).
  EXPECT_NE(AcceptElement(Page(), *Element({400, 200, 430, 213}, {"abcde"})), EAcceptResult::kDeclined);
  EXPECT_NE(AcceptElement(Page(), *Element({100, 200, 130, 213}, {"vwxyz"})), EAcceptResult::kDeclined);
}

class AcceptPiecesTest : public LineMergeTest {
 protected:
  CRtfXmlText* Line(std::vector<CRect> pieces, int32_t lineBottom = 120) {
    CRtfXmlText* e = File(Fixed({0, 100, 40, 120}));
    e->lineBox = {0, 100, 400, lineBottom};
    for (const CRect& box : pieces) e->Pieces().AddTail(Fixed(box));
    return e;
  }
};

TEST_F(AcceptPiecesTest, CoverageByPiecesDecidesByHeight) {
  // N (100..200, 100..120) is covered 25 %, 30 % and 30 % from the left by
  // three pieces: above 60 % it is accepted only when lower than the line.
  struct Case {
    const char* what;
    int32_t lineBottom;
    EAcceptResult expected;
  };
  const Case cases[] = {
      {"line taller than the overlap", 130, EAcceptResult::kAccepted},
      {"line as tall as the overlap", 120, EAcceptResult::kDeclined},
      {"line without height", 100, EAcceptResult::kDeclined},  // nothing to be lower than
  };
  for (const Case& c : cases) {
    Page().textStore.reset();
    Line({{50, 100, 150, 110}, {50, 110, 160, 120}, {50, 100, 130, 120}}, c.lineBottom);
    CRtfXmlText* n = Fixed({100, 100, 200, 120});
    EXPECT_EQ(AcceptElement(Page(), *n), c.expected) << c.what;
  }
  // Two pieces cover only 55 %: accepted after the last piece.
  Page().textStore.reset();
  Line({{50, 100, 150, 110}, {50, 110, 160, 120}}, 120);
  EXPECT_EQ(AcceptElement(Page(), *Fixed({100, 100, 200, 120})), EAcceptResult::kAccepted);
}

TEST_F(AcceptPiecesTest, ElementEndingOnAPiece) {
  // The piece S is (100, 100, 200, 120); N ends on it.
  struct Case {
    const char* what;
    CRect box;
    EAcceptResult expected;
  };
  const Case cases[] = {
      {"overlapping a third of its width: absorbed", {60, 100, 130, 115}, EAcceptResult::kAbsorbed},
      {"reaching down only 3 of 15 units: accepted", {60, 88, 130, 103}, EAcceptResult::kAccepted},
      {"most of its width over the piece: accepted", {80, 90, 180, 115}, EAcceptResult::kAccepted},
      {"over most of the piece: accepted", {60, 95, 190, 105}, EAcceptResult::kAccepted},
  };
  for (const Case& c : cases) {
    Page().textStore.reset();
    CRtfXmlText* e = Line({{100, 100, 200, 120}});
    CRtfXmlText* s = e->lineList->GetHead();
    CRtfXmlText* n = Fixed(c.box);
    EXPECT_EQ(AcceptElement(Page(), *n), c.expected) << c.what;
    if (c.expected == EAcceptResult::kAbsorbed) {
      EXPECT_EQ(PiecesOf(*e), (std::vector<CRtfXmlText*>{n, s})) << c.what;
      EXPECT_EQ(n->lineBox, s->box) << c.what;
      EXPECT_EQ(n->page.get(), &Page()) << c.what;
    } else {
      EXPECT_EQ(PiecesOf(*e).size(), 1u) << c.what;
    }
  }
}

TEST_F(AcceptPiecesTest, ElementLeftOfAPieceInTheLineBand) {
  // N lies between E and the piece (100, 100, 200, 120). Mostly outside the
  // line's band it would be accepted at once; inside it, the next piece is
  // examined. That piece is a copy of N, which declines it in any case.
  struct Case {
    const char* what;
    CRect box;
    EAcceptResult expected;
  };
  const Case cases[] = {
      {"inside the band", {50, 100, 90, 120}, EAcceptResult::kDeclined},
      {"65 % in the band", {50, 107, 90, 127}, EAcceptResult::kDeclined},
      {"60 % in the band", {50, 108, 90, 128}, EAcceptResult::kDeclined},
      {"40 % in the band", {50, 112, 90, 132}, EAcceptResult::kDeclined},
  };
  for (const Case& c : cases) {
    Page().textStore.reset();
    CRtfXmlText* e = Line({{100, 100, 200, 120}, c.box});
    EXPECT_EQ(AcceptElement(Page(), *Fixed(c.box)), c.expected) << c.what;
    // Comparing with a piece leaves the piece's box alone.
    EXPECT_EQ(e->lineList->GetTail()->box, c.box) << c.what;
  }
}

TEST_F(AcceptPiecesTest, OnlyTheFirstLineWithPiecesIsExaminedButCopiesAreFoundEverywhere) {
  Line({{300, 100, 350, 120}});
  File(Fixed({100, 300, 200, 320}));
  EXPECT_EQ(AcceptElement(Page(), *Fixed({150, 300, 260, 320})), EAcceptResult::kAccepted);
  EXPECT_EQ(AcceptElement(Page(), *Fixed({100, 300, 200, 320})), EAcceptResult::kDeclined);
}

// ---------------------------------------------------------------------------
// MergeIntoLine

TEST_F(LineMergeTest, MergeIntoLine) {
  // The line's element T is (100, 100, 200, 120) and its line box the same,
  // unless a case gives it a piece.
  const CRect kT{100, 100, 200, 120};
  const CRect kNoPiece{};
  struct Case {
    const char* what;
    CRect tBox;
    CRect piece;
    CRect n;
    bool merged;
    int code;
  };
  const Case cases[] = {
      {"25 units after the line", kT, kNoPiece, {225, 100, 300, 120}, true, 0},
      {"30 units after the line", kT, kNoPiece, {230, 100, 300, 120}, true, 0},
      {"35 units after the line", kT, kNoPiece, {235, 100, 300, 120}, false, 0},
      {"starting 25 units before the line", kT, kNoPiece, {75, 100, 95, 120}, true, 0},
      {"ending 25 units before the line", kT, kNoPiece, {30, 100, 75, 120}, true, 0},
      {"far before the line", kT, kNoPiece, {30, 100, 60, 120}, false, 2},
      {"starting left and overlapping", kT, kNoPiece, {30, 105, 120, 115}, true, 0},
      {"above the line", kT, kNoPiece, {100, 80, 200, 100}, false, 1},
      {"below the line", kT, kNoPiece, {100, 120, 200, 140}, false, 2},
      {"superscript", kT, kNoPiece, {205, 95, 230, 110}, true, 0},
      {"inside the line", kT, kNoPiece, {210, 105, 240, 115}, true, 0},
      {"spanning the line", kT, kNoPiece, {210, 95, 240, 125}, true, 0},
      {"reaching 4 of 13 units into the line", kT, kNoPiece, {210, 91, 260, 104}, true, 0},
      {"subscript", kT, kNoPiece, {210, 105, 240, 125}, true, 0},
      {"reaching 5 of 20 units up into the line", kT, kNoPiece, {210, 115, 240, 135}, false, 0},
      {"low, with its centre below the line", kT, kNoPiece, {150, 110, 180, 140}, false, 0},
      {"low, right of the line", kT, kNoPiece, {210, 110, 240, 140}, true, 0},
      {"at the foot of a tall line", {100, 100, 200, 200}, kNoPiece, {210, 185, 240, 205}, false, 2},
      {"far after the element, near the piece", {100, 100, 150, 120}, {200, 100, 300, 120},
       {320, 100, 350, 120}, true, 0},
      {"far after the element without pieces", {100, 100, 150, 120}, kNoPiece, {320, 100, 350, 120}, false,
       0},
      {"reaching up only a little into a piece", kT, {210, 110, 300, 120}, {220, 100, 250, 112}, false, 0},
      {"reaching down only a little into a piece", kT, {210, 90, 300, 110}, {220, 110, 250, 130}, false, 0},
      {"reaching little into the element's own box", {100, 100, 200, 112}, {210, 100, 300, 120},
       {220, 110, 250, 130}, false, 0},
  };
  for (const Case& c : cases) {
    CRtfXmlText* t = Fixed(c.tBox);
    t->lineBox = c.tBox;
    CRtfXmlText* piece = nullptr;
    if (!c.piece.IsEmpty()) {
      piece = Fixed(c.piece);
      t->Pieces().AddTail(piece);
      t->lineBox = CRect::Union(t->lineBox, c.piece);
    }
    const CRect lineBefore = t->lineBox;
    CRtfXmlText* n = Fixed(c.n);
    MergeOutcome outcome = MergeIntoLine(*t, *n);
    EXPECT_EQ(outcome.merged, c.merged) << c.what;
    EXPECT_EQ(outcome.code, c.code) << c.what;
    EXPECT_EQ(n->box, c.n) << c.what;
    std::vector<CRtfXmlText*> expectedPieces;
    if (piece != nullptr) expectedPieces.push_back(piece);
    if (c.merged) expectedPieces.push_back(n);
    EXPECT_EQ(PiecesOf(*t), expectedPieces) << c.what;
    EXPECT_EQ(t->lineBox, c.merged ? CRect::Union(lineBefore, c.n) : lineBefore) << c.what;
  }
}

TEST_F(LineMergeTest, ElementReachingLittleIntoTheLineIsClippedAbove) {
  // Reaching 3 of 13 units, or exactly 30 %, into the line: above, clipped to
  // end at the line's top. Asked again, it stays above.
  const CRect cases[] = {{210, 90, 260, 103}, {210, 93, 260, 103}};
  for (const CRect& box : cases) {
    CRtfXmlText* t = Fixed({100, 100, 200, 120});
    t->lineBox = t->box;
    CRtfXmlText* n = Fixed(box);
    MergeOutcome outcome = MergeIntoLine(*t, *n);
    EXPECT_FALSE(outcome.merged);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(n->box, (CRect{box.left, box.top, box.right, 100}));
    outcome = MergeIntoLine(*t, *n);
    EXPECT_FALSE(outcome.merged);
    EXPECT_EQ(outcome.code, 1);
    EXPECT_FALSE(t->HasPieces());
  }
}

// ---------------------------------------------------------------------------
// FitBoxToText

TEST_F(LineMergeTest, FitBoxToText) {
  CRtfXmlText* element = Element({100, 50, 300, 150}, {"abc", "de"});
  EXPECT_EQ(FitBoxToText(&document_, element), 10);
  EXPECT_EQ(element->box, (CRect{100, 50, 100 + 5 * kCharWidth10, 50 + kHeight10}));

  CRtfXmlText* empty = Element({100, 50, 300, 150}, {});
  EXPECT_EQ(FitBoxToText(&document_, empty), 0);
  EXPECT_EQ(empty->box, (CRect{100, 50, 100, 50}));

  CRtfXmlText* unmeasured = Fixed({100, 50, 300, 150});
  EXPECT_EQ(FitBoxToText(&document_, unmeasured), 0);
  EXPECT_EQ(unmeasured->box, (CRect{100, 50, 300, 150}));
  EXPECT_EQ(FitBoxToText(nullptr, element), 0);
  EXPECT_EQ(FitBoxToText(&document_, nullptr), 0);
}

// ---------------------------------------------------------------------------
// FitLineFontSize

TEST_F(LineMergeTest, FitLineFontSizeShrinksUprightText) {
  // "abcdefghij" measures 80 at size 12, 70 at 11, 60 at 10 and 9, 50 at 8, 40 at 7 and 6.
  struct Case {
    const char* what;
    int32_t boxWidth;
    uint16_t expected;
  };
  const Case cases[] = {
      {"40 pixels too wide", 40, 7},
      {"never fits", 0, 6},
      {"fits", 80, 12},
      {"3 pixels too wide", 77, 12},
      {"4 pixels too wide", 76, 11},
  };
  for (const Case& c : cases) {
    CRtfXmlText* element = Element({100, 50, 100 + c.boxWidth, 70}, {"abcde", "fghij"}, 1, 12);
    EXPECT_EQ(FitLineFontSize(&document_, element), c.expected) << c.what;
    for (const TRtfWord<void>* word : element->words) EXPECT_EQ(word->fontSize, c.expected) << c.what;
    EXPECT_EQ(element->fontSize, 12) << c.what;  // the caller stores the result
    EXPECT_EQ(element->box, (CRect{100, 50, 100 + c.boxWidth, 70})) << c.what;
  }
}

TEST_F(LineMergeTest, FitLineFontSizeOnARotatedPage) {
  // Rotated text on a rotated page is lowered further while its width stays
  // within 3 pixels and still changes.
  struct Case {
    const char* what;
    int32_t pageRotation;
    int32_t rotation;
    uint16_t expected;
  };
  const Case cases[] = {
      {"rotated text on a rotated page", 90, 90, 11},
      {"upright page", 0, 90, 12},
      {"upright text", 90, 0, 12},
  };
  for (const Case& c : cases) {
    Page().rotation = c.pageRotation;
    CRtfXmlText* element = Element({100, 50, 180, 70}, {"abcdefghij"}, 1, 12);
    element->rotation = c.rotation;
    EXPECT_EQ(FitLineFontSize(&document_, element), c.expected) << c.what;
  }
  // Without a page in hand the page counts as upright.
  document_.page->rotation = 90;
  CRtfXmlText* element = Element({100, 50, 180, 70}, {"abcdefghij"}, 1, 12);
  element->rotation = 90;
  auto page = std::move(document_.page);
  EXPECT_EQ(FitLineFontSize(&document_, element), 12);
  document_.page = std::move(page);
}

TEST_F(LineMergeTest, FitLineFontSizeNeverReachesSizeZero) {
  // "a" is 1 pixel wide at size 2 and 0 at size 1: the width keeps changing
  // within 3 pixels, but the size stops at 1.
  Page().rotation = 90;
  CRtfXmlText* element = Element({100, 50, 101, 70}, {"a"}, 1, 2);
  element->rotation = 90;
  EXPECT_EQ(FitLineFontSize(&document_, element), 1);
  EXPECT_EQ(element->words.GetHead()->fontSize, 1);
}

TEST_F(LineMergeTest, FitLineFontSizeTrimsBlanksOfWideSpacing) {
  // The words measure 6 per character with their blanks (total 30 or 36);
  // the box (100..150) is wide enough, so the size stays 10.
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    int16_t wordSpace;
    std::vector<std::string> expected;
    CRect box;
  };
  const Case cases[] = {
      {"leading blank", {" abcd"}, 1001, {"abcd"}, {120, 50, 150, 63}},
      {"leading blank at spacing 1000", {" abcd"}, 1000, {" abcd"}, {100, 50, 150, 63}},
      {"trailing blank", {"abcd "}, 1001, {"abcd"}, {100, 50, 130, 63}},
      {"blanks at both ends of one word", {" abcd "}, 1001, {"abcd"}, {114, 50, 150, 63}},
      {"blanks at both ends of a line", {" ab", "cd "}, 1001, {"ab", "cd"}, {114, 50, 150, 63}},
      {"blank inside", {"ab", " cd"}, 1001, {"ab", " cd"}, {100, 50, 150, 63}},
      {"empty first word", {"", "ab "}, 1001, {"", "ab"}, {100, 50, 118, 63}},
  };
  for (const Case& c : cases) {
    CRtfXmlText* element = Element({100, 50, 150, 63}, c.texts);
    for (TRtfWord<void>* word : element->words) word->wordSpace = c.wordSpace;
    EXPECT_EQ(FitLineFontSize(&document_, element), 10) << c.what;
    std::vector<std::string> texts;
    for (const TRtfWord<void>* word : element->words) texts.push_back(word->text);
    EXPECT_EQ(texts, c.expected) << c.what;
    EXPECT_EQ(element->box, c.box) << c.what;
    // The measured text keeps the blanks.
    EXPECT_EQ(element->words.GetHead()->measureText, c.texts.front()) << c.what;
  }
}

TEST_F(LineMergeTest, FitLineFontSizeWithoutFont) {
  CRtfXmlText* element = Element({100, 50, 100, 70}, {" abc"}, kUnmeasured, 12);
  element->words.GetHead()->wordSpace = 2000;
  EXPECT_EQ(FitLineFontSize(&document_, element), 0);
  EXPECT_EQ(FitLineFontSize(nullptr, element), 0);
  EXPECT_EQ(FitLineFontSize(&document_, nullptr), 0);
  EXPECT_EQ(element->words.GetHead()->text, " abc");
  EXPECT_EQ(element->words.GetHead()->fontSize, 12);
}

// ---------------------------------------------------------------------------
// ApplyUnderline

TEST_F(LineMergeTest, UnderlineOfOneElement) {
  // Element and line box (100, 100, 200, 120).
  struct Case {
    const char* what;
    CRect drawing;
    bool underlined;
  };
  const Case cases[] = {
      {"along the bottom", {100, 119, 200, 120}, true},
      {"inside the box", {100, 110, 200, 111}, true},
      {"a hairline", {100, 119, 200, 119}, false},
      {"reaching 5 units beyond the right end", {100, 119, 205, 120}, true},
      {"reaching 6 units beyond the right end", {100, 119, 206, 120}, false},
      {"starting 5 units before the left end", {95, 119, 200, 120}, true},
      {"starting 6 units before the left end", {94, 119, 200, 120}, false},
      {"two units high", {100, 118, 200, 120}, false},
      {"under the box", {100, 120, 200, 121}, false},
      {"spanning half the box", {100, 119, 150, 120}, true},
      {"spanning less than half the box", {100, 119, 149, 120}, false},
      {"ending inside, short", {100, 110, 149, 111}, false},
  };
  for (const Case& c : cases) {
    CRtfXmlText* element = Element({100, 100, 200, 120}, {"ab", "cd"});
    element->lineBox = element->box;
    EXPECT_EQ(ApplyUnderline(*element, c.drawing), c.underlined) << c.what;
    for (const TRtfWord<void>* word : element->words) {
      EXPECT_EQ((word->style & kStyleUnderline) != 0, c.underlined) << c.what;
    }
  }
  // An element without words is spanned but has nothing to underline.
  CRtfXmlText* empty = Element({100, 100, 200, 120}, {});
  empty->lineBox = empty->box;
  EXPECT_FALSE(ApplyUnderline(*empty, {100, 119, 200, 120}));
}

TEST_F(LineMergeTest, UnderlineOfALineWithPieces) {
  // E (100..200) with pieces P1 (200..300) and P2 (250..330), overlapping P1;
  // the line box spans them all.
  struct Case {
    const char* what;
    CRect drawing;
    bool answer;
    bool e;
    bool p1;
    bool p2;
  };
  const Case cases[] = {
      {"under the whole line", {100, 110, 330, 111}, true, true, true, true},
      {"ending in the first piece, the second not looked at", {100, 110, 290, 111}, true, true, true, false},
      {"under the pieces only", {200, 110, 330, 111}, true, false, true, true},
      {"under a short stretch of the first piece only", {205, 110, 240, 111}, false, false, false, false},
      {"ending within the element", {100, 110, 190, 111}, true, true, false, false},
  };
  for (const Case& c : cases) {
    CRtfXmlText* e = Element({100, 100, 200, 120}, {"ab"});
    CRtfXmlText* p1 = Element({200, 100, 300, 120}, {"cd"});
    CRtfXmlText* p2 = Element({250, 100, 330, 120}, {"ef"});
    e->Pieces().AddTail(p1);
    e->Pieces().AddTail(p2);
    e->lineBox = {100, 100, 330, 120};
    EXPECT_EQ(ApplyUnderline(*e, c.drawing), c.answer) << c.what;
    EXPECT_EQ(Underlined(*e), c.e) << c.what;
    EXPECT_EQ(Underlined(*p1), c.p1) << c.what;
    EXPECT_EQ(Underlined(*p2), c.p2) << c.what;
  }
}

}  // namespace
}  // namespace malvo
