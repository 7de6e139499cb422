/*
 * Tells which Tesseract recognition languages are at hand and what they can read.
 * InstalledRecognitionLanguages lists the data files of the first data folder that can be listed,
 * and CheckRecognitionLanguages compares a "+"-joined language string against that list to build
 * an error message. LanguagesCoverScript uses the kScriptLanguages table to decide whether such a
 * string reads a script that detection reported. ScriptAdvice uses the same table together with
 * the installed list to suggest languages or Debian packages. RecognitionCodeOf maps a language
 * name to its code through a short fixed table.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "ocr/text_recognizer.h"
#include "platform/strings.h"

namespace fs = std::filesystem;

namespace malvo {

namespace {

/// Where Debian's packages put the recognition data, newest first; TESSDATA_PREFIX comes before them.
constexpr const char* kDataFolders[] = {"/usr/share/tesseract-ocr/5/tessdata", "/usr/share/tesseract-ocr/4.00/tessdata"};
// Compared with path::extension(), which includes the dot; the file's stem is then the language
// code, so "eng.traineddata" yields "eng".
constexpr const char* kDataExtension = ".traineddata";
/// The data of orientation detection, which is no language.
constexpr const char* kOrientationData = "osd";

/// A language of another script than Latin: the script as Tesseract's
/// script detection names it, the language's code and its Debian package,
/// and whether it is suggested for pages of that script (not the data for
/// text set in vertical lines). Languages not listed are written in Latin script.
struct CScriptLanguage {
  // Compared exactly against the script name passed in, so its spelling must match the one script
  // detection gives.
  const char* script;
  const char* code;
  // Named in the install advice of ScriptAdvice.
  const char* package;
  // Left out of most initialisers, so a row is suggested unless false is written.
  bool suggested = true;
};

/// First the languages suggested for a script.
constexpr CScriptLanguage kScriptLanguages[] = {
    {"Han", "chi_sim", "tesseract-ocr-chi-sim"},
    {"Han", "chi_tra", "tesseract-ocr-chi-tra"},
    {"Han", "jpn", "tesseract-ocr-jpn"},
    {"Han", "chi_sim_vert", "tesseract-ocr-chi-sim-vert", false},
    {"Han", "chi_tra_vert", "tesseract-ocr-chi-tra-vert", false},
    {"Japanese", "jpn", "tesseract-ocr-jpn"},
    {"Japanese", "jpn_vert", "tesseract-ocr-jpn-vert", false},
    {"Korean", "kor", "tesseract-ocr-kor"},
    {"Korean", "kor_vert", "tesseract-ocr-kor-vert", false},
    {"Hangul", "kor", "tesseract-ocr-kor"},
    {"Hangul", "kor_vert", "tesseract-ocr-kor-vert", false},
    {"Cyrillic", "rus", "tesseract-ocr-rus"},
    {"Cyrillic", "ukr", "tesseract-ocr-ukr"},
    {"Cyrillic", "bel", "tesseract-ocr-bel"},
    {"Cyrillic", "bul", "tesseract-ocr-bul"},
    {"Cyrillic", "mkd", "tesseract-ocr-mkd"},
    {"Cyrillic", "srp", "tesseract-ocr-srp"},
    {"Greek", "ell", "tesseract-ocr-ell"},
    {"Greek", "grc", "tesseract-ocr-grc"},
    {"Arabic", "ara", "tesseract-ocr-ara"},
    {"Arabic", "fas", "tesseract-ocr-fas"},
    {"Arabic", "urd", "tesseract-ocr-urd"},
    {"Hebrew", "heb", "tesseract-ocr-heb"},
    {"Hebrew", "yid", "tesseract-ocr-yid"},
    {"Devanagari", "hin", "tesseract-ocr-hin"},
    {"Devanagari", "mar", "tesseract-ocr-mar"},
    {"Devanagari", "nep", "tesseract-ocr-nep"},
    {"Devanagari", "san", "tesseract-ocr-san"},
    {"Thai", "tha", "tesseract-ocr-tha"},
    {"Bengali", "ben", "tesseract-ocr-ben"},
    {"Bengali", "asm", "tesseract-ocr-asm"},
    {"Tamil", "tam", "tesseract-ocr-tam"},
    {"Telugu", "tel", "tesseract-ocr-tel"},
    {"Kannada", "kan", "tesseract-ocr-kan"},
    {"Malayalam", "mal", "tesseract-ocr-mal"},
    {"Gujarati", "guj", "tesseract-ocr-guj"},
    {"Gurmukhi", "pan", "tesseract-ocr-pan"},
    {"Oriya", "ori", "tesseract-ocr-ori"},
    {"Sinhala", "sin", "tesseract-ocr-sin"},
    {"Khmer", "khm", "tesseract-ocr-khm"},
    {"Lao", "lao", "tesseract-ocr-lao"},
    {"Myanmar", "mya", "tesseract-ocr-mya"},
    {"Georgian", "kat", "tesseract-ocr-kat"},
    {"Armenian", "hye", "tesseract-ocr-hye"},
    {"Ethiopic", "amh", "tesseract-ocr-amh"},
    {"Tibetan", "bod", "tesseract-ocr-bod"},
    {"Syriac", "syr", "tesseract-ocr-syr"},
    {"Thaana", "div", "tesseract-ocr-div"},
    {"Cherokee", "chr", "tesseract-ocr-chr"},
    {"Canadian_Aboriginal", "iku", "tesseract-ocr-iku"},
};
/// Languages suggested for one script at most.
constexpr size_t kMaxSuggested = 2;

/// What every language of Latin script reads: Latin letters, the signs
/// common to all scripts, and Latin in a Fraktur face.
bool IsLatinScript(const std::string& script) {
  return script == "Latin" || script == "Common" || script == "Fraktur";
}

/// The codes of "eng+deu".
std::vector<std::string> CodesOf(const std::string& languages) {
  std::vector<std::string> codes;
  size_t start = 0;
  // The <= bound lets an empty string or a trailing "+" yield an empty code. For "eng+deu": plus
  // is 3, giving "eng" and start 4; then find fails, plus is clamped to 7, giving "deu" and start
  // 8, which ends the loop. For "" the result is one empty code.
  while (start <= languages.size()) {
    const size_t plus = std::min(languages.find('+', start), languages.size());
    codes.push_back(languages.substr(start, plus - start));
    start = plus + 1;
  }
  return codes;
}

}  // namespace

// A listed code covers only the scripts of its own rows (jpn covers Han and Japanese, never
// Latin). Any other non-empty code is taken as Latin script and covers Latin, Common and Fraktur,
// and an empty string covers nothing. For "eng+jpn" and "Japanese", eng is unlisted and the script
// is not Latin, so the match comes from jpn's Japanese row.
bool LanguagesCoverScript(const std::string& languages, const std::string& script) {
  for (const std::string& code : CodesOf(languages)) {
    bool listed = false;
    for (const CScriptLanguage& entry : kScriptLanguages) {
      if (code != entry.code) continue;
      listed = true;
      if (script == entry.script) return true;
    }
    if (!listed && !code.empty() && IsLatinScript(script)) return true;
  }
  return false;
}

std::string ScriptAdvice(const std::string& script, const std::string& languages) {
  std::string advice = "it seems to be in " + script + " script, which the recognition languages (" + languages +
                       ") do not read";
  const std::vector<std::string> installed = InstalledRecognitionLanguages();
  // suggested keeps the first kMaxSuggested suggested rows of the script in table order; ready
  // keeps the first kMaxSuggested installed ones among all suggested rows, so an installed third
  // row can still be offered.
  std::vector<const CScriptLanguage*> suggested;
  std::vector<const CScriptLanguage*> ready;  // those of them installed
  for (const CScriptLanguage& entry : kScriptLanguages) {
    if (script != entry.script || !entry.suggested) continue;
    const bool have = std::find(installed.begin(), installed.end(), entry.code) != installed.end();
    if (suggested.size() < kMaxSuggested) suggested.push_back(&entry);
    if (have && ready.size() < kMaxSuggested) ready.push_back(&entry);
  }
  // A script with no suggested rows (Latin, or one not in the table) gets the bare sentence.
  if (suggested.empty()) return advice;
  auto join = [](const std::vector<const CScriptLanguage*>& entries, auto part) {
    std::string out;
    for (const CScriptLanguage* entry : entries) out += (out.empty() ? "" : " or ") + part(*entry);
    return out;
  };
  auto choice = [&](const CScriptLanguage& entry) { return languages + "+" + entry.code; };
  // For "Cyrillic" with "eng" and nothing installed, the advice ends "(Debian package
  // tesseract-ocr-rus or tesseract-ocr-ukr), then choose it with --ocr-lang eng+rus or eng+ukr".
  // With only bel installed, it ends "choose its language with --ocr-lang eng+bel".
  if (!ready.empty()) return advice + ": choose its language with --ocr-lang " + join(ready, choice);
  return advice + ": install its language data (Debian package " +
         join(suggested, [](const CScriptLanguage& entry) { return std::string(entry.package); }) +
         "), then choose it with --ocr-lang " + join(suggested, choice);
}

// Built once on the first call as a function-local static; the returned reference stays valid for
// the rest of the program.
const std::vector<RecognitionLanguage>& RecognitionLanguageTable() {
  static const std::vector<RecognitionLanguage> kTable = {
      {"English", "eng", "tesseract-ocr-eng"},    {"German", "deu", "tesseract-ocr-deu"},
      {"French", "fra", "tesseract-ocr-fra"},     {"Spanish", "spa", "tesseract-ocr-spa"},
      {"Italian", "ita", "tesseract-ocr-ita"},    {"Portuguese", "por", "tesseract-ocr-por"},
      {"Dutch", "nld", "tesseract-ocr-nld"},
  };
  return kTable;
}

// The name is compared case-insensitively in ASCII, so "english" gives "eng"; an unknown name
// gives an empty string.
std::string RecognitionCodeOf(const std::string& name) {
  const std::string folded = ToLowerAscii(name);
  for (const RecognitionLanguage& language : RecognitionLanguageTable()) {
    if (ToLowerAscii(language.name) == folded) return language.code;
  }
  return {};
}

// Codes are the stems of the data files found, without "osd", each listed once and sorted; the
// list is empty when recognition is not built in.
std::vector<std::string> InstalledRecognitionLanguages() {
  std::vector<std::string> codes;
  if (!TextRecognitionBuiltIn()) return codes;
  std::vector<std::string> folders;
  // An unset or empty TESSDATA_PREFIX is skipped, so only the Debian folders are searched.
  if (const char* prefix = std::getenv("TESSDATA_PREFIX"); prefix != nullptr && *prefix != '\0') {
    folders.push_back(prefix);
  }
  folders.insert(folders.end(), std::begin(kDataFolders), std::end(kDataFolders));
  for (const std::string& folder : folders) {
    std::error_code error;
    // With the error_code overload, a missing or unreadable folder sets error and yields no
    // entries instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
      if (entry.path().extension() != kDataExtension) continue;
      std::string code = entry.path().stem().string();
      if (code != kOrientationData && std::find(codes.begin(), codes.end(), code) == codes.end()) {
        codes.push_back(std::move(code));
      }
    }
    // The engine reads its data from the first folder that exists.
    if (!error) break;
  }
  // Sorting makes the installed list in CheckRecognitionLanguages' message alphabetical.
  std::sort(codes.begin(), codes.end());
  return codes;
}

// Returns an empty string when every code is installed. Otherwise the message names each missing
// code in input order, an empty code as "(empty)", followed by the installed codes or "none". The
// split works as in CodesOf, so "eng++deu" reports "(empty)".
std::string CheckRecognitionLanguages(const std::string& languages) {
  if (!TextRecognitionBuiltIn()) return "this program was built without text recognition (Tesseract)";
  const std::vector<std::string> installed = InstalledRecognitionLanguages();
  std::vector<std::string> missing;
  size_t start = 0;
  while (start <= languages.size()) {
    const size_t plus = std::min(languages.find('+', start), languages.size());
    const std::string code = languages.substr(start, plus - start);
    if (code.empty() || std::find(installed.begin(), installed.end(), code) == installed.end()) {
      missing.push_back(code.empty() ? "(empty)" : code);
    }
    start = plus + 1;
  }
  if (missing.empty()) return {};
  std::string list;
  for (const std::string& code : installed) list += (list.empty() ? "" : ", ") + code;
  std::string names;
  for (const std::string& code : missing) names += (names.empty() ? "" : ", ") + code;
  return "text recognition language not installed: " + names + " (installed: " + (list.empty() ? "none" : list) +
         ")";
}

}  // namespace malvo
