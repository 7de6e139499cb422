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
  /// Text recognised in pages' pictures, which replaces those pages' own
  /// text; not owned, may be null.
  void SetRecognizedText(const RecognizedText* text) { recognized = text; }
  /// What each page rendered so far held, in page order.
  const std::vector<PageTextSurvey>& Surveys() const { return surveys; }

  bool upsideDown() override { return true; }
  bool useDrawChar() override { return true; }
  bool interpretType3Chars() override { return false; }
  /// Images are seen (to find the pictures a page's text lies over) but not
  /// decoded; shadings and patterns are left alone.
  bool needNonText() override { return true; }
  bool useTilingPatternFill() override { return true; }
  bool useShadedFills(int /*type*/) override { return true; }
  bool tilingPatternFill(GfxState*, Gfx*, Catalog*, GfxTilingPattern*, const double*, int, int, int, int, double,
                         double) override {
    return true;
  }
  bool functionShadedFill(GfxState*, GfxFunctionShading*) override { return true; }
  bool axialShadedFill(GfxState*, GfxAxialShading*, double, double) override { return true; }
  bool radialShadedFill(GfxState*, GfxRadialShading*, double, double) override { return true; }
  bool gouraudTriangleShadedFill(GfxState*, GfxGouraudTriangleShading*) override { return true; }
  bool patchMeshShadedFill(GfxState*, GfxPatchMeshShading*) override { return true; }
  void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                     bool interpolate, bool inlineImg) override;
  void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                 bool interpolate, const int* maskColors, bool inlineImg) override;
  void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                       GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth, int maskHeight,
                       bool maskInvert, bool maskInterpolate) override;
  void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                           GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                           int maskHeight, GfxImageColorMap* maskColorMap, bool maskInterpolate) override;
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
  /// Notes an image drawn with the state's matrix and clip.
  void NotePicture(GfxState* state, int width, int height, bool opaque);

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
  const RecognizedText* recognized = nullptr;  ///< not owned
  std::vector<PageTextSurvey> surveys;
};

}  // namespace malvo
