#include "fonts/font_map.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/types.h>

#include "platform/config_store.h"
#include "platform/strings.h"

namespace malvo {

namespace {

/// Size of the buffer a machine setting is read into: a value of 259
/// characters fits with its terminator, a longer one cannot be read.
constexpr size_t kSettingBufferSize = 260;
constexpr const char* kMapFolderValue = "DLL_FONT";
constexpr const char* kMapFileName = "xml2rtffont.map";

std::mutex g_mapMutex;
std::string g_mapKey;     ///< configuration key that holds "DLL_FONT"; guarded by g_mapMutex
std::string g_mapFolder;  ///< cached map folder, empty until a non-empty value was read; guarded by g_mapMutex

/// Closes a stdio file when the lookup leaves.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string ReadMachineSetting(const std::string& keyPath, const std::string& valueName) {
  // The root of the machine settings holds no values.
  if (keyPath.empty()) return {};
  std::optional<std::string> value = ReadConfigText(keyPath, valueName);
  if (!value || value->size() >= kSettingBufferSize) return {};
  // The value is read as a C string: an embedded NUL ends it.
  return value->substr(0, std::strlen(value->c_str()));
}

std::string LookupMapFile(const std::string& filePath, std::string_view name) {
  if (filePath.empty()) return {};
  std::unique_ptr<FILE, FileCloser> file(std::fopen(filePath.c_str(), "r"));
  if (!file) return {};
  std::string result;
  char* buffer = nullptr;  // owned; grown by getline, freed below
  size_t capacity = 0;
  for (;;) {
    ssize_t length = getline(&buffer, &capacity, file.get());
    if (length < 0) break;
    std::string_view line(buffer, static_cast<size_t>(length));
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    // A file written on Windows ends its lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == '=') {
      result.append(line.substr(name.size() + 1));
    }
  }
  std::free(buffer);
  return result;
}

bool MapFontName(std::string_view name, std::string& face) {
  face.clear();
  std::string folder;
  {
    std::lock_guard<std::mutex> lock(g_mapMutex);
    if (g_mapFolder.empty()) g_mapFolder = ReadMachineSetting(g_mapKey, kMapFolderValue);
    folder = g_mapFolder;
  }
  if (folder.empty()) return false;
  face = Trim(LookupMapFile(folder + "/" + kMapFileName, name));
  return !face.empty();
}

void SetFontMapKey(const std::string& keyPath) {
  std::lock_guard<std::mutex> lock(g_mapMutex);
  g_mapKey = keyPath;
}

void ResetFontMapCache() {
  std::lock_guard<std::mutex> lock(g_mapMutex);
  g_mapFolder.clear();
}

}  // namespace malvo
