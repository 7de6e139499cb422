#pragma once
// The model side of one conversion's document: what the intermediate reader
// fills and what layout analysis and the RTF writer work on.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/rtf_font.h"
#include "model/rtf_font_table.h"
#include "model/rtf_page.h"

namespace malvo {

class CRtfXmlParse;

/// What the page does with an element offered by the reader.
enum class EAcceptResult {
  kAccepted,  ///< the caller files the element
  kDeclined,  ///< the caller destroys the element
  kAbsorbed,  ///< the element is now a piece of another element of the page
};

/// Holds the reader, the tables, the document information and the page in
/// hand. The RTF document derives from it; the two element hooks are where
/// page layout takes the elements the reader reads.
class CRtfDocumentModel {
 public:
  CRtfDocumentModel();
  CRtfDocumentModel(const CRtfDocumentModel&) = delete;
  CRtfDocumentModel& operator=(const CRtfDocumentModel&) = delete;
  virtual ~CRtfDocumentModel();

  /// Decides whether the page takes an element that the reader read.
  virtual EAcceptResult AcceptElement(CRtfPage& targetPage, CRtfXmlText* element);
  /// Files an accepted element into the page's text store. Returns 1 when the
  /// page now holds it, 0 when the caller must destroy it.
  virtual int FileElement(CRtfPage& targetPage, CRtfXmlText* element);

  /// Table-row markup for a merged line whose parts are stacked rather than
  /// side by side, or nothing when the line is written as one line of runs.
  /// May set the element's written-as-table flag.
  virtual std::optional<std::string> WriteStackedLine(CRtfXmlText& element);

  /// File name (without folder) of the intermediate document; empty without a reader.
  std::string IntermediateFileName() const;

  std::unique_ptr<CRtfPage> page;          ///< the page in hand; null between pages
  std::unique_ptr<CRtfXmlParse> reader;    ///< the reader that fills the document
  RtfDocInfo info;
  CRtfColorTable colorTable;
  CRtfFontTable fontTable;
  int32_t pageNumber = 0;                  ///< number of the page last read
};

}  // namespace malvo
