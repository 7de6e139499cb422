#pragma once
// The PDF engine as the rest of the program sees it: opening a document and
// running the text extraction. No engine header is visible through here.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extract/page_text_survey.h"

class PDFDoc;

namespace malvo {

/// Why a PDF did not open.
enum class EPdfError {
  kNone,
  kFileNotFound,     ///< missing or unreadable file
  kDamaged,          ///< not a PDF, or damaged beyond repair
  kPasswordNeeded,   ///< encrypted, and the password given (if any) is wrong
  kOther,
};

/// Document information entries as the intermediate document carries them.
struct PdfDocumentInfo {
  std::string title;
  std::string author;
  std::string keywords;
  std::string subject;
  std::string date;  ///< ModDate, else CreationDate, formatted by FormatPdfDate
};

/// The engine's process-wide configuration for one job: text encoding
/// "Latin1", error messages on. Creating it replaces any existing one;
/// destroying it removes it again. While it exists the engine's syntax
/// errors and warnings (a damaged file has thousands) are counted instead of
/// printed; its other messages go to standard error as the engine writes them.
class CPdfEngineConfig {
 public:
  CPdfEngineConfig();
  CPdfEngineConfig(const CPdfEngineConfig&) = delete;
  CPdfEngineConfig& operator=(const CPdfEngineConfig&) = delete;
  ~CPdfEngineConfig();
  /// True while a configuration exists.
  static bool Exists();
  /// Syntax errors and warnings the engine met since the last reset.
  static int64_t SyntaxErrors();
  static void ResetSyntaxErrors();
};

/// The line that tells how many syntax errors of a file the engine worked
/// around: "repaired 1,922 syntax errors in the file".
std::string RepairNotice(int64_t syntaxErrors);

/// One open PDF document.
class CPdfDocument {
 public:
  /// Opens `path`; each password is given to the engine only when not empty.
  /// An owner password that does not open the document is also tried as the
  /// user password when no user password is given. Null on failure (also
  /// when no CPdfEngineConfig exists), with the reason in *error when given.
  static std::unique_ptr<CPdfDocument> Open(const std::string& path, const std::string& ownerPassword,
                                            const std::string& userPassword, EPdfError* error = nullptr);
  ~CPdfDocument();

  int PageCount() const;
  /// Author, keywords, subject and title when they are strings, and the date; absent ones empty.
  PdfDocumentInfo Info() const;
  /// The engine's document, for the other engine-side parts of the program.
  PDFDoc* Engine() const { return doc_.get(); }

 private:
  explicit CPdfDocument(std::unique_ptr<PDFDoc> doc);
  std::unique_ptr<PDFDoc> doc_;
};

/// Renders every page of `pdf` to the text extraction device at 108 dots per
/// inch, which writes the intermediate document `outputBase` + ".xml". False
/// when the file cannot be created (reported through the engine's error
/// channel as "Couldn't open html file '...'") or a write to it failed.
/// A set `stopFlag` (not owned, may be null) ends the rendering early.
/// `surveys` (may be null) receives what each page held. The text of the
/// pages in `recognized` (may be null) is replaced by the recognised text,
/// and each of those pages is turned by its turn.
bool ExtractText(CPdfDocument& pdf, const std::string& outputBase, const PdfDocumentInfo& info,
                 const std::atomic<int32_t>* stopFlag = nullptr, std::vector<PageTextSurvey>* surveys = nullptr,
                 const RecognizedText* recognized = nullptr);

/// The intermediate's date: "D:" skipped, six numbers of 4, 2, 2, 2, 2, 2
/// digits normalised as a calendar date and written as
/// "%Y-%m-%dT%H:%M:%S+00:00"; with fewer than six numbers, the text after "D:".
std::string FormatPdfDate(std::string_view raw);

/// A short English description of the error for messages to the user.
const char* DescribePdfError(EPdfError error);

}  // namespace malvo
