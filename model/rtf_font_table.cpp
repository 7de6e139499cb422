/*
 * Builds the colour and font tables. Colours are matched on exact red, green and blue before a new
 * entry is appended. Declared fonts are kept in declaration order, and each is attached to an
 * entry: one shared with an earlier font of the same name, or one found by trying the font's name,
 * its alternate, the installed family for its PDF name and finally the default entry. CoverLetters
 * then moves fonts whose face lacks their collected letters to a covering face, and it only
 * reaches fonts already added.
 */
#include "model/rtf_font_table.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

#include "fonts/font_service.h"
#include "platform/unicode_text.h"

namespace malvo {

namespace {

// Value of the leading hexadecimal digits of a two-character pair (0 when none).
uint8_t HexPair(std::string_view pair) {
  // Stops at the first non-hex character: "7g" gives 7 and "ab" gives 171; two digits give at most
  // 255, so the byte cast loses nothing.
  int value = 0;
  for (char c : pair) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) break;
    value = value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
  }
  return static_cast<uint8_t>(value);
}

/// Letters from Greek on count as another writing system than Latin.
constexpr char32_t kFirstNonLatinLetter = 0x0370;
/// Letters kept of each font's text: enough to tell its writing systems.
constexpr size_t kLettersPerFont = 24;

}  // namespace

CRtfColorTable::CRtfColorTable() { AddColor(0, 0, 0); }

RtfColorData* CRtfColorTable::AddColor(uint8_t red, uint8_t green, uint8_t blue) {
  for (RtfColorData* existing : *this) {
    if (existing->red == red && existing->green == green && existing->blue == blue) return existing;
  }
  owned_.push_back(std::make_unique<RtfColorData>(red, green, blue));
  RtfColorData* color = owned_.back().get();
  // The count is read before AddTail, so black from the constructor gets 0 and the next new colour
  // gets 1.
  color->index = GetCount();
  AddTail(color);
  return color;
}

RtfColorData* CRtfColorTable::AddColorHex(std::string_view text) {
  std::string digits;
  for (char c : text) {
    if (c != '"' && c != '#') digits += c;
  }
  // The six characters are not checked as hex: "12zz56" gives red 18, green 0, blue 86.
  if (digits.size() != 6) return nullptr;
  std::string_view d(digits);
  return AddColor(HexPair(d.substr(0, 2)), HexPair(d.substr(2, 2)), HexPair(d.substr(4, 2)));
}

CRtfFontTable::CRtfFontTable() { SetDefaultFont("Times New Roman"); }

CRtfFontTable::~CRtfFontTable() = default;

TRtfFontData<void>* CRtfFontTable::NewEntry() {
  ownedEntries_.push_back(std::make_unique<TRtfFontData<void>>());
  return ownedEntries_.back().get();
}

bool CRtfFontTable::SetDefaultFont(const std::string& face) {
  if (face.empty()) return false;
  // Reached from the constructor. The entry is created even when the face is not installed, and
  // then keeps an empty name; later calls rename entry 0 in place.
  if (entries.IsEmpty()) {
    TRtfFontData<void>* entry = NewEntry();
    bool named = entry->SetName(face);
    entry->number = 0;
    entries.AddTail(entry);
    return named;
  }
  return entries.GetHead()->SetName(face);
}

TRtfFontData<void>* CRtfFontTable::AddFont(std::unique_ptr<CRtfFont> owned) {
  if (!owned) return nullptr;
  CRtfFont* font = owned.get();
  // Ownership is taken before any return, so the table keeps every declared font, including ones
  // that share an entry.
  ownedFonts_.push_back(std::move(owned));

  CRtfFont* sameName = nullptr;
  for (CRtfFont* earlier : fonts) {
    if (earlier->name == font->name) {
      sameName = earlier;
      break;
    }
  }
  fonts.AddTail(font);
  // A repeated name reuses the earlier font's entry and substituted flag; the result is null only
  // when that entry reference is empty.
  if (sameName != nullptr) {
    font->entry = sameName->entry;
    font->substituted = sameName->substituted;
    return font->entry ? font->entry->data : nullptr;
  }

  // The candidate only probes for a name. The kept entry comes from EntryNamed, so fonts that
  // resolve to one face share one entry.
  auto candidate = std::make_unique<TRtfFontData<void>>();
  bool mapped = false;
  bool named = candidate->SetName(font->name, &mapped);
  // The alternate's face is another face than the font's own, installed or
  // mapped: the font counts as substituted either way.
  bool fromAlternate = false;
  if (!named && !font->alternate.empty()) {
    named = candidate->SetName(font->alternate, &mapped);
    fromAlternate = named;
  }
  // Then the installed family that serves the PDF's own font name (Amiri for
  // Amiri-Regular), or its metric-compatible twin (Latin Modern for CMR10),
  // before the default face.
  bool fromFamily = false;
  if (!named) {
    const std::string family = FontService().InstalledFamilyFor(font->pdfName.empty() ? font->name : font->pdfName);
    named = candidate->SetName(family);
    // A family equal to the font's name apart from case is not counted as a substitution.
    fromFamily = named && strcasecmp(family.c_str(), font->name.c_str()) != 0;
  }

  // No face was found: the font uses the default entry at position 0 and counts as substituted.
  if (!named) {
    font->entry = entries.GetHeadPosition();
    font->substituted = 1;
    return entries.GetHead();
  }
  font->substituted = (mapped || fromAlternate || fromFamily) ? 1 : 0;
  font->entry = EntryNamed(candidate->name);
  return font->entry->data;
}

TNode<TRtfFontData<void>>* CRtfFontTable::EntryNamed(const std::string& face) {
  for (auto pos = entries.GetHeadPosition(); pos != nullptr; pos = pos->next.get()) {
    if (strcasecmp(pos->data->name.c_str(), face.c_str()) == 0) return pos;
  }
  TRtfFontData<void>* entry = NewEntry();
  entry->name = face;
  // The count before appending is the new entry's position, keeping number equal to position.
  entry->number = entries.GetCount();
  return entries.AddTail(entry);
}

void CRtfFontTable::CoverLetters(const CFontLetters& letters) {
  IFontService& service = FontService();
  for (CRtfFont* font : fonts) {
    const std::vector<char32_t>* text = letters.Of(font->number);
    // Fonts without collected letters or without an entry keep their entry.
    if (text == nullptr || !font->entry) continue;
    const std::string& face = font->entry->data->name;
    if (service.FaceCovers(face, *text)) continue;
    const std::string covering = service.FaceCovering(face, *text);
    // An empty answer or the same face leaves the font unchanged.
    if (covering.empty() || strcasecmp(covering.c_str(), face.c_str()) == 0) continue;
    font->entry = EntryNamed(covering);
    font->substituted = 1;
  }
}

void CFontLetters::Add(int32_t fontId, std::string_view runText) {
  // The map slot is made on the first kept letter only, so a run without such letters leaves Of
  // returning null for the font.
  std::vector<char32_t>* known = nullptr;
  ForEachRunChar(runText, [&](char32_t cp) {
    // Letters of writing systems beyond Latin; symbols and punctuation any
    // face's neighbours supply.
    const EBidiClass kind = BidiClassOf(cp);
    // Code points below U+0370 are always dropped; above it, only strongly left-to-right or
    // right-to-left ones count, so a Greek letter is kept while U+2014 is not.
    if (cp < kFirstNonLatinLetter || (kind != EBidiClass::kLeftToRight && kind != EBidiClass::kRightToLeft)) return;
    if (known == nullptr) known = &letters_[fontId];
    // At most 24 distinct letters per font; later new letters are ignored.
    if (known->size() >= kLettersPerFont || std::find(known->begin(), known->end(), cp) != known->end()) return;
    known->push_back(cp);
  });
}

const std::vector<char32_t>* CFontLetters::Of(int32_t fontId) const {
  auto found = letters_.find(fontId);
  return found != letters_.end() ? &found->second : nullptr;
}

CRtfFont* CRtfFontTable::FindFont(int32_t id) const {
  // Linear search, so a repeated id resolves to its earliest declaration.
  for (CRtfFont* font : fonts) {
    if (font->number == id) return font;
  }
  return nullptr;
}

int32_t CRtfFontTable::FontIndexOf(int32_t id) const {
  const CRtfFont* font = FindFont(id);
  // Unknown ids, or a font without an entry, fall back to entry 0, the default face.
  return font != nullptr && font->entry ? font->entry->data->number : 0;
}

int32_t CRtfFontTable::FontSizeOf(int32_t id) const {
  const CRtfFont* font = FindFont(id);
  return font != nullptr && font->size != 0 ? font->size : 10;
}

}  // namespace malvo
