#pragma once
// Pictures of a page as RTF picture shapes: the picture file that the
// picture step made is kept as hexadecimal text and written as JPEG data of
// a page-anchored shape behind the text.

#include <optional>
#include <string>

#include "model/rtf_page.h"
#include "model/rtf_shape.h"

namespace malvo {

/// Stores the picture file of a picture and makes its hexadecimal text file;
/// false when no text file could be made (`hexFile` then stays as it was).
bool SetPictureFile(CRtfImage& picture, const std::string& path);

/// Writes the picture file as hexadecimal text ("00ABFF...", upper case, one
/// line) beside it: the path up to its last "." plus ".txt". The text file's
/// path, or nothing when the picture file is missing or unreadable, its path
/// has no ".", or the text file cannot be written.
std::optional<std::string> MakeHexFile(const CRtfImage& picture);

/// Where the picture lies on a page `pageHeight` layout units high: its box
/// in layout units, y growing downwards.
CRect PicturePlace(const CRtfImage& picture, double pageHeight);

/// The picture's shape group for the page: a picture frame (shape type 75)
/// without outline behind the text at the picture's place, holding the
/// picture as JPEG data. "" when the picture has no matrix or no data (a
/// picture file that is missing or empty never gives a broken group).
std::string WritePicture(const CRtfImage& picture, const CRtfPage& page);

}  // namespace malvo
