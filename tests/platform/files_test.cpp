// Tests of platform/files.cpp: whole-file reading and the file checks the
// picture step relies on (a picture counts only when its file is not empty).

#include "platform/files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_files.h"

namespace malvo {
namespace {

TEST(FilesTest, ReadsAndChecksFiles) {
  test::CTempFolder folder;
  const std::string data = folder.Write("data.bin", std::string("a\0b\r\n", 5));
  const std::string empty = folder.Write("empty", "");
  struct Case {
    const char* what;
    std::string path;
    bool readable;
    bool regular;
    bool nonEmpty;
  };
  const Case kCases[] = {
      {"bytes, a zero among them", data, true, true, true},
      {"an empty file", empty, true, true, false},
      {"a folder", folder.Path(), false, false, false},
      {"a missing file", folder.File("missing"), false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string read;
    EXPECT_EQ(ReadWholeFile(c.path, read), c.readable);
    EXPECT_EQ(IsRegularFile(c.path), c.regular);
    EXPECT_EQ(IsNonEmptyFile(c.path), c.nonEmpty);
  }
  std::string read;
  ASSERT_TRUE(ReadWholeFile(data, read));
  EXPECT_EQ(read, std::string("a\0b\r\n", 5));
}

}  // namespace
}  // namespace malvo
