#include "layout/flowing_document.h"

#include "layout/flowing_text.h"
#include "layout/layout_dump.h"
#include "layout/line_merge.h"
#include "layout/rtf_cell.h"
#include "model/rtf_xml_parse.h"

namespace malvo {

std::unique_ptr<CFlowingDocument> CFlowingDocument::Open(const std::string& xmlPath,
                                                         const std::string& outputPath) {
  auto doc = std::make_unique<CFlowingDocument>(std::make_unique<CRtfXmlParse>(xmlPath), outputPath);
  if (!doc->Load()) return nullptr;
  return doc;
}

EAcceptResult CFlowingDocument::AcceptElement(CRtfPage& targetPage, CRtfXmlText* element) {
  return malvo::AcceptElement(targetPage, *element);
}

int CFlowingDocument::FileElement(CRtfPage& targetPage, CRtfXmlText* element) {
  return malvo::FileElement(targetPage, element);
}

std::optional<std::string> CFlowingDocument::WriteStackedLine(CRtfXmlText& element) {
  return malvo::WriteStackedLine(element);
}

void CFlowingDocument::LayOutPage(CRtfPage& target) {
  if (layoutNumber != kLayoutFlowing) return;
  malvo::LayOutPage(target);
  if (layoutDump_ != nullptr) {
    std::string text = DumpLayout(target);
    std::fwrite(text.data(), 1, text.size(), layoutDump_);
    std::fflush(layoutDump_);
  }
}

std::string CFlowingDocument::PageGraphics(CRtfPage& target) { return WriteGraphics(target); }

std::string CFlowingDocument::PageBody(CRtfPage& target) {
  if (layoutNumber != kLayoutFlowing) return CRtfDocument::PageBody(target);
  CRtfFlowingText* flowingText = FindFlowingText(target);
  if (flowingText == nullptr || flowingText->sections.IsEmpty()) return {};
  return flowingText->Write(&target);
}

void CFlowingDocument::TakeGraphics(const std::vector<CRtfShpObject*>& objects) {
  if (page) malvo::TakeGraphics(*page, objects);
}

}  // namespace malvo
