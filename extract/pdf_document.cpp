// Placeholder until the extraction device lands.
#include "extract/pdf_document.h"

#include <PDFDoc.h>

namespace malvo {

CPdfEngineConfig::CPdfEngineConfig() = default;
CPdfEngineConfig::~CPdfEngineConfig() = default;
bool CPdfEngineConfig::Exists() { return false; }
std::unique_ptr<CPdfDocument> CPdfDocument::Open(const std::string&, const std::string&, const std::string&,
                                                 EPdfError* error) {
  if (error) *error = EPdfError::kOther;
  return nullptr;
}
CPdfDocument::CPdfDocument(std::unique_ptr<PDFDoc> doc) : doc_(std::move(doc)) {}
CPdfDocument::~CPdfDocument() = default;
int CPdfDocument::PageCount() const { return 0; }
PdfDocumentInfo CPdfDocument::Info() const { return {}; }
bool ExtractText(CPdfDocument&, const std::string&, const PdfDocumentInfo&) { return false; }
std::string FormatPdfDate(std::string_view raw) { return std::string(raw); }
const char* DescribePdfError(EPdfError) { return "cannot be opened"; }

}  // namespace malvo
