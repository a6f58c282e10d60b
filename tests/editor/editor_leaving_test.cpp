// Leaving the editor, and the cursor's invariants under random keys, clicks and scrolls.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "ui/events.h"

namespace {

using namespace editor_test;
using editor::Editor;

// A save that fails on leaving brings the user back to the text, which is all there.
TEST(EditorLeaving, AFailedSaveReturnsToTheText) {
  Session s;
  FillList({"alt"});
  state::CurrentFileName = "C:\\fehlt\\brief.txt";  // a directory that does not exist
  state::EditorTitle = "Bearbeitung der Textdatei: C:\\fehlt\\brief.txt";
  s.Type("neu ").Press(keys::Esc).Type("j").Check([] {
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"neu alt"});
    EXPECT_TRUE(state::TextModified);
    EXPECT_NE(Session::Row(3).find("Bearbeitung"), std::string::npos);  // the frame again
  });
  s.Press(keys::Esc).Type("n");
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_TRUE(SharedLineList.IsEmpty());
}

// Leaving deletes no file: not the dictionary directory's "varomik.tmp", which with an
// empty directory option is the translation file itself.
TEST(EditorLeaving, DeletesNoFile) {
  Session s;
  state::Settings.DictionaryDirectory = "";
  s.Dir().Write("varomik.tmp", "Die Übersetzung");
  FillList({"a"});
  s.Type("x").Press(keys::Esc).Type("n");
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), "Die Übersetzung");
}

// Random keys, clicks and scrolls against a model of the lines: the cursor always stands
// on a line and at most one column behind its end, inside the window.
TEST(EditorCursor, InvariantsUnderRandomUse) {
  std::mt19937 random(14);
  const std::vector<platform::KeyEvent> moves = {
      keys::Up, keys::Down, keys::Left, keys::Right, keys::Home, keys::End, keys::PgUp,
      keys::PgDn, keys::CtrlLeft, keys::CtrlRight, {platform::key::CtrlPgDn, 0},
      {platform::key::CtrlPgUp, 0}, keys::Enter,
      keys::Backspace, keys::Del, keys::Tab, Ctrl('y'), Ctrl('w'), platform::TypedKey('x'),
      platform::TypedKey(' '), keys::F(3)};
  for (int round = 0; round < 20; ++round) {
    Session s;
    ui::MousePresent = true;
    std::vector<std::string> lines;
    for (int n = 0; n < 60; ++n)
      lines.push_back(std::string(random() % 120, static_cast<char>('a' + n % 26)) +
                      (n % 3 ? " wort" : ""));
    FillList(lines);
    auto check = [&](int step) {
      size_t count = SharedLineList.Count();
      ASSERT_GE(editor::CursorLine(), 1u) << step;
      ASSERT_LE(editor::CursorLine(), count) << step;
      ASSERT_LE(editor::CursorColumn(), editor::CursorLineText().size() + 1) << step;
      ASSERT_GE(Editor.WindowColumn, 1) << step;
      ASSERT_LE(Editor.WindowColumn, editor::EditorWidth()) << step;
      ASSERT_GE(Editor.WindowRow, 1) << step;
      ASSERT_LE(Editor.WindowRow, editor::EditorRows()) << step;
      ASSERT_EQ(SharedLineList.Index(), editor::CursorLine()) << step;
    };
    for (int step = 0; step < 150; ++step) {
      if (random() % 4 == 0) {
        // A click somewhere on the screen but the close box and the menu bar.
        int column = static_cast<int>(random() % 80), row = 2 + static_cast<int>(random() % 22);
        s.Click(column, row);
      } else {
        s.Press(moves[random() % moves.size()]);
      }
      s.Check([&, step] { check(step); });
    }
    s.Check([] {
      state::TextModified = false;
      ui::EventChar = 0;
    });
    s.Press(keys::Esc);
    s.Devices().SetWhenEmpty(platform::headless::HeadlessDevices::WhenEmpty::PressEsc);
    s.Run([] { editor::RunEditor(); });
  }
}

}  // namespace
