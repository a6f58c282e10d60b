// Taking file lines into the editor's form and writing them back as they were read.
#include "editor/line_layout.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "editor/editor_state.h"
#include "state/run_state.h"
#include "store/xms_store.h"

namespace editor {

using store::LineList;
using store::LineNode;
using store::LineOrigin;
using store::SharedLineList;

namespace {

// The longest question a ConfirmBox shows in one row.
constexpr size_t kQuestionWidth = 72;

// The byte where the column behind the limit begins: the line's size when it is within
// the limit.
size_t LimitByte(std::string_view line) {
  return line.size() <= EditorLineLimit ? line.size() : ByteOfColumn(line, EditorLineLimit + 1);
}

// Where the first part of `line` (longer than the limit) ends, as a byte offset: behind
// its last blank within the limit outside a bracket group; before a group that is still
// open at the limit when no such blank comes before it; behind the last blank at all; or
// at the limit. Blanks and brackets are single bytes in both of the lines' forms.
size_t CutPosition(std::string_view line) {
  size_t lastBlank = std::string_view::npos, blankOutside = std::string_view::npos;
  size_t groupStart = std::string_view::npos;
  const size_t limit = LimitByte(line);
  for (size_t i = 0; i < limit; ++i) {
    char c = line[i];
    if (c == '[') {
      groupStart = i;
    } else if (c == ']') {
      groupStart = std::string_view::npos;
    } else if (c == ' ') {
      lastBlank = i;
      if (groupStart == std::string_view::npos) blankOutside = i;
    }
  }
  if (blankOutside != std::string_view::npos) return blankOutside + 1;
  if (groupStart != std::string_view::npos && groupStart > 0) return groupStart;
  if (lastBlank != std::string_view::npos) return lastBlank + 1;
  return limit;
}

// The first part of a long line whose parts still follow each other unchanged, as they
// were read: the last of them, or null.
LineNode* LastPartKeptWhole(LineNode* node) {
  const LineOrigin* origin = LineList::OriginOf(node);
  if (origin == nullptr || !origin->textDiffers || origin->part != 0 || !origin->unchanged)
    return nullptr;
  for (uint32_t part = 1; part < origin->parts; ++part) {
    const LineOrigin* previous = LineList::OriginOf(node);
    node = LineList::NextNode(node);
    const LineOrigin* next = LineList::OriginOf(node);
    if (next == nullptr || !previous->joinsNext || next->line != origin->line ||
        next->part != part || !next->unchanged)
      return nullptr;
  }
  return node;
}

// `next` continues the file line whose part `node` is.
bool RunsOn(const LineNode* node, const LineNode* next) {
  const LineOrigin* a = LineList::OriginOf(node);
  const LineOrigin* b = LineList::OriginOf(next);
  return a != nullptr && b != nullptr && a->joinsNext && b->part > 0 && a->endLine == b->line;
}

}  // namespace

bool AppendFileLine(const FileLine& line, bool& broken) {
  std::string_view text = line.text;
  if (LimitByte(text) == text.size() && !line.textDiffers && line.ownLineEnd.empty()) {
    SharedLineList.Append(text);
    return !state::FailureFlag;
  }
  std::vector<size_t> cuts;
  for (size_t start = 0; LimitByte(text.substr(start)) < text.size() - start;)
    cuts.push_back(start += CutPosition(text.substr(start)));
  broken = broken || !cuts.empty();
  const uint32_t parts = static_cast<uint32_t>(cuts.size() + 1);
  size_t start = 0;
  for (uint32_t part = 0; part < parts; ++part) {
    size_t end = part + 1 < parts ? cuts[part] : text.size();
    SharedLineList.Append(text.substr(start, end - start));
    if (state::FailureFlag) return false;
    start = end;
    LineOrigin origin;
    if (part == 0 && line.textDiffers) origin.bytes = line.bytes;
    if (part + 1 == parts) origin.lineEnd = line.ownLineEnd;
    origin.line = origin.endLine = line.number;
    origin.part = part;
    origin.parts = parts;
    origin.joinsNext = part + 1 < parts;
    origin.textDiffers = line.textDiffers;
    LineList::SetOrigin(SharedLineList.LastNode(), std::move(origin));
  }
  return true;
}

std::string LineInEncoding(std::string_view text, platform::TextEncoding encoding, bool* lost) {
  return Utf8Lines() ? platform::EncodeFromUtf8(text, encoding, lost)
                     : platform::EncodeFromCp437(text, encoding, lost);
}

namespace {

// The walk of WriteLines. With `out`, the bytes go there and to `take` whenever they
// reach `piece` bytes (the rest stays in `out`); without, only `unkept` is gathered. False
// when `take` refused a piece.
bool WalkLines(const LineWriting& how, std::vector<size_t>* unkept, std::string* out,
               size_t piece, const platform::PieceWriter* take) {
  // The lines' form is the file's: nothing to encode, nothing lost.
  const bool sameForm = Utf8Lines() ? how.encoding == platform::TextEncoding::Utf8
                                    : how.encoding == platform::TextEncoding::Cp437;
  size_t number = 1;
  SharedLineList.GoFirst();
  while (!SharedLineList.AtEnd()) {
    LineNode* node = SharedLineList.CurrentNode();
    LineNode* last = how.keptBytesFit ? LastPartKeptWhole(node) : nullptr;
    if (last != nullptr) {
      if (out != nullptr) *out += LineList::OriginOf(node)->bytes;
      while (SharedLineList.CurrentNode() != last) {
        SharedLineList.GoNext();
        ++number;
      }
    } else {
      last = node;
      const LineOrigin* origin = LineList::OriginOf(node);
      bool lost = false;
      if (out != nullptr || (unkept != nullptr && !sameForm)) {
        std::string_view text = SharedLineList.CurrentText();
        // Plain ASCII is the same in every encoding.
        bool plain = sameForm || std::none_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
        if (plain) {
          if (out != nullptr) out->append(text);
        } else {
          std::string encoded = LineInEncoding(text, how.encoding, &lost);
          if (out != nullptr) *out += encoded;
        }
      }
      if (unkept != nullptr && (lost || (origin != nullptr && origin->textDiffers)))
        unkept->push_back(number);
    }
    SharedLineList.GoNext();
    ++number;
    LineNode* next = SharedLineList.CurrentNode();
    if (next != nullptr ? RunsOn(last, next) : !how.finalLineEnd) continue;
    if (out == nullptr) continue;
    const LineOrigin* origin = LineList::OriginOf(last);
    *out += origin != nullptr && !origin->lineEnd.empty() ? origin->lineEnd : how.lineEnd;
    if (take != nullptr && out->size() >= piece) {
      if (!(*take)(*out)) return false;
      out->clear();
    }
  }
  return true;
}

}  // namespace

std::string WriteLines(const LineWriting& how, std::vector<size_t>* unkept) {
  // Sized once, so that a long text does not need twice its size while it grows.
  size_t size = 0;
  for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext())
    size += std::strlen(SharedLineList.CurrentText()) + 2;
  std::string bytes;
  bytes.reserve(size);
  WalkLines(how, unkept, &bytes, 0, nullptr);
  return bytes;
}

std::vector<size_t> UnkeptLines(const LineWriting& how) {
  std::vector<size_t> unkept;
  WalkLines(how, &unkept, nullptr, 0, nullptr);
  return unkept;
}

bool WriteLinesInPieces(const LineWriting& how, size_t piece, const platform::PieceWriter& take) {
  std::string out;
  out.reserve(piece + 2 * (store::kMaxLineText + 1));
  return WalkLines(how, nullptr, &out, piece, &take) && (out.empty() || take(out));
}

void TakeLineBreak(size_t to, size_t from, bool withText) {
  SharedLineList.GoTo(from);
  const LineOrigin* source = LineList::OriginOf(SharedLineList.CurrentNode());
  if (source == nullptr) return;
  LineOrigin left = *source;
  SharedLineList.GoTo(to);
  // `to` keeps what it knows of its own text: a line that kept its text is still
  // written from its bytes.
  const LineOrigin* own = LineList::OriginOf(SharedLineList.CurrentNode());
  LineOrigin taken;
  if (own != nullptr)
    taken = *own;
  else
    taken.unchanged = false;
  taken.lineEnd = left.lineEnd;
  taken.endLine = left.endLine;
  taken.joinsNext = left.joinsNext;
  if (!taken.unchanged && withText) taken.textDiffers = taken.textDiffers || left.textDiffers;
  SharedLineList.SetCurrentOrigin(&taken);
  left.lineEnd.clear();
  left.endLine = left.line;
  left.joinsNext = false;
  SharedLineList.GoTo(from);
  SharedLineList.SetCurrentOrigin(&left);
}

std::string UnkeptLinesQuestion(const std::vector<size_t>& unkept) {
  const std::string tail = ": Tabs/Zeichen gehen verloren. Trotzdem speichern ?";
  const std::string more = ", ...";
  std::string numbers;
  for (size_t n : unkept) {
    std::string next = (numbers.empty() ? "" : ", ") + std::to_string(n);
    if (6 + numbers.size() + next.size() + more.size() + tail.size() > kQuestionWidth) {
      numbers += more;
      break;
    }
    numbers += next;
  }
  return "Zeile " + numbers + tail;
}

}  // namespace editor
