// Tests of convert/registry.cpp and convert/settings.cpp: the registry-style
// access to the settings file and the seven preferences.

#include "convert/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "convert/convert_para.h"
#include "convert/registry.h"
#include "platform/config_store.h"
#include "rtf/rtf_document.h"
#include "tests/support/test_files.h"

namespace malvo {
namespace {

using test::CScopedEnv;
using test::CTempFolder;
using test::ReadFile;

using namespace std::string_literals;

/// A private settings folder for one test; the damaged-file warning is fresh.
class SettingsTest : public ::testing::Test {
 protected:
  // Clears the once-only damaged-file warning, so each test can receive it again.
  void SetUp() override { ResetSettingsWarning(); }

  std::string SettingsFile() const { return folder_.File("settings.conf"); }
  /// Writes the settings file as a person would.
  void WriteSettings(const std::string& text) const { folder_.Write("settings.conf", text); }
  /// A stored value, read without the classes under test.
  std::optional<std::string> Stored(const char* name) const {
    // Reads through CConfigStore directly, so the checks do not depend on the cache of the classes
    // under test; nullopt means the value is absent.
    CConfigStore store(SettingsFile());
    store.Load();
    return store.GetText(kSettingsKey, name);
  }

  CTempFolder folder_;
  // Members are built in declaration order, so folder_ exists before env_ points MALVO_CONFIG_DIR
  // at it.
  CScopedEnv env_{"MALVO_CONFIG_DIR", folder_.Path()};
};

// --- CRegistry and CRegEntry ---

TEST_F(SettingsTest, KeyOpensOnlyWhenItExistsUnlessCreated) {
  CRegistry reader;
  // Opening without create fails while the settings file does not exist.
  EXPECT_FALSE(reader.Open(kSettingsKey, ERegRoot::kLocalMachine, kRegQueryValue, false)) << "no file yet";
  EXPECT_FALSE(std::filesystem::exists(SettingsFile())) << "opening for reading writes nothing";

  CRegistry creator(kRegCreate);
  // kRegCreate together with the last argument true creates the key, which makes SetText able to
  // write the file.
  ASSERT_TRUE(creator.Open(kSettingsKey, ERegRoot::kLocalMachine, kRegSetValue, true)) << creator.LastError();
  EXPECT_TRUE(creator.Entry("DocFormat").SetText("rtf"));
  EXPECT_EQ(Stored("DocFormat"), "rtf");

  EXPECT_TRUE(reader.Open("software\\rozazazuzo", ERegRoot::kLocalMachine, kRegQueryValue, false))
      << "key paths ignore case";
  EXPECT_EQ(reader.Entry("docformat").GetText(), "rtf") << "value names ignore case";
  // Names that differ only in case give a reference to the same cached entry.
  EXPECT_EQ(&reader.Entry("DOCFORMAT"), &reader.Entry("DocFormat"));
  // An unknown name makes an empty entry in the cache only.
  EXPECT_EQ(reader.Entry("Missing").GetText(), "") << "a new entry is empty";
  EXPECT_FALSE(Stored("Missing").has_value()) << "asking for an entry writes nothing";
}

TEST_F(SettingsTest, EnumerationWritesNothingBack) {
  // A comment line and an indented name test whether the file is written back as it was.
  WriteSettings("# mine\n[SOFTWARE\\\\ROZAzazuzo]\nDocFormat=rtf\n  spaced=kept as typed\n");
  const std::string before = ReadFile(SettingsFile());
  CRegistry registry;
  ASSERT_TRUE(registry.Open(kSettingsKey, ERegRoot::kLocalMachine, kRegQueryValue, false));
  EXPECT_EQ(registry.Entry("DocFormat").GetText(), "rtf");
  EXPECT_EQ(ReadFile(SettingsFile()), before) << "flag 8 keeps enumerated values from being written";
  // The value came from the enumeration done at Open, not from a write.
  EXPECT_TRUE(registry.Entry("DocFormat").Written()) << "the enumeration stored it in the cache";
}

TEST_F(SettingsTest, WritesNeedTheRightToSetValues) {
  WriteSettings("[SOFTWARE\\\\ROZAzazuzo]\nDocFormat=rtf\n");
  CRegistry readOnly;
  ASSERT_TRUE(readOnly.Open(kSettingsKey, ERegRoot::kLocalMachine, kRegQueryValue, false));
  // A key opened only for querying cannot be written, yet the cache takes the new text.
  EXPECT_FALSE(readOnly.Entry("DocFormat").SetText("doc"));
  EXPECT_EQ(readOnly.Entry("DocFormat").GetText(), "doc") << "the cache holds the text all the same";
  EXPECT_EQ(Stored("DocFormat"), "rtf");

  // Flag 2 opens the key for each write, with the right to set values.
  CRegistry keptClosed(kRegKeepClosed);
  ASSERT_TRUE(keptClosed.Open(kSettingsKey, ERegRoot::kLocalMachine, kRegQueryValue, false));
  // kRegKeepClosed leaves the key closed after Open.
  EXPECT_FALSE(keptClosed.IsOpen());
  EXPECT_TRUE(keptClosed.Entry("DocFormat").SetText("doc")) << keptClosed.LastError();
  EXPECT_EQ(Stored("DocFormat"), "doc");
}

TEST_F(SettingsTest, ReenumerationSeesChangesMadeMeanwhile) {
  WriteSettings("[SOFTWARE\\\\ROZAzazuzo]\nLayout=Plain Text\n");
  CRegistry cached(kRegKeepClosed);
  // kRegReenumerate reads the values again on every access, while cached keeps what was read at
  // Open.
  CRegistry fresh(kRegKeepClosed | kRegReenumerate);
  ASSERT_TRUE(cached.Open(kSettingsKey, ERegRoot::kLocalMachine, kRegQueryValue, false));
  ASSERT_TRUE(fresh.Open(kSettingsKey, ERegRoot::kLocalMachine, kRegQueryValue, false));
  // The write goes behind both objects, straight to the file.
  ASSERT_TRUE(WriteConfigText(kSettingsKey, "Layout", "Text in Texts"));
  EXPECT_EQ(cached.Entry("Layout").GetText(), "Plain Text");
  EXPECT_EQ(fresh.Entry("Layout").GetText(), "Text in Texts");

  // Opening the same key again keeps the cache; another key empties it.
  ASSERT_TRUE(WriteConfigText("Other", "x", "1"));
  // Puts an entry into the cache only, before the key is opened again.
  cached.Entry("Unsaved");
  // The same key written in other case: its values are read again into the kept cache, so Layout
  // now shows the write.
  ASSERT_TRUE(cached.Open("SOFTWARE\\ROZAZAZUZO", ERegRoot::kLocalMachine, kRegQueryValue, false));
  EXPECT_EQ(cached.Entry("Layout").GetText(), "Text in Texts");
  // Another key empties the cache: Layout is gone and only that key's x is found.
  ASSERT_TRUE(cached.Open("Other", ERegRoot::kLocalMachine, kRegQueryValue, false));
  EXPECT_EQ(cached.Entry("Layout").GetText(), "");
  EXPECT_EQ(cached.Entry("x").GetText(), "1");
}

TEST_F(SettingsTest, ValuesThatDoNotFitTheBuffersReadAsEmpty) {
  // The name buffer holds 260 bytes with the terminator, so 259 characters is too long and 258
  // fit.
  const std::string longName(259, 'n');   // 260 bytes with its terminator: too long
  const std::string fitName(258, 'f');
  // The text buffer holds 2048 bytes, so 2047 characters is the longest text that can be read.
  const std::string longText(2048, 't');  // 2049 with its terminator: too long
  const std::string fitText(2047, 'u');
  ASSERT_TRUE(WriteConfigText(kSettingsKey, longName, "x"));
  ASSERT_TRUE(WriteConfigText(kSettingsKey, fitName, "y"));
  ASSERT_TRUE(WriteConfigText(kSettingsKey, "Long", longText));
  ASSERT_TRUE(WriteConfigText(kSettingsKey, "Fits", fitText));
  CRegistry registry(kRegKeepClosed);
  ASSERT_TRUE(registry.Open(kSettingsKey, ERegRoot::kLocalMachine, kRegQueryValue, false));
  EXPECT_EQ(registry.Entry(longName).GetText(), "");
  EXPECT_EQ(registry.Entry(fitName).GetText(), "y");
  EXPECT_EQ(registry.Entry("Long").GetText(), "");
  EXPECT_EQ(registry.Entry("Fits").GetText(), fitText);

  // A longer text is written whole; the cache keeps what fits its buffer.
  EXPECT_TRUE(registry.Entry("Long").SetText(longText + "more"));
  EXPECT_EQ(Stored("Long"), longText + "more");
  EXPECT_EQ(registry.Entry("Long").GetText(), longText.substr(0, 2047));
}

// --- The preferences ---

TEST_F(SettingsTest, DefaultsWithoutStoredSettings) {
  const Preferences defaults = DefaultPreferences();
  // The defaults are stored tokens, such as FLOWING, not the texts the dialog shows.
  EXPECT_EQ(defaults, (Preferences{"doc", "Yes", "English", "/", "FLOWING", "No", "Yes"}));

  Preferences record = defaults;
  std::string warning;
  // Returns false when nothing is stored, and a missing file gives no warning.
  EXPECT_FALSE(LoadSettings(record, &warning));
  EXPECT_EQ(record, defaults) << "nothing stored: the record keeps its texts";
  EXPECT_EQ(warning, "") << "a missing file is not damaged";
  // Only the exact text doc chooses Word's format.
  EXPECT_EQ(FormatOfDocFormat(record.docFormat), kFormatDoc) << "the convert page opens with Word chosen";

  // The dialog shows doc, Yes, English, the program's folder, Flowing Text, No, Yes.
  EXPECT_EQ(ShownTexts(LoadDialogSettings("/opt/malvo/")),
            (Preferences{"doc", "Yes", "English", "/opt/malvo/", "Flowing Text", "No", "Yes"}));
  // Reading the settings never creates the file.
  EXPECT_FALSE(std::filesystem::exists(SettingsFile()));
}

TEST_F(SettingsTest, SaveWritesTheSevenTextsAndKeepsOtherValues) {
  // A value that is not a preference, and another section, must both survive a save.
  WriteSettings("[SOFTWARE\\\\ROZAzazuzo]\nDLL_FONT=/home/u/fonts\n[Other]\nx=1\n");
  // The dialog opened on the defaults and was confirmed: each list gives its
  // entry's text, so the "FLOWING" token is stored as "Flowing Text".
  const Preferences texts = ShownTexts(LoadDialogSettings("/opt/malvo/"));
  Preferences record = DefaultPreferences();
  std::string error;
  // A successful save also copies the saved texts into the record.
  ASSERT_TRUE(SaveSettings(texts, record, &error)) << error;
  EXPECT_EQ(record, texts);

  CConfigStore store(SettingsFile());
  ASSERT_TRUE(store.Load());
  std::vector<std::string> names;
  for (const ConfigValue& value : store.Values(kSettingsKey)) names.push_back(value.name + "=" + value.value);
  // The value that was already there keeps its place, and the seven follow in a fixed order.
  EXPECT_EQ(names, (std::vector<std::string>{"DLL_FONT=/home/u/fonts", "DocFormat=doc", "AutoOpen=Yes",
                                             "Language=English", "LogDir=/opt/malvo/", "Layout=Flowing Text",
                                             "ImageFilter=No", "Preserve=Yes"}));
  EXPECT_EQ(store.GetText("Other", "x"), "1");

  Preferences loaded = DefaultPreferences();
  ASSERT_TRUE(LoadSettings(loaded));
  EXPECT_EQ(loaded, texts);
}

TEST_F(SettingsTest, CaseRulesOfTheStoredTexts) {
  // Stored texts in other case, to check which rules ignore case and which do not.
  WriteSettings("[SOFTWARE\\\\ROZAzazuzo]\nDocFormat=DOC\nLayout=plain\nAutoOpen=no\nImageFilter=YES\n");
  Preferences record = DefaultPreferences();
  ASSERT_TRUE(LoadSettings(record));
  EXPECT_EQ(record.docFormat, "DOC");
  // "DOC" selects "doc" in the dialog, but only exactly "doc" chooses Word on the convert page.
  const PreferenceInfo& docFormat = InfoOf("DocFormat");
  // SelectEntry matches regardless of case and falls back to entry 0 when nothing matches.
  EXPECT_STREQ(docFormat.entries[SelectEntry(docFormat.entries, record.docFormat, 0)], "doc");
  // FormatOfDocFormat compares exactly, so DOC gives RTF.
  EXPECT_EQ(FormatOfDocFormat(record.docFormat), kFormatRtf);
  EXPECT_EQ(LayoutNumberOf(record.layout), kLayoutPlain);
  // "no" matches the No entry even though the default passed is true.
  EXPECT_FALSE(ShowsYes(record.autoOpen, true));
  EXPECT_FALSE(OpensDocumentsAfterRun(record));
  EXPECT_TRUE(OpensDocumentsAfterRun(DefaultPreferences()));
  EXPECT_TRUE(ShowsYes(record.imageFilter, false));
  EXPECT_EQ(record.language, "English") << "values that are not stored keep their texts";
}

TEST(PreferenceRules, TextsAndWhatTheyChoose) {
  struct Case {
    const char* text;
    int32_t layout;       // LayoutNumberOf
    EOutputFormat format;  // FormatOfDocFormat
  };
  // LayoutNumberOf takes the first entry that begins with the text, ignoring case; an empty text
  // matches the first entry, and a text that begins no entry gives Flowing. FormatOfDocFormat
  // accepts only doc and docx exactly, so Doc and "doc " give RTF.
  const Case kCases[] = {
      {"FLOWING", kLayoutFlowing, kFormatRtf},  // the default token
      {"Flowing Text", kLayoutFlowing, kFormatRtf},
      {"Text in Texts", kLayoutFrames, kFormatRtf},
      {"text", kLayoutFrames, kFormatRtf},  // the first entry that begins with it
      {"Text with Styles", kLayoutStyled, kFormatRtf},
      {"PLAIN TEXT", kLayoutPlain, kFormatRtf},
      {"", kLayoutFlowing, kFormatRtf},
      {"Columns", kLayoutFlowing, kFormatRtf},  // no entry: the dialog's first selection
      {"doc", kLayoutFlowing, kFormatDoc},
      {"docx", kLayoutFlowing, kFormatDocx},
      {"Doc", kLayoutFlowing, kFormatRtf},
      {"doc ", kLayoutFlowing, kFormatRtf},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(LayoutNumberOf(c.text), c.layout) << c.text;
    EXPECT_EQ(FormatOfDocFormat(c.text), c.format) << c.text;
  }
  // ShowsYes matches the start of an entry regardless of case; maybe begins no entry, so the
  // default is returned.
  EXPECT_TRUE(ShowsYes("y", false));
  EXPECT_FALSE(ShowsYes("N", true));
  EXPECT_TRUE(ShowsYes("", true));
  EXPECT_FALSE(ShowsYes("maybe", false)) << "no entry: the default";

  CConvertPara para;
  EXPECT_EQ(para.fontMapKey, kSettingsKey) << "DLL_FONT is read from the settings key";
  // ApplyPreferences turns the preference texts into layoutNumber and skipPictures.
  para.ApplyPreferences();
  EXPECT_EQ(para.layoutNumber, kLayoutFlowing);
  EXPECT_EQ(para.skipPictures, 0);
  para.preferences.layout = "Text with Styles";
  para.preferences.imageFilter = "Yes";
  para.ApplyPreferences();
  EXPECT_EQ(para.layoutNumber, kLayoutStyled);
  EXPECT_EQ(para.skipPictures, 1);
}

TEST_F(SettingsTest, DamagedFileReadsAsMissingValuesWithOneWarning) {
  // Binary bytes, among them NUL, come before the one readable section and after it.
  WriteSettings("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\n[SOFTWARE\\\\ROZAzazuzo]\nLayout=Plain Text\n\xFF\xFE"s);
  Preferences record = DefaultPreferences();
  std::string warning;
  // Returns true because a value was read, and the warning names the file.
  EXPECT_TRUE(LoadSettings(record, &warning));
  EXPECT_EQ(record.layout, "Plain Text") << "what can be read is read";
  EXPECT_EQ(record.docFormat, "doc");
  EXPECT_NE(warning.find(SettingsFile()), std::string::npos) << warning;
  EXPECT_NE(warning.find("damaged"), std::string::npos) << warning;

  std::string again;
  LoadDialogSettings("/opt/", &again);
  LoadSettings(record, &again);
  // The warning is shared by LoadDialogSettings and LoadSettings, so neither repeats it.
  EXPECT_EQ(again, "") << "the warning is given once";

  // A settings file that cannot be read at all: the defaults, and a warning.
  ResetSettingsWarning();
  std::filesystem::remove(SettingsFile());
  // A folder in the file's place makes it unreadable.
  std::filesystem::create_directory(SettingsFile());
  record = DefaultPreferences();
  warning.clear();
  EXPECT_FALSE(LoadSettings(record, &warning));
  EXPECT_EQ(record, DefaultPreferences());
  EXPECT_NE(warning.find("cannot be read"), std::string::npos) << warning;
  // The dialog falls back to the stored token, not to its shown text.
  EXPECT_EQ(LoadDialogSettings("/opt/").layout, "FLOWING");

  // Nor is it replaced by a save.
  std::string error;
  // The save is refused, and the folder in the file's place stays.
  EXPECT_FALSE(SaveSettings(DialogDefaults("/opt/"), record, &error));
  EXPECT_NE(error.find("cannot save the settings"), std::string::npos) << error;
  EXPECT_TRUE(std::filesystem::is_directory(SettingsFile()));
}

TEST_F(SettingsTest, SaveThatCannotWriteIsReported) {
  folder_.Write("blocker", "a plain file where the settings folder should be");
  // A plain file where a folder should be makes the settings folder impossible to create.
  CScopedEnv blocked("MALVO_CONFIG_DIR", folder_.File("blocker/config"));
  Preferences record = DefaultPreferences();
  const Preferences texts = DialogDefaults("/opt/");
  std::string error;
  EXPECT_FALSE(SaveSettings(texts, record, &error));
  EXPECT_NE(error.find(folder_.File("blocker")), std::string::npos) << error;
  // The record takes the new texts even when the save fails.
  EXPECT_EQ(record, texts) << "the record holds the new texts until the program ends";
}

}  // namespace
}  // namespace malvo
