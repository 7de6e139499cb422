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
constexpr const char* kDataExtension = ".traineddata";
/// The data of orientation detection, which is no language.
constexpr const char* kOrientationData = "osd";

}  // namespace

const std::vector<RecognitionLanguage>& RecognitionLanguageTable() {
  static const std::vector<RecognitionLanguage> kTable = {
      {"English", "eng", "tesseract-ocr-eng"},    {"German", "deu", "tesseract-ocr-deu"},
      {"French", "fra", "tesseract-ocr-fra"},     {"Spanish", "spa", "tesseract-ocr-spa"},
      {"Italian", "ita", "tesseract-ocr-ita"},    {"Portuguese", "por", "tesseract-ocr-por"},
      {"Dutch", "nld", "tesseract-ocr-nld"},
  };
  return kTable;
}

std::string RecognitionCodeOf(const std::string& name) {
  const std::string folded = ToLowerAscii(name);
  for (const RecognitionLanguage& language : RecognitionLanguageTable()) {
    if (ToLowerAscii(language.name) == folded) return language.code;
  }
  return {};
}

std::vector<std::string> InstalledRecognitionLanguages() {
  std::vector<std::string> codes;
  if (!TextRecognitionBuiltIn()) return codes;
  std::vector<std::string> folders;
  if (const char* prefix = std::getenv("TESSDATA_PREFIX"); prefix != nullptr && *prefix != '\0') {
    folders.push_back(prefix);
  }
  folders.insert(folders.end(), std::begin(kDataFolders), std::end(kDataFolders));
  for (const std::string& folder : folders) {
    std::error_code error;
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
  std::sort(codes.begin(), codes.end());
  return codes;
}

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
