/*
 * Maps direction codes to rotations and creates words: each word is owned through ownedWords_ and
 * also linked into words, whose list owns only its nodes. Pieces makes its list on first call.
 */
#include "model/rtf_xml_text.h"

namespace malvo {

CRtfXmlText::~CRtfXmlText() = default;

void CRtfXmlText::SetDirection(int32_t direction) {
  switch (direction) {
    case 2: rotation = 180; break;
    case 3: rotation = 270; break;
    case 4: rotation = 90; break;
    default: rotation = 0; break;
  }
}

TRtfWord<void>* CRtfXmlText::AddWord() {
  ownedWords_.push_back(std::make_unique<TRtfWord<void>>(this));
  TRtfWord<void>* word = ownedWords_.back().get();
  words.AddTail(word);
  return word;
}

DebugRtfXmlTextList& CRtfXmlText::Pieces() {
  if (!lineList) lineList = std::make_unique<DebugRtfXmlTextList>();
  return *lineList;
}

}  // namespace malvo
