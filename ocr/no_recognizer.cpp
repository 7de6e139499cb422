// The build without text recognition: scanned pages stay pictures.
#include "ocr/text_recognizer.h"

namespace malvo {

bool TextRecognitionBuiltIn() { return false; }

std::unique_ptr<ITextRecognizer> CreateTextRecognizer(const std::string& /*languages*/, std::string* error) {
  if (error != nullptr) *error = "this program was built without text recognition (Tesseract)";
  return nullptr;
}

}  // namespace malvo
