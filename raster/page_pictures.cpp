#include "raster/page_pictures.h"

#include <sys/stat.h>

#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>

#include <cstdio>
#include <memory>

#include "platform/process.h"
#include "raster/picture_extractor.h"
#include "raster/picture_ps_output_dev.h"

namespace malvo {

namespace {

/// The picture step renders at 108 dots per inch, as the text extraction
/// does, so the captured coordinates are layout units.
constexpr double kPictureDpi = 108.0;
constexpr const char* kPrologName = "starttext.ps";

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

struct CFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string DefaultPrologPath() {
  const std::string folder = ExecutableFolder();
  if (folder.empty()) return {};
  const std::string beside = folder + "/" + kPrologName;
  if (IsFile(beside)) return beside;
  const std::string shared = folder + "/../share/malvo-pdf2word/" + kPrologName;
  return IsFile(shared) ? shared : beside;
}

int RenderPagePictures(const CPictureStep& step, int pageNumber, CGraphicObjectList& objects) {
  if (step.doc == nullptr || globalParams == nullptr || pageNumber < 1 || pageNumber > step.doc->getNumPages()) {
    return 0;
  }
  Page* page = step.doc->getPage(pageNumber);
  if (page == nullptr) return 0;
  const PDFRectangle* media = page->getMediaBox();
  const int paperWidth = static_cast<int>(media->x2 - media->x1);
  const int paperHeight = static_cast<int>(media->y2 - media->y1);

  const size_t capturedBefore = objects.size();
  int pictures = 0;
  {
    std::unique_ptr<std::FILE, CFileCloser> file(std::fopen(step.psPath.c_str(), "wb"));
    if (!file) return 0;
    CPicturePSOutputDev device(file.get(), step.doc, pageNumber, paperWidth, paperHeight, &objects);
    if (device.isOk()) {
      step.doc->displayPage(&device, pageNumber, kPictureDpi, kPictureDpi, 0, /*useMediaBox=*/true, /*crop=*/true,
                            /*printing=*/false);
    }
    pictures = device.PictureCount();
  }  // the device writes the file's trailer; then the file is closed
  if (pictures == 0) return 0;

  // Only this page's pictures are handled.
  CGraphicObjectList pageObjects;
  for (size_t i = capturedBefore; i < objects.size(); ++i) pageObjects.push_back(std::move(objects[i]));
  CPictureExtractor extractor(step.psPath, pageNumber, step.deviceName,
                              step.prologPath.empty() ? DefaultPrologPath() : step.prologPath);
  extractor.ExtractPictures(pageObjects, step.stop, step.status);
  int made = 0;
  for (size_t i = 0; i < pageObjects.size(); ++i) {
    if (pageObjects[i]->kind == kShapePicture && !static_cast<CRtfImage&>(*pageObjects[i]).pictureFile.empty()) {
      ++made;
    }
    objects[capturedBefore + i] = std::move(pageObjects[i]);
  }
  return made;
}

}  // namespace malvo
