// Tests of rtf/rtf_tables.cpp: the font table and colour table groups of the header.

#include "rtf/rtf_tables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/rtf_font_table.h"
#include "tests/fonts/fake_font_service.h"

namespace malvo {
namespace {

using test::CFakeFontService;
using test::CScopedFontService;

// Builds a font with the given name and number and moves it into the table, which takes ownership.
void AddFont(CRtfFontTable& table, const char* name, int32_t id) {
  auto font = std::make_unique<CRtfFont>();
  font->SetName(name);
  font->number = id;
  table.AddFont(std::move(font));
}

TEST(RtfTables, FontAndColorTablesOfTwoFonts) {
  // Only the faces listed by the fake service count as installed; the scope below installs it for
  // the writes in this test.
  CFakeFontService fake({"Times New Roman", "Arial", "Aachen Bold"});
  CScopedFontService scope(fake);
  CRtfFontTable fonts;
  AddFont(fonts, "Arial", 1);
  AddFont(fonts, "Aachen Bold", 2);
  CRtfColorTable colors;
  colors.AddColorHex("#ff0000");
  // Entry 0 is the default face, Times New Roman, which is written even though no font was added
  // as it. Arial gets \fswiss, while Aachen Bold gets no family keyword.
  EXPECT_EQ(WriteFontTable(fonts),
            "{\\fonttbl\n{\\f0\\froman Times New Roman;}{\\f1\\fswiss Arial;}{\\f2 Aachen Bold;}}\n");
  // A black entry always comes first, so "#ff0000" becomes the second entry, red255 green0 blue0.
  EXPECT_EQ(WriteColorTable(colors), "{\\colortbl\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n");
}

TEST(RtfTables, DefaultOnlyTable) {
  {
    CFakeFontService fake({"Times New Roman"});
    CScopedFontService scope(fake);
    CRtfFontTable fonts;
    EXPECT_EQ(WriteFontTable(fonts), "{\\fonttbl\n{\\f0\\froman Times New Roman;}}\n");
  }
  {
    // The default face is not installed: entry 0 keeps an empty name, and the
    // fonts that fall back to it use it.
    CFakeFontService fake({});
    CScopedFontService scope(fake);
    CRtfFontTable fonts;
    AddFont(fonts, "Arial", 1);
    // With no faces installed, the Arial font with number 1 is not written, and only the empty
    // entry 0 remains.
    EXPECT_EQ(WriteFontTable(fonts), "{\\fonttbl\n{\\f0 ;}}\n");
  }
  CRtfColorTable colors;
  // An empty colour table still writes the black entry.
  EXPECT_EQ(WriteColorTable(colors), "{\\colortbl\\red0\\green0\\blue0;}\n");
}

TEST(RtfTables, FamilyKeywordOfWholeLowerCaseNames) {
  struct Case {
    const char* face;
    const char* keyword;
  };
  const Case cases[] = {
      {"Times New Roman", "\\froman"}, {"Palatino", "\\froman"},  {"Symbol", "\\ftech"},
      {"Wingdings", "\\ftech"},        {"Wingdings 2", "\\ftech"}, {"WINGDINGS 3", "\\ftech"},
      {"Old English", "\\fdecor"},     {"ITC Zapf", "\\fdecor"},  {"Zapf ITC", "\\fdecor"},
      {"Courier", "\\fmodern"},        {"Pica", "\\fmodern"},     {"Serif", "\\fserif"},
      {"Helvetica", "\\fswiss"},       {"Arial", "\\fswiss"},     {"TrebuchetMS", "\\fswiss"},
      {"Cursive", "\\fscript"},        {"Miriam", "\\fbidi"},
      // Only the whole name counts.
      {"Courier New", ""},             {"Arial Black", ""},       {"Times", ""},
      {"Trebuchet MS", ""},            {"", ""},
  };
  // Each case installs only its own face and makes it the default, so the table holds just entry
  // 0. "WINGDINGS 3" shows that case is ignored. An empty keyword yields "{\f0 Times;}}".
  for (const Case& c : cases) {
    CFakeFontService fake({c.face});
    CScopedFontService scope(fake);
    CRtfFontTable fonts;
    fonts.SetDefaultFont(c.face);
    // Streaming the face into the assertion names the failing case.
    EXPECT_EQ(WriteFontTable(fonts), std::string("{\\fonttbl\n{\\f0") + c.keyword + " " + c.face + ";}}\n")
        << c.face;
  }
}

}  // namespace
}  // namespace malvo
