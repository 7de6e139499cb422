#pragma once
// The settings store that stands in for the Windows registry: one file per
// user of key paths (sections such as "[SOFTWARE\\ROZAzazuzo]") that hold
// named text values ("Name=Value"). Key paths and value names are compared
// without regard to ASCII case, as the registry compares them. Values are
// byte strings: every byte, NUL and line ends included, survives a round trip.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace malvo {

/// One named text value of a key.
struct ConfigValue {
  std::string name;
  std::string value;
};

/// The keys and values of one settings file, held in memory between Load and Save.
class CConfigStore {
 public:
  /// Name of the settings file inside its folder.
  static constexpr std::string_view kFileName = "settings.conf";

  /// A store for the file at `filePath`; nothing is read until Load.
  explicit CConfigStore(std::string filePath);
  /// A store for the user's settings file (DefaultPath).
  CConfigStore();

  /// $MALVO_CONFIG_DIR/settings.conf when that variable is set (tests), else
  /// $XDG_CONFIG_HOME/malvo-pdf2word/settings.conf, else
  /// ~/.config/malvo-pdf2word/settings.conf.
  static std::string DefaultPath();

  /// Replaces the content with the file's. A missing file gives an empty
  /// store and true; false (store emptied, LastError set) when the file
  /// exists but cannot be read. Malformed lines are skipped.
  bool Load();
  /// Writes the content atomically (temporary file in the same folder,
  /// fsync, rename), creating the folder when needed. False with LastError set on failure.
  bool Save();

  /// Replaces the content with the parsed text; never fails (malformed lines are skipped).
  void Parse(std::string_view text);
  /// Lines the last Load or Parse skipped because they were neither a key, a
  /// value, a comment nor blank: a damaged or foreign file when not zero.
  size_t MalformedLines() const { return malformedLines_; }
  /// The content as the file holds it.
  std::string Serialize() const;

  /// True when the key exists (it may hold no values).
  bool HasKey(std::string_view keyPath) const;
  /// Creates the key when missing. False for an empty key path.
  bool CreateKey(std::string_view keyPath);
  /// The value, or nothing when the key or the value does not exist.
  std::optional<std::string> GetText(std::string_view keyPath, std::string_view name) const;
  /// Stores the value, creating the key and the value when missing (the key
  /// keeps the spelling of its first creation, the value name too). False for an empty key path.
  bool SetText(std::string_view keyPath, std::string_view name, std::string_view value);
  /// Removes the value; false when it did not exist.
  bool RemoveValue(std::string_view keyPath, std::string_view name);
  /// The values of the key in file order; empty when the key does not exist.
  std::vector<ConfigValue> Values(std::string_view keyPath) const;

  const std::string& Path() const { return path_; }
  /// Why the last Load or Save failed: the file and the system's error text.
  const std::string& LastError() const { return lastError_; }

 private:
  /// One key with its values; the indexes keep lookups fast in large (or hostile) files.
  struct Key {
    std::string path;
    std::vector<ConfigValue> values;                    ///< in file order
    std::unordered_map<std::string, size_t> valueIndex;  ///< lower-case name -> position in `values`
  };

  const Key* FindKey(std::string_view keyPath) const;
  Key* FindKey(std::string_view keyPath);
  static ConfigValue* FindValue(Key& key, std::string_view name);

  std::string path_;
  std::vector<Key> keys_;                            ///< in file order
  std::unordered_map<std::string, size_t> keyIndex_;  ///< lower-case path -> position in `keys_`
  std::string lastError_;
  size_t malformedLines_ = 0;
};

/// The value from the user's settings file; nothing when the file, key or value is missing.
std::optional<std::string> ReadConfigText(std::string_view keyPath, std::string_view name);
/// Stores one value in the user's settings file (read, change, atomic write).
bool WriteConfigText(std::string_view keyPath, std::string_view name, std::string_view value);

}  // namespace malvo
