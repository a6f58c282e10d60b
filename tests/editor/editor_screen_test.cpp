// What the editor shows: both window sizes with their markers, the help screens, the
// status line, and the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "platform/cp437.h"
#include "ui/events.h"

namespace {

using namespace editor_test;
using editor::Editor;
using testing_support::ExpectScreen;

std::vector<std::string> SampleText() {
  std::vector<std::string> lines = {"Erste Zeile mit Umlauten: äöü ß", "",
                                    "\f" "Text hinter dem Umbruch", "Block 1", "Block 2",
                                    std::string(90, 'x') + "Ende"};
  for (int i = 7; i <= 30; ++i) lines.push_back("Zeile " + std::to_string(i));
  return lines;
}

void ShowScreen(bool wide, const std::string& golden) {
  Session s;
  state::Settings.WideEditorWindow = wide;
  state::EditorTitle = "Bearbeitung der Textdatei: C:\\TEXTE\\EIN\\SEHR\\LANGER\\PFAD\\ZU\\"
                       "EINER\\DATEI\\MIT\\LANGEM\\NAMEN.TXT";
  FillList(SampleText());
  s.Check([] {
    Editor.BlockMarked = true;
    Editor.BlockStart = 4;
    Editor.BlockEnd = 5;
    editor::DrawText();
  });
  s.Press(keys::Down).Press(keys::End).Check([golden] { ExpectScreen(golden); });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

TEST(EditorScreen, BothWindowSizes) {
  ShowScreen(false, "editor_72");
  ShowScreen(true, "editor_80");
}

TEST(EditorScreen, HelpInEachMode) {
  struct Case {
    bool translation, letterFile;
    const char* golden;
  };
  for (const Case& c : {Case{false, false, "editor_help"}, Case{true, false, "editor_help_translation"},
                        Case{false, true, "editor_help_letter_file"}}) {
    Session s;
    state::Settings.SelectionMode = "alle ";
    state::EditingTranslation = c.translation;
    state::EditingDictionaryFile = c.letterFile;
    FillList({"Haus*0s*house"});
    s.Press(keys::F(1)).Check([&] { ExpectScreen(c.golden); }).Type("x").Check([] {
      EXPECT_EQ(Session::Text(3, 4, 13), "Haus*0s*house");  // the editor is back
    });
    s.Press(keys::Esc);
    ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  }
}

// Line numbers of a hundred thousand lines and more take room to the left, "Pos.:" with
// them; a blank always stays before "Einf.:", and nothing is left of a longer number
// when the cursor comes back to a short one.
// A title too long for the frame keeps its end, counted in characters, so that a name
// beyond ASCII is never cut inside a character.
TEST(EditorScreen, ALongTitleIsCutInCharacters) {
  std::string name;
  for (int i = 0; i < 30; ++i) name += "\u0141\u00F3d\u017A";  // Łódź, 4 characters, 7 bytes
  std::string fitted = editor::FittedTitle("Bearbeitung der Textdatei: " + name);
  EXPECT_EQ(fitted, "..." + name.substr(name.size() - 59 / 4 * 7 - 5));  // "ódź" + 14 × "Łódź"
  EXPECT_EQ(platform::CountUtf8(fitted), 62u);
  EXPECT_EQ(editor::FittedTitle("Bearbeitung der Textdatei: \u4E2D.txt"),
            "Bearbeitung der Textdatei: \u4E2D.txt");
}

TEST(EditorScreen, TheStatusLineHoldsLargeLineNumbers) {
  Session s;
  FillList({"a"});
  s.Check([] {
    struct Case {
      size_t line;
      const char* shown;  // columns 28 to 77
    };
    for (const Case& c : {Case{99999, "F5: Wort übersetzen      Pos.: 001,99999 Einf.: on"},
                          Case{100000, "F5: Wort übersetzen     Pos.: 001,100000 Einf.: on"},
                          Case{1234567, "F5: Wort übersetzen    Pos.: 001,1234567 Einf.: on"},
                          Case{123456789, "F5: Wort übersetzen  Pos.: 001,123456789 Einf.: on"},
                          Case{1, "F5: Wort übersetzen      Pos.: 001,001   Einf.: on"}}) {
      Editor.TopLineOffset = c.line - 1;  // as if the text had that many lines
      editor::ShowPosition();
      EXPECT_EQ(Session::Text(28, 24, 50), c.shown) << c.line;
    }
    Editor.TopLineOffset = 0;
  });
  s.Press(keys::Ins).Check([] { EXPECT_EQ(Session::Text(76, 24, 3), "off"); });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

TEST(EditorScreen, F3SwitchesTheSizeAndKeepsTheCursorInTheWindow) {
  Session s;
  state::Settings.WideEditorWindow = true;
  std::vector<std::string> lines;
  for (int i = 1; i <= 30; ++i) lines.push_back("Zeile " + std::to_string(i));
  FillList(lines);
  for (int i = 1; i < 20; ++i) s.Press(keys::Down);
  s.Press(keys::F(3)).Check([] {
    EXPECT_FALSE(state::Settings.WideEditorWindow);
    EXPECT_EQ(editor::CursorLine(), 20u);
    EXPECT_EQ(Editor.WindowRow, 17);
    EXPECT_EQ(Session::Text(3, 20, 8), "Zeile 20");
  });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_FALSE(state::Settings.WideEditorWindow);  // it stays for the next run
}

TEST(EditorMouse, ClicksOfBothSizes) {
  for (bool wide : {false, true}) {
    Session s;
    ui::MousePresent = true;
    state::Settings.WideEditorWindow = wide;
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i) lines.push_back("Zeile Nummer " + std::to_string(i));
    FillList(lines);
    int left = wide ? 0 : 3, top = wide ? 2 : 4;
    // A click in the text puts the cursor there, just behind the end of a short line.
    s.Click(left + 4, top + 2).Check([&] {
      EXPECT_EQ(editor::CursorLine(), 3u) << wide;
      EXPECT_EQ(editor::CursorColumn(), 5u) << wide;
    });
    s.Click(left + 60, top).Check([] { EXPECT_EQ(editor::CursorColumn(), 15u); });
    // The page-down marker, then line up and line down.
    s.Click(wide ? 73 : 78, wide ? 23 : 20).Check([&] {
      EXPECT_EQ(Editor.TopLineOffset, static_cast<size_t>(editor::EditorRows()));
    });
    s.Click(wide ? 78 : 78, wide ? 1 : 6).Check([&] {
      EXPECT_EQ(Editor.TopLineOffset, static_cast<size_t>(editor::EditorRows() - 1));
    });
    s.Click(wide ? 78 : 79, wide ? 23 : 18).Check([&] {
      EXPECT_EQ(Editor.TopLineOffset, static_cast<size_t>(editor::EditorRows()));
    });
    // The close box leaves the editor.
    s.Click(wide ? 3 : 5, wide ? 1 : 3);
    ASSERT_TRUE(s.Run([] { editor::RunEditor(); })) << wide;
    EXPECT_TRUE(SharedLineList.IsEmpty());
  }
}

// Alt+W and a click on "Übersetzen" leave the editor for that menu.
TEST(EditorMouse, LeavingForAMenu) {
  Session s;
  ui::MousePresent = true;
  FillList({"a"});
  s.Alt('w');
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_EQ(ui::EventCode, 17);
  EXPECT_EQ(ui::EventChar, 0);
  FillList({"a"});
  s.Click(25, 1);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_EQ(ui::EventCode, 26);
  EXPECT_EQ(ui::EventChar, 0);
}

}  // namespace
