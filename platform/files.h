#pragma once
// Small file helpers shared by the picture step and the picture writer.

#include <string>

namespace malvo {

/// Reads the whole file into `data`; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& data);
/// True when `path` names a regular file (links followed).
bool IsRegularFile(const std::string& path);
/// True when `path` names a regular file that holds at least one byte.
bool IsNonEmptyFile(const std::string& path);

}  // namespace malvo
