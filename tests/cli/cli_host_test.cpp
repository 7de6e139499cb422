// Tests of cli/cli_host.cpp: how the stored preferences and the options
// --layout, --no-images and --images reach the job's parameters.

#include "cli/cli_host.h"

#include <gtest/gtest.h>

#include <string>

#include "rtf/rtf_document.h"
#include "tests/support/test_files.h"

namespace malvo {
namespace {

// Each case writes its settings, or none, into a fresh folder and sets the two options, where -1
// means not given. It then checks what SetUpPreferences puts into the job's parameters.
TEST(CliPreferencesTest, OptionsOverrideTheStoredPreferences) {
  struct Case {
    const char* what;
    const char* stored;  // the settings file's key, empty for none
    // -1 means the option was not given; the stored value, or the default, applies then.
    int32_t layoutOption;
    int imagesOption;
    int32_t layoutNumber;  // expected in the job's parameters
    int32_t skipPictures;
  };
  const Case kCases[] = {
      {"nothing stored, no options", "", -1, -1, kLayoutFlowing, 0},
      {"the stored default token", "Layout=FLOWING\nImageFilter=No\n", -1, -1, kLayoutFlowing, 0},
      {"stored layout and image filter", "Layout=Plain Text\nImageFilter=Yes\n", -1, -1, kLayoutPlain, 1},
      {"--layout overrides", "Layout=Plain Text\n", kLayoutFrames, -1, kLayoutFrames, 0},
      {"--images overrides", "ImageFilter=Yes\n", -1, 1, kLayoutFlowing, 0},
      {"--no-images", "", kLayoutStyled, 0, kLayoutStyled, 1},
  };
  for (const Case& c : kCases) {
    test::CTempFolder folder;
    test::CScopedEnv env("MALVO_CONFIG_DIR", folder.Path());
    // The file is written only when stored is not empty. Its section header names the key the
    // preferences are read under.
    if (*c.stored) folder.Write("settings.conf", std::string("[SOFTWARE\\\\ROZAzazuzo]\n") + c.stored);
    CliOptions options;
    options.layoutNumber = c.layoutOption;
    options.images = c.imagesOption;
    CConvertPara para;
    std::string warning, error;
    ASSERT_TRUE(SetUpPreferences(options, para, warning, error)) << c.what << ": " << error;
    EXPECT_EQ(para.layoutNumber, c.layoutNumber) << c.what;
    EXPECT_EQ(para.skipPictures, c.skipPictures) << c.what;
    EXPECT_EQ(warning, "") << c.what;
  }
}

TEST(CliPreferencesTest, LayoutNames) {
  EXPECT_EQ(LayoutOfName("flowing"), kLayoutFlowing);
  EXPECT_EQ(LayoutOfName("frames"), kLayoutFrames);
  EXPECT_EQ(LayoutOfName("styles"), kLayoutStyled);
  EXPECT_EQ(LayoutOfName("plain"), kLayoutPlain);
  // Names are matched case-sensitively, so "Plain" and the empty name both give -1.
  EXPECT_EQ(LayoutOfName("Plain"), -1);
  EXPECT_EQ(LayoutOfName(""), -1);
}

}  // namespace
}  // namespace malvo
