// tests/editor/editor_fixture.h — running the editor headless on a text of a few lines.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "harness/session.h"
#include "platform/cp437.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"

namespace editor_test {

using store::SharedLineList;
using testing_support::Session;
namespace keys = testing_support::keys;

// Tests are written in UTF-8 while the list holds CP437, where an umlaut is one byte instead of
// two. Columns therefore count characters: in "Häuser" the u stands in column 3.
inline std::string Cp(const std::string& utf8) { return platform::Utf8ToCp437(utf8); }
inline std::string Utf(const std::string& cp437) { return platform::Cp437ToUtf8(cp437); }

// The lines in the form of the editor's current mode: UTF-8 in plain text, CP437 else.
inline void FillList(const std::vector<std::string>& utf8Lines) {
  SharedLineList.Clear();
  for (const auto& line : utf8Lines) SharedLineList.Append(editor::Utf8Lines() ? line : Cp(line));
}

inline std::vector<std::string> ListTexts() {
  std::vector<std::string> texts;
  for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext()) {
    std::string text = SharedLineList.CurrentText();
    texts.push_back(editor::Utf8Lines() ? text : Utf(text));
  }
  editor::GoToCursorLine();
  return texts;
}

// The editor's three modes, as a test chooses them before RunEditor.
enum class Mode { Plain, Translation, LetterFile };

// The text of a run of the editor in the list, and its mode chosen.
inline void PrepareRun(const std::vector<std::string>& utf8Lines, Mode mode) {
  state::EditingTranslation = mode == Mode::Translation;
  state::EditingDictionaryFile = mode == Mode::LetterFile;
  FillList(utf8Lines);
}

// Inside the running editor: the cursor to `column` of `line` (1-based) of the text.
inline void PlaceCursor(size_t line, size_t column) {
  for (size_t n = 1; n < line; ++n) editor::CursorRowDown();
  editor::GoToCursorLine();
  editor::MoveCursorToColumn(column);
}

// Ctrl+letter as the keyboard delivers it.
inline platform::KeyEvent Ctrl(char letter) {
  // Control codes count from a = 1, so 'w' gives 23; the letter must be lower case.
  return platform::TypedKey(static_cast<uint8_t>(letter - 'a' + 1));
}

// What a check saw while the editor ran.
struct Seen {
  std::vector<std::string> lines;
  size_t column = 0, line = 0;
  bool keysChanged = false, modified = false;
};

// The returned function fills the caller's object when the session reaches it, not when it is
// queued, so that object must outlive the run.
inline std::function<void()> Capture(Seen& seen) {
  return [&seen] {
    seen.lines = ListTexts();
    seen.column = editor::CursorColumn();
    seen.line = editor::CursorLine();
    seen.keysChanged = editor::Editor.KeysChanged;
    seen.modified = state::TextModified;
  };
}

// Leaves the editor, declining to save.
inline void LeaveWithoutSaving(Session& s) {
  s.Press(keys::Esc).Check([] {
    if (state::TextModified) {
      EXPECT_NE(Session::Dump().find("Änderungen sichern ?"), std::string::npos);
    }
  });
}

}  // namespace editor_test
