#include "ocr/recognition_rules.h"

namespace malvo {

namespace {

// Placeholders until measured.
constexpr int kFewWords = 10;
constexpr float kTurnedConfidence = 60;
constexpr int kMinUsableWords = 3;
constexpr float kMinUsableConfidence = 50;
constexpr float kMinWordConfidence = 20;

}  // namespace

bool ShouldCheckOrientation(int words, float meanConfidence) {
  return words < kFewWords || meanConfidence < kTurnedConfidence;
}

bool IsRecognizedTextUsable(int words, float meanConfidence) {
  return words >= kMinUsableWords && meanConfidence >= kMinUsableConfidence;
}

bool IsRecognizedWordKept(float confidence) { return confidence >= kMinWordConfidence; }

}  // namespace malvo
