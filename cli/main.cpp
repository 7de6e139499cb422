// pdf2word: converts PDF files into RTF or Word documents that keep the page layout.

#include <getopt.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli_host.h"
#include "convert/conversion_worker.h"
#include "convert/page_recognition.h"
#include "ocr/text_recognizer.h"
#include "export/rtf2doc.h"

namespace fs = std::filesystem;

namespace {

// The codes the usage text promises. 130 is 128 plus the number of SIGINT.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInterrupted = 130;

// Set only while the worker runs, so a signal outside that span changes nothing.
malvo::CConvertPara* g_para = nullptr;  ///< the run's parameters, for the signal handler; not owned

// Only raises the flag; the worker is left to notice it and stop. The handler then resets the
// signal to its default, so the same signal sent again ends the program at once.
extern "C" void OnStopSignal(int signal) {
  if (g_para != nullptr) g_para->stopRequested = 1;
  // A second signal ends the program at once.
  ::signal(signal, SIG_DFL);
}

void PrintUsage(std::FILE* out) {
  std::fputs(
      "Usage: pdf2word [options] FILE.pdf...\n"
      "Converts PDF files into RTF or Word documents that keep the page layout.\n"
      "\n"
      "  -o, --output-dir DIR   destination folder (default: the current folder); writes DIR/BASE.rtf\n"
      "                         (.doc, .docx)\n"
      "  -f, --format rtf|doc|docx  output format (default rtf); doc and docx need LibreOffice Writer\n"
      "  -p, --pages LIST       pages such as 1,3,5-7 (default: all pages)\n"
      "      --layout flowing|frames|styles|plain\n"
      "                         how the text is laid out (default: the settings' Layout, else flowing)\n"
      "      --no-images        leave the pictures out (default: the settings' ImageFilter)\n"
      "      --images           keep the pictures even when the settings leave them out\n"
      "      --save-settings    store --layout and --no-images/--images as the defaults of later\n"
      "                         runs and of the desktop program (FILE.pdf may then be left out)\n"
      "      --ocr auto|always|never  recognise the text of scanned pages (default auto: the pages\n"
      "                         whose text is missing or unusable; always: every page)\n"
      "      --ocr-lang LANGS   languages of the text recognised, such as eng or eng+deu\n"
      "                         (default: the settings' Language)\n"
      "      --password PW      password for the PDF(s)\n"
      "      --force            replace existing outputs without asking\n"
      "      --work-dir DIR     parent folder of the job's temporary folder \"tmpd\"\n"
      "      --keep-work        keep DIR/tmpd after the job (needs --work-dir)\n"
      "      --dump-layout[=FILE]  describe each page's sections, columns and lines\n"
      "                         (to FILE, or to standard error)\n"
      "  -q, --quiet            no progress or status output\n"
      "  -h, --help             show this help and exit\n"
      "      --version          show the version and exit\n"
      "\n"
      "Exit status: 0 when every file was converted, 1 when any file failed or was\n"
      "skipped, 2 for a usage error, 130 when the run was interrupted.\n",
      out);
}

// Every usage error leaves with exit status 2 after a hint to --help.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "pdf2word: %s\nTry 'pdf2word --help' for more information.\n", message.c_str());
  return kExitUsage;
}

/// A page list holds digits, commas, hyphens and blanks, and selects at least one page.
bool IsValidPageList(const std::string& text) {
  // Checks only the characters and that some digit is present. "1,3,5-7" passes; "-,," and "1;2"
  // fail. The order and meaning of the ranges are left to ParsePageList.
  if (text.find_first_not_of("0123456789,- ") != std::string::npos) return false;
  return text.find_first_of("0123456789") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  // Numbered from 1000, so these codes never collide with a short option's character.
  enum {
    kOptPassword = 1000, kOptForce, kOptWorkDir, kOptKeepWork, kOptVersion, kOptDumpLayout,
    kOptLayout, kOptNoImages, kOptImages, kOptSaveSettings, kOptOcr, kOptOcrLang,
  };
  // The all-zero row ends the table for getopt_long.
  static const option kOptions[] = {
      {"output-dir", required_argument, nullptr, 'o'}, {"format", required_argument, nullptr, 'f'},
      {"pages", required_argument, nullptr, 'p'},      {"password", required_argument, nullptr, kOptPassword},
      {"force", no_argument, nullptr, kOptForce},      {"work-dir", required_argument, nullptr, kOptWorkDir},
      {"keep-work", no_argument, nullptr, kOptKeepWork}, {"quiet", no_argument, nullptr, 'q'},
      {"help", no_argument, nullptr, 'h'},             {"version", no_argument, nullptr, kOptVersion},
      {"dump-layout", optional_argument, nullptr, kOptDumpLayout},
      {"layout", required_argument, nullptr, kOptLayout}, {"no-images", no_argument, nullptr, kOptNoImages},
      {"images", no_argument, nullptr, kOptImages},     {"save-settings", no_argument, nullptr, kOptSaveSettings},
      {"ocr", required_argument, nullptr, kOptOcr},     {"ocr-lang", required_argument, nullptr, kOptOcrLang},
      {nullptr, 0, nullptr, 0},
  };

  malvo::CliOptions options;
  std::string pages;
  std::string format = "rtf";
  bool dumpLayout = false;
  std::string dumpPath;
  std::string layout;
  std::string ocr;
  std::string ocrLanguages;
  // opterr = 0 silences getopt's own messages. The leading ':' in the option string makes a
  // missing value return ':' instead of '?', so a missing value and an unknown option get
  // different messages.
  opterr = 0;
  int opt;
  while ((opt = getopt_long(argc, argv, ":o:f:p:qh", kOptions, nullptr)) != -1) {
    switch (opt) {
      case 'o': options.outputDir = optarg; break;
      case 'f': format = optarg; break;
      case 'p': pages = optarg; break;
      case 'q': options.quiet = true; break;
      case 'h': PrintUsage(stdout); return kExitOk;
      case kOptPassword: options.password = optarg; break;
      case kOptForce: options.force = true; break;
      case kOptWorkDir: options.workDir = optarg; break;
      case kOptKeepWork: options.keepWork = true; break;
      case kOptDumpLayout:
        dumpLayout = true;
        dumpPath = optarg != nullptr ? optarg : "";
        break;
      case kOptLayout: layout = optarg; break;
      case kOptNoImages: options.images = 0; break;
      case kOptImages: options.images = 1; break;
      case kOptSaveSettings: options.saveSettings = true; break;
      case kOptOcr: ocr = optarg; break;
      case kOptOcrLang: ocrLanguages = optarg; break;
      case kOptVersion: std::puts("pdf2word (Malvo PDF To Word) 3.0.0"); return kExitOk;
      // argv[optind - 1] quotes the argument getopt last took, the one at fault.
      case ':': return UsageError(std::string("option '") + argv[optind - 1] + "' needs a value");
      default: return UsageError(std::string("unknown option '") + argv[optind - 1] + "'");
    }
  }
  // Whatever getopt_long left after the options is a PDF file. GNU getopt_long moves the options
  // ahead of the other arguments, so files and options may come in any order.
  for (int i = optind; i < argc; ++i) options.files.emplace_back(argv[i]);
  // With --save-settings alone, no file is needed; the run then ends after saving.
  if (options.files.empty() && !options.saveSettings) return UsageError("no PDF file given");
  if (format != "rtf" && format != "doc" && format != "docx") {
    return UsageError("unknown format '" + format + "' (use rtf, doc or docx)");
  }
  options.format = format == "doc" ? malvo::kFormatDoc : format == "docx" ? malvo::kFormatDocx : malvo::kFormatRtf;
  if (options.keepWork && options.workDir.empty()) return UsageError("--keep-work needs --work-dir");
  // The assignment inside the test stores the layout number. It stays -1 when --layout is not
  // given, so the stored setting is kept.
  if (!layout.empty() && (options.layoutNumber = malvo::LayoutOfName(layout)) < 0) {
    return UsageError("unknown layout '" + layout + "' (use flowing, frames, styles or plain)");
  }

  // Auto unless --ocr names another mode.
  int32_t ocrMode = malvo::kOcrAuto;
  if (!ocr.empty() && (ocrMode = malvo::OcrModeOfName(ocr)) < 0) {
    return UsageError("unknown text recognition mode '" + ocr + "' (use auto, always or never)");
  }
  if (!ocrLanguages.empty()) {
    // A non-empty text describes what is wrong with the language list.
    if (std::string problem = malvo::CheckRecognitionLanguages(ocrLanguages); !problem.empty()) {
      return UsageError(problem);
    }
  }

  // Built only after every option has been checked, so a usage error never draws a progress line.
  malvo::CliConvertPara para(options.quiet);
  para.ocrMode = ocrMode;
  para.ocrLanguages = ocrLanguages;
  std::string warning;
  std::string error;
  // A damaged settings file only warns. A failure to save the settings ends the run with status 1.
  const bool preferencesSet = malvo::SetUpPreferences(options, para, warning, error);
  if (!warning.empty()) std::fprintf(stderr, "pdf2word: warning: %s\n", warning.c_str());
  if (!preferencesSet) {
    std::fprintf(stderr, "pdf2word: %s\n", error.c_str());
    return kExitFailed;
  }
  // A run with --save-settings and no file ends here with status 0.
  if (options.files.empty()) return kExitOk;
  if (pages.empty()) {
    para.pageFlags = malvo::kAllPages;
  } else {
    if (!IsValidPageList(pages)) return UsageError("invalid page list '" + pages + "' (use pages such as 1,3,5-7)");
    // When the list names more pages than kMaxSelectedPages, only a warning is printed and the
    // first ones are converted.
    if (!para.ParsePageList(pages)) {
      std::fprintf(stderr, "pdf2word: warning: only the first %d page numbers of '%s' are converted\n",
                   malvo::CConvertPara::kMaxSelectedPages, pages.c_str());
    }
  }
  // The picture device stays fixed at "jpeg"; no option changes it.
  para.pictureDevice = "jpeg";
  para.workDir = options.workDir;
  para.keepWork = options.keepWork;

  if (!options.outputDir.empty()) {
    std::error_code ec;
    // Creates missing parent folders too. An existing folder is not an error.
    fs::create_directories(options.outputDir, ec);
    if (ec) {
      std::fprintf(stderr, "pdf2word: cannot create the destination folder %s: %s\n", options.outputDir.c_str(),
                   ec.message().c_str());
      return kExitFailed;
    }
  }

  std::FILE* dumpFile = nullptr;
  if (dumpLayout) {
    // With no value or "-", the description goes to standard error. A file is opened with "w", so
    // an existing one is emptied.
    if (dumpPath.empty() || dumpPath == "-") {
      para.layoutDump = stderr;
    } else if ((dumpFile = std::fopen(dumpPath.c_str(), "w")) == nullptr) {
      std::fprintf(stderr, "pdf2word: cannot write the layout description %s: %s\n", dumpPath.c_str(),
                   std::strerror(errno));
      return kExitFailed;
    } else {
      para.layoutDump = dumpFile;
    }
  }

  // The pointer is set before the handlers are installed, so a signal that arrives in between
  // still finds the para.
  g_para = &para;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // SIGINT, SIGTERM and SIGHUP all ask the run to stop after the current work.
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);

  malvo::CCliHost host(options, para);
  malvo::CRtf2Doc exporter(para.workDir);
  // Runs every file of the run before returning.
  malvo::ConversionWorker(host, para, &exporter);
  g_para = nullptr;
  // A failed close is reported but does not change the exit status.
  if (dumpFile != nullptr && std::fclose(dumpFile) != 0) {
    std::fprintf(stderr, "pdf2word: cannot write the layout description %s\n", dumpPath.c_str());
  }

  // A stop outranks the results: the exit status is 130 even when some files were converted.
  if (para.stopRequested) {
    para.EndProgressLine();
    std::fputs("pdf2word: conversion stopped\n", stderr);
    return kExitInterrupted;
  }
  // Status 1 when any file failed or was skipped, since only converted files are counted.
  return host.AllConverted() ? kExitOk : kExitFailed;
}
