// Tests of model/rtf_font_table.cpp and model/rtf_font.cpp: the colour table
// and the substitution chain that attaches declared fonts to font-table entries.

#include "model/rtf_font_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "fonts/font_map.h"
#include "platform/config_store.h"
#include "tests/fonts/fake_font_service.h"
#include "tests/support/test_files.h"

namespace malvo {
namespace {

using test::CFakeFontService;
using test::CScopedEnv;
using test::CScopedFontService;
using test::CTempFolder;

TEST(ColorTable, ReadsColorAttributes) {
  struct Rgb {
    int red, green, blue;
  };
  struct Case {
    const char* text;
    std::optional<Rgb> color;  // nullopt: no colour
  };
  const Case cases[] = {
      {"#FF0000", Rgb{255, 0, 0}},
      {"\"#00ff80\"", Rgb{0, 255, 128}},    // quotes are removed
      {"0000FF", Rgb{0, 0, 255}},            // the number sign is not required
      {"##12#34#56", Rgb{0x12, 0x34, 0x56}},  // every number sign is removed
      {"#1G2H3I", Rgb{1, 2, 3}},             // a pair stops at its first non-hex character
      {"#GG0000", Rgb{0, 0, 0}},             // no leading hex digit reads 0
      {"#FFF", std::nullopt},                // three digits give no colour
      {"#FF00000", std::nullopt},
      {"", std::nullopt},
      {"\"#\"", std::nullopt},
  };
  for (const Case& c : cases) {
    CRtfColorTable table;
    RtfColorData* color = table.AddColorHex(c.text);
    if (!c.color) {
      EXPECT_EQ(color, nullptr) << c.text;
      EXPECT_EQ(table.GetCount(), 1);
      continue;
    }
    ASSERT_NE(color, nullptr) << c.text;
    EXPECT_EQ(color->red, c.color->red) << c.text;
    EXPECT_EQ(color->green, c.color->green) << c.text;
    EXPECT_EQ(color->blue, c.color->blue) << c.text;
  }
}

TEST(ColorTable, SameColorSharesAnEntryAndBlackIsZero) {
  CRtfColorTable table;
  ASSERT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.GetHead()->index, 0);
  RtfColorData* black = table.AddColorHex("#000000");
  EXPECT_EQ(black, table.GetHead());
  RtfColorData* red = table.AddColorHex("#ff0000");
  RtfColorData* green = table.AddColor(0, 255, 0);
  EXPECT_EQ(table.AddColorHex("#FF0000"), red);
  EXPECT_EQ(red->index, 1);
  EXPECT_EQ(green->index, 2);
  EXPECT_EQ(table.GetCount(), 3);
  EXPECT_EQ(CRtfColorTable::ColorIndexOf(green), 2);
  EXPECT_EQ(CRtfColorTable::ColorIndexOf(nullptr), 0);
}

TEST(RtfFont, NameSizeAndAlternate) {
  struct NameCase {
    const char* family;
    const char* name;
    bool ok;
  };
  const NameCase names[] = {{"ABCDEF+Arial", "Arial", true},
                            {"Arial,Bold", "Arial-Bold", true},
                            {"A+B+C", "B+C", true},
                            {"XYZ+", "", false},
                            {"", "", false}};
  for (const NameCase& c : names) {
    CRtfFont font;
    EXPECT_EQ(font.SetName(c.family), c.ok) << c.family;
    EXPECT_EQ(font.name, c.name) << c.family;
  }
  struct SizeCase {
    int32_t value;
    int32_t size;
    uint8_t defaulted;
  };
  const SizeCase sizes[] = {{12, 12, 0}, {0, 10, 1}, {65536, 10, 1}, {65548, 12, 0}, {-1, 65535, 0}};
  for (const SizeCase& c : sizes) {
    CRtfFont font;
    font.SetSize(c.value);
    EXPECT_EQ(font.size, c.size) << c.value;
    EXPECT_EQ(font.sizeDefaulted, c.defaulted) << c.value;
  }
}

/// A fake machine with a few installed faces, a private settings folder and a
/// font map file that the map key points to.
class FontTableTest : public ::testing::Test {
 protected:
  static constexpr const char* kMapKey = "SOFTWARE\\MalvoTest\\FontTable";

  FontTableTest() : env_("MALVO_CONFIG_DIR", settings_.Path()), scope_(fake_) {
    EXPECT_TRUE(WriteConfigText(kMapKey, "DLL_FONT", maps_.Path()));
    maps_.Write("xml2rtffont.map",
                "Helvetica Narrow=Arial Narrow\n"
                "Helv=  Arial  \n"
                "Arial=Times New Roman\n"
                "Ghost=Not Installed Face\n"
                "Twice=Arial\n"
                "Twice=Arial\n"
                "Swiss=Arial\n"
                "Lower=arial\n");
    SetFontMapKey(kMapKey);
    ResetFontMapCache();
  }
  ~FontTableTest() override {
    SetFontMapKey("");
    ResetFontMapCache();
  }

  CRtfFont* Add(CRtfFontTable& table, const std::string& name, int32_t id, const std::string& alternate = "") {
    auto font = std::make_unique<CRtfFont>();
    font->SetName(name);
    font->number = id;
    font->SetAlternate(alternate);
    CRtfFont* raw = font.get();
    EXPECT_NE(table.AddFont(std::move(font)), nullptr) << name;
    return raw;
  }

  CTempFolder settings_;
  CTempFolder maps_;
  CScopedEnv env_;
  // The 40-character name is known to the service, but too long for an installed face.
  CFakeFontService fake_{"Times New Roman", "Arial",        "Arial Narrow",
                         "Courier New",     "Aachen Bold", "Abcdefghijabcdefghijabcdefghijabcdefghij"};
  CScopedFontService scope_;
};

TEST_F(FontTableTest, SubstitutionChain) {
  struct Case {
    const char* what;
    const char* name;
    const char* alternate;
    const char* face;     // name of the entry the font ends up with
    int32_t index;        // its position
    uint8_t substituted;
  };
  // Rows run in order on one table: later rows see the entries of earlier ones.
  const Case cases[] = {
      {"installed, even when the map maps it elsewhere", "Arial", "", "Arial", 1, 0},
      {"mapped to an installed face", "Helvetica Narrow", "", "Arial Narrow", 2, 1},
      {"mapped face trimmed, found among the entries", "Helv", "", "Arial", 1, 1},
      {"case-only difference shares the first entry", "ARIAL", "", "Arial", 1, 0},
      {"mapped face differing only in case shares the entry", "Lower", "", "Arial", 1, 1},
      // The alternate's face is not the font's own name: substituted. (Before,
      // an alternate installed as it stands left the font marked unsubstituted.)
      {"mapped face not installed: the alternate", "Ghost", "Courier New", "Courier New", 3, 1},
      {"the alternate through the map", "Unknown Face 3", "Helvetica Narrow", "Arial Narrow", 2, 1},
      {"an alternate that is never needed", "Courier New", "Arial", "Courier New", 3, 0},
      {"neither: the default entry", "Unknown Face", "", "Times New Roman", 0, 1},
      {"alternate not installed either: the default entry", "Unknown Face 2", "Also Unknown", "Times New Roman",
       0, 1},
      {"two map lines joined give a face that is not installed", "Twice", "", "Times New Roman", 0, 1},
      {"a 40-character name is not installed", "Abcdefghijabcdefghijabcdefghijabcdefghij", "", "Times New Roman",
       0, 1},
      {"a map line for Arial does not serve Arial Black", "Arial Black", "", "Times New Roman", 0, 1},
      {"a face with no family keyword", "Aachen Bold", "", "Aachen Bold", 4, 0},
  };
  CRtfFontTable table;
  int32_t id = 1;
  for (const Case& c : cases) {
    CRtfFont* font = Add(table, c.name, id, c.alternate);
    ASSERT_TRUE(font->entry) << c.what;
    EXPECT_EQ(font->entry->data->name, c.face) << c.what;
    EXPECT_EQ(font->entry->data->number, c.index) << c.what;
    EXPECT_EQ(font->substituted, c.substituted) << c.what;
    EXPECT_EQ(table.FontIndexOf(id), c.index) << c.what;
    ++id;
  }
  EXPECT_EQ(table.entries.GetCount(), 5);
  EXPECT_EQ(table.fonts.GetCount(), static_cast<int32_t>(std::size(cases)));
  int32_t position = 0;
  for (TRtfFontData<void>* entry : table.entries) EXPECT_EQ(entry->number, position++);
}

TEST_F(FontTableTest, SameNameSharesTheEntryWithoutAnotherLookup) {
  CRtfFontTable table;
  CRtfFont* first = Add(table, "Helvetica Narrow", 1);
  fake_.hasFaceCalls.clear();
  CRtfFont* second = Add(table, "Helvetica Narrow", 2);
  EXPECT_TRUE(fake_.hasFaceCalls.empty());
  EXPECT_EQ(second->entry, first->entry);
  EXPECT_EQ(second->substituted, 1);
  EXPECT_EQ(table.FindFont(2), second);
  EXPECT_EQ(table.FontIndexOf(2), 1);
}

TEST_F(FontTableTest, TwoNamesMappedToOneFaceGiveOneEntry) {
  CRtfFontTable table;
  CRtfFont* helv = Add(table, "Helv", 1);
  CRtfFont* swiss = Add(table, "Swiss", 2);
  EXPECT_EQ(helv->entry, swiss->entry);
  EXPECT_EQ(table.entries.GetCount(), 2);
}

TEST_F(FontTableTest, LookupsByFontId) {
  CRtfFontTable table;
  auto sized = std::make_unique<CRtfFont>();
  sized->SetName("Arial");
  sized->number = 3;
  sized->SetSize(14);
  table.AddFont(std::move(sized));
  auto duplicate = std::make_unique<CRtfFont>();
  duplicate->SetName("Courier New");
  duplicate->number = 3;
  table.AddFont(std::move(duplicate));
  EXPECT_EQ(table.FindFont(3)->name, "Arial");  // the first with the id
  EXPECT_EQ(table.FindFont(4), nullptr);
  EXPECT_EQ(table.FontIndexOf(3), 1);
  EXPECT_EQ(table.FontIndexOf(4), 0);
  EXPECT_EQ(table.FontSizeOf(3), 14);
  EXPECT_EQ(table.FontSizeOf(4), 10);
  EXPECT_EQ(table.AddFont(nullptr), nullptr);
  EXPECT_EQ(table.fonts.GetCount(), 2);
}

TEST_F(FontTableTest, DefaultFont) {
  CRtfFontTable table;
  EXPECT_EQ(table.entries.GetHead()->name, "Times New Roman");
  EXPECT_FALSE(table.SetDefaultFont(""));
  EXPECT_FALSE(table.SetDefaultFont("Unknown Face"));  // the entry stays as it was
  EXPECT_EQ(table.entries.GetHead()->name, "Times New Roman");
  EXPECT_TRUE(table.SetDefaultFont("Helvetica Narrow"));  // through the map file
  EXPECT_EQ(table.entries.GetHead()->name, "Arial Narrow");
  EXPECT_EQ(table.entries.GetCount(), 1);
}

TEST(FontTableWithoutDefaultFace, FallsBackToAnEmptyEntry) {
  CFakeFontService fake({"Arial"});
  CScopedFontService scope(fake);
  CRtfFontTable table;
  ASSERT_EQ(table.entries.GetCount(), 1);
  EXPECT_EQ(table.entries.GetHead()->name, "");
  auto font = std::make_unique<CRtfFont>();
  font->SetName("Unknown Face");
  TRtfFontData<void>* entry = table.AddFont(std::move(font));
  EXPECT_EQ(entry, table.entries.GetHead());
  EXPECT_EQ(table.fonts.GetHead()->substituted, 1);
}

// Before, a name the font name table did not know (Amiri-Regular) or a
// face installed under another name (Computer Modern as Latin Modern) fell
// back to the default face.
TEST(FontTableFamilies, InstalledFamilyOfThePdfNameBeforeTheDefault) {
  test::CFaceFindingFontService fake({"Times New Roman", "Amiri", "Latin Modern Roman"});
  fake.families = {{"Amiri-Regular", "Amiri"}, {"CMR10", "Latin Modern Roman"}, {"Gone", "Not Installed"}};
  CScopedFontService scope(fake);
  CRtfFontTable table;
  struct Case {
    const char* name;     // the table's family or the PDF's own name
    const char* pdfName;
    const char* face;
    uint8_t substituted;
  };
  const Case cases[] = {
      {"Amiri-Regular", "ABCDEF+Amiri-Regular", "Amiri", 1},
      {"CMR10", "CMR10", "Latin Modern Roman", 1},
      {"Amiri", "Amiri-Bold", "Amiri", 0},      // installed as the table names it
      {"Gone", "Gone", "Times New Roman", 1},    // a family that is not installed after all
      {"Nothing", "Nothing", "Times New Roman", 1},
  };
  int32_t id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto font = std::make_unique<CRtfFont>();
    font->SetName(c.name);
    font->pdfName = CleanFontName(c.pdfName);
    font->number = id++;
    CRtfFont* raw = font.get();
    ASSERT_NE(table.AddFont(std::move(font)), nullptr);
    EXPECT_EQ(raw->entry->data->name, c.face);
    EXPECT_EQ(raw->substituted, c.substituted);
  }
  EXPECT_EQ(table.entries.GetCount(), 3);
}

// A face that lacks the letters of a font's text gives way to one that has
// them, for that font only; Korean or Japanese came out as empty boxes.
TEST(FontTableFamilies, FacesThatLackTheLettersGiveWay) {
  test::CFaceFindingFontService fake({"Times New Roman", "Arial", "Korean Face"});
  fake.lacks = {{"times new roman", {0xD55C, 0x3072}}, {"arial", {0xD55C}}};
  fake.covering = {{0xD55C, "Korean Face"}};
  CScopedFontService scope(fake);
  CRtfFontTable table;
  auto add = [&table](const char* name, int32_t id) {
    auto font = std::make_unique<CRtfFont>();
    font->SetName(name);
    font->number = id;
    CRtfFont* raw = font.get();
    table.AddFont(std::move(font));
    return raw;
  };
  CRtfFont* korean = add("Batang", 1);       // not installed: the default face
  CRtfFont* latin = add("Other", 2);         // the default face too, Latin text
  CRtfFont* arial = add("Arial", 3);
  CRtfFont* japanese = add("MS-Mincho", 4);  // no face has its letters
  CFontLetters letters;
  letters.Add(1, "\\uc1\\u54620X\\uc1\\u44397X");
  letters.Add(2, "plain caf\xe9 \\uc1\\u8594X");  // Latin-1 and an arrow are not letters of another script
  letters.Add(3, "\\uc1\\u54620X");
  letters.Add(4, "\\uc1\\u12402X");
  EXPECT_EQ(letters.Of(2), nullptr);
  ASSERT_NE(letters.Of(1), nullptr);
  EXPECT_EQ(*letters.Of(1), (std::vector<char32_t>{0xD55C, 0xAD6D}));
  table.CoverLetters(letters);
  EXPECT_EQ(korean->entry->data->name, "Korean Face");
  EXPECT_EQ(korean->substituted, 1);
  EXPECT_EQ(arial->entry, korean->entry) << "one entry for one face";
  EXPECT_EQ(latin->entry->data->name, "Times New Roman");
  EXPECT_EQ(japanese->entry->data->name, "Times New Roman") << "nothing better to have";
  EXPECT_EQ(table.FontIndexOf(1), 2);
}

}  // namespace
}  // namespace malvo
