// Texts at which a word-by-word translation easily loses, repeats or garbles text: long
// lines, words split at line ends, entries without translations, wrapping at the limits.
#include <gtest/gtest.h>

#include "translation/text_translation.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;

// A key stands before the first "*" and its translations after the second, parted by slashes.
// Outside mode All the expected texts use the first one, so "the" gives "der" before every noun
// ("Der Auto", "Der Haus"). Reordering the translations of an entry changes these expectations.
// "house" is also the start of "house of cards", so the longer key has to win where both fit.
const std::vector<std::string> kEnglish = {"the*0t*der/die/das",
                                           "house*0s*Haus/Gebäude",
                                           "house of cards*0s*Kartenhaus",
                                           "car*0s*Auto",
                                           "is*0v*ist",
                                           "red*0a*rot",
                                           "big*0a*groß",
                                           "old*0a*alt",
                                           "kinder*0s*Kinder-",
                                           "father*0s*Vater"};

// "Haus" and "Haustür" are both keys, so a split "Haus-" / "tür" shows whether the whole word or
// only its first part was looked up.
const std::vector<std::string> kGerman = {"Haus*0s*house/building",
                                          "Haustür*0s*front door",
                                          "das*0t*the",
                                          "ist*0v*is",
                                          "alt*0a*old",
                                          "Wörterbuch*0s*dictionary",
                                          "groß*0a*big"};

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// One text with the exact translation and unknown words expected from it.
struct Case {
  const char* name;
  Options options;
  std::vector<std::string> source;
  std::string translation;
  // Several words are parted by a carriage return, as in "Xyzabc\rdef"; empty means that no word
  // may be reported.
  std::string unknown;
  // Left empty, the direction in the options picks kGerman or kEnglish, so a case cannot ask for a
  // dictionary without entries.
  std::vector<std::string> dictionary = {};
};

// Each case gets its own session, so its files and dictionary start afresh; the trace adds the
// case's name to a failure.
void Expect(const Case& c) {
  SCOPED_TRACE(c.name);
  Session s;
  Configure(c.options);
  BuildDictionary(s, !c.dictionary.empty()       ? c.dictionary
                     : c.options.germanToEnglish ? kGerman
                                                 : kEnglish);
  WriteSource(s, "text.txt", c.source);
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), c.translation);
  EXPECT_EQ(UnknownWords(s), WordList(c.options, c.unknown));
}

// Without wrapping, the line ends of the source must come back in the translation. In mode All a
// word with several translations becomes a bracketed list: "[Haus/Gebäude] " has 15 characters, so
// 24 of them less the last blank make a line of 359.
TEST(TextTranslationEdges, NothingIsLostToTheLengthOfATextLine) {
  Options all;
  all.mode = state::selection::All;
  Options paragraphs;
  paragraphs.wrap = true;
  paragraphs.paragraph = 50;
  std::string phrase = "the car is red, ";
  std::string longLine = Repeat(phrase, 8);  // 128 characters
  // Repeat leaves a blank after the last piece; it is dropped from source and expectation alike,
  // so that both end in the comma.
  longLine.pop_back();
  std::string translated = Repeat("der Auto ist rot, ", 8);
  translated.pop_back();
  std::string houses = Repeat("house ", 24);
  houses.pop_back();
  std::string bracketed = Repeat("[Haus/Gebäude] ", 24);
  bracketed.pop_back();
  // One line of the file of 320 characters: source lines of two display rows each,
  // joined into one paragraph again.
  std::string veryLong = Repeat(phrase, 20);
  veryLong.pop_back();
  for (const Case& c : std::initializer_list<Case>{
           {"two lines that the look-ahead holds together are longer than 255",
            {},
            {longLine, longLine},
            translated + "\r\n" + translated,
            ""},
           {"all translations of 24 words make an output line longer than 255",
            all,
            {houses},
            bracketed,
            ""},
       })
    Expect(c);

  // This text does not go through Expect, because the test leaves open where the wrapped lines
  // break.
  Session s;
  Configure(paragraphs);
  BuildDictionary(s, kEnglish);
  WriteSource(s, "text.txt", {veryLong});
  TranslateToEnd(s, "text.txt");
  std::string text = TranslationText(s);
  // Each line end becomes one blank, which undoes the wrapping. A word lost or doubled at a break
  // still shows, and so does a line end after the last word, as a blank too many. The search may
  // start from the front each time, since the blank put in never forms a new line end.
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.replace(at, 2, " ");
  std::string expected = Repeat("der Auto ist rot, ", 20);
  expected.pop_back();
  EXPECT_EQ(text, expected);
}

// The joined word goes to the line where it began: "Haustür" gives "front door" in the first line,
// and the second starts with "is". Only two lines are joined at a time, so "Xyz-", "abc-", "def"
// gives "Xyzabc-" and then "def" as a word of its own, and both are reported as unknown.
TEST(TextTranslationEdges, WordsSplitAtALineEnd) {
  Options de;
  de.germanToEnglish = true;
  for (const Case& c : std::initializer_list<Case>{
           {"a split word that is a key is looked up whole, although its first part is one",
            de,
            {"Das Haus-", "tür ist alt."},
            "The front door\r\nis old.",
            ""},
           {"a word split over three lines is output once, the second hyphen carried",
            {},
            {"The Xyz-", "abc-", "def"},
            "Der Xyzabc-\r\ndef",
            "Xyzabc\rdef"},
           {"a dash after a blank is no split word",
            {},
            {"the big -", "car is red"},
            "der groß -\r\nAuto ist rot",
            ""},
           {"a short split word keeps its second part",
            {},
            {"x-", "y is red"},
            "xy\r\nist rot",
            ""},
       })
    Expect(c);
}

// An unknown word stays in the translation as it was written. Where "house of" matches but has
// only a remark, "house" is not looked up again by its own entry: it is reported, "of" is merely
// kept, and "cards" is translated as usual. Of the 100 letters the translation keeps all, while
// the list of unknown words holds the first 80.
TEST(TextTranslationEdges, WordsThatCannotBeTranslatedAreUnknownWords) {
  Options de;
  de.germanToEnglish = true;
  for (const Case& c : std::initializer_list<Case>{
           {"an entry without translations, only a remark",
            {},
            {"The house of cards."},
            "Der house of Karten.",
            "house",
            {"the*0t*der/die/das", "house of*0s*#x", "house*0s*Haus/Gebäude", "cards*0s*Karten"}},
           {"an initial without a letter file in English",
            {},
            {"the über car"},
            "der über Auto",
            "über"},
           {"an initial without a letter file in German",
            de,
            {"das ßxyz ist alt"},
            "the ßxyz is old",
            "ßxyz"},
           {"a run of more than 80 letters is one word",
            {},
            {std::string(100, 'x') + " is red"},
            std::string(100, 'x') + " ist rot",
            std::string(80, 'x')},
       })
    Expect(c);
}

// Blanks are not merged, so two tabs give two blanks. The hyphen of "Kinder-" serves only to join
// a following word and is dropped before the comma.
TEST(TextTranslationEdges, CharactersBetweenWords) {
  for (const Case& c : std::initializer_list<Case>{
           {"a tab is a blank", {}, {"The\thouse is\t\tred."}, "Der Haus ist  rot.", ""},
           {"a translation ending in - is joined only to a word right after it",
            {},
            {"the kinder, car"},
            "der Kinder, Auto",
            ""},
       })
    Expect(c);
}

// "house of cards" runs over the line end, so its translation stands in the first line and takes
// the full stop of the second with it. Nothing is left for the second line, hence the line end
// that closes both expected texts.
TEST(TextTranslationEdges, OutputLinesAtTheirWidth) {
  Options narrow;
  narrow.wrap = true;
  // "Kartenhaus" alone has 10 characters and must overrun the width; "ist alt" would need 7, so
  // each of these words gets its own line.
  narrow.width = 5;
  narrow.paragraph = 50;
  Options full;
  full.width = 14;  // "Der Kartenhaus" is 14 characters
  // Copied after the width is set, so both cases share the 14 columns. The full stop would be
  // character 15: unwrapped it stays there, wrapped it takes "Kartenhaus" along to the next line.
  Options fullWrapped = full;
  fullWrapped.wrap = true;
  fullWrapped.paragraph = 50;
  for (const Case& c : std::initializer_list<Case>{
           {"a translation longer than the width starts no empty line",
            narrow,
            {"house of cards is old"},
            "Kartenhaus\r\nist\r\nalt",
            ""},
           {"carried punctuation stays in a full line without wrapping",
            full,
            {"the house of", "cards."},
            "der Kartenhaus.\r\n",
            ""},
           {"carried punctuation goes to the next line with its word",
            fullWrapped,
            {"the house of", "cards."},
            "der\r\nKartenhaus.\r\n",
            ""},
       })
    Expect(c);
}

}  // namespace
