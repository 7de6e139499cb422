#pragma once
// Decisions about recognised text made from measurements; each threshold
// says which measurement chose it.

namespace malvo {

/// Whether a page read upright may be turned: few words, or words read with
/// little confidence, are what a turned page gives. The orientation is then
/// detected and the page read again turned.
bool ShouldCheckOrientation(int words, float meanConfidence);

/// What a page's reading tells about the text on it.
struct RecognizedTextEvidence {
  int words = 0;              ///< words kept
  float meanConfidence = 0;   ///< over the words kept, 0 to 100
  double doubtfulShare = 0;   ///< share of the words' area read with little confidence
  bool scriptCovered = true;  ///< the script seen in the doubtful words is one the languages read (or none was seen)
};

/// What becomes of a page's recognised text.
enum class ERecognizedTextVerdict {
  kKeep,
  kTooFewWords,    ///< a photo or a blank page: nothing worth keeping or telling
  kOtherScript,    ///< most of it is in a script the languages do not read
  kLowConfidence,  ///< read badly: another language, or a poor scan
};

/// Whether the text read from a page is written as its text. Text of another
/// script than the languages read (Chinese read with English data) comes out
/// as strings of Latin letters read with little confidence, which would
/// only add wrong text over the picture: such a page stays its picture.
ERecognizedTextVerdict JudgeRecognizedText(const RecognizedTextEvidence& evidence);

/// Whether a word read with `confidence` is doubtful.
bool IsDoubtfulWord(float confidence);

/// Whether the doubtful words of a page (`doubtfulShare` of its words' area)
/// are enough to ask Tesseract's script detection which script they are in.
bool ShouldIdentifyScript(double doubtfulShare);

/// Whether one recognised word is kept: words read with very little
/// confidence are mostly specks and lines of the picture.
bool IsRecognizedWordKept(float confidence);

/// Whether most words of a page were read as running down or up it (boxes
/// taller than wide, among words of three letters or more): the page is
/// then read again set upright.
bool LooksSideways(int longWords, int tallWords);

/// Whether a reading of the page turned (`turnedScore`: words times mean
/// confidence) replaces the upright one; a page that looked sideways needs
/// less to be turned.
bool TurnedReadingWins(double turnedScore, double uprightScore, bool sideways);

/// Whether a page's text is set in a fixed-pitch face: the width per letter
/// of its words (`spread`: standard deviation over mean, over `words` words
/// of four letters or more read with good confidence) hardly varies.
bool LooksMonospaced(int words, double spread);

/// Whether a word is counted for LooksMonospaced.
bool CountsForPitch(int letters, float confidence);

}  // namespace malvo
