/*
 * Exports RTF files to Word documents by running the converter found on PATH headless. ConvertAll
 * resets each item's result, finds the program and creates the private folder, then hands the
 * items of each format to RunBatch; a batch that fails as a whole is retried item by item.
 * RunBatch stages the inputs in a fresh per-start folder, runs the converter with its profile
 * under a time limit that grows with the batch, and checks the leading bytes of each output.
 * PlaceDocument then moves each good output under its final name, and the start folder is removed.
 */
#include "export/rtf2doc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/process.h"
#include "platform/strings.h"

namespace fs = std::filesystem;

namespace malvo {

namespace {

/// How the converter is asked for each format, by the target's extension.
struct WordFormat {
  const char* extension;
  const char* convertTo;  ///< the --convert-to argument: extension and filter name
  std::string_view signature;
};
const WordFormat kFormats[] = {
    {".doc", "doc:MS Word 97", std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)},  // OLE2 compound file
    {".docx", "docx:MS Word 2007 XML", std::string_view("PK\x03\x04", 4)},                 // ZIP package
};

/// The format a target path asks for; .doc for any other extension.
const WordFormat& FormatOf(const std::string& docPath) {
  // Lower-casing lets "Report.DOCX" choose docx; a path with no extension gives an empty string
  // and falls back to .doc.
  const std::string extension = ToLowerAscii(fs::path(docPath).extension().string());
  for (const WordFormat& format : kFormats) {
    if (extension == format.extension) return format;
  }
  return kFormats[0];
}

/// A file URL for a local path, every byte but the unreserved ones and "/" percent-encoded.
std::string FileUrl(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  for (unsigned char c : path) {
    const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (alphanumeric || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      // Each other byte becomes two upper-case hex digits, high nibble then low: a space (0x20)
      // becomes %20.
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// Must be called right after the failing call, before anything else can change errno.
std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: the rename has already succeeded, so a folder that cannot be opened does not
  // change the result.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

/// Copies `source` to a new file `target` (which must not exist) and flushes it to the disk.
bool CopyToNewFile(const std::string& source, const std::string& target) {
  int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  // Created like any file of the user's (mode 0666 less the umask).
  int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  // O_EXCL makes the open fail with EEXIST when the name is taken, which PlaceDocument uses to try
  // the next temporary name.
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(in, buffer, sizeof buffer);
    // A read interrupted by a signal is retried; 0 is end of file and counts as success, while an
    // error ends the copy as failure.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    // Writes may be partial, so the loop resends from `sent` until the chunk is out; a zero or
    // failed write ends it.
    for (ssize_t sent = 0; sent < got && ok;) {
      ssize_t n = ::write(out, buffer + sent, static_cast<size_t>(got - sent));
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      sent += n > 0 ? n : 0;
    }
    if (!ok) break;
  }
  // Keeps the errno of the copy loop across fsync and close, so a failed read or write is reported
  // by its own cause.
  const int savedErrno = errno;
  ok = ok && ::fsync(out) == 0;
  // close comes first in the expression, so it runs even after a failed fsync.
  ok = ::close(out) == 0 && ok;
  ::close(in);
  errno = savedErrno;
  return ok;
}

/// Puts the converter's output in place as `docPath`, in one step: renamed
/// when both lie on one file system, else copied beside the target under a
/// hidden temporary name and renamed. Nothing is left under either name on failure.
bool PlaceDocument(const std::string& output, const std::string& docPath, std::string& message) {
  const fs::path target(docPath);
  // A bare file name has no parent, so the current folder is used for syncing and for the
  // temporary copy.
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  // Within one file system the rename replaces docPath in a single step; EXDEV means output and
  // target lie on different file systems.
  if (::rename(output.c_str(), docPath.c_str()) == 0) {
    SyncFolder(folder);
    return true;
  }
  if (errno != EXDEV) {
    message = ErrnoText("cannot write " + docPath);
    return false;
  }
  std::string name = target.filename().string();
  if (name.size() > 200) name.resize(200);  // within the file-name limit of common file systems
  // The atomic counter with the process id keeps temporary names apart: for "a.doc" in process
  // 4242 the first try is ".a.doc.4242-0".
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = folder + "/." + name + "." + std::to_string(::getpid()) + "-" +
                                  std::to_string(counter++);
    // The copy is complete and flushed before the rename, so docPath is either the old file or the
    // whole new one.
    if (CopyToNewFile(output, temporary)) {
      if (::rename(temporary.c_str(), docPath.c_str()) == 0) {
        SyncFolder(folder);
        return true;
      }
      message = ErrnoText("cannot write " + docPath);
      ::unlink(temporary.c_str());
      return false;
    }
    // Only a taken name is retried with the next number; any other failure ends the placement.
    if (errno == EEXIST) continue;
    message = ErrnoText("cannot write " + docPath);
    ::unlink(temporary.c_str());
    return false;
  }
  // Reached only after 100 taken names.
  message = "cannot write " + docPath + ": no free temporary name in " + folder;
  return false;
}

/// The converter's own words about a failure: its first line that reports an error.
std::string ConverterComplaint(const std::string& errors) {
  // Scans the text line by line; "rror" matches both "Error" and "error".
  size_t start = 0;
  while (start < errors.size()) {
    size_t end = errors.find('\n', start);
    if (end == std::string::npos) end = errors.size();
    std::string_view line = TrimView(std::string_view(errors).substr(start, end - start));
    if (line.find("rror") != std::string_view::npos) return std::string(line);
    start = end + 1;
  }
  // Empty when no line reports an error; the caller then leaves the complaint out.
  return {};
}

}  // namespace

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  // A name with a slash is a path, not a program to look up, so it is refused, as are an empty
  // name and an unset PATH.
  if (path == nullptr || program.empty() || program.find('/') != std::string::npos) return {};
  std::string_view folders(path);
  while (!folders.empty()) {
    size_t colon = folders.find(':');
    std::string_view folder = folders.substr(0, colon);
    // After the last folder the view becomes empty, ending the loop: "/usr/bin:/bin" yields
    // "/usr/bin", then "/bin".
    folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    if (folder.empty()) continue;  // the current folder is never searched
    std::string candidate = std::string(folder) + "/" + program;
    struct stat info {};
    // stat follows links, so a link to the program counts; a folder of that name fails S_ISREG,
    // and a file without execute permission fails access.
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return {};
}

bool IsWordAvailable() { return !FindOnPath(kConverterProgram).empty(); }

bool LooksLikeWordDocument(const std::string& path) {
  // An unknown extension is checked against the .doc signature, as FormatOf chooses.
  const std::string_view signature = FormatOf(path).signature;
  std::ifstream in(path, std::ios::binary);
  std::string head(signature.size(), '\0');
  // A file shorter than the signature fails the read and counts as no document.
  return in.read(head.data(), static_cast<std::streamsize>(head.size())) && head == signature;
}

CRtf2Doc::CRtf2Doc(std::string workParent) : workParent_(std::move(workParent)) {}

bool CRtf2Doc::ConvertRtfToDoc(const std::string& rtfPath, const std::string& docPath, std::string& message) {
  // A batch of one item, which ConvertAll never retries.
  std::vector<DocExportItem> items = {{rtfPath, docPath, false, {}}};
  ConvertAll(items, nullptr);
  message = items[0].message;
  return items[0].done;
}

void CRtf2Doc::ConvertAll(std::vector<DocExportItem>& items, const std::atomic<int32_t>* stop) {
  // Results are reset first, so an item skipped by a stop or an early return keeps no result from
  // an earlier call.
  for (DocExportItem& item : items) {
    item.done = false;
    item.message.clear();
  }
  const std::string program = FindOnPath(kConverterProgram);
  std::string failure;
  if (program.empty()) {
    failure = kNoConverterMessage;
  } else if (!folder_.Create(workParent_)) {
    failure = folder_.Error();
  }
  if (!failure.empty()) {
    // Without a converter or a folder, every item gets the same message and none is converted.
    for (DocExportItem& item : items) item.message = failure;
    return;
  }

  for (const WordFormat& format : kFormats) {
    std::vector<size_t> indexes;
    for (size_t i = 0; i < items.size(); ++i) {
      // Items are grouped by address, because FormatOf returns a reference into kFormats.
      if (&FormatOf(items[i].docPath) == &format) indexes.push_back(i);
    }
    if (indexes.empty()) continue;
    // A batch that succeeded as a whole needs no retry, nor does a batch of one, whose item was
    // already tried alone.
    if (RunBatch(items, indexes, program, stop) || indexes.size() == 1) continue;
    for (size_t i : indexes) {
      // Placed items are not tried again, and a stop ends the retries without touching results.
      if (items[i].done || (stop != nullptr && *stop != 0)) continue;
      RunBatch(items, {i}, program, stop);
    }
  }
}

bool CRtf2Doc::RunBatch(std::vector<DocExportItem>& items, const std::vector<size_t>& indexes,
                        const std::string& program, const std::atomic<int32_t>* stop) {
  const WordFormat& format = FormatOf(items[indexes.front()].docPath);
  // starts_ is incremented first, so the starts get start-1, start-2 and so on; a failed create
  // leaves ec set for the loop below.
  const fs::path start = fs::path(folder_.Path()) / ("start-" + std::to_string(++starts_));
  const fs::path in = start / "in";
  const fs::path out = start / "out";
  std::error_code ec;
  fs::create_directories(in, ec);
  if (!ec) fs::create_directories(out, ec);

  // The converter sees files of plain names of its own; it names its outputs after them.
  std::vector<std::string> argv = {program,
                                   "--headless",
                                   "--invisible",
                                   "--norestore",
                                   "--nologo",
                                   "--nodefault",
                                   "--nolockcheck",
                                   "--nofirststartwizard",
                                   "-env:UserInstallation=" + FileUrl(folder_.Path() + "/profile"),
                                   "--convert-to",
                                   format.convertTo,
                                   "--outdir",
                                   out.string()};
  std::vector<size_t> staged;
  for (size_t i : indexes) {
    // Inputs are named by item index, so item 3 becomes in/3.rtf and its output out/3.doc can be
    // matched back to it.
    const fs::path input = in / (std::to_string(i) + ".rtf");
    std::error_code linkError;
    // A hard link avoids copying; when linking fails, for example across file systems, the file is
    // copied.
    fs::create_hard_link(items[i].rtfPath, input, linkError);
    if (linkError) fs::copy_file(items[i].rtfPath, input, linkError);
    // A folder error fails every item here but leaves nothing staged, so the batch is not counted
    // as failed as a whole and is not retried.
    if (ec || linkError) {
      items[i].message = "cannot prepare " + items[i].rtfPath + " for LibreOffice Writer: " +
                         (ec ? ec : linkError).message();
      continue;
    }
    argv.push_back(input.string());
    staged.push_back(i);
  }

  bool wholeRunFailed = false;
  if (!staged.empty()) {
    ProcessOptions options;
    // The limit grows with the batch: three staged files get 120 + 3 × 60 = 300 seconds.
    options.timeout = kStartLimit + kFileLimit * static_cast<int>(staged.size());
    options.stop = stop;
    const ProcessResult run = RunProcess(argv, options);
    // A stop is not a failure of the whole start, so stopped items are not retried one by one.
    wholeRunFailed = !run.Succeeded() && !run.stopped;
    std::string failure;
    if (!run.started) {
      failure = "cannot start " + program + ": " + run.error;
    } else if (run.stopped) {
      failure = "stopped";
    } else if (run.timedOut) {
      failure = "LibreOffice Writer did not finish within " +
                std::to_string(std::chrono::duration_cast<std::chrono::seconds>(options.timeout).count()) +
                " seconds";
    } else {
      // The failure text is built once and given to every staged item whose output is missing or
      // malformed.
      const std::string complaint = ConverterComplaint(run.errors);
      failure = "LibreOffice Writer did not convert the RTF";
      if (run.exitCode != 0) failure += " (exit status " + std::to_string(run.exitCode) + ")";
      if (!complaint.empty()) failure += ": " + complaint;
    }
    for (size_t i : staged) {
      DocExportItem& item = items[i];
      // The converter names its output after the input: 3.rtf becomes 3.doc or 3.docx.
      const std::string output = (out / (std::to_string(i) + format.extension)).string();
      // Outputs of a start that failed as a whole may be cut short: they are not used.
      if (run.Succeeded() && LooksLikeWordDocument(output)) {
        // PlaceDocument sets the message itself when it fails.
        item.done = PlaceDocument(output, item.docPath, item.message);
      } else {
        item.message = "cannot write " + item.docPath + ": " + failure;
      }
    }
  }
  // The start folder with its inputs and leftover outputs is removed whatever happened; errors
  // here are ignored.
  fs::remove_all(start, ec);
  return !wholeRunFailed;
}

}  // namespace malvo
