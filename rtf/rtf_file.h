#pragma once
// The RTF output file: header, one frame per page, closing brace.

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/safe_list.h"

namespace malvo {

class CRtfDocument;

/// Writes one RTF file. Every line feed written reaches the disk as carriage
/// return and line feed. The file is written under a temporary name beside
/// its final path and only takes the final name in Commit.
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
  /// Writes the closing brace, flushes, closes and renames to the final path.
  bool Commit();
  /// Closes and removes the temporary file.
  void Discard();

  uint32_t ok = 0;
  TSafeRef<CRtfDocument> document;  ///< not owned
  uint8_t pageWritten = 0;          ///< set once the first page frame has been handled
  uint8_t opened = 0;
  std::FILE* file = nullptr;
  std::string path;                 ///< final path
  std::string tempPath;             ///< where the file is written until Commit
  bool writeFailed = false;
};

}  // namespace malvo
