// Tests of fonts/font_equivalents.cpp: the table of metric-compatible stand-ins.

#include "fonts/font_equivalents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace malvo {
namespace {

// Copies the range that StandIns returns into a vector, so EXPECT_EQ can compare it with a braced
// list and print both sides when they differ.
std::vector<std::string> StandInsOf(const CFontEquivalents& table, std::string_view face) {
  auto found = table.StandIns(face);
  return {found.begin(), found.end()};
}

TEST(FontEquivalents, ReadsTheTable) {
  const CFontEquivalents table(
      "# comment\n"
      "\n"
      "Arial\tLiberation Sans\tNimbus Sans\n"
      "  Times New Roman \t Liberation Serif \t\t Tinos \r\n"
      "Lonely\n"
      "Lonely Tab\t\n"
      "\tNo Face\n"
      "Last\tWithout Line End");
  struct Case {
    const char* face;
    std::vector<std::string> standIns;
  };
  const Case cases[] = {
      {"Arial", {"Liberation Sans", "Nimbus Sans"}},
      {"aRIAL", {"Liberation Sans", "Nimbus Sans"}},         // case does not matter
      {"Times New Roman", {"Liberation Serif", "Tinos"}},   // fields trimmed, empty fields skipped
      {"Lonely", {}},                                        // a face without stand-in is no row
      {"Lonely Tab", {}},
      {"No Face", {}},                                       // the first field is the face
      {"Last", {"Without Line End"}},
      {"Arial Black", {}},                                   // whole names only
      {"# comment", {}},
  };
  // Streaming the face into the message names which case failed.
  for (const Case& c : cases) EXPECT_EQ(StandInsOf(table, c.face), c.standIns) << c.face;
}

TEST(FontEquivalents, BuiltInTableNamesTheUsualStandIns) {
  const CFontEquivalents& table = CFontEquivalents::BuiltIn();
  struct Case {
    const char* face;
    const char* firstStandIn;
  };
  const Case cases[] = {
      {"Arial", "Liberation Sans"},          {"Helvetica", "Nimbus Sans"},
      {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
      {"Calibri", "Carlito"},                {"Cambria", "Caladea"},
      {"Symbol", "Standard Symbols PS"},     {"Book Antiqua", "P052"},
      {"Bookman", "URW Bookman"},            {"Century Schoolbook", "C059"},
      {"Avant Garde", "URW Gothic"},         {"Zapf Chancery", "Z003"},
      {"Zapf Dingbats", "D050000L"},         {"Arial Narrow", "Liberation Sans Narrow"},
  };
  for (const Case& c : cases) {
    auto standIns = table.StandIns(c.face);
    // ASSERT ends the whole test on an empty result, so front() is never called on an empty range.
    ASSERT_FALSE(standIns.empty()) << c.face;
    EXPECT_EQ(standIns.front(), c.firstStandIn) << c.face;
  }
}

// Names are matched by prefix rather than by whole name, and the longest matching prefix chooses
// the row.
TEST(FontEquivalents, TwinsByTheLongestPrefix) {
  const CFontEquivalents& twins = CFontEquivalents::Twins();
  struct Case {
    const char* name;
    const char* firstTwin;  // null: none
  };
  const Case cases[] = {
      {"CMR10", "Latin Modern Roman"},
      {"cmr12", "Latin Modern Roman"},              // case does not matter
      {"CMBXSL10", "Latin Modern Roman Slanted"},   // longer than CMBX and CMB
      {"CMSS12", "Latin Modern Sans"},
      {"CMTT10", "Latin Modern Mono"},
      {"CMSY10", "Latin Modern Math"},
      {"NimbusSanL-Regu", "Nimbus Sans"},
      {"NimbusSanL-ReguCond", "Nimbus Sans Narrow"},
      {"NimbusRomNo9L-Medi", "Nimbus Roman"},
      {"URWPalladioL-Roma", "P052"},
      {"Arial", nullptr},
      {"XCMR10", nullptr},                          // a prefix begins the name
  };
  for (const Case& c : cases) {
    // The trace names the case in any failure from either branch below, including the ASSERT.
    SCOPED_TRACE(c.name);
    auto found = twins.StandInsOfPrefix(c.name);
    // A null firstTwin means the name must match no prefix at all.
    if (c.firstTwin == nullptr) {
      EXPECT_TRUE(found.empty());
    } else {
      ASSERT_FALSE(found.empty());
      EXPECT_EQ(found.front(), c.firstTwin);
    }
  }
}

}  // namespace
}  // namespace malvo
