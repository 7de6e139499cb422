#pragma once
// The seven preferences of the program, their defaults and the rules by which
// they are shown, loaded from and saved to the settings file (through
// CRegistry), and what they do to a conversion. A front end keeps them in
// CConvertPara::preferences: LoadSettings when it starts (the desktop
// program's format choice is FormatOfDocFormat of DocFormat), the Settings
// dialog shows LoadDialogSettings through SelectEntry and confirms with
// SaveSettings, and before a run CConvertPara::ApplyPreferences makes Layout
// and ImageFilter act; OpensDocumentsAfterRun tells whether to open the
// converted documents after a run.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/output_format.h"

namespace malvo {

/// The key that holds the preferences (and "DLL_FONT", the font map folder).
inline constexpr const char* kSettingsKey = "SOFTWARE\\ROZAzazuzo";

/// The preference texts, one per stored value, in the order they are loaded and saved.
struct Preferences {
  std::string docFormat;    ///< "rtf", "doc" or "docx": the desktop program's output format choice
  std::string autoOpen;     ///< "Yes": the desktop program opens each converted document after a run
  std::string language;     ///< "English", "German", ...: the language scanned pages are read in
  std::string logDir;       ///< a folder; stored and shown only
  std::string layout;       ///< "Flowing Text", "Text in Texts", "Text with Styles", "Plain Text"; default token "FLOWING"
  std::string imageFilter;  ///< "Yes": the pictures of the PDF are left out
  std::string preserve;     ///< "Yes" or "No"; stored and shown only

  bool operator==(const Preferences&) const = default;
};

/// One preference: its value name, its text in the record, its defaults and
/// the entries of the Settings dialog's list that shows it.
struct PreferenceInfo {
  const char* valueName;
  std::string Preferences::*field;
  const char* startDefault;       ///< what the record holds before anything is loaded
  std::vector<const char*> entries;  ///< the dialog's list entries; empty for the log folder (an edit field)
  int firstSelection;             ///< the list's selection when the dialog opens, and after Default
};

/// The seven preferences in load and save order: DocFormat, AutoOpen,
/// Language, LogDir, Layout, ImageFilter, Preserve.
const std::array<PreferenceInfo, 7>& PreferenceTable();

/// The row of PreferenceTable for a value name such as "Layout".
const PreferenceInfo& InfoOf(std::string_view valueName);

/// The preferences before anything is loaded: doc, Yes, English, "/", FLOWING, No, Yes.
Preferences DefaultPreferences();

/// The entry a list shows for `text`: the first that begins with it, ignoring
/// case; `current` when none does.
int SelectEntry(const std::vector<const char*>& entries, std::string_view text, int current);

/// The texts as the Settings dialog shows them and gives them back: each list's
/// text becomes the entry SelectEntry shows for it ("FLOWING" becomes
/// "Flowing Text"); the log folder stays.
Preferences ShownTexts(const Preferences& texts);

/// Replaces the record's preferences with the stored ones; a value that is not
/// stored keeps its text. False when no settings are stored or they cannot be
/// read (the record is then unchanged). A damaged settings file is reported
/// in `warning` once per process (and then never again).
bool LoadSettings(Preferences& record, std::string* warning = nullptr);

/// The texts the Settings dialog shows when it opens: the stored values, the
/// defaults where nothing is stored; the log folder defaults to `programFolder`.
/// Each text is then shown by SelectEntry (the "FLOWING" token as "Flowing Text").
Preferences LoadDialogSettings(const std::string& programFolder, std::string* warning = nullptr);

/// The dialog's texts after Default (or when it opens): its lists' first
/// selections, and `programFolder` as the log folder.
Preferences DialogDefaults(const std::string& programFolder);

/// The Settings dialog was confirmed with `texts` (each list's entry text, the
/// log folder): copies them into `record` and writes the seven values,
/// creating the key when it is missing. False with `error` set when they
/// cannot be written; the record holds the new texts in any case.
bool SaveSettings(const Preferences& texts, Preferences& record, std::string* error = nullptr);

/// The output format that a DocFormat text chooses on the convert page: Word
/// only for exactly "doc" (or "docx"), compared with case; RTF otherwise.
EOutputFormat FormatOfDocFormat(std::string_view docFormat);

/// The document layout number a Layout text chooses (ELayoutNumber), by the
/// dialog's rule; flowing when the text is empty or matches no layout.
int32_t LayoutNumberOf(std::string_view layout);

/// True when the Yes/No preference `text` shows "Yes" (an empty text is `byDefault`).
bool ShowsYes(std::string_view text, bool byDefault);

/// True when AutoOpen asks that each converted document be opened with the
/// desktop's default application after a run.
inline bool OpensDocumentsAfterRun(const Preferences& preferences) { return ShowsYes(preferences.autoOpen, true); }

/// Forgets that the damaged-file warning was given (tests).
void ResetSettingsWarning();

}  // namespace malvo
