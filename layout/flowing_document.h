#pragma once
// The conversion's RTF document with layout analysis: elements are accepted
// and filed by the page, every page is laid out into sections, columns and
// paragraphs, and stacked lines are written as table rows. Before the first
// page the whole intermediate is scanned for the document's running heads,
// which each page then writes as its header and footer; the places that
// links and the outline lead to become bookmarks and headings.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "layout/head_writer.h"
#include "layout/running_heads.h"
#include "model/rtf_shape.h"
#include "rtf/rtf_document.h"

namespace malvo {

class CFlowingDocument : public CRtfDocument {
 public:
  /// As CRtfDocument::Open, for a document with layout analysis.
  static std::unique_ptr<CFlowingDocument> Open(const std::string& xmlPath, const std::string& outputPath);

  using CRtfDocument::CRtfDocument;

  /// Scans the whole intermediate for what must be known before the first
  /// page: the running heads and whether the outline gives headings. Open
  /// calls it; without it the document has no running heads.
  void ScanDocument();

  EAcceptResult AcceptElement(CRtfPage& targetPage, CRtfXmlText* element) override;
  int FileElement(CRtfPage& targetPage, CRtfXmlText* element) override;
  std::optional<std::string> WriteStackedLine(CRtfXmlText& element) override;

  void LayOutPage(CRtfPage& target) override;
  std::string PageGraphics(CRtfPage& target) override;
  std::string PageBody(CRtfPage& target) override;
  bool PageBodyOpensWithColumns(const CRtfPage& target) const override;
  std::string PageHeads(CRtfPage& target) override;

  /// Takes the graphic objects captured for the page in hand.
  void TakeGraphics(const std::vector<CRtfShpObject*>& objects);

  /// Where the layout of every page is described once it is laid out (for
  /// finding out why a page came out as it did); null for no description.
  void SetLayoutDump(std::FILE* sink) { layoutDump_ = sink; }

 private:
  std::FILE* layoutDump_ = nullptr;  ///< not owned
  CRunningHeads runningHeads_;
  CHeadWriter headWriter_{runningHeads_};
  std::vector<PageHead> pageHeads_;  ///< head elements of the page in hand, kept out of its body
  int32_t pageHeadsOf_ = 0;          ///< the page they belong to
};

}  // namespace malvo
