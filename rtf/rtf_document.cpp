/*
 * Implements the document's life cycle. Open builds a document around an intermediate-document
 * reader and runs Load, whose font pass decides whether a document is returned at all. ReadPage
 * fills one page record and WritePage hands it to the output file and then releases it, so each
 * page is read before it is written. Close commits the output and Discard drops it; both reset the
 * output, so the destructor only closes an output that is still open. The page-part hooks here
 * give empty graphics and heads, and write the body element by element according to the layout
 * number.
 */
#include "rtf/rtf_document.h"

#include "model/rtf_xml_parse.h"
#include "rtf/rtf_file.h"
#include "rtf/rtf_runs.h"

namespace malvo {

namespace {

// Where the output goes when the document has neither a reader nor a path.
constexpr const char* kLocalOutput = "local.rtf";

// Every element of the page's flowing list, in list order, through one of the
// per-element writers of the frame, styled and plain layouts.
std::string WriteElements(const CRtfPage& page, int32_t layout) {
  std::string out;
  if (!page.textStore) return out;
  for (const CRtfXmlText* element : page.textStore->flowing) {
    switch (layout) {
      case kLayoutStyled: out += WriteStyledParagraph(*element); break;
      case kLayoutPlain: out += WritePlainParagraph(*element); break;
      // The flowing and frames layouts, and any other number, write each element as positioned
      // frames.
      default: out += WritePositionedFrames(*element); break;
    }
  }
  return out;
}

}  // namespace

std::unique_ptr<CRtfDocument> CRtfDocument::Open(const std::string& xmlPath, const std::string& outputPath) {
  auto doc = std::make_unique<CRtfDocument>(std::make_unique<CRtfXmlParse>(xmlPath), outputPath);
  if (!doc->Load()) return nullptr;
  return doc;
}

bool CRtfDocument::Load() {
  if (!reader || !reader->ReadFonts(this)) return false;
  reader->CopyInfo(this);
  return true;
}

CRtfDocument::CRtfDocument(std::unique_ptr<CRtfXmlParse> xmlReader, std::string rtfPath)
    : outputPath(std::move(rtfPath)) {
  reader = std::move(xmlReader);
  // Only a document with neither a reader nor a path falls back to the local name; a reader with
  // an empty path keeps the empty path.
  if (!reader && outputPath.empty()) outputPath = kLocalOutput;
}

CRtfDocument::~CRtfDocument() {
  if (output) Close();
}

bool CRtfDocument::OpenOutput() {
  if (!output) output = std::make_unique<CRtfFile>(this, outputPath);
  if (output->ok) return true;
  // An output that failed to open is dropped, so a later call tries to create it again.
  output.reset();
  return false;
}

bool CRtfDocument::ReadPage(int32_t n) {
  // Without a reader there is nothing to read, and the call still succeeds so the job goes on.
  if (!reader) return true;
  if (!page) page = std::make_unique<CRtfPage>(this, n);
  reader->ReadPage(this, n);
  pageNumber = n;
  if (layoutNumber == kLayoutFlowing) LayOutPage(*page);
  return true;
}

bool CRtfDocument::WritePage(uint32_t modeBits) {
  if (output) output->WritePage(this, modeBits);
  page.reset();
  return true;
}

bool CRtfDocument::Close() {
  if (!output) return false;
  bool committed = output->Commit();
  output.reset();
  return committed;
}

void CRtfDocument::Discard() {
  if (!output) return;
  output->Discard();
  output.reset();
}

void CRtfDocument::LayOutPage(CRtfPage& /*target*/) {}

std::string CRtfDocument::PageGraphics(CRtfPage& /*target*/) { return {}; }

std::string CRtfDocument::PageBody(CRtfPage& target) { return WriteElements(target, layoutNumber); }

bool CRtfDocument::PageBodyOpensWithColumns(const CRtfPage& /*target*/) const { return false; }

std::string CRtfDocument::PageFrames(CRtfPage& target) { return WriteFrames(target); }

std::string CRtfDocument::PageHeads(CRtfPage& /*target*/) { return {}; }

}  // namespace malvo
