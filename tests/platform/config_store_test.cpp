// Tests of platform/config_store.cpp: the settings file that stands in for the registry.

#include "platform/config_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "tests/support/test_files.h"

namespace malvo {
namespace {

using test::CScopedEnv;
using test::CTempFolder;
using test::ReadFile;

using namespace std::string_literals;

// Key paths use a backslash between parts. In the file the backslash is written doubled inside the
// section brackets.
constexpr const char* kKey = "SOFTWARE\\ROZAzazuzo";

TEST(ConfigStore, OddBytesSurviveARoundTrip) {
  struct Case {
    const char* what;
    std::string keyPath;
    std::string name;
    std::string value;
  };
  // The rows hold every byte the file format gives a meaning: the equals sign, backslash escapes,
  // brackets, comment marks, line ends, NUL and high bytes. The "s" literal keeps the NUL inside
  // the string.
  const Case cases[] = {
      {"plain", kKey, "DocFormat", "doc"},
      {"empty value", kKey, "Empty", ""},
      {"empty name (the key's default value)", kKey, "", "default"},
      {"equals signs", kKey, "a=b", "x=y=z"},
      {"backslashes", kKey, "LogDir", "C:\\"},
      {"text that looks like an escape", kKey, "Escape", "\\x41\\n"},
      {"trailing backslash", kKey, "Trailing", "end\\"},
      {"line ends and tabs", kKey, "Lines", "one\ntwo\r\nthree\tfour"},
      {"NUL and control bytes", kKey, "Binary", "a\0b\x01\x1F\x7F"s},
      {"high bytes", kKey, "Latin", "caf\xE9 \x80\xFF"},
      {"blanks at both ends", kKey, " spaced ", "  two blanks  "},
      {"name that looks like a key", kKey, "[not a key]", "v"},
      {"name that looks like a comment", kKey, "#hash", ";semicolon"},
      {"name starting with a semicolon", kKey, ";semi", "v"},
      {"key with brackets", "Odd]Key[", "Name", "v"},
      {"key with a line end", "Two\nLines", "Name", "v"},
  };
  CTempFolder folder;
  const std::string path = folder.File("settings.conf");
  {
    // The writing store lives only in this scope, so the reread sees nothing but what Save put in
    // the file.
    CConfigStore store(path);
    for (const Case& c : cases) ASSERT_TRUE(store.SetText(c.keyPath, c.name, c.value)) << c.what;
    ASSERT_TRUE(store.Save()) << store.LastError();
  }
  CConfigStore reread(path);
  ASSERT_TRUE(reread.Load()) << reread.LastError();
  for (const Case& c : cases) {
    std::optional<std::string> value = reread.GetText(c.keyPath, c.name);
    ASSERT_TRUE(value.has_value()) << c.what;
    EXPECT_EQ(*value, c.value) << c.what;
  }
  // Saving what was read gives the same file.
  EXPECT_EQ(reread.Serialize(), ReadFile(path));
}

TEST(ConfigStore, KeysAndNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  CConfigStore store("");
  store.SetText("SOFTWARE\\Malvo", "DocFormat", "doc");
  // The second call has other casing but reaches the same key and name. It replaces the value,
  // while both names keep the spelling given first.
  store.SetText("software\\MALVO", "docformat", "rtf");
  EXPECT_EQ(store.GetText("Software\\Malvo", "DOCFORMAT"), "rtf");
  std::vector<ConfigValue> values = store.Values("SOFTWARE\\malvo");
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].name, "DocFormat");
  // The file shows the doubled backslash in the header and the first spelling, DocFormat, holding
  // the later value rtf.
  EXPECT_NE(store.Serialize().find("[SOFTWARE\\\\Malvo]\nDocFormat=rtf\n"), std::string::npos)
      << store.Serialize();
}

TEST(ConfigStore, EnumeratesValuesInOrderAndRemovesThem) {
  CConfigStore store("");
  store.SetText(kKey, "DocFormat", "doc");
  store.SetText(kKey, "AutoOpen", "Yes");
  store.SetText(kKey, "Language", "English");
  // Removal ignores case like lookup does, and it returns false once the value is gone.
  ASSERT_TRUE(store.RemoveValue(kKey, "autoopen"));
  EXPECT_FALSE(store.RemoveValue(kKey, "AutoOpen"));
  std::vector<ConfigValue> values = store.Values(kKey);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].name, "DocFormat");
  EXPECT_EQ(values[1].name, "Language");
  EXPECT_EQ(store.GetText(kKey, "LANGUAGE"), "English");
  // A value added again after removal goes to the end, not back to its old place.
  store.SetText(kKey, "AutoOpen", "No");
  EXPECT_EQ(store.Values(kKey).back().value, "No");
  EXPECT_TRUE(store.Values("No\\Such\\Key").empty());
}

TEST(ConfigStore, EmptyKeyPathHoldsNothing) {
  CConfigStore store("");
  // Every call refuses an empty key path, whether it writes, creates, reads or tests for the key.
  EXPECT_FALSE(store.SetText("", "DLL_FONT", "/fonts"));
  EXPECT_FALSE(store.CreateKey(""));
  EXPECT_FALSE(store.GetText("", "DLL_FONT").has_value());
  EXPECT_FALSE(store.HasKey(""));
}

TEST(ConfigStore, KeyWithoutValuesSurvives) {
  CTempFolder folder;
  CConfigStore store(folder.File("settings.conf"));
  // A key without values is still written as a section, and Load brings it back. Lookup of it
  // ignores case.
  ASSERT_TRUE(store.CreateKey("SOFTWARE\\Empty"));
  ASSERT_TRUE(store.Save());
  CConfigStore reread(folder.File("settings.conf"));
  ASSERT_TRUE(reread.Load());
  EXPECT_TRUE(reread.HasKey("software\\empty"));
  EXPECT_TRUE(reread.Values("SOFTWARE\\Empty").empty());
}

TEST(ConfigStore, MissingFileKeyOrValueGivesNothing) {
  CTempFolder folder;
  // A missing file, even in a missing folder, loads as an empty store without an error.
  CConfigStore store(folder.File("no-such-folder/settings.conf"));
  EXPECT_TRUE(store.Load()) << store.LastError();
  EXPECT_FALSE(store.HasKey(kKey));
  EXPECT_FALSE(store.GetText(kKey, "DocFormat").has_value());

  // The doubled backslash in the header reads back as kKey's single one.
  folder.Write("settings.conf", "[SOFTWARE\\\\ROZAzazuzo]\nDocFormat=doc\n");
  CConfigStore present(folder.File("settings.conf"));
  ASSERT_TRUE(present.Load());
  EXPECT_EQ(present.GetText(kKey, "DocFormat"), "doc");
  EXPECT_FALSE(present.GetText(kKey, "AutoOpen").has_value());
  EXPECT_FALSE(present.GetText("SOFTWARE\\Other", "DocFormat").has_value());
}

TEST(ConfigStore, ReadsWhatAPersonWrites) {
  // CR LF line ends, comments and blank lines, duplicate sections and values.
  const std::string text =
      "; settings\r\n"
      "# more\r\n"
      "\r\n"
      "[SOFTWARE\\\\ROZAzazuzo]\r\n"
      "DocFormat=rtf\r\n"
      "AutoOpen=No\r\n"
      "[Other]\r\n"
      "x=1\r\n"
      "[software\\\\rozazazuzo]\r\n"
      "docformat=doc\r\n";
  CConfigStore store("");
  store.Parse(text);
  EXPECT_EQ(store.GetText(kKey, "DocFormat"), "doc");
  EXPECT_EQ(store.GetText(kKey, "AutoOpen"), "No");
  EXPECT_EQ(store.GetText("Other", "x"), "1");
  EXPECT_EQ(store.Values(kKey).size(), 2u);
}

TEST(ConfigStore, CorruptedTextNeverBreaksTheParser) {
  struct Case {
    const char* what;
    std::string text;
    const char* name;                    // value looked up under key "K"
    std::optional<std::string> expected;  // nullopt: no value
    size_t malformed;                     // lines that were neither key, value, comment nor blank
  };
  const Case cases[] = {
      {"value before any key is dropped", "a=1\n[K]\nb=2\n", "a", std::nullopt, 1},
      {"unterminated key drops its values", "[K\na=1\n", "a", std::nullopt, 2},
      {"empty key drops its values", "[]\na=1\n", "a", std::nullopt, 2},
      {"line without equals sign is skipped", "[K]\njunk\na=1\n", "a", "1", 1},
      {"unknown escape stays as it stands", "[K]\na=\\q\n", "a", "\\q", 0},
      {"truncated hex escape stays", "[K]\na=\\x4\n", "a", "\\x4", 0},
      {"bad hex escape stays", "[K]\na=\\xZZ\n", "a", "\\xZZ", 0},
      {"lone backslash at the end stays", "[K]\na=x\\\n", "a", "x\\", 0},
      {"escaped equals sign in a name", "[K]\na\\x3Db=1\n", "a=b", "1", 0},
      {"escaped backslash before the separator", "[K]\na\\\\=1\n", "a\\", "1", 0},
      {"no final line end", "[K]\na=1", "a", "1", 0},
      {"NUL bytes inside", "[K]\na=1\0\0\n\0=2\n"s, "a", "1\0\0"s, 0},
      {"text after the closing bracket", "[K] trailing\na=1\n", "a", "1", 0},
      {"binary garbage", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\n[K]\na=1\n"s, "a", "1", 3},
  };
  for (const Case& c : cases) {
    CConfigStore store("");
    store.Parse(c.text);
    std::optional<std::string> value = store.GetText("K", c.name);
    EXPECT_EQ(value, c.expected) << c.what;
    EXPECT_EQ(store.MalformedLines(), c.malformed) << c.what;
  }

  // Random bytes with a bias towards the characters the parser looks at.
  std::mt19937 random(20240601);
  const std::string alphabet = "[]=\\xn\r\n#;aK0F\0\xFF"s;
  for (int round = 0; round < 500; ++round) {
    std::string text;
    size_t length = random() % 400;
    for (size_t i = 0; i < length; ++i) {
      // One byte in four is any byte at all. The rest come from the characters the parser reacts
      // to.
      text += (random() % 4 == 0) ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    }
    CConfigStore store("");
    store.Parse(text);
    // Whatever was understood survives a round trip unchanged.
    CConfigStore again("");
    // Parsing the serialized text must give a store that serializes to the same text. So whatever
    // Parse kept, Serialize must write in a form Parse reads back unchanged.
    again.Parse(store.Serialize());
    ASSERT_EQ(again.Serialize(), store.Serialize()) << "round " << round;
  }
}

TEST(ConfigStore, SaveReplacesTheFileAtomically) {
  CTempFolder folder;
  const std::string path = folder.File("settings.conf");
  CConfigStore first(path);
  first.SetText(kKey, "DocFormat", "doc");
  ASSERT_TRUE(first.Save()) << first.LastError();
  const std::string before = ReadFile(path);

  // A reader that opened the old file keeps reading the old, complete content:
  // the new content goes to a new file that takes the name in one step.
  const std::string reader = folder.File("reader-link");
  // The hard link keeps hold of the old file. If Save wrote in place, the link would see the new
  // content too.
  ASSERT_EQ(link(path.c_str(), reader.c_str()), 0);
  CConfigStore second(path);
  ASSERT_TRUE(second.Load());
  second.SetText(kKey, "DocFormat", "rtf");
  ASSERT_TRUE(second.Save()) << second.LastError();
  EXPECT_EQ(ReadFile(reader), before);
  EXPECT_NE(ReadFile(path), before);

  // No temporary file is left behind, and the file is private to the user.
  size_t entries = 0;
  // Only settings.conf and reader-link may be present, so any temporary file left over would make
  // the count 3.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 2u);
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The saved file must have owner read and write permission only.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ConfigStore, SaveCreatesTheFolderAndReportsFailure) {
  CTempFolder folder;
  // Save creates the missing folders a and b before writing.
  CConfigStore nested(folder.File("a/b/settings.conf"));
  nested.SetText(kKey, "DocFormat", "doc");
  EXPECT_TRUE(nested.Save()) << nested.LastError();
  EXPECT_TRUE(std::filesystem::exists(folder.File("a/b/settings.conf")));

  // The folder is a plain file: nothing can be written there.
  folder.Write("blocker", "x");
  // blocker is a plain file, so no folder can be made there. The error must name that path.
  CConfigStore blocked(folder.File("blocker/settings.conf"));
  blocked.SetText(kKey, "DocFormat", "doc");
  EXPECT_FALSE(blocked.Save());
  EXPECT_NE(blocked.LastError().find(folder.File("blocker")), std::string::npos) << blocked.LastError();
}

TEST(ConfigStore, UnreadableFileIsReportedAndNotReplaced) {
  CTempFolder folder;
  // A folder where the file should be cannot be read as a file.
  std::filesystem::create_directory(folder.File("settings.conf"));
  CScopedEnv env("MALVO_CONFIG_DIR", folder.Path());
  // The default store takes its path from the environment, and MALVO_CONFIG_DIR comes first.
  CConfigStore store;
  EXPECT_FALSE(store.Load());
  EXPECT_NE(store.LastError().find("settings.conf"), std::string::npos) << store.LastError();
  // The plain write and read use the same default file. Both fail, and the folder standing in its
  // place is not replaced.
  EXPECT_FALSE(WriteConfigText(kKey, "DocFormat", "doc"));
  EXPECT_FALSE(ReadConfigText(kKey, "DocFormat").has_value());
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("settings.conf")));
}

TEST(ConfigStore, DefaultPathFollowsTheEnvironment) {
  struct Case {
    const char* what;
    std::optional<std::string> configDir;
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::string expected;
  };
  // MALVO_CONFIG_DIR is used as the folder itself, with no subfolder, and empty counts as unset.
  // XDG_CONFIG_HOME is used next, only when it is absolute, with malvo-pdf2word added. Otherwise
  // the file goes under HOME/.config/malvo-pdf2word.
  const Case cases[] = {
      {"own variable first", "/tmp/own", "/xdg", "/home/u", "/tmp/own/settings.conf"},
      {"empty own variable is not set", "", "/xdg", "/home/u", "/xdg/malvo-pdf2word/settings.conf"},
      {"XDG folder", std::nullopt, "/xdg", "/home/u", "/xdg/malvo-pdf2word/settings.conf"},
      {"relative XDG folder is ignored", std::nullopt, "rel", "/home/u",
       "/home/u/.config/malvo-pdf2word/settings.conf"},
      {"home folder", std::nullopt, std::nullopt, "/home/u", "/home/u/.config/malvo-pdf2word/settings.conf"},
  };
  for (const Case& c : cases) {
    // Each variable is set for this case only, and nullopt leaves it absent.
    CScopedEnv own("MALVO_CONFIG_DIR", c.configDir);
    CScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    CScopedEnv home("HOME", c.home);
    EXPECT_EQ(CConfigStore::DefaultPath(), c.expected) << c.what;
  }
}

TEST(ConfigStore, ReadAndWriteTheUsersFile) {
  CTempFolder folder;
  // The config subfolder does not exist yet. The first read therefore finds nothing, and the first
  // write creates it.
  CScopedEnv env("MALVO_CONFIG_DIR", folder.Path() + "/config");
  EXPECT_FALSE(ReadConfigText(kKey, "DocFormat").has_value());
  ASSERT_TRUE(WriteConfigText(kKey, "DocFormat", "rtf"));
  ASSERT_TRUE(WriteConfigText(kKey, "AutoOpen", "No"));
  // Reading through the plain helper ignores the case of key and name just as the store does.
  EXPECT_EQ(ReadConfigText("software\\rozazazuzo", "docformat"), "rtf");
  EXPECT_EQ(ReadConfigText(kKey, "AutoOpen"), "No");
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/config/settings.conf"));
}

}  // namespace
}  // namespace malvo
