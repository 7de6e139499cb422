#include "extract/pdf_document.h"

#include <atomic>

#include <Error.h>
#include <ErrorCodes.h>
#include <GlobalParams.h>
#include <PDFDoc.h>
#include <UnicodeMap.h>
#include <goo/GooString.h>

#include <cstdio>
#include <ctime>
#include <iterator>
#include <optional>

#include "extract/html_output_dev.h"
#include "platform/strings.h"
#include "extract/pdf_navigation.h"

namespace malvo {
namespace {

/// Text extraction resolution: 72 dots per inch times the fixed zoom 1.5.
constexpr double kExtractDpi = 108.0;

/// Byte-order marks of PDF text strings that are not in the 8-bit encoding.
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

/// Appends code point `c` in the engine's 8-bit text encoding (nothing when it has no byte for it).
void AppendMapped(const UnicodeMap* map, uint32_t c, std::string& out) {
  char bytes[8];
  const int n = map ? map->mapUnicode(c, bytes, sizeof bytes) : 0;
  if (n > 0) out.append(bytes, static_cast<size_t>(n));
}

/// A document-information string as 8-bit text. Plain strings are kept as
/// their bytes; Unicode strings (UTF-16BE or UTF-8 with a byte-order mark)
/// are converted through the engine's text encoding, since their raw bytes
/// (NULs among them) cannot stand in the intermediate's root line.
std::string InfoText(const GooString& value) {
  const std::string& raw = value.toStr();
  const std::string_view text(raw);
  const UnicodeMap* map = globalParams ? globalParams->getTextEncoding() : nullptr;
  std::string out;
  if (text.starts_with(kUtf16BeMark)) {
    for (size_t i = kUtf16BeMark.size(); i + 1 < text.size(); i += 2) {
      uint32_t c = (static_cast<unsigned char>(text[i]) << 8) | static_cast<unsigned char>(text[i + 1]);
      if (c >= 0xD800 && c < 0xDC00 && i + 3 < text.size()) {
        const uint32_t low = (static_cast<unsigned char>(text[i + 2]) << 8) | static_cast<unsigned char>(text[i + 3]);
        if (low >= 0xDC00 && low < 0xE000) {
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      }
      AppendMapped(map, c, out);
    }
    return out;
  }
  if (text.starts_with(kUtf8Mark)) {
    for (size_t i = kUtf8Mark.size(); i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      uint32_t c = length == 1 ? lead : (lead & (0x7F >> length));
      bool valid = length == 1 ? lead < 0x80 : i + static_cast<size_t>(length) <= text.size();
      for (int k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        valid = (next & 0xC0) == 0x80;
        c = (c << 6) | (next & 0x3F);
      }
      if (valid) AppendMapped(map, c, out);
      i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
  }
  return raw;
}

/// The string value of `key` in the information dictionary, if it is a string.
std::optional<std::string> InfoString(Dict* info, const char* key) {
  const Object value = info->lookup(key);
  if (!value.isString()) return std::nullopt;
  return InfoText(*value.getString());
}

std::atomic<int64_t> g_syntaxErrors{0};

/// The engine's error channel while a configuration exists: syntax errors
/// and warnings are counted, everything else is written as the engine does.
void OnEngineError(ErrorCategory category, Goffset pos, const char* message) {
  if (category == errSyntaxError || category == errSyntaxWarning) {
    g_syntaxErrors.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  static const char* const kNames[] = {"Syntax Warning", "Syntax Error", nullptr, "Command Line Error",
                                       "I/O Error", "Permission Error", "Unimplemented Feature", "Internal Error"};
  const auto index = static_cast<size_t>(category);
  const char* name = index < std::size(kNames) ? kNames[index] : nullptr;
  if (name == nullptr) {
    std::fprintf(stderr, "%s\n", message);
  } else if (pos >= 0) {
    std::fprintf(stderr, "%s (%lld): %s\n", name, static_cast<long long>(pos), message);
  } else {
    std::fprintf(stderr, "%s: %s\n", name, message);
  }
}

}  // namespace

CPdfEngineConfig::CPdfEngineConfig() {
  globalParams.reset();
  globalParams = std::make_unique<GlobalParams>();
  globalParams->setTextEncoding("Latin1");
  globalParams->setErrQuiet(false);
  setErrorCallback(OnEngineError);
}

CPdfEngineConfig::~CPdfEngineConfig() {
  setErrorCallback(nullptr);
  globalParams.reset();
}

bool CPdfEngineConfig::Exists() { return globalParams != nullptr; }

int64_t CPdfEngineConfig::SyntaxErrors() { return g_syntaxErrors.load(); }

void CPdfEngineConfig::ResetSyntaxErrors() { g_syntaxErrors.store(0); }

std::string RepairNotice(int64_t syntaxErrors) {
  // Thousands set apart by commas: 1,922.
  std::string digits = std::to_string(syntaxErrors < 0 ? 0 : syntaxErrors);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, 1, ',');
  return Format("repaired %s %s in the file", digits.c_str(), syntaxErrors == 1 ? "syntax error" : "syntax errors");
}

std::unique_ptr<CPdfDocument> CPdfDocument::Open(const std::string& path, const std::string& ownerPassword,
                                                 const std::string& userPassword, EPdfError* error) {
  const auto fail = [error](EPdfError why) {
    if (error) *error = why;
    return std::unique_ptr<CPdfDocument>();
  };
  // The engine cannot work without its configuration.
  if (!CPdfEngineConfig::Exists()) return fail(EPdfError::kOther);
  std::optional<GooString> owner;
  std::optional<GooString> user;
  if (!ownerPassword.empty()) owner.emplace(ownerPassword);
  if (!userPassword.empty()) user.emplace(userPassword);
  auto doc = std::make_unique<PDFDoc>(std::make_unique<GooString>(path), owner, user);
  // Callers pass the one password a person typed as owner password; the
  // engine checks an owner password only as such, so a document's user
  // password would be refused. Try it as user password too.
  if (!doc->isOk() && doc->getErrorCode() == errEncrypted && owner && !user) {
    doc = std::make_unique<PDFDoc>(std::make_unique<GooString>(path), std::nullopt, owner);
  }
  if (!doc->isOk()) {
    switch (doc->getErrorCode()) {
      case errOpenFile: return fail(EPdfError::kFileNotFound);
      case errEncrypted: return fail(EPdfError::kPasswordNeeded);
      case errDamaged:
      case errBadCatalog: return fail(EPdfError::kDamaged);
      default: return fail(EPdfError::kOther);
    }
  }
  if (error) *error = EPdfError::kNone;
  return std::unique_ptr<CPdfDocument>(new CPdfDocument(std::move(doc)));
}

CPdfDocument::CPdfDocument(std::unique_ptr<PDFDoc> doc) : doc_(std::move(doc)) {}

CPdfDocument::~CPdfDocument() = default;

int CPdfDocument::PageCount() const { return doc_->getNumPages(); }

PdfDocumentInfo CPdfDocument::Info() const {
  PdfDocumentInfo result;
  const Object info = doc_->getDocInfo();
  if (!info.isDict()) return result;
  Dict* dict = info.getDict();
  result.title = InfoString(dict, "Title").value_or("");
  result.author = InfoString(dict, "Author").value_or("");
  result.keywords = InfoString(dict, "Keywords").value_or("");
  result.subject = InfoString(dict, "Subject").value_or("");
  std::optional<std::string> date = InfoString(dict, "ModDate");
  if (!date) date = InfoString(dict, "CreationDate");
  if (date) result.date = FormatPdfDate(*date);
  return result;
}

namespace {

/// Asked before each page and, by the engine, within long pages.
bool ExtractionStopped(void* stopFlag) {
  return stopFlag != nullptr && static_cast<const std::atomic<int32_t>*>(stopFlag)->load() != 0;
}

}  // namespace

bool ExtractText(CPdfDocument& pdf, const std::string& outputBase, const PdfDocumentInfo& info,
                 const std::atomic<int32_t>* stopFlag, std::vector<PageTextSurvey>* surveys,
                 const RecognizedText* recognized) {
  if (!CPdfEngineConfig::Exists()) return false;
  HtmlOutputDev device(outputBase, info);
  if (!device.isOk()) return false;
  const PdfNavigation navigation = ReadNavigation(*pdf.Engine());
  device.SetNavigation(&navigation);
  device.SetRecognizedText(recognized);
  // Page by page: the engine asks the abort callback only now and then
  // within a page and never between pages, so a short page never sees it.
  void* flag = const_cast<std::atomic<int32_t>*>(stopFlag);
  const int pageCount = pdf.PageCount();
  for (int page = 1; page <= pageCount && !ExtractionStopped(flag); ++page) {
    int turn = 0;
    if (recognized != nullptr) {
      if (auto found = recognized->find(page); found != recognized->end()) turn = found->second.turn;
    }
    pdf.Engine()->displayPage(&device, page, kExtractDpi, kExtractDpi, turn, /*useMediaBox=*/true, /*crop=*/true,
                              /*printing=*/true, ExtractionStopped, flag);
  }
  if (surveys != nullptr) *surveys = device.Surveys();
  return device.Close();
}

std::string FormatPdfDate(std::string_view raw) {
  if (raw.starts_with("D:")) raw.remove_prefix(2);
  const std::string text(raw);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (std::sscanf(text.c_str(), "%4d%2d%2d%2d%2d%2d", &year, &month, &day, &hour, &minute, &second) != 6) {
    return text;
  }
  // Normalised as a calendar date in UTC: a month 13 rolls into the next year.
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  const std::time_t seconds = timegm(&fields);
  std::tm normal{};
  if (!gmtime_r(&seconds, &normal)) return text;
  // Four-digit year: strftime's %Y would write the year 99 as "99".
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d+00:00", normal.tm_year + 1900,
                normal.tm_mon + 1, normal.tm_mday, normal.tm_hour, normal.tm_min, normal.tm_sec);
  return buffer;
}

const char* DescribePdfError(EPdfError error) {
  switch (error) {
    case EPdfError::kNone: return "no error";
    case EPdfError::kFileNotFound: return "the file does not exist or cannot be read";
    case EPdfError::kDamaged: return "the file is damaged or is not a PDF";
    case EPdfError::kPasswordNeeded: return "the file is protected and the password is missing or wrong";
    case EPdfError::kOther: break;
  }
  return "the file cannot be opened";
}

}  // namespace malvo
