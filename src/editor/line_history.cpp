// The history of a line list's changes, and undo and redo over it.
#include "editor/line_history.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "state/run_state.h"

namespace editor {

using store::LineList;
using store::LineOrigin;

namespace {

constexpr size_t kUnreachable = SIZE_MAX;

// The bytes `restore` shares with `now` at its start and, after that, at its end.
struct Shared {
  size_t prefix = 0;
  size_t suffix = 0;
};

Shared SharedEnds(std::string_view restore, std::string_view now) {
  Shared s;
  size_t shorter = std::min(restore.size(), now.size());
  while (s.prefix < shorter && restore[s.prefix] == now[s.prefix]) ++s.prefix;
  while (s.prefix + s.suffix < shorter &&
         restore[restore.size() - 1 - s.suffix] == now[now.size() - 1 - s.suffix])
    ++s.suffix;
  return s;
}

std::optional<LineOrigin> CopyOf(const LineOrigin* origin) {
  return origin != nullptr ? std::optional<LineOrigin>(*origin) : std::nullopt;
}

const LineOrigin* PointerTo(const std::optional<LineOrigin>& origin) {
  return origin ? &*origin : nullptr;
}

// MoveLines(from, to, before) is reversed by moving the lines back above the line that
// followed them.
struct MoveCall {
  uint32_t from, to, before;
};

MoveCall ReverseOf(size_t from, size_t to, size_t before) {
  auto n = static_cast<uint32_t>(to - from + 1);
  auto f = static_cast<uint32_t>(from), t = static_cast<uint32_t>(to);
  auto b = static_cast<uint32_t>(before);
  if (before < from) return {b, b + n - 1, t + 1};
  return {b - n, b - 1, f};
}

// A record is its bytes, then its numbers, then a tag byte, so that it is read from its
// end. A change's tag holds the kind, the origin flag, a short length and whether its
// line is the one of the record below (an inserted line: the one after it), then written
// nowhere. A Step's line is its cursor line; its tag holds a short move of the window
// column on the same row, and whether the place's rarely used parts follow. A number is
// written in 7-bit groups, the highest first and without the high bit, the others with
// it: read backwards, a clear high bit ends it.
constexpr uint8_t kKindBits = 0x07;
constexpr uint8_t kOriginBit = 0x08;  // a change: it has an origin
constexpr uint8_t kRareBit = 0x08;    // a Step: the block and left column below follow
constexpr unsigned kLengthShift = 4;  // a change's length, a Step's column move
constexpr uint8_t kLongLength = 7;    // a change: its length follows as a number
constexpr uint8_t kLengthBits = 0x07;
constexpr uint8_t kNearBit = 0x80;    // a change: no line number follows
constexpr int kShortMove = 7;         // a Step: a column move by at most this much

void AppendNumber(std::deque<char>& out, uint64_t value) {
  char groups[10];
  int n = 0;
  do {
    groups[n++] = static_cast<char>(value & 0x7f);
    value >>= 7;
  } while (value != 0);
  out.push_back(groups[--n]);
  while (n > 0) out.push_back(static_cast<char>(groups[--n] | 0x80));
}

uint64_t ReadNumberBack(const std::deque<char>& in, size_t& end) {
  uint64_t value = 0;
  unsigned shift = 0;
  for (;;) {
    auto b = static_cast<uint8_t>(in[--end]);
    value |= static_cast<uint64_t>(b & 0x7f) << shift;
    shift += 7;
    if ((b & 0x80) == 0) return value;
  }
}

// A difference as a number: 0, -1, 1, -2, 2 ... go to 0, 1, 2, 3, 4 ...
uint64_t PackedDifference(int64_t d) {
  return (static_cast<uint64_t>(d) << 1) ^ static_cast<uint64_t>(d >> 63);
}
int64_t Difference(uint64_t z) {
  return static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
}

}  // namespace

void LineHistory::Side::Clear() {
  records = std::deque<char>();
  origins = std::vector<LineOrigin>();
  steps = 0;
  lastLine = 0;
  lastPlace = CursorPlace();
}

bool LineHistory::Side::EndsInChange() const {
  return !records.empty() && static_cast<Kind>(records.back() & kKindBits) != Kind::Step;
}

void LineHistory::Side::Push(const Change& change, std::string_view bytes,
                             const LineOrigin* origin) {
  uint64_t numbers[8];
  int n = 0;
  auto tag = static_cast<uint8_t>(change.kind);
  uint32_t line = change.line;
  if (change.kind == Kind::Step) {
    const CursorPlace& p = change.place;
    line = p.topLineOffset + p.windowRow;
    numbers[n++] = PackedDifference(static_cast<int64_t>(line) - static_cast<int64_t>(lastLine));
    const CursorPlace& below = lastPlace;
    int columnMove = p.windowColumn - below.windowColumn;
    if (p.windowRow == below.windowRow && std::abs(columnMove) <= kShortMove) {
      tag |= static_cast<uint8_t>((PackedDifference(columnMove) + 1) << kLengthShift);
    } else {
      numbers[n++] = PackedDifference(columnMove);
      numbers[n++] = PackedDifference(p.windowRow - below.windowRow);
    }
    if (p.blockMarked != below.blockMarked || p.leftColumnOffset != below.leftColumnOffset ||
        p.blockStart != below.blockStart || p.blockEnd != below.blockEnd) {
      tag |= kRareBit;
      numbers[n++] = below.blockMarked ? 1 : 0;
      numbers[n++] = below.leftColumnOffset;
      numbers[n++] = below.blockStart;
      numbers[n++] = below.blockEnd;
    }
    lastPlace = p;
    ++steps;
  } else {
    if (line == lastLine + (change.kind == Kind::Remove ? 1u : 0u))
      tag |= kNearBit;
    else
      numbers[n++] = PackedDifference(static_cast<int64_t>(line) - static_cast<int64_t>(lastLine));
    if (origin != nullptr) {
      tag |= kOriginBit;
      origins.push_back(*origin);
    }
    if (bytes.size() < kLongLength) {
      tag |= static_cast<uint8_t>(bytes.size() << kLengthShift);
    } else {
      tag |= static_cast<uint8_t>(kLongLength << kLengthShift);
      numbers[n++] = bytes.size();
    }
    if (change.kind == Kind::Replace) {
      numbers[n++] = change.prefix;
      numbers[n++] = change.taken;
    } else if (change.kind == Kind::Move) {
      numbers[n++] = change.to - change.line;
      numbers[n++] = PackedDifference(static_cast<int64_t>(change.before) - change.line);
    }
    records.insert(records.end(), bytes.begin(), bytes.end());
  }
  while (n > 0) AppendNumber(records, numbers[--n]);
  records.push_back(static_cast<char>(tag));
  lastLine = line;
}

LineHistory::Side::Newest LineHistory::Side::ReadNewest() const {
  size_t end = records.size();
  auto tag = static_cast<uint8_t>(records[--end]);
  Newest newest;
  Change& c = newest.change;
  c.kind = static_cast<Kind>(tag & kKindBits);
  c.line = lastLine;
  if (c.kind == Kind::Step || (tag & kNearBit) == 0)
    newest.lineBelow = static_cast<uint32_t>(c.line - Difference(ReadNumberBack(records, end)));
  else
    newest.lineBelow = c.line - (c.kind == Kind::Remove ? 1u : 0u);
  if (c.kind == Kind::Step) {
    c.place = lastPlace;
    c.place.topLineOffset = c.line - c.place.windowRow;
    CursorPlace& below = newest.placeBelow;
    below = lastPlace;
    int64_t columnMove = 0, rowMove = 0;
    if ((tag >> kLengthShift) != 0) {
      columnMove = Difference((tag >> kLengthShift) - 1u);
    } else {
      columnMove = Difference(ReadNumberBack(records, end));
      rowMove = Difference(ReadNumberBack(records, end));
    }
    below.windowColumn = static_cast<uint8_t>(c.place.windowColumn - columnMove);
    below.windowRow = static_cast<uint8_t>(c.place.windowRow - rowMove);
    if ((tag & kRareBit) != 0) {
      below.blockMarked = ReadNumberBack(records, end) != 0;
      below.leftColumnOffset = static_cast<uint16_t>(ReadNumberBack(records, end));
      below.blockStart = static_cast<uint32_t>(ReadNumberBack(records, end));
      below.blockEnd = static_cast<uint32_t>(ReadNumberBack(records, end));
    }
  } else {
    c.origin = (tag & kOriginBit) != 0;
    newest.length = (tag >> kLengthShift) & kLengthBits;
    if (newest.length == kLongLength) newest.length = ReadNumberBack(records, end);
    if (c.kind == Kind::Replace) {
      c.prefix = static_cast<uint32_t>(ReadNumberBack(records, end));
      c.taken = static_cast<uint32_t>(ReadNumberBack(records, end));
    } else if (c.kind == Kind::Move) {
      c.to = c.line + static_cast<uint32_t>(ReadNumberBack(records, end));
      c.before = static_cast<uint32_t>(c.line + Difference(ReadNumberBack(records, end)));
    }
  }
  newest.size = records.size() - (end - newest.length);
  return newest;
}

LineHistory::Change LineHistory::Side::Last(std::string* bytes) const {
  Newest newest = ReadNewest();
  if (bytes != nullptr) {
    auto start = records.end() - static_cast<ptrdiff_t>(newest.size);
    bytes->assign(start, start + static_cast<ptrdiff_t>(newest.length));
  }
  return newest.change;
}

void LineHistory::Side::Pop() {
  Newest newest = ReadNewest();
  records.resize(records.size() - newest.size);
  if (newest.change.kind == Kind::Step) {
    --steps;
    lastPlace = newest.placeBelow;
  } else if (newest.change.origin) {
    origins.pop_back();
  }
  lastLine = newest.lineBelow;
}

LineHistory::LineHistory(LineList& list) : list_(list) { list_.SetObserver(this); }

LineHistory::~LineHistory() { list_.SetObserver(nullptr); }

void LineHistory::BeginStep(const CursorPlace& place) {
  open_ = false;
  pending_ = place;
}

void LineHistory::MarkSaved() {
  open_ = false;
  saved_ = undo_.steps;
}

void LineHistory::Forget() {
  undo_.Clear();
  redo_.Clear();
  open_ = false;
  saved_ = kUnreachable;
}

size_t LineHistory::MemoryBytes() const {
  size_t bytes = 0;
  for (const Side* side : {&undo_, &redo_}) {
    bytes += side->records.size() + side->origins.capacity() * sizeof(LineOrigin);
    for (const LineOrigin& origin : side->origins)
      bytes += origin.bytes.capacity() + origin.lineEnd.capacity();
  }
  return bytes;
}

bool LineHistory::Takes() {
  if (reversing_) return false;
  if (!recording_) Forget();
  return recording_;
}

void LineHistory::Record(Change change, std::string_view bytes, const LineOrigin* origin) {
  if (!open_) {
    // A new step: what was undone cannot be redone any more, and a saved text that only
    // a redo would have reached is gone with it.
    if (saved_ != kUnreachable && saved_ > undo_.steps) saved_ = kUnreachable;
    redo_.Clear();
    undo_.Push({.kind = Kind::Step, .place = pending_}, {}, nullptr);
    open_ = true;
  }
  undo_.Push(change, bytes, origin);
}

namespace {

// The change that gives a line `restore` back when it holds `now`, and its bytes.
struct Replacement {
  uint32_t prefix, taken;
  std::string_view bytes;
};

Replacement ReplacementOf(std::string_view restore, std::string_view now) {
  Shared s = SharedEnds(restore, now);
  return {static_cast<uint32_t>(s.prefix),
          static_cast<uint32_t>(now.size() - s.prefix - s.suffix),
          restore.substr(s.prefix, restore.size() - s.prefix - s.suffix)};
}

std::string Restored(std::string_view now, uint32_t prefix, uint32_t taken,
                     std::string_view bytes) {
  std::string text(now.substr(0, prefix));
  text += bytes;
  text += now.substr(prefix + taken);
  return text;
}

}  // namespace

void LineHistory::Replaced(size_t line, std::string_view before, std::string_view after,
                           const LineOrigin* origin) {
  if (!Takes()) return;
  auto number = static_cast<uint32_t>(line);
  if (open_ && undo_.EndsInChange()) {
    std::string earlierBytes;
    Change earlier = undo_.Last(&earlierBytes);
    if (earlier.kind == Kind::Replace && earlier.line == number) {
      // The line changes again in the same step: one record keeps its text before the
      // step, and its origin then, which stays where it is.
      std::string first = Restored(before, earlier.prefix, earlier.taken, earlierBytes);
      std::optional<LineOrigin> earlierOrigin;
      if (earlier.origin) earlierOrigin = undo_.origins.back();
      undo_.Pop();
      Replacement r = ReplacementOf(first, after);
      undo_.Push({.kind = Kind::Replace, .line = number, .prefix = r.prefix, .taken = r.taken},
                 r.bytes, PointerTo(earlierOrigin));
      return;
    }
  }
  Replacement r = ReplacementOf(before, after);
  Record({.kind = Kind::Replace, .line = number, .prefix = r.prefix, .taken = r.taken}, r.bytes,
         origin);
}

void LineHistory::Inserted(size_t line) {
  if (!Takes()) return;
  Record({.kind = Kind::Remove, .line = static_cast<uint32_t>(line)}, {}, nullptr);
}

void LineHistory::Deleting(size_t line, std::string_view text, const LineOrigin* origin) {
  if (!Takes()) return;
  Record({.kind = Kind::Restore, .line = static_cast<uint32_t>(line)}, text, origin);
}

void LineHistory::Moved(size_t from, size_t to, size_t before) {
  if (!Takes()) return;
  MoveCall back = ReverseOf(from, to, before);
  Record({.kind = Kind::Move, .line = back.from, .to = back.to, .before = back.before}, {},
         nullptr);
}

void LineHistory::OriginChanged(size_t line, const LineOrigin* before) {
  if (!Takes()) return;
  Record({.kind = Kind::Origin, .line = static_cast<uint32_t>(line)}, {}, before);
}

void LineHistory::Rebuilt() {
  if (reversing_) return;
  Forget();
  recording_ = false;
}

// A change without an origin entry had none: a replaced line keeps what it has (it had
// none then either), a line whose origin changed loses it.
bool LineHistory::Reverse(Side& from, Side& to) {
  std::string bytes;
  const Change c = from.Last(&bytes);
  std::optional<LineOrigin> origin;
  if (c.origin) origin = from.origins.back();
  list_.GoTo(c.line);
  switch (c.kind) {
    case Kind::Replace: {
      std::string now = list_.CurrentText();
      std::optional<LineOrigin> nowOrigin = CopyOf(LineList::OriginOf(list_.CurrentNode()));
      std::string text = Restored(now, c.prefix, c.taken, bytes);
      list_.ReplaceCurrent(text);
      if (state::FailureFlag) return false;
      if (c.origin) list_.SetCurrentOrigin(PointerTo(origin));
      Replacement r = ReplacementOf(now, text);
      to.Push({.kind = Kind::Replace, .line = c.line, .prefix = r.prefix, .taken = r.taken},
              r.bytes, PointerTo(nowOrigin));
      break;
    }
    case Kind::Remove: {
      std::string text = list_.CurrentText();
      std::optional<LineOrigin> nowOrigin = CopyOf(LineList::OriginOf(list_.CurrentNode()));
      list_.DeleteCurrent();
      to.Push({.kind = Kind::Restore, .line = c.line}, text, PointerTo(nowOrigin));
      break;
    }
    case Kind::Restore: {
      if (c.line > list_.Count())
        list_.Append(bytes);
      else
        list_.InsertBefore(bytes);
      if (state::FailureFlag) return false;
      list_.GoTo(c.line);
      if (origin) list_.SetCurrentOrigin(PointerTo(origin));
      to.Push({.kind = Kind::Remove, .line = c.line}, {}, nullptr);
      break;
    }
    case Kind::Move: {
      list_.MoveLines(c.line, c.to, c.before);
      MoveCall back = ReverseOf(c.line, c.to, c.before);
      to.Push({.kind = Kind::Move, .line = back.from, .to = back.to, .before = back.before}, {},
              nullptr);
      break;
    }
    case Kind::Origin: {
      std::optional<LineOrigin> nowOrigin = CopyOf(LineList::OriginOf(list_.CurrentNode()));
      list_.SetCurrentOrigin(PointerTo(origin));
      to.Push({.kind = Kind::Origin, .line = c.line}, {}, PointerTo(nowOrigin));
      break;
    }
    case Kind::Step:
      break;
  }
  from.Pop();
  return true;
}

bool LineHistory::Walk(Side& from, Side& to, CursorPlace& place) {
  open_ = false;
  if (from.steps == 0) return false;
  to.Push({.kind = Kind::Step, .place = place}, {}, nullptr);
  reversing_ = true;
  bool complete = true;
  while (complete && from.EndsInChange()) complete = Reverse(from, to);
  reversing_ = false;
  if (!complete) {
    if (!to.EndsInChange()) to.Pop();
    saved_ = kUnreachable;
    return false;
  }
  place = from.Last(nullptr).place;
  from.Pop();
  return true;
}

bool LineHistory::Undo(CursorPlace& place) { return Walk(undo_, redo_, place); }
bool LineHistory::Redo(CursorPlace& place) { return Walk(redo_, undo_, place); }

}  // namespace editor
