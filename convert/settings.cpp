#include "convert/settings.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "convert/registry.h"
#include "ocr/text_recognizer.h"
#include "platform/strings.h"
#include "rtf/rtf_document.h"

namespace malvo {

namespace {

/// The damaged-file warning was given; it is given once per process.
std::atomic<bool> g_warned{false};

void PassWarning(const CRegistry& registry, std::string* warning) {
  if (registry.Warning().empty() || g_warned.exchange(true)) return;
  if (warning != nullptr) *warning = registry.Warning();
}

/// Reads the stored values into `texts`; a value that is missing or empty
/// leaves its text alone. False when the key does not open.
bool ReadStored(Preferences& texts, std::string* warning) {
  CRegistry registry(kRegKeepClosed);
  bool opened = registry.Open(kSettingsKey, ERegRoot::kLocalMachine, kRegQueryValue, false);
  PassWarning(registry, warning);
  if (!opened) return false;
  for (const PreferenceInfo& info : PreferenceTable()) {
    std::string text = registry.Entry(info.valueName).GetText();
    if (!text.empty()) texts.*info.field = std::move(text);
  }
  return true;
}

/// The languages the Language list offers: English, and each other language
/// of the recognition table whose data is installed.
std::vector<const char*> LanguageEntries() {
  const std::vector<std::string> installed = InstalledRecognitionLanguages();
  std::vector<const char*> entries;
  for (const RecognitionLanguage& language : RecognitionLanguageTable()) {
    const bool english = entries.empty();
    if (english || std::find(installed.begin(), installed.end(), language.code) != installed.end()) {
      entries.push_back(language.name);
    }
  }
  return entries;
}

}  // namespace

const PreferenceInfo& InfoOf(std::string_view valueName) {
  for (const PreferenceInfo& info : PreferenceTable()) {
    if (valueName == info.valueName) return info;
  }
  std::abort();  // a name that is not in the table is a programming error
}

const std::array<PreferenceInfo, 7>& PreferenceTable() {
  static const std::array<PreferenceInfo, 7> kTable = {{
      {"DocFormat", &Preferences::docFormat, "doc", {"rtf", "doc", "docx"}, 0},
      {"AutoOpen", &Preferences::autoOpen, "Yes", {"Yes", "No"}, 0},
      // The language text is recognised in by default (--ocr-lang chooses others).
      {"Language", &Preferences::language, "English", LanguageEntries(), 0},
      // The root folder, as the system drive's root is on Windows; the dialog offers the program's folder.
      {"LogDir", &Preferences::logDir, "/", {}, 0},
      // A token, not one of the entries: the dialog shows it as "Flowing Text" and never stores it.
      {"Layout", &Preferences::layout, "FLOWING",
       {"Flowing Text", "Text in Texts", "Text with Styles", "Plain Text"}, 0},
      {"ImageFilter", &Preferences::imageFilter, "No", {"Yes", "No"}, 1},
      {"Preserve", &Preferences::preserve, "Yes", {"Yes", "No"}, 0},
  }};
  return kTable;
}

Preferences DefaultPreferences() {
  Preferences defaults;
  for (const PreferenceInfo& info : PreferenceTable()) defaults.*info.field = info.startDefault;
  return defaults;
}

int SelectEntry(const std::vector<const char*>& entries, std::string_view text, int current) {
  const std::string folded = ToLowerAscii(text);
  for (size_t i = 0; i < entries.size(); ++i) {
    if (ToLowerAscii(entries[i]).rfind(folded, 0) == 0) return static_cast<int>(i);
  }
  return current;
}

Preferences ShownTexts(const Preferences& texts) {
  Preferences shown = texts;
  for (const PreferenceInfo& info : PreferenceTable()) {
    if (info.entries.empty()) continue;
    shown.*info.field = info.entries[SelectEntry(info.entries, texts.*info.field, info.firstSelection)];
  }
  return shown;
}

bool LoadSettings(Preferences& record, std::string* warning) {
  Preferences stored = record;
  if (!ReadStored(stored, warning)) return false;
  record = std::move(stored);
  return true;
}

Preferences DialogDefaults(const std::string& programFolder) {
  Preferences texts;
  for (const PreferenceInfo& info : PreferenceTable()) {
    texts.*info.field = info.entries.empty() ? programFolder : info.entries[info.firstSelection];
  }
  return texts;
}

Preferences LoadDialogSettings(const std::string& programFolder, std::string* warning) {
  Preferences texts = DefaultPreferences();
  texts.logDir = programFolder;
  ReadStored(texts, warning);
  return texts;
}

bool SaveSettings(const Preferences& texts, Preferences& record, std::string* error) {
  record = texts;
  CRegistry registry(kRegCreate);
  bool saved = registry.Open(kSettingsKey, ERegRoot::kLocalMachine, kRegSetValue | kRegQueryValue, true);
  for (const PreferenceInfo& info : PreferenceTable()) {
    if (!saved) break;
    saved = registry.Entry(info.valueName).SetText(texts.*info.field);
  }
  if (!saved && error != nullptr) *error = "cannot save the settings: " + registry.LastError();
  return saved;
}

EOutputFormat FormatOfDocFormat(std::string_view docFormat) {
  if (docFormat == "doc") return kFormatDoc;
  if (docFormat == "docx") return kFormatDocx;
  return kFormatRtf;
}

int32_t LayoutNumberOf(std::string_view layout) {
  static_assert(kLayoutFlowing == 0 && kLayoutFrames == 1 && kLayoutStyled == 2 && kLayoutPlain == 3,
                "the layouts are numbered in the order of the dialog's entries");
  const PreferenceInfo& info = InfoOf("Layout");
  return SelectEntry(info.entries, layout, info.firstSelection);
}

bool ShowsYes(std::string_view text, bool byDefault) {
  static const std::vector<const char*> kYesNo = {"Yes", "No"};
  if (text.empty()) return byDefault;
  return SelectEntry(kYesNo, text, byDefault ? 0 : 1) == 0;
}

void ResetSettingsWarning() { g_warned = false; }

}  // namespace malvo
