// Golden translations: small source texts and the exact bytes of "varomik.tmp" and
// "unbek.lst" they give.
#include "translation/text_translation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/devices.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;

// "house", "house of" and "house of cards" start alike, so a lookup that took a shorter key would
// show in the output. Text after "#" is a remark and is not output. "and" and "a" have no entries
// on purpose of the cases below: "and" is collected as unknown, "a" is too short for that.
const std::vector<std::string> kEnglish = {"the*0t*der/die/das",
                                           "house*0s*Haus/Gebäude",
                                           "house of cards*0s*Kartenhaus",
                                           "house of*0w*Haus von",
                                           "fell*0v*fiel",
                                           "father*0s*Vater#fam.",
                                           "car*0s*Auto",
                                           "is*0v*ist",
                                           "big*0a*groß",
                                           "red*0a*rot",
                                           "boss*0s*Chef",
                                           "kinder*0s*Kinder-",
                                           "garden*0s*Garten",
                                           "small*0a*klein",
                                           "apple*0s*(Apfel)",
                                           "old*0a*alt",
                                           "mouse*0s*Maus",
                                           "anger*0s*ärger"};

// "Wörterbuch" is a key but "Wörter" is not, so one split word can be found whole while
// "Wörterheft" stays unknown.
const std::vector<std::string> kGerman = {"Haus*0s*house/building",
                                          "Wörterbuch*0s*dictionary",
                                          "Haustür*0s*front door",
                                          "groß*0a*big/tall",
                                          "das*0t*the",
                                          "ist*0v*is",
                                          "Zimmer*0s*rooms",
                                          "alt*0a*old",
                                          "äußerst*0d*extremely"};

// The unknown words are expected as one string, separated by "\r"; a word that was given a
// translation at the prompt has it after a "*".
struct Golden {
  const char* name;
  Options options;
  std::vector<std::string> source;
  const char* translation;
  const char* unknown;
};

void ExpectGolden(const Golden& g) {
  SCOPED_TRACE(g.name);
  Session s;
  Configure(g.options);
  BuildDictionary(s, g.options.germanToEnglish ? kGerman : kEnglish);
  WriteSource(s, "text.txt", g.source);
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), g.translation);
  EXPECT_EQ(UnknownWords(s), WordList(g.options, g.unknown));
  EXPECT_TRUE(state::TranslationExists);
  EXPECT_FALSE(state::TranslationResumable);
}

// Capitals follow the source, so "the" after "big!" stays "der" while "The" after "e.g." gives
// "Der". For the genitive the remark is dropped first: "Vater#fam." gives "Vaters", and "Maus",
// which already ends in s, gets only an apostrophe. In "Kindergarten" the hyphen and the blank go
// and "Garten" loses its capital.
TEST(TextTranslation, GoldenExamplesInTheFirstMode) {
  Options de;
  de.germanToEnglish = true;
  for (const Golden& g : std::initializer_list<Golden>{
           {"the longest key wins", {}, {"The house of cards fell."}, "Der Kartenhaus fiel.", ""},
           {"a word group across a line end, its full stop carried",
            {},
            {"The house of", "cards. The car"},
            "Der Kartenhaus.\r\nDer Auto",
            ""},
           {"a split word is looked up whole",
            de,
            {"Das Wör-", "terbuch ist alt."},
            "The dictionary\r\nis old.",
            ""},
           {"a split unknown word is collected whole",
            de,
            {"Das Wörter-", "heft ist alt."},
            "The Wörterheft\r\nis old.",
            "Wörterheft"},
           {"a hyphen before a digit stays",
            de,
            {"Das Haus-", "2 Zimmer"},
            "The house-\r\n2 rooms",
            ""},
           {"short unknown words pass, longer ones are collected once",
            {},
            {"xy is a big zebra, zebra."},
            "xy ist a groß zebra, zebra.",
            "zebra"},
           {"a capital where the source begins a sentence with one",
            {},
            {"The car is red. The boss is big! the car? e.g. The car"},
            "Der Auto ist rot. Der Chef ist groß! der Auto? e.g. Der Auto",
            ""},
           {"the genitive 's after remarks",
            {},
            {"father's car, mouse's car"},
            "Vaters Auto, Maus' Auto",
            ""},
           {"a capital for the first letter, not for a parenthesis",
            {},
            {"Apple. Old apple. Anger"},
            "(Apfel). Alt (Apfel). Ärger",
            ""},
           {"a translation ending in - joins the next one",
            {},
            {"kinder garden"},
            "Kindergarten",
            ""},
       })
    ExpectGolden(g);
}

// Only entries with several translations get brackets, and these stay as they are in the
// dictionary even where the source has "The". "house of cards" has one translation and is output
// plainly.
TEST(TextTranslation, GoldenExamplesWithAllTranslations) {
  Options all;
  all.mode = state::selection::All;
  for (const Golden& g : std::initializer_list<Golden>{
           {"brackets, never capitalised",
            all,
            {"The house of cards fell. the big house."},
            "[der/die/das] Kartenhaus fiel. [der/die/das] groß [Haus/Gebäude].",
            ""},
           {"one translation keeps its capital",
            all,
            {"The car is red."},
            "[der/die/das] Auto ist rot.",
            ""},
       })
    ExpectGolden(g);
}

// The English dictionary, asking for translations, and the source text.txt.
void AskingFor(Session& s, const std::vector<std::string>& source) {
  Configure({.mode = state::selection::Ask});
  BuildDictionary(s, kEnglish);
  WriteSource(s, "text.txt", source);
}

// Asking: the choice for every entry with several translations, and a prompt for every
// unknown word of three letters or more that has no translation in the list yet.
TEST(TextTranslation, GoldenExampleAskingForTranslations) {
  Session s;
  AskingFor(s, {"The zebra is a zebra, gnu."});
  s.Press(keys::Right).Press(keys::Enter);  // "die"
  s.Check([] {
    EXPECT_EQ(Session::Text(0, 24, 16), "  Übersetzung:  ");
    EXPECT_EQ(Session::Text(42, 24, 38), "ESC: Wort übergehen  ESC ESC: Abbruch ");
    EXPECT_EQ(Session::Text(7, 8, 5), "zebra");
    EXPECT_EQ(Session::Attr(7, 8), 0x74);
  });
  s.Type("Zebra").Press(keys::Enter);
  s.Press(keys::Enter);  // no answer for gnu
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "Die Zebra ist a Zebra, gnu.");
  EXPECT_EQ(UnknownWords(s), "[Englisch]\rgnu\rzebra*Zebra");
}

// At the prompt the nearest keys stand in the choice area; Down goes to them, and one
// taken answers with its translation, chosen like any other when it has several.
TEST(TextTranslation, ThePromptOffersTheNearestKeys) {
  Session s;
  AskingFor(s, {"The hosue is olt."});
  s.Press(keys::Enter);  // "der"
  s.Check([] {
    EXPECT_EQ(Session::Text(27, 24, 52), "↓: Vorschläge  ESC: Wort übergehen  ESC ESC: Abbruch");
    EXPECT_EQ(Session::Text(3, 11, 12), " house      ");  // mouse is under m
  });
  s.Press(keys::Down).Check([] { EXPECT_EQ(Session::Attr(4, 11), 0x21); }, "in the keys");
  s.Press(keys::Enter);  // house: Haus/Gebäude, chosen as any entry's translations are
  s.Check(
      [] {
        EXPECT_EQ(Session::Text(3, 11, 14), " Haus  Gebäude");
        EXPECT_EQ(Session::Text(0, 24, 14), "  ESC: Abbruch");
      },
      "house's translations");
  s.Press(keys::Right).Press(keys::Enter);  // Gebäude
  // olt: old, but Esc goes back to the prompt, where a translation is typed.
  s.Check([] { EXPECT_EQ(Session::Text(3, 11, 6), " old  "); }, "olt");
  s.Press(keys::Down).Press(keys::Esc);
  s.Check([] { EXPECT_EQ(Session::Text(0, 24, 16), "  Übersetzung:  "); }, "back");
  s.Type("uralt").Press(keys::Enter);
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "Der Gebäude ist uralt.");
  EXPECT_EQ(UnknownWords(s), "[Englisch]\rhosue*Gebäude\rolt*uralt");
}

// At the prompt Esc leaves the word as it is; a second Esc interrupts after it.
TEST(TextTranslation, EscSkipsAnUnknownWordAndASecondEscInterrupts) {
  Session s;
  AskingFor(s, {"Zebra is red."});
  s.Press(keys::Esc);
  s.PressAfterPolls(1, keys::Esc);  // typed right after, waiting when the word is done
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  EXPECT_TRUE(state::TranslationResumable);
  EXPECT_EQ(TranslationText(s).substr(0, 7), "Zebra\r\n");
}

// A short index refuses the translation: its message is shown, nothing is translated.
TEST(TextTranslation, AShortIndexIsShownAndTranslatesNothing) {
  Session s;
  Configure(Options{});
  BuildDictionary(s, kEnglish);
  s.Dir().Write(state::GermanToEnglish() ? "wb/dic.idx" : "wb/lex.idx", std::string(100, '\0'));
  WriteSource(s, "text.txt", {"The house."});
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  EXPECT_EQ(Session::Text(9, 24, 29), "Indexdatei nicht auffindbar !");
  EXPECT_FALSE(state::TranslationExists);
}

size_t ErrorTones(const Session& s) {
  return static_cast<size_t>(std::count_if(s.Tones().begin(), s.Tones().end(),
                                           [](const auto& tone) { return tone.hz == 2000; }));
}

// The prompt for an unknown word and F5's edit of a translation feed the dictionary's
// CP437: a character it lacks is named as it is typed and left out, never replaced by a
// look-alike ("€" as "EUR", "–" as "-").
TEST(TextTranslation, ThePromptsNameACharacterTheDictionaryCannotHold) {
  Session s;
  AskingFor(s, {"The zebra is red."});
  s.Press(keys::F(5)).Type("\u2013").Check([] {
    EXPECT_EQ(Session::Text(2, 24, 39), "ERROR: \"\u2013\" (U+2013) nicht darstellbar !");
  });
  s.Press(keys::Enter);
  s.Type("Zebra\u20AC").Check([] {
    EXPECT_EQ(Session::Text(2, 24, 39), "ERROR: \"\u20AC\" (U+20AC) nicht darstellbar !");
  });
  // The next key gives the prompt its row back.
  s.Press(keys::End).Check([] {
    EXPECT_EQ(Session::Text(0, 24, 21), "  \u00DCbersetzung: Zebra ");
    EXPECT_EQ(Session::Text(42, 24, 38), "ESC: Wort \u00FCbergehen  ESC ESC: Abbruch ");
  });
  s.Press(keys::Enter);
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "Der Zebra ist rot.");
  EXPECT_EQ(UnknownWords(s), "[Englisch]\rzebra*Zebra");
  EXPECT_EQ(ErrorTones(s), 2u);
}

// A letter file that cannot be used stops the translation when the look-ahead reaches the
// first word it holds: the message is shown once, over the translation screen with the
// output so far, and the translation cannot be continued.
TEST(TextTranslation, ADamagedLetterFileStopsItWithItsMessageOnce) {
  Session s;
  Configure(Options{});
  BuildDictionary(s, kEnglish);
  s.Dir().Write("wb/lex.c", "not a letter file");
  WriteSource(s, "text.txt", {"The house is red.", "The car is big."});
  s.CheckDuringPause([] {
    EXPECT_EQ(Session::Text(2, 24, 35), "ERROR: Wörterbuchdatei beschädigt !");
    EXPECT_NE(Session::Row(3).find("Übersetzung von text.txt"), std::string::npos);
    EXPECT_EQ(Session::Text(3, 14, 12), "Der Haus ist");  // the words before it
  });
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  EXPECT_EQ(ErrorTones(s), 1u);
  EXPECT_FALSE(state::TranslationResumable);
}

// A letter file that only the parts of a compound would be looked up in is shown when it
// cannot be used, and the translation goes on with the word unknown.
TEST(TextTranslation, ADamagedLetterFileOfACompoundsPartIsShownAndPassedOver) {
  Session s;
  Options german;
  german.germanToEnglish = true;
  Configure(german);
  state::Settings.InflectedForms = true;
  BuildDictionary(s, kGerman);
  s.Dir().Write("wb/dic.z", "not a letter file");
  WriteSource(s, "text.txt", {"Das Hauszimmer ist alt."});
  s.CheckDuringPause(
      [] { EXPECT_EQ(Session::Text(2, 24, 35), "ERROR: Wörterbuchdatei beschädigt !"); });
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(ErrorTones(s), 1u);
  EXPECT_EQ(TranslationText(s), "The Hauszimmer is old.");
}

// With WrapOutput on, source lines longer than ParagraphLength are one paragraph, wrapped
// at OutputWidth; a short line ends it and the next sentence starts with a capital. The
// first output line is exactly 60 characters long when the paragraph goes on.
TEST(TextTranslation, GoldenParagraphsWrappedAndNot) {
  // The first two lines have 56 and 58 characters, more than the paragraph length of 50, so the
  // text runs on after them. "The end" with 7 still joins the paragraph but closes it.
  std::vector<std::string> source = {"The car is red and the boss is big and the house is old,",
                                     "the father is old and the apple is red and the car is big.",
                                     "The end", "The car is red."};
  Options wrapped;
  wrapped.wrap = true;
  wrapped.width = 60;
  wrapped.paragraph = 50;
  // In the wrapped text the second line stops at 58 characters, because " groß." would make it 64.
  // Without wrapping these 64 stay in one line, and the last "The" gives "der", since no sentence
  // ended before it; with wrapping the end of the paragraph gives "Der".
  for (const Golden& g : std::initializer_list<Golden>{
           {"wrapped", wrapped, source,
            "Der Auto ist rot and der Chef ist groß and der Haus ist alt,\r\n"
            "der Vater ist alt and der (Apfel) ist rot and der Auto ist\r\n"
            "groß. Der end\r\n"
            "Der Auto ist rot.",
            "and\rend"},
           {"one output line per source line",
            {},
            source,
            "Der Auto ist rot and der Chef ist groß and der Haus ist alt,\r\n"
            "der Vater ist alt and der (Apfel) ist rot and der Auto ist groß.\r\n"
            "Der end\r\n"
            "der Auto ist rot.",
            "and\rend"},
       })
    ExpectGolden(g);
}

// A clock that stands still unless the program pauses, and measures elapsed time as a
// real one does (the headless clock lets every look at the keyboard through).
class StillClock final : public platform::ClockDevice {
 public:
  void Delay(int ms) override { now += ms; }
  int64_t Milliseconds() override { return now; }
  int64_t Today() override { return 0; }
  int64_t now = 0;
};

// Keyboard polls until the end of the translation of `words` copies of a known word
// while the clock stands still.
int PollsWithTheClockStill(int words) {
  Session s;
  Configure(Options{});
  BuildDictionary(s, kEnglish);
  std::string line;
  for (int i = 0; i < words; ++i) line += "house ";
  WriteSource(s, "text.txt", {line});
  StillClock clock;
  platform::InstallDevices({.clock = &clock});
  int polls = 0;
  s.Check([&] { polls = s.Devices().keyboardPolls; });
  TranslateToEnd(s, "text.txt");
  platform::InstallDevices({.clock = &s.Devices()});
  EXPECT_EQ(TranslationText(s).substr(0, 11), "Haus Haus H");
  return polls;
}

// The keyboard is looked at once time has passed, not after every word: a long text
// costs no more polls than a short one when no time passes.
TEST(TextTranslation, LooksAtTheKeyboardByTimeNotPerWord) {
  EXPECT_EQ(PollsWithTheClockStill(60), PollsWithTheClockStill(3));
}

}  // namespace
