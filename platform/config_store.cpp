/*
 * Keeps a user's settings as bracketed key-path lines followed by Name=Value lines, held in memory
 * as vectors in file order plus lower-case indexes that map each key path or value name to its
 * position. Load reads the whole file and hands it to Parse, which rebuilds keys_ and keyIndex_
 * line by line and undoes the escapes with Unescape. Serialize writes the same layout through
 * Escape, so Parse gives every byte back, and Save writes that text to a temporary file and
 * renames it over the target. Every position stored in an index must point at its entry, so any
 * change to a vector has to update its index too.
 */
#include "platform/config_store.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace malvo {

namespace {

/// Folder below the XDG configuration folder that holds the settings file.
constexpr const char* kAppFolder = "malvo-pdf2word";
/// A settings file larger than this is not a settings file; Load refuses it.
constexpr size_t kMaxFileSize = 64u << 20;
// Every saved file starts with this line; Parse skips it because it begins with '#'.
constexpr const char* kHeader =
    "# Malvo PDF To Word settings. Escapes: \\\\ \\n \\r \\t \\xHH.\n";

/// Key paths and value names are compared in ASCII lower case.
std::string Folded(std::string_view text) {
  // Only A to Z are changed; bytes above 0x7F pass as they are, so "É" and "é" stay different
  // names.
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

/// What a piece of text is, for the characters that must be escaped in it.
enum class EField { kKeyPath, kName, kValue };

// Writes four bytes with upper-case digits: byte 0x1F becomes "\x1F".
void AppendHexEscape(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[c >> 4];
  out += kDigits[c & 15];
}

/// Escapes backslashes, control bytes and the delimiters of the field's line
/// so that the parser gives back exactly `text`.
std::string Escape(std::string_view text, EField field) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The cast to unsigned char makes bytes above 0x7F compare as large values, so they pass
    // unescaped and UTF-8 text stays readable in the file.
    auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '\\': out += "\\\\"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '\t': out += "\\t"; continue;
      default: break;
    }
    bool special = c < 0x20 || c == 0x7F;
    // An unescaped ']' would end the key path at Parse's find(']').
    if (field == EField::kKeyPath && c == ']') special = true;
    // An '=' in a name would be read as the separator, and a leading '[', '#' or ';' would make
    // Parse read the line as a key or a comment: the name "#a" is written "\x23a". Values need
    // neither, since FindSeparator stops at the first '='.
    if (field == EField::kName && (c == '=' || (i == 0 && (c == '[' || c == '#' || c == ';')))) {
      special = true;
    }
    if (special) {
      AppendHexEscape(out, c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Reverses Escape. An escape it does not know stays as it stands.
std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A backslash that ends the text is kept as it stands.
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    char next = text[i + 1];
    switch (next) {
      case '\\': out += '\\'; ++i; continue;
      case 'n': out += '\n'; ++i; continue;
      case 'r': out += '\r'; ++i; continue;
      case 't': out += '\t'; ++i; continue;
      case 'x':
        // Needs two hex digits: "\x4" or "\xZ1" falls through, and the backslash is kept while the
        // characters after it are read as plain text in the next rounds.
        if (i + 3 < text.size() && HexValue(text[i + 2]) >= 0 && HexValue(text[i + 3]) >= 0) {
          out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
          i += 3;
          continue;
        }
        break;
      default: break;
    }
    // An unknown escape such as "\q" keeps its backslash; the 'q' is copied in the next round.
    out += c;
  }
  return out;
}

/// Position of the first '=' that is not part of an escape; npos when none.
size_t FindSeparator(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      // A hand-written "\=" therefore stays part of the name.
      ++i;  // the escaped character is never a separator
    } else if (line[i] == '=') {
      return i;
    }
  }
  return std::string_view::npos;
}

std::string ErrorText(const std::string& what, const std::string& path) {
  // strerror must run right after the failing call, before anything else can change errno.
  return what + " " + path + ": " + std::strerror(errno);
}

/// Creates `folder` and its missing parents (mode 0700). True when it exists afterwards.
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return true;
  struct stat info {};
  // An existing path that is not a folder gives false instead of a mkdir attempt.
  if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  auto slash = folder.find_last_of('/');
  // slash > 0 stops the recursion at the root of an absolute path.
  if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) return false;
  // EEXIST covers a folder created by someone else between the stat and the mkdir.
  return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped; EINTR is
    // retried.
    ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return home;
  struct passwd entry {};
  struct passwd* found = nullptr;
  // If the entry does not fit in this buffer, getpwuid_r fails and the result is empty.
  char buffer[4096];
  if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

CConfigStore::CConfigStore(std::string filePath) : path_(std::move(filePath)) {}

CConfigStore::CConfigStore() : path_(DefaultPath()) {}

std::string CConfigStore::DefaultPath() {
  const char* own = std::getenv("MALVO_CONFIG_DIR");
  // Takes precedence over the XDG and HOME rules.
  if (own != nullptr && *own != '\0') return std::string(own) + "/" + std::string(kFileName);
  // The XDG rules ignore a relative XDG_CONFIG_HOME.
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + kAppFolder + "/" + std::string(kFileName);
  std::string home = HomeFolder();
  // An empty path makes Load give an empty store and makes Save fail with a message.
  if (home.empty()) return {};
  return home + "/.config/" + kAppFolder + "/" + std::string(kFileName);
}

bool CConfigStore::Load() {
  // Everything is cleared first, so a failed Load leaves an empty store.
  keys_.clear();
  keyIndex_.clear();
  lastError_.clear();
  malformedLines_ = 0;
  if (path_.empty()) return true;
  int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // No file, or a parent that is not a folder, counts as empty settings rather than an error.
    if (errno == ENOENT || errno == ENOTDIR) return true;
    lastError_ = ErrorText("cannot open", path_);
    return false;
  }
  std::string content;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      lastError_ = ErrorText("cannot read", path_);
      ok = false;
      break;
    }
    if (got == 0) break;
    // Checked before appending, so content never exceeds kMaxFileSize, and an oversized file is
    // refused whole rather than cut.
    if (content.size() + static_cast<size_t>(got) > kMaxFileSize) {
      lastError_ = "cannot read " + path_ + ": the file is too large";
      ok = false;
      break;
    }
    content.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  if (!ok) return false;
  Parse(content);
  return true;
}

void CConfigStore::Parse(std::string_view text) {
  keys_.clear();
  keyIndex_.clear();
  malformedLines_ = 0;
  Key* current = nullptr;  // not owned: an element of keys_, reset whenever keys_ may grow
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line is read even without a final newline; a final newline does not yield an empty
    // extra line, because start then equals the size.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // A file edited on Windows ends its lines with CR LF; a CR inside a value is escaped.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line[0] == '[') {
      size_t close = line.find(']');
      current = nullptr;
      // current is already null, so each value line after a broken header counts as malformed
      // until the next good header.
      if (close == std::string_view::npos) {  // its values are dropped
        ++malformedLines_;
        continue;
      }
      // Anything after the first ']' on the line is ignored.
      std::string keyPath = Unescape(line.substr(1, close - 1));
      // "[]" gives an empty path, which CreateKey refuses.
      if (!CreateKey(keyPath)) {
        ++malformedLines_;
        continue;
      }
      // The key is looked up after CreateKey because a repeated header, in any case, merges into
      // the earlier key, and because push_back may have moved keys_.
      current = FindKey(keyPath);
      continue;
    }
    size_t separator = FindSeparator(line);
    if (current == nullptr || separator == std::string_view::npos) {  // a value outside any key, or no value
      ++malformedLines_;
      continue;
    }
    std::string name = Unescape(line.substr(0, separator));
    std::string value = Unescape(line.substr(separator + 1));
    // For a repeated name the later line wins, while the value keeps its first position and
    // spelling.
    if (ConfigValue* existing = FindValue(*current, name)) {
      existing->value = std::move(value);
    } else {
      current->valueIndex.emplace(Folded(name), current->values.size());
      current->values.push_back({std::move(name), std::move(value)});
    }
  }
}

std::string CConfigStore::Serialize() const {
  std::string out = kHeader;
  for (const Key& key : keys_) {
    // A key with no values is written as its header alone, and Parse creates it again.
    out += "\n[";
    out += Escape(key.path, EField::kKeyPath);
    out += "]\n";
    for (const ConfigValue& value : key.values) {
      out += Escape(value.name, EField::kName);
      out += '=';
      out += Escape(value.value, EField::kValue);
      out += '\n';
    }
  }
  return out;
}

bool CConfigStore::Save() {
  lastError_.clear();
  if (path_.empty()) {
    lastError_ = "no settings file: neither MALVO_CONFIG_DIR, XDG_CONFIG_HOME nor HOME is set";
    return false;
  }
  auto slash = path_.find_last_of('/');
  // "/a/b/settings.conf" gives "/a/b", "settings.conf" gives "." and "/settings.conf" gives "/".
  std::string folder = slash == std::string::npos ? std::string(".")
                       : slash == 0                 ? std::string("/")
                                                    : path_.substr(0, slash);
  if (!MakeFolders(folder)) {
    lastError_ = ErrorText("cannot create the folder", folder);
    return false;
  }
  // The temporary file sits in the target's folder, so the rename stays on one filesystem and
  // replaces the file in one step.
  std::string temporary = path_ + ".XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    lastError_ = ErrorText("cannot create", temporary);
    return false;
  }
  bool ok = WriteAll(fd, Serialize());
  if (!ok) lastError_ = ErrorText("cannot write", temporary);
  if (ok && fsync(fd) != 0) {
    lastError_ = ErrorText("cannot flush", temporary);
    ok = false;
  }
  // close is always called, but its error only counts when nothing failed before, so the first
  // cause stays in lastError_.
  if (close(fd) != 0 && ok) {
    lastError_ = ErrorText("cannot close", temporary);
    ok = false;
  }
  if (ok && rename(temporary.c_str(), path_.c_str()) != 0) {
    lastError_ = ErrorText("cannot replace", path_);
    ok = false;
  }
  if (!ok) {
    // On any failure the target file is untouched and the temporary one is removed.
    unlink(temporary.c_str());
    return false;
  }
  // Makes the rename itself durable; a failure here loses nothing already written.
  int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    fsync(folderFd);
    close(folderFd);
  }
  return true;
}

const CConfigStore::Key* CConfigStore::FindKey(std::string_view keyPath) const {
  auto found = keyIndex_.find(Folded(keyPath));
  // The pointer is valid until keys_ next grows.
  return found != keyIndex_.end() ? &keys_[found->second] : nullptr;
}

CConfigStore::Key* CConfigStore::FindKey(std::string_view keyPath) {
  return const_cast<Key*>(static_cast<const CConfigStore*>(this)->FindKey(keyPath));
}

ConfigValue* CConfigStore::FindValue(Key& key, std::string_view name) {
  auto found = key.valueIndex.find(Folded(name));
  return found != key.valueIndex.end() ? &key.values[found->second] : nullptr;
}

bool CConfigStore::HasKey(std::string_view keyPath) const { return FindKey(keyPath) != nullptr; }

bool CConfigStore::CreateKey(std::string_view keyPath) {
  if (keyPath.empty()) return false;
  // A path that differs only in case finds the existing entry and keeps that entry's spelling; the
  // result is true either way.
  if (keyIndex_.emplace(Folded(keyPath), keys_.size()).second) keys_.push_back({std::string(keyPath), {}, {}});
  return true;
}

std::optional<std::string> CConfigStore::GetText(std::string_view keyPath, std::string_view name) const {
  const Key* key = FindKey(keyPath);
  if (key == nullptr) return std::nullopt;
  auto found = key->valueIndex.find(Folded(name));
  if (found == key->valueIndex.end()) return std::nullopt;
  return key->values[found->second].value;
}

bool CConfigStore::SetText(std::string_view keyPath, std::string_view name, std::string_view value) {
  if (!CreateKey(keyPath)) return false;
  // Cannot be null, because CreateKey has just made sure the key exists.
  Key* key = FindKey(keyPath);
  if (ConfigValue* existing = FindValue(*key, name)) {
    existing->value = std::string(value);
  } else {
    key->valueIndex.emplace(Folded(name), key->values.size());
    key->values.push_back({std::string(name), std::string(value)});
  }
  return true;
}

bool CConfigStore::RemoveValue(std::string_view keyPath, std::string_view name) {
  Key* key = FindKey(keyPath);
  if (key == nullptr) return false;
  auto found = key->valueIndex.find(Folded(name));
  if (found == key->valueIndex.end()) return false;
  // The erase moves every later value down one place, so the whole index is rebuilt below.
  key->values.erase(key->values.begin() + static_cast<std::ptrdiff_t>(found->second));
  key->valueIndex.clear();
  for (size_t i = 0; i < key->values.size(); ++i) key->valueIndex.emplace(Folded(key->values[i].name), i);
  return true;
}

std::vector<ConfigValue> CConfigStore::Values(std::string_view keyPath) const {
  const Key* key = FindKey(keyPath);
  // Returns a copy, so changes to the store do not affect it.
  return key != nullptr ? key->values : std::vector<ConfigValue>{};
}

std::optional<std::string> ReadConfigText(std::string_view keyPath, std::string_view name) {
  CConfigStore store;
  // An unreadable file gives nothing, the same as a missing value.
  if (!store.Load()) return std::nullopt;
  return store.GetText(keyPath, name);
}

bool WriteConfigText(std::string_view keyPath, std::string_view name, std::string_view value) {
  CConfigStore store;
  // A file that exists but cannot be read is left alone rather than replaced by one value.
  if (!store.Load()) return false;
  // A missing file loads as empty, so the first write creates a file holding this one value.
  return store.SetText(keyPath, name, value) && store.Save();
}

}  // namespace malvo
