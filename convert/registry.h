#pragma once
// Registry-style access to the settings file: one key, opened with access
// rights, and a cache of its values. Every load and save of the preferences
// goes through it. The settings file (platform/config_store.h) stands in for
// the registry and holds text values only; it is re-read before each
// enumeration and each write, so that values other programs or the user
// stored meanwhile are kept.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace malvo {

class CConfigStore;
class CRegistry;

/// Registry roots. The settings file is per user, so every root addresses it.
enum class ERegRoot { kLocalMachine };

/// Access rights asked for when a key is opened.
enum ERegAccess : uint32_t {
  kRegQueryValue = 1,
  kRegSetValue = 2,
  kRegCreateSubKey = 4,
};

/// CRegistry flags.
enum ERegFlags : uint32_t {
  kRegCreate = 1,       ///< create the key when it does not exist
  kRegKeepClosed = 2,   ///< open the key for each read or write and close it afterwards
  kRegReenumerate = 4,  ///< enumerate the key's values again before every read
  kRegLoading = 8,      ///< set while values are enumerated: storing them does not write them back
};

/// Value types. The settings file holds texts only (REG_SZ).
enum class ERegType { kNone = 0, kText = 1 };

/// One value of a key, cached by its CRegistry.
class CRegEntry {
 public:
  /// Longest value name and longest cached text, terminator included.
  static constexpr size_t kMaxLength = 2048;

  CRegEntry(std::string_view name, CRegistry* owner);
  virtual ~CRegEntry() = default;
  CRegEntry(const CRegEntry&) = delete;
  CRegEntry& operator=(const CRegEntry&) = delete;

  /// The value as text; empty when it has none. With kRegReenumerate the key
  /// is enumerated again first.
  std::string GetText();
  /// Caches the text (cut to kMaxLength - 1 bytes) and, unless the key is
  /// being enumerated, writes the whole text to the settings file. False with
  /// the owner's LastError set when the write fails; the cache holds the text
  /// in any case.
  bool SetText(std::string_view text);

  const std::string& Name() const { return name_; }
  ERegType Type() const { return type_; }
  bool Written() const { return written_; }

 private:
  std::string name_;
  ERegType type_ = ERegType::kNone;
  CRegistry* registry_;  ///< the owner; not owned
  bool written_ = false;  ///< SetText was called
  std::string text_;
};

/// One open key of the settings file with a cache of its values.
class CRegistry {
 public:
  explicit CRegistry(uint32_t flags = 0);
  virtual ~CRegistry();
  CRegistry(const CRegistry&) = delete;
  CRegistry& operator=(const CRegistry&) = delete;

  /// Opens `keyPath` (created first with kRegCreate). With `reopen` false the
  /// values are enumerated into the cache (kept when the same key, compared
  /// without regard to case, was open before) and the result is the
  /// enumeration's. False when the key does not exist (without kRegCreate) or
  /// cannot be created, or the settings file cannot be read; LastError says why.
  bool Open(std::string_view keyPath, ERegRoot root, uint32_t access, bool reopen);
  /// Closes the key; the cache stays.
  void Close();
  bool IsOpen() const { return open_; }

  /// The cached entry `name` (compared without regard to case); a new empty
  /// entry of that name when none exists (nothing is written).
  CRegEntry& Entry(std::string_view name);

  /// Reads every value of the key into the cache. False when the key or the
  /// settings file cannot be read.
  bool Enumerate();

  uint32_t Flags() const { return flags_; }
  const std::string& KeyPath() const { return keyPath_; }
  /// Why the last Open, Enumerate or write failed.
  const std::string& LastError() const { return lastError_; }
  /// Set when the settings file was found damaged or unreadable while
  /// reading: its unreadable values count as missing.
  const std::string& Warning() const { return warning_; }

 private:
  friend class CRegEntry;

  /// Writes one value for an entry (opening the key for it with kRegKeepClosed).
  bool WriteValue(const std::string& name, std::string_view text);
  /// Reads the values of the key from a loaded settings file into the cache.
  bool EnumerateFrom(const CConfigStore& store);
  /// Loads the settings file; notes a damaged file in the warning.
  bool LoadStore(CConfigStore& store);

  bool open_ = false;        ///< the key is open (stands in for the key handle)
  uint32_t access_ = 0;      ///< rights the key is open with
  uint32_t flags_;
  ERegRoot root_ = ERegRoot::kLocalMachine;  ///< kept for callers; every root is the same file
  std::string keyPath_;
  std::vector<std::unique_ptr<CRegEntry>> entries_;
  std::string storePath_;  ///< the settings file, fixed when the registry is made
  std::string lastError_;
  std::string warning_;
};

}  // namespace malvo
