/*
 * Adds layout analysis to the RTF document, with the whole intermediate scanned for running heads
 * before any page is read. In the flowing layout, AcceptElement keeps the elements matching a
 * running head of their page in pageHeads_, marked with pageHeadsOf_. LayOutPage then fits the
 * margins to those heads, and PageHeads writes and clears them, so for one page these calls come
 * in that order. Other layouts use CRtfDocument's body and write no heads.
 */
#include "layout/flowing_document.h"

#include "layout/flowing_text.h"
#include "layout/layout_dump.h"
#include "layout/line_merge.h"
#include "layout/page_places.h"
#include "layout/rtf_section.h"
#include "layout/rtf_cell.h"
#include "model/rtf_xml_parse.h"
#include "rtf/rtf_marks.h"

namespace malvo {

std::unique_ptr<CFlowingDocument> CFlowingDocument::Open(const std::string& xmlPath,
                                                         const std::string& outputPath) {
  auto doc = std::make_unique<CFlowingDocument>(std::make_unique<CRtfXmlParse>(xmlPath), outputPath);
  // A document that fails to load is dropped before any scan.
  if (!doc->Load()) return nullptr;
  doc->ScanDocument();
  return doc;
}

void CFlowingDocument::ScanDocument() {
  if (!reader) return;
  int32_t outlineEntries = 0;
  reader->ScanPages(
      [this, &outlineEntries](const ScannedPage& scanned) {
        runningHeads_.AddPage(scanned);
        outlineEntries += scanned.outlineEntries;
      },
      CRunningHeads::NearEdge);
  // Decide runs only once every page has been added, so the running heads come from the whole
  // document.
  runningHeads_.Decide();
  // The style sheet is written only when some page gives at least one outline entry.
  writeStyleSheet = outlineEntries > 0;
}

EAcceptResult CFlowingDocument::AcceptElement(CRtfPage& targetPage, CRtfXmlText* element) {
  // Heads kept for an earlier page are dropped as soon as an element for another page arrives.
  if (pageHeadsOf_ != targetPage.number) {
    pageHeads_.clear();
    pageHeadsOf_ = targetPage.number;
  }
  if (layoutNumber == kLayoutFlowing) {
    // A running head belongs to the page's header or footer, not its body:
    // the page keeps it, out of every list of its body.
    if (const HeadElement* head = runningHeads_.Find(targetPage.number, *element)) {
      element->page = &targetPage;
      pageHeads_.push_back({element, head});
      return EAcceptResult::kAbsorbed;
    }
  }
  // Elements that are not running heads, and every element outside the flowing layout, take the
  // ordinary path.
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
  PlacePlaces(target);
  // Margins are fitted only to heads collected for this very page.
  if (pageHeadsOf_ == target.number) FitMarginsToHeads(target, pageHeads_);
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
  // With no sections the body holds only the page's top bookmarks.
  if (flowingText == nullptr || flowingText->sections.IsEmpty()) return BookmarkGroups(target.topBookmarks);
  return PutBookmarksFirst(target.topBookmarks, flowingText->Write(&target));
}

bool CFlowingDocument::PageBodyOpensWithColumns(const CRtfPage& target) const {
  if (layoutNumber != kLayoutFlowing) return false;
  const CRtfFlowingText* flowingText = FindFlowingText(target);
  if (flowingText == nullptr) return false;
  // A section left without columns writes nothing.
  for (const CRtfSection* section : flowingText->sections) {
    // The first section that has columns decides, e.g. two columns give true.
    if (section->columns.GetCount() > 0) return section->columns.GetCount() > 1;
  }
  return false;
}

std::string CFlowingDocument::PageHeads(CRtfPage& target) {
  if (layoutNumber != kLayoutFlowing) return {};
  static const std::vector<PageHead> kNone;
  // Heads kept for another page are not written here.
  const std::vector<PageHead>& heads = pageHeadsOf_ == target.number ? pageHeads_ : kNone;
  std::string out = headWriter_.Write(target, heads, target.firstOutputPage != 0);
  // Clearing both leaves the next page starting with no heads.
  pageHeads_.clear();
  pageHeadsOf_ = 0;
  return out;
}

void CFlowingDocument::TakeGraphics(const std::vector<CRtfShpObject*>& objects) {
  // With no page in hand the objects are not taken.
  if (page) malvo::TakeGraphics(*page, objects);
}

}  // namespace malvo
