/*
 * Default element hooks: every element offered is accepted and filed on the page's flowing list,
 * and no merged line is ever written as a stacked table row.
 */
#include "model/rtf_document_model.h"

#include "model/rtf_xml_parse.h"

namespace malvo {

CRtfDocumentModel::CRtfDocumentModel() = default;

CRtfDocumentModel::~CRtfDocumentModel() = default;

EAcceptResult CRtfDocumentModel::AcceptElement(CRtfPage& /*page*/, CRtfXmlText* /*element*/) {
  return EAcceptResult::kAccepted;
}

int CRtfDocumentModel::FileElement(CRtfPage& targetPage, CRtfXmlText* element) {
  // A filed element's line box starts equal to its own box.
  element->lineBox = element->box;
  targetPage.TextStore().flowing.AddTail(element);
  return 1;
}

std::optional<std::string> CRtfDocumentModel::WriteStackedLine(CRtfXmlText& /*element*/) { return std::nullopt; }

std::string CRtfDocumentModel::IntermediateFileName() const {
  if (!reader) return {};
  const std::string& path = reader->Path();
  // Either separator counts: "a\b/c.xml" and "a/b\c.xml" both give "c.xml"; a path with neither is
  // returned whole.
  auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace malvo
