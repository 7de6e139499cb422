// Tests of extract/html_font.cpp: style flags, colours, registration,
// font lines and the text encoding of the intermediate.
#include "extract/html_font.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "extract/pdf_document.h"

namespace malvo {
namespace {

constexpr FillRgb kBlack{0, 0, 0};
constexpr FillRgb kRed{1, 0, 0};

TEST(HtmlFontTest, BoldAndItalicComeFromTheName) {
  struct Case {
    const char* name;
    int bold;
    int italic;
  };
  constexpr Case kCases[] = {
      {"ABCDEE+Arial,BoldItalic", 1, 1},
      {"Helvetica-Oblique", 0, 1},
      {"Arial-Black", 1, 0},
      {"Times-Roman", 0, 0},
      {"TIMES-BOLDITALIC", 1, 1},  // case does not matter
      {"Blackletter", 1, 0},       // any "black" counts
      // TeX's Computer Modern names tell weight and slant by abbreviations;
      // before, CMBX12 and CMTI10 counted as regular.
      {"ABCDEF+CMBX12", 1, 0},
      {"CMTI10", 0, 1},
      {"CMBXTI10", 1, 1},
      {"CMSL12", 0, 1},
      {"CMMI10", 0, 1},
      {"CMR10", 0, 0},
      {"CMSS10", 0, 0},
      {"CMBR10", 0, 0},  // Computer Modern Bright, regular
      {"", 0, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const HtmlFont font(std::string(c.name), 12, kBlack);
    EXPECT_EQ(font.bold, c.bold);
    EXPECT_EQ(font.italic, c.italic);
    EXPECT_EQ(*font.fontName, c.name);  // case kept
  }
  const HtmlFont nameless(std::nullopt, 12, kBlack);
  EXPECT_EQ(nameless.bold, 0);
  EXPECT_EQ(nameless.italic, 0);
  EXPECT_EQ(HtmlFontTable::GetFontName(nameless), "Times New Roman");
}

TEST(HtmlFontTest, ColourChannelsAreTruncatedToBytes) {
  struct Case {
    FillRgb fill;
    const char* color;
  };
  const Case kCases[] = {
      {{1, 0, 0}, "#ff0000"},
      {{0.5, 0.5, 0.5}, "#7f7f7f"},        // 127.5 truncated
      {{0, 1, 0.5}, "#00ff7f"},
      {{1.5, -0.25, NAN}, "#ff0000"},      // out of range: clamped, never more than two digits
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.color);
    HtmlFontTable table;
    table.RegisterFont(HtmlFont(std::string("F"), 9, c.fill));
    EXPECT_EQ(table.FontLine(0),
              std::string("<fontspec id=\"0\" size=\"9\" family=\"F\" alternate=\"\" color=\"") + c.color + "\">");
  }
}

TEST(HtmlFontTableTest, RegisterFontReturnsTheFirstEqualEntry) {
  HtmlFontTable table;
  EXPECT_EQ(table.RegisterFont(HtmlFont(std::string("Helvetica"), 12, kBlack)), 0);
  EXPECT_EQ(table.RegisterFont(HtmlFont(std::string("Helvetica"), 10, kBlack)), 1);  // other size
  EXPECT_EQ(table.RegisterFont(HtmlFont(std::string("Helvetica"), 12, kRed)), 2);    // other colour
  EXPECT_EQ(table.RegisterFont(HtmlFont(std::string("helvetica"), 12, kBlack)), 3);  // names are case-sensitive
  EXPECT_EQ(table.RegisterFont(HtmlFont(std::string("Helvetica"), 12, kBlack)), 0);
  EXPECT_EQ(table.RegisterFont(HtmlFont(std::string("Helvetica"), 12, kRed)), 2);
  // A font without a name is the default-named font.
  EXPECT_EQ(table.RegisterFont(HtmlFont(std::string("Times New Roman"), 12, kBlack)), 4);
  EXPECT_EQ(table.RegisterFont(HtmlFont(std::nullopt, 12, kBlack)), 4);
  EXPECT_EQ(table.Size(), 5);
  EXPECT_EQ(table.FontAt(1).size, 10);
}

TEST(HtmlFontTableTest, FontLineSpellsSymbolFontsAsTheirFamilies) {
  struct Case {
    const char* name;
    const char* family;
  };
  constexpr Case kCases[] = {
      {"symbolmt", "Symbol"},
      {"wingdings", "Wingdings"},
      {"wingdings2", "Wingdings 2"},
      {"wingdings3", "Wingdings 3"},
      {"Wingdings2", "Wingdings2"},  // exact, case-sensitive match only
      {"SymbolMT", "SymbolMT"},
      {"ABCDEE+Arial,BoldItalic", "ABCDEE+Arial,BoldItalic"},
      {"Book Antiqua", "Book Antiqua"},
      {"Bad\nName\r", "Bad Name "},  // a line break would split the font line
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    HtmlFontTable table;
    table.RegisterFont(HtmlFont(std::string("x"), 1, kBlack));
    table.RegisterFont(HtmlFont(std::string(c.name), 14, kRed));
    EXPECT_EQ(table.FontLine(1), std::string("<fontspec id=\"1\" size=\"14\" family=\"") + c.family +
                                     "\" alternate=\"\" color=\"#ff0000\">");
  }
}

TEST(HtmlFontTest, SanitizeAttributeBlanksControlBytes) {
  struct Case {
    std::string value;
    std::string expected;
  };
  const Case kCases[] = {
      {"Ann Author", "Ann Author"},
      {"Line\nbreak\r\n", "Line break  "},
      {std::string("a\0b", 3), "a b"},
      {"tab\there\x1f\x0c", "tab here  "},
      {"Zo\xEB \x7F\\\"'", "Zo\xEB \x7F\\\"'"},  // other bytes are kept as they are
      {"", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(SanitizeAttribute(c.value), c.expected);
  }
}

/// Encodes a string of code points.
std::string Encode(const std::vector<uint32_t>& text) {
  const HtmlFont font(std::string("Helvetica"), 12, kBlack);
  return HtmlFontTable::EncodeText(font, text.data(), static_cast<int32_t>(text.size()));
}

TEST(HtmlFontTableTest, EncodeTextFollowsTheLatin1Map) {
  const CPdfEngineConfig config;
  struct Case {
    std::vector<uint32_t> text;
    std::string expected;
  };
  const Case kCases[] = {
      {{'a', '<', 'b', ' ', '&', ' ', '"', 'c', '"'}, "a&lt;b &amp; &quot;c&quot;"},
      {{'>', '\''}, "&gt;'"},                       // the apostrophe is not escaped
      {{0x20AC}, "\\uc1\\u8364X"},                  // Euro sign
      {{0x0101, 0x05D0}, "\\uc1\\u257X\\uc1\\u1488X"},  // from 257 up: RTF escapes
      {{'a', 0x00AD, 'b'}, "ab"},                   // soft hyphen dropped
      {{0x00A0}, " "},                              // no-break space as blank
      {{0x00A1, 0x00AC, 0x00AE, 0x00E9, 0x00FF}, "\xA1\xAC\xAE\xE9\xFF"},
      {{0x0100, 0x0080, 0x009F, 0x007F, 0x0009, 0x0000}, ""},  // no Latin-1 byte: dropped
      // Line breaks and form feeds become blanks (a form feed used to be
      // written as its own byte).
      {{'a', 0x000A, 0x000D, 'b'}, "a  b"},
      {{'a', 0x000C, 'b'}, "a b"},
      {{}, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Encode(c.text), c.expected);
  }
}

TEST(HtmlFontTableTest, EncodeTextIsEmptyWithoutTheEngineConfiguration) {
  ASSERT_FALSE(CPdfEngineConfig::Exists());
  EXPECT_EQ(Encode({'a', 'b'}), "");
}

}  // namespace
}  // namespace malvo
