#pragma once
// Element-level layout decisions: whether a page takes a newly read text
// element (or drops it as a duplicate, or attaches it as a piece of an element
// it already holds), whether an element continues the line of the previous
// one, fitting an element's box or font size to its measured words, and
// turning a thin drawn line under text into underlined words.

#include <cstdint>

#include "model/rect.h"
#include "model/rtf_document_model.h"
#include "model/rtf_page.h"
#include "model/rtf_xml_text.h"

namespace malvo {

/// Fixes a degenerate box from the measured width and height of the element's
/// words (in the face of its font-table entry, at its size). Nothing happens
/// without a document or when the element's font has no table entry.
void RecomputeBox(CRtfXmlText& element, CRtfDocumentModel* document);

/// Whether `n` repeats `e` because one box contains the other (`m` = `l` ∩ `r`
/// equals `l` or `r`), judged again on boxes recomputed from the words. Both
/// elements keep their boxes; `l`, `r` and `m` are left with the recomputed values.
bool DuplicateByContainment(CRtfDocumentModel* document, CRtfXmlText& n, CRtfXmlText& e, CRect& l, CRect& r,
                            CRect& m);
/// Whether `e` covers more than 55 % of the area of `n`, judged again on boxes
/// recomputed from the words. Once the first test passes, both elements keep
/// their recomputed boxes and `l`, `r`, `m` hold them.
bool DuplicateByArea(CRtfDocumentModel* document, CRtfXmlText& n, CRtfXmlText& e, CRect& l, CRect& r,
                     CRect& m);

/// Decides whether the page takes a newly read element: accepted (the caller
/// files it), declined (a duplicate or outside the page: the caller destroys
/// it) or absorbed (it is now a piece of an element of the flowing list).
/// Measures with the page's document.
EAcceptResult AcceptElement(CRtfPage& page, CRtfXmlText& element);

/// Answer of MergeIntoLine. When not merged, `code` says where the element lies:
/// 0 no statement, 1 above the line, 2 below the line or clearly apart from it.
struct MergeOutcome {
  bool merged = false;
  int code = 0;
};
/// Appends `element` to the pieces of `line` when it continues that line;
/// "above" may clip the element's box to end at the top of the line.
MergeOutcome MergeIntoLine(CRtfXmlText& line, CRtfXmlText& element);

/// Sets the element's box to the measured width and height of its words from
/// its top-left corner. Returns the element's size, or 0 when nothing could be
/// measured (no document, element or font entry; no words: the box is still set).
uint16_t FitBoxToText(CRtfDocumentModel* document, CRtfXmlText* element);

/// Lowers the font size until the measured words are at most 3 pixels wider
/// than the box (not below 6), trims a blank at either end that comes from a
/// wide word spacing, and gives every word the size. Returns the size, 0 when
/// nothing was done.
uint16_t FitLineFontSize(CRtfDocumentModel* document, CRtfXmlText* element);

/// Whether the drawing `drawing` (at most 1 unit high) underlines the element's
/// line; if so the words it spans (of the element and of its pieces) get the
/// underline style.
bool ApplyUnderline(CRtfXmlText& element, const CRect& drawing);

}  // namespace malvo
