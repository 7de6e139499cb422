#pragma once
// The PDF engine's output device that writes the intermediate document: it
// receives each page's glyphs, groups them into runs and writes the page's
// fonts, margins and text elements when the page ends.

#include <OutputDev.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "extract/html_text_page.h"
#include "extract/pdf_document.h"
#include "extract/pdf_navigation.h"

namespace malvo {

/// Text extraction device: writes `docName` + ".xml" while the engine renders pages to it.
class HtmlOutputDev : public OutputDev {
 public:
  /// Opens the intermediate document and writes its declaration and root
  /// line. On failure reports "Couldn't open html file '...'" through the
  /// engine's error channel and stays not ready.
  HtmlOutputDev(const std::string& docName, const PdfDocumentInfo& info);
  HtmlOutputDev(const HtmlOutputDev&) = delete;
  HtmlOutputDev& operator=(const HtmlOutputDev&) = delete;
  /// Writes the closing line unless Close() did.
  ~HtmlOutputDev() override;

  /// True when the intermediate document is open.
  bool isOk() const { return ok; }
  /// Writes the closing line and closes the file; false when any write failed.
  bool Close();
  /// The document's links and places, written into each page as it starts
  /// (not owned; must outlive the rendering; null for none).
  void SetNavigation(const PdfNavigation* navigation) { navigation_ = navigation; }

  bool upsideDown() override { return true; }
  bool useDrawChar() override { return true; }
  bool interpretType3Chars() override { return false; }
  bool needNonText() override { return false; }
  void startPage(int pageNum, GfxState* state, XRef* xref) override;
  void endPage() override;
  void updateFont(GfxState* state) override;
  void beginString(GfxState* state, const GooString* s) override;
  void endString(GfxState* state) override;
  void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                CharCode code, int nBytes, const Unicode* u, int uLen) override;

 private:
  struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
  };
  /// Writes `text` as a text-mode file would: every "\n" as "\r\n".
  void Write(const std::string& text);

  std::unique_ptr<FILE, FileCloser> file;  ///< the intermediate document
  HtmlTextPage page;
  int pageNumber = 0;
  /// Takes the links and places of page `pageNum` into the page, in device space.
  void TakeNavigation(int pageNum, GfxState* state);

  const PdfNavigation* navigation_ = nullptr;  ///< not owned
  std::string docName;  ///< output base path
  std::vector<std::pair<std::string, std::string>> metaVars;  ///< root-line attributes in order
  bool ok = false;
  bool writeFailed = false;
};

}  // namespace malvo
