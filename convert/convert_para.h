#pragma once
// Parameters of a conversion run: page selection, format, paths of the job in
// hand, and the progress, status and stop channel back to the front end.

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>

#include "convert/output_format.h"
#include "convert/settings.h"

namespace malvo {

/// Bits of CConvertPara::pageFlags.
enum EPageFlags : uint32_t {
  kAllPages = 1,  ///< every page is converted; selectedPages is not looked at
};

/// The job's parameters, progress sink and stop flag. Front ends derive from
/// it to show progress and status; one instance serves every job of a run.
class CConvertPara {
 public:
  static constexpr int kMaxSelectedPages = 100;

  CConvertPara() = default;
  CConvertPara(const CConvertPara&) = delete;
  CConvertPara& operator=(const CConvertPara&) = delete;
  virtual ~CConvertPara() = default;

  /// Progress of the job in percent, 0 to 100.
  virtual void SetProgress(int32_t percent) {}
  /// A one-line status text.
  virtual void ShowStatus(const std::string& text) {}
  /// A one-line notice about the file in hand that stays to be read (how
  /// much of a damaged file had to be repaired). Shown as a status here.
  virtual void ShowNotice(const std::string& text) { ShowStatus(text); }
  /// Announces the output file of the job in hand.
  virtual void NotifyOutput(const std::string& sourcePath, const std::string& outputPath) {}
  /// Asked by the worker before each file and by the job before each stage
  /// and page: true when the run is to stop. A front end that asks the user
  /// before stopping holds the worker here while the question is open.
  virtual bool StopCheck() { return stopRequested != 0; }

  /// Fills selectedPages from a page list such as "1,3,5-7". Returns false
  /// when the list held more page numbers than fit (the rest is dropped).
  bool ParsePageList(std::string_view text);
  /// True when `page` is one of the selected page numbers (0 and negative numbers never are).
  bool IsPageSelected(int32_t page) const;

  int32_t currentPage = 0;                                 ///< page the page loop is working on
  std::array<int32_t, kMaxSelectedPages> selectedPages{};  ///< chosen page numbers; unused entries 0
  int32_t firstPage = 1;                                   ///< first page of the loop; always 1
  int32_t lastPage = -1;                                   ///< last page; the PDF's page count after extraction
  uint32_t pageFlags = 0;                                  ///< EPageFlags
  int32_t wordFormat = kFormatRtf;                         ///< EOutputFormat
  std::string pdfPath;     ///< full path of the PDF being converted
  std::string tempFolder;  ///< the job's temporary folder ("tmpd")
  std::string baseName;    ///< PDF file name without folder and last extension
  std::string xmlPath;     ///< tempFolder/baseName.xml
  std::string rtfPath;     ///< destFolder/baseName.rtf
  std::string destFolder;  ///< destination folder
  std::string userPassword;   ///< user password given to the engine when not empty
  std::string fontMapKey = kSettingsKey;  ///< configuration key holding "DLL_FONT", the font map folder
  std::string pictureDevice;  ///< rasteriser device of the picture step ("jpeg")
  int32_t skipPictures = 0;   ///< non-zero: the picture step does not run (no images in the output)
  std::string prologPath;     ///< head of the picture programs; empty: the installed starttext.ps
  std::atomic<int32_t> stopRequested{0};  ///< set from another thread or a signal handler to stop the run

  /// Parent folder of the job's "tmpd"; empty: a private folder under the system's temporary folder.
  std::string workDir;
  /// Keep "tmpd" after the job (only with workDir).
  bool keepWork = false;
  /// Where a Word-format job leaves its RTF for a later export; empty: in "tmpd".
  std::string rtfFolder;
  /// Where the layout of every converted page is described; null for none. Not owned.
  std::FILE* layoutDump = nullptr;

  /// The seven preferences: the defaults, then what LoadSettings or the
  /// Settings dialog put here. ApplyPreferences makes them act on the jobs.
  Preferences preferences = DefaultPreferences();
  /// How the document's text is written (ELayoutNumber of rtf/rtf_document.h).
  int32_t layoutNumber = 0;
  /// Which pages have their text recognised in their pictures (EOcrMode of convert/page_recognition.h).
  int32_t ocrMode = 0;
  /// Languages text is recognised in ("eng+deu"); empty: the Language preference's.
  std::string ocrLanguages;

  /// Sets layoutNumber from the Layout preference and skipPictures from ImageFilter.
  void ApplyPreferences();
};

}  // namespace malvo
