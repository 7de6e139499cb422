// Tests of fonts/font_name_table.cpp and of the rows compiled in from
// data/font_names.tsv.
#include "fonts/font_name_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace malvo {
namespace {

struct NameCase {
  const char* name;
  const char* family;
};

// The lookup as the table defines it: the last row whose key occurs in the
// name gives the family. MapPdfFontName finds the row through an index and
// must agree with this everywhere.
std::string BackwardsScan(std::string_view name) {
  if (name.empty()) return {};
  const auto rows = FontNameRows();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (name.find(it->key) != std::string_view::npos) return std::string(it->family);
  }
  return std::string(name);
}

// Row index of the first row with this key, or -1.
long FindRow(std::string_view key, std::size_t from = 0) {
  const auto rows = FontNameRows();
  for (std::size_t i = from; i < rows.size(); ++i) {
    if (rows[i].key == key) return static_cast<long>(i);
  }
  return -1;
}

TEST(FontNameRowsTest, ShapeOfTheTable) {
  const auto rows = FontNameRows();
  ASSERT_GT(rows.size(), 5000u);
  EXPECT_EQ(rows[0].key, "");
  EXPECT_EQ(rows[0].family, "Times New Roman");
  EXPECT_EQ(rows[1].key, "Aachen-Bold");
  EXPECT_EQ(rows[1].family, "Aachen Bold");
  EXPECT_EQ(rows.back().key, "ZurichBT");
  EXPECT_EQ(rows.back().family, "Zurich BT");

  std::map<std::string_view, std::string_view> familyOfKey;
  std::map<std::string_view, int> families;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i) + " key \"" + std::string(rows[i].key) + "\"");
    // A data line without a tab would compile into a row without a family.
    EXPECT_FALSE(rows[i].family.empty());
    if (i > 0) {
      EXPECT_FALSE(rows[i].key.empty());
    }
    EXPECT_EQ(rows[i].key.find_first_of("\t\r\n"), std::string_view::npos);
    EXPECT_EQ(rows[i].family.find_first_of("\t\r\n"), std::string_view::npos);
    // A repeated key always carries the same family.
    auto [it, inserted] = familyOfKey.emplace(rows[i].key, rows[i].family);
    if (!inserted) {
      EXPECT_EQ(it->second, rows[i].family);
    }
    ++families[rows[i].family];
  }
  EXPECT_GT(families.size(), 2000u);
}

// The rows that the table is known by, in their relative order.
TEST(FontNameRowsTest, TellingRowsKeepTheirOrder) {
  constexpr NameCase kTelling[] = {
      {"", "Times New Roman"},
      {"Aachen-Bold", "Aachen Bold"},
      {"Arial Narrow Bold Italic", "Arial Narrow "},  // trailing blank kept
      {"Arial", "Arial"},
      {"Arial,Bold", "Arial"},
      {"Arial-BoldMT", "Arial"},
      {"ArialMT", "Arial"},
      {"ArialMT", "Arial"},  // the key stands in two rows
      {"Courier", "Courier New"},
      {"CourierNewPSMT", "Courier New"},
      {"Helvetica", "Helvetica"},
      {"Helvetica-Condensed", "Helvetica Narrow"},
      {"Rad", "Rad"},
      {"Symbol", "Symbol"},
      {"Times New Roman", "Times New Roman"},
      {"Times-Roman", "Times New Roman"},
      {"TimesNewRomanPSMT", "Times New Roman"},
      {"Wingdings", "Wingdings"},
      {"Wingdings 2", "Wingdings 2"},
      {"ZurichBT", "Zurich BT"},
  };
  const auto rows = FontNameRows();
  std::size_t from = 0;
  for (const NameCase& c : kTelling) {
    SCOPED_TRACE(c.name);
    const long row = FindRow(c.name, from);
    ASSERT_GE(row, 0) << "missing or out of order";
    EXPECT_EQ(rows[row].family, c.family);
    from = static_cast<std::size_t>(row) + 1;
  }
  const long arialMt = FindRow("ArialMT");
  EXPECT_EQ(rows[arialMt + 1].key, "ArialMT");
  const long wingdings = FindRow("Wingdings");
  EXPECT_EQ(rows[wingdings + 1].key, "Wingdings 2");
}

// Results that follow from the row order and the substring test.
TEST(MapPdfFontNameTest, ConsequencesOfTheOrder) {
  constexpr NameCase kCases[] = {
      {"ABCDEF+ArialMT", "Arial"},  // mapped before the subset tag goes
      {"TimesNewRomanPS-BoldMT", "Times New Roman"},
      {"NoSuchFace", "Times New Roman"},  // only row 0's empty key occurs
      {"ABCDEF+NoSuchFace-Bold", "Times New Roman"},
      {"Helvetica-Condensed", "Helvetica Narrow"},
      {"Helvetica-Condensed-BoldObl", "Helvetica Narrow"},
      // "Helvetica-Condensed" contains "Helvetica" but decides only names
      // that contain all of it.
      {"Helvetica", "Helvetica"},
      {"Helvetica-Cond", "Helvetica"},
      {"Courier", "Courier New"},
      {"CourierStd-Bold", "Courier New"},
      // A short key captures every name that holds it and no later key.
      {"Rad", "Rad"},
      {"ABCDEF+RadXY-Bold", "Rad"},
      {"QQRadQQ", "Rad"},
      {"rad", "Times New Roman"},  // case-sensitive
      {"ZurichBT", "Zurich BT"},
      {"ZurichBT-BoldExtended", "Zurich BT"},  // the last row wins over the rest
      // The row with the trailing blank comes before "Arial", and the later
      // "Arial Narrow Bold" also occurs in the name: its family wins.
      {"Arial Narrow Bold Italic", "Arial Narrow"},
      {"arialmt", "Times New Roman"},
      {"Wingdings 2", "Wingdings 2"},
      {"Wingdings", "Wingdings"},
      {"Times New Roman", "Times New Roman"},
  };
  for (const NameCase& c : kCases) {
    EXPECT_EQ(MapPdfFontName(c.name), c.family) << c.name;
  }
}

// Font names as PDF files carry them, with the families they must give.
TEST(MapPdfFontNameTest, RealWorldNames) {
  constexpr NameCase kCases[] = {
      // Office documents.
      {"ABCDEF+Calibri-Bold", "Calibri"},
      {"Calibri", "Calibri"},
      {"Calibri,Bold", "Calibri"},
      {"BCDEEE+Calibri-Light", "Calibri Light"},
      {"CDEFGH+Calibri-BoldItalic", "Calibri"},
      {"Cambria", "Cambria"},
      {"ABCDEF+CambriaMath", "Cambria Math"},
      {"Cambria-Bold", "Cambria"},
      {"Verdana,Italic", "Verdana"},
      {"Verdana-Bold", "Verdana"},
      {"Tahoma-Bold", "Tahoma"},
      {"Georgia-BoldItalic", "Georgia"},
      {"TrebuchetMS-Bold", "Trebuchet MS"},
      {"Trebuchet-BoldItalic", "Trebuchet MS"},
      {"ComicSansMS", "Comic Sans MS"},
      {"Impact", "Impact"},
      {"TimesNewRomanPS-ItalicMT", "Times New Roman"},
      {"TimesNewRomanPS-BoldItalicMT", "Times New Roman"},
      {"TimesNewRomanPSMT", "Times New Roman"},
      {"TimesNewRoman,Bold", "Times New Roman"},
      {"Times-Roman", "Times New Roman"},
      {"Times-BoldItalic", "Times New Roman"},
      {"ABCDEF+TimesNewRomanPS-BoldMT", "Times New Roman"},
      {"CourierNewPS-BoldMT", "Courier New"},
      {"CourierNewPSMT", "Courier New"},
      {"Courier-Oblique", "Courier New"},
      {"CourierNew,Bold", "Courier New"},
      {"ArialMT", "Arial"},
      {"Arial-BoldMT", "Arial"},
      {"Arial-ItalicMT", "Arial"},
      {"Arial-BoldItalicMT", "Arial"},
      {"Arial,Bold", "Arial"},
      {"Arial,BoldItalic", "Arial"},
      {"Arial-Black", "Arial Black"},
      {"ArialNarrow", "Arial Narrow"},
      {"ArialNarrow-Bold", "Arial Narrow"},
      {"ArialUnicodeMS", "Arial Unicode MS"},
      {"ArialRoundedMTBold", "Arial Rounded MT Bold"},
      {"SegoeUI", "Segoe UI"},
      {"SegoeUI-Bold", "Segoe UI"},
      {"SegoeUI-Semibold", "Segoe UI Semibold"},
      {"SegoeUI-Light", "Segoe UI Light"},
      {"ABCDEF+SegoeUISymbol", "Segoe UI Symbol"},
      {"SegoeUIEmoji", "Segoe UI Emoji"},
      {"Consolas", "Consolas"},
      {"Consolas-Bold", "Consolas"},
      {"Constantia-Italic", "Constantia"},
      {"Corbel-Bold", "Corbel"},
      {"Candara", "Candara"},
      {"Garamond", "Garamond"},
      {"Garamond-Bold", "Garamond"},
      {"BookAntiqua", "Book Antiqua"},
      {"BookAntiqua-Bold", "Book Antiqua"},
      {"BookmanOldStyle", "Bookman Old Style"},
      {"CenturyGothic", "Century Gothic"},
      {"CenturyGothic-Bold", "Century Gothic"},
      {"CenturySchoolbook", "Century Schoolbook"},
      {"FranklinGothic-Medium", "Franklin Gothic Medium"},
      {"FranklinGothic-Book", "Franklin Gothic Book"},
      {"FranklinGothic-Demi", "Franklin Gothic Demi"},
      {"GillSansMT", "Gill Sans MT"},
      {"GillSansMT-Bold", "Gill Sans MT"},
      {"GloucesterMT-ExtraCondensed", "Gloucester MT Extra Condensed"},
      {"MT-Extra", "MT Extra"},
      {"TwCenMT-Regular", "Tw Cen MT"},
      {"PalatinoLinotype-Roman", "Palatino Linotype"},
      {"PalatinoLinotype-Bold", "Palatino Linotype"},
      {"LucidaConsole", "Lucida Console"},
      {"LucidaSansUnicode", "Lucida Sans Unicode"},
      {"MicrosoftSansSerif", "Microsoft Sans Serif"},
      {"Wingdings-Regular", "Wingdings"},
      {"Wingdings2", "Wingdings 2"},
      {"Wingdings3", "Wingdings 3"},
      {"Webdings", "Webdings"},
      // The standard PostScript fonts.
      {"Helvetica", "Helvetica"},
      {"Helvetica-Bold", "Helvetica"},
      {"Helvetica-BoldOblique", "Helvetica"},
      {"Helvetica-Oblique", "Helvetica"},
      {"Helvetica-Narrow-Bold", "Helvetica Narrow"},
      {"Helvetica-Light", "Helvetica Light"},
      {"HelveticaNeue-Bold", "Helvetica Neue"},
      {"HelveticaNeue-Light", "Helvetica Neue Light"},
      {"HelveticaNeueLTStd-Roman", "Helvetica Neue LT Std"},
      {"HelveticaNeueLTStd-Bd", "Helvetica Neue LT Std"},
      {"Symbol", "Symbol"},
      {"SymbolMT", "Symbol"},
      {"ZapfDingbats", "ZapfDingbats"},
      {"AvantGarde-Book", "AvantGarde"},
      {"AvantGarde-Demi", "AvantGarde"},
      {"Bookman-Light", "Bookman"},
      {"NewCenturySchlbk-Roman", "Century Schoolbook"},
      {"Palatino-Roman", "Palatino Linotype"},
      {"ZapfChancery-MediumItalic", "ZapfChancery"},
      // East-Asian system faces.
      {"MS-Gothic", "MS Gothic"},
      {"MS-Mincho", "MS Mincho"},
      {"MS-PGothic", "MS PGothic"},
      {"MS-UIGothic", "MS UI Gothic"},
      {"SimSun", "SimSun"},
      {"SimHei", "SimHei"},
      {"MicrosoftYaHei", "Microsoft YaHei"},
      {"MicrosoftYaHei-Bold", "Microsoft YaHei"},
      {"MingLiU", "MingLiU"},
      {"PMingLiU", "PMingLiU"},
      {"MalgunGothic", "Malgun Gothic"},
      {"Batang", "Batang"},
      {"Gulim", "Gulim"},
      {"Meiryo", "Meiryo"},
      {"YuGothic-Regular", "Yu Gothic"},
      {"KozMinPr6N-Regular", "Kozuka Mincho Pr6N R"},
      {"KozGoPr6N-Medium", "Kozuka Gothic Pr6N M"},
      {"HiraMinProN-W3", "Hiragino Mincho ProN"},
      {"AdobeSongStd-Light", "Adobe Song Std L"},
      {"AdobeMingStd-Light", "Adobe Ming Std L"},
      {"STSong-Light", "STSong"},
      {"HeiseiMin-W3", "Heisei Mincho W3"},
      {"KaiTi_GB2312", "KaiTi"},
      {"FangSong_GB2312", "FangSong"},
      // Free-software families.
      {"NimbusSanL-Regu", "Nimbus Sans L"},
      {"NimbusSanL-Bold", "Nimbus Sans L"},
      {"NimbusSanL-ReguItal", "Nimbus Sans L"},
      {"NimbusRomNo9L-Medi", "Nimbus Roman No9 L"},
      {"NimbusRomNo9L-Regu", "Nimbus Roman No9 L"},
      {"NimbusMonL-Regu", "Nimbus Mono L"},
      {"URWPalladioL-Roma", "URW Palladio L"},
      {"CenturySchL-Roma", "Century Schoolbook L"},
      {"URWGothicL-Book", "URW Gothic L"},
      {"StandardSymL", "Standard Symbols L"},
      {"NimbusSans-Regular", "Nimbus Sans"},
      {"NimbusRoman-Bold", "Nimbus Roman"},
      {"DejaVuSans", "DejaVu Sans"},
      {"DejaVuSans-Oblique", "DejaVu Sans"},
      {"DejaVuSans-Bold", "DejaVu Sans"},
      {"DejaVuSansMono", "DejaVu Sans Mono"},
      {"DejaVuSerif-Italic", "DejaVu Serif"},
      {"DejaVuSansCondensed-Bold", "DejaVu Sans Condensed"},
      {"LiberationSerif-Italic", "Liberation Serif"},
      {"LiberationSans-Bold", "Liberation Sans"},
      {"LiberationMono", "Liberation Mono"},
      {"LiberationSansNarrow-Bold", "Liberation Sans Narrow"},
      {"NotoSans-Regular", "Noto Sans"},
      {"NotoSerif-Bold", "Noto Serif"},
      {"NotoSansCJKjp-Regular", "Noto Sans CJK JP"},
      {"NotoSansArabic-Regular", "Noto Sans Arabic"},
      {"Carlito", "Carlito"},
      {"Caladea-Bold", "Caladea"},
      {"SourceSansPro-Regular", "Source Sans Pro"},
      {"SourceSansPro-Semibold", "Source Sans Pro Semibold"},
      {"OpenSans-Bold", "Open Sans"},
      {"Roboto-Regular", "Roboto"},
      {"Roboto-Light", "Roboto Light"},
      {"Lato-Bold", "Lato"},
      // TeX.
      {"CMR10", "CMR10"},
      {"CMBX12", "CMBX12"},
      {"CMTI10", "CMTI10"},
      {"CMSY10", "CMSY10"},
      {"CMMI10", "CMMI10"},
      {"CMEX10", "CMEX10"},
      {"CMTT10", "CMTT10"},
      {"MSBM10", "MSBM10"},
      {"ABCDEF+CMR10", "CMR10"},
      {"LMRoman10-Regular", "LM Roman 10"},
      {"LMRoman10-Bold", "LM Roman 10"},
      {"LMRoman12-Regular", "LM Roman 12"},
      {"LMSans10-Regular", "LM Sans 10"},
      {"LMMono10-Regular", "LM Mono 10"},
      {"SFRM1000", "SFRM1000"},
      {"TeXGyreTermes-Regular", "TeX Gyre Termes"},
      {"TeXGyreHeros-Bold", "TeX Gyre Heros"},
      // Type libraries.
      {"MinionPro-Regular", "Minion Pro"},
      {"MinionPro-It", "Minion Pro"},
      {"MinionPro-Semibold", "Minion Pro Semibold"},
      {"MyriadPro-Regular", "Myriad Pro"},
      {"MyriadPro-Bold", "Myriad Pro"},
      {"MyriadPro-Cond", "Myriad Pro Cond"},
      {"MyriadPro-Light", "Myriad Pro Light"},
      {"Optima-Bold", "Optima"},
      {"Futura-Book", "Futura"},
      {"Futura-Bold", "Futura"},
      {"FuturaBT-Book", "Futura Bk BT"},
      {"Frutiger-Roman", "Frutiger"},
      {"FrutigerLTStd-Light", "Frutiger LT Std Light"},
      {"Univers", "Univers"},
      {"Univers-Bold", "Univers"},
      {"UniversLTStd-Cn", "Univers LT Std Cn"},
      {"GillSans", "Gill Sans"},
      {"GillSans-Light", "Gill Sans Light"},
      // Foundry catalogue names.
      {"ZurichBT-Roman", "Zurich BT"},
      {"Swiss721BT-Roman", "Swis721 BT"},
      {"Swiss721BT-BoldCondensed", "Swis721 Cn BT"},
      {"Dutch801BT-Roman", "Dutch801 Rm BT"},
      {"Humanist521BT-Roman", "Humanst521 BT"},
      {"Century 725 Bold BT", "Century725 BT"},
      // Names no row knows.
      {"ABCDEF+UnknownFace", "Times New Roman"},
      {"F1", "Times New Roman"},
      {"T3Font_0", "Times New Roman"},
  };
  static_assert(std::size(kCases) >= 150);
  for (const NameCase& c : kCases) {
    EXPECT_EQ(MapPdfFontName(c.name), c.family) << c.name;
  }
}

// Names that a short key later in the order captures: the result is the
// capturing row's family, whatever face the name belongs to.
TEST(MapPdfFontNameTest, CapturedNames) {
  constexpr NameCase kCases[] = {
      {"NSimSun", "SimSun"},
      {"AGaramondPro-Regular", "Garamond"},
      {"EBGaramond-Italic", "Garamond"},
      {"OpenSymbol", "Symbol"},
      {"NotoSansSymbols-Regular", "Symbol"},
      {"BauerBodoni-Roman", "Bodoni"},
  };
  for (const NameCase& c : kCases) {
    EXPECT_EQ(MapPdfFontName(c.name), c.family) << c.name;
  }
}

TEST(MapPdfFontNameTest, EdgeCases) {
  EXPECT_EQ(MapPdfFontName(""), "");
  // Bytes are compared as they are: an embedded NUL or a high byte is just a byte.
  EXPECT_EQ(MapPdfFontName(std::string_view("\0Arial", 6)), "Arial");
  EXPECT_EQ(MapPdfFontName(std::string_view("Ari\0al", 6)), "Times New Roman");
  EXPECT_EQ(MapPdfFontName("\xC3\xA9" "Calibri\xFF"), "Calibri");
  EXPECT_EQ(MapPdfFontName("\xFF\xFF\xFF"), "Times New Roman");
  // Names shorter than the index's prefixes.
  EXPECT_EQ(MapPdfFontName("A"), "Times New Roman");
  EXPECT_EQ(MapPdfFontName("Ra"), "Times New Roman");
  // A long name is scanned to its end.
  std::string longName(100000, 'x');
  EXPECT_EQ(MapPdfFontName(longName), "Times New Roman");
  longName += "Verdana";
  EXPECT_EQ(MapPdfFontName(longName), "Verdana");
  // Families keep their blanks; none is trimmed on the way out.
  EXPECT_EQ(MapPdfFontName("MS-PGothic"), "MS PGothic");
}

// The indexed lookup gives what the plain backwards scan gives.
TEST(MapPdfFontNameTest, SameAsBackwardsScan) {
  std::vector<std::string> names;
  const auto rows = FontNameRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string key(rows[i].key);
    names.push_back(key);
    if (i % 4 == 0) {
      names.push_back("ABCDEF+" + key);
      names.push_back(key + ",Bold");
    }
  }
  // Pieces of keys glued together, cut short and shifted, from a fixed seed.
  std::mt19937 random(20240521);
  for (int i = 0; i < 1500; ++i) {
    std::string_view a = rows[random() % rows.size()].key;
    std::string_view b = rows[random() % rows.size()].key;
    std::string name(a.substr(random() % (a.size() + 1)));
    name += b.substr(0, random() % (b.size() + 1));
    names.push_back(name);
  }
  for (const std::string& name : names) {
    ASSERT_EQ(MapPdfFontName(name), BackwardsScan(name)) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace malvo
