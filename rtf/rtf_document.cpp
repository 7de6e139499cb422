// Placeholder until the document frame lands.
#include "rtf/rtf_document.h"

#include "model/rtf_xml_parse.h"
#include "rtf/rtf_file.h"

namespace malvo {

std::unique_ptr<CRtfDocument> CRtfDocument::Open(const std::string&, const std::string&) { return nullptr; }
CRtfDocument::CRtfDocument(std::unique_ptr<CRtfXmlParse> xmlReader, std::string rtfPath)
    : outputPath(std::move(rtfPath)) {
  reader = std::move(xmlReader);
}
CRtfDocument::~CRtfDocument() = default;
bool CRtfDocument::OpenOutput() { return false; }
bool CRtfDocument::ReadPage(int32_t) { return true; }
bool CRtfDocument::WritePage(uint32_t) { return true; }
bool CRtfDocument::Close() { return false; }
void CRtfDocument::Discard() {}

}  // namespace malvo
