// Placeholder until the reader lands.
#include "model/rtf_xml_parse.h"

namespace malvo {

CRtfXmlParse::CRtfXmlParse(std::string filePath) : path(std::move(filePath)) {}
CRtfXmlParse::~CRtfXmlParse() {
  if (file) std::fclose(file);
}
bool CRtfXmlParse::ReadLine(std::string&) { return false; }
void CRtfXmlParse::UnreadLine() {}
bool CRtfXmlParse::ReadFonts(CRtfDocumentModel*) { return false; }
void CRtfXmlParse::CopyInfo(CRtfDocumentModel*) {}
bool CRtfXmlParse::ReadPage(CRtfDocumentModel*, int32_t) { return false; }

}  // namespace malvo
