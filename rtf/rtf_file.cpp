// Placeholder until the document frame lands.
#include "rtf/rtf_file.h"

namespace malvo {

CRtfFile::CRtfFile(CRtfDocument* doc, std::string finalPath) : document(doc), path(std::move(finalPath)) {}
CRtfFile::~CRtfFile() = default;
bool CRtfFile::WriteString(const std::string&) { return false; }
bool CRtfFile::WritePage(CRtfDocument*, uint32_t) { return false; }
bool CRtfFile::Commit() { return false; }
void CRtfFile::Discard() {}

}  // namespace malvo
