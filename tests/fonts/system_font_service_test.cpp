// Tests of fonts/system_font_service.cpp and fonts/font_service.cpp against the
// fonts the project installs (fonts-liberation2, fonts-urw-base35,
// fonts-crosextra-carlito, fonts-crosextra-caladea, fonts-dejavu-core,
// fonts-lmodern, fonts-hosny-amiri, fonts-noto-core, fonts-noto-cjk).

#include "fonts/system_font_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fonts/fake_font_service.h"

namespace malvo {
namespace {

TEST(SystemFontService, InstalledFacesAndTheirStandIns) {
  struct Case {
    const char* face;
    bool installed;
  };
  const Case cases[] = {
      {"Liberation Sans", true},  // installed as it is
      {"liberation SANS", true},  // case does not matter
      {"DejaVu Sans", true},
      {"DejaVu Sans Condensed", true},  // a second family name of a font
      {"Carlito", true},
      // Stand-ins from the metric-compatible table.
      {"Arial", true},
      {"ARIAL", true},
      {"Helvetica", true},
      {"Arial Narrow", true},
      {"Helvetica Narrow", true},
      {"Times New Roman", true},
      {"Times", true},
      {"Courier New", true},
      {"Courier", true},
      {"Calibri", true},
      {"Cambria", true},
      {"Symbol", true},
      {"Palatino", true},
      {"Book Antiqua", true},
      {"Bookman", true},
      {"Century Schoolbook", true},
      {"Avant Garde", true},
      {"Zapf Chancery", true},
      {"Zapf Dingbats", true},
      // Not installed: no such face, only a part of a name, a face without stand-in.
      {"No Such Face", false},
      {"Liberation", false},
      {"Liberation Sans Extra", false},
      {"Arial Black", false},
      {"Wingdings", false},
      {"", false},
  };
  CSystemFontService service;
  for (const Case& c : cases) EXPECT_EQ(service.HasFace(c.face), c.installed) << c.face;
}

TEST(SystemFontService, MeasuresWithTheFaceOrItsFirstInstalledStandIn) {
  struct Case {
    const char* face;
    bool bold;
    const char* family;
  };
  const Case cases[] = {
      {"Liberation Serif", false, "Liberation Serif"},
      {"Arial", false, "Liberation Sans"},
      {"arial", true, "Liberation Sans"},
      {"Helvetica", false, "Nimbus Sans"},
      {"Times New Roman", false, "Liberation Serif"},
      {"Courier New", true, "Liberation Mono"},
      {"Calibri", false, "Carlito"},
      {"Cambria", false, "Caladea"},
      {"Symbol", false, "Standard Symbols PS"},
      {"Arial Narrow", false, "Nimbus Sans Narrow"},  // the first stand-in is not installed
  };
  CSystemFontService service;
  for (const Case& c : cases) EXPECT_EQ(service.MatchedFamily(c.face, c.bold, false), c.family) << c.face;
  // A face nobody knows gets fontconfig's substitute.
  EXPECT_FALSE(service.MatchedFamily("No Such Face", false, false).empty());
}

TEST(SystemFontService, MeasurementRelations) {
  CSystemFontService service;
  const TextExtent hello = service.MeasureString("Arial", 16, false, false, "Hello");
  EXPECT_GT(hello.cx, 0);
  // Liberation Sans: ascender 0.905 em, descender 0.212 em.
  EXPECT_GE(hello.cy, 17);
  EXPECT_LE(hello.cy, 19);

  EXPECT_GT(service.MeasureString("Arial", 16, false, false, "Hello world").cx, hello.cx);
  EXPECT_GT(service.MeasureString("Arial", 32, false, false, "Hello").cx, hello.cx);
  EXPECT_GT(service.MeasureString("Liberation Sans", 16, true, false, "Hello").cx, hello.cx);
  EXPECT_EQ(service.MeasureString("Arial", 16, false, false, "").cx, 0);
  // Same widths in both spellings, and in the stand-in itself.
  EXPECT_EQ(service.MeasureString("ARIAL", 16, false, false, "Hello").cx, hello.cx);
  EXPECT_EQ(service.MeasureString("Liberation Sans", 16, false, false, "Hello").cx, hello.cx);
  // Courier is fixed-pitch: every character has the same advance.
  EXPECT_EQ(service.MeasureString("Courier New", 20, false, false, "iiii").cx,
            service.MeasureString("Courier New", 20, false, false, "MMMM").cx);
  // An unknown face is measured with a substitute.
  EXPECT_GT(service.MeasureString("No Such Face", 16, false, false, "Hello").cx, 0);
  // No size, no font.
  EXPECT_EQ(service.MeasureString("Arial", 0, false, false, "Hello").cx, 0);
  EXPECT_EQ(service.MeasureString("Arial", -3, false, false, "Hello").cy, 0);
}

TEST(SystemFontService, SyntheticBoldWidensEveryCharacterByOnePixel) {
  // D050000L has no bold face; fontconfig emboldens the regular one.
  CSystemFontService service;
  const TextExtent regular = service.MeasureString("Zapf Dingbats", 16, false, false, "abcd");
  const TextExtent bold = service.MeasureString("Zapf Dingbats", 16, true, false, "abcd");
  EXPECT_EQ(bold.cx, regular.cx + 4);
}

TEST(SystemFontService, BytesAreCodePage1252) {
  CSystemFontService service;
  // 0x80 is the euro sign, which Liberation Sans has; 0x81 is undefined and
  // falls on the missing-glyph box. The euro sign is narrower than the box.
  const int euro = service.MeasureString("Arial", 16, false, false, "\x80").cx;
  const int missing = service.MeasureString("Arial", 16, false, false, "\x81").cx;
  EXPECT_GT(euro, 0);
  EXPECT_NE(euro, missing);
  // Symbol fonts map the letters to their own glyphs (a is alpha).
  EXPECT_NE(service.MeasureString("Symbol", 64, false, false, "a").cx,
            service.MeasureString("Symbol", 64, false, false, "\x81").cx);
}

TEST(SystemFontService, CodePage1252Conversion) {
  struct Case {
    unsigned char byte;
    char32_t code;
  };
  const Case cases[] = {{'A', U'A'},       {0x80, 0x20AC}, {0x81, 0x81},   {0x8A, 0x0160}, {0x92, 0x2019},
                        {0x96, 0x2013},    {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF}};
  for (const Case& c : cases) EXPECT_EQ(Cp1252ToUnicode(c.byte), c.code) << int(c.byte);
  EXPECT_EQ(Cp1252ToUtf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(SystemFontService, ResultsDoNotDependOnTheCache) {
  struct Request {
    const char* face;
    int pixelHeight;
    bool bold;
    bool italic;
    const char* text;
  };
  const std::vector<Request> requests = {
      {"Arial", 15, false, false, "Hello"},        {"Arial", 17, true, false, "Hello"},
      {"Times New Roman", 13, false, true, "text"}, {"Arial", 15, false, false, "world \x80"},
      {"Calibri", 200, false, false, "large"},     {"Arial", 15, true, true, "Hello"},
      {"No Such Face", 12, false, false, "x"},     {"Symbol", 20, false, false, "abc"},
      {"Arial", 87381, false, false, "huge"},      {"Courier New", 1, false, false, "tiny"},
  };
  std::vector<TextExtent> first;
  {
    CSystemFontService service;
    for (const Request& r : requests) {
      first.push_back(service.MeasureString(r.face, r.pixelHeight, r.bold, r.italic, r.text));
    }
  }
  // A fresh service asked in the opposite order, each request twice.
  CSystemFontService service;
  for (size_t i = requests.size(); i-- > 0;) {
    const Request& r = requests[i];
    for (int round = 0; round < 2; ++round) {
      TextExtent again = service.MeasureString(r.face, r.pixelHeight, r.bold, r.italic, r.text);
      EXPECT_EQ(again.cx, first[i].cx) << r.face << " " << r.pixelHeight << " " << r.text;
      EXPECT_EQ(again.cy, first[i].cy) << r.face << " " << r.pixelHeight << " " << r.text;
    }
  }
}

TEST(SystemFontService, LargeSizesScaleSmoothly) {
  CSystemFontService service;
  // Beyond the hinted sizes advances are scaled design widths: no jump at the
  // change-over, and a huge size neither overflows nor fails.
  const double at128 = service.MeasureString("Arial", 128, false, false, "Hello world").cx / 128.0;
  const double at129 = service.MeasureString("Arial", 129, false, false, "Hello world").cx / 129.0;
  EXPECT_NEAR(at129, at128, at128 * 0.02);
  const TextExtent huge = service.MeasureString("Arial", 87381, false, false, std::string(2000, 'W'));
  EXPECT_GT(huge.cx, 0);
  EXPECT_GT(huge.cy, 87381);
}

TEST(FontService, InstalledFaceNamesHoldAtMost31Characters) {
  test::CFakeFontService fake({"", std::string(31, 'a'), std::string(32, 'a'), std::string(40, 'b'), "Arial"});
  test::CScopedFontService scope(fake);
  struct Case {
    std::string face;
    bool installed;
  };
  const Case cases[] = {
      {"", false},                     // never asked
      {std::string(31, 'a'), true},
      {std::string(32, 'a'), false},
      {std::string(40, 'b'), false},
      {"arial", true},
      {"Arial Black", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFontInstalled(c.face), c.installed) << c.face;
  // The empty name and the long names never reach the service.
  EXPECT_EQ(fake.hasFaceCalls, (std::vector<std::string>{std::string(31, 'a'), "arial", "Arial Black"}));
}

TEST(FontService, TheSystemServiceComesBackAfterAReplacement) {
  test::CFakeFontService fake({});
  {
    test::CScopedFontService scope(fake);
    EXPECT_EQ(&FontService(), &fake);
    EXPECT_FALSE(IsFontInstalled("Liberation Sans"));
  }
  EXPECT_NE(&FontService(), &fake);
  EXPECT_TRUE(IsFontInstalled("Liberation Sans"));
}

// Before, a name the font name table did not know became Times New Roman,
// and so did names of faces installed under other names.
TEST(SystemFontService, InstalledFamiliesForPdfFontNames) {
  struct Case {
    const char* pdfName;
    const char* family;
  };
  const Case cases[] = {
      {"Amiri-Regular", "Amiri"},                // the PostScript name of an installed font
      {"amiri-bold", "Amiri"},                   // case does not matter
      {"Amiri", "Amiri"},                        // a family name
      {"Carlito,Bold", "Carlito"},               // the family before a style suffix
      {"LMRoman10-Regular", "Latin Modern Roman"},
      {"CMR10", "Latin Modern Roman"},           // twins of Computer Modern
      {"CMBX12", "Latin Modern Roman"},
      {"CMTT10", "Latin Modern Mono"},
      {"NimbusSanL-Regu", "Nimbus Sans"},        // old URW names
      {"NimbusRomNo9L-Medi", "Nimbus Roman"},
      {"NoSuchFont-Bold", ""},
      {"", ""},
  };
  CSystemFontService service;
  for (const Case& c : cases) EXPECT_EQ(service.InstalledFamilyFor(c.pdfName), c.family) << c.pdfName;
}

TEST(SystemFontService, FacesThatCoverTheLettersOfAText) {
  CSystemFontService service;
  const std::vector<char32_t> hangul = {0xD55C, 0xAD6D};
  const std::vector<char32_t> kana = {0x3072, 0x3089};
  const std::vector<char32_t> han = {0x4E2D, 0x6587};
  const std::vector<char32_t> arabic = {0x0633, 0x0644};
  EXPECT_FALSE(service.FaceCovers("Times New Roman", hangul));
  EXPECT_FALSE(service.FaceCovers("Times New Roman", kana));
  EXPECT_TRUE(service.FaceCovers("Amiri", arabic));
  EXPECT_TRUE(service.FaceCovers("DejaVu Sans", std::vector<char32_t>{0x0411}));  // Cyrillic

  struct Case {
    const char* face;
    std::vector<char32_t> letters;
    const char* family;  // the covering face must begin so
  };
  const std::vector<Case> cases = {
      {"Times New Roman", hangul, "Noto Serif CJK KR"},  // a serif face for a serif one, Korean forms
      {"Arial", hangul, "Noto Sans CJK KR"},
      {"Times New Roman", kana, "Noto Serif CJK JP"},
      {"Times New Roman", {0x4E2D, 0x3072}, "Noto Serif CJK JP"},  // kana makes Han Japanese
      {"Times New Roman", han, "Noto Serif CJK"},
      {"No Such Face", arabic, ""},  // any face with Arabic letters
  };
  for (const Case& c : cases) {
    const std::string family = service.FaceCovering(c.face, c.letters);
    SCOPED_TRACE(std::string(c.face) + " -> " + family);
    EXPECT_TRUE(family.starts_with(c.family));
    EXPECT_TRUE(service.FaceCovers(family, c.letters));
  }
  EXPECT_EQ(service.FaceCovering("Arial", {}), "");
}

}  // namespace
}  // namespace malvo
