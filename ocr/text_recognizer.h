#pragma once
// Text recognition in a page's picture: the one interface through which the
// conversion job reads scanned pages. The engine behind it (Tesseract) is
// visible only inside this folder, and a build may leave it out.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace malvo {

/// A grey picture of a page: 8 bits a pixel (0 black, 255 white), rows
/// `stride` bytes apart. Not owned.
struct GreyImage {
  const uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  int dpi = 300;
};

/// One recognised word; pixel positions in the upright picture.
struct OcrWord {
  std::u32string text;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  float confidence = 0;  ///< 0 to 100
};

/// One recognised line of words, on one straight baseline.
struct OcrLine {
  double baseline = 0;  ///< y of the baseline in the middle of the line, pixels
  double size = 0;      ///< font size, pixels
  int tallestWord = 0;  ///< height of the tallest word's box, pixels
  std::vector<OcrWord> words;
};

/// Why a recognition ended.
enum class EOcrOutcome {
  kDone,
  kStopped,    ///< the stop flag was set
  kTimedOut,   ///< the time limit passed
  kFailed,     ///< the engine refused the picture
};

/// What a picture holds.
struct OcrPage {
  EOcrOutcome outcome = EOcrOutcome::kDone;
  /// Clockwise quarter turns, in degrees, that set the picture upright; the
  /// lines are in the picture so turned (its width and height swapped for 90 and 270).
  int turn = 0;
  std::vector<OcrLine> lines;
  float meanConfidence = 0;  ///< over the words kept
  bool monospaced = false;   ///< the text is set in a fixed-pitch face
  /// Share (0 to 1) of the area of all words read, kept or not, that was
  /// read with little confidence (DoubtfulWord).
  double doubtfulShare = 0;
  /// The script that Tesseract's script detection sees in those doubtful
  /// words ("Han", "Cyrillic", "Latin"); empty when they were too few to ask
  /// (ShouldIdentifyScript) or it saw none.
  std::string doubtfulScript;
};

/// Reads pictures of pages. One instance serves one thread at a time.
class ITextRecognizer {
 public:
  virtual ~ITextRecognizer() = default;
  /// Reads the text of `image`. Stops early when `stop` (not owned, may be
  /// null) is set or when `timeLimit` has passed.
  virtual OcrPage Recognize(const GreyImage& image, const std::atomic<int32_t>* stop,
                            std::chrono::milliseconds timeLimit) = 0;
};

/// A recogniser for `languages` ("eng", "eng+deu"); null with `error` set
/// when this build has no text recognition or a language's data is missing.
std::unique_ptr<ITextRecognizer> CreateTextRecognizer(const std::string& languages, std::string* error);

/// Whether this build recognises text at all.
bool TextRecognitionBuiltIn();

/// The language codes whose recognition data is installed ("eng", "deu", ...; not "osd").
std::vector<std::string> InstalledRecognitionLanguages();

/// A language the settings offer for recognition: its name there, its code
/// and the Debian package of its data.
struct RecognitionLanguage {
  const char* name;
  const char* code;
  const char* package;
};

/// The languages the settings offer, English first.
const std::vector<RecognitionLanguage>& RecognitionLanguageTable();

/// The code of a language name of the table ("German" gives "deu"), compared
/// without regard to case; empty when it is not in the table.
std::string RecognitionCodeOf(const std::string& name);

/// Whether the languages ("eng+deu") read text of `script`, a script name of
/// Tesseract's script detection ("Latin", "Han", "Cyrillic", ...).
bool LanguagesCoverScript(const std::string& languages, const std::string& script);

/// What to tell a user whose page seems to be in `script`, which `languages`
/// do not cover: the languages that read it, whose data is installed or in
/// which Debian packages it is, and how to choose them.
std::string ScriptAdvice(const std::string& script, const std::string& languages);

/// Why `languages` cannot be used: empty when every code of it ("eng+deu")
/// is installed, else a message naming what is missing and what is installed.
std::string CheckRecognitionLanguages(const std::string& languages);

}  // namespace malvo
