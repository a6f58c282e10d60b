// The history of a line list's changes, and undo and redo over it.
#include "editor/line_history.h"

#include <algorithm>
#include <cstring>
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

}  // namespace

void LineHistory::Side::Clear() {
  steps.clear();
  changes.clear();
  bytes = std::deque<char>();
  origins = std::vector<LineOrigin>();
}

LineHistory::LineHistory(LineList& list) : list_(list) { list_.SetObserver(this); }

LineHistory::~LineHistory() { list_.SetObserver(nullptr); }

void LineHistory::BeginStep(const CursorPlace& place) {
  open_ = false;
  pending_ = place;
}

void LineHistory::MarkSaved() {
  open_ = false;
  saved_ = undo_.steps.size();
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
    bytes += side->steps.size() * sizeof(Step) + side->changes.size() * sizeof(Change) +
             side->bytes.size() + side->origins.capacity() * sizeof(LineOrigin);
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

void LineHistory::Push(Side& side, Change change, std::string_view bytes,
                       const LineOrigin* origin) {
  change.length = static_cast<uint16_t>(bytes.size());
  side.bytes.insert(side.bytes.end(), bytes.begin(), bytes.end());
  if (origin != nullptr) side.origins.push_back(*origin);
  side.changes.push_back(change);
  ++side.steps.back().changes;
}

void LineHistory::Record(Change change, std::string_view bytes, const LineOrigin* origin) {
  if (!open_) {
    // A new step: what was undone cannot be redone any more, and a saved text that only
    // a redo would have reached is gone with it.
    if (saved_ != kUnreachable && saved_ > undo_.steps.size()) saved_ = kUnreachable;
    redo_.Clear();
    undo_.steps.push_back({pending_, 0});
    open_ = true;
  }
  Push(undo_, change, bytes, origin);
}

namespace {

// The change that gives a line `restore` back when it holds `now`, and its bytes.
struct Replacement {
  uint16_t prefix, suffix;
  std::string_view bytes;
};

Replacement ReplacementOf(std::string_view restore, std::string_view now) {
  Shared s = SharedEnds(restore, now);
  return {static_cast<uint16_t>(s.prefix), static_cast<uint16_t>(s.suffix),
          restore.substr(s.prefix, restore.size() - s.prefix - s.suffix)};
}

std::string Restored(std::string_view now, uint16_t prefix, uint16_t suffix,
                     std::string_view bytes) {
  std::string text(now.substr(0, prefix));
  text += bytes;
  text += now.substr(now.size() - suffix);
  return text;
}

}  // namespace

void LineHistory::Replaced(size_t line, std::string_view before, std::string_view after,
                           const LineOrigin* origin) {
  if (!Takes()) return;
  auto number = static_cast<uint32_t>(line);
  if (open_ && undo_.steps.back().changes > 0 && undo_.changes.back().kind == Kind::Replace &&
      undo_.changes.back().line == number) {
    // The line changes again in the same step: one record keeps its text before the step,
    // and its origin then, which stays where it is.
    Change earlier = undo_.changes.back();
    std::string first =
        Restored(before, earlier.prefix, earlier.suffix, undo_.LastBytes(earlier.length));
    undo_.DropBytes(earlier.length);
    undo_.changes.pop_back();
    --undo_.steps.back().changes;
    Replacement r = ReplacementOf(first, after);
    Push(undo_, {number, r.prefix, r.suffix, 0, Kind::Replace, earlier.origin}, r.bytes, nullptr);
    return;
  }
  Replacement r = ReplacementOf(before, after);
  Record({number, r.prefix, r.suffix, 0, Kind::Replace, origin != nullptr}, r.bytes, origin);
}

void LineHistory::Inserted(size_t line) {
  if (!Takes()) return;
  Record({static_cast<uint32_t>(line), 0, 0, 0, Kind::Remove, false}, {}, nullptr);
}

void LineHistory::Deleting(size_t line, std::string_view text, const LineOrigin* origin) {
  if (!Takes()) return;
  Record({static_cast<uint32_t>(line), 0, 0, 0, Kind::Restore, origin != nullptr}, text, origin);
}

void LineHistory::Moved(size_t from, size_t to, size_t before) {
  if (!Takes()) return;
  MoveCall back = ReverseOf(from, to, before);
  uint32_t ends[2] = {back.to, back.before};
  Record({back.from, 0, 0, 0, Kind::Move, false},
         std::string_view(reinterpret_cast<const char*>(ends), sizeof ends), nullptr);
}

void LineHistory::OriginChanged(size_t line, const LineOrigin* before) {
  if (!Takes()) return;
  Record({static_cast<uint32_t>(line), 0, 0, 0, Kind::Origin, before != nullptr}, {}, before);
}

void LineHistory::Rebuilt() {
  if (reversing_) return;
  Forget();
  recording_ = false;
}

// A change without an origin entry had none: a replaced line keeps what it has (it had
// none then either), a line whose origin changed loses it.
bool LineHistory::Reverse(Side& from, Side& to) {
  const Change c = from.changes.back();
  std::string bytes = from.LastBytes(c.length);
  std::optional<LineOrigin> origin;
  if (c.origin) origin = from.origins.back();
  list_.GoTo(c.line);
  switch (c.kind) {
    case Kind::Replace: {
      std::string now = list_.CurrentText();
      std::optional<LineOrigin> nowOrigin = CopyOf(LineList::OriginOf(list_.CurrentNode()));
      std::string text = Restored(now, c.prefix, c.suffix, bytes);
      list_.ReplaceCurrent(text);
      if (state::FailureFlag) return false;
      if (c.origin) list_.SetCurrentOrigin(PointerTo(origin));
      Replacement r = ReplacementOf(now, text);
      Push(to, {c.line, r.prefix, r.suffix, 0, Kind::Replace, nowOrigin.has_value()}, r.bytes,
           PointerTo(nowOrigin));
      break;
    }
    case Kind::Remove: {
      std::string text = list_.CurrentText();
      std::optional<LineOrigin> nowOrigin = CopyOf(LineList::OriginOf(list_.CurrentNode()));
      list_.DeleteCurrent();
      Push(to, {c.line, 0, 0, 0, Kind::Restore, nowOrigin.has_value()}, text, PointerTo(nowOrigin));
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
      Push(to, {c.line, 0, 0, 0, Kind::Remove, false}, {}, nullptr);
      break;
    }
    case Kind::Move: {
      uint32_t ends[2];
      std::memcpy(ends, bytes.data(), sizeof ends);
      list_.MoveLines(c.line, ends[0], ends[1]);
      MoveCall back = ReverseOf(c.line, ends[0], ends[1]);
      uint32_t backEnds[2] = {back.to, back.before};
      Push(to, {back.from, 0, 0, 0, Kind::Move, false},
           std::string_view(reinterpret_cast<const char*>(backEnds), sizeof backEnds), nullptr);
      break;
    }
    case Kind::Origin: {
      std::optional<LineOrigin> nowOrigin = CopyOf(LineList::OriginOf(list_.CurrentNode()));
      list_.SetCurrentOrigin(PointerTo(origin));
      Push(to, {c.line, 0, 0, 0, Kind::Origin, nowOrigin.has_value()}, {}, PointerTo(nowOrigin));
      break;
    }
  }
  from.DropBytes(c.length);
  if (c.origin) from.origins.pop_back();
  from.changes.pop_back();
  --from.steps.back().changes;
  return true;
}

bool LineHistory::Walk(Side& from, Side& to, CursorPlace& place) {
  open_ = false;
  if (from.steps.empty()) return false;
  to.steps.push_back({place, 0});
  reversing_ = true;
  bool complete = true;
  while (complete && from.steps.back().changes > 0) complete = Reverse(from, to);
  reversing_ = false;
  if (!complete) {
    if (to.steps.back().changes == 0) to.steps.pop_back();
    saved_ = kUnreachable;
    return false;
  }
  place = from.steps.back().place;
  from.steps.pop_back();
  return true;
}

bool LineHistory::Undo(CursorPlace& place) { return Walk(undo_, redo_, place); }
bool LineHistory::Redo(CursorPlace& place) { return Walk(redo_, undo_, place); }

}  // namespace editor
