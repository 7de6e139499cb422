#include "ocr/recognition_rules.h"

namespace malvo {

namespace {

// Placeholders until measured.
constexpr int kFewWords = 10;
constexpr float kTurnedConfidence = 60;
constexpr int kMinUsableWords = 3;
constexpr float kMinWordConfidence = 20;

// Measured on 300-dpi grey pictures of the 39 pages of the peer corpus, of
// the recognition fixtures, of two pages of GPL-3 typeset by LaTeX (one and
// two columns) and of a page of the German Vim tutor (English data; German
// data for the tutor), Tesseract 5.3:
//
// Mean confidence of the words kept: 74.7 to 96.1 on pages of Latin script
// (74.7: upright text beside text boxes turned by 90 degrees; 79.7: a
// table with vertical text in its cells); 48.5 to 53.4 on the pages of
// Chinese alone (a scan of two book pages, four pages of a classification
// table); up to 75.6 on pages that mix them (a cover with an English title
// under a Chinese one).
constexpr float kMinUsableConfidence = 60;
// A word read under this confidence is doubtful. Of the measures tried
// (area read under 50, 60 and 70), the area under 60 parts the two kinds of
// page the most: at most 19.6 % of the words' area on pages of Latin script
// (a report with shaded cells; others 0 to 16.5 %, the German tutor 3.9 %),
// at least 42.8 % on pages mostly of Chinese, Japanese or Korean (the
// cover above 43.1 %, the two book pages 87.6 %, the Korean form 76.2 %).
constexpr float kDoubtfulWordConfidence = 60;
// From this share of doubtful area on, the doubtful words are shown to
// script detection (with the words read well painted out), and a script
// the languages do not read keeps the page a picture. Between the 19.6 %
// and 42.8 % above. Script detection on the whole page called the mixed
// cover Latin and a form in English Cyrillic; on the doubtful words alone
// it named Han, Japanese or Korean on all nine pages of those scripts, and
// Latin on the page with turned text boxes (60.3 % doubtful), which keeps
// its text.
constexpr double kMinForeignShare = 0.3;

// Width per letter, (width) / (letters - 0.2), over words of four letters or
// more read at 60 or better: its spread (standard deviation over mean) on
// 300-dpi scans was 0.023 for a page of Liberation Mono (298 words), 0.131
// and 0.135 for pages of Liberation Serif and of Calibri (437, 191 words).
constexpr double kMaxMonospacedSpread = 0.06;
constexpr int kMinPitchWords = 20;
constexpr int kMinPitchLetters = 4;
constexpr float kMinPitchConfidence = 60;

// A page fed sideways has nearly all its long words tall (the turned
// fixture: all 14), and read upright gives the same words, read as well (18
// words at 93, turned 18 at 94). A page of upright text beside text boxes
// turned by 90 degrees (the peer sample with vertical text) had 42 of 60
// long words tall and is better kept as it is: it is not turned.
constexpr double kSidewaysShare = 0.85;
constexpr double kSidewaysTurnedShare = 0.8;
// A page upside down, read upright, gives few words at low confidence; a
// turned reading must be clearly better to turn a page that was not
// sideways (orientation detection alone turned the sample above).
constexpr double kTurnedGain = 1.5;

}  // namespace

bool LooksSideways(int longWords, int tallWords) { return longWords > 0 && tallWords >= kSidewaysShare * longWords; }

bool TurnedReadingWins(double turnedScore, double uprightScore, bool sideways) {
  return sideways ? turnedScore >= kSidewaysTurnedShare * uprightScore : turnedScore > kTurnedGain * uprightScore;
}

bool LooksMonospaced(int words, double spread) { return words >= kMinPitchWords && spread <= kMaxMonospacedSpread; }

bool CountsForPitch(int letters, float confidence) {
  return letters >= kMinPitchLetters && confidence >= kMinPitchConfidence;
}

bool ShouldCheckOrientation(int words, float meanConfidence) {
  return words < kFewWords || meanConfidence < kTurnedConfidence;
}

ERecognizedTextVerdict JudgeRecognizedText(const RecognizedTextEvidence& evidence) {
  if (evidence.words < kMinUsableWords) return ERecognizedTextVerdict::kTooFewWords;
  if (evidence.doubtfulShare >= kMinForeignShare && !evidence.scriptCovered) {
    return ERecognizedTextVerdict::kOtherScript;
  }
  if (evidence.meanConfidence < kMinUsableConfidence) return ERecognizedTextVerdict::kLowConfidence;
  return ERecognizedTextVerdict::kKeep;
}

bool IsDoubtfulWord(float confidence) { return confidence < kDoubtfulWordConfidence; }

bool ShouldIdentifyScript(double doubtfulShare) { return doubtfulShare >= kMinForeignShare; }

bool IsRecognizedWordKept(float confidence) { return confidence >= kMinWordConfidence; }

}  // namespace malvo
