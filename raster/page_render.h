#pragma once
// A page rendered as a grey picture by the PDF engine, for reading its text.
// The size and the time a rendering may take are bounded, so that a page
// with huge or broken image data cannot exhaust memory or hang the job.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

class PDFDoc;

namespace malvo {

/// A grey picture of a page: 8 bits a pixel (0 black), rows `stride` bytes apart.
struct CGreyPage {
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
  int stride = 0;
  int dpi = 0;  ///< the resolution rendered at
};

enum class ERenderOutcome {
  kDone,
  kTooLarge,  ///< even at the lowest resolution allowed the page would exceed the size bound
  kStopped,
  kTimedOut,
  kFailed,    ///< the engine drew nothing (no such page, a page it cannot draw)
};

/// Renders page `pageNumber` of `doc` (as the page is shown, the whole media
/// box, y down) at `dpi`, or at the highest resolution below it whose
/// picture stays within kMaxRenderPixels. Stops when `stop` (not owned, may
/// be null) is set or `timeLimit` has passed.
ERenderOutcome RenderPageGrey(PDFDoc* doc, int pageNumber, int dpi, const std::atomic<int32_t>* stop,
                              std::chrono::milliseconds timeLimit, CGreyPage& out);

/// The resolution at which a page of `widthPoints` x `heightPoints` is
/// rendered when `dpi` is asked for; 0 when not even kMinRenderDpi stays
/// within the size bound.
int RenderDpiFor(double widthPoints, double heightPoints, int dpi);

}  // namespace malvo
