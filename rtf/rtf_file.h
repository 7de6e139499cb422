#pragma once
// The RTF output file: header, one frame per page, closing brace.

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/safe_list.h"

namespace malvo {

class CRtfDocument;
class CRtfPage;

/// Writes one RTF file. Every line feed written reaches the disk as carriage
/// return and line feed. The file is written under a temporary name in the
/// folder of its final path and only takes the final name in Commit, so an
/// interrupted conversion never leaves a truncated file under that name.
class CRtfFile {
 public:
  /// Creates the file and writes the header; `ok` tells whether both worked.
  CRtfFile(CRtfDocument* doc, std::string finalPath);
  CRtfFile(const CRtfFile&) = delete;
  CRtfFile& operator=(const CRtfFile&) = delete;
  /// Removes the temporary file unless Commit succeeded.
  virtual ~CRtfFile();

  /// Writes the text (line feeds as CRLF); false when the file is not open or writing failed.
  bool WriteString(const std::string& text);
  /// Writes the page frame of the document's page in hand.
  bool WritePage(CRtfDocument* doc, uint32_t modeBits);
  /// Writes the closing brace, flushes to the disk, closes and renames to the
  /// final path. False, with the temporary file removed, when any write of
  /// this file failed or the rename failed.
  bool Commit();
  /// Closes and removes the temporary file.
  void Discard();

  /// Paper size and margins of a page: the document-wide form before the
  /// first page frame has been handled, the section form afterwards.
  std::string PaperAndMargins(const CRtfPage& page) const;

  uint32_t ok = 0;                  ///< the file opened and the header was written
  TSafeRef<CRtfDocument> document;  ///< the document written; not owned
  uint8_t pageWritten = 0;          ///< set once the first page frame has been handled
  uint8_t opened = 0;               ///< the temporary file was created
  std::FILE* file = nullptr;        ///< open while writing; closed by Commit or Discard
  std::string path;                 ///< final path
  std::string tempPath;             ///< where the file is written until Commit
  bool writeFailed = false;         ///< some write, flush or sync of this file failed
  bool committed = false;           ///< the file has its final name

 private:
  bool WriteHeader(CRtfDocument& doc);
};

}  // namespace malvo
