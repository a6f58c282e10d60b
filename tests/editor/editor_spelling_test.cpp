// Ctrl+F8 and Alt+F8: misspelt words marked and corrected with Hunspell's suggestions,
// checked against the small dictionaries in tests/editor/hunspell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "platform/morphology.h"

namespace {

using namespace editor_test;
using editor::Editor;

constexpr platform::KeyEvent kCtrlF8{platform::key::CtrlF1 + 7, 0};
constexpr platform::KeyEvent kAltF8{platform::key::AltF1 + 7, 0};
constexpr uint8_t kMisspelt = 0x74, kText = 0x70;

// The test's dictionaries for the time of a test; the system's again afterwards.
struct TestDictionaries {
  explicit TestDictionaries(const std::string& folder = VAROMIK_SOURCE_DIR
                            "/tests/editor/hunspell") {
    platform::SetMorphologyFolder(folder);
  }
  ~TestDictionaries() { platform::SetMorphologyFolder(""); }
};

// Which of the first `count` text columns of window row `row` show as misspelt: "x" for
// a misspelt cell, "." for any other.
std::string Marks(int row, int count) {
  std::string marks;
  for (int c = 0; c < count; ++c) {
    uint8_t attr = Session::Attr(editor::TextLeft() + c, editor::TextTop() + row - 1);
    marks += attr == kMisspelt ? 'x' : attr == kText ? '.' : '?';
  }
  return marks;
}

// Ctrl+F8 marks the misspelt words of the lines in the window, in the text's language,
// and again as a line changes; Ctrl+F8 again takes the marks away.
TEST(EditorSpelling, MarksMisspeltWords) {
  Session s;
  TestDictionaries dictionaries;
  FillList({"ein Hauss und „Strase“", "3er usw. Öl-Haus etc. Häuser-"});
  s.Press(kCtrlF8).Check([] {
    EXPECT_NE(Session::Row(24).find("Sprache des Textes ?"), std::string::npos);
    EXPECT_EQ(Marks(1, 22), "......................");
  });
  s.Type("d").Check([] {
    EXPECT_EQ(Marks(1, 23), "....xxxxx......xxxxxx..");
    // A word at a digit is not checked, an abbreviation keeps its dot.
    EXPECT_EQ(Marks(2, 30), std::string(17, '.') + "xxx" + std::string(10, '.'));
  });
  s.Press(keys::End)
      .Press(keys::Backspace)
      .Press(keys::Backspace)
      .Press(keys::Backspace)
      .Type("ße")
      .Check([] {
        EXPECT_EQ(Marks(1, 23), "....xxxxx" + std::string(14, '.'));  // now "„Straße"
      });
  s.Press(keys::Home).Press(keys::Del).Press(keys::Del).Press(keys::Del).Press(keys::Del).Check([] {
    EXPECT_EQ(Marks(1, 6), "xxxxx.");
  });
  s.Press(kCtrlF8).Check([] { EXPECT_EQ(Marks(1, 6), "......"); });
  s.Check([] { state::TextModified = false; }).Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// The text's language: a plain text's is asked for once, a translation is spelt in its
// target language, a letter file is not checked.
TEST(EditorSpelling, TheLanguageOfTheText) {
  struct Case {
    const char* name;
    Mode mode;
    state::Direction direction;
    std::vector<platform::KeyEvent> answer;  // to the question for the language
    std::string marks;
  };
  const std::vector<Case> cases = {
      {"plain text, German",
       Mode::Plain,
       state::Direction::EnglishToGerman,
       {platform::TypedKey('d')},
       ".....xxxxx"},
      {"plain text, English",
       Mode::Plain,
       state::Direction::GermanToEnglish,
       {platform::TypedKey('E')},
       "xxxx......"},
      {"plain text, Esc",
       Mode::Plain,
       state::Direction::EnglishToGerman,
       {keys::Esc},
       ".........."},
      {"translation into English",
       Mode::Translation,
       state::Direction::GermanToEnglish,
       {},
       "xxxx......"},
      {"translation into German",
       Mode::Translation,
       state::Direction::EnglishToGerman,
       {},
       ".....xxxxx"},
      {"letter file", Mode::LetterFile, state::Direction::EnglishToGerman, {}, ".........."},
  };
  for (const Case& c : cases) {
    Session s;
    TestDictionaries dictionaries;
    state::Settings.TranslationDirection = c.direction;
    PrepareRun({"Haus house"}, c.mode);
    s.Press(kCtrlF8);
    for (const auto& k : c.answer) s.Press(k);
    s.Check([&c] {
      EXPECT_EQ(Marks(1, 10), c.marks) << c.name;
      EXPECT_EQ(Session::Row(24).find("Sprache"), std::string::npos) << c.name;
    });
    // Asked once: the second time the language is known (unless the first was cancelled).
    s.Press(kCtrlF8).Press(kCtrlF8);
    if (!c.answer.empty() && c.answer[0] == keys::Esc) s.Type("d");
    s.Check([&c] { EXPECT_EQ(Editor.MarkMisspelt, c.mode != Mode::LetterFile) << c.name; });
    s.Press(keys::Esc);
    ASSERT_TRUE(s.Run([] { editor::RunEditor(); })) << c.name;
  }
}

// Alt+F8 goes to the next misspelt word behind the cursor and offers Hunspell's
// suggestions in the choice window: Enter puts the chosen one in place, Esc leaves the
// word; a word without suggestions is said and passed; behind the last one the status
// line says so.
TEST(EditorSpelling, NextMisspeltWordWithSuggestions) {
  Session s;
  TestDictionaries dictionaries;
  FillList({"ein Hauss und Strase", "Haus", "gros", "qxqx Hauss"});
  s.Press(kAltF8).Type("d").Check([] {
    EXPECT_EQ(editor::CursorColumn(), 5u);
    EXPECT_NE(Session::Row(10).find("Vorschläge"), std::string::npos);
    EXPECT_NE(Session::Row(11).find(" Haus "), std::string::npos);
    EXPECT_EQ(Session::Text(2, 24, 6), "Hauss ");
  });
  s.Press(keys::Enter).Check([] {
    EXPECT_EQ(ListTexts()[0], "ein Haus und Strase");
    EXPECT_EQ(editor::CursorColumn(), 9u);
    EXPECT_EQ(Session::Row(10).find("Vorschläge"), std::string::npos);
  });
  s.Press(kAltF8).Check([] { EXPECT_EQ(editor::CursorColumn(), 14u); });
  s.Press(keys::Esc).Check([] {
    EXPECT_EQ(ListTexts()[0], "ein Haus und Strase");
    EXPECT_EQ(editor::CursorColumn(), 20u);
  });
  s.Press(kAltF8).Check([] { EXPECT_EQ(editor::CursorLine(), 3u); });
  s.Press(keys::Enter).Check([] { EXPECT_EQ(ListTexts()[2], "groß"); });
  s.Press(kAltF8).Check([] {
    EXPECT_NE(Session::Row(24).find("Keine Vorschläge für qxqx"), std::string::npos);
    EXPECT_EQ(editor::CursorLine(), 4u);
  });
  s.Press(kAltF8).Check([] { EXPECT_EQ(editor::CursorColumn(), 6u); });
  s.Press(keys::Esc).Press(kAltF8).Check([] {
    EXPECT_NE(Session::Row(24).find("Keine weiteren Rechtschreibfehler"), std::string::npos);
    EXPECT_EQ(editor::CursorLine(), 4u);
    EXPECT_EQ(ListTexts()[3], "qxqx Hauss");
    state::TextModified = false;
  });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// A translation's CP437 lines take the suggestion in their own form.
TEST(EditorSpelling, ASuggestionInATranslation) {
  Session s;
  TestDictionaries dictionaries;
  state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
  PrepareRun({"ein Strase"}, Mode::Translation);
  s.Press(kAltF8).Press(keys::Enter).Check([] {
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"ein Straße"});
    state::TextModified = false;
  });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// Without a dictionary for the text's language both keys say so and nothing is marked.
TEST(EditorSpelling, WithoutADictionary) {
  Session s;
  TestDictionaries none("/nonexistent");
  FillList({"Haus house"});
  s.Press(kCtrlF8).Type("e").CheckDuringPause([] {
    EXPECT_NE(Session::Row(24).find("Kein Hunspell-Wörterbuch für Englisch installiert"),
              std::string::npos);
  });
  s.Check([] {
    EXPECT_FALSE(Editor.MarkMisspelt);
    EXPECT_EQ(Marks(1, 10), "..........");
  });
  s.Press(kAltF8).CheckDuringPause([] {
    EXPECT_NE(Session::Row(24).find("Kein Hunspell-Wörterbuch für Englisch"), std::string::npos);
  });
  s.Check([] { EXPECT_EQ(editor::CursorColumn(), 1u); });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

}  // namespace
