// editor/editor_search.h — what F7's search shares with the replace command: the texts
// asked for on the status line, the hits in a line as the search compares, and bringing
// a hit into the window.
#pragma once

#ifndef VAROMIK_INTERNAL_EDITOR
#error \
    "editor/editor_search.h is internal to the editor; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <string>
#include <string_view>

namespace editor {

// Asks for a text on the status line behind `prompt` (CP437), `text` the last one (the
// user's UTF-8): typed afresh when it is empty, otherwise shown selected (a typed
// character replaces it, Backspace or Del clear it, Enter or a click take it, Esc keeps
// it, another key edits it). The answer goes into `text`. False when the user cancelled (`text` unchanged).
bool AskOnStatusLine(const std::string& prompt, std::string& text);

// The 1-based column of the first hit of the search text in `line` at or behind column
// `from`; 0 without one. With SearchIgnoresCase the letters are folded as the dictionary
// folds them.
size_t HitAtOrBehind(std::string_view line, size_t from);
// The columns a hit takes.
size_t HitColumns();

// The window moved so that `line` (1-based) shows, and the cursor on its `column`: a
// line already in the window keeps the window's rows, a column already in it its columns.
void ShowHitAt(size_t line, size_t column);

}  // namespace editor
