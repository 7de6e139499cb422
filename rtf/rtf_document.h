#pragma once
// One conversion's RTF document: the model filled by the intermediate reader
// and the output file it is written to, page by page.

#include <cstdint>
#include <memory>
#include <string>

#include "model/rtf_document_model.h"

namespace malvo {

class CRtfFile;
class CRtfXmlParse;

/// Mode bits of WritePage.
enum EPageMode : uint32_t {
  kFirstPageOfRange = 1,
  kLastPageOfRange = 2,
};

/// How the text of a page is written (the document's `layoutNumber`).
enum ELayoutNumber : int32_t {
  kLayoutFlowing = 0,  ///< sections, columns and paragraphs ("Flowing Text")
  kLayoutFrames = 1,   ///< every element in a positioned frame ("Text in Texts")
  kLayoutStyled = 2,   ///< one paragraph of runs per element ("Text with Styles")
  kLayoutPlain = 3,    ///< one paragraph of words with their fonts only ("Plain Text")
};

/// Ties the reader, the font and colour tables, the page in hand and the
/// output file together. The conversion job drives it: Open, OpenOutput,
/// ReadPage/WritePage for every page of the range, then Close (or Discard
/// when the conversion stops).
class CRtfDocument : public CRtfDocumentModel {
 public:
  /// Reads the fonts and the document information of the intermediate
  /// document at `xmlPath`; null when it cannot be read or its font pass
  /// fails. The RTF will be written to `outputPath`.
  static std::unique_ptr<CRtfDocument> Open(const std::string& xmlPath, const std::string& outputPath);
  /// Runs the reader's font pass and copies the document information: what
  /// Open does after creating a document. False when the font pass fails.
  bool Load();

  /// Without a reader and without a path the output goes to "local.rtf".
  CRtfDocument(std::unique_ptr<CRtfXmlParse> xmlReader, std::string rtfPath);
  /// Closes the output as Close does unless it was closed or discarded.
  ~CRtfDocument() override;

  /// Creates the output file (under a temporary name in the destination
  /// folder) and writes the header. False when it cannot be created.
  bool OpenOutput();
  /// Reads page n into a fresh page record and lays it out. False only when
  /// no page record can be made.
  bool ReadPage(int32_t n);
  /// Writes the page frame of the page in hand (mode: EPageMode bits) and
  /// releases the page record.
  bool WritePage(uint32_t modeBits);
  /// Writes the closing brace and gives the file its final name. False when
  /// there is no output or anything could not be written (the partial file
  /// is then removed and nothing appears under the final name).
  bool Close();
  /// Removes the partly written output (a stopped conversion).
  void Discard();

  /// Lays out the page just read (nothing here: without layout analysis the
  /// page body is written element by element).
  virtual void LayOutPage(CRtfPage& target);
  /// The three parts of a page frame, asked for by the output file. Here the
  /// page has no graphics and the flowing layout writes every element as a
  /// positioned frame; layout analysis overrides them.
  virtual std::string PageGraphics(CRtfPage& target);
  virtual std::string PageBody(CRtfPage& target);
  virtual std::string PageFrames(CRtfPage& target);
  /// Section properties and header and footer groups of the page, written
  /// after its paper size and margins (none here).
  virtual std::string PageHeads(CRtfPage& target);
  /// Whether the page body written last begins with a section of several
  /// columns (never here).
  virtual bool PageBodyOpensWithColumns(const CRtfPage& target) const;

  std::unique_ptr<CRtfFile> output;
  std::string outputPath;                   ///< final path of the .rtf
  int32_t layoutNumber = kLayoutFlowing;    ///< ELayoutNumber; the conversion job leaves it at 0
  bool writeStyleSheet = false;             ///< the header gets the style sheet (the document has headings)
};

}  // namespace malvo
