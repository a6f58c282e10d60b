// Undo and redo in the editor: Ctrl+Z, Ctrl+R, and the steps the event loop cuts.
#include "editor/editor_undo.h"

#include <cstdint>
#include <memory>
#include <string_view>

#include "editor/editor_commands.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/line_history.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/events.h"

namespace editor {

using store::SharedLineList;

namespace {

// Typing that stops this long ends its run: what follows is a step of its own.
constexpr int64_t kRunPauseMs = 2000;

// The commands whose repetitions on one line make one step, and pasted text, which is
// one step whatever keys it brings.
enum class Run { None, Typing, Erasing, Deleting, Pasting };

struct LastCommand {
  Run run = Run::None;
  size_t line = 0, column = 0;  // where it left the cursor
  int64_t at = 0;               // when it came
};

std::unique_ptr<LineHistory> history;
LastCommand last;

[[maybe_unused]] const bool registered = platform::RegisterStateReset([] {
  history.reset();
  last = LastCommand{};
});

Run RunOfEvent() {
  namespace typed = platform::typed;
  if (ui::MouseClicked) return Run::None;
  if (ui::EventPasted) return Run::Pasting;
  uint8_t c = ui::EventChar;
  if (c == 0) {
    if (ui::EventText != 0) return Run::Typing;
    return ui::EventCode == platform::key::Del ? Run::Deleting : Run::None;
  }
  if (c == typed::Backspace) return Run::Erasing;
  if (c == typed::Tab || (c >= 32 && c != ui::event::NoChar)) return Run::Typing;
  return Run::None;
}

CursorPlace PlaceNow() {
  CursorPlace p;
  p.topLineOffset = static_cast<uint32_t>(Editor.TopLineOffset);
  p.blockStart = static_cast<uint32_t>(Editor.BlockStart);
  p.blockEnd = static_cast<uint32_t>(Editor.BlockEnd);
  p.leftColumnOffset = static_cast<uint16_t>(Editor.LeftColumnOffset);
  p.windowColumn = static_cast<uint8_t>(Editor.WindowColumn);
  p.windowRow = static_cast<uint8_t>(Editor.WindowRow);
  p.blockMarked = Editor.BlockMarked;
  return p;
}

// The place a step recorded, kept inside the window of the size it has now (F3 may have
// made it smaller since).
void GoToPlace(const CursorPlace& p) {
  Editor.TopLineOffset = p.topLineOffset;
  Editor.BlockStart = p.blockStart;
  Editor.BlockEnd = p.blockEnd;
  Editor.LeftColumnOffset = p.leftColumnOffset;
  Editor.WindowColumn = p.windowColumn;
  Editor.WindowRow = p.windowRow;
  Editor.BlockMarked = p.blockMarked;
  if (Editor.WindowRow > EditorRows()) {
    Editor.TopLineOffset += static_cast<size_t>(Editor.WindowRow - EditorRows());
    Editor.WindowRow = EditorRows();
  }
  if (Editor.WindowColumn > EditorWidth()) {
    Editor.LeftColumnOffset += static_cast<size_t>(Editor.WindowColumn - EditorWidth());
    Editor.WindowColumn = EditorWidth();
  }
}

// Ctrl+Z and Ctrl+R: the text, the cursor and the block as they were; the text counts
// as changed unless it is the saved one again.
void TakeStep(bool (LineHistory::*walk)(CursorPlace&)) {
  if (!history) return;
  CursorPlace place = PlaceNow();
  bool walked = ((*history).*walk)(place);
  bool refused = state::FailureFlag;
  state::TextModified = !history->AtSavedText();
  if (!walked) {
    GoToCursorLine();
    if (refused) ReportMemoryLimit();
    return;
  }
  GoToPlace(place);
  // A key of a letter file may have come back: the save sorts again.
  if (state::EditingDictionaryFile) Editor.KeysChanged = true;
  GoToCursorLine();
  Editor.LineLength = ColumnCount(SharedLineList.CurrentText());
  DrawText();
}

// The texts and origins of the lines, hashed (FNV-1a); the list's position is kept.
uint64_t ListFingerprint() {
  uint64_t hash = 14695981039346656037u;
  auto take = [&hash](std::string_view bytes) {
    for (char c : bytes) hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211u;
  };
  size_t index = SharedLineList.Index();
  for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext()) {
    take(SharedLineList.CurrentText());
    const store::LineOrigin* origin = store::LineList::OriginOf(SharedLineList.CurrentNode());
    take(origin == nullptr ? std::string_view("\n", 1) : std::string_view("\n\1", 2));
    if (origin != nullptr) take(origin->bytes + '\1' + origin->lineEnd);
  }
  SharedLineList.GoTo(index);
  return hash;
}

}  // namespace

void StartHistory() {
  history = std::make_unique<LineHistory>(SharedLineList);
  last = LastCommand{};
  // A text taken from a recovery copy is not its file: no step leads back to that.
  if (!state::TextModified) history->MarkSaved();
}

void EndHistory() { history.reset(); }

void BeginCommand() {
  if (!history) return;
  Run run = RunOfEvent();
  int64_t now = platform::Milliseconds();
  bool goesOn =
      run != Run::None && run == last.run && history->StepOpen() &&
      (run == Run::Pasting || (CursorLine() == last.line && CursorColumn() == last.column)) &&
      now - last.at < kRunPauseMs;
  if (!goesOn) history->BeginStep(PlaceNow());
  history->SetRecording(true);
  last.run = run;
  last.at = now;
}

void EndCommand() {
  if (!history) return;
  history->SetRecording(false);
  last.line = CursorLine();
  last.column = CursorColumn();
  if (!state::TextModified) history->MarkSaved();
}

void UndoLastStep() { TakeStep(&LineHistory::Undo); }
void RedoLastStep() { TakeStep(&LineHistory::Redo); }

UnrecordedListWork::UnrecordedListWork() {
  if (!history) return;
  recording_ = history->Recording();
  history->SetRecording(false);
  if (history->CanUndo() || history->CanRedo()) fingerprint_ = ListFingerprint();
  SharedLineList.SetObserver(nullptr);
}

UnrecordedListWork::~UnrecordedListWork() {
  if (!history) return;
  SharedLineList.SetObserver(history.get());
  if ((history->CanUndo() || history->CanRedo()) && ListFingerprint() != fingerprint_)
    history->Forget();
  history->SetRecording(recording_);
}

size_t HistoryMemoryBytes() { return history ? history->MemoryBytes() : 0; }

}  // namespace editor
