// Tests of fonts/font_map.cpp: machine settings, the font map file and the cached map folder.

#include "fonts/font_map.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/config_store.h"
#include "tests/support/test_files.h"

namespace malvo {
namespace {

using namespace std::string_literals;
using test::CScopedEnv;
using test::CTempFolder;

constexpr const char* kMapKey = "SOFTWARE\\MalvoTest\\Fonts";

/// A private settings folder and map folder; the map key points into them.
class FontMapTest : public ::testing::Test {
 protected:
  FontMapTest() : env_("MALVO_CONFIG_DIR", settings_.Path()) {
    SetFontMapKey(kMapKey);
    ResetFontMapCache();
  }
  ~FontMapTest() override {
    SetFontMapKey("");
    ResetFontMapCache();
  }

  static void SetMapFolder(const std::string& folder) { ASSERT_TRUE(WriteConfigText(kMapKey, "DLL_FONT", folder)); }
  void WriteMap(const std::string& content) { maps_.Write("xml2rtffont.map", content); }

  CTempFolder settings_;
  CTempFolder maps_;
  CScopedEnv env_;
};

TEST_F(FontMapTest, ReadMachineSetting) {
  EXPECT_EQ(ReadMachineSetting(kMapKey, "DLL_FONT"), "");  // no settings file yet
  ASSERT_TRUE(WriteConfigText(kMapKey, "Short", "value"));
  ASSERT_TRUE(WriteConfigText(kMapKey, "Longest", std::string(259, 'x')));
  ASSERT_TRUE(WriteConfigText(kMapKey, "TooLong", std::string(260, 'x')));
  ASSERT_TRUE(WriteConfigText(kMapKey, "WithNul", "before\0after"s));
  ASSERT_TRUE(WriteConfigText(kMapKey, "LongAfterNul", "x\0"s + std::string(300, 'y')));
  struct Case {
    const char* keyPath;
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {kMapKey, "Short", "value"},
      {"software\\malvotest\\fonts", "SHORT", "value"},  // the registry ignores case
      {kMapKey, "Longest", std::string(259, 'x')},      // fits the 260-byte buffer with its terminator
      {kMapKey, "TooLong", ""},                          // does not fit: cannot be read
      {kMapKey, "WithNul", "before"},                    // read as a C string
      {kMapKey, "LongAfterNul", ""},                     // the stored size counts
      {kMapKey, "Missing", ""},
      {"SOFTWARE\\Missing", "Short", ""},
      {"", "Short", ""},  // the root holds no values
  };
  for (const Case& c : cases) EXPECT_EQ(ReadMachineSetting(c.keyPath, c.name), c.expected) << c.name;
}

TEST_F(FontMapTest, LookupMapFile) {
  struct Case {
    const char* what;
    std::string content;
    const char* name;
    std::string expected;
  };
  const Case cases[] = {
      {"one line", "Helvetica Narrow=Arial Narrow\n", "Helvetica Narrow", "Arial Narrow"},
      {"last line without line end", "A=x\nB=y", "B", "y"},
      {"two lines are joined", "A=one\nB=x\nA=two\n", "A", "onetwo"},
      {"blanks are kept here", "A=  spaced  \n", "A", "  spaced  "},
      {"the name must be followed by =", "Arial Black=Liberation Sans\nArial=Arimo\n", "Arial", "Arimo"},
      {"a longer name does not match", "Arial=Arimo\n", "Arial Black", ""},
      {"names are compared with case", "arial=Arimo\n", "Arial", ""},
      {"only the start of a line counts", "# Arial=Arimo\n x Arial=y\n", "Arial", ""},
      {"blank before = is part of the name", "Arial =Arimo\n", "Arial", ""},
      {"CR LF line ends", "Arial=Arimo\r\nTimes=Tinos\r\n", "Arial", "Arimo"},
      {"everything after the first =", "A=b=c\n", "A", "b=c"},
      {"empty face", "A=\n", "A", ""},
      {"name not in the file", "A=b\n", "C", ""},
      {"empty file", "", "A", ""},
  };
  CTempFolder folder;
  for (const Case& c : cases) {
    std::string path = folder.Write("map", c.content);
    EXPECT_EQ(LookupMapFile(path, c.name), c.expected) << c.what;
  }
  EXPECT_EQ(LookupMapFile("", "A"), "");
  EXPECT_EQ(LookupMapFile(folder.File("missing.map"), "A"), "");
  EXPECT_EQ(LookupMapFile(folder.Path(), "A"), "");  // a folder is no map file
}

TEST_F(FontMapTest, MapFontNameTrimsTheFace) {
  SetMapFolder(maps_.Path());
  WriteMap("Helvetica Narrow=  Arial Narrow \t\nSplit=Liberation\nSplit= Sans\nBlank=   \n");
  struct Case {
    const char* name;
    bool mapped;
    const char* face;
  };
  const Case cases[] = {
      {"Helvetica Narrow", true, "Arial Narrow"},
      {"Split", true, "Liberation Sans"},  // joined first, then trimmed
      {"Blank", false, ""},
      {"Unknown", false, ""},
  };
  for (const Case& c : cases) {
    std::string face = "left over";
    EXPECT_EQ(MapFontName(c.name, face), c.mapped) << c.name;
    EXPECT_EQ(face, c.face) << c.name;
  }
}

TEST_F(FontMapTest, WithoutMapFolderNothingIsMapped) {
  std::string face = "left over";
  EXPECT_FALSE(MapFontName("Arial", face));
  EXPECT_EQ(face, "");
  SetFontMapKey("");  // the key that nothing fills
  SetMapFolder(maps_.Path());
  WriteMap("Arial=Arimo\n");
  EXPECT_FALSE(MapFontName("Arial", face));
}

TEST_F(FontMapTest, TheFirstMapFolderReadServesEveryLaterLookup) {
  WriteMap("Arial=Arimo\n");
  std::string face;
  // While no folder is configured, every lookup asks again.
  EXPECT_FALSE(MapFontName("Arial", face));
  SetMapFolder(maps_.Path());
  EXPECT_TRUE(MapFontName("Arial", face));
  EXPECT_EQ(face, "Arimo");

  // Once read, the folder is kept even when the setting changes.
  CTempFolder other;
  other.Write("xml2rtffont.map", "Arial=Other\n");
  SetMapFolder(other.Path());
  EXPECT_TRUE(MapFontName("Arial", face));
  EXPECT_EQ(face, "Arimo");

  // The map file itself is read at every lookup.
  WriteMap("Arial=Tinos\n");
  EXPECT_TRUE(MapFontName("Arial", face));
  EXPECT_EQ(face, "Tinos");

  ResetFontMapCache();
  EXPECT_TRUE(MapFontName("Arial", face));
  EXPECT_EQ(face, "Other");
}

}  // namespace
}  // namespace malvo
