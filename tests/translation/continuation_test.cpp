// Interrupting a text translation at a word and going on later, also in a later run.
#include "translation/continuation.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "dictionary/entry.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "platform/text_encoding.h"
#include "translation_fixture.h"
#include "ui/events.h"

namespace {

using namespace translation_test;
using platform::headless::HeadlessDevices;

const std::vector<std::string> kDictionary = {"the*0t*der/die/das",
                                              "a*0t*ein/eine",
                                              "house*0s*Haus/Gebäude",
                                              "house of cards*0s*Kartenhaus",
                                              "house of*0w*Haus von",
                                              "cards*0s*Karten",
                                              "is*0v*ist",
                                              "was*0v*war",
                                              "big*0a*groß/dick",
                                              "small*0a*klein",
                                              "old*0a*alt",
                                              "new*0a*neu",
                                              "red*0a*rot",
                                              "car*0s*Auto/Wagen",
                                              "father*0s*Vater#fam.",
                                              "mother*0s*Mutter",
                                              "garden*0s*Garten/Park",
                                              "kinder*0s*Kinder-",
                                              "and*0k*und",
                                              "in*0r*in",
                                              "of*0r*von/aus",
                                              "to*0r*zu/nach",
                                              "go*0v*gehen/fahren",
                                              "goes*0v*geht/fährt",
                                              "we*0p*wir",
                                              "they*0p*sie",
                                              "city*0s*Stadt",
                                              "street*0s*Straße/Gasse",
                                              "dictionary*0s*Wörterbuch",
                                              "word*0s*Wort",
                                              "words*0s*Wörter",
                                              "word group*0s*Wortgruppe",
                                              "group*0s*Gruppe",
                                              "by the way*3d*übrigens",
                                              "at last*3d*endlich",
                                              "fell*0v*fiel",
                                              "are*0v*sind",
                                              "unknown*0a*unbekannt",
                                              "use*0v*etw. benutzen/sth. gebrauchen",
                                              "e.g.*0w*z. B.",
                                              "lesson*0s*Lektion"};

// Some forty lines with word groups across line ends, words split by a hyphen (also where
// the next line is indented), punctuation carried over a line end, unknown words,
// paragraphs and long lines.
const std::vector<std::string> kText = {
    "The old house of",
    "cards fell. By the",
    "way, the father's car is red.",
    "",
    "We go to the city and the mother goes to the gar-",
    "den. A word group is a group of words in a dic-",
    "tionary; at",
    "last they go.",
    "The kinder garden is small, the street is new.",
    "Xylophones and zebras are unknown words, xylophones too.",
    "The big red car of the father is in the street, and the small car of the mother is in the "
    "garden.",
    "A house of",
    "cards.",
    "",
    "They go to the house of cards; the house is old -",
    "and the car is new.",
    "The street of the city is big: the",
    "house of the mother is small and old, the house of the father is big and new.",
    "We go to the gar-",
    "den and to the street.",
    "Quokkas are words of a dictionary too, are they?",
    "They are.",
    "",
    "By the way, the word is old.",
    "At last the car goes to the city, and the city is big.",
    "The father's house of",
    "cards is in the garden; the mother's is in the street.",
    "A small group of words, a big group of words.",
    "Naïve zebras in the café über the street are unknown words of a dictionary, and this line "
    "of the text is longer than the two rows of the screen that show it: it goes on in the "
    "next source line, where the car of the father is.",
    "The end of the text is",
    "near.",
    // Indented lines that a word group or a divided word goes on into.
    "    The house of",
    "       cards is old; the gar-",
    "       den of the dic-",
    "   tionary and the kinder",
    "  garden",
    "      are big; the gar-",
    "   den.",
    // An address longer than the two rows of the screen, which no source line takes apart.
    "The car of https://www.example.org/" + std::string(150, 'w') + "/words/ is red and the " +
        std::string(100, 'z') + " is big.",
    // Joined compounds across a line end, after a hyphen of the source and before a
    // choice; addresses, paths, an indented list, a suspended hyphen, placeholders, an
    // abbreviation and numbers; and a paragraph in one line of some 700 characters.
    "We use the big-house and the kinder",
    "house, the red-kinder garden and the kinder",
    "garden of https://www.example.org/words/ or /var/mail, info@example.org.",
    "    the car is red",
    "\tthe city is big-",
    "and small, e.g. the house of lesson 1.1 And the 2. Lesson.",
    "The kinder garden is red-kinder house. " + [] {
      std::string line;
      for (int i = 0; i < 12; ++i) line += "We use the big-house and the kinder garden of the father's car, e.g. ";
      return line;
    }() + "the end."};

struct Result {
  std::string translation;
  std::string unknown;
  int interruptions = 0;
};

using platform::TextEncoding;

// Segments of kText in a translation memory: whole lines (one of them the start of a word
// group that the next line ends), a sentence within a line, and a line that begins with
// the end of a word split at the line before, which is no segment.
const char* const kMemory = R"(<tmx version="1.4"><header srclang="en"/><body>
<tu><tuv xml:lang="en"><seg>They are.</seg></tuv><tuv xml:lang="de"><seg>Sie sind es.</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>The kinder garden is red-kinder house.</seg></tuv>
 <tuv xml:lang="de"><seg>Der Kindergarten ist ein rotes Haus.</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>By the way, the word is old.</seg></tuv>
 <tuv xml:lang="de"><seg>Übrigens ist das Wort alt.</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>den and to the street.</seg></tuv><tuv xml:lang="de"><seg>falsch</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>A house of</seg></tuv><tuv xml:lang="de"><seg>Ein Haus von</seg></tuv></tu>
</body></tmx>)";

// The source in CP437, or in UTF-8 or Windows-1252 as a Linux user's text would be.
void Prepare(Session& s, const Options& o, TextEncoding encoding, bool withMemory = false) {
  Configure(o);
  BuildDictionary(s, kDictionary);
  if (withMemory) s.Dir().Write("varomik.tmx", kMemory);
  std::string bytes;
  for (const std::string& line : kText)
    bytes += platform::EncodeFromCp437(Cp437(line), encoding) + "\r\n";
  s.Dir().Write("text.txt", bytes);
}

// Every question answered with Enter: the first translation of every choice. Without
// questions the first wait is at the end: the key tests before it, one per word step, and
// the wait's own make the polls counted there.
Result Uninterrupted(const Options& o, TextEncoding encoding = TextEncoding::Cp437,
                     bool withMemory = false) {
  Session s;
  Prepare(s, o, encoding, withMemory);
  s.Devices().SetWhenEmpty(HeadlessDevices::WhenEmpty::PressEnter);
  int wordSteps = 0;
  s.Check([&] { wordSteps = s.Devices().keyboardPolls - 1; });
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  EXPECT_FALSE(state::TranslationResumable);
  return {TranslationText(s), UnknownWords(s), wordSteps};
}

// The continuation record's line with the translations of CurrentWord: not empty when
// the translation stopped in a choice, which is then offered again.
bool StoppedInAChoice(Session& s) {
  std::string file = s.Dir().Read("varomik.tmp");
  size_t at = file.find("\r\n\x1b");
  for (int line = 0; line < 13 && at != std::string::npos; ++line) at = file.find("\r\n", at + 2);
  return at != std::string::npos && file.compare(at, 4, "\r\n\r\n") != 0;
}

enum class Stop { EscAfterEachWord, CancelEachChoice };

// Interrupts at every word (or every choice) in turn and goes on with "Übersetzung
// forts.", every other time after the program state has been reset as in a new run.
Result Interrupted(const Options& o, Stop stop, TextEncoding encoding = TextEncoding::Cp437,
                   bool withMemory = false) {
  Session s;
  Prepare(s, o, encoding, withMemory);
  std::string name = "text.txt";
  int runs = 0;
  for (; runs < 4000; ++runs) {
    HeadlessDevices& d = s.Devices();
    d.Reset();
    if (stop == Stop::EscAfterEachWord) {
      d.SetWhenEmpty(HeadlessDevices::WhenEmpty::PressEnter);
      s.PressAfterPolls(1, keys::Esc);
    } else {
      // Every wait answered with Esc: prompts for unknown words before the next choice
      // take it as they take Enter on an empty field, and the choice is cancelled.
      d.SetWhenEmpty(HeadlessDevices::WhenEmpty::PressEsc);
      if (runs > 0 && StoppedInAChoice(s)) s.Press(keys::Enter);
    }
    s.Run([&] { translation::TranslateText(name, std::nullopt); });
    if (!state::TranslationResumable) break;
    name = translation::kContinuationName;
    if (runs % 2 == 1) {
      platform::ResetProgramState();
      Configure(o);
      state::TranslationExists = state::TranslationResumable = true;
    }
  }
  return {TranslationText(s), UnknownWords(s), runs};
}

TEST(Continuation, InterruptingAtEveryWordLosesNothing) {
  Options first;
  Options wrapped;
  wrapped.mode = state::selection::All;
  wrapped.wrap = true;
  wrapped.width = 60;
  wrapped.paragraph = 40;
  Options ask;
  ask.mode = state::selection::Ask;
  struct Case {
    const char* name;
    Options options;
    Stop stop;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Esc after every word", first, Stop::EscAfterEachWord},
           {"Esc after every word, paragraphs wrapped", wrapped, Stop::EscAfterEachWord},
           {"every choice cancelled once", ask, Stop::CancelEachChoice}}) {
    SCOPED_TRACE(c.name);
    Result whole = Uninterrupted(c.options);
    Result pieces = Interrupted(c.options, c.stop);
    EXPECT_EQ(pieces.translation, whole.translation);
    EXPECT_EQ(pieces.unknown, whole.unknown);
    if (c.stop == Stop::EscAfterEachWord)
      EXPECT_EQ(pieces.interruptions, whole.interruptions);  // once after every word
    else
      EXPECT_GE(pieces.interruptions, 15);  // some twenty words have several translations
  }

  // The same text in UTF-8 and in Windows-1252: the same translation, and the record's
  // source positions are byte positions in the file as it is, also inside a line.
  Result whole = Uninterrupted(first);
  for (TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Latin1}) {
    SCOPED_TRACE(encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1252");
    Result read = Uninterrupted(first, encoding);
    EXPECT_EQ(read.translation, whole.translation);
    EXPECT_EQ(read.unknown, whole.unknown);
    Result pieces = Interrupted(first, Stop::EscAfterEachWord, encoding);
    EXPECT_EQ(pieces.translation, whole.translation);
    EXPECT_EQ(pieces.unknown, whole.unknown);
  }
}

// Segments that came from the translation memory are in the translation file before the
// record, so a continuation goes on after them as the uninterrupted translation does.
TEST(Continuation, SegmentsFromTheMemoryAreContinuedAsTheyWere) {
  Options first;
  Result whole = Uninterrupted(first, TextEncoding::Cp437, true);
  for (const char* line : {"Sie sind es.", "Der Kindergarten ist ein rotes Haus. ",
                           "Übrigens ist das Wort alt.", "Ein Haus von\r\n"})
    EXPECT_NE(whole.translation.find(std::string("\n") + line), std::string::npos) << line;
  EXPECT_EQ(whole.translation.find("falsch"), std::string::npos);
  Result pieces = Interrupted(first, Stop::EscAfterEachWord, TextEncoding::Cp437, true);
  EXPECT_EQ(pieces.translation, whole.translation);
  EXPECT_EQ(pieces.unknown, whole.unknown);
  EXPECT_LT(whole.interruptions, Uninterrupted(first).interruptions);  // fewer words

  // Wrapped, a translation from the memory breaks where the draft would.
  Options wrapped;
  wrapped.wrap = true;
  wrapped.width = 20;
  wrapped.paragraph = 40;
  whole = Uninterrupted(wrapped, TextEncoding::Cp437, true);
  EXPECT_NE(whole.translation.find("\r\nDer Kindergarten ist\r\n"), std::string::npos)
      << whole.translation;
  pieces = Interrupted(wrapped, Stop::EscAfterEachWord, TextEncoding::Cp437, true);
  EXPECT_EQ(pieces.translation, whole.translation);
}

// A line of the file far longer than the screen gives an output line so long that its
// beginning is written ahead; interrupted after that, its continuation, also in a new run,
// ends as the uninterrupted translation does.
TEST(Continuation, AnOutputLineWrittenAheadInPartIsContinuedWhole) {
  std::string line;
  for (int i = 0; i < 4000; ++i) line += "The car is red, the house is old. ";
  auto translate = [&](int interruptAt, bool newRun) {
    Session s;
    Configure({});
    BuildDictionary(s, kDictionary);
    s.Dir().Write("text.txt", line + "\r\nAt last the end.");
    s.Devices().SetWhenEmpty(HeadlessDevices::WhenEmpty::PressEnter);
    if (interruptAt > 0) s.PressAfterPolls(interruptAt, keys::Esc);
    s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
    if (interruptAt > 0) {
      EXPECT_TRUE(state::TranslationResumable);
      if (newRun) {
        platform::ResetProgramState();
        Configure({});
        state::TranslationExists = state::TranslationResumable = true;
      }
      s.Devices().Reset();
      s.Devices().SetWhenEmpty(HeadlessDevices::WhenEmpty::PressEnter);
      s.Run([] { translation::TranslateText(translation::kContinuationName, std::nullopt); });
    }
    EXPECT_FALSE(state::TranslationResumable);
    return TranslationText(s);
  };
  std::string whole = translate(0, false);
  ASSERT_GT(whole.size(), size_t{1} << 17);
  for (bool newRun : {false, true}) {
    std::string continued = translate(20000, newRun);
    EXPECT_EQ(continued.size(), whole.size()) << newRun;
    EXPECT_TRUE(continued == whole) << newRun;
  }
}

TEST(Continuation, TheRecordHoldsTheEngineStateLineByLine) {
  Session s;
  Configure({});
  BuildDictionary(s, kDictionary);
  WriteSource(s, "text.txt", {"the car is red"});
  s.PressAfterPolls(2, keys::Esc);
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  EXPECT_TRUE(state::TranslationExists);
  EXPECT_TRUE(state::TranslationResumable);
  EXPECT_EQ(TranslationText(s),
            "der Auto\r\n"
            "\x1b"
            "1\r\nC:\\text.txt\r\nFALSE\r\nTRUE\r\n is red\r\nthe car is red\r\n\r\n\r\n \r\n"
            "8\r\n14\r\n \r\ncar\r\n\r\nis\r\nist\r\nred\r\nrot\r\neng-deu\r\nUTF-8\r\n");

  TranslateToEnd(s, translation::kContinuationName);
  EXPECT_EQ(TranslationText(s), "der Auto ist rot");
  EXPECT_FALSE(state::TranslationResumable);
  EXPECT_FALSE(s.Dir().Exists("varomik.xxx"));
}

// The record names a source taken from a listing by the file itself: continuing reads on
// in it, not in the file that its name would read as.
TEST(Continuation, GoesOnInTheListedSourceItself) {
  for (std::string name : {"sub\\x.txt", "\xE4\xB8\xAD\\x.txt"}) {
    SCOPED_TRACE(name);
    Session s;
    Configure({});
    BuildDictionary(s, kDictionary);
    WriteSource(s, name, {"the car is red"});
    WriteSource(s, "sub/x.txt", {"the house"});
    s.Dir().Write("\xE4\xB8\xAD/x.txt", "the house");
    s.PressAfterPolls(2, keys::Esc);
    s.Run([&] { translation::TranslateText(platform::EntryPath("", name), std::nullopt); });
    ASSERT_TRUE(state::TranslationResumable);
    TranslateToEnd(s, translation::kContinuationName);
    EXPECT_EQ(TranslationText(s), "der Auto ist rot");
  }
}

// A cancelled choice for the first word of a line is offered again, and its translation
// starts the new output line; the line counter goes on from the record.
TEST(Continuation, ACancelledChoiceIsOfferedAgain) {
  Session s;
  Configure({.mode = state::selection::Ask});
  BuildDictionary(s, kDictionary);
  WriteSource(s, "text.txt", {"we go", "big car"});
  s.Press(keys::Enter).Press(keys::Esc);
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  ASSERT_TRUE(state::TranslationResumable);
  s.Check([] {
    EXPECT_EQ(Session::Text(3, 11, 17), " groß  dick      ");
    EXPECT_EQ(Session::Text(64, 24, 8), "Zeile: 2");
    EXPECT_EQ(Session::Text(23, 3, 30), " Übersetzung von C:\\text.txt ═");
  });
  s.Press(keys::Right).Press(keys::Enter).Press(keys::Enter);
  TranslateToEnd(s, translation::kContinuationName);
  EXPECT_EQ(TranslationText(s), "wir gehen\r\ndick Auto");
}

// The entry dialog, left to from a choice, changed the entry: its new translations are
// offered (without their remarks).
TEST(Continuation, AChangedEntryIsOffered) {
  Session s;
  Configure({.mode = state::selection::Ask});
  ui::MousePresent = true;
  BuildDictionary(s, kDictionary);
  WriteSource(s, "text.txt", {"the house"});
  s.Press(keys::Enter).Click(50, 1);
  std::optional<translation::EntryRequest> request;
  s.Run([&] { request = translation::TranslateText("text.txt", std::nullopt); });
  ASSERT_TRUE(request);
  EXPECT_EQ(request->key, "house");
  s.Check([] { EXPECT_EQ(Session::Text(3, 11, 16), " Heim  Zuhause  "); });
  s.Press(keys::Right).Press(keys::Enter);
  TranslateToEnd(s, translation::kContinuationName, "Heim#alt/Zuhause");
  EXPECT_EQ(TranslationText(s), "der Zuhause");
}

TEST(Continuation, EditedLinesBeforeTheRecordAreKept) {
  Session s;
  Configure({});
  BuildDictionary(s, kDictionary);
  WriteSource(s, "text.txt", {"the car", "is red and", "old"});
  s.PressAfterPolls(4, keys::Esc);
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  std::string file = s.Dir().Read("varomik.tmp");
  ASSERT_EQ(file.substr(0, 20), "der Auto\r\nist rot\r\n\x1b");
  s.Dir().Write("varomik.tmp", "Das Auto\r\nist ROT\r\n" + file.substr(19));
  TranslateToEnd(s, translation::kContinuationName);
  EXPECT_EQ(TranslationText(s), "Das Auto\r\nist ROT und\r\nalt");
}

// A continuation that cannot start keeps the translation file as it is, record and all,
// so that the user can put the source back and go on.
TEST(Continuation, RefusedWithoutItsSourceKeepsTheRecordForLater) {
  Session s;
  Configure({});
  BuildDictionary(s, kDictionary);
  WriteSource(s, "text.txt", {"the car is red"});
  s.PressAfterPolls(1, keys::Esc);
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  std::string interrupted = s.Dir().Read("varomik.tmp");
  std::string source = s.Dir().Read("text.txt");
  std::remove((s.Dir().path() + "/text.txt").c_str());
  s.Run([] { translation::TranslateText(translation::kContinuationName, std::nullopt); });
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_TRUE(state::TranslationResumable);
  EXPECT_EQ(Session::Text(2, 24, 35), "ERROR: Textdatei nicht auffindbar !");
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), interrupted);
  EXPECT_FALSE(s.Dir().Exists("varomik.xxx"));

  s.Dir().Write("text.txt", source);
  TranslateToEnd(s, translation::kContinuationName);
  EXPECT_EQ(TranslationText(s), "der Auto ist rot");
}

// "die Katze ist klein" interrupted after its first word in German→English, beside an
// English→German dictionary in which "die" is "sterben"; the translation file.
std::string InterruptedGermanText(Session& s) {
  Options german;
  german.germanToEnglish = true;
  Configure({});
  BuildDictionary(s, {"die*0v*sterben", "is*0v*ist"});
  Configure(german);
  BuildDictionary(s, {"die*0t*the", "Katze*0s*cat", "ist*0v*is", "klein*0a*small"});
  WriteSource(s, "text.txt", {"die Katze ist klein"});
  s.PressAfterPolls(1, keys::Esc);
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  EXPECT_TRUE(state::TranslationResumable);
  return s.Dir().Read("varomik.tmp");
}

// A new run of the program, configured for English→German, that finds the translation.
void RestartInEnglishToGerman() {
  platform::ResetProgramState();
  Configure({});
  state::TranslationExists = state::TranslationResumable = true;
}

// The continuation goes on in German→English after a restart in English→German; the
// direction is then as before.
TEST(Continuation, GoesOnInTheDirectionOfItsTranslation) {
  Session s;
  const std::string interrupted = InterruptedGermanText(s);
  ASSERT_EQ(interrupted.substr(interrupted.size() - 16), "deu-eng\r\nUTF-8\r\n");
  RestartInEnglishToGerman();
  TranslateToEnd(s, translation::kContinuationName);
  EXPECT_EQ(TranslationText(s), "the cat is small");
  EXPECT_EQ(state::Settings.TranslationDirection, state::Direction::EnglishToGerman);
}

// A record of an older version does not say its direction: the user is asked whether to
// go on in the current one; no keeps the record, so that another direction can be chosen.
TEST(Continuation, AnOlderRecordAsksForTheDirection) {
  Session s;
  std::string older = InterruptedGermanText(s);
  ASSERT_EQ(older.substr(older.size() - 16), "deu-eng\r\nUTF-8\r\n");
  older.resize(older.size() - 16);
  s.Dir().Write("varomik.tmp", older);

  RestartInEnglishToGerman();
  s.Check([] {
    EXPECT_NE(Session::Row(10).find(
                  "Richtung der Übersetzung unbekannt. Fortsetzen mit eng.→deu. ?"),
              std::string::npos)
        << Session::Dump();
  });
  s.Press({49, 'n'});
  s.Run([] { translation::TranslateText(translation::kContinuationName, std::nullopt); });
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_TRUE(state::TranslationResumable);
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), older);

  state::Settings.TranslationDirection = state::Direction::GermanToEnglish;  // W → R
  s.Check([] {
    EXPECT_NE(Session::Row(10).find("Fortsetzen mit deu.→eng. ?"), std::string::npos);
  });
  s.Press({36, 'j'});
  TranslateToEnd(s, translation::kContinuationName);
  EXPECT_EQ(TranslationText(s), "the cat is small");
}

TEST(Continuation, RefusedWithoutARecordKeepsTheText) {
  Session s;
  Configure({});
  BuildDictionary(s, kDictionary);
  s.Dir().Write("varomik.tmp", "Der\r\nText");
  state::TranslationExists = state::TranslationResumable = true;
  s.Run([] { translation::TranslateText(translation::kContinuationName, std::nullopt); });
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), "Der\r\nText");
}

}  // namespace
