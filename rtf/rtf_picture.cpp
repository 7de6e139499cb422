/*
 * Turns a picture file into RTF in two steps. SetPictureFile first stores the path and writes a
 * hexadecimal copy beside it; only once that succeeds is `hexFile` non-empty. WritePicture needs
 * both `hexFile` and `matrixText`, reads the picture file again and hex-encodes it into a
 * page-anchored shape group behind the text. PicturePlace turns the picture's matrix and
 * orientation into that shape's box, and the page planner uses the same box.
 */
#include "rtf/rtf_picture.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/files.h"
#include "platform/strings.h"
#include "rtf/rtf_drawing.h"

namespace malvo {

namespace {

// Orientation codes of a picture (how the page's "cm" turned it).
constexpr int32_t kOrientationOther = 2;
constexpr int32_t kOrientationClockwise = 3;
constexpr int32_t kOrientationCounterClockwise = 4;
constexpr int32_t kOrientationUpright = 5;
constexpr char kHexDigits[] = "0123456789ABCDEF";
// The standard eight-byte PNG file signature; data that does not start with it is written as JPEG.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

struct CFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFilePtr = std::unique_ptr<std::FILE, CFileCloser>;

// Appends each byte as two upper-case hexadecimal digits.
void AppendHex(std::string& out, std::string_view bytes) {
  // The output grows once by two characters per byte and is then filled in place; e.g. byte 171
  // gives kHexDigits[10] and kHexDigits[11], "AB".
  const size_t start = out.size();
  out.resize(start + 2 * bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    out[start + 2 * i] = kHexDigits[byte >> 4];
    out[start + 2 * i + 1] = kHexDigits[byte & 0x0F];
  }
}

}  // namespace

bool SetPictureFile(CRtfImage& picture, const std::string& path) {
  // The path is stored even when the text file cannot be made; only `hexFile` keeps its old value
  // then.
  picture.pictureFile = path;
  std::optional<std::string> hex = MakeHexFile(picture);
  if (!hex) return false;
  picture.hexFile = *hex;
  return true;
}

std::optional<std::string> MakeHexFile(const CRtfImage& picture) {
  if (picture.pictureFile.empty()) return std::nullopt;
  const size_t dot = picture.pictureFile.rfind('.');
  const size_t slash = picture.pictureFile.rfind('/');
  // The dot must belong to the file name, not to a directory: "dir.v2/pic" has none and gives
  // nothing, while "a/b.jpg" gives "a/b.txt".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
  const std::string textPath = picture.pictureFile.substr(0, dot) + ".txt";

  std::string bytes;
  if (!ReadWholeFile(picture.pictureFile, bytes)) return std::nullopt;
  std::string text;
  AppendHex(text, bytes);
  CFilePtr out(std::fopen(textPath.c_str(), "wb"));
  if (!out) return std::nullopt;
  bool good = std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
  // A failing close also counts as a failed write, since buffered bytes may not have reached the
  // file; a partial text file is then removed.
  if (std::fclose(out.release()) != 0) good = false;
  if (!good) {
    std::remove(textPath.c_str());
    return std::nullopt;
  }
  return textPath;
}

CRect PicturePlace(const CRtfImage& picture, double pageHeight) {
  double x = picture.x;
  // The flip against the page height makes y grow downwards.
  double top = std::fabs(pageHeight - picture.y);
  double w = std::fabs(picture.a) + std::fabs(picture.b);
  double h = std::fabs(picture.d);
  // A height component that truncates to zero, e.g. d = 0.4, is replaced by |c| + |d|.
  if (std::trunc(std::fabs(picture.d)) == 0) h = std::fabs(picture.c) + std::fabs(picture.d);
  // A quarter turn exchanges the picture's width and height on the page.
  if (picture.orientation == kOrientationClockwise || picture.orientation == kOrientationCounterClockwise) {
    std::swap(w, h);
  }
  if (picture.orientation == kOrientationCounterClockwise) {
    x -= w;
    top -= h;
  } else if (picture.orientation == kOrientationUpright) {
    top -= h;
  } else if (picture.orientation == kOrientationOther && picture.b == 0 && picture.c == 0 && picture.d > 0 && h > 0) {
    top -= h;
  }
  // Adding 0.5 before truncating rounds non-negative coordinates to the nearest unit; right and
  // bottom are the origin plus the size.
  return {TruncSaturated(x + 0.5), TruncSaturated(top + 0.5), TruncSaturated(w + x + 0.5), TruncSaturated(h + top + 0.5)};
}

std::string WritePicture(const CRtfImage& picture, const CRtfPage& page) {
  // The data is the text file's; it is made again from the picture file,
  // which is half its size, rather than read back.
  if (picture.matrixText.empty() || picture.hexFile.empty()) return {};
  std::string bytes;
  // An unreadable or empty picture file gives no group rather than a shape without picture data.
  if (!ReadWholeFile(picture.pictureFile, bytes) || bytes.empty()) return {};

  const double pageHeight = static_cast<double>(page.box.bottom) - page.box.top;
  const double pageWidth = static_cast<double>(page.box.right) - page.box.left;
  const CRect place = PicturePlace(picture, pageHeight);
  const int32_t left = ToTwips(place.left);
  const int32_t topTwips = ToTwips(place.top);
  const int32_t right = ToTwips(place.right);
  const int32_t bottom = ToTwips(place.bottom);

  std::string out = Format("{\\shp\n{\\*\\shpinst\n\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\n", left, topTwips,
                           right, bottom);
  out += Format("\\shpfhdr0\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid%d\\shpz%d\\shpbxpage\\shpbypage\n", NextShapeId(),
                picture.zOrder);
  // The page's height and width in twips.
  out += Format("\\absh%d\\absw%d", ToTwips(pageHeight), ToTwips(pageWidth));
  out +=
      "{\\sp{\\sn shapeType}{\\sv 75}}\n{\\sp{\\sn fFlipH}{\\sv 0}}\n{\\sp{\\sn fFlipV}{\\sv 0}}\n"
      "{\\sp{\\sn pibFlags}{\\sv 2}}\n{\\sp{\\sn fLine}{\\sv 0}}{\\sp{\\sn fEditedWrap}{\\sv 0}}\n"
      "{\\sp{\\sn fBehindDocument}{\\sv 1}}\n{\\sp{\\sn pib}{\\sv {\\pict\n";
  // Ghostscript makes JPEG pictures, and PNG ones with an alpha channel for masks.
  out += bytes.starts_with(kPngSignature) ? "\\pngblip\n" : "\\jpegblip\n";
  // The same hexadecimal encoding as the text file, made again from the bytes just read.
  AppendHex(out, bytes);
  out += "}\n}}}}";
  return out;
}

}  // namespace malvo
