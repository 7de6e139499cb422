#pragma once
// Decisions about recognised text made from measurements; each threshold
// says which measurement chose it.

namespace malvo {

/// Whether a page read upright may be turned: few words, or words read with
/// little confidence, are what a turned page gives. The orientation is then
/// detected and the page read again turned.
bool ShouldCheckOrientation(int words, float meanConfidence);

/// Whether the text read from a page is worth keeping: a page of another
/// script than the languages read, or a photo, gives a few words read with
/// little confidence, which would only add wrong text over the picture.
bool IsRecognizedTextUsable(int words, float meanConfidence);

/// Whether one recognised word is kept: words read with very little
/// confidence are mostly specks and lines of the picture.
bool IsRecognizedWordKept(float confidence);

}  // namespace malvo
