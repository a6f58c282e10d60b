// The editor's translation keys in the editor's own event loop: F5 with its window, F6 and
// Ctrl+A (and the second click) as one table of (mode, text, cursor, keys) → text.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/editor_modes.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "platform/memory.h"
#include "translation/text_translation.h"
#include "translation/translation_fixture.h"
#include "ui/events.h"

namespace {

using namespace editor_test;

// An entry whose translations fill four rows of the window.
std::string ManyTranslations() {
  std::string t;
  for (int i = 1; i <= 24; ++i) t += (i > 1 ? "/" : "") + std::string("Wort") + std::to_string(i) + "xx";
  return t;
}

void Prepare(Session& s) {
  translation_test::Configure({});
  ui::MousePresent = true;
  state::Settings.WideEditorWindow = false;
  translation_test::BuildDictionary(
      s, {"house*0s*Haus/Gebäude#fig.", "house of cards*3s*Kartenhaus", "car*0s*Auto/Wagen",
          "doorbell*0s*Türklingel", "red*0a*rot", "long*0a*" + std::string(75, 'l'),
          "many*0a*" + ManyTranslations()});
}

struct Step {
  enum Kind { Key, Click } kind = Key;
  platform::KeyEvent key{};
  int column = 0, row = 0;
};
Step K(platform::KeyEvent key) { return {Step::Key, key}; }
Step C(int column, int row) { return {Step::Click, {}, column, row}; }

struct Case {
  const char* name;
  Mode mode;
  std::vector<std::string> lines;
  size_t line, column;  // the cursor, 1-based
  std::vector<Step> steps;
  std::vector<std::string> after;
  size_t afterColumn = 0;  // 0: not checked
  const char* selection = "alle ";
};

void RunCase(const Case& c) {
  Session s;
  Prepare(s);
  state::Settings.SelectionMode = c.selection;
  PrepareRun(c.lines, c.mode);
  Seen seen;
  s.Check([&] {
    PlaceCursor(c.line, c.column);
    editor::DrawText();
  });
  for (const Step& step : c.steps) {
    if (step.kind == Step::Key)
      s.Press(step.key);
    else
      s.Click(step.column, step.row);
  }
  s.Check(Capture(seen)).Check([] { state::TextModified = false; });
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::RunEditor(); })) << c.name;
  EXPECT_EQ(seen.lines, c.after) << c.name;
  if (c.afterColumn != 0) {
    EXPECT_EQ(seen.column, c.afterColumn) << c.name;
  }
}

TEST(TranslationKeys, Table) {
  const auto F5 = K(keys::F(5)), F6 = K(keys::F(6)), Enter = K(keys::Enter),
             CtrlA = K(Ctrl('a'));
  const std::string longLine(501, 'x');
  for (const Case& c : std::initializer_list<Case>{
           // F5: the choice goes right behind the matched word or words.
           {"F5 on a word", Mode::Plain, {"The house is red"}, 1, 6, {F5, Enter},
            {"The house (Haus) is red"}, 6},
           {"F5 on the blank behind a word", Mode::Plain, {"The house is red"}, 1, 10,
            {F5, Enter}, {"The house (Haus) is red"}},
           {"F5 on a blank between blanks does nothing", Mode::Plain, {"a  b"}, 1, 3, {F5},
            {"a  b"}},
           {"F5 Right chooses the second, appended at the end", Mode::Plain, {"the car"}, 1, 5,
            {F5, K(keys::Right), Enter}, {"the car (Wagen)"}},
           {"F5 in a translation", Mode::Translation, {"das red Auto"}, 1, 5, {F5, Enter},
            {"das red (rot) Auto"}},
           {"F5 Esc inserts nothing", Mode::Plain, {"the car"}, 1, 5, {F5, K(keys::Esc)},
            {"the car"}},
           {"F5 on a word divided at the line end", Mode::Plain, {"the door-", "bell rings"}, 1,
            6, {F5, Enter}, {"the door-", "bell (Türklingel) rings"}},
           {"F5 on a word group running on", Mode::Plain, {"a house of", "  cards here"}, 1, 3,
            {F5, Enter}, {"a house of", "  cards (Kartenhaus) here"}},
           {"F5 does not make a line longer than 510", Mode::Plain, {longLine + " red"}, 1, 503,
            {F5, Enter}, {longLine + " red"}},
           {"F5: a click selects, a second click on it chooses", Mode::Plain, {"the car"}, 1, 5,
            {F5, C(3 + 8, 11), C(3 + 9, 11)}, {"the car (Wagen)"}},
           {"F5: a click outside the window cancels", Mode::Plain, {"the car"}, 1, 5,
            {F5, C(40, 20)}, {"the car"}},
           {"F5 with a translation as long as a row", Mode::Plain, {"long"}, 1, 1, {F5, Enter},
            {"long (" + std::string(75, 'l') + ")"}},
           {"F5: Down keeps to the middle of the alternative", Mode::Plain, {"many"}, 1, 1,
            {F5, K(keys::Right), K(keys::Down), Enter}, {"many (Wort10xx)"}},
           // F6: the words on either side of the cursor change places.
           {"F6", Mode::Plain, {"rotes Haus"}, 1, 6, {F6}, {"Haus rotes"}, 6},
           {"F6 stops at punctuation", Mode::Plain, {"ein Haus, das"}, 1, 4, {F6},
            {"Haus ein, das"}},
           {"F6 in a translation", Mode::Translation, {"Haus rotes"}, 1, 5, {F6},
            {"rotes Haus"}},
           {"F6 in a letter file", Mode::LetterFile, {"Haus*0s*house/home"}, 1, 14, {F6},
            {"Haus*0s*home/house"}},
           {"F6 on the last blank does nothing", Mode::Plain, {"rot "}, 1, 4, {F6}, {"rot "}},
           {"F6 on a letter does nothing", Mode::Plain, {"rotes Haus"}, 1, 3, {F6},
            {"rotes Haus"}},
           // Ctrl+A and the second click keep one alternative of a bracketed group.
           {"Ctrl+A in the middle alternative", Mode::Translation,
            {"ein [Haus/Gebäude/Heim] am See"}, 1, 13, {CtrlA}, {"ein Gebäude am See"}, 5},
           {"Ctrl+A on the opening bracket", Mode::Translation, {"ein [Haus/Gebäude] x"}, 1,
            5, {CtrlA}, {"ein [Haus/Gebäude] x"}},
           {"Ctrl+A on the first", Mode::Translation, {"[Haus/Gebäude]"}, 1, 3, {CtrlA},
            {"Haus"}, 1},
           {"Ctrl+A on the last", Mode::Translation, {"[Haus/Gebäude]"}, 1, 8, {CtrlA},
            {"Gebäude"}},
           {"Ctrl+A without a closing bracket", Mode::Translation, {"[Haus/Gebäude x"}, 1, 8,
            {CtrlA}, {"[Haus/Gebäude x"}},
           {"Ctrl+A outside a group", Mode::Translation, {"ein Haus] x"}, 1, 6, {CtrlA},
            {"ein Haus] x"}},
           {"Ctrl+A in another selection mode", Mode::Translation, {"[Haus/Gebäude]"}, 1, 8,
            {CtrlA}, {"[Haus/Gebäude]"}, 0, "erste"},
           {"Ctrl+A in plain text", Mode::Plain, {"[Haus/Gebäude]"}, 1, 8, {CtrlA},
            {"[Haus/Gebäude]"}},
           {"a second click on the cursor cell", Mode::Translation, {"x [Haus/Gebäude] y"}, 1,
            1, {C(3 + 8, 4), C(3 + 8, 4)}, {"x Gebäude y"}, 3},
       }) {
    RunCase(c);
  }
}

// F5 on words the dictionary cannot have: the status line says so until the next key.
TEST(TranslationKeys, WordNotFound) {
  for (const char* line : {"über alles", "xylophon", "zzz"}) {
    Session s;
    Prepare(s);
    FillList({line});
    s.Press(keys::F(5)).Check([line] {
      EXPECT_EQ(Session::Text(2, 24, 45), "Wort nicht gefunden." + std::string(25, ' ')) << line;
      EXPECT_EQ(Session::Attr(2, 24), 0x70);
    });
    s.Press(keys::Right).Check([] {
      EXPECT_EQ(Session::Row(24).find("Wort nicht gefunden."), std::string::npos);
    });
    s.Press(keys::Esc);
    EXPECT_TRUE(s.Run([] { editor::RunEditor(); }));
  }
}

// Without the letter file or the index F5 shows the dictionary's message and the editor
// goes on.
TEST(TranslationKeys, DictionaryMissing) {
  for (const char* file : {"wb/lex.r", "wb/lex.idx"}) {
    Session s;
    Prepare(s);
    std::remove((s.Dir().path() + "/" + file).c_str());
    FillList({"red"});
    std::string message = std::string(file) == "wb/lex.r" ? "Wörterbuchdatei nicht auffindbar !"
                                                           : "Indexdatei nicht auffindbar !";
    s.Press(keys::F(5)).CheckDuringPause([message] {
      EXPECT_NE(Session::Row(24).find(message), std::string::npos) << Session::Row(24);
    });
    s.Press(keys::Esc);
    EXPECT_TRUE(s.Run([] { editor::RunEditor(); }));
  }
}

// The close box of the editor, clicked while the window is open, leaves the editor.
TEST(TranslationKeys, OnlyTheCloseBoxLeavesFromTheWindow) {
  Session s;
  Prepare(s);
  FillList({"red"});
  // Esc in the window keeps the editor; the close box leaves it.
  s.Press(keys::F(5)).Press(keys::Esc).Check([] {
    EXPECT_NE(Session::Row(4).find("red"), std::string::npos);
  });
  s.Press(keys::F(5)).Click(5, 3);
  EXPECT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_TRUE(SharedLineList.IsEmpty());
}

// The window with more rows than it shows: the key on the status line, the selected
// alternative, both scroll markers.
TEST(TranslationKeys, WindowScreen) {
  Session s;
  Prepare(s);
  FillList({"many"});
  s.Press(keys::F(5)).Press(keys::Down).Press(keys::Down).Check([] {
    testing_support::ExpectScreen("editor_translations_window");
  });
  s.Press(keys::Esc).Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::RunEditor(); }));
}

}  // namespace

namespace {

// F4: the changed file is saved after a yes, translated, and the editor goes on with its
// translation.
TEST(TranslateInEditor, F4GoesOnWithTheTranslation) {
  Session s;
  Prepare(s);
  s.Dir().Write("t.txt", "the car\r\n");
  ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt"));
  state::CurrentFileName = "C:\\t.txt";
  s.Press(keys::End).Type(" is red").Press(keys::F(4)).Type("j").Press(keys::Enter).Check([] {
    EXPECT_TRUE(state::EditingTranslation);
    EXPECT_TRUE(state::TranslationExists);
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"the Auto is rot"}));
    EXPECT_NE(Session::Row(3).find("Übersetzung bearbeiten"), std::string::npos);
    EXPECT_EQ(editor::CursorColumn(), 1u);
  });
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_EQ(s.Dir().Read("t.txt"), "the car is red\r\n");
}

// F4 on a changed text asks first: J saves and translates, N translates the file as it
// is on disk, Esc goes back to the text and translates nothing.
TEST(TranslateInEditor, F4AsksBeforeSavingAChangedText) {
  struct Case {
    const char* answer;
    platform::KeyEvent key;
    const char* onDisk;
    std::vector<std::string> editorHolds;
    bool translated;
  };
  for (const Case& c : {Case{"J", {36, 'j'}, "the car is red\r\n", {"the Auto is rot"}, true},
                        Case{"N", {49, 'n'}, "the car\r\n", {"the Auto"}, true},
                        Case{"Esc", keys::Esc, "the car\r\n", {"the car is red"}, false}}) {
    SCOPED_TRACE(c.answer);
    Session s;
    Prepare(s);
    s.Dir().Write("t.txt", "the car\r\n");
    ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt"));
    state::CurrentFileName = "C:\\t.txt";
    s.Press(keys::End).Type(" is red").Press(keys::F(4)).Check([] {
      EXPECT_NE(Session::Dump().find("Änderungen vor dem Übersetzen sichern ?"), std::string::npos);
    });
    s.Press(c.key);
    if (c.translated) s.Press(keys::Enter);  // the end of the translation
    s.Check([&] {
      EXPECT_EQ(s.Dir().Read("t.txt"), c.onDisk);
      EXPECT_EQ(ListTexts(), c.editorHolds);
      EXPECT_EQ(state::EditingTranslation, c.translated);
    });
    s.Press(keys::Esc);
    if (!c.translated) s.Press(keys::Esc);  // "Änderungen sichern ?": no
    EXPECT_TRUE(s.Run([] { editor::RunEditor(); }));
    EXPECT_EQ(s.Dir().Read("t.txt"), c.onDisk);
  }
}

// What the editor passed on of how its translation ended for the entry dialog.
std::optional<translation::EntryRequest> passedOn;
void NotePassedOn(const std::optional<translation::EntryRequest>& request) { passedOn = request; }

// From a choice of translations after F4, "Wörterbuch" leaves the editor for that menu
// and passes the word on to whoever runs the menus; "Datei" is dropped and the editor
// goes on with what was translated.
TEST(TranslateInEditor, F4MenuRequestsFromTheChoice) {
  editor::SetEntryRequestTaker(NotePassedOn);
  for (bool dictionary : {true, false}) {
    passedOn = translation::EntryRequest{"not passed on"};
    Session s;
    Prepare(s);
    state::Settings.SelectionMode = state::selection::Ask;
    s.Dir().Write("t.txt", "red car");
    ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt"));
    state::CurrentFileName = "C:\\t.txt";
    s.Press(keys::F(4)).Click(dictionary ? 50 : 10, 1);
    if (!dictionary) {
      s.Check([] {
        EXPECT_TRUE(state::EditingTranslation);
        EXPECT_EQ(ListTexts(), (std::vector<std::string>{"rot "}));
      });
      s.Press(keys::Esc);
    }
    EXPECT_TRUE(s.Run([] { editor::RunEditor(); })) << dictionary;
    if (dictionary) {
      EXPECT_EQ(ui::EventCode, ui::event::DictionaryMenu);
      ASSERT_TRUE(passedOn);
      EXPECT_EQ(passedOn->key, "car");
    } else {
      EXPECT_FALSE(passedOn);
    }
    EXPECT_TRUE(state::TranslationResumable);
  }
  editor::SetEntryRequestTaker(nullptr);
}

}  // namespace

namespace {

// F6 with too little memory left: message 5 and the line as it was. Shift+F5: the word
// translation dialog over the editor, which is drawn again afterwards.
TEST(TranslationKeys, SwapShortOfMemoryAndTheWordDialog) {
  Session s;
  Prepare(s);
  FillList({"rotes Haus"});
  s.Check([] {
    editor::MoveCursorToColumn(6);
    platform::SetHeapBudget(platform::HeapInUse() + 100);
  });
  s.Press(keys::F(6)).CheckDuringPause([] {
    EXPECT_NE(Session::Row(24).find("Speichergrenze erreicht !"), std::string::npos);
  });
  s.Check([] {
    platform::ResetMemoryBudget();
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"rotes Haus"});
  });
  s.Press(keys::ShiftF(5)).Check([] {
    EXPECT_NE(Session::Dump().find("Wort übersetzen ═"), std::string::npos);
  });
  for (int i = 0; i < 5; ++i) s.Press(keys::Backspace);  // the offered "rotes"
  s.Type("red").Press(keys::Enter).Check([] {
    EXPECT_NE(Session::Dump().find("rot"), std::string::npos);
  });
  s.Press(keys::Esc).Check([] {
    EXPECT_EQ(Session::Dump().find("Wort übersetzen ═"), std::string::npos);
    EXPECT_NE(Session::Row(4).find("rotes Haus"), std::string::npos);
  });
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// Shift+F5 offers the word the cursor is in or right behind; Enter looks it up as typed.
TEST(TranslationKeys, TheWordDialogOffersTheWordAtTheCursor) {
  struct Case {
    std::string line;
    size_t column;
    std::string offered;
  };
  const std::vector<Case> cases = {
      {"a red car", 4, "red"},     // on its first letter
      {"a red car", 6, "red"},     // right behind it
      {"a red car", 10, "car"},    // behind the line's end
      {"a red car", 1, "a"},       // a one-letter word
      {"Häuser und Bäume", 4, "Häuser"},
      {"x = 1", 3, ""},            // no letter at or before the cursor
  };
  for (const Case& c : cases) {
    Session s;
    Prepare(s);
    FillList({c.line});
    s.Check([c] { editor::MoveCursorToColumn(c.column); });
    s.Press(keys::ShiftF(5)).Check([c] {
      std::string field = Session::Text(4, 5, 20);
      field.erase(field.find_last_not_of(' ') + 1);
      EXPECT_EQ(field, c.offered) << c.line << " " << c.column;
    });
    s.Press(keys::Esc).Press(keys::Esc);
    EXPECT_TRUE(s.Run([] { editor::RunEditor(); })) << c.line;
  }
  Session s;
  Prepare(s);
  FillList({"a red car"});
  s.Check([] { editor::MoveCursorToColumn(4); });
  s.Press(keys::ShiftF(5)).Press(keys::Enter).Check([] {
    EXPECT_NE(Session::Dump().find("rot"), std::string::npos);
  });
  s.Press(keys::Esc).Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::RunEditor(); }));
}

}  // namespace
