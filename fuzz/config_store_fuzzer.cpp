// Fuzz target for the settings file (platform/config_store.cpp) and the
// preferences read from it (convert/registry.cpp, convert/settings.cpp): the
// input is a settings file. What is understood must survive a round trip
// unchanged, and loading the preferences from it must never fail hard.

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "convert/settings.h"
#include "platform/config_store.h"

namespace {

/// The private settings folder of the run, removed when the run ends.
std::string g_folder;

void RemoveFolder() { rmdir(g_folder.c_str()); }

/// The settings file in that folder (each input removes it again).
const std::string& SettingsFile() {
  static const std::string file = [] {
    const char* tmp = getenv("TMPDIR");
    g_folder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/config-store-fuzz-XXXXXX";
    if (mkdtemp(g_folder.data()) == nullptr) abort();
    atexit(RemoveFolder);
    setenv("MALVO_CONFIG_DIR", g_folder.c_str(), 1);
    return g_folder + "/settings.conf";
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace malvo;
  const std::string text(reinterpret_cast<const char*>(data), size);

  CConfigStore store("");
  store.Parse(text);
  const std::string serialized = store.Serialize();
  CConfigStore again("");
  again.Parse(serialized);
  if (again.Serialize() != serialized || again.MalformedLines() != 0) abort();

  // The same text as the user's settings file, read as a conversion reads it.
  const std::string& file = SettingsFile();
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
  Preferences preferences = DefaultPreferences();
  std::string warning;
  ResetSettingsWarning();
  LoadSettings(preferences, &warning);
  const int32_t layout = LayoutNumberOf(preferences.layout);
  if (layout < 0 || layout > 3) abort();
  ShownTexts(LoadDialogSettings("/opt/", &warning));
  unlink(file.c_str());
  return 0;
}
