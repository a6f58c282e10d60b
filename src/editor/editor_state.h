// editor/editor_state.h — the state of one run of the editor, and the operations on the
// cursor line that every editing command (and every mode's commands) goes through.
//
// The text is SharedLineList, one node per line, never empty while the editor runs.
// Window columns and rows and the cursor's column and line count from 1; the offsets
// count the text columns and lines hidden left of and above the window.
//
// Invariants between commands: 1 <= CursorColumn() <= length of the cursor line + 1;
// 1 <= CursorLine() <= Count; WindowColumn <= EditorWidth(); WindowRow <= EditorRows();
// the current position of SharedLineList is on CursorLine().
#pragma once

#ifndef VAROMIK_INTERNAL_EDITOR
#error "editor/editor_state.h is internal to the editor; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/morphology.h"

namespace editor {

// The longest line the editor keeps.
constexpr size_t EditorLineLimit = 510;
// A line that begins with this character is a page break.
constexpr char kFormFeed = 12;

struct EditorState {
  bool InsertMode = true;
  int WindowColumn = 1;
  int WindowRow = 1;
  size_t LeftColumnOffset = 0;
  size_t TopLineOffset = 0;
  size_t LineLength = 0;    // of the cursor line, taken afresh before every command
  char WordSeparator = ' ';  // "/" in letter-file mode
  bool BlockMarked = false;
  size_t BlockStart = 0;
  size_t BlockEnd = 0;
  // An entry key may have changed, so saving a letter file must sort it again.
  bool KeysChanged = false;
  // A message covers the status line; it is written again after the next event.
  bool StatusRestorePending = false;
  std::string SearchString;  // the last F7 text (UTF-8), at most 80 characters
  bool SearchIgnoresCase = false;  // Ctrl+F7: F7 folds case and umlauts as the dictionary
  std::string ReplaceString;  // the last text Alt+F7 put in place of the search text
  bool MarkMisspelt = false;  // Ctrl+F8: misspelt words are marked in the window
  // The language the text is spelt in, once known (a plain text's is asked for).
  std::optional<platform::MorphologyLanguage> SpellingLanguage;
};

// Lives while RunEditor runs; RunEditor sets it up at entry.
extern EditorState Editor;

// 72 and 17 in the framed window, 80 and 21 on the whole screen (WideEditorWindow).
int EditorWidth();
int EditorRows();

inline size_t CursorColumn() { return Editor.LeftColumnOffset + Editor.WindowColumn; }
inline size_t CursorLine() { return Editor.TopLineOffset + Editor.WindowRow; }

// The lines are UTF-8 in the plain-text and translation modes and CP437 in the
// letter-file mode, whose files are CP437. A column is one character: a byte of a CP437 line, a
// code point of a UTF-8 line (a malformed byte counting as one). A wide or zero-width
// character takes one cell as well; the screen shows its stand-in there.
bool Utf8Lines();
// The number of columns of `line`.
size_t ColumnCount(std::string_view line);
// Where column `column` (1-based) of `line` begins, as a byte offset; the line's size
// for a column behind its end.
size_t ByteOfColumn(std::string_view line, size_t column);
// The column (1-based) at byte offset `byte` of `line`.
size_t ColumnOfByte(std::string_view line, size_t byte);
// The text of `count` columns of `line` from column `column` on (fewer at its end).
std::string ColumnText(std::string_view line, size_t column, size_t count);

// The columns of `line` as CP437 bytes, one a column: a CP437 line itself; of a UTF-8
// line each character's CP437 byte, "?" for one CP437 lacks.
std::string Cp437Columns(std::string_view line);
// `cp437` in the lines' form.
std::string InLinesForm(const std::string& cp437);

// A character that is part of a word: an ASCII letter, and every Latin, Greek or Cyrillic
// letter beyond ASCII (Dvořák, Łódź, Ελλάδα).
bool IsWordLetter(char32_t u);

// Puts the list back on the cursor line.
void GoToCursorLine();
// The text of the cursor line.
std::string CursorLineText();
bool IsPageBreak(const std::string& line);

// Replaces the cursor line. On a refusal for lack of memory: message 5, the status line
// again, the line unchanged, false. A change that touches the text up to and including
// the first "*" sets KeysChanged; every change sets TextModified.
bool ReplaceCursorLine(const std::string& text);

// Message 5 and the status line written again.
void ReportMemoryLimit();
// A change refused because the line would grow beyond EditorLineLimit: said on the
// status line, with a pause.
void ReportLineTooLong();

// Cursor to line 1, column 1, window at the top, no block.
void ResetCursor();

// Moves the cursor to `column` of its line (1-based, at most its length + 1), scrolling
// the window sideways only when the column lies outside it.
void MoveCursorToColumn(size_t column);

// After a move to another line: keeps the cursor's column where the new line allows it,
// otherwise puts it just behind the line's end, scrolling left when that lies left of
// the window.
void ClampColumn();

// One row down (or the window one line down in the last row), and one row up.
void CursorRowDown();
void CursorRowUp();

}  // namespace editor
