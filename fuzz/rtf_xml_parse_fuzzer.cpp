// Fuzz target for the intermediate reader (model/rtf_xml_parse.cpp) and the
// layout analysis behind it, driven the way a conversion drives it: open the
// document, read, lay out and write a few pages into an RTF file, discard the
// file. Each page's elements are also
// joined into one line so the line writer sees pieces with arbitrary boxes.

#include <unistd.h>

#include <cstdint>
#include <string>

#include "fonts/font_service.h"
#include "layout/flowing_document.h"
#include "model/rtf_page.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_runs.h"

namespace {

using namespace malvo;

// Pages requested per input: enough for push-back and skipped pages.
constexpr int32_t kPagesRead = 4;
constexpr int32_t kLayoutCount = 4;

/// Knows one face and measures every byte alike, so no run touches the machine's fonts.
class CFuzzFontService : public IFontService {
 public:
  bool HasFace(std::string_view family) override { return family == "Times New Roman" || family == "Arial"; }
  TextExtent MeasureString(std::string_view, int pixelHeight, bool, bool, std::string_view text) override {
    return {static_cast<int32_t>(text.size()) * pixelHeight / 2, pixelHeight};
  }
};

// Makes the first element of the page's flowing list hold all the others as
// pieces (a list of references only) and writes it as a line.
void WriteAsOneLine(CRtfPage& page) {
  if (!page.textStore) return;
  DebugRtfXmlTextList& flowing = page.textStore->flowing;
  CRtfXmlText* first = flowing.GetHead();
  if (first == nullptr) return;
  for (CRtfXmlText* element : flowing) {
    if (element != first) first->Pieces().AddTail(element);
  }
  WriteTextElement(*first);
  for (CRtfXmlText* element : flowing) {
    WriteRotatedTextShape(*element);
    WritePlainParagraph(*element);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CFuzzFontService fonts;
  SetFontService(&fonts);

  // Every input gets its own file, removed before returning: libFuzzer may end
  // the process without running exit handlers.
  char xmlPath[] = "/tmp/rtf_xml_parse_fuzzer.XXXXXX";
  const int fd = ::mkstemp(xmlPath);
  if (fd < 0) return 0;
  bool written = true;
  for (size_t done = 0; done < size && written;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  ::close(fd);
  // The output only ever exists under its temporary name: the document is discarded.
  const std::string rtfPath = std::string(xmlPath) + ".rtf";

  if (std::unique_ptr<CFlowingDocument> doc = written ? CFlowingDocument::Open(xmlPath, rtfPath) : nullptr) {
    doc->layoutNumber = static_cast<int32_t>(size % kLayoutCount);
    if (doc->OpenOutput()) {
      for (int32_t n = 1; n <= kPagesRead; ++n) {
        doc->ReadPage(n);
        if (n == 2 && doc->page) WriteAsOneLine(*doc->page);
        doc->WritePage((n == 1 ? kFirstPageOfRange : 0u) | (n == kPagesRead ? kLastPageOfRange : 0u));
      }
      doc->Discard();
    }
  }
  ::unlink(xmlPath);
  return 0;
}
