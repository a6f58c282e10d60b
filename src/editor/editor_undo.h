// editor/editor_undo.h — undo and redo in the editor: the history of its text, and the
// steps the event loop cuts it into.
//
// Every change of SharedLineList that a command makes is recorded through the list's
// observer (editor/line_history.h), so a command needs no code of its own to be undone.
// The loop brackets each command with BeginCommand and EndCommand: a command is one step,
// except that a run of typed characters (or of Backspace, or of Del) on one line goes on
// in the step before it, until the cursor moves, another command comes or the user
// pauses. Internal to the editor.
#pragma once

#ifndef VAROMIK_INTERNAL_EDITOR
#error "editor/editor_undo.h is internal to the editor; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <cstdint>

namespace editor {

// A history for the text in SharedLineList, from its state now; EndHistory drops it.
void StartHistory();
void EndHistory();

// Around every command of the event loop, EventCode and EventChar (or the click) telling
// which one it is.
void BeginCommand();
void EndCommand();

// For its lifetime the list may be rebuilt by work that undo does not follow (the
// letter-file mode's merge, sort and new selection around a save and F9): the history
// keeps its steps when the lines come back as they were, and forgets them otherwise.
class UnrecordedListWork {
 public:
  UnrecordedListWork();
  ~UnrecordedListWork();
  UnrecordedListWork(const UnrecordedListWork&) = delete;
  UnrecordedListWork& operator=(const UnrecordedListWork&) = delete;

 private:
  bool recording_ = false;
  uint64_t fingerprint_ = 0;
};

// The bytes the history holds (for the benchmarks).
size_t HistoryMemoryBytes();

}  // namespace editor
