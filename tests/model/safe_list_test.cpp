// Tests of model/safe_list.h, model/rtf_xml_text.cpp, model/rtf_page.cpp and
// the cleaning rules of model/rtf_font.cpp.

#include "model/safe_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/rtf_font.h"
#include "model/rtf_page.h"
#include "model/rtf_xml_text.h"

namespace malvo {
namespace {

// Checks that TSafeList keeps its forward and backward links in step as pointers are added,
// inserted, found and removed. It also checks that TSafeRef stops the process on an object of the
// wrong class, that CRtfXmlText maps direction codes to rotations and owns its words, that
// CRtfPage clamps its extent, margins and rotation and owns its elements, and that CRtfFont cleans
// sizes and names. Contents walks the positions from the head and ContentsBackwards from the tail,
// with GetNext or GetPrev advancing the position, so comparing both orders catches a broken prev
// or next link.
std::vector<int> Contents(const TSafeList<int>& list) {
  std::vector<int> out;
  for (auto pos = list.GetHeadPosition(); pos != nullptr;) out.push_back(*list.GetNext(pos));
  return out;
}

std::vector<int> ContentsBackwards(const TSafeList<int>& list) {
  std::vector<int> out;
  for (auto pos = list.GetTailPosition(); pos != nullptr;) out.push_back(*list.GetPrev(pos));
  return out;
}

TEST(SafeListTest, AddRemoveAndFindKeepBothDirectionsConsistent) {
  int a = 1, b = 2, c = 3, d = 4;
  TSafeList<int> list;
  EXPECT_TRUE(list.IsEmpty());
  list.AddTail(&b);
  list.AddHead(&a);
  auto* nodeC = list.AddTail(&c);
  // InsertBefore puts d between b and c, which gives the order 1, 2, 4, 3.
  list.InsertBefore(nodeC, &d);
  EXPECT_EQ(Contents(list), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(ContentsBackwards(list), (std::vector<int>{3, 4, 2, 1}));
  EXPECT_EQ(list.GetCount(), 4);

  // Find with no start position searches from the head; d sits just before c, so its node is
  // nodeC's prev.
  EXPECT_EQ(list.Find(&d), nodeC->prev.get());
  EXPECT_EQ(list.Find(&a, list.GetHeadPosition()), nullptr) << "the search starts after the start position";

  list.RemoveAt(list.GetHeadPosition());  // the head
  list.RemoveAt(nodeC);                   // the tail
  EXPECT_EQ(Contents(list), (std::vector<int>{2, 4}));
  EXPECT_EQ(ContentsBackwards(list), (std::vector<int>{4, 2}));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.Find(&c), nullptr);

  // Removing the last two nodes must leave both head and tail null, and a later AddTail must still
  // build a working one-element list.
  list.RemoveAt(list.Find(&b));
  list.RemoveAt(list.Find(&d));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_EQ(list.GetTailPosition(), nullptr);
  list.AddTail(&a);
  EXPECT_EQ(Contents(list), (std::vector<int>{1}));
}

TEST(SafeListTest, EmptyingAListOfElementsLeavesThemUsable) {
  // The list only links elements it does not own, so RemoveAt and RemoveAll must leave the
  // vector's elements alive and usable.
  std::vector<CRtfXmlText> elements(3);
  DebugRtfXmlTextList list;
  for (auto& element : elements) list.AddTail(&element);
  list.RemoveAt(list.GetHeadPosition());
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  for (auto& element : elements) {
    element.SetRect(1, 2, 3, 4);
    // SetRect takes left, top, right and bottom, so the width is 3 - 1 = 2.
    EXPECT_EQ(element.GetRect().Width(), 2);
  }
}

struct CBase {
  virtual ~CBase() = default;
  int value = 7;
};
struct CDerived : CBase {};

TEST(SafeRefDeathTest, LinkToAnObjectOfAnotherClassStopsTheProcess) {
  CBase base;
  TSafeRef<CBase> good(&base);
  EXPECT_EQ(good->value, 7);
  CDerived derived;
  // The reference holds a CDerived through a CBase pointer; dereferencing it must kill the
  // process, so being a CBase is not enough for the check.
  TSafeRef<CBase> wrong(&derived);
  EXPECT_DEATH((void)wrong->value, "");
}

TEST(RtfXmlTextTest, DirectionCodesGiveRotations) {
  struct Case {
    int direction;
    int rotation;
  };
  // Only 2, 3 and 4 give a rotation (180, 270 and 90); 0, 1, 5 and negative codes all give 0.
  constexpr Case kCases[] = {{0, 0}, {1, 0}, {2, 180}, {3, 270}, {4, 90}, {5, 0}, {-1, 0}, {-3, 0}};
  for (const Case& c : kCases) {
    CRtfXmlText element;
    element.SetDirection(c.direction);
    EXPECT_EQ(element.rotation, c.rotation) << "direction " << c.direction;
  }
}

TEST(RtfXmlTextTest, WordsBelongToTheirElement) {
  CRtfXmlText element;
  TRtfWord<void>* first = element.AddWord();
  TRtfWord<void>* second = element.AddWord();
  EXPECT_EQ(element.words.GetCount(), 2);
  EXPECT_EQ(element.words.GetHead(), first);
  EXPECT_EQ(element.words.GetTail(), second);
  EXPECT_EQ(first->owner.get(), &element);
  EXPECT_EQ(first->fontSize, 10);
  EXPECT_FALSE(element.HasPieces());
  // Adding any element to Pieces() makes HasPieces true; here the element adds itself.
  element.Pieces().AddTail(&element);
  EXPECT_TRUE(element.HasPieces());
}

TEST(RtfPageTest, SettersClampExtentAndMargins) {
  CRtfPage page(nullptr, 3);
  // A new page starts with a 612 by 792 box.
  EXPECT_EQ(page.box, (CRect{0, 0, 612, 792}));
  page.SetLeft(10);
  page.SetTop(20);
  page.SetWidth(3000);
  page.SetHeight(900);
  // Width 3000 from left 10 ends at right 2375, not 3010, while height 900 from top 20 is kept in
  // full (920).
  EXPECT_EQ(page.box, (CRect{10, 20, 2375, 920}));

  struct Case {
    int value;
    int stored;
  };
  // Margins from 0 to 50 are stored as given; anything above 50, and negative values, store 50.
  constexpr Case kMargins[] = {{0, 0}, {49, 49}, {50, 50}, {51, 50}, {60, 50}, {-5, 50}};
  for (const Case& c : kMargins) {
    page.SetMarginLeft(c.value);
    page.SetMarginBottom(c.value);
    EXPECT_EQ(page.margins.left, c.stored) << c.value;
    EXPECT_EQ(page.margins.bottom, c.stored) << c.value;
  }
  for (int degrees : {0, 45, 90, 180, 270, 360, -90}) {
    page.SetRotation(degrees);
    // Only 90, 180 and 270 are kept; 360, -90 and 45 become 0.
    EXPECT_EQ(page.rotation, (degrees == 90 || degrees == 180 || degrees == 270) ? degrees : 0) << degrees;
  }
}

TEST(RtfPageTest, OwnsItsElements) {
  CRtfPage page(nullptr, 1);
  CRtfXmlText* kept = page.NewElement();
  CRtfXmlText* dropped = page.NewElement();
  page.TextStore().flowing.AddTail(kept);
  // Destroying one element must leave the other, already linked into the flowing list, in place.
  page.DestroyElement(dropped);
  EXPECT_EQ(page.textStore->flowing.GetHead(), kept);
}

TEST(RtfFontTest, SizeKeepsLow16BitsAndFallsBackToTen) {
  struct Case {
    int value;
    int size;
    int defaulted;
  };
  // Only the low 16 bits are kept: 65548 = 65536 + 12 gives 12, -1 gives 65535, and 65536 gives 0,
  // which falls back to 10 and marks the size as defaulted.
  constexpr Case kCases[] = {{12, 12, 0}, {0, 10, 1}, {65536, 10, 1}, {65548, 12, 0}, {-1, 65535, 0}};
  for (const Case& c : kCases) {
    CRtfFont font;
    font.SetSize(c.value);
    EXPECT_EQ(font.size, c.size) << c.value;
    EXPECT_EQ(font.sizeDefaulted, c.defaulted) << c.value;
  }
}

TEST(RtfFontTest, NameLosesSubsetTagAndCommas) {
  struct Case {
    const char* family;
    const char* name;
    bool nonEmpty;
  };
  // Everything up to the first '+' is dropped, so "A+B+C" keeps "B+C", and a comma becomes '-'.
  // SetName returns false when nothing is left of the name.
  const Case kCases[] = {
      {"ABCDEE+Arial,BoldItalic", "Arial-BoldItalic", true},
      {"Times New Roman", "Times New Roman", true},
      {"A+B+C", "B+C", true},
      {"ABCDEF+", "", false},
      {"", "", false},
  };
  for (const Case& c : kCases) {
    CRtfFont font;
    EXPECT_EQ(font.SetName(c.family), c.nonEmpty) << c.family;
    EXPECT_EQ(font.name, c.name) << c.family;
  }
}

}  // namespace
}  // namespace malvo
