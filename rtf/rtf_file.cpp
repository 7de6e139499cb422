#include "rtf/rtf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "model/rtf_page.h"
#include "rtf/rtf_document.h"
#include "rtf/rtf_marks.h"
#include "rtf/rtf_tables.h"

namespace malvo {

namespace {

constexpr uint32_t kDefaultFont = 0;
constexpr uint32_t kAnsiCodePage = 1252;
// Begins every page frame but the first of the file.
constexpr std::string_view kPageBreak = "\\pard\\sect\\sectd\\sbkpage";
// The last page's body loses this paragraph end, so no empty page follows the text.
constexpr std::string_view kTrailingPar = " \\par";
/// The paragraph that holds a page's shapes: one twip high, so it moves no text.
constexpr std::string_view kAnchorParagraph = "\\pard\\plain\\sl-1\\slmult0\\fs2 ";
/// Ends the section of a page's shapes when the text opens with columns.
constexpr std::string_view kShapeSectionEnd = "\\pard\\sect\\sectd\\sbknone";
// Keeps the temporary name within the file-name limit of common file systems.
constexpr size_t kMaxTempStem = 200;
constexpr mode_t kDefaultUmask = 022;

// The process's file-creation mask, read without changing it (umask() can only set it).
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return kDefaultUmask;
}

// Folder of the path and its file name.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string InfoGroup(const RtfDocInfo& info) {
  std::string parts;
  if (!info.author.empty()) parts += "{\\author " + info.author + "}";
  if (!info.subject.empty()) parts += "{\\subject " + info.subject + "}";
  if (!info.keywords.empty()) parts += "{\\operator " + info.keywords + "}";
  if (parts.empty()) return {};
  return "{\\info" + parts + "}\n";
}

std::string Twips(const char* format, double a, double b, double c, double d, double e, double f) {
  char buffer[192];
  std::snprintf(buffer, sizeof buffer, format, ToTwips(a), ToTwips(b), ToTwips(c), ToTwips(d),
                static_cast<uint32_t>(ToTwips(e)), static_cast<uint32_t>(ToTwips(f)));
  return buffer;
}

}  // namespace

CRtfFile::CRtfFile(CRtfDocument* doc, std::string finalPath) : document(doc), path(std::move(finalPath)) {
  auto [folder, name] = SplitPath(path);
  if (name.size() > kMaxTempStem) name.resize(kMaxTempStem);
  tempPath = (folder == "/" ? "" : folder) + "/." + name + ".XXXXXX";
  int fd = ::mkstemp(tempPath.data());
  if (fd < 0) {
    tempPath.clear();
    return;
  }
  // mkstemp creates the file for the owner only; the result should look like any file the user creates.
  ::fchmod(fd, 0666 & ~CurrentUmask());
  file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    ::close(fd);
    ::unlink(tempPath.c_str());
    tempPath.clear();
    return;
  }
  opened = 1;
  ok = doc != nullptr && WriteHeader(*doc) ? 1 : 0;
}

CRtfFile::~CRtfFile() {
  if (!committed) Discard();
}

bool CRtfFile::WriteHeader(CRtfDocument& doc) {
  char start[64];
  std::snprintf(start, sizeof start, "{\\rtf\\ansi\\deff%u\\ansicpg%u\n", kDefaultFont, kAnsiCodePage);
  std::string header = start;
  header += WriteFontTable(doc.fontTable);
  header += WriteColorTable(doc.colorTable);
  if (doc.writeStyleSheet) header += WriteStyleSheet();
  header += InfoGroup(doc.info);
  header += "\\jexpand\\viewkind1\\viewscale100\n";
  return WriteString(header);
}

bool CRtfFile::WriteString(const std::string& text) {
  if (file == nullptr) return false;
  bool good = true;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t feed = text.find('\n', pos);
    size_t end = feed == std::string::npos ? text.size() : feed;
    if (end > pos && std::fwrite(text.data() + pos, 1, end - pos, file) != end - pos) good = false;
    if (feed == std::string::npos) break;
    if (std::fwrite("\r\n", 1, 2, file) != 2) good = false;
    pos = feed + 1;
  }
  if (!good) writeFailed = true;
  return good;
}

std::string CRtfFile::PaperAndMargins(const CRtfPage& page) const {
  const double width = static_cast<double>(page.box.right) - page.box.left;
  const double height = static_cast<double>(page.box.bottom) - page.box.top;
  const CRtfMargins& m = page.margins;
  if (!pageWritten) {
    return Twips("\\paperw%d\\paperh%d\\margl%d\\margr%d\\margt%u\\margb%u\n", width, height, m.left, m.right,
                 m.top, m.bottom);
  }
  char buffer[192];
  std::snprintf(buffer, sizeof buffer, "\\pgwsxn%u\\pghsxn%u\\marglsxn%u\\margrsxn%u\\margtsxn%u\\margbsxn%u",
                static_cast<uint32_t>(ToTwips(width)), static_cast<uint32_t>(ToTwips(height)),
                static_cast<uint32_t>(ToTwips(m.left)), static_cast<uint32_t>(ToTwips(m.right)),
                static_cast<uint32_t>(ToTwips(m.top)), static_cast<uint32_t>(ToTwips(m.bottom)));
  return buffer;
}

bool CRtfFile::WritePage(CRtfDocument* doc, uint32_t modeBits) {
  if (doc == nullptr || !doc->page) return false;
  CRtfPage& page = *doc->page;
  const bool lastPage = (modeBits & kLastPageOfRange) != 0;
  page.firstOutputPage = pageWritten ? 0 : 1;

  std::string out;
  if (pageWritten && (modeBits & kFirstPageOfRange) == 0) out = kPageBreak;
  const std::string graphics = doc->PageGraphics(page);
  std::string body = doc->PageBody(page);
  if (lastPage && body.ends_with(kTrailingPar)) body.resize(body.size() - kTrailingPar.size());
  const std::string frames = doc->PageFrames(page);
  const std::string heads = doc->PageHeads(page);
  // A page whose only text is its header or footer still needs a paragraph of its own.
  if (body.empty() && graphics.empty() && frames.empty() && !heads.empty()) {
    body = std::string(kAnchorParagraph) + (lastPage ? "" : "\\par");
  }
  if (!graphics.empty() || !body.empty() || !frames.empty()) {
    // The paper and margins come first: readers take the document's
    // properties only before any content. Shapes go before the body: placed
    // after a page's last paragraph they would be anchored to the next
    // page's first paragraph and drawn there. They sit in a paragraph of
    // their own, one twip high: a word processor that anchors a picture
    // outside any paragraph gives it an empty line of its own, which pushes
    // the page's text down by that line.
    out += PaperAndMargins(page);
    out += heads;
    if (!graphics.empty() || !frames.empty()) {
      out += kAnchorParagraph;
      out += graphics;
      out += frames;
      // The document's last paragraph mark would open one more line.
      if (!body.empty() || !lastPage) out += "\\par";
      // Shapes anchored in a section of columns make the word processor
      // (LibreOffice) move the sections after it to the next page: the
      // shapes get a section of one column of their own.
      if (!body.empty() && doc->PageBodyOpensWithColumns(page)) {
        out += kShapeSectionEnd;
        if (pageWritten) out += PaperAndMargins(page);
      }
    }
    out += body;
  }

  if (out.empty()) {
    if (pageWritten) return false;
    pageWritten = 1;
    return true;
  }
  if (!WriteString(out)) return false;
  pageWritten = 1;
  return true;
}

bool CRtfFile::Commit() {
  if (file == nullptr) return false;
  bool good = WriteString("}");
  if (std::fflush(file) != 0) good = false;
  if (::fsync(::fileno(file)) != 0) good = false;
  if (std::fclose(file) != 0) good = false;
  file = nullptr;
  if (!good || writeFailed || std::rename(tempPath.c_str(), path.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    tempPath.clear();
    return false;
  }
  committed = true;
  SyncFolder(SplitPath(path).first);
  return true;
}

void CRtfFile::Discard() {
  if (file != nullptr) {
    std::fclose(file);
    file = nullptr;
  }
  if (!tempPath.empty()) {
    ::unlink(tempPath.c_str());
    tempPath.clear();
  }
}

}  // namespace malvo
