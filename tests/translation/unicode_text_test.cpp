// The text translation and Unicode: every character of the source that is no known word
// comes into the translation as it is, letters of any script keep their word together,
// and translation files of the older CP437 form are still continued.
#include <gtest/gtest.h>

#include <functional>

#include "platform/cp437.h"
#include "platform/reset.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;
using platform::headless::HeadlessDevices;

const std::vector<std::string> kEnglish = {
    "the*0t*der/die/das", "house*0s*Haus",    "house of cards*0s*Kartenhaus",
    "car*0s*Auto/Wagen",  "is*0v*ist",        "red*0a*rot",
    "old*0a*alt",         "street*0s*Straße", "dictionary*0s*Wörterbuch",
    "goes*0v*fährt",      "to*0r*zu",         "father*0s*Vater",
    "of*0r*von",          "and*0k*und",       "café*0s*Café",
    "ve*0s*Venezuela",    "k*0s*Kalium",      "e*0s*E",
    "or*0k*oder",         "n*0s*Stickstoff",  "dz*0s*Dutzend"};

// A UTF-8 text with every kind of character: typographic signs, Latin Extended, Greek,
// Cyrillic, CJK, an emoji, a combining accent, CR LF and LF, after a byte-order mark
// (which marks the file's encoding and is no text); and bytes that are no UTF-8 (a "€"
// cut short, a byte of its own after a word), which stay the bytes they are.
const std::string kMixed =
    "\xEF\xBB\xBFThe car is red – „Dvořák“ … 10 € \xE2\x82 ½ ‚x‘ — ẞ\r\n"
    "the house of cards: Ελλάδα, Москва, 東京 😀 e\u0301 café naïve señor Łódź\n"
    "    the street’s car\xFF ↑ is old.\r\n"
    "Antonín and Ærø goes to the dictionary; ĳ © ™ §\n";

const std::string kMixedTranslation =
    "Der Auto ist rot – „Dvořák“ … 10 € \xE2\x82 ½ ‚x‘ — ẞ\r\n"
    "der Kartenhaus: Ελλάδα, Москва, 東京 😀 e\u0301 Café naïve señor Łódź\r\n"
    "    der Straßes Auto\xFF ↑ ist alt.\r\n"
    "Antonín und Ærø fährt zu der Wörterbuch; ĳ © ™ §";

// Translates `source` once with Esc after every word, continued every time (every other
// time as in a new run of the program), until it is done; `older` may rewrite the
// translation file after each interruption.
std::string TranslatedInPieces(const Options& o, const std::vector<std::string>& dictionary,
                               const std::string& source,
                               const std::function<std::string(const std::string&)>& older = {}) {
  Session s;
  Configure(o);
  BuildDictionary(s, dictionary);
  s.Dir().Write("text.txt", source);
  std::string name = "text.txt";
  for (int runs = 0; runs < 500; ++runs) {
    s.Devices().Reset();
    s.Devices().SetWhenEmpty(HeadlessDevices::WhenEmpty::PressEnter);
    s.PressAfterPolls(1, keys::Esc);
    s.Run([&] { translation::TranslateText(name, std::nullopt); });
    if (!state::TranslationResumable) break;
    if (older) s.Dir().Write("varomik.tmp", older(s.Dir().Read("varomik.tmp")));
    name = translation::kContinuationName;
    if (runs % 2 == 1) {
      platform::ResetProgramState();
      Configure(o);
      state::TranslationExists = state::TranslationResumable = true;
    }
  }
  return TranslationText(s);
}

TEST(UnicodeText, EveryCharacterThatIsNoKnownWordIsKept) {
  Session s;
  Configure({});
  BuildDictionary(s, kEnglish);
  s.Dir().Write("text.txt", kMixed);
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), kMixedTranslation);
  // Words the dictionary could hold are collected; the others can never be entered.
  EXPECT_EQ(UnknownWords(s), WordList({}, "Antonín\rnaïve\rseñor"));

  // Interrupted at every word, it goes on to the same end.
  EXPECT_EQ(TranslatedInPieces({}, kEnglish, kMixed), kMixedTranslation);
}

// A letter the dictionary's alphabet lacks is part of its word: the word is found
// whole or copied whole, never split into pieces that are translated.
TEST(UnicodeText, LettersBeyondTheAlphabetKeepTheirWord) {
  struct Case {
    const char* word;
    const char* translation;
  };
  for (const Case& c : std::initializer_list<Case>{{"café", "Café"},
                                                   {"naïve", "naïve"},
                                                   {"fiancée", "fiancée"},
                                                   {"señor", "señor"},
                                                   {"Dvořák", "Dvořák"},
                                                   {"Antonín", "Antonín"},
                                                   {"Łódź", "Łódź"},
                                                   {"Ελλάδα", "Ελλάδα"},
                                                   {"Москва", "Москва"}}) {
    SCOPED_TRACE(c.word);
    Session s;
    Configure({});
    BuildDictionary(s, kEnglish);
    s.Dir().Write("text.txt", std::string("the ") + c.word + " is old");
    TranslateToEnd(s, "text.txt");
    EXPECT_EQ(TranslationText(s), std::string("der ") + c.translation + " ist alt");
  }
  // Divided at a line end, such a word is joined as any other, also with the hyphens of
  // typesetting programs (U+2010, the soft hyphen U+00AD), which go as "-" goes.
  for (const Case& c :
       std::initializer_list<Case>{{"the Dvo-\r\nřák is old", "der Dvořák\r\nist alt"},
                                   {"the fian-\r\ncée is old", "der fiancée\r\nist alt"},
                                   {"the ca-\r\nfé is old", "der Café\r\nist alt"},
                                   {"the dictio\u2010\r\nnary is old", "der Wörterbuch\r\nist alt"},
                                   {"the fian\u00AD\r\ncée is old", "der fiancée\r\nist alt"},
                                   {"the car\u2010\r\n- is old", "der Auto\u2010\r\n- ist alt"}}) {
    SCOPED_TRACE(c.word);
    Session s;
    Configure({});
    BuildDictionary(s, kEnglish);
    s.Dir().Write("text.txt", c.word);
    TranslateToEnd(s, "text.txt");
    EXPECT_EQ(TranslationText(s), c.translation);
  }
}

// An interrupted translation of the older form, at any word, is continued to the end the
// translation has without an interruption; the line the older reader gave "10 EUR" for
// keeps that form, as the older translation file holds it.
TEST(UnicodeText, AnOlderCp437TranslationIsContinued) {
  const std::string source =
      "The father goes to the street of the café.\r\n"
      "The car is 10 € and red, the dictionary is über the words.\r\n"
      "The Mädchen goes to the house of\r\n"
      "cards; the street is old.";
  Session s;
  Configure({});
  BuildDictionary(s, kEnglish);
  s.Dir().Write("text.txt", source);
  TranslateToEnd(s, "text.txt");
  std::string whole = TranslationText(s);
  ASSERT_NE(whole.find("Straße"), std::string::npos);
  ASSERT_NE(whole.find("10 €"), std::string::npos);
  whole.replace(whole.find("€"), std::string("€").size(), "EUR");

  EXPECT_EQ(TranslatedInPieces({}, kEnglish, source, OlderTranslationFile), whole);
}

// An older unknown-word list in CP437 is read, its words are not collected again, and it
// is written back in UTF-8.
TEST(UnicodeText, AnOlderCp437WordListIsReadAndWrittenInUtf8) {
  Session s;
  Options german;
  german.germanToEnglish = true;
  Configure(german);
  BuildDictionary(s, {"das*0t*the", "ist*0v*is"});
  s.Dir().Write("unbek.lst", "[Deutsch]\rW\x94rterheft\rZ\x81ge");
  s.Dir().Write("text.txt", "Das Wörterheft ist Äpfeln");
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "The Wörterheft is Äpfeln");
  EXPECT_EQ(s.Dir().Read("unbek.lst"), "[Deutsch]\rW\xC3\xB6rterheft\rZ\xC3\xBCge\r\xC3\x84pfeln");
}

}  // namespace
