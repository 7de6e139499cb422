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
