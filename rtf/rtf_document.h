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

/// Ties the reader, the font and colour tables, the page in hand and the
/// output file together. The conversion job drives it: Open, OpenOutput,
/// ReadPage/WritePage for every page of the range, Close.
class CRtfDocument : public CRtfDocumentModel {
 public:
  /// Reads the fonts and the document information of the intermediate
  /// document at `xmlPath`; null when it cannot be read or its font pass fails.
  static std::unique_ptr<CRtfDocument> Open(const std::string& xmlPath, const std::string& outputPath);

  CRtfDocument(std::unique_ptr<CRtfXmlParse> xmlReader, std::string rtfPath);
  /// Closes the output as Close does unless it was discarded.
  ~CRtfDocument() override;

  /// Creates the output file (under a temporary name in the destination
  /// folder) and writes the header. False when it cannot be created.
  bool OpenOutput();
  /// Reads page n into a fresh page record and lays it out. False only when
  /// no page record can be made.
  bool ReadPage(int32_t n);
  /// Writes the page frame of the page in hand and releases the page record.
  bool WritePage(uint32_t modeBits);
  /// Writes the closing brace and gives the file its final name. False when
  /// anything could not be written (the partial file is then removed).
  bool Close();
  /// Removes the partly written output (a stopped conversion).
  void Discard();

  std::unique_ptr<CRtfFile> output;
  std::string outputPath;  ///< final path of the .rtf
};

}  // namespace malvo
