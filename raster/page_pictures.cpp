#include "raster/page_pictures.h"


#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <string_view>
#include <memory>

#include "model/rtf_page.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/strings.h"
#include "raster/drawing_picture.h"
#include "raster/picture_extractor.h"
#include "raster/picture_ps_output_dev.h"

namespace malvo {

namespace {

/// The picture step renders at 108 dots per inch, as the text extraction
/// does, so the captured coordinates are layout units.
constexpr double kPictureDpi = 108.0;
constexpr const char* kPrologName = "starttext.ps";

struct CFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string DefaultPrologPath() {
  const std::string folder = ExecutableFolder();
  if (folder.empty()) return {};
  const std::string beside = folder + "/" + kPrologName;
  if (IsRegularFile(beside)) return beside;
  const std::string shared = folder + "/../share/malvo-pdf2word/" + kPrologName;
  return IsRegularFile(shared) ? shared : beside;
}

namespace {

// Operators that paint: paths, shadings, images and forms (which may hold any of them).
bool IsPaintingOperator(std::string_view op) {
  static constexpr std::string_view kPainting[] = {"S", "s", "f", "F", "f*", "B", "B*", "b", "b*", "sh", "Do", "BI"};
  for (std::string_view painting : kPainting) {
    if (op == painting) return true;
  }
  return false;
}

// Whether a content stream holds a painting operator. Strings, comments and
// names are skipped; a stream that cannot be read counts as painting.
bool ContentPaints(Stream* stream) {
  if (stream == nullptr) return true;
  stream->reset();
  std::string content;
  stream->fillString(content);
  stream->close();
  size_t i = 0;
  const size_t n = content.size();
  auto isDelimiter = [](char c) { return std::strchr("()<>[]{}/%", c) != nullptr; };
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; };
  while (i < n) {
    const char c = content[i];
    if (isSpace(c)) {
      ++i;
    } else if (c == '%') {
      while (i < n && content[i] != '\n' && content[i] != '\r') ++i;
    } else if (c == '(') {
      int depth = 0;
      for (; i < n; ++i) {
        if (content[i] == '\\') {
          ++i;
        } else if (content[i] == '(') {
          ++depth;
        } else if (content[i] == ')' && --depth == 0) {
          ++i;
          break;
        }
      }
    } else if (c == '<' && i + 1 < n && content[i + 1] != '<') {
      while (i < n && content[i] != '>') ++i;
      ++i;
    } else if (isDelimiter(c)) {
      ++i;
      if (c == '/') {
        while (i < n && !isSpace(content[i]) && !isDelimiter(content[i])) ++i;
      }
    } else {
      const size_t start = i;
      while (i < n && !isSpace(content[i]) && !isDelimiter(content[i])) ++i;
      if (IsPaintingOperator(std::string_view(content).substr(start, i - start))) return true;
    }
  }
  return false;
}

// Whether the page may draw anything but text. A page that only shows text
// (most pages of a text document) needs no PostScript pass: it has neither
// drawings nor pictures.
bool PageMayDraw(Page* page) {
  if (page->getAnnotsObject().isArray() && page->getAnnotsObject().arrayGetLength() > 0) return true;
  Object contents = page->getContents();
  if (contents.isStream()) return ContentPaints(contents.getStream());
  if (contents.isArray()) {
    for (int i = 0; i < contents.arrayGetLength(); ++i) {
      Object part = contents.arrayGet(i);
      if (!part.isStream() || ContentPaints(part.getStream())) return true;
    }
    return false;
  }
  return !contents.isNull();
}

// Writes a program for Ghostscript into the page's picture folder; its
// picture is transparent where nothing is drawn.
bool WriteProgram(const std::string& folder, const std::string& name, const std::string& text,
                  CPictureProgram& program) {
  program.programPath = Format("%s/%s.ps", folder.c_str(), name.c_str());
  program.imagePath = Format("%s/%s.%s", folder.c_str(), name.c_str(), kTransparentExtension);
  program.device = kTransparentDevice;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::unique_ptr<std::FILE, CFileCloser> file(std::fopen(program.programPath.c_str(), "wb"));
  return file && std::fwrite(text.data(), 1, text.size(), file.get()) == text.size();
}

// What a page too heavy for a word processor is drawn as instead.
enum class EHeavyPage {
  kAsItIs,        // shapes and pictures as they are
  kDrawings,      // the drawings as one picture; the pictures as they are
  kWholePage,     // drawings and pictures as one picture of the page
};

// When the page's drawings and pictures (objects from `first` on) would be
// too many shapes, replaces them by one picture at the first one's place and
// returns its program: of the whole page file `pageText` (which holds no
// text) with its pictures, or, on a turned page, of the drawings alone.
// Counts the shapes the page keeps into the document's.
std::vector<CPictureProgram> HeavyPageAsPicture(const CPictureStep& step, int pageNumber, int32_t width,
                                                int32_t height, CGraphicObjectList& objects, size_t first,
                                                size_t pictures, const std::string& pageText, bool upright,
                                                int paperWidth, int paperHeight, EHeavyPage& kind) {
  kind = EHeavyPage::kAsItIs;
  if (width <= 0 || height <= 0) return {};
  std::vector<CRtfShpObject*> pageObjects;
  for (size_t i = first; i < objects.size(); ++i) pageObjects.push_back(objects[i].get());
  const CDrawingWeight drawings = WeighDrawings(pageObjects, width, height);
  const CDrawingWeight all{drawings.shapes + pictures, drawings.points};
  if (!DrawAsPicture(all, step.drawingShapes)) {
    step.drawingShapes += all.shapes;
    return {};
  }
  // The page file, which the engine drew with every clip path, is drawn on
  // its own where the page is not turned (the set-up of a turned page lies
  // outside it); the drawings' fragments, which keep only a clip box, are
  // drawn otherwise.
  const bool wholePage = upright;
  const auto replaced = [wholePage](const CRtfShpObject& object) {
    return object.kind == kShapeDrawing || (wholePage && object.kind == kShapePicture);
  };

  size_t place = objects.size();
  std::vector<const CRtfLine*> drawingList;
  for (size_t i = first; i < objects.size(); ++i) {
    if (!replaced(*objects[i])) continue;
    place = std::min(place, i);
    // Only what the shapes would draw: the weighing read every drawing, and
    // one it left without points (a white even-odd fill, whose clip path is
    // not known here) stays out of the picture as well.
    const auto* drawing = dynamic_cast<const CRtfLine*>(objects[i].get());
    if (drawing != nullptr && drawing->pointCount > 0) drawingList.push_back(drawing);
  }
  if (place == objects.size()) return {};
  // The page's picture folder, as the extractor names it.
  const std::string folder = CPictureExtractor(step.psPath, pageNumber, step.deviceName, {}).outputFolder;
  CPictureProgram program;
  // The page file is drawn at the resolution of the conversion: one pixel a layout unit.
  std::string text;
  if (wholePage) {
    const std::string procset = CPicturePSOutputDev::Procset(step.doc, pageNumber, paperWidth, paperHeight);
    if (procset.empty()) return {};
    text = Format("%%!PS-Adobe-3.0\n<< /PageSize [%d %d] /HWResolution [%g %g] >> setpagedevice\n", paperWidth,
                  paperHeight, kPictureDpi, kPictureDpi);
    text += procset;
    text += "xpdf begin\n";
    text += pageText;
    text += "\nshowpage\nend\n";
  } else {
    text = DrawingsProgram(drawingList, width, height);
  }
  if (!WriteProgram(folder, wholePage ? "page" : "drawings", text, program)) return {};

  auto picture = PagePicture(width, height, objects[place]->zOrder);
  program.picture = picture.get();
  CGraphicObjectList kept;
  for (size_t i = first; i < objects.size(); ++i) {
    if (i == place) kept.push_back(std::move(picture));
    if (!replaced(*objects[i])) kept.push_back(std::move(objects[i]));
  }
  objects.resize(first);
  for (auto& object : kept) objects.push_back(std::move(object));
  step.drawingShapes += wholePage ? 1 : pictures + 1;
  kind = wholePage ? EHeavyPage::kWholePage : EHeavyPage::kDrawings;
  if (step.status) {
    step.status(wholePage ? Format("Page %d: its %zu drawing shapes and %zu pictures are too many for a word "
                                   "processor and are drawn as one picture behind the text.",
                                   pageNumber, drawings.shapes, pictures)
                          : Format("Page %d: its drawings, %zu shapes, are too many for a word processor and are "
                                   "drawn as one picture behind the text.",
                                   pageNumber, drawings.shapes));
  }
  return {program};
}

// Renders the page through the PostScript device into `objects` and writes
// the page's picture programs. The programs, empty when the page has no
// picture.
std::vector<CPictureProgram> CapturePage(const CPictureStep& step, int pageNumber, CGraphicObjectList& objects) {
  if (step.doc == nullptr || globalParams == nullptr || pageNumber < 1 || pageNumber > step.doc->getNumPages()) {
    return {};
  }
  Page* page = step.doc->getPage(pageNumber);
  if (page == nullptr || !PageMayDraw(page)) return {};
  const PDFRectangle* media = page->getMediaBox();
  const int paperWidth = static_cast<int>(media->x2 - media->x1);
  const int paperHeight = static_cast<int>(media->y2 - media->y1);

  const size_t capturedBefore = objects.size();
  const auto cover = step.textCover.find(pageNumber);
  const int turn = cover != step.textCover.end() ? cover->second.turn : 0;
  CPageFileSink sink;
  int pictures = 0;
  int32_t pageWidth = 0;
  int32_t pageHeight = 0;
  {
    CPicturePSOutputDev device(&sink, step.doc, pageNumber, paperWidth, paperHeight, &objects);
    if (device.isOk()) {
      step.doc->displayPage(&device, pageNumber, kPictureDpi, kPictureDpi, turn, /*useMediaBox=*/true, /*crop=*/true,
                            /*printing=*/false);
    }
    pictures = device.PictureCount();
    pageWidth = std::min(device.PageWidth(), CRtfPage::kMaxPageExtent);
    pageHeight = std::min(device.PageHeight(), CRtfPage::kMaxPageExtent);
  }  // the device writes the file's end
  // The page file stays in the work folder for whoever looks at a kept work folder.
  {
    std::unique_ptr<std::FILE, CFileCloser> file(std::fopen(step.psPath.c_str(), "wb"));
    if (file) std::fwrite(sink.text.data(), 1, sink.text.size(), file.get());
  }
  EHeavyPage heavy = EHeavyPage::kAsItIs;
  std::vector<CPictureProgram> drawingsPicture =
      HeavyPageAsPicture(step, pageNumber, pageWidth, pageHeight, objects, capturedBefore,
                         static_cast<size_t>(std::max(pictures, 0)), sink.text,
                         turn == 0 && page->getRotate() % 360 == 0, paperWidth, paperHeight, heavy);
  if (pictures == 0 || heavy == EHeavyPage::kWholePage) return drawingsPicture;

  // Only this page's pictures are numbered and paired with the page file's marks.
  CGraphicObjectList pageObjects;
  for (size_t i = capturedBefore; i < objects.size(); ++i) pageObjects.push_back(std::move(objects[i]));
  CPictureExtractor extractor(step.psPath, pageNumber, step.deviceName,
                              step.prologPath.empty() ? DefaultPrologPath() : step.prologPath);
  extractor.SetPageText(std::move(sink.text));
  if (cover != step.textCover.end()) extractor.SetBlankBoxes(cover->second.blanks);
  std::vector<CPictureProgram> programs = extractor.BuildPrograms(pageObjects, step.stop, step.status);
  for (size_t i = 0; i < pageObjects.size(); ++i) objects[capturedBefore + i] = std::move(pageObjects[i]);
  programs.insert(programs.end(), drawingsPicture.begin(), drawingsPicture.end());
  return programs;
}

bool Stopped(const CPictureStep& step) { return step.stop != nullptr && step.stop->load() != 0; }

// Where the pictures of a batch are made before they go to their pages' folders.
std::string BatchFolder(const CPictureStep& step) {
  const size_t slash = step.psPath.rfind('/');
  return slash == std::string::npos ? std::string(".") : step.psPath.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

int RenderPagePictures(const CPictureStep& step, int pageNumber, CGraphicObjectList& objects) {
  std::vector<CPictureProgram> programs = CapturePage(step, pageNumber, objects);
  int made = 0;
  if (!programs.empty() && !Stopped(step)) {
    made = MakePictureFiles(step.deviceName, programs, BatchFolder(step), Format("page%d-", pageNumber));
  }
  RemovePrograms(programs);
  return made;
}

CPictureRun::CPictureRun(const CPictureStep& step, std::vector<CPictureProgram> programs, int number)
    : programs_(std::move(programs)) {
  if (programs_.empty()) return;
  if (Stopped(step)) {
    RemovePrograms(programs_);
    return;
  }
  thread_ = std::thread([this, device = step.deviceName, folder = BatchFolder(step),
                         prefix = Format("run%d-", number)] {
    MakePictureFiles(device, programs_, folder, prefix);
    RemovePrograms(programs_);
  });
}

CPictureRun::~CPictureRun() { Wait(); }

void CPictureRun::Wait() {
  if (thread_.joinable()) thread_.join();
}

CPictureBatch::CPictureBatch(const CPictureStep& step) : step_(step) {}

CPictureBatch::~CPictureBatch() { RemovePrograms(programs_); }

void CPictureBatch::AddPage(int pageNumber, CGraphicObjectList& objects) {
  std::vector<CPictureProgram> programs = CapturePage(step_, pageNumber, objects);
  programs_.insert(programs_.end(), programs.begin(), programs.end());
}

size_t CPictureBatch::Waiting() const { return programs_.size(); }

std::unique_ptr<CPictureRun> CPictureBatch::Start() {
  auto run = std::make_unique<CPictureRun>(step_, std::move(programs_), ++runs_);
  programs_.clear();
  return run;
}

}  // namespace malvo
