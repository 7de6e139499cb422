#include "ocr/recognition_rules.h"

namespace malvo {

namespace {

// Placeholders until measured.
constexpr int kFewWords = 10;
constexpr float kTurnedConfidence = 60;
constexpr int kMinUsableWords = 3;
constexpr float kMinUsableConfidence = 50;
constexpr float kMinWordConfidence = 20;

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

bool IsRecognizedTextUsable(int words, float meanConfidence) {
  return words >= kMinUsableWords && meanConfidence >= kMinUsableConfidence;
}

bool IsRecognizedWordKept(float confidence) { return confidence >= kMinWordConfidence; }

}  // namespace malvo
