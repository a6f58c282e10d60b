// store/line_list.h — the program's one container for text: an ordered list of lines with
// a current position that moves like a cursor.
//
// Positions count from 1. Index is 0 in an empty list and Count + 1 once the position has
// moved past the last line (AtEnd). Line texts live either as separate heap copies or,
// while XmsInUse, packed into the extended-memory string store (store/xms_store.h);
// nothing outside this subsystem needs to know which.
//
// Adding a line refuses (FailureFlag, list unchanged) when the largest free block of the
// heap is below 500 bytes, except for the first line of an empty list. While XmsInUse,
// only one list may hold lines at a time: the store is one for the whole program and is
// released by Clear of any list. A part that reads texts from a list directly uses
// SharedLineList inside a SharedListOnHeap scope (below).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

struct LineNode;

// What a file held for a line whose text in a list is not simply the file's text: tabs
// expanded, characters replaced, a long line shown in parts, a line end of its own. The
// reader that fills a list sets it (SetOrigin); the writer reads it back (OriginOf). A
// replacement of the line's text drops `bytes` and clears `unchanged`; the record goes
// with its node and moves with its text (SwapTexts).
//
// A long file line shown in parts keeps its whole bytes in part 0; every part names the
// file line its start belongs to (`line`) and, when its end runs on into the next part
// (`joinsNext`), the file line that end belongs to (`endLine`), so that parts are written
// as one line only where they still follow each other as they were read.
struct LineOrigin {
  std::string bytes;         // the file line, without its line end (part 0, textDiffers)
  std::string lineEnd;       // the line's own line end; empty: the file's main one
  size_t line = 0;           // the file line, counted from 1
  size_t endLine = 0;        // the file line the end belongs to
  uint32_t part = 0;         // 0: the start of the file line
  uint32_t parts = 1;        // part 0: into how many parts the file line was broken
  bool joinsNext = false;    // the next part follows without a line end
  bool textDiffers = false;  // the file's text is not the list's: `bytes` hold it
  bool unchanged = true;     // the text is still the one that was read
  // The reader marks the line as the editor shows it (a translation that came from the
  // translation memory); the mark is never part of the text or the file.
  bool marked = false;
};

// Told of every change a list makes to its lines, with what reversing it needs (the
// editor's undo watches its text this way). A change the list refuses is not told.
class LineListObserver {
 public:
  virtual ~LineListObserver() = default;
  // Line `line` holds `after` now instead of `before`; `origin` is the one it had before
  // (null: none).
  virtual void Replaced(size_t line, std::string_view before, std::string_view after,
                        const LineOrigin* origin) = 0;
  virtual void Inserted(size_t line) = 0;  // a new line `line`
  // Line `line`, which held `text` and `origin`, is taken out (told just before).
  virtual void Deleting(size_t line, std::string_view text, const LineOrigin* origin) = 0;
  virtual void Moved(size_t from, size_t to, size_t before) = 0;  // as MoveLines was called
  virtual void OriginChanged(size_t line, const LineOrigin* before) = 0;  // told just before
  // Emptied, sorted, reversed or texts swapped: no account line by line follows.
  virtual void Rebuilt() = 0;
};

class LineList {
 public:
  LineList() = default;
  LineList(const LineList&) = delete;
  LineList& operator=(const LineList&) = delete;

  // Releases only this list's nodes: the store may hold another list's texts by then.
  ~LineList();

  // Empties the list, decides XmsInUse (StoreAvailable) and starts the store afresh
  // (no block held).
  void Init();
  // Empties the list; while XmsInUse, the store's block is released as well.
  void Clear();

  void GoFirst();
  void GoLast();
  void GoNext();
  void GoPrev();
  void GoTo(size_t n);  // walks from the current position

  // Adding clears FailureFlag and sets it on a refusal. A text is kept up to its first NUL
  // and at most kMaxLineText (2047) bytes. When the store refuses, Append and Prepend take the new
  // line out again, leaving the position on the last (first) line; InsertBefore changes
  // nothing.
  void Append(std::string_view text);        // the position stays (an empty list: line 1)
  void Prepend(std::string_view text);       // the current line stays current
  void InsertBefore(std::string_view text);  // the new line takes the current place
  // Moves to the following line, or to the new last line when the last one is deleted.
  // Deleting the only line left releases the store's block while XmsInUse.
  void DeleteCurrent();
  // Clears FailureFlag; when the store refuses the new text, the line keeps its old one.
  // A line's own text again leaves it unchanged (LineOrigin).
  void ReplaceCurrent(const std::string& text);

  // The current line in the shared 2048-byte buffer (at most 2047 bytes), overwritten
  // by the next call of CurrentText, a sort or a replacement. Empty past the end.
  const char* CurrentText();
  std::string CurrentString();  // at most 255 characters

  // Moves lines from..to (1-based, inclusive) so that they stand directly above line
  // `before` (Count + 1: at the end), relinking their nodes without copying any text;
  // `before` must lie outside the range. The position goes to the first moved line.
  void MoveLines(size_t from, size_t to, size_t before);

  void SwapTexts(LineNode* a, LineNode* b);  // their origins go with them
  // Gives the node the origin (replacing one it had); null for a node without one.
  static void SetOrigin(LineNode* node, LineOrigin origin);
  // The current line gets a copy of `origin`, or loses its origin (null); told to the
  // observer, unlike SetOrigin, which is for filling a list.
  void SetCurrentOrigin(const LineOrigin* origin);
  static LineOrigin* OriginOf(const LineNode* node);
  LineNode* CurrentNode() const { return current_; }
  LineNode* FirstNode() const { return first_; }
  LineNode* LastNode() const { return last_; }
  static LineNode* NextNode(LineNode* node);
  static LineNode* PreviousNode(LineNode* node);

  // Ascending by the first 80 characters, case-insensitively (CompareFoldedMax), the
  // first "*" of a line counting below every other character; afterwards GoFirst.
  void Sort();
  void Reverse();

  // Every change from now on is told to `observer` (null: to nobody).
  void SetObserver(LineListObserver* observer) { observer_ = observer; }

  bool IsEmpty() const { return count_ == 0; }
  bool AtEnd() const { return current_ == nullptr; }
  size_t Count() const { return count_; }
  size_t Index() const { return index_; }

 private:
  LineNode* current_ = nullptr;
  LineNode* first_ = nullptr;
  LineNode* last_ = nullptr;
  size_t count_ = 0;
  // ReplaceCurrent's work on a current line: false when the store refused the text.
  bool ReplaceText(const std::string& text);

  size_t index_ = 0;
  LineListObserver* observer_ = nullptr;
};

// The one program-wide list: editor text, file listings, loaded letter files, trainer lists.
extern LineList SharedLineList;

// Line texts go into the extended-memory string store.
extern bool XmsInUse;

// For its lifetime, SharedLineList holds its texts as heap copies, so that a part may read
// them directly: the list is emptied and XmsInUse switched off when the scope begins, and
// on every way out of it the list is emptied again and XmsInUse restored.
class SharedListOnHeap {
 public:
  SharedListOnHeap();
  ~SharedListOnHeap();
  SharedListOnHeap(const SharedListOnHeap&) = delete;
  SharedListOnHeap& operator=(const SharedListOnHeap&) = delete;

 private:
  bool savedXmsInUse_;
};

// The case-insensitive comparison of the whole program: a–z are folded to A–Z and ä, ö, ü
// to Ä, Ö, Ü; every other byte (ß included) keeps its CP437 value, so umlauts sort after
// Z and ß after them. The result is the difference of the first pair that still differs.
// CompareFoldedMax compares at most `max` characters, counting b's terminating NUL.
int CompareFolded(const char* a, const char* b);
int CompareFoldedMax(const char* a, const char* b, size_t max);

}  // namespace store
