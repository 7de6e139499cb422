// Fuzz target for the cutting of image sections out of a page's PostScript
// (raster/picture_extractor.cpp): the input is a page file; every picture
// marked in it is looked for, cut into a program and placed, with the
// matrix and clip box of a picture taken from the input's first line.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/strings.h"
#include "raster/picture_extractor.h"

namespace {

using namespace malvo;

// Pictures asked for per input: more than the seeds mark, so that missing marks are looked for too.
constexpr int kPictures = 6;
constexpr const char* kProlog = "%!PS\n%%PageSizeTag\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // First line: "[a b c d e f] x0 y0 x1 y1", the capture matrix and clip box.
  const size_t feed = input.find('\n');
  const std::string_view head = input.substr(0, feed == std::string_view::npos ? input.size() : feed);
  CClipBox clip{0, 0, 918, 1188};
  const size_t close = head.find(']');
  if (close != std::string_view::npos) {
    const std::vector<std::string_view> box = SplitBlanks(head.substr(close + 1));
    if (box.size() >= 4) {
      clip = {ParseLeadingDouble(box[0]), ParseLeadingDouble(box[1]), ParseLeadingDouble(box[2]),
              ParseLeadingDouble(box[3])};
    }
  }

  CPictureExtractor extractor("/nonexistent/page.ps", 1, "jpeg", "/nonexistent/starttext.ps");
  extractor.SetPageText(std::string(input));
  extractor.SetPrologText(kProlog);
  for (int number = 1; number <= kPictures; ++number) {
    std::string imageLine, keyword;
    if (!extractor.FindImageOperator(number, imageLine, keyword)) continue;
    if (!extractor.ParsePictureMatrix(std::string(head.substr(0, close == std::string_view::npos ? 0 : close + 1)))) {
      continue;
    }
    extractor.fillColor = "0 0 1 rg\n";
    if (!extractor.BuildImageProgram(imageLine, keyword)) continue;
    if (!extractor.ComposePlacement(clip)) continue;
    (void)extractor.FinalProgramText();
    CRtfImage picture;
    extractor.PlacePicture(picture);
  }
  return 0;
}
