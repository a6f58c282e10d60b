// Alt+F7: search and replace with the answers J, N, A and Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"

namespace {

using namespace editor_test;
using editor::Editor;

// The Alt function keys have consecutive codes, so six past AltF1 is Alt+F7.
constexpr platform::KeyEvent kAltF7{platform::key::AltF1 + 6, 0};

// One row of the table: the starting text and cursor, what is typed at the two prompts, the
// answers to the questions, and the lines and message expected at the end.
struct Case {
  const char* name;
  std::vector<std::string> lines;
  size_t line, column;  // where the cursor starts
  bool ignoreCase;
  std::string search, replacement;
  std::string answers;  // j, n, a, and x for Esc
  std::vector<std::string> after;
  std::string message;
  // Last and with a default, so that rows for plain text can leave it out.
  Mode mode = Mode::Plain;
};

// Starts the replace in the editor and gives the answers; afterwards the lines and the
// status line's message.
void RunReplace(const Case& c, std::vector<std::string>& lines, std::string& message) {
  // The calls on the session only queue steps; they take effect once RunEditor runs at the end.
  // The lambdas may therefore capture by reference, since the run is over before this function
  // returns.
  Session s;
  PrepareRun(c.lines, c.mode);
  // As the first step of the script this places the cursor before Alt+F7 arrives, and the search
  // starts from there.
  s.Check([&] {
    PlaceCursor(c.line, c.column);
    Editor.SearchIgnoresCase = c.ignoreCase;
  });
  // Both texts are asked for before the search begins, so the replacement is typed even in the row
  // where nothing is found.
  s.Press(kAltF7).Type(c.search).Press(keys::Enter);
  s.Type(c.replacement).Press(keys::Enter);
  // The answers must match the questions one for one. A surplus letter would be typed into the
  // text, and a missing one would leave the question open for the closing Esc to answer.
  for (char a : c.answers)
    s.Press(a == 'x' ? keys::Esc : platform::TypedKey(static_cast<uint8_t>(a)));
  s.Check([&] {
    lines = ListTexts();
    message = Session::Text(2, 24, 40);
    // On a blank status line find_last_not_of gives npos, and npos + 1 is 0, so the whole string
    // is erased.
    message.erase(message.find_last_not_of(' ') + 1);
    // With the text marked as unchanged, the Esc below leaves without the question about saving,
    // for which no answer is queued.
    state::TextModified = false;
  });
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::RunEditor(); })) << c.name;
}

TEST(EditorReplace, Table) {
  // Two characters short of the limit with "ab" in front counts 509: "abcd" would make 511 and is
  // refused. With one dot fewer the line grows from 508 to exactly 510 and is accepted.
  const std::string dots507(507, '.');
  // Each "ü" takes two bytes in UTF-8, so the line grows to 403 characters but 803 bytes; a limit
  // counted in bytes would refuse it.
  const std::string umlauts400 = [] {
    std::string u;
    for (int i = 0; i < 400; ++i) u += "ü";
    return u;
  }();
  // Answers go to the hits in order: "jnj" replaces the first, skips the second on the same line
  // and replaces the one on the next line. A refusal gives up the rest of its line, so "jj" is
  // enough for the row with three hits. Replacing "a" by "aa" must resume behind the inserted
  // text, or it would find its own output without end; "aa aa" therefore counts four.
  const std::vector<Case> cases = {
      {"J replaces, N skips",
       {"Haus und Haus", "ein Haus"}, 1, 1, false, "Haus", "Heim", "jnj",
       {"Heim und Haus", "ein Heim"}, "2 Stellen ersetzt."},
      {"A replaces the rest without asking",
       {"Haus und Haus", "ein Haus"}, 1, 1, false, "Haus", "Heim", "na",
       {"Haus und Heim", "ein Heim"}, "2 Stellen ersetzt."},
      {"Esc stops",
       {"Haus und Haus", "ein Haus"}, 1, 1, false, "Haus", "Heim", "jx",
       {"Heim und Haus", "ein Haus"}, "1 Stelle ersetzt."},
      {"from the cursor on",
       {"Haus", "ein Haus Haus"}, 2, 3, false, "Haus", "Heim", "a",
       {"Haus", "ein Heim Heim"}, "2 Stellen ersetzt."},
      {"the replacement is not searched again",
       {"aa aa"}, 1, 1, false, "a", "aa", "a",
       {"aaaa aaaa"}, "4 Stellen ersetzt."},
      {"an empty replacement deletes",
       {"ein kleines Haus"}, 1, 1, false, "kleines ", "", "j",
       {"ein Haus"}, "1 Stelle ersetzt."},
      {"case counts",
       {"Haus haus HAUS"}, 1, 1, false, "haus", "Heim", "a",
       {"Haus Heim HAUS"}, "1 Stelle ersetzt."},
      {"case ignored: umlauts fold to their capitals, not to a, o, u",
       {"Öl und öl und ol", "ÄRGER"}, 1, 1, true, "öl", "Fett", "a",
       {"Fett und Fett und ol", "ÄRGER"}, "2 Stellen ersetzt."},
      {"multi-byte characters count as one column",
       {"„Grüße“ – Grüße"}, 1, 1, false, "Grüße", "Gruß", "jj",
       {"„Gruß“ – Gruß"}, "2 Stellen ersetzt."},
      {"the limit counts characters, not bytes",
       {"ab" + umlauts400}, 1, 1, false, "ab", "abc", "a",
       {"abc" + umlauts400}, "1 Stelle ersetzt."},
      {"a line that would grow beyond 510 characters stays",
       {"ab" + dots507, "ab"}, 1, 1, false, "ab", "abcd", "a",
       {"ab" + dots507, "abcd"}, "1 Stelle ersetzt; 1 Zeile zu lang."},
      {"asked: refused with a message, then on to the next line",
       {"ab" + dots507 + "ab", "ab"}, 1, 1, false, "ab", "abcd", "jj",
       {"ab" + dots507 + "ab", "abcd"}, "1 Stelle ersetzt; 1 Zeile zu lang."},
      {"exactly 510 characters are allowed",
       {"ab" + dots507.substr(1)}, 1, 1, false, "ab", "abcd", "a",
       {"abcd" + dots507.substr(1)}, "1 Stelle ersetzt."},
      {"the CP437 lines of a translation",
       {"Öl und Öl"}, 1, 1, false, "Öl", "Fett", "a",
       {"Fett und Fett"}, "2 Stellen ersetzt.", Mode::Translation},
      {"a letter file",
       {"Haus*0s*house/home"}, 1, 1, false, "home", "Heim", "j",
       {"Haus*0s*house/Heim"}, "1 Stelle ersetzt.", Mode::LetterFile},
      {"a character CP437 lacks in plain text",
       {"10 EUR"}, 1, 1, false, "EUR", "€", "j",
       {"10 €"}, "1 Stelle ersetzt."},
      {"nothing found",
       {"ein Haus"}, 1, 1, false, "Hütte", "Heim", "",
       {"ein Haus"}, "Suchtext nicht gefunden."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    std::string message;
    RunReplace(c, lines, message);
    // EXPECT and not ASSERT, so one failing row does not keep the later ones from running.
    EXPECT_EQ(lines, c.after) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
}

// Refused while asking: the message says so before the next hit is shown.
TEST(EditorReplace, ARefusalIsSaid) {
  Session s;
  // The first line has 509 characters and would grow to 511, while the second has room.
  FillList({"ab" + std::string(507, '.'), "ab"});
  s.Press(kAltF7).Type("ab").Press(keys::Enter).Type("abcd").Press(keys::Enter);
  // The message stands only during a pause, after which the next question takes the status line,
  // so it has to be read within that pause.
  s.Type("j").CheckDuringPause([] {
    EXPECT_NE(Session::Row(24).find("Zeile zu lang: hier nicht ersetzt"), std::string::npos);
  });
  s.Check([] { EXPECT_EQ(editor::CursorLine(), 2u); });
  s.Press(keys::Esc).Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// A replacement the CP437 lines of a letter file cannot hold is named, and nothing changes.
TEST(EditorReplace, AReplacementTheLinesCannotHoldIsNamed) {
  Session s;
  PrepareRun({"Preis*0s*price"}, Mode::LetterFile);
  s.Press(kAltF7).Type("price").Press(keys::Enter).Type("€").Press(keys::Enter);
  // No answer is queued before this: the replacement is rejected right after its prompt, before
  // any hit is offered.
  s.CheckDuringPause([] {
    EXPECT_NE(Session::Row(24).find("\"€\" (U+20AC) nicht darstellbar !"), std::string::npos)
        << Session::Row(24);
  });
  s.Check([] {
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"Preis*0s*price"});
    state::TextModified = false;
  });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// While it asks, the hit is shown selected and the question is on the status line; the
// search text is F7's, and both texts are offered selected the next time.
TEST(EditorReplace, ShowsTheHitAndKeepsTheTexts) {
  Session s;
  FillList({"ein Haus"});
  s.Press(kAltF7).Type("Haus").Press(keys::Enter).Type("Heim").Press(keys::Enter);
  s.Check([] {
    EXPECT_NE(Session::Row(24).find("Ersetzen ?  J: ja   N: nein   A: Alle   Esc: Ende"),
              std::string::npos);
    EXPECT_EQ(editor::CursorColumn(), 5u);
    // Offsets from the left edge count from 0: in "ein Haus" the hit covers 4 to 7. The cells at 3
    // and 8 are checked too, so the selection is neither wider nor narrower than the hit.
    const int left = editor::TextLeft(), row = editor::TextTop();
    EXPECT_EQ(Session::Attr(left + 3, row), 0x70);
    for (int c = 4; c < 8; ++c) EXPECT_EQ(Session::Attr(left + c, row), 0x07) << c;
    EXPECT_EQ(Session::Attr(left + 8, row), 0x70);
  });
  s.Press(keys::Esc).Check([] {
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"ein Haus"});
    EXPECT_EQ(Editor.SearchString, "Haus");
    EXPECT_EQ(Editor.ReplaceString, "Heim");
  });
  // The blank at the end of the expected text shows that nothing else stands behind the offered
  // word.
  s.Press(kAltF7).Check([] { EXPECT_EQ(Session::Text(15, 24, 5), "Haus "); });
  // Enter alone accepts the offered search text and moves on to the second prompt.
  s.Press(keys::Enter).Check([] { EXPECT_EQ(Session::Text(18, 24, 5), "Heim "); });
  // Esc at the replacement prompt gives up the whole command, and the text stays as it was.
  s.Press(keys::Esc).Check([] { EXPECT_EQ(ListTexts(), std::vector<std::string>{"ein Haus"}); });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

}  // namespace
