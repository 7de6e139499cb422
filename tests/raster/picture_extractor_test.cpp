// Tests of raster/picture_extractor.cpp: finding the marked image sections of
// a page file, building and placing the picture programs, and Ghostscript.

#include "raster/picture_extractor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "raster/page_pictures.h"
#include "tests/support/test_files.h"

namespace malvo {
namespace {

// An image section as the engine's PostScript device writes it: 2 by 2 gray pixels.
std::string Section(int number, const char* matrix = "[2 0 0 -2 0 2]") {
  return std::string("%MalvoPicture ") + std::to_string(number) +
         "\n/DeviceGray setcolorspace\n<<\n  /ImageType 1\n  /Width 2\n  /Height 2\n  /ImageMatrix " + matrix +
         "\n  /BitsPerComponent 8\n  /Decode [0 1]\n  /DataSource currentfile\n    /ASCIIHexDecode filter\n>>\n"
         "pdfIm\n00FF FF00>\n%-EOD-\nQ\n";
}

constexpr const char* kProlog = "%!PS\n%%PageSizeTag\n";

TEST(PictureExtractorTest, OutputFolderIsNamedAfterTheFileAndPage) {
  CPictureExtractor extractor("/tmp/T.ps", 3, "jpeg", "");
  EXPECT_EQ(extractor.outputFolder, "/tmp/T-3");
  EXPECT_EQ(CPictureExtractor("/tmp/a.b/T", 1, "jpeg", "").outputFolder, "/tmp/a.b/T-1");
}

TEST(PictureExtractorTest, EachPictureFindsTheSectionAfterItsMark) {
  CPictureExtractor extractor("", 1, "jpeg", "");
  // Picture 2's section is missing (a mark with nothing after it); 3 follows.
  extractor.SetPageText("%!PS\n[1 0 0 1 0 0] cm\n" + Section(1) + "%MalvoPicture 2\n" + Section(3));
  std::string line, keyword;
  ASSERT_TRUE(extractor.FindImageOperator(1, line, keyword));
  EXPECT_EQ(line, "/DeviceGray setcolorspace");
  EXPECT_EQ(keyword, "/DeviceGray");
  EXPECT_FALSE(extractor.FindImageOperator(2, line, keyword));
  ASSERT_TRUE(extractor.FindImageOperator(3, line, keyword));
  EXPECT_FALSE(extractor.FindImageOperator(4, line, keyword));

  // An image mask starts with its dictionary.
  CPictureExtractor mask("", 1, "jpeg", "");
  mask.SetPageText("%MalvoPicture 1\n<<\n  /ImageType 1\n  /Width 8\n");
  ASSERT_TRUE(mask.FindImageOperator(1, line, keyword));
  EXPECT_EQ(keyword, "/ImageType");
}

TEST(PictureExtractorTest, ProgramHoldsTheSectionUpToItsEnd) {
  CPictureExtractor extractor("", 1, "jpeg", "");
  extractor.SetPrologText(kProlog);
  extractor.SetPageText(Section(1));
  std::string line, keyword;
  ASSERT_TRUE(extractor.FindImageOperator(1, line, keyword));
  extractor.fillColor = "0 0.6 0 rg\n";
  ASSERT_TRUE(extractor.BuildImageProgram(line, keyword));
  EXPECT_EQ(extractor.imageWidth, 2);
  EXPECT_EQ(extractor.imageHeight, 2);
  EXPECT_EQ(extractor.imageMatrixText, "[2 0 0 -2 0 2]");
  const std::string& program = extractor.ProgramText();
  EXPECT_NE(program.find("q\n0 0.6 0 rg\n%%ImageMatrixTag1\n/DeviceGray setcolorspace\n"), std::string::npos);
  EXPECT_NE(program.find("pdfIm\n00FF FF00>\n"), std::string::npos);
  EXPECT_EQ(program.find("%-EOD-"), std::string::npos);  // the trailer brings its own

  ASSERT_TRUE(extractor.ParsePictureMatrix("[180 0 0 180 150 450]"));
  ASSERT_TRUE(extractor.ComposePlacement({0, 0, 918, 1188}));
  const std::string final = extractor.FinalProgramText();
  EXPECT_NE(final.find("2 2 false pdfSetup\n%%PageSizeTag"), std::string::npos);
  EXPECT_NE(final.find("[2 0 0 2 0 0] cm\n%%ImageMatrixTag1"), std::string::npos);
  EXPECT_NE(final.find("\n%-EOD-\nQ\n"), std::string::npos);
  EXPECT_NE(final.find("showpage\n%%PageTrailer"), std::string::npos);

  // A section cut off before its end, or without a pixel size, makes no program.
  CPictureExtractor cut("", 1, "jpeg", "");
  cut.SetPrologText(kProlog);
  const std::string whole = Section(1);
  cut.SetPageText(whole.substr(0, whole.find("%-EOD-")));
  ASSERT_TRUE(cut.FindImageOperator(1, line, keyword));
  EXPECT_FALSE(cut.BuildImageProgram(line, keyword));
  CPictureExtractor sizeless("", 1, "jpeg", "");
  sizeless.SetPrologText(kProlog);
  sizeless.SetPageText("%MalvoPicture 1\n/DeviceGray setcolorspace\npdfIm\n>\n%-EOD-\n");
  ASSERT_TRUE(sizeless.FindImageOperator(1, line, keyword));
  EXPECT_FALSE(sizeless.BuildImageProgram(line, keyword));
}

// The program's page and placement for pictures of 640 by 480 pixels under
// the capture matrices of the page.
TEST(PictureExtractorTest, PlacementShowsThePictureAsThePageDoes) {
  struct Case {
    const char* what;
    const char* matrix;
    CClipBox clip;
    int32_t pageWidth, pageHeight;
    double placement[6];
    double visible[4];
  };
  const CClipBox page{0, 0, 918, 1188};
  const Case kCases[] = {
      {"upright", "[240 0 0 180 150 450]", page, 640, 480, {640, 0, 0, 480, 0, 0}, {150, 450, 390, 630}},
      {"flipped", "[240 0 0 -180 150 630]", page, 640, 480, {640, 0, 0, -480, 0, 480}, {150, 450, 390, 630}},
      {"mirrored", "[-240 0 0 180 390 450]", page, 640, 480, {-640, 0, 0, 480, 640, 0}, {150, 450, 390, 630}},
      {"turned left", "[0 240 -180 0 400 100]", page, 480, 640, {0, 640, -480, 0, 480, 0}, {220, 100, 400, 340}},
      // Cut to a clip box that shows its left half.
      {"clipped", "[240 0 0 180 150 450]", {0, 0, 270, 1188}, 320, 480, {640, 0, 0, 480, 0, 0}, {150, 450, 270, 630}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    CPictureExtractor extractor("", 1, "jpeg", "");
    extractor.imageWidth = 640;
    extractor.imageHeight = 480;
    ASSERT_TRUE(extractor.ParsePictureMatrix(c.matrix));
    ASSERT_TRUE(extractor.ComposePlacement(c.clip));
    EXPECT_EQ(extractor.pageWidth, c.pageWidth);
    EXPECT_EQ(extractor.pageHeight, c.pageHeight);
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(extractor.placement[i], c.placement[i], 1e-9) << i;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(extractor.visible[i], c.visible[i], 1e-9) << i;
    CRtfImage picture;
    extractor.PlacePicture(picture);
    EXPECT_EQ(picture.x, c.visible[0]);
    EXPECT_EQ(picture.y, c.visible[1]);
    EXPECT_FLOAT_EQ(picture.a, static_cast<float>(c.visible[2] - c.visible[0]));
    EXPECT_FLOAT_EQ(picture.d, static_cast<float>(c.visible[3] - c.visible[1]));
    EXPECT_EQ(picture.orientation, 5);
  }

  // Clipped away entirely, or a matrix that squeezes the picture to nothing: no program.
  CPictureExtractor hidden("", 1, "jpeg", "");
  hidden.imageWidth = hidden.imageHeight = 2;
  ASSERT_TRUE(hidden.ParsePictureMatrix("[240 0 0 180 150 450]"));
  EXPECT_FALSE(hidden.ComposePlacement({500, 0, 918, 1188}));
  ASSERT_TRUE(hidden.ParsePictureMatrix("[0 0 0 180 150 450]"));
  EXPECT_FALSE(hidden.ComposePlacement({0, 0, 918, 1188}));
  EXPECT_FALSE(hidden.ParsePictureMatrix("[1 0 0 1]"));
}

// Words that a scan's text layer (or recognised text) shows are painted
// white in the picture, in the program page's pixels; boxes are grown a
// little and cut to what shows of the picture, and boxes beside it are left out.
TEST(PictureExtractorTest, BlankBoxesArePaintedWhiteInTheProgram) {
  CPictureExtractor extractor("", 1, "jpeg", "");
  extractor.imageWidth = 480;
  extractor.imageHeight = 360;
  ASSERT_TRUE(extractor.ParsePictureMatrix("[240 0 0 180 150 450]"));
  ASSERT_TRUE(extractor.ComposePlacement({0, 0, 918, 1188}));
  EXPECT_EQ(extractor.BlankingText(), "") << "nothing to blank";
  extractor.SetBlankBoxes({{160, 500, 200, 520}, {100, 600, 160, 610}, {500, 100, 600, 120}});
  // Two program pixels a layout unit; the second box is cut at the picture's left edge.
  EXPECT_EQ(extractor.BlankingText(),
            "1 setgray /B { 4 2 roll moveto dup 0 exch rlineto exch 0 rlineto neg 0 exch rlineto closepath fill } def\n"
            "17.00 97.00 86.00 46.00 B\n"
            "0.00 297.00 23.00 26.00 B\n");
}

TEST(PictureExtractorTest, DeviceExtensions) {
  constexpr std::pair<const char*, const char*> kCases[] = {
      {"jpeg", "jpeg"}, {"bmp16m", "bmp"}, {"png16m", "png"}, {"tiff24nc", "tiff"}, {"pcx24b", "pcx"},
      {"pbm", "pbm"},   {"pnm", "pnm"},    {"ppm", "ppm"},    {"anything", "jpeg"}};
  for (const auto& [device, extension] : kCases) {
    EXPECT_EQ(CPictureExtractor("", 1, device, "").DeviceExtension(), extension) << device;
  }
}

TEST(PictureExtractorTest, GhostscriptMakesAPictureOnlyFromAGoodProgram) {
  test::CTempFolder folder;
  const std::string good = folder.Write("good.ps", "<< /PageSize [4 3] >> setpagedevice 0 0 1 setrgbcolor "
                                                   "0 0 4 3 rectfill showpage\n");
  const std::string bad = folder.Write("bad.ps", "no_such_operator\n");
  // A "%" in the name is not a page number format.
  EXPECT_TRUE(RunGhostscript("jpeg", folder.File("one%d.jpeg"), good));
  EXPECT_TRUE(std::filesystem::exists(folder.File("one%d.jpeg")));
  EXPECT_FALSE(RunGhostscript("jpeg", folder.File("two.jpeg"), bad));
  EXPECT_FALSE(std::filesystem::exists(folder.File("two.jpeg")));
  EXPECT_FALSE(RunGhostscript("jpeg", folder.File("three.jpeg"), folder.File("missing.ps")));

  // One process for several programs; the failing one is left out, the others keep their own pictures.
  std::vector<CPictureProgram> programs = {{nullptr, good, folder.File("imagefile1.jpeg"), ""},
                                           {nullptr, bad, folder.File("imagefile2.jpeg"), ""},
                                           {nullptr, good, folder.File("imagefile3.jpeg"), ""}};
  EXPECT_EQ(RunGhostscriptBatch("jpeg", programs, folder.Path()), (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(std::filesystem::exists(folder.File("imagefile3.jpeg")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("imagefile2.jpeg")));
  EXPECT_FALSE(std::filesystem::exists(folder.File("batch1.jpeg")));
}

TEST(PictureExtractorTest, PrologIsInstalledBesideTheProgram) {
  const std::string prolog = DefaultPrologPath();
  ASSERT_FALSE(prolog.empty());
  const std::string text = test::ReadFile(prolog);
  EXPECT_NE(text.find("%%PageSizeTag"), std::string::npos);
  EXPECT_NE(text.find("/pdfIm "), std::string::npos);
}

// A head that is missing, unreadable or not a head is named in the fault;
// the installed one has none. Before, a missing head left every picture and
// drawing out without a word.
TEST(PictureExtractorTest, PrologFaultNamesTheFile) {
  test::CTempFolder folder;
  const std::string missing = folder.File("starttext.ps");
  const std::string other = folder.Write("other.ps", "%!PS\nshowpage\n");
  struct Case {
    const char* what;
    std::string path;
    std::string fault;  // "" for none
  };
  const Case kCases[] = {
      {"installed", DefaultPrologPath(), ""},
      {"written for a test", folder.Write("head.ps", kProlog), ""},
      {"missing", missing, "pictures and drawings cannot be made without " + missing + ": No such file or directory"},
      {"a folder", folder.Path(), "pictures and drawings cannot be made without " + folder.Path() + ": Is a directory"},
      {"another PostScript file", other,
       "pictures and drawings cannot be made: " + other + " is not the head of their programs"},
      {"no place to look", "", "pictures and drawings cannot be made: starttext.ps cannot be found"},
  };
  for (const Case& c : kCases) EXPECT_EQ(PrologFault(c.path), c.fault) << c.what;
}

}  // namespace
}  // namespace malvo
