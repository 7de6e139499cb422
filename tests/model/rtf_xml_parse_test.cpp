// Tests of model/rtf_xml_parse.cpp: the line-oriented reader of the
// intermediate document.

#include "model/rtf_xml_parse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "fonts/font_name_table.h"
#include "model/rtf_document_model.h"
#include "model/rtf_font_table.h"
#include "model/rtf_page.h"
#include "tests/fonts/fake_font_service.h"
#include "tests/support/test_files.h"

namespace malvo {
namespace {

// A document that records what the reader offers and files, and answers as told.
class CRecordingDocument : public CRtfDocumentModel {
 public:
  // Records the joined word text of every element offered and answers with acceptResult; the
  // expectation checks that the reader has not yet attached a page, because the page is set only
  // once the element has been accepted.
  EAcceptResult AcceptElement(CRtfPage& targetPage, CRtfXmlText* element) override {
    offered.push_back(Text(*element));
    EXPECT_FALSE(element->page) << "the page is set only after acceptance";
    return acceptResult;
  }
  // Called after acceptance with the page already attached; with fileResult 0 it returns 0 without
  // calling the base model, so the element reaches no text store, which is the "filing fails" case
  // of AcceptanceOutcomes; any other value defers to the base model's filing.
  int FileElement(CRtfPage& targetPage, CRtfXmlText* element) override {
    EXPECT_EQ(element->page.get(), &targetPage);
    filed.push_back(Text(*element));
    return fileResult == 0 ? 0 : CRtfDocumentModel::FileElement(targetPage, element);
  }

  // Concatenates the words with no separator, so an element whose data lines held "a" and "b"
  // reads "ab", as in MissingTextEndTakesDataUpToThePageEnd.
  static std::string Text(const CRtfXmlText& element) {
    std::string text;
    for (const TRtfWord<void>* word : element.words) text += word->text;
    return text;
  }
  // Elements filed into the page in hand, in order.
  std::vector<CRtfXmlText*> Flowing() const {
    // Empty when there is no page or the page never got a text store, as after reading a page
    // number the file does not contain.
    std::vector<CRtfXmlText*> out;
    if (page && page->textStore) {
      for (CRtfXmlText* element : page->textStore->flowing) out.push_back(element);
    }
    return out;
  }

  // Defaults let every element be accepted and filed by the base model; the two vectors accumulate
  // across ReadPage calls until a test clears them.
  EAcceptResult acceptResult = EAcceptResult::kAccepted;
  int fileResult = 1;
  std::vector<std::string> offered;
  std::vector<std::string> filed;
};

// kRoot has all four header attributes empty, and kData carries neutral word attributes; tests
// append the word content directly after its closing ">".
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
constexpr const char* kRoot = "<pdf2xml author=\"\" keywords=\"\" date=\"\" subject=\"\">";
constexpr const char* kData =
    "<data cSpace=\"+000.00\" wSpace=\"+0000.00\" hScal=\"100\" style=\"0\" cRise=\"+0000.00\" "
    "cLeading=\"+0000.00\">";

// A 612 by 792 page at top and left 0, so its box is {0, 0, 612, 792}.
std::string PageLine(int number) {
  return "<page pnumber=\"" + std::to_string(number) +
         "\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"792\" pwidth=\"612\" protation=\"0\">";
}

// Width 100 and height 12 with left read after top, so TextLine(10, 20) gives the box {20, 10,
// 120, 22}: right is left plus width and bottom is top plus height.
std::string TextLine(int top, int left = 10, int font = 0) {
  return "<text top=\"" + std::to_string(top) + "\" left=\"" + std::to_string(left) +
         "\" width=\"100\" height=\"12\" font=\"" + std::to_string(font) +
         "\" direction=\"1\" toc=\"0\" Angle=\"0\">";
}

class RtfXmlParseTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the XXXXXX in the buffer and returns the created folder's path, which every
  // file of the fixture is written under.
  RtfXmlParseTest() {
    char pattern[] = "/tmp/rtf_xml_parse_test.XXXXXX";
    folder_ = ::mkdtemp(pattern);
  }
  ~RtfXmlParseTest() override {
    // Removes the folder with every file the test wrote into it.
    std::filesystem::remove_all(folder_);
  }

  // Writes the lines with CR LF ends (as the intermediate writer does) and returns the path.
  std::string Write(std::initializer_list<std::string> lines, const char* end = "\r\n") {
    // The counter gives each call its own name (doc1.xml, doc2.xml, ...), so a test that writes
    // several files does not overwrite an earlier one.
    std::string path = folder_ + "/doc" + std::to_string(++files_) + ".xml";
    // Binary mode keeps the line ends exactly as given, so "\r\n" reaches the file unchanged on
    // every platform.
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << end;
    return path;
  }

  // Opens the reader the way the document does: header, font pass, information.
  std::unique_ptr<CRtfXmlParse> Open(const std::string& path) {
    auto reader = std::make_unique<CRtfXmlParse>(path);
    // The font pass only succeeds when the closing root line is present, as
    // FontPassWithoutRootEndFails and TruncatedFileEndsThePageWithFailure show.
    EXPECT_TRUE(reader->ReadFonts(&doc));
    // Copies the header values into doc.info; if the root line had no closing ">", reader->info
    // stays null and doc.info keeps its empty values.
    reader->CopyInfo(&doc);
    return reader;
  }

  bool Read(CRtfXmlParse& reader, int n) {
    // A fresh page for each call, so margins, places and Flowing() describe only the page just
    // read and nothing left from an earlier call.
    doc.page = std::make_unique<CRtfPage>(&doc, n);
    return reader.ReadPage(&doc, n);
  }

  // Only "Times New Roman" is installed, so results do not depend on the machine.
  test::CFakeFontService fonts_{"Times New Roman"};
  // Declared after fonts_, so the fake is constructed before this scope installs it and is
  // destroyed only after the scope has ended.
  test::CScopedFontService useFonts_{fonts_};
  std::string folder_;
  int files_ = 0;
  CRecordingDocument doc;
};

// A value ends at its first blank even inside quotes: "Jane Q Doe" keeps "Jane" and "Annual
// report" keeps "Annual", while values without blanks come through whole.
TEST_F(RtfXmlParseTest, HeaderValuesEndAtTheFirstBlank) {
  auto reader = Open(Write({kDeclaration,
                            "<pdf2xml author=\"Jane Q Doe\" keywords=\"a,b\" date=\"2008-01-02T03:04:05+00:00\" "
                            "subject=\"Annual report\">",
                            "</pdf2xml>"}));
  EXPECT_EQ(doc.info.author, "Jane");
  EXPECT_EQ(doc.info.keywords, "a,b");
  EXPECT_EQ(doc.info.date, "2008-01-02T03:04:05+00:00");
  EXPECT_EQ(doc.info.subject, "Annual");
}

TEST_F(RtfXmlParseTest, RootWithoutCloseGivesNoInformation) {
  // The root line lacks its closing ">", so it is not taken as the header.
  auto reader = Open(Write({kDeclaration, "<pdf2xml author=\"Jane\"", "</pdf2xml>"}));
  EXPECT_EQ(reader->info, nullptr);
  EXPECT_EQ(doc.info.author, "");
}

// Six fontspec lines give four fonts: id 3 has no closing ">", id 5 comes after "</pdf2xml>", and
// the line without a family still counts.
TEST_F(RtfXmlParseTest, FontPass) {
  auto reader = Open(Write({
      kDeclaration, kRoot, PageLine(1),
      "\t<fontspec id=\"0\" size=\"12\" family=\"Arial Narrow Bold\" alternate=\"\" color=\"#00ff7f\">",
      "\t<fontspec id=\"1\" size=\"0\" family=\"Qwxyz\" alternate=\"\" color=\"#00FF7F\">",
      "  \t <fontspec id=\"2\" size=\"65536\" family=\"Qwxyz\" alternate=\"Alt Face\" color=\"#123\">",
      "\t<fontspec id=\"3\" size=\"12\" family=\"Qwxyz\" alternate=\"\" color=\"#000000\"",  // no ">": not a font
      "\t<fontspec size=\"9\" color=\"#ff0000\" id=\"+012.50\">",                           // attributes in any order
      "</page>", "</pdf2xml>",
      "\t<fontspec id=\"5\" size=\"12\" family=\"Qwxyz\" alternate=\"\" color=\"#000000\">",  // after the end
  }));
  const CRtfFontTable& table = doc.fontTable;
  ASSERT_EQ(table.fonts.GetCount(), 4);

  const CRtfFont* first = table.FindFont(0);
  ASSERT_NE(first, nullptr);
  CRtfFont expectedName;
  // The family value runs to its first blank, so "Arial Narrow Bold" reaches the name table as
  // "Arial".
  expectedName.SetName(MapPdfFontName("Arial"));  // only the first word of the value is mapped
  EXPECT_EQ(first->name, expectedName.name);
  EXPECT_EQ(first->size, 12);
  ASSERT_NE(first->color, nullptr);
  // Index 1 because black holds index 0 and #00ff7f is the first other colour added.
  EXPECT_EQ(first->color->index, 1);

  const CRtfFont* second = table.FindFont(1);
  ASSERT_NE(second, nullptr);
  // A size of 0 falls back to 10 and is marked as defaulted, as CRtfFont::SetSize does.
  EXPECT_EQ(second->size, 10);
  EXPECT_EQ(second->sizeDefaulted, 1);
  EXPECT_EQ(second->color, first->color) << "the same colour in capitals is one entry";

  const CRtfFont* third = table.FindFont(2);
  ASSERT_NE(third, nullptr) << "a fontspec line indented by blanks and tabs is read";
  // 65536 also falls back to 10, and the alternate "Alt Face" keeps only "Alt" because its value
  // stops at the blank.
  EXPECT_EQ(third->size, 10);
  EXPECT_EQ(third->alternate, "Alt");
  EXPECT_EQ(third->color, nullptr) << "three hex digits are no colour";

  EXPECT_EQ(table.FindFont(3), nullptr);
  const CRtfFont* twelve = table.FindFont(12);
  ASSERT_NE(twelve, nullptr) << "the id reads like atoi: +012.50 gives 12";
  EXPECT_EQ(twelve->size, 9);
  // Black at 0, #00ff7f at 1 (shared by ids 0 and 1) and #ff0000 at 2; "#123" adds nothing and the
  // black of ids 3 and 5 is never read.
  EXPECT_EQ(doc.colorTable.GetCount(), 3);
  EXPECT_EQ(table.FindFont(5), nullptr);
}

// The font pass also looks at the letters of each font's text: a face
// that lacks them gives way to one that has them. A name the font name
// table does not know keeps the PDF's own name, so that an installed family
// of that name can be found.
TEST(RtfXmlParseFontsTest, FontPassFindsFacesForNamesAndLetters) {
  test::CFaceFindingFontService fake({"Times New Roman", "Amiri", "Korean Face"});
  // Maps a PDF font name to the installed family a face search would find; names not listed here
  // find nothing.
  fake.families = {{"Amiri-Regular", "Amiri"}};
  fake.lacks = {{"times new roman", {0xD55C}}};
  fake.covering = {{0xD55C, "Korean Face"}};
  test::CScopedFontService scope(fake);
  test::CTempFolder folder;
  const std::string path = folder.Write("doc.xml",
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                  "<pdf2xml author=\"\" keywords=\"\" date=\"\" subject=\"\">\r\n"
                  "<page pnumber=\"1\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"1188\" pwidth=\"918\" "
                  "protation=\"0\">\r\n"
                  "\t<fontspec id=\"0\" size=\"12\" family=\"XYZABC+Amiri-Regular\" alternate=\"\" color=\"#000000\">\r\n"
                  "\t<fontspec id=\"1\" size=\"12\" family=\"Batang\" alternate=\"\" color=\"#000000\">\r\n"
                  "<text top=\"100\" left=\"60\" width=\"40\" height=\"12\" font=\"1\" direction=\"1\">\r\n"
                  "<data cSpace=\"+000.00\">\\uc1\\u54620X\r\n"
                  "</text>\r\n"
                  "</page>\r\n"
                  "</pdf2xml>\r\n");
  // A plain model with no page: ReadFonts alone resolves faces, including the letters it reads
  // from the text data of font 1.
  CRtfDocumentModel doc;
  CRtfXmlParse reader(path);
  ASSERT_TRUE(reader.ReadFonts(&doc));
  const CRtfFont* amiri = doc.fontTable.FindFont(0);
  ASSERT_NE(amiri, nullptr);
  // The "XYZABC+" prefix is dropped and the name kept as the PDF gives it, so the families lookup
  // finds Amiri.
  EXPECT_EQ(amiri->name, "Amiri-Regular");
  EXPECT_EQ(amiri->entry->data->name, "Amiri");
  const CRtfFont* batang = doc.fontTable.FindFont(1);
  ASSERT_NE(batang, nullptr);
  // Batang is not installed and would fall to Times New Roman, which lacks the letter of its text,
  // so the covering face takes its place.
  EXPECT_EQ(batang->entry->data->name, "Korean Face");
}

TEST_F(RtfXmlParseTest, FontPassWithoutRootEndFails) {
  // Everything but the closing root line is present, which is enough to make the font pass fail.
  const std::string path = Write({kDeclaration, kRoot, PageLine(1),
                                  "\t<fontspec id=\"0\" size=\"12\" family=\"Qwxyz\" alternate=\"\" color=\"#000000\">",
                                  "</page>"});
  CRtfXmlParse reader(path);
  EXPECT_FALSE(reader.ReadFonts(&doc));
}

TEST_F(RtfXmlParseTest, MissingFile) {
  // Nothing is opened, so every entry point, including the single-line read, reports failure.
  CRtfXmlParse reader(folder_ + "/missing.xml");
  std::string line;
  EXPECT_FALSE(reader.IsOpen());
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_FALSE(reader.ReadFonts(&doc));
  EXPECT_FALSE(Read(reader, 1));
}

TEST_F(RtfXmlParseTest, PageTextAndWordAttributes) {
  auto reader = Open(Write({
      kDeclaration, kRoot,
      "<page pnumber=\"1\" pposition=\"absolute\" ptop=\"0\" pleft=\"0\" pheight=\"792\" pwidth=\"3000\" "
      "protation=\"90\">",
      "\t<fontspec id=\"4\" size=\"14\" family=\"Qwxyz\" alternate=\"\" color=\"#ff0000\">",
      "<margin mleft=\"0060\" mtop=\"+0012\" mbottom=\"-005\" mright=\"+0010\">",
      "<text width=\"100\" height=\"12\" top=\"30\" left=\"40\" font=\"4\" direction=\"3\" toc=\"257\" Angle=\"-90\">",
      "<data cSpace=\"+500.00\" wSpace=\"-0120.00\" hScal=\"200\" style=\"2\" cRise=\"-003.70\" "
      "cLeading=\"+0012.00\">Text",
      "</text>",
      "<text top=\"50\" left=\"40\" width=\"80\" height=\"12\" direction=\"1\">",  // no font attribute
      std::string(kData) + "Plain",
      "</text>",
      "<text top=\"70\" left=\"40\" width=\"80\" height=\"12\" font=\"99\" direction=\"7\">",  // unknown font id
      std::string(kData) + "Unknown",
      "</text>",
      "</page>", "</pdf2xml>",
  }));
  ASSERT_TRUE(Read(*reader, 1));
  const CRtfPage& page = *doc.page;
  // Width 3000 is expected to be clamped to 2375, while height 792 is kept as given.
  EXPECT_EQ(page.box, (CRect{0, 0, 2375, 792})) << "width 3000 is clamped";
  EXPECT_EQ(page.rotation, 90);
  EXPECT_EQ(page.margins.left, 50);
  EXPECT_EQ(page.margins.top, 12);
  EXPECT_EQ(page.margins.bottom, 50) << "a negative margin becomes 50";
  EXPECT_EQ(page.margins.right, 10);
  EXPECT_EQ(reader->pageNumber, 1);

  // All three elements are kept, including the one without a font attribute and the one naming an
  // unknown font id.
  std::vector<CRtfXmlText*> elements = doc.Flowing();
  ASSERT_EQ(elements.size(), 3u);
  const CRtfXmlText& text = *elements[0];
  // width and height come before left and top: they are added to 0.
  EXPECT_EQ(text.box, (CRect{40, 30, 100, 12}));
  // Direction 3 gives rotation 270; direction 1 gives 0 and direction 4 gives 90 in the next test.
  EXPECT_EQ(text.rotation, 270);
  // toc 257 is expected to read as 1.
  EXPECT_EQ(text.toc, 1);
  EXPECT_EQ(text.angle, -90);
  // Qwxyz falls back to the default entry at index 0, and colour index 1 is #ff0000, the first
  // colour after black.
  EXPECT_EQ(text.fontIndex, 0);
  EXPECT_EQ(text.fontSize, 14);
  EXPECT_EQ(text.colorIndex, 1);
  EXPECT_EQ(text.colorTable, &doc.colorTable);
  EXPECT_EQ(text.fontTable, &doc.fontTable);
  // Qwxyz is neither in the name table nor installed: the default face
  // stands in for it. (Before, the table itself made it Times New Roman.)
  EXPECT_EQ(text.fontSubstituted, 1);
  ASSERT_EQ(text.words.GetCount(), 1);
  const TRtfWord<void>& word = *text.words.GetHead();
  EXPECT_EQ(word.text, "Text");
  EXPECT_EQ(word.charSpace, 500);
  EXPECT_EQ(word.wordSpace, -120);
  // 200 does not fit in 8 signed bits and wraps to 200 - 256 = -56.
  EXPECT_EQ(word.hScale, -56) << "hScal 200 in 8 signed bits";
  EXPECT_EQ(word.style, 2);
  EXPECT_EQ(word.rise, -3.0f) << "the fraction is dropped";
  EXPECT_EQ(word.leading, 12.0f);
  EXPECT_EQ(word.fontSize, 14);
  EXPECT_EQ(word.colorIndex, 1);
  EXPECT_EQ(word.owner.get(), &text);

  // Both the missing font attribute and the unknown id 99 leave size 10, index 0 and colour 0; the
  // unknown direction 7 also gives rotation 0.
  for (const CRtfXmlText* fallback : {elements[1], elements[2]}) {
    EXPECT_EQ(fallback->fontIndex, 0);
    EXPECT_EQ(fallback->fontSize, 10);
    EXPECT_EQ(fallback->colorIndex, 0);
    EXPECT_EQ(fallback->colorTable, nullptr);
    EXPECT_EQ(fallback->fontSubstituted, 0);
    EXPECT_EQ(fallback->words.GetHead()->fontSize, 10);
    EXPECT_EQ(fallback->rotation, 0);
  }
  // The two fallbacks differ in one way only: a text line without a font attribute gets no font
  // table, while an unknown id still gets the document's table.
  EXPECT_EQ(elements[1]->fontTable, nullptr);
  EXPECT_EQ(elements[2]->fontTable, &doc.fontTable);
}

TEST_F(RtfXmlParseTest, AttributeTokensAreKnownByTheirStart) {
  auto reader = Open(Write({
      kDeclaration, kRoot,
      // "width=" is no page key; "xpwidth=" does not start with "pwidth=".
      "<page  pnumber=\"1\" width=\"5\" xpwidth=\"7\" pwidth=\"300\"   pheight=\"400\">",
      "\t<fontspec id=\"2\" size=\"11\" family=\"Arial\" alternate=\"\" color=\"#0000ff\">",
      // Keys are case-sensitive and must start their token; a value runs to
      // the next blank, so "left=" takes "5extra=1" and reads 5; keys of other
      // elements ("size=", "id=", "mleft=") are ignored on a text line.
      "<text mytop=\"99\" TOP=\"77\" top=\"30\" left=\"5\"extra=\"1\" size=\"40\" id=\"9\" mleft=\"3\" "
      "width=\"20\"  height=\"8\" font=\"2\"x direction=\"4\" angle=\"45\" Angle=\"10\" toc=\"2\">",
      // Only the part up to the first ">" carries attributes; "top=" is no word key.
      "<data top=\"50\" style=\"1\" xstyle=\"2\" hScal=\"120\" cRise=\"3\">a style=\"2\" b",
      "</text>",
      "</page>", "</pdf2xml>",
  }));
  ASSERT_TRUE(Read(*reader, 1));
  // Only pwidth and pheight are taken; "width=5" and "xpwidth=7" leave the box untouched.
  EXPECT_EQ(doc.page->box, (CRect{0, 0, 300, 400}));
  std::vector<CRtfXmlText*> elements = doc.Flowing();
  ASSERT_EQ(elements.size(), 1u);
  const CRtfXmlText& text = *elements[0];
  // "mytop" and "TOP" are ignored, so top is 30; left 5 plus width 20 gives right 25, and top 30
  // plus height 8 gives bottom 38.
  EXPECT_EQ(text.box, (CRect{5, 30, 25, 38}));
  EXPECT_EQ(text.rotation, 90);
  // The lowercase "angle=45" is no key; only "Angle=10" is read.
  EXPECT_EQ(text.angle, 10);
  EXPECT_EQ(text.toc, 2);
  EXPECT_EQ(text.fontSize, 11) << "\"2x\" reads as font id 2";
  EXPECT_EQ(text.fontIndex, 0);
  EXPECT_EQ(text.fontSubstituted, 1) << "Arial is not installed here: the default font stands in";
  EXPECT_EQ(text.colorIndex, 1);
  // The text line's "mleft=" is not applied to the page margins.
  EXPECT_EQ(doc.page->margins.left, 0);
  const TRtfWord<void>& word = *text.words.GetHead();
  // Everything after the first ">" is word text, so "style=\"2\"" stays in the text while the
  // tag's style=1 is used and "xstyle=" is ignored.
  EXPECT_EQ(word.text, "a style=\"2\" b");
  EXPECT_EQ(word.style, 1);
  EXPECT_EQ(word.hScale, 120);
  EXPECT_EQ(word.rise, 3.0f);
}

// Regression: page edges of a corrupted intermediate overflowed (undefined
// behaviour) here and later in layout; coordinates are bounded when read.
TEST_F(RtfXmlParseTest, CoordinatesOfCorruptedFileAreBounded) {
  auto reader = Open(Write({kDeclaration, kRoot,
                            "<page pnumber=\"1\" ptop=\"-2147483648\" pleft=\"2147483647\" pheight=\"-1\" "
                            "pwidth=\"5\">",
                            "<text top=\"2147483647\" left=\"-2147483648\" width=\"2147483647\" height=\"-5\" "
                            "font=\"0\">",
                            "<data>x", "</text>", "</page>", "</pdf2xml>"}));
  ASSERT_TRUE(Read(*reader, 1));
  // ptop is read first and bounded to -kMaxCoordinate, and bottom is top plus height -1, which
  // gives -kMaxCoordinate - 1.
  EXPECT_EQ(doc.page->box, (CRect{kMaxCoordinate, -kMaxCoordinate, CRtfPage::kMaxPageExtent, -kMaxCoordinate - 1}));
  ASSERT_TRUE(doc.page->textStore);
  ASSERT_EQ(doc.page->textStore->flowing.GetCount(), 1);
  // Left -2147483648 is bounded to -kMaxCoordinate, and adding the width bounded to kMaxCoordinate
  // gives right 0; top kMaxCoordinate plus height -5 gives bottom kMaxCoordinate - 5.
  EXPECT_EQ(doc.page->textStore->flowing.GetHead()->box, (CRect{-kMaxCoordinate, kMaxCoordinate, 0, kMaxCoordinate - 5}));
}

TEST_F(RtfXmlParseTest, WordTextDecoding) {
  struct Case {
    const char* content;
    const char* expected;
  };
  constexpr Case kCases[] = {
      {"a&lt;b &amp; &quot;c&quot;", "a<b & \"c\""},
      {"&amp;lt;", "<"},  // replacements run one after the other
      {"&amp;quot;", "\""},
      {"quot;", "\""},
      {"&amp;gt;x", ">x"},
      {"{x}", "\\{x\\}"},
      {"x > y", "x > y"},  // only the first ">" of the line ends the tag
      {"\\uc1\\u8364X", "\\uc1\\u8364X"},
      {"", " "},  // nothing after the tag is one blank
  };
  std::vector<std::string> lines = {kDeclaration, kRoot, PageLine(1)};
  for (const Case& c : kCases) {
    lines.push_back(TextLine(10));
    lines.push_back(std::string(kData) + c.content);
    // Each element also holds the word "!", so a case whose word is only blanks still leaves its
    // element alive and the elements line up with kCases one to one.
    lines.push_back(std::string(kData) + "!");  // keeps elements of blanks alive
    lines.push_back("</text>");
  }
  lines.push_back("</page>");
  lines.push_back("</pdf2xml>");
  // The lines are built at run time, so they are written here rather than through Write, which
  // takes an initializer list.
  std::string path = folder_ + "/decode.xml";
  {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << "\r\n";
  }
  auto reader = Open(path);
  ASSERT_TRUE(Read(*reader, 1));
  std::vector<CRtfXmlText*> elements = doc.Flowing();
  ASSERT_EQ(elements.size(), std::size(kCases));
  for (size_t i = 0; i < elements.size(); ++i) {
    SCOPED_TRACE(kCases[i].content);
    EXPECT_EQ(elements[i]->words.GetHead()->text, kCases[i].expected);
  }
}

// The first element holds only blanks and the second has no data line; neither of them is ever
// offered to AcceptElement.
TEST_F(RtfXmlParseTest, ElementsOfBlanksOrWithoutWordsAreDropped) {
  auto reader = Open(Write({
      kDeclaration, kRoot, PageLine(1),
      TextLine(10), std::string(kData), std::string(kData) + "  \t ", "</text>",  // only blanks
      TextLine(20), "</text>",                                                      // no data
      TextLine(30), std::string(kData) + " kept ", "</text>",
      "</page>", "</pdf2xml>",
  }));
  ASSERT_TRUE(Read(*reader, 1));
  // The blanks around "kept" stay in the word text.
  EXPECT_EQ(doc.offered, std::vector<std::string>{" kept "});
}

TEST_F(RtfXmlParseTest, AcceptanceOutcomes) {
  const std::string path = Write({kDeclaration, kRoot, PageLine(1), TextLine(10), std::string(kData) + "a",
                                  "</text>", TextLine(20), std::string(kData) + "b", "</text>", "</page>",
                                  "</pdf2xml>"});
  struct Case {
    const char* name;
    EAcceptResult accept;
    int fileResult;
    size_t filed;
    size_t kept;
  };
  // Declined and absorbed elements are never filed; with a failing file step FileElement is still
  // called for both elements, but nothing reaches the page.
  constexpr Case kCases[] = {
      {"accepted", EAcceptResult::kAccepted, 1, 2, 2},
      {"declined", EAcceptResult::kDeclined, 1, 0, 0},
      {"absorbed", EAcceptResult::kAbsorbed, 1, 0, 0},
      {"filing fails", EAcceptResult::kAccepted, 0, 2, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    doc.offered.clear();
    doc.filed.clear();
    doc.acceptResult = c.accept;
    doc.fileResult = c.fileResult;
    // A new reader for each case, because reading the file consumes its lines; the doc is reused,
    // so its records are cleared first.
    CRtfXmlParse reader(path);
    ASSERT_TRUE(reader.ReadFonts(&doc));
    ASSERT_TRUE(Read(reader, 1));
    EXPECT_EQ(doc.offered.size(), 2u);
    EXPECT_EQ(doc.filed.size(), c.filed);
    EXPECT_EQ(doc.Flowing().size(), c.kept);
  }
}

TEST_F(RtfXmlParseTest, LaterPageIsPushedBack) {
  auto reader = Open(Write({kDeclaration, kRoot, PageLine(1), TextLine(10), std::string(kData) + "one", "</text>",
                            "</page>", PageLine(5), TextLine(10), std::string(kData) + "five", "</text>", "</page>",
                            "</pdf2xml>"}));
  ASSERT_TRUE(Read(*reader, 1));
  EXPECT_EQ(doc.filed, std::vector<std::string>{"one"});
  // Page 3 is not in the file: success with nothing read, page 5 stays for later.
  ASSERT_TRUE(Read(*reader, 3));
  // No text store is created, because no element was filed.
  EXPECT_EQ(doc.page->textStore, nullptr);
  // The page number stays 1 because the line for page 5 was pushed back without being taken.
  EXPECT_EQ(reader->pageNumber, 1);
  // Page 4 is missing too and leaves page 5 waiting.
  ASSERT_TRUE(Read(*reader, 4));
  ASSERT_TRUE(Read(*reader, 5));
  EXPECT_EQ(doc.filed, (std::vector<std::string>{"one", "five"}));
  EXPECT_EQ(reader->pageNumber, 5);
  // Past the last page every call meets the pushed-back "</pdf2xml>" and ends at once.
  EXPECT_TRUE(Read(*reader, 6));
  EXPECT_TRUE(Read(*reader, 7));
  EXPECT_EQ(doc.filed.size(), 2u);
}

// Regression: a page selection that leaves out the first pages (say pages 2
// and 3 only) got empty pages, because the call for page 2 ended at the
// "</page>" of the page 1 it was passing over.
TEST_F(RtfXmlParseTest, EarlierPagesArePassedOver) {
  auto reader = Open(Write({kDeclaration, kRoot, PageLine(1), "<margin mleft=\"0040\">", TextLine(10),
                            std::string(kData) + "one", "</text>", "</page>", PageLine(2), TextLine(10),
                            std::string(kData) + "two", "</text>", "</page>", PageLine(3), TextLine(10),
                            std::string(kData) + "three", "</text>", "</page>", "</pdf2xml>"}));
  // The call for page 2 passes over all of page 1, including its closing line.
  ASSERT_TRUE(Read(*reader, 2));
  EXPECT_EQ(doc.filed, std::vector<std::string>{"two"});
  EXPECT_EQ(doc.page->margins.left, 0) << "the margin of page 1 is not applied";
  ASSERT_TRUE(Read(*reader, 3));
  EXPECT_EQ(doc.filed, (std::vector<std::string>{"two", "three"}));
}

// Without "</text>", the second text line starts no new element: its data is added to the first,
// and "</page>" ends that element.
TEST_F(RtfXmlParseTest, MissingTextEndTakesDataUpToThePageEnd) {
  auto reader = Open(Write({kDeclaration, kRoot, PageLine(1), TextLine(10), std::string(kData) + "a",
                            TextLine(20), std::string(kData) + "b", "</page>", PageLine(2), TextLine(10),
                            std::string(kData) + "c", "</text>", "</page>", "</pdf2xml>"}));
  ASSERT_TRUE(Read(*reader, 1));
  // Page 2, which is complete, is read normally afterwards.
  EXPECT_EQ(doc.filed, std::vector<std::string>{"ab"});
  ASSERT_TRUE(Read(*reader, 2));
  EXPECT_EQ(doc.filed, (std::vector<std::string>{"ab", "c"}));
}

// Element lines must begin in the first column, unlike fontspec lines: the indented text line and
// the indented data line "b" are not read, and only "c" is filed.
TEST_F(RtfXmlParseTest, IndentedElementLinesAreNotRead) {
  auto reader = Open(Write({kDeclaration, kRoot, PageLine(1), " " + TextLine(10), std::string(kData) + "a",
                            "</text>", TextLine(20), " " + std::string(kData) + "b", std::string(kData) + "c",
                            "</text>", "</page>", "</pdf2xml>"}));
  ASSERT_TRUE(Read(*reader, 1));
  EXPECT_EQ(doc.filed, std::vector<std::string>{"c"});
}

// Lines end in a bare LF here; the lines given with a trailing "\r" end in CR LF, and empty or
// CR-only lines are skipped.
TEST_F(RtfXmlParseTest, LineFeedOnlyLineEndsAndBlankLines) {
  auto reader = Open(Write({kDeclaration, kRoot, "", PageLine(1), "", TextLine(10), "\r",
                            std::string(kData) + "a\r", "</text>", "</page>", "</pdf2xml>"},
                           "\n"));
  ASSERT_TRUE(Read(*reader, 1));
  // The CR before the line end is not part of the word.
  EXPECT_EQ(doc.filed, std::vector<std::string>{"a"});
}

TEST_F(RtfXmlParseTest, TruncatedFileEndsThePageWithFailure) {
  // Cut everywhere before the closing root line is complete: inside lines, elements and pages.
  const std::string full = std::string(kDeclaration) + "\r\n" + kRoot + "\r\n" + PageLine(1) + "\r\n" +
                           TextLine(10) + "\r\n" + kData + "a\r\n</text>\r\n" + TextLine(20) + "\r\n" + kData +
                           "b\r\n</text>\r\n</page>\r\n</pdf2xml>\r\n";
  // Offset just past the first "</page>", which has 7 characters.
  const size_t pageEnd = full.find("</page>") + 7;
  // Offset just past "</pdf2xml>", which has 10 characters; every cut below it leaves the root
  // unclosed.
  const size_t rootEnd = full.rfind("</pdf2xml>") + 10;
  for (size_t cut = 0; cut < rootEnd; ++cut) {
    SCOPED_TRACE(testing::Message() << "cut at " << cut);
    std::string path = folder_ + "/cut.xml";
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << full.substr(0, cut);
    }
    CRecordingDocument cutDoc;
    CRtfXmlParse reader(path);
    EXPECT_FALSE(reader.ReadFonts(&cutDoc)) << "no closing root line";
    // The page is made by hand, because Open would expect the font pass to succeed.
    cutDoc.page = std::make_unique<CRtfPage>(&cutDoc, 1);
    // Page 1 succeeds exactly when the prefix holds its whole "</page>" line.
    EXPECT_EQ(reader.ReadPage(&cutDoc, 1), cut >= pageEnd) << "true only once page 1 is complete";
    // The file ends before page 2 and before the closing root line, so this call fails.
    EXPECT_FALSE(reader.ReadPage(&cutDoc, 2));
  }
}

TEST_F(RtfXmlParseTest, ReadPageWithoutPageRecordFails) {
  // The fixture's doc gets no page here, because ReadPage is called without Read.
  auto reader = Open(Write({kDeclaration, kRoot, PageLine(1), "</page>", "</pdf2xml>"}));
  EXPECT_FALSE(reader->ReadPage(&doc, 1));
}

}  // namespace
}  // namespace malvo

namespace malvo {
namespace {

// Places of a page: link destinations and outline entries. The title after
// the tag may hold blanks, quotes and what looks like attributes; a name a
// bookmark cannot carry leaves the line out, and a name with a blank keeps
// its first word, as every value does.
TEST_F(RtfXmlParseTest, BookmarkLinesArePlacesOfThePage) {
  auto reader = Open(Write({kDeclaration, kRoot, PageLine(1),
                            "<bookmark name=\"sec_2\" level=\"0\" top=\"120\" left=\"72\"></bookmark>",
                            "<bookmark name=\"Intro\" level=\"2\">The &quot;intro&quot; top=\"5\" {x}</bookmark>",
                            "<bookmark name=\"deep\" level=\"40\" top=\"-7\"></bookmark>",
                            "<bookmark name=\"bad name\" level=\"1\">x</bookmark>",
                            "<bookmark name=\"a&gt;b\" level=\"1\">x</bookmark>", "<bookmark level=\"1\">x</bookmark>",
                            TextLine(10), std::string(kData) + "one", "</text>", "</page>", "</pdf2xml>"}));
  ASSERT_TRUE(Read(*reader, 1));
  const std::vector<CPagePlace>& places = doc.page->places;
  // Six bookmark lines give four places: "a&gt;b" and the line without a name are left out, while
  // "bad name" keeps its first word.
  ASSERT_EQ(places.size(), 4u);
  EXPECT_EQ(places[0].name, "sec_2");
  EXPECT_EQ(places[0].level, 0);
  EXPECT_TRUE(places[0].hasTop);
  EXPECT_EQ(places[0].top, 120);
  EXPECT_EQ(places[0].left, 72);
  EXPECT_EQ(places[1].name, "Intro");
  EXPECT_EQ(places[1].level, 2);
  // The attributes end at the first ">", so the title's "top=" is not read.
  EXPECT_FALSE(places[1].hasTop) << "the title's \"top=\" is no attribute";
  // The title is decoded like word text: entities are replaced and braces escaped.
  EXPECT_EQ(places[1].title, "The \"intro\" top=\"5\" \\{x\\}");
  // Level 40 is expected to be bounded to 9, and the negative top -7 is kept.
  EXPECT_EQ(places[2].level, 9) << "levels are bounded";
  EXPECT_EQ(places[2].top, -7);
  EXPECT_EQ(places[3].name, "bad");
  // Bookmark lines do not become text elements.
  EXPECT_EQ(doc.filed, std::vector<std::string>{"one"});
}

// The page scan reads every page's size and text without the model.
TEST_F(RtfXmlParseTest, ScanPagesReadsEveryPage) {
  auto reader = Open(Write({kDeclaration, kRoot, PageLine(1), TextLine(10, 20), std::string(kData) + "a&amp;",
                            std::string(kData) + "b", "</text>",
                            "<text top=\"5\" left=\"6\" width=\"7\" height=\"8\" font=\"0\" direction=\"3\">",
                            std::string(kData) + "up", "</text>", "<bookmark name=\"x\" level=\"1\">x</bookmark>",
                            "</page>", PageLine(2), "</page>", "</pdf2xml>"}));
  std::vector<ScannedPage> pages;
  // The callback runs once for each page in file order, with no model involved.
  ASSERT_TRUE(reader->ScanPages([&pages](const ScannedPage& page) { pages.push_back(page); }));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].number, 1);
  EXPECT_EQ(pages[0].box, (CRect{0, 0, 612, 792}));
  // The one bookmark line is counted as an outline entry.
  EXPECT_EQ(pages[0].outlineEntries, 1);
  ASSERT_EQ(pages[0].texts.size(), 2u);
  // Left 20 plus width 100 and top 10 plus height 12.
  EXPECT_EQ(pages[0].texts[0].box, (CRect{20, 10, 120, 22}));
  // The two data lines are joined and decoded: "a&amp;" and "b" give "a&b".
  EXPECT_EQ(pages[0].texts[0].text, "a&b");
  // Direction 3 gives rotation 270, as in ReadPage.
  EXPECT_EQ(pages[0].texts[1].rotation, 270);
  // A page with no text lines is still reported.
  EXPECT_TRUE(pages[1].texts.empty());
  // The scan leaves the reader at the start: pages read as before.
  ASSERT_TRUE(Read(*reader, 1));
  // The scan did not consume any lines, so page 1 gives both of its elements.
  EXPECT_EQ(doc.filed, (std::vector<std::string>{"a&b", "up"}));
}

}  // namespace
}  // namespace malvo
