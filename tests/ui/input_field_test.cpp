#include "ui/input_field.h"

#include <gtest/gtest.h>

#include <map>

#include "harness/session.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "state/run_state.h"
#include "ui/events.h"

namespace {

using platform::literals::operator""_cp;
using testing_support::Session;
namespace keys = testing_support::keys;

// Queues a script written as text: characters are typed, names in braces are keys.
void Script(Session& s, const std::string& script) {
  static const std::map<std::string, platform::KeyEvent> named = {
      {"Enter", keys::Enter},       {"Esc", keys::Esc},
      {"BS", keys::Backspace},      {"Del", keys::Del},
      {"Left", keys::Left},         {"Right", keys::Right},
      {"Home", keys::Home},         {"End", keys::End},
      {"CtrlLeft", keys::CtrlLeft}, {"CtrlRight", keys::CtrlRight},
      {"CtrlY", keys::CtrlY},       {"Tab", keys::Tab},
      {"CtrlA", {30, 1}},           {"AltA", {30, 0}},
      {"F3", keys::F(3)},           {"CtrlEnter", keys::CtrlEnter},
      {"CtrlZ", {21, 26}},          {"CtrlR", {19, 18}}};
  for (size_t i = 0; i < script.size();) {
    if (script[i] == '{') {
      size_t close = script.find('}', i);
      s.Press(named.at(script.substr(i + 1, close - i - 1)));
      i = close + 1;
    } else {
      size_t next = std::min(script.find('{', i), script.size());
      s.Type(script.substr(i, next - i));
      i = next;
    }
  }
}

// A one-row field at column 1 of screen row 5 (0-based 4), 40 cells wide.
std::string RunField(Session& s, const std::string& initial, const std::string& script,
                     ui::FieldSettings field = {}) {
  crt::Window(1, 5, 80, 10);
  field.width = 40;
  field.rows = 1;
  Script(s, script);
  std::string result;
  EXPECT_TRUE(s.Run([&] { result = ui::InputField(field, initial); })) << script;
  return result;
}

// Each script ends by typing "|" where the cursor stands, then Enter, so the result
// shows both the text and the cursor.
TEST(InputField, KeysEditTheTextAtTheCursor) {
  struct Case {
    std::string initial, script, result;
    uint16_t maxLength = 255;
  };
  for (const auto& c : std::vector<Case>{
           {"", "Haus|{Enter}", "Haus|"},
           {"Haus", "|{Enter}", "Haus|"},
           {"Haus", "{Left}{Left}x|{Enter}", "Hax|us"},
           {"Haus", "{BS}|{Enter}", "Hau|"},
           {"Haus", "{Home}{BS}|{Enter}", "|Haus"},
           {"Haus", "{Home}{Del}|{Enter}", "|aus"},
           {"Haus", "{Left}{Left}{Del}{Del}{Del}|{Enter}", "Ha|"},
           {"Haus", "{CtrlY}|{Enter}", "|"},
           {"Haus", "{Home}{Left}|{Enter}", "|Haus"},
           {"Haus", "{Right}|{Enter}", "Haus|"},
           {"Haus", "{Home}{Right}|{Enter}", "H|aus"},
           {"Haus", "{Home}{End}|{Enter}", "Haus|"},
           {"C:\\TEXTE\\BRIEF", "{CtrlLeft}|{Enter}", "C:\\TEXTE|\\BRIEF"},
           {"C:\\TEXTE\\BRIEF", "{CtrlLeft}{CtrlLeft}|{Enter}", "C:|\\TEXTE\\BRIEF"},
           {"C:\\TEXTE\\BRIEF", "{CtrlLeft}{CtrlLeft}{CtrlLeft}|{Enter}", "|C:\\TEXTE\\BRIEF"},
           {"C:\\TEXTE\\BRIEF", "{Home}{CtrlRight}|{Enter}", "C:|\\TEXTE\\BRIEF"},
           {"C:\\TEXTE\\BRIEF", "{Home}{CtrlRight}{CtrlRight}|{Enter}", "C:\\TEXTE|\\BRIEF"},
           {"C:\\TEXTE\\BRIEF", "{Home}{CtrlRight}{CtrlRight}{CtrlRight}|{Enter}",
            "C:\\TEXTE\\BRIEF|"},
           {"a/b/c", "{CtrlLeft}|{Enter}", "a/b|/c"},
           {"Haus", "{Tab}{CtrlA}{AltA}{CtrlEnter}|{Enter}", "Haus|"},
           {"", "Häuser süß|{Enter}", "Häuser süß|"},
           {"", "abcdefg|{Enter}", "abcde", 5},
           // A one-row field holds its width minus the start column characters.
           {"", "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH{Enter}",
            "abcdefghijklmnopqrstuvwxyz0123456789ABC"},
       }) {
    Session s;
    std::string result = RunField(s, c.initial, c.script, {.maxLength = c.maxLength});
    std::string expected = platform::Utf8ToCp437(c.result);
    EXPECT_EQ(result, expected) << c.script;
    EXPECT_FALSE(state::FailureFlag) << c.script;
    ASSERT_EQ(ui::InputHistory.size(), 1u) << c.script;
    EXPECT_EQ(ui::InputHistory[0], expected) << c.script;
    // What was deleted has been blanked on the screen.
    EXPECT_EQ(Session::Text(0, 4, 40), c.result + std::string(40 - expected.size(), ' '))
        << c.script;
    EXPECT_EQ(ui::EventCode, 0);
    EXPECT_EQ(ui::EventChar, 255);
    EXPECT_EQ(crt::WhereX(), 1);  // the start of the next line
    EXPECT_EQ(crt::WhereY(), 2);
  }
}

// Esc drops the initial text as well as what was typed, and no entry is added to the history.
TEST(InputField, EscReturnsNothingAndLeavesTheHistory) {
  for (const char* script : {"{Esc}", "xyz{Esc}", "{BS}{BS}{Esc}"}) {
    Session s;
    ui::InputHistory = {"alt"};
    EXPECT_EQ(RunField(s, "Haus", script), "") << script;
    EXPECT_TRUE(state::FailureFlag) << script;
    EXPECT_EQ(ui::InputHistory, std::vector<std::string>{"alt"}) << script;
    EXPECT_EQ(ui::EventCode, 0);
    EXPECT_EQ(ui::EventChar, 255);
  }
}

TEST(InputField, EnterOnAnEmptyFieldAddsAnEmptyEntry) {
  Session s;
  ui::InputHistory = {"alt"};
  // Starts out set, so the check shows that Enter clears it and does not merely leave it alone.
  state::FailureFlag = true;
  EXPECT_EQ(RunField(s, "", "{Enter}"), "");
  EXPECT_FALSE(state::FailureFlag);
  EXPECT_EQ(ui::InputHistory, (std::vector<std::string>{"", "alt"}));
}

TEST(InputField, F3OffersTheLastFiveInputsNewestFirstAndCycles) {
  Session s;
  // Six inputs for a history of five: the oldest, "eins", falls out.
  for (const char* word : {"eins", "zwei", "drei", "vier", "fünf", "sechs"})
    RunField(s, "", std::string(word) + "{Enter}");
  EXPECT_EQ(ui::InputHistory,
            (std::vector<std::string>{"sechs", "fünf"_cp, "vier", "drei", "zwei"}));
  // Each recall replaces the text and blanks the rest of a longer one.
  s.Type("ein langer Text");
  // The sixth press goes past the oldest entry and starts again with the newest.
  for (const char* shown : {"sechs", "fünf", "vier", "drei", "zwei", "sechs"}) {
    // These steps are only queued here. The RunField at the end of the test plays them first and
    // then its own script.
    s.Press(keys::F(3))
        .Check(
            [shown] {
              // Counted in cells, since "fünf" has five bytes in UTF-8 but covers four cells.
              size_t length = platform::Utf8ToCp437(shown).size();
              EXPECT_EQ(Session::Text(0, 4, 16), shown + std::string(16 - length, ' '));
            },
            shown);
  }
  // The cursor stands after the recalled text.
  EXPECT_EQ(RunField(s, "", "!{Enter}"), "sechs!");
}

TEST(InputField, RecallIntoAOneRowFieldCutsTheEntry) {
  Session s;
  ui::InputHistory = {"C:\\TEXTE\\BRIEFE\\ALT.TXT"};
  crt::Window(1, 5, 80, 10);
  crt::GotoXY(5, 2);
  const ui::FieldSettings field{.width = 15, .rows = 1};  // ten cells from column 5
  s.Press(keys::F(3)).Type("x").Press(keys::Backspace).Type("Z").Press(keys::Enter);
  std::string result;
  ASSERT_TRUE(s.Run([&] { result = ui::InputField(field, ""); }));
  EXPECT_EQ(result, "C:\\TEXTE\\Z");
  EXPECT_EQ(Session::Text(4, 5, 11), "C:\\TEXTE\\Z ");
  EXPECT_EQ(Session::Row(4), std::string(80, ' '));  // the row above is not the field's
}

TEST(InputField, RefusedCharactersAreNeitherTypedNorRecalled) {
  Session s;
  ui::InputHistory = {"a*b"};
  const ui::FieldSettings noStar{.refusedCharacters = "*"};
  EXPECT_EQ(RunField(s, "", "x*y{Enter}", noStar), "xy");
  EXPECT_EQ(RunField(s, "", "{F3}{F3}{Enter}", noStar), "ab");
  EXPECT_EQ(RunField(s, "", "*{Enter}"), "*");
}

// The field's text is CP437: a character CP437 lacks is named on the status line and
// left out, never replaced by a look-alike, and the keys after it still arrive.
TEST(InputField, ACharacterOutsideCp437IsNamedNotReplaced) {
  Session s;
  s.Type("10 \u20AC").Check([] {
    EXPECT_EQ(Session::Text(0, 24, 41),
              "  ERROR: \"\u20AC\" (U+20AC) nicht darstellbar !");
    EXPECT_EQ(Session::Attr(10, 24), Session::Attr(9, 24));  // the character is part of it
  });
  EXPECT_EQ(RunField(s, "", "{Enter}"), "10 ");
  ASSERT_EQ(s.Tones().size(), 1u);
  EXPECT_EQ(RunField(s, "", "\u201EHaus\u201C \u2013 \u0141\u00F3d\u017A\u2026{Enter}"),
            "Haus  \xA2" "d");  // ó is CP437 0xA2; „ “ – Ł ź … are named one after another
  EXPECT_EQ(s.Tones().size(), 7u);
  EXPECT_EQ(Session::Text(9, 24, 32), "\"\u2026\" (U+2026) nicht darstellbar !");
}

// Every character CP437 has is taken as its byte, without a message: the Greek letters
// and signs of its upper half too, α (0xE0) among them, the byte the grey cursor keys
// also type.
TEST(InputField, EveryCharacterOfCp437IsTakenAsItsByte) {
  Session s;
  EXPECT_EQ(RunField(s, "", "\u03B1\u00DF\u0393\u03C0\u03A3\u03C3\u00B5\u221E\u00B1 "
                            "\u2591\u00A0|{Enter}"),
            "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xEC\xF1 \xB0\xFF|");
  EXPECT_TRUE(s.Tones().empty());
  EXPECT_EQ(Session::Row(24).find("ERROR"), std::string::npos);
}

// Ctrl+Z takes back the last change of the text, a run of typed characters as one step,
// back to the text the field began with, the cursor where it stood before the change;
// Ctrl+R makes the changes again until a new one.
TEST(InputField, CtrlZUndoesAndCtrlRRedoesStepByStep) {
  struct Case {
    std::string initial, script, result;
  };
  for (const auto& c : std::vector<Case>{
           {"Haus", "tier{CtrlZ}|{Enter}", "Haus|"},
           {"Haus", "tier{Left}{Left}xy{CtrlZ}|{Enter}", "Hausti|er"},
           {"Haus", "tier{Left}{Left}xy{CtrlZ}{CtrlZ}{CtrlZ}|{Enter}", "Haus|"},
           {"Haus", "{BS}{BS}{CtrlZ}|{Enter}", "Hau|"},
           {"Haus", "{Home}{Del}{CtrlZ}|{Enter}", "|Haus"},
           {"Haus", "{CtrlY}neu{CtrlZ}{CtrlZ}|{Enter}", "Haus|"},
           {"Haus", "{CtrlY}neu{CtrlZ}{CtrlZ}{CtrlR}{CtrlR}|{Enter}", "neu|"},
           {"Haus", "{CtrlY}neu{CtrlZ}{CtrlZ}{CtrlR}x|{CtrlR}{Enter}", "x|"},
           {"Haus", "{CtrlZ}{CtrlR}|{Enter}", "Haus|"},
           {"", "{F3}{CtrlZ}|{Enter}", "|"},
       }) {
    Session s;
    ui::InputHistory = {"alt"};
    EXPECT_EQ(RunField(s, c.initial, c.script), c.result) << c.script;
    // Whatever the undo took away has been blanked.
    EXPECT_EQ(Session::Text(0, 4, 40), c.result + std::string(40 - c.result.size(), ' '))
        << c.script;
  }
}

// A UTF-8 field takes every character as it is, a paste of several too, and counts its
// cursor, width and maximum in characters, each in one cell.
TEST(Utf8Field, KeysEditMultiByteTextByCharacters) {
  struct Case {
    std::string initial, script, result;
    uint16_t maxLength = 255;
  };
  for (const auto& c : std::vector<Case>{
           {"", "\u201EAngebot\u201C \u2013 10 \u20AC\u2026|{Enter}",
            "\u201EAngebot\u201C \u2013 10 \u20AC\u2026|"},
           {"Dvo\u0159\u00E1k", "{Left}{Left}{BS}|{Enter}", "Dvo|\u00E1k"},
           {"Dvo\u0159\u00E1k", "{Home}{Right}{Right}{Right}{Del}|{Enter}", "Dvo|\u00E1k"},
           {"\u0141\u00F3d\u017A", "{Left}{Left}\u20AC|{Enter}", "\u0141\u00F3\u20AC|d\u017A"},
           {"\u0141\u00F3d\u017A", "{CtrlY}\u00C5|{Enter}", "\u00C5|"},
           // The no-break space's CP437 byte is the one that also marks "no key".
           {"10km", "{Left}{Left}\u00A0|{Enter}", "10\u00A0|km"},
           {"C:\\\u00C5ngstr\u00F6m\\r\u00E9sum\u00E9", "{CtrlLeft}|{Enter}",
            "C:\\\u00C5ngstr\u00F6m|\\r\u00E9sum\u00E9"},
           // The maximum counts characters: five of them take fifteen bytes.
           {"", "\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC\u20AC{Enter}", "\u20AC\u20AC\u20AC\u20AC\u20AC", 5},
           // A one-row field holds its width minus the start column characters.
           {"", std::string(20, 'x') + "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"
                "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014{Enter}",
            std::string(20, 'x') + "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"
                "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"},
       }) {
    Session s;
    std::string result = RunField(s, c.initial, c.script, {.maxLength = c.maxLength, .utf8 = true});
    EXPECT_EQ(result, c.result) << c.script;
    EXPECT_TRUE(s.Tones().empty()) << c.script;
    size_t characters = platform::CountUtf8(c.result);
    EXPECT_EQ(Session::Text(0, 4, 40), c.result + std::string(40 - characters, ' ')) << c.script;
  }
}

// The history keeps a UTF-8 text whole for the UTF-8 fields; a CP437 field recalls it
// without what CP437 lacks, and a UTF-8 field recalls a CP437 entry in Unicode.
TEST(Utf8Field, F3RecallsAcrossTheTwoForms) {
  Session s;
  const ui::FieldSettings utf8{.utf8 = true};
  RunField(s, "", "\u00C5ngstr\u00F6m\u20AC{Enter}", utf8);
  EXPECT_EQ(RunField(s, "", "{F3}{Enter}", utf8), "\u00C5ngstr\u00F6m\u20AC");
  EXPECT_EQ(RunField(s, "", "{F3}{Enter}"), "\x8Fngstr\x94m");  // Å and ö are CP437
  RunField(s, "", "s\u00FC\u00DF{Enter}");
  EXPECT_EQ(ui::InputHistory[0], "s\u00FC\u00DF"_cp);
  EXPECT_EQ(RunField(s, "", "{F3}{Enter}", utf8), "s\u00FC\u00DF");
}

TEST(InputField, AClickConfirmsUnlessItHitsTheCloseBox) {
  struct Case {
    int boxColumn, boxRow, clickColumn, clickRow;
    bool cancelled;
  };
  for (auto c : std::initializer_list<Case>{{4, 3, 4, 3, true},
                                            {4, 3, 6, 3, true},
                                            {4, 3, 7, 3, false},
                                            {4, 3, 4, 4, false},
                                            {255, 255, 4, 3, false},
                                            {255, 255, 79, 24, false}}) {
    Session s;
    ui::MousePresent = true;
    const ui::FieldSettings field{.cancelColumn = static_cast<uint8_t>(c.boxColumn),
                                  .cancelRow = static_cast<uint8_t>(c.boxRow)};
    crt::Window(1, 5, 80, 10);
    s.Type("Haus").Click(c.clickColumn, c.clickRow);
    std::string result;
    ASSERT_TRUE(s.Run([&] { result = ui::InputField(field, ""); }));
    EXPECT_EQ(state::FailureFlag, c.cancelled) << c.clickColumn << "," << c.clickRow;
    EXPECT_EQ(result, c.cancelled ? "" : "Haus") << c.clickColumn << "," << c.clickRow;
    EXPECT_EQ(ui::EventCode, 0);
  }
}

// A field of three rows of ten cells in a window of four rows; row 4 is not the field's.
class MultiRowField : public ::testing::Test {
 protected:
  void SetUp() override {
    crt::Window(11, 6, 20, 9);
    crt::GotoXY(1, 4);
    crt::Write("unter");
    crt::GotoXY(1, 1);
  }
  static std::string FieldRow(int row) { return Session::Text(10, 4 + row, 10); }
  Session s;
  ui::FieldSettings field{.width = 10, .rows = 3, .maxLength = 71};
};

TEST_F(MultiRowField, TextWrapsAndTheFieldScrollsWithinItsRows) {
  s.Type("abcdefghijklmnopqrstuvwxy").Check([] {
    EXPECT_EQ(FieldRow(1), "abcdefghij");
    EXPECT_EQ(FieldRow(2), "klmnopqrst");
    EXPECT_EQ(FieldRow(3), "uvwxy     ");
  });
  // 29 characters end on the last cell of row 3; the 30th moves the rows up.
  s.Type("1234").Check([] {
    EXPECT_EQ(FieldRow(1), "abcdefghij");
    EXPECT_EQ(FieldRow(3), "uvwxy1234 ");
    EXPECT_EQ(crt::WhereX(), 10);
  });
  s.Type("5").Check([] {
    EXPECT_EQ(FieldRow(1), "klmnopqrst");
    EXPECT_EQ(FieldRow(2), "uvwxy12345");
    EXPECT_EQ(FieldRow(3), "          ");
    EXPECT_EQ(FieldRow(4), "unter     ");
    EXPECT_EQ(crt::WhereX(), 1);
    EXPECT_EQ(crt::WhereY(), 3);
  });
  // Backspace from column 1 goes to the last column of the row above.
  s.Press(keys::Backspace).Check([] {
    EXPECT_EQ(FieldRow(2), "uvwxy1234 ");
    EXPECT_EQ(crt::WhereX(), 10);
    EXPECT_EQ(crt::WhereY(), 2);
  });
  s.Press(keys::Enter);
  std::string result;
  ASSERT_TRUE(s.Run([&] { result = ui::InputField(field, ""); }));
  EXPECT_EQ(result, "abcdefghijklmnopqrstuvwxy1234");
}

TEST_F(MultiRowField, ARecalledEntryKeepsToTheMaximumLength) {
  field.maxLength = 12;
  ui::InputHistory = {"C:\\TEXTE\\BRIEFE\\ALT.TXT"};
  s.Press(keys::F(3)).Type("x").Press(keys::Enter);
  std::string result;
  ASSERT_TRUE(s.Run([&] { result = ui::InputField(field, ""); }));
  EXPECT_EQ(result, "C:\\TEXTE\\BRI");  // typing at the limit adds nothing either
}

TEST_F(MultiRowField, AnInitialTextThatWrapsPastTheLastRowMovesTheStartUp) {
  crt::GotoXY(1, 3);
  s.Check([] {
    EXPECT_EQ(FieldRow(2), "C:\\TEXTE\\B");
    EXPECT_EQ(FieldRow(3), "RIEFE     ");
    EXPECT_EQ(crt::WhereX(), 6);
    EXPECT_EQ(crt::WhereY(), 3);
  });
  s.Press(keys::Home).Type("X").Press(keys::Enter);
  std::string result;
  ASSERT_TRUE(s.Run([&] { result = ui::InputField(field, "C:\\TEXTE\\BRIEFE"); }));
  EXPECT_EQ(result, "XC:\\TEXTE\\BRIEFE");
  EXPECT_EQ(FieldRow(2), "XC:\\TEXTE\\");
}

}  // namespace
