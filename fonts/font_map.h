#pragma once
// The user's font map file, "xml2rtffont.map": lines "Name=Face" that assign
// an installed face to a font name. Its folder is a configuration value.

#include <string>
#include <string_view>

namespace malvo {

/// The value `valueName` of the configuration key `keyPath` (machine-wide
/// settings); empty when the key or value is missing or longer than 259 characters.
std::string ReadMachineSetting(const std::string& keyPath, const std::string& valueName);

/// The texts after "=" of every line of the file that begins with `name` + "=", joined in file order.
std::string LookupMapFile(const std::string& filePath, std::string_view name);

/// The face the map file assigns to `name`, trimmed; false (and an empty face)
/// when the map folder is not configured or the file has no line for the name.
bool MapFontName(std::string_view name, std::string& face);

/// The configuration key whose value "DLL_FONT" names the map folder; set by every job.
void SetFontMapKey(const std::string& keyPath);
/// Forgets the cached map folder (tests).
void ResetFontMapCache();

}  // namespace malvo
