#pragma once
// Text recognition in the job: which pages need it, and reading those pages
// in parallel (each worker with its own copy of the PDF and its own
// recogniser) while progress and status go to the job's parameters.

#include <string>
#include <vector>

#include "convert/convert_para.h"
#include "extract/page_text_survey.h"
#include "ocr/text_recognizer.h"

namespace malvo {

/// Which pages have their text recognised (CConvertPara::ocrMode).
enum EOcrMode : int32_t {
  kOcrAuto = 0,    ///< pages whose text is missing or unusable
  kOcrAlways = 1,  ///< every page; the recognised text replaces the page's own
  kOcrNever = 2,
};

/// Whether a page, as the extraction saw it, needs its text recognised:
/// a picture covers most of it and hardly any text lies over that picture,
/// or most of its glyphs have no usable characters.
bool PageNeedsRecognition(const PageTextSurvey& survey);

/// Why a page that needs recognition is not rendered for it (image data
/// too large to decode safely); empty when nothing stands in the way.
std::string RecognitionObstacle(const PageTextSurvey& survey);

/// Whether the text read from a page is written as its text, and why not.
struct ReadingVerdict {
  bool keep = false;
  /// For the page's notice ("it seems to be in Han script ..."); empty when
  /// there is nothing to tell (a few words in a photo: the page keeps its
  /// picture without a word).
  std::string why;
};

/// What becomes of the text read from a page in `languages` ("eng+deu").
ReadingVerdict JudgeReading(const OcrPage& page, const std::string& languages);

/// The pages of `surveys` that `mode` has recognised, among those the job converts.
std::vector<const PageTextSurvey*> PagesToRecognize(const std::vector<PageTextSurvey>& surveys, int32_t mode,
                                                    const CConvertPara& para);

/// The languages text is recognised in: --ocr-lang, else the Language
/// preference's when its data is installed, else English.
std::string RecognitionLanguagesOf(const CConvertPara& para);

/// What recognition gave.
struct RecognitionResult {
  RecognizedText pages;               ///< the pages whose text was read
  std::vector<std::string> skipped;   ///< one message for each page that could not be read
  std::string unavailable;            ///< why nothing could be read (no recogniser); empty otherwise
  bool stopped = false;
};

/// Reads the text of `pages` of the PDF at `pdfPath` (opened with the
/// passwords as the job opens it) on the machine's cores. Shows "Recognising
/// text on page N of M" and the progress through `para`; honours its stop
/// flag within a page.
RecognitionResult RecognizePages(const std::string& pdfPath, const std::string& ownerPassword,
                                 const std::string& userPassword, const std::vector<const PageTextSurvey*>& pages,
                                 int32_t pageCount, CConvertPara& para);

}  // namespace malvo
