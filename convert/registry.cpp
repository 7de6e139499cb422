/*
 * Keeps a case-insensitive cache of one key's text values, backed by the settings file. Open loads
 * the file, creates the key when asked and, unless reopening, enumerates its values. Enumeration
 * stores each value through CRegEntry::SetText while kRegLoading is set, so nothing is written
 * back. Any later SetText calls WriteValue, which reloads the file, sets the one value and saves
 * it. With kRegKeepClosed the key counts as open only during Open and enumeration.
 */
#include "convert/registry.h"

#include <algorithm>

#include "platform/config_store.h"
#include "platform/strings.h"

namespace malvo {

namespace {

/// Value names this long (terminator included) are skipped by the enumeration.
constexpr size_t kMaxEnumeratedName = 260;

// Comparing sizes first skips the lowering when the lengths differ.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ToLowerAscii(a) == ToLowerAscii(b);
}

}  // namespace

CRegEntry::CRegEntry(std::string_view name, CRegistry* owner)
    : name_(name.substr(0, kMaxLength - 1)), registry_(owner) {}

std::string CRegEntry::GetText() {
  // With kRegReenumerate every read reloads the file first; a failed reload leaves the cached text
  // in use.
  if (registry_->Flags() & kRegReenumerate) registry_->Enumerate();
  return type_ == ERegType::kText ? text_ : std::string();
}

bool CRegEntry::SetText(std::string_view text) {
  text_ = std::string(text.substr(0, kMaxLength - 1));
  type_ = ERegType::kText;
  written_ = true;
  // During enumeration the text only goes to the cache; the write goes to the file in full, not
  // cut like the cache.
  if (registry_->Flags() & kRegLoading) return true;
  return registry_->WriteValue(name_, text);
}

CRegistry::CRegistry(uint32_t flags) : flags_(flags), storePath_(CConfigStore::DefaultPath()) {}

CRegistry::~CRegistry() { Close(); }

void CRegistry::Close() {
  open_ = false;
  access_ = 0;
}

bool CRegistry::LoadStore(CConfigStore& store) {
  if (!store.Load()) {
    lastError_ = store.LastError();
    warning_ = "the settings cannot be read (" + store.LastError() + "); the defaults are used";
    return false;
  }
  if (store.MalformedLines() > 0) {
    warning_ = "the settings file " + store.Path() + " is damaged (" + std::to_string(store.MalformedLines()) +
               " unreadable line(s)); what cannot be read is left at its default";
  }
  return true;
}

bool CRegistry::Open(std::string_view keyPath, ERegRoot root, uint32_t access, bool reopen) {
  // A different key clears the cache unless reopening; the same key keeps it, and the new values
  // overwrite entries by name.
  const bool sameKey = !keyPath_.empty() && SameName(keyPath_, keyPath);
  if (!sameKey) {
    if (!reopen) entries_.clear();
    keyPath_ = std::string(keyPath);
  }
  root_ = root;
  Close();
  lastError_.clear();

  uint32_t rights = access;
  // With kRegKeepClosed a first open asks only to query and create, whatever `access` was.
  // WriteValue then writes without checking the rights.
  if ((flags_ & kRegKeepClosed) && !reopen) {
    rights = kRegQueryValue | kRegCreateSubKey;
  } else if (flags_ & kRegCreate) {
    rights |= kRegCreateSubKey;
  }

  CConfigStore store(storePath_);
  if (!LoadStore(store)) return false;
  // A missing key is created and saved at once, so the file holds it even if no value follows.
  if (!store.HasKey(keyPath_)) {
    if (!(flags_ & kRegCreate)) {
      lastError_ = "no key " + keyPath_ + " in " + store.Path();
      return false;
    }
    if (!store.CreateKey(keyPath_) || !store.Save()) {
      lastError_ = keyPath_.empty() ? "no key path" : store.LastError();
      return false;
    }
  }
  open_ = true;
  access_ = rights;
  // A reopen skips enumeration, so the cache keeps what it had.
  if (reopen) return true;
  return EnumerateFrom(store);
}

bool CRegistry::Enumerate() {
  CConfigStore store(storePath_);
  if (!LoadStore(store)) return false;
  if (!store.HasKey(keyPath_)) {
    lastError_ = "no key " + keyPath_ + " in " + store.Path();
    return false;
  }
  return EnumerateFrom(store);
}

bool CRegistry::EnumerateFrom(const CConfigStore& store) {
  const uint32_t saved = flags_;
  // kRegLoading stops SetText from writing. kRegKeepClosed is cleared so the loop runs against the
  // open key; both are restored afterwards.
  flags_ = (flags_ & ~kRegKeepClosed) | kRegLoading;
  for (const ConfigValue& value : store.Values(keyPath_)) {
    // A text is read up to its first NUL; what does not fit the buffers is skipped.
    std::string_view text(value.value.c_str());
    // Names of 259 bytes or more and texts of 2048 bytes or more are left out; a text of 2047
    // bytes is kept.
    if (value.name.size() + 1 >= kMaxEnumeratedName || text.size() + 1 > CRegEntry::kMaxLength) continue;
    Entry(value.name).SetText(text);
  }
  flags_ = saved;
  // With kRegKeepClosed the key is closed again as soon as its values are cached.
  if (flags_ & kRegKeepClosed) Close();
  return true;
}

CRegEntry& CRegistry::Entry(std::string_view name) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const std::unique_ptr<CRegEntry>& entry) { return SameName(entry->Name(), name); });
  if (found != entries_.end()) return **found;
  // Entries are held by unique_ptr, so references handed out earlier stay valid as the vector
  // grows.
  entries_.push_back(std::make_unique<CRegEntry>(name, this));
  return *entries_.back();
}

bool CRegistry::WriteValue(const std::string& name, std::string_view text) {
  lastError_.clear();
  const bool keepClosed = flags_ & kRegKeepClosed;
  // With kRegKeepClosed the open state is not needed; the key must instead exist in the reloaded
  // file.
  if (!keepClosed && (!open_ || !(access_ & kRegSetValue))) {
    lastError_ = "the key " + keyPath_ + " is not open for writing";
    return false;
  }
  CConfigStore store(storePath_);
  if (!store.Load()) {
    // A file that exists but cannot be read is not replaced by one that holds a single value.
    lastError_ = store.LastError();
    return false;
  }
  if (keepClosed && !store.HasKey(keyPath_)) {
    lastError_ = "no key " + keyPath_ + " in " + store.Path();
    return false;
  }
  if (!store.SetText(keyPath_, name, text) || !store.Save()) {
    lastError_ = keyPath_.empty() ? "no key path" : store.LastError();
    return false;
  }
  return true;
}

}  // namespace malvo
