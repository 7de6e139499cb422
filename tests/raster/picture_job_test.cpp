// End-to-end tests of the picture step inside a conversion job
// (raster/page_pictures.cpp, raster/picture_ps_output_dev.cpp and the job's
// page loop in convert/convert_doc.cpp): the fixture PDFs of
// tests/data/pictures (tests/tools/make_picture_pdfs.py) are converted and
// their shape groups read back; embedded JPEG and PNG pictures are decoded
// and compared with the source image.

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "convert/convert_doc.h"
#include "model/rect.h"
#include "platform/strings.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace malvo {
namespace {

const fs::path kData = fs::path(MALVO_TEST_DATA) / "pictures";

/// One shape group of an RTF file.
struct CShape {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t id = 0, z = 0;
  std::map<std::string, std::string> properties;
  std::string blip;   ///< "jpegblip" or "pngblip"
  std::string bytes;  ///< the picture's bytes, decoded from its hexadecimal data
  bool IsPicture() const { return !bytes.empty(); }
};

int32_t NumberAfter(std::string_view text, std::string_view key) {
  const size_t at = text.find(key);
  return at == std::string_view::npos ? -1 : ParseLeadingInt(text.substr(at + key.size()));
}

std::vector<CShape> ShapesOf(const std::string& rtf) {
  std::vector<CShape> shapes;
  for (size_t at = rtf.find("\\shpinst"); at != std::string::npos;) {
    const size_t next = rtf.find("\\shpinst", at + 1);
    const std::string_view group = std::string_view(rtf).substr(at, next == std::string::npos ? next : next - at);
    CShape shape;
    shape.left = NumberAfter(group, "\\shpleft");
    shape.top = NumberAfter(group, "\\shptop");
    shape.right = NumberAfter(group, "\\shpright");
    shape.bottom = NumberAfter(group, "\\shpbottom");
    shape.id = NumberAfter(group, "\\shplid");
    shape.z = NumberAfter(group, "\\shpz");
    for (size_t p = group.find("{\\sn "); p != std::string_view::npos; p = group.find("{\\sn ", p + 1)) {
      const size_t nameEnd = group.find('}', p);
      const size_t value = group.find("{\\sv ", nameEnd);
      if (nameEnd == std::string_view::npos || value == std::string_view::npos) break;
      const size_t valueEnd = group.find('}', value);
      shape.properties[std::string(group.substr(p + 5, nameEnd - p - 5))] =
          std::string(group.substr(value + 5, valueEnd - value - 5));
    }
    for (const char* blip : {"jpegblip", "pngblip"}) {
      const size_t found = group.find(std::string("\\") + blip);
      if (found == std::string_view::npos) continue;
      shape.blip = blip;
      // The file's lines end in carriage return and line feed.
      const size_t start = group.find_first_not_of("\r\n", found + 1 + shape.blip.size());
      const std::string_view hex = group.substr(start, group.find('}', start) - start);
      for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        shape.bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
      }
    }
    shapes.push_back(std::move(shape));
    at = next;
  }
  return shapes;
}

/// A decoded picture: RGB rows, top row first, and the opacity of each pixel.
struct CPixels {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  std::vector<unsigned char> alpha;  ///< empty: opaque
  /// The colour at a point given as a share of the width and height; a
  /// transparent point reads as the page's white.
  std::array<int, 3> At(double fx, double fy) const {
    const int x = static_cast<int>(fx * width), y = static_cast<int>(fy * height);
    const size_t p = static_cast<size_t>(y) * width + x;
    if (!alpha.empty() && alpha[p] == 0) return {255, 255, 255};
    return {rgb[p * 3], rgb[p * 3 + 1], rgb[p * 3 + 2]};
  }
  bool Transparent(double fx, double fy) const {
    const size_t p = static_cast<size_t>(static_cast<int>(fy * height)) * width + static_cast<int>(fx * width);
    return !alpha.empty() && alpha[p] == 0;
  }
};

struct CJpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

bool DecodeJpeg(const std::string& bytes, CPixels& pixels) {
  jpeg_decompress_struct info;
  CJpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = [](j_common_ptr common) { std::longjmp(reinterpret_cast<CJpegError*>(common->err)->jump, 1); };
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  pixels.width = static_cast<int>(info.output_width);
  pixels.height = static_cast<int>(info.output_height);
  pixels.rgb.resize(static_cast<size_t>(pixels.width) * pixels.height * 3);
  while (info.output_scanline < info.output_height) {
    unsigned char* row = pixels.rgb.data() + static_cast<size_t>(info.output_scanline) * pixels.width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool DecodePng(const std::string& bytes, CPixels& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return false;
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  for (size_t p = 0; p < rgba.size() / 4; ++p) {
    pixels.rgb.insert(pixels.rgb.end(), &rgba[p * 4], &rgba[p * 4 + 3]);
    pixels.alpha.push_back(rgba[p * 4 + 3]);
  }
  return true;
}

bool Decode(const CShape& shape, CPixels& pixels) {
  return shape.blip == "pngblip" ? DecodePng(shape.bytes, pixels) : DecodeJpeg(shape.bytes, pixels);
}

/// Whether two colours are alike after JPEG compression.
bool Near(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(a[i] - b[i]) > 24) return false;
  }
  return true;
}

constexpr std::array<int, 3> kRed{255, 0, 0}, kGreen{0, 160, 0}, kBlue{0, 0, 255}, kYellow{255, 220, 0},
    kMaskGreen{0, 153, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

class PictureJobTest : public ::testing::Test {
 protected:
  std::string Convert(const char* name, int32_t skipPictures = 0) {
    CConvertPara para;
    para.pdfPath = (kData / (std::string(name) + ".pdf")).string();
    para.destFolder = folder_.Path();
    para.workDir = folder_.File("work");
    para.pageFlags = kAllPages;
    para.pictureDevice = "jpeg";
    para.skipPictures = skipPictures;
    JobResult result = RunConversionJob(&para, "");
    EXPECT_TRUE(result.ok()) << result.message;
    EXPECT_FALSE(fs::exists(folder_.File("work/tmpd")));
    return test::ReadFile(folder_.File(std::string(name) + ".rtf"));
  }

  test::CTempFolder folder_;
};

TEST_F(PictureJobTest, PicturesAreShownAsThePageShowsThem) {
  const std::string rtf = Convert("images");
  const std::vector<CShape> shapes = ShapesOf(rtf);
  ASSERT_EQ(shapes.size(), 5u) << rtf.substr(0, 2000);
  struct Expected {
    const char* what;
    int width, height;
    CRect box;  // layout units
    std::array<int, 3> topLeft, topRight, bottomLeft, bottomRight;
  };
  // In capture order: a turned picture before an upright one, a flipped one,
  // a mask (PNG, transparent where it does not paint, so that it hides
  // nothing under it), and a black image that its soft mask shows on the
  // left only.
  const Expected kExpected[] = {
      {"turned", 853, 640, {360, 858, 600, 1038}, kGreen, kYellow, kRed, kBlue},
      {"upright", 640, 480, {75, 168, 435, 438}, kRed, kGreen, kBlue, kYellow},
      {"flipped", 640, 480, {525, 138, 765, 318}, kBlue, kYellow, kRed, kGreen},
      {"mask", 64, 48, {75, 630, 219, 738}, kMaskGreen, kWhite, kMaskGreen, kWhite},
      {"soft mask", 32, 24, {450, 630, 594, 738}, kBlack, kWhite, kBlack, kWhite},
  };
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Expected& e = kExpected[i];
    const CShape& shape = shapes[i];
    SCOPED_TRACE(e.what);
    EXPECT_EQ(shape.properties.at("shapeType"), "75");
    EXPECT_EQ(shape.properties.at("fBehindDocument"), "1");
    EXPECT_EQ(shape.z, static_cast<int32_t>(i));
    if (i > 0) {
      EXPECT_EQ(shape.id, shapes[i - 1].id + 1);
    }
    EXPECT_EQ(shape.left, ToTwips(e.box.left));
    EXPECT_EQ(shape.top, ToTwips(e.box.top));
    EXPECT_EQ(shape.right, ToTwips(e.box.right));
    EXPECT_EQ(shape.bottom, ToTwips(e.box.bottom));
    CPixels pixels;
    ASSERT_TRUE(Decode(shape, pixels));
    const bool mask = std::string_view(e.what) == "mask";
    EXPECT_EQ(shape.blip, mask ? "pngblip" : "jpegblip");
    EXPECT_EQ(pixels.Transparent(0.75, 0.25), mask);
    EXPECT_FALSE(pixels.Transparent(0.25, 0.25));
    EXPECT_EQ(pixels.width, e.width);
    EXPECT_EQ(pixels.height, e.height);
    EXPECT_TRUE(Near(pixels.At(0.25, 0.25), e.topLeft));
    EXPECT_TRUE(Near(pixels.At(0.75, 0.25), e.topRight));
    EXPECT_TRUE(Near(pixels.At(0.25, 0.75), e.bottomLeft));
    EXPECT_TRUE(Near(pixels.At(0.75, 0.75), e.bottomRight));
  }
  EXPECT_NE(rtf.find("{Pictures}"), std::string::npos);
}

// A page that only shows text gets no PostScript pass (and so no Ghostscript).
TEST_F(PictureJobTest, TextOnlyPageIsNotRenderedAgain) {
  CConvertPara para;
  para.pdfPath = (fs::path(MALVO_TEST_DATA) / "pdf" / "hello.pdf").string();
  para.destFolder = folder_.Path();
  para.workDir = folder_.File("work");
  para.keepWork = true;
  para.pageFlags = kAllPages;
  ASSERT_TRUE(RunConversionJob(&para, "").ok());
  EXPECT_TRUE(fs::exists(folder_.File("work/tmpd/hello.xml")));
  EXPECT_FALSE(fs::exists(folder_.File("work/tmpd/hello.ps")));

  para.pdfPath = (kData / "images.pdf").string();
  ASSERT_TRUE(RunConversionJob(&para, "").ok());
  EXPECT_TRUE(fs::exists(folder_.File("work/tmpd/images.ps")));
  EXPECT_FALSE(fs::exists(folder_.File("work/tmpd/images-1/finalfile1.ps")));  // programs are removed
}

TEST_F(PictureJobTest, NoPictureStepWhenPicturesAreSkipped) {
  const std::string rtf = Convert("images", 1);
  EXPECT_EQ(rtf.find("\\shp"), std::string::npos);
  EXPECT_NE(rtf.find("{Pictures}"), std::string::npos);
}

TEST_F(PictureJobTest, WithoutGhostscriptTheTextStays) {
  test::CScopedEnv path("PATH", folder_.Path());  // no gs to be found
  const std::string rtf = Convert("images");
  EXPECT_EQ(rtf.find("\\pict"), std::string::npos);
  EXPECT_NE(rtf.find("{Pictures}"), std::string::npos);
}

TEST_F(PictureJobTest, DrawingsBecomeShapesBehindTheText) {
  const std::string rtf = Convert("drawings");
  const std::vector<CShape> shapes = ShapesOf(rtf);
  // What each page draws, in capture order. The white even-odd fill (z 7) and
  // the hairline under "Underlined" (z 10) are left out.
  struct Expected {
    const char* what;
    int32_t z;
    const char* filled;
    const char* colourProperty;
    const char* colour;
  };
  const Expected kExpected[] = {
      {"rule", 0, "0", "lineColor", "0"},
      {"blue box", 1, "1", "fillColor", "16711680"},
      {"gray fill", 2, "1", "fillColor", "8355711"},
      {"CMYK fill", 3, "1", "fillColor", "255"},
      {"dashed line", 4, "0", "lineColor", "255"},
      {"curve", 5, "0", "lineColor", "16711680"},
      {"white fill", 6, "1", "fillColor", "16777215"},
      {"thin box", 8, "1", "fillColor", "0"},
      {"two subpaths", 9, "1", "fillColor", "32768"},
      // page 2: \shpz starts again
      {"blue box", 0, "1", "fillColor", "16711680"},
      {"rule", 1, "0", "lineColor", "0"},
      {"clipped fill", 2, "1", "fillColor", "13355979"},  // 0.8 gray as the engine keeps it: 203
      {"shading", 3, "1", "fillColor", "8388736"},        // red to blue: the colour halfway, 128 + 128 * 65536
  };
  ASSERT_EQ(shapes.size(), std::size(kExpected));
  for (size_t i = 0; i < shapes.size(); ++i) {
    const Expected& e = kExpected[i];
    const CShape& shape = shapes[i];
    SCOPED_TRACE(e.what);
    EXPECT_EQ(shape.z, e.z);
    EXPECT_EQ(shape.properties.at("shapePath"), "4");
    EXPECT_EQ(shape.properties.at("fFilled"), e.filled);
    EXPECT_EQ(shape.properties.at(e.colourProperty), e.colour);
    // Ids run on across pages (the hairline, which became an underline, took one too).
    if (i > 0) {
      EXPECT_GT(shape.id, shapes[i - 1].id);
    }
  }
  EXPECT_EQ(shapes[0].properties.at("lineWidth"), "12700");
  EXPECT_EQ(shapes[4].properties.at("lineDashing"), "6");
  EXPECT_EQ(shapes[0].properties.at("lineDashing"), "0");
  EXPECT_EQ(ParseLeadingInt(shapes[5].properties.at("pVerticies").substr(2)), 21);  // one curve: 20 points after its start
  EXPECT_EQ(shapes[7].properties.at("fLine"), "1");                                // the thin box is outlined
  EXPECT_EQ(ParseLeadingInt(shapes[8].properties.at("pVerticies").substr(2)), 8);   // both triangles in one shape
  // The page-sized fill shows only in its cell: (300, 300) to (400, 350) points.
  EXPECT_EQ(shapes[11].left, ToTwips(450));
  EXPECT_EQ(shapes[11].top, ToTwips(663));
  EXPECT_EQ(shapes[11].right, ToTwips(600));
  EXPECT_EQ(shapes[11].bottom, ToTwips(738));
  // The shading fills its box: (400, 100) to (500, 150) points.
  EXPECT_EQ(shapes[12].left, ToTwips(600));
  EXPECT_EQ(shapes[12].top, ToTwips(963));
  EXPECT_EQ(shapes[12].right, ToTwips(750));
  EXPECT_EQ(shapes[12].bottom, ToTwips(1038));
  // The hairline became the word's underline.
  EXPECT_NE(rtf.find("\\ul {Underlined}"), std::string::npos);
}

// A page of 700 squares in 700 colours would be 700 shapes, more than a
// word processor opens quickly: the page's drawings are one transparent
// picture over the whole page, behind the text, which stays text.
TEST_F(PictureJobTest, PageOfTooManyDrawingsGetsThemAsOnePicture) {
  const std::string rtf = Convert("many-drawings");
  const std::vector<CShape> shapes = ShapesOf(rtf);
  ASSERT_EQ(shapes.size(), 1u);
  const CShape& picture = shapes[0];
  EXPECT_EQ(picture.blip, "pngblip");
  EXPECT_EQ(picture.properties.at("fBehindDocument"), "1");
  EXPECT_EQ(picture.left, 0);
  EXPECT_EQ(picture.top, 0);
  EXPECT_EQ(picture.right, ToTwips(918));
  EXPECT_EQ(picture.bottom, ToTwips(1188));
  CPixels pixels;
  ASSERT_TRUE(Decode(picture, pixels));
  EXPECT_EQ(pixels.width, 918);  // one pixel a layout unit
  EXPECT_EQ(pixels.height, 1188);
  // The square at row 10, column 5 has its centre at (60 + 90 + 7, 680 - 180 + 7) points.
  EXPECT_TRUE(Near(pixels.At(157.0 / 612, 1 - 507.0 / 792), {100, 45, 200}));
  EXPECT_TRUE(pixels.Transparent(30.0 / 612, 0.5));  // left of the squares
  EXPECT_NE(rtf.find("Many drawings"), std::string::npos);
  EXPECT_NE(rtf.find("Text below the squares"), std::string::npos);
}

// An image whose /Mask is another image was not captured at all and
// vanished from the page.
TEST_F(PictureJobTest, ImageWithAnExplicitMaskShowsThroughItsMask) {
  const std::vector<CShape> shapes = ShapesOf(Convert("masked-image"));
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].blip, "pngblip");
  CPixels pixels;
  ASSERT_TRUE(Decode(shapes[0], pixels));
  EXPECT_TRUE(Near(pixels.At(0.25, 0.25), kRed));
  EXPECT_TRUE(Near(pixels.At(0.25, 0.75), kBlue));
  EXPECT_TRUE(pixels.Transparent(0.75, 0.25));
  EXPECT_TRUE(pixels.Transparent(0.75, 0.75));
}

}  // namespace
}  // namespace malvo
