/*
 * Renders one PDF page to an 8-bit grey bitmap through the engine's Splash device, for text
 * reading. RenderDpiFor picks the highest resolution up to the one asked for whose picture stays
 * under a pixel bound. RenderPageGrey uses that resolution to draw the page while the engine polls
 * AbortRender, which checks the stop flag and a deadline held in a CRenderAbort the two share.
 * RenderPageGrey then turns those flags into an outcome and copies the bitmap's rows into a packed
 * CGreyPage.
 */
#include "raster/page_render.h"

#include <GlobalParams.h>
#include <PDFDoc.h>
#include <Page.h>
#include <SplashOutputDev.h>
#include <splash/SplashBitmap.h>

#include <cmath>
#include <cstring>

namespace malvo {

namespace {

/// The largest picture rendered: an A0 poster at 300 dots per inch is 140
/// million pixels; 64 million (64 MiB of grey) is an A2 page at 300 dpi or
/// an A0 page at 200.
constexpr double kMaxRenderPixels = 64e6;
/// Below this resolution text cannot be read: such a page is not rendered.
constexpr int kMinRenderDpi = 100;
// Media boxes are in points, 72 to the inch, so an area in points squared divided by 72² is in
// square inches.
constexpr double kPointsPerInch = 72;

// Passed to the engine as an opaque pointer and handed back to AbortRender on each poll; once a
// flag is set it stays set, so RenderPageGrey can tell afterwards why drawing ended.
struct CRenderAbort {
  const std::atomic<int32_t>* stop = nullptr;
  std::chrono::steady_clock::time_point deadline;
  bool stopped = false;
  bool timedOut = false;
};

// Returning true tells the engine to give up drawing; both reasons are recorded, not just the
// first one seen.
bool AbortRender(void* data) {
  auto* state = static_cast<CRenderAbort*>(data);
  if (state->stop != nullptr && state->stop->load() != 0) state->stopped = true;
  if (std::chrono::steady_clock::now() > state->deadline) state->timedOut = true;
  return state->stopped || state->timedOut;
}

}  // namespace

// Worked example: an A0 page of 2384 x 3370 points is about 1550 square inches; 64e6 / 1550 ≈
// 41296 pixels per square inch, whose root floors to 203, so 300 dpi asked gives 203, while an A4
// page (about 814 fitting) keeps 300.
int RenderDpiFor(double widthPoints, double heightPoints, int dpi) {
  // The negated comparisons also reject NaN sizes.
  if (!(widthPoints > 0) || !(heightPoints > 0) || dpi <= 0) return 0;
  const double pixelsPerDot2 = widthPoints * heightPoints / (kPointsPerInch * kPointsPerInch);
  double fitting = std::floor(std::sqrt(kMaxRenderPixels / pixelsPerDot2));
  // An area that rounds to zero makes the quotient infinite; such a page gets 0, as a page too
  // large does.
  if (!std::isfinite(fitting)) return 0;
  const int chosen = static_cast<int>(std::min<double>(dpi, fitting));
  // A result of 0 makes RenderPageGrey report kTooLarge.
  return chosen >= kMinRenderDpi ? chosen : 0;
}

ERenderOutcome RenderPageGrey(PDFDoc* doc, int pageNumber, int dpi, const std::atomic<int32_t>* stop,
                              std::chrono::milliseconds timeLimit, CGreyPage& out) {
  // Cleared first, so every early return leaves an empty picture.
  out = CGreyPage();
  if (doc == nullptr || globalParams == nullptr || pageNumber < 1 || pageNumber > doc->getNumPages()) {
    return ERenderOutcome::kFailed;
  }
  Page* page = doc->getPage(pageNumber);
  if (page == nullptr) return ERenderOutcome::kFailed;
  const PDFRectangle* media = page->getMediaBox();
  // The corners of a media box may come in either order, hence the absolute sizes.
  const int chosen = RenderDpiFor(std::fabs(media->x2 - media->x1), std::fabs(media->y2 - media->y1), dpi);
  if (chosen == 0) return ERenderOutcome::kTooLarge;

  // The paper colour is white (255), since 0 is black in this grey picture.
  SplashColor paper;
  paper[0] = 255;
  SplashOutputDev device(splashModeMono8, 1, false, paper);
  device.setFontAntialias(true);
  device.setVectorAntialias(true);
  device.startDoc(doc);
  // The deadline is fixed once, before drawing starts, and covers the whole page.
  CRenderAbort abort{stop, std::chrono::steady_clock::now() + timeLimit};
  doc->displayPage(&device, pageNumber, chosen, chosen, 0, /*useMediaBox=*/true, /*crop=*/false,
                   /*printing=*/false, AbortRender, &abort);
  // A stop seen during drawing wins over a time-out seen in the same run.
  if (abort.stopped) return ERenderOutcome::kStopped;
  // One more poll catches a stop or a deadline that came after the engine's last call to
  // AbortRender; even then a stop is reported before a time-out.
  if (abort.timedOut || AbortRender(&abort)) return abort.stopped ? ERenderOutcome::kStopped : ERenderOutcome::kTimedOut;
  SplashBitmap* bitmap = device.getBitmap();
  if (bitmap == nullptr || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0 || bitmap->getDataPtr() == nullptr) {
    return ERenderOutcome::kFailed;
  }
  out.width = bitmap->getWidth();
  out.height = bitmap->getHeight();
  // Rows are copied one at a time below, because the bitmap's row size may exceed its width; the
  // result is packed, so its stride equals its width.
  out.stride = out.width;
  out.dpi = chosen;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  const uint8_t* data = bitmap->getDataPtr();
  for (int y = 0; y < out.height; ++y) {
    std::memcpy(&out.pixels[static_cast<size_t>(y) * static_cast<size_t>(out.width)],
                data + static_cast<ptrdiff_t>(y) * bitmap->getRowSize(), static_cast<size_t>(out.width));
  }
  return ERenderOutcome::kDone;
}

}  // namespace malvo
