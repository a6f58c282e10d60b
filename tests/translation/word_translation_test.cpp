#include "translation/word_translation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "dictionary/index.h"
#include "harness/session.h"
#include "platform/files.h"
#include "platform/morphology.h"
#include "state/settings.h"
#include "translation/translation_fixture.h"
#include "ui/events.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

// Sixty characters, for the wrapping of a long translation.
const std::string kSixty = "Übersetzung von sechzig Zeichen, die nicht mehr hinpasst....";

// Holds the session with both dictionaries and the helpers that turn inputs into a script and the
// output area into rows. The expectations rest on the entries written in SetUp, so changing an
// entry can change the wrapping or the result of several tests.
class WordTranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::MousePresent = true;
    state::Settings.DictionaryDirectory = "C:\\wb\\";
    // Set before each BuildDictionary call, which takes the file names, dic. or lex., and the set
    // of initials from the current direction.
    state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
    translation_test::BuildDictionary(
        s, {"Haus*0s*house", "Häuser*0s*houses", "Vater*0s*father", "Auto*0s*car"});
    // The second direction also stays in force as the default of the tests.
    state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
    // The entries cover the layout cases: "/" separates translations and is shown as a comma, a
    // "#" remark after the translations follows them, and one before them gets a line below.
    // "house" and "house of cards" compete for the same beginning.
    translation_test::BuildDictionary(
        s, {"house*0s*Haus", "house of cards*3s*Kartenhaus", "the*0t*der/die/das",
            "father*0s*Vater", "car*0s*Auto/Wagen", "home*0s#nur Sg.*Heim/Zuhause#fig.",
            "long*0a*langgezogene Zeit/" + kSixty,
            "tree*0s*Baum/Laubbaum oder Nadelbaum mit einem langen Stamm#botanisch, eher selten"});
  }

  // The rows of the output area (screen columns 5–74, rows 9–21) up to the last one
  // written, without trailing blanks.
  static std::vector<std::string> Output() {
    std::vector<std::string> rows;
    // Session::Text counts from 0, so rows 8 to 20 and column 4 are rows 9 to 21 and column 5 of
    // the screen.
    for (int row = 8; row <= 20; ++row) {
      std::string text = Session::Text(4, row, 70);
      // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
      // erased.
      text.erase(text.find_last_not_of(' ') + 1);
      rows.push_back(text);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    // Blank rows above the last written one remain, which is why the expected results begin with
    // "" and have "" between words.
    return rows;
  }

  struct Case {
    std::string input;
    std::vector<std::string> output;
  };

  // Translates each input in one run of the dialog, a key asking for the next word.
  void TranslateEach(const std::vector<Case>& cases) {
    // The loop only fills the script; the dialog runs once, after it, and works through all inputs
    // in order.
    for (const auto& c : cases) {
      s.Type(c.input).Press(keys::Enter);
      // Placed between the Enter that starts the lookup and the Space that ends the result, so the
      // output is still on the screen. The input is passed along to name the case in a failure.
      s.Check([c] { EXPECT_EQ(Output(), c.output) << c.input; }, c.input);
      s.Press(keys::Space);
    }
    s.Press(keys::Esc);  // in the input field
    EXPECT_TRUE(s.Run(translation::WordTranslationDialog));
  }

  Session s;
};

TEST_F(WordTranslationTest, EnglishWordsAndWordGroups) {
  // The longest group wins, so "house of cards" is not looked up as "house". An English possessive
  // ending is dropped, as are leading blanks and the number. Unknown words are shown as typed, and
  // the closing message comes only when no word was found. For "tree" the translations take 52
  // characters and the remark 22; with the blank between them that makes 75, too many for one
  // line.
  TranslateEach({
      {"house of cards", {"", "Kartenhaus"}},
      {"the house", {"", "der, die, das", "", "Haus"}},
      {"father's car", {"", "Vater", "", "Auto, Wagen"}},
      {"xyzzy, house", {"", "xyzzy,", "", "Haus"}},
      {"  3 house", {"", "Haus"}},
      {"xyzzy quux", {"", "xyzzy", "", "quux", "Keine Übersetzungen gefunden."}},
      // The 60 characters would end beyond column 70 after "…Zeit, " at column 20.
      {"long", {"", "langgezogene Zeit,", kSixty}},
      {"home", {"", "Heim, Zuhause fig.", "nur Sg."}},
      // A remark that would end beyond column 69 goes to the next line, without its blank.
      {"tree",
       {"", "Baum, Laubbaum oder Nadelbaum mit einem langen Stamm", "botanisch, eher selten"}},
  });
}

TEST_F(WordTranslationTest, GermanWordsAndNoPossessiveEnding) {
  state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
  // "Häuser" has an entry of its own, so "houses" needs no inflection allowance.
  TranslateEach({
      {"3 Häuser", {"", "houses"}},
      // The apostrophe is skipped and s is a word of its own.
      {"Vater's Auto", {"", "father", "", "s", "", "car"}},
  });
}

// With the inflection allowance a word is also found by its Hunspell base form.
TEST_F(WordTranslationTest, InflectedWordsByTheirBaseForm) {
  if (!platform::MorphologyAvailable(platform::MorphologyLanguage::German))
    GTEST_SKIP() << "Hunspell or its German dictionary is not installed";
  state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
  // Rewrites every German letter file, so of the fixture's entries only the repeated "Auto" is
  // left. Neither input word stands in the dictionary as typed, which leaves the base form as the
  // way to find it.
  translation_test::BuildDictionary(s, {"lizenzieren*0v*to license", "Auto*0s*car"});
  state::Settings.InflectedForms = true;
  TranslateEach({{"lizenzierte Autos", {"", "to license", "", "car"}}});
}

TEST_F(WordTranslationTest, ColoursMarkRemarksNotesAndUnknownWords) {
  // Output starts at column 4, and its first row, 8, is blank. "Heim, Zuhause " is 14 characters
  // long, so the remark begins at column 18; row 11 is the blank row before the unknown word.
  s.Type("home xyzzy").Press(keys::Enter).Check([] {
    EXPECT_EQ(Session::Attr(4, 9), 0x71);   // Heim
    EXPECT_EQ(Session::Attr(18, 9), 0x78);  // fig.
    EXPECT_EQ(Session::Attr(4, 10), 0x78);  // nur Sg.
    EXPECT_EQ(Session::Attr(4, 12), 0x74);  // xyzzy
  });
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run(translation::WordTranslationDialog));
}

TEST_F(WordTranslationTest, TheWindowAsDrawn) {
  s.Type("house of cards").Press(keys::Enter);
  // Taken while the result is displayed, before the Esc that closes the window.
  s.Check([] { testing_support::ExpectScreen("word_translation"); });
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run(translation::WordTranslationDialog));
}

// The key that ends a result begins the next word when it types a character.
TEST_F(WordTranslationTest, AKeyAfterTheResultBeginsTheNextWord) {
  s.Type("car").Press(keys::Enter);
  // No key stands between the two words: the "h" ends the result of "car" and is also the first
  // letter in the field.
  s.Type("house").Press(keys::Enter);
  s.Check([] {
    EXPECT_EQ(Session::Text(4, 5, 6), "house ");
    EXPECT_EQ(Output(), (std::vector<std::string>{"", "Haus"}));
  });
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run(translation::WordTranslationDialog));
}

TEST_F(WordTranslationTest, EscOrTheCloseBoxEndTheDialog) {
  struct Case {
    const char* how;
    std::function<void(Session&)> leave;
  };
  // The first two cases leave straight from the displayed result. The other three first end it
  // with Enter or a click elsewhere and then leave from the empty input field.
  for (const auto& c : std::vector<Case>{
           {"Esc after the output", [](Session& s) { s.Press(keys::Esc); }},
           {"close box after the output", [](Session& s) { s.Click(5, 3); }},
           {"Esc in the field", [](Session& s) { s.Press(keys::Enter).Press(keys::Esc); }},
           {"close box in the field", [](Session& s) { s.Press(keys::Enter).Click(4, 3); }},
           {"Enter on an empty field", [](Session& s) { s.Click(40, 12).Press(keys::Enter); }},
       }) {
    s.Type("house").Press(keys::Enter);
    c.leave(s);
    EXPECT_TRUE(s.Run(translation::WordTranslationDialog)) << c.how;
    // A dialog that ended one input too early, for example at the Enter before Esc, would leave
    // part of the script unused.
    EXPECT_TRUE(s.ScriptDone()) << c.how;
    // The event that closed the dialog must not remain for the caller to act on.
    EXPECT_EQ(ui::EventCode, 0) << c.how;
  }
}

TEST_F(WordTranslationTest, AMissingLetterFileEndsTheDialogWithoutMessage) {
  struct Case {
    state::Direction direction;
    const char* input;
  };
  // BuildDictionary writes a file, even an empty one, for each initial it knows. The English set
  // has no "ü" and the German one no "ß", so these inputs reach a letter without a file.
  for (auto c : std::initializer_list<Case>{{state::Direction::EnglishToGerman, "über"},
                                            {state::Direction::GermanToEnglish, "ß"}}) {
    state::Settings.TranslationDirection = c.direction;
    s.Type(c.input).Press(keys::Enter);
    // No Esc is queued: the dialog has to end by itself.
    EXPECT_TRUE(s.Run(translation::WordTranslationDialog)) << c.input;
    EXPECT_TRUE(s.ScriptDone()) << c.input;
    // The bottom row still shows the input prompt, not an error message.
    EXPECT_EQ(Session::Text(2, 24, 6), "Wort e") << c.input;
    EXPECT_TRUE(s.Tones().empty()) << c.input;
  }
}

TEST_F(WordTranslationTest, AMissingIndexGivesMessage13AndNoWindow) {
  ASSERT_TRUE(platform::EraseFile(dictionary::IndexFilePath()));
  EXPECT_TRUE(s.Run(translation::WordTranslationDialog));
  EXPECT_EQ(Session::Text(2, 24, 36), "ERROR: Indexdatei nicht auffindbar !");
  // Row 3 holds the close box when the window is open, so a blank row shows that it was not drawn.
  EXPECT_EQ(Session::Row(3), std::string(80, ' '));
}

}  // namespace

namespace {

// Suggestions for unknown words and the reverse look-up, in a dictionary of their own.
class WordTranslationSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::MousePresent = true;
    state::Settings.DictionaryDirectory = "C:\\wb\\";
    state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
    translation_test::BuildDictionary(
        s, {"house*0s*Haus/Hause#alt", "home*0s*Heim/Zuhause", "at home*0w*zu Hause/daheim",
            "car*0s*Auto/Wagen", "houseboat*0s*Hausboot"});
  }

  static std::string Output(int row) {
    std::string text = Session::Text(4, 8 + row, 70);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  Session s;
};

TEST_F(WordTranslationSearchTest, AnUnknownWordOffersTheNearestKeysAndEnterLooksOneUp) {
  s.Type("hose").Press(keys::Enter);
  s.Check([] {
    EXPECT_EQ(Output(1), "hose");
    EXPECT_EQ(Output(2), "Keine Übersetzungen gefunden.");
    EXPECT_EQ(Output(3), "Vorschläge (←┘: nachschlagen):");
    // As long as the word first; the first one highlighted, blue on green.
    EXPECT_EQ(Output(4), " home  house");
    EXPECT_EQ(Session::Attr(5, 12), 0x21);
    EXPECT_EQ(Session::Attr(11, 12), 0x70);
  });
  s.Press(keys::Right).Check([] { EXPECT_EQ(Session::Attr(11, 12), 0x21); }, "on house");
  s.Press(keys::Enter)
      .Check(
          [] {
            EXPECT_EQ(Session::Text(4, 5, 10), "house     ");
            EXPECT_EQ(Output(1), "Haus, Hause alt");
          },
          "house looked up");
  // A click highlights a key, a second click on it looks it up.
  s.Press(keys::Space).Type("hose").Press(keys::Enter);
  s.Click(12, 12).Check([] { EXPECT_EQ(Session::Attr(11, 12), 0x21); }, "clicked once");
  s.Click(12, 12).Check([] { EXPECT_EQ(Output(1), "Haus, Hause alt"); }, "clicked twice");
  // A character typed while the suggestions are offered begins the next word.
  s.Press(keys::Space).Type("hose").Press(keys::Enter);
  s.Type("car").Press(keys::Enter).Check([] { EXPECT_EQ(Output(1), "Auto, Wagen"); }, "car");
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run(translation::WordTranslationDialog));
}

TEST_F(WordTranslationSearchTest, F6SearchesTheTranslationsExactOnesFirst) {
  struct Case {
    const char* words;
    std::vector<std::string> rows;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"hause", {"house Haus/Hause#alt", "at home zu Hause/daheim"}},
           // Whole words only: Hausboot is no hit for Haus. The blank that asked for the
           // next word begins it, and is no part of what is searched.
           {"Haus", {"house Haus/Hause#alt"}},
           {"Katze", {"Keine Übersetzungen gefunden."}},
       }) {
    s.Type(c.words).Press(keys::F(6));
    s.Check(
        [c] {
          for (size_t row = 0; row <= c.rows.size(); ++row)
            EXPECT_EQ(Output(static_cast<int>(row)), row < c.rows.size() ? c.rows[row] : "")
                << c.words;
        },
        c.words);
    s.Press(keys::Space);
  }
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run(translation::WordTranslationDialog));
  // The key in blue, its translations in dark grey.
  s.Type("Haus").Press(keys::F(6)).Check([] {
    EXPECT_EQ(Session::Attr(4, 8), 0x71);
    EXPECT_EQ(Session::Attr(10, 8), 0x78);
  });
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run(translation::WordTranslationDialog));
  // Esc while the letter files are searched.
  s.Type("Haus").Press(keys::F(6)).PressAfterPolls(2, keys::Esc);
  s.Check([] { EXPECT_EQ(Output(0), "Suche abgebrochen."); }, "interrupted");
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run(translation::WordTranslationDialog));
}

}  // namespace
