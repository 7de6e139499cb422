// Tests of rtf/rtf_picture.cpp: picture files as hexadecimal text and the
// picture shape group.

#include "rtf/rtf_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/strings.h"
#include "tests/support/test_files.h"

namespace malvo {
namespace {

class PictureTest : public ::testing::Test {
 protected:
  PictureTest() { page_.box = {0, 0, 918, 1188}; }

  // An upright picture 300 by 150 units at (100, 200) from the page's bottom left, with its file.
  CRtfImage& Upright(const std::string& bytes) {
    picture_.x = 100;
    picture_.y = 200;
    picture_.a = 300;
    picture_.d = 150;
    picture_.orientation = 5;
    picture_.matrixText = "[300 0 0 150 100 200]";
    SetPictureFile(picture_, folder_.Write("imagefile1.jpeg", bytes));
    return picture_;
  }

  test::CTempFolder folder_;
  CRtfPage page_{nullptr, 1};
  CRtfImage picture_;
};

TEST_F(PictureTest, HexFileHoldsEveryByteAsTwoDigits) {
  const std::string path = folder_.Write("imagefile3.jpeg", std::string("\x00\xAB\xFF", 3));
  ASSERT_TRUE(SetPictureFile(picture_, path));
  EXPECT_EQ(picture_.pictureFile, path);
  EXPECT_EQ(picture_.hexFile, folder_.File("imagefile3.txt"));
  EXPECT_EQ(test::ReadFile(picture_.hexFile), "00ABFF");

  // 40 bytes: 80 characters on one line, across the 16-byte groups.
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += static_cast<char>(i * 6);
  ASSERT_TRUE(SetPictureFile(picture_, folder_.Write("imagefile4.jpeg", forty)));
  const std::string hex = test::ReadFile(picture_.hexFile);
  EXPECT_EQ(hex.size(), 80u);
  EXPECT_EQ(hex.find('\n'), std::string::npos);
  EXPECT_EQ(hex.substr(0, 8), "00060C12");
  EXPECT_EQ(hex.substr(78), "EA");
}

TEST_F(PictureTest, NoHexFileWithoutAReadablePictureFile) {
  CRtfImage picture;
  EXPECT_FALSE(MakeHexFile(picture));  // no picture file
  EXPECT_FALSE(SetPictureFile(picture, folder_.File("missing.jpeg")));
  EXPECT_TRUE(picture.hexFile.empty());
  EXPECT_FALSE(SetPictureFile(picture, folder_.Write("nodot", "x")));  // no "." in the name
  EXPECT_FALSE(SetPictureFile(picture, folder_.Path() + "/.d/file"));  // the "." of a folder does not count
}

TEST_F(PictureTest, UprightPictureIsWrittenAtItsPlace) {
  const std::string rtf = WritePicture(Upright("\xFF\xD8\xFF"), page_);
  // T = 1188 - 200 - 150 = 838: left 100, top 838, right 400, bottom 988 in layout units.
  EXPECT_NE(rtf.find(Format("\\shpleft%d\\shptop%d\\shpright%d\\shpbottom%d\n", ToTwips(100), ToTwips(838),
                            ToTwips(400), ToTwips(988))),
            std::string::npos)
      << rtf;
  EXPECT_NE(rtf.find(Format("\\absh%d\\absw%d", ToTwips(1188), ToTwips(918))), std::string::npos);
  EXPECT_NE(rtf.find("{\\sp{\\sn shapeType}{\\sv 75}}"), std::string::npos);
  EXPECT_NE(rtf.find("{\\sp{\\sn fBehindDocument}{\\sv 1}}"), std::string::npos);
  EXPECT_NE(rtf.find("{\\pict\n\\jpegblip\nFFD8FF}\n}}}}"), std::string::npos);
  EXPECT_EQ(rtf.rfind("{\\shp\n", 0), 0u);
}

// A PNG picture (a mask with its transparent background) is named as such.
TEST_F(PictureTest, PngPictureIsWrittenAsPng) {
  const std::string rtf = WritePicture(Upright("\x89PNG\r\n\x1a\n"), page_);
  EXPECT_NE(rtf.find("{\\pict\n\\pngblip\n89504E470D0A1A0A}"), std::string::npos) << rtf;
}

TEST_F(PictureTest, SmallHeightTakesTheTurnedSide) {
  CRtfImage& picture = Upright("\xFF\xD8");
  picture.orientation = 2;
  picture.c = 40;
  picture.d = 0.5f;  // below 1: the height is |c| + |d|
  const std::string rtf = WritePicture(picture, page_);
  // Not upright: the lower edge stays at y, the picture reaches 40.5 units below it.
  EXPECT_NE(rtf.find(Format("\\shptop%d\\shpright%d\\shpbottom%d", ToTwips(988), ToTwips(400), ToTwips(1029))),
            std::string::npos)
      << rtf;
}

TEST_F(PictureTest, PictureWithoutDataWritesNothing) {
  CRtfImage& picture = Upright("\xFF\xD8\xFF");
  CRtfImage noMatrix;
  noMatrix.pictureFile = picture.pictureFile;
  noMatrix.hexFile = picture.hexFile;
  EXPECT_EQ(WritePicture(noMatrix, page_), "");
  CRtfImage noText;  // no text file could be made
  noText.matrixText = picture.matrixText;
  noText.pictureFile = picture.pictureFile;
  EXPECT_EQ(WritePicture(noText, page_), "");
  folder_.Write("imagefile1.jpeg", "");  // Ghostscript left an empty file
  EXPECT_EQ(WritePicture(picture, page_), "");
  std::filesystem::remove(picture.pictureFile);
  EXPECT_EQ(WritePicture(picture, page_), "");
  CRtfImage neverMade;  // Ghostscript made no file
  neverMade.matrixText = "[1 0 0 1 0 0]";
  EXPECT_EQ(WritePicture(neverMade, page_), "");
}

}  // namespace
}  // namespace malvo
