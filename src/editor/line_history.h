// editor/line_history.h — the record of a line list's changes that undo and redo walk.
//
// The history watches one list (store::LineListObserver) and groups its changes into
// steps, each with the cursor place to go back to. A change costs a few bytes of small
// numbers and the bytes it took away: a replaced line keeps only the part of its old text
// that differs from the new one, so that a typed character costs no text at all; a
// deleted line keeps its text (and its file origin, store::LineOrigin); an inserted or
// moved line costs nothing but its numbers. Consecutive replacements of one line within
// a step keep one record, the text before the step.
//
// Invariant: the list holds exactly the text that the top step of the undo side was
// recorded on. A change the history did not see (made while it was not recording) breaks
// that, so such a change makes it forget every step; so do an emptied, sorted or
// reversed list.
#pragma once

#ifndef VAROMIK_INTERNAL_EDITOR
#error "editor/line_history.h is internal to the editor; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "store/line_list.h"

namespace editor {

// Where the cursor and the block were: what a step restores besides the text.
struct CursorPlace {
  uint32_t topLineOffset = 0;
  uint32_t blockStart = 0;
  uint32_t blockEnd = 0;
  uint16_t leftColumnOffset = 0;
  uint8_t windowColumn = 1;
  uint8_t windowRow = 1;
  bool blockMarked = false;
};

class LineHistory final : public store::LineListObserver {
 public:
  explicit LineHistory(store::LineList& list);  // watches `list` from now on
  ~LineHistory() override;                      // and no longer
  LineHistory(const LineHistory&) = delete;
  LineHistory& operator=(const LineHistory&) = delete;

  // Changes go into the history only while it records; one made otherwise empties it,
  // and so does a rebuilt list, which also stops the recording.
  void SetRecording(bool on) { recording_ = on; }
  bool Recording() const { return recording_; }

  // Ends the open step: the next change opens a new one, which goes back to `place`.
  void BeginStep(const CursorPlace& place);
  bool StepOpen() const { return open_; }

  // Undoes the last step (Redo: redoes the last one undone). `place` comes in as the
  // cursor's place now (the step taken back restores it) and goes out as the place to
  // restore. False when there is no step, or when the list refused a line (FailureFlag):
  // then the step is taken back only in part, and both parts stay to be undone or redone.
  bool Undo(CursorPlace& place);
  bool Redo(CursorPlace& place);
  bool CanUndo() const { return undo_.steps > 0; }
  bool CanRedo() const { return redo_.steps > 0; }

  // The list holds the text as it is on disk now (loaded or saved); the open step ends.
  void MarkSaved();
  // Undo and redo have come back to the text MarkSaved saw.
  bool AtSavedText() const { return saved_ == undo_.steps; }

  void Forget();

  // The memory the steps hold.
  size_t MemoryBytes() const;

  void Replaced(size_t line, std::string_view before, std::string_view after,
                const store::LineOrigin* origin) override;
  void Inserted(size_t line) override;
  void Deleting(size_t line, std::string_view text, const store::LineOrigin* origin) override;
  void Moved(size_t from, size_t to, size_t before) override;
  void OriginChanged(size_t line, const store::LineOrigin* before) override;
  void Rebuilt() override;

 private:
  // What reverses one change, and the mark of a step's beginning.
  enum class Kind : uint8_t {
    Replace,  // line `line` gets its text back: the text now with bytes for `taken` of it
    Remove,   // line `line` was inserted: it goes again
    Restore,  // line `line` was deleted: its text (bytes) comes back there
    Move,     // lines line..to go above `before`
    Origin,   // line `line` gets its origin back
    Step,     // the changes after it make one step, which goes back to `place`
  };
  // A record as it is read; in the side's bytes it is packed to a few bytes.
  struct Change {
    Kind kind = Kind::Replace;
    uint32_t line = 0;    // Step: its cursor line, the top line plus the window row
    uint32_t prefix = 0;  // Replace: bytes the old text shares with the new at its start
    uint32_t taken = 0;   // then the bytes of the text now that the old one lacks
    uint32_t to = 0;      // Move
    uint32_t before = 0;  // Move
    bool origin = false;  // it has an origin: the last of its side's origins
    CursorPlace place;    // Step
  };
  // One side, undo or redo: a stack of records in one run of bytes, each read from its
  // end, the newest last. A step is its Step record and the changes after it. A record's
  // line is kept as its difference from the line of the record below, and a step's place
  // (but for its top line) as its difference from the place of the step below, so that
  // the usual edit close to the last one costs a byte for each; the side knows the newest
  // record's line and the newest step's place. Its bytes grow in blocks, never to twice
  // what they hold.
  struct Side {
    std::deque<char> records;
    std::vector<store::LineOrigin> origins;
    size_t steps = 0;
    uint32_t lastLine = 0;
    CursorPlace lastPlace;
    void Clear();
    // The newest record is a change (not the beginning of a step).
    bool EndsInChange() const;
    // Reads the newest record; `bytes`, when given, gets its bytes.
    Change Last(std::string* bytes) const;
    void Push(const Change& change, std::string_view bytes, const store::LineOrigin* origin);
    void Pop();

   private:
    // The newest record, and what the side knows again once it is gone.
    struct Newest {
      Change change;
      size_t size = 0;    // the bytes it takes
      size_t length = 0;  // of them its bytes
      uint32_t lineBelow = 0;
      CursorPlace placeBelow;
    };
    Newest ReadNewest() const;
  };

  // A change seen by the observer is taken: false when the history does not record it
  // (and has forgotten its steps if the change broke them).
  bool Takes();
  void Record(Change change, std::string_view bytes, const store::LineOrigin* origin);
  // Reverses the last change of `from` on the list and pushes what reverses that onto
  // the top step of `to`. False, with nothing changed, when the list refused a line.
  bool Reverse(Side& from, Side& to);
  bool Walk(Side& from, Side& to, CursorPlace& place);

  store::LineList& list_;
  Side undo_, redo_;
  CursorPlace pending_;  // the place of the next step opened
  bool open_ = false;    // changes go into the top step of undo_
  bool recording_ = false;
  bool reversing_ = false;   // Undo and Redo change the list: not recorded as changes
  size_t saved_ = SIZE_MAX;  // the depth of undo_ at the saved text; SIZE_MAX: not reachable
};

}  // namespace editor
