// The line list: a doubly linked list of nodes on the heap whose texts are heap copies or
// live in the string store, with a cursor (current, Index) that the operations move.
#include "store/line_list.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/memory.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "store/line_node.h"
#include "store/xms_store.h"

namespace store {

LineList SharedLineList;
bool XmsInUse = false;

SharedListOnHeap::SharedListOnHeap() : savedXmsInUse_(XmsInUse) {
  SharedLineList.Clear();
  XmsInUse = false;
}

SharedListOnHeap::~SharedListOnHeap() {
  SharedLineList.Clear();
  XmsInUse = savedXmsInUse_;
}

namespace {

constexpr size_t kAddReserve = 500;    // heap bytes that must be free to add a line
constexpr size_t kBufferSize = kMaxLineText + 1;  // the shared text buffer
constexpr size_t kStringLength = 255;  // CurrentString's limit

char textBuffer[kBufferSize];

// Nodes are handed out from blocks and come back to a free list, so that a list of a
// million lines costs no million allocations; heap copies and origin records sit in slot
// tables, so that a node names them in 32 bits. When no node is in use any more, all of
// it goes back to the system. A block is aligned to its size and its slot 0 holds the
// block's number, so that a node's number follows from its address. Never destroyed:
// lists destroyed at program exit, in any order, may still give their nodes back.
constexpr size_t kBlockBytes = 64 * 1024;
constexpr uint32_t kNodesPerBlock = kBlockBytes / sizeof(LineNode);
static_assert(sizeof(LineNode) == 20);
// What a line's node costs the heap budget: the size of a node with a pointer to its text
// and to each neighbour, so that a short budget refuses lines where it always did.
constexpr size_t kNodeCost = 40;

struct Pools {
  std::vector<LineNode*> blocks;
  uint32_t unusedInLastBlock = 0;
  LineNode* freeNodes = nullptr;  // chained through `next`
  size_t nodesInUse = 0;
  std::vector<char*> heapTexts;
  std::vector<uint32_t> freeHeapTexts;
  std::vector<LineOrigin*> origins{nullptr};  // slot 0: no origin
  std::vector<uint32_t> freeOrigins;
};

Pools& pools = *new Pools;

// A slot for `item` in `table`, a free one first.
template <typename T>
uint32_t TakeSlot(std::vector<T*>& table, std::vector<uint32_t>& free, T* item) {
  if (free.empty()) {
    table.push_back(item);
    return static_cast<uint32_t>(table.size() - 1);
  }
  uint32_t slot = free.back();
  free.pop_back();
  table[slot] = item;
  return slot;
}

const char* HeapText(const TextReference& reference) {
  return pools.heapTexts[reference.value & ~TextReference::kHeapText];
}

// Keeps `text` as XmsInUse says: a new heap copy, or appended to the string store. False
// (FailureFlag set by the store) when the store cannot take it.
bool KeepText(TextReference& reference, std::string_view text) {
  if (XmsInUse) {
    uint32_t offset = StoreText(text);
    if (state::FailureFlag) return false;
    reference.value = offset;
    return true;
  }
  size_t length = StoredLength(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text.data(), length);
  copy[length] = '\0';
  platform::ClaimHeap(length + 1);
  reference.value = TextReference::kHeapText | TakeSlot(pools.heapTexts, pools.freeHeapTexts, copy);
  return true;
}

// A heap copy goes back to the heap; texts in the store are regained only with the block.
void DropText(TextReference& reference) {
  if (!reference.OnHeap()) return;
  uint32_t slot = reference.value & ~TextReference::kHeapText;
  char* copy = std::exchange(pools.heapTexts[slot], nullptr);
  platform::ReleaseHeap(std::strlen(copy) + 1);
  delete[] copy;
  pools.freeHeapTexts.push_back(slot);
  reference.value = 0;
}

size_t OriginCost(const LineOrigin& origin) {
  return sizeof(LineOrigin) + origin.bytes.size() + origin.lineEnd.size();
}

void DropOrigin(LineNode* node) {
  if (node->origin == 0) return;
  uint32_t slot = std::exchange(node->origin, 0);
  LineOrigin* origin = std::exchange(pools.origins[slot], nullptr);
  platform::ReleaseHeap(OriginCost(*origin));
  delete origin;
  pools.freeOrigins.push_back(slot);
}

LineNode* NewNode() {
  platform::ClaimHeap(kNodeCost);
  ++pools.nodesInUse;
  LineNode* node;
  if (pools.freeNodes != nullptr) {
    node = pools.freeNodes;
    pools.freeNodes = node->next;
  } else {
    if (pools.unusedInLastBlock == 0) {
      auto* block = static_cast<LineNode*>(
          ::operator new(kBlockBytes, std::align_val_t{kBlockBytes}));
      block[0].text.value = static_cast<uint32_t>(pools.blocks.size());
      pools.blocks.push_back(block);
      pools.unusedInLastBlock = kNodesPerBlock - 1;
    }
    node = &pools.blocks.back()[kNodesPerBlock - pools.unusedInLastBlock--];
  }
  *node = LineNode{};
  return node;
}

void FreeNode(LineNode* node) {
  DropText(node->text);
  DropOrigin(node);
  platform::ReleaseHeap(kNodeCost);
  node->next = pools.freeNodes;
  pools.freeNodes = node;
  if (--pools.nodesInUse > 0) return;
  for (LineNode* block : pools.blocks) ::operator delete(block, std::align_val_t{kBlockBytes});
  pools = Pools{};
}

// The file's bytes no longer stand for the line once its text was replaced.
void MarkChanged(LineNode* node) {
  LineOrigin* origin = OriginAt(node->origin);
  if (origin == nullptr || !origin->unchanged) return;
  platform::ReleaseHeap(origin->bytes.size());
  origin->bytes = std::string();
  origin->unchanged = false;
}

void FreeNodes(LineNode* node) {
  while (node != nullptr) {
    LineNode* next = Next(node);
    FreeNode(node);
    node = next;
  }
}

// Adding a line needs 500 bytes of heap left, except for the first line of a list.
bool HeapAllowsAdding(const LineList& list) {
  state::FailureFlag = !list.IsEmpty() && platform::LargestFreeBlock() < kAddReserve;
  return !state::FailureFlag;
}

// A node's text, read without touching the shared buffer that CurrentText hands out.
std::string NodeText(const LineNode* node) {
  char buffer[kBufferSize];
  buffer[0] = '\0';
  ReadText(node->text, kBufferSize / 2, buffer);
  buffer[kBufferSize - 1] = '\0';
  return buffer;
}

void ResetLineState() {
  SharedLineList.Clear();
  XmsInUse = false;
  StoreReset();
}

[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetLineState);

}  // namespace

LineNode* NodeOf(uint32_t number) {
  if (number == 0) return nullptr;
  return &pools.blocks[number / kNodesPerBlock][number % kNodesPerBlock];
}

uint32_t NumberOf(const LineNode* node) {
  if (node == nullptr) return 0;
  auto address = reinterpret_cast<uintptr_t>(node);
  auto* block = reinterpret_cast<const LineNode*>(address & ~(uintptr_t{kBlockBytes} - 1));
  static_assert((kBlockBytes & (kBlockBytes - 1)) == 0);
  return block->text.value * kNodesPerBlock + static_cast<uint32_t>(node - block);
}

LineOrigin* OriginAt(uint32_t slot) { return slot != 0 ? pools.origins[slot] : nullptr; }

void ReadText(const TextReference& text, size_t words, char* buffer) {
  if (!text.OnHeap()) {
    StoreRead(text.value, words, buffer);
    return;
  }
  const char* copy = HeapText(text);
  std::memcpy(buffer, copy, std::min(std::strlen(copy) + 1, words * 2));
}

// Only this list's nodes: the store belongs to the whole program and may hold another
// list's texts by the time a list is destroyed.
LineList::~LineList() { FreeNodes(first_); }

void LineList::Init() {
  if (observer_ != nullptr) observer_->Rebuilt();
  FreeNodes(first_);
  current_ = first_ = last_ = nullptr;
  count_ = index_ = 0;
  XmsInUse = StoreAvailable();
  StoreReset();
}

void LineList::Clear() {
  if (observer_ != nullptr) observer_->Rebuilt();
  if (XmsInUse) StoreRelease();
  FreeNodes(first_);
  current_ = first_ = last_ = nullptr;
  count_ = index_ = 0;
}

void LineList::GoFirst() {
  current_ = first_;
  index_ = 1;
}

void LineList::GoLast() {
  current_ = last_;
  index_ = count_;
}

void LineList::GoNext() {
  if (current_ == nullptr) return;
  current_ = Next(current_);
  ++index_;
}

void LineList::GoPrev() {
  if (index_ == 1) return;
  if (current_ == nullptr) {
    GoLast();
    return;
  }
  current_ = Previous(current_);
  --index_;
}

// Ends where a walk from the current position ends; it starts from whichever of the
// first line, the current line and the last line is nearest to line n.
void LineList::GoTo(size_t n) {
  if (count_ == 0 || n == 0) return;
  if (current_ == nullptr || n >= count_) {
    GoLast();
  } else {
    size_t fromCurrent = index_ > n ? index_ - n : n - index_;
    if (n - 1 < fromCurrent && n - 1 <= count_ - n)
      GoFirst();
    else if (count_ - n < fromCurrent)
      GoLast();
  }
  while (index_ > n) GoPrev();
  while (index_ < n && current_ != nullptr) GoNext();
}

void LineList::Append(std::string_view text) {
  if (!HeapAllowsAdding(*this)) return;
  LineNode* node = NewNode();
  node->previous = NumberOf(last_);
  if (last_ != nullptr) {
    last_->next = node;
  } else {
    first_ = current_ = node;
    index_ = 1;
  }
  last_ = node;
  ++count_;
  if (!KeepText(node->text, text)) {
    LineListObserver* observer = std::exchange(observer_, nullptr);  // it never saw the line
    GoLast();
    DeleteCurrent();
    observer_ = observer;
    state::FailureFlag = true;
    return;
  }
  if (observer_ != nullptr) observer_->Inserted(count_);
}

void LineList::Prepend(std::string_view text) {
  if (!HeapAllowsAdding(*this)) return;
  LineNode* node = NewNode();
  node->next = first_;
  if (first_ != nullptr) {
    first_->previous = NumberOf(node);
    ++index_;
  } else {
    last_ = current_ = node;
    index_ = 1;
  }
  first_ = node;
  ++count_;
  if (!KeepText(node->text, text)) {
    LineListObserver* observer = std::exchange(observer_, nullptr);  // it never saw the line
    GoFirst();
    DeleteCurrent();
    observer_ = observer;
    state::FailureFlag = true;
    return;
  }
  if (observer_ != nullptr) observer_->Inserted(1);
}

void LineList::InsertBefore(std::string_view text) {
  if (IsEmpty()) {
    Append(text);
    return;
  }
  if (!HeapAllowsAdding(*this)) return;
  if (current_ == nullptr) {
    Append(text);
    GoLast();
    return;
  }
  LineNode* node = NewNode();
  if (!KeepText(node->text, text)) {
    FreeNode(node);
    state::FailureFlag = true;
    return;
  }
  node->next = current_;
  node->previous = current_->previous;
  if (LineNode* previous = Previous(node))
    previous->next = node;
  else
    first_ = node;
  current_->previous = NumberOf(node);
  current_ = node;
  ++count_;
  if (observer_ != nullptr) observer_->Inserted(index_);
}

void LineList::DeleteCurrent() {
  if (current_ == nullptr) return;
  if (observer_ != nullptr) observer_->Deleting(index_, NodeText(current_), OriginAt(current_->origin));
  LineNode* node = current_;
  if (count_ == 1) {
    current_ = first_ = last_ = nullptr;
    index_ = 0;
  } else {
    LineNode* previous = Previous(node);
    LineNode* next = Next(node);
    if (previous != nullptr)
      previous->next = next;
    else
      first_ = next;
    if (next != nullptr) {
      next->previous = node->previous;
      current_ = next;
    } else {
      last_ = current_ = previous;
      --index_;
    }
  }
  FreeNode(node);
  --count_;
  if (XmsInUse && count_ == 0) StoreRelease();
}

// A failure of the store leaves the line with its old text and FailureFlag set.
void LineList::ReplaceCurrent(const std::string& text) {
  state::FailureFlag = false;
  if (current_ == nullptr) return;
  // Its own text again leaves a line as it was read.
  if (current_->origin != 0 && text == CurrentText()) return;
  if (observer_ == nullptr) {
    ReplaceText(text);
    return;
  }
  std::string before = NodeText(current_);
  std::optional<LineOrigin> origin;
  if (current_->origin != 0) origin = *OriginAt(current_->origin);
  if (!ReplaceText(text)) return;
  std::string after = NodeText(current_);
  if (after != before) observer_->Replaced(index_, before, after, origin ? &*origin : nullptr);
}

bool LineList::ReplaceText(const std::string& text) {
  TextReference& reference = current_->text;
  if (XmsInUse && !reference.OnHeap()) {
    size_t oldLength = std::strlen(CurrentText());
    if (StoredLength(text) <= oldLength) {
      StoreOverwrite(reference.value, text, oldLength);
      MarkChanged(current_);
      return true;
    }
    // The last text in the store gives its space to the longer one. Storing there never
    // needs the block to grow: a whole line could be read from that offset already.
    // (Its slot may be longer than its text, after a shorter text was written over it.)
    if (reference.value == XmsStore.lastStored) XmsStore.nextFree = reference.value;
    uint32_t offset = StoreText(text);
    if (state::FailureFlag) return false;
    reference.value = offset;
    MarkChanged(current_);
    return true;
  }
  TextReference replacement;
  if (!KeepText(replacement, text)) return false;
  DropText(reference);
  reference = replacement;
  MarkChanged(current_);
  return true;
}

// A text that cannot be read (a store released under the list) comes back empty.
const char* LineList::CurrentText() {
  textBuffer[0] = '\0';
  if (current_ != nullptr) ReadText(current_->text, kBufferSize / 2, textBuffer);
  textBuffer[kBufferSize - 1] = '\0';
  return textBuffer;
}

std::string LineList::CurrentString() {
  const char* text = CurrentText();
  return std::string(text, std::min(std::strlen(text), kStringLength));
}

void LineList::MoveLines(size_t from, size_t to, size_t before) {
  if (from < 1 || from > to || to > count_ || before < 1 || before > count_ + 1) return;
  if (before >= from && before <= to + 1) {  // the lines stand there already
    GoTo(from);
    return;
  }
  GoTo(from);
  LineNode* first = current_;
  for (size_t n = from; n < to; ++n) GoNext();
  LineNode* last = current_;
  LineNode* target = nullptr;
  if (before <= count_) {
    GoTo(before);
    target = current_;
  }
  // Unlink the run.
  if (LineNode* previous = Previous(first))
    previous->next = last->next;
  else
    first_ = Next(last);
  if (LineNode* next = Next(last))
    next->previous = first->previous;
  else
    last_ = Previous(first);
  // Link it in above the target, or at the end.
  LineNode* above = target != nullptr ? Previous(target) : last_;
  first->previous = NumberOf(above);
  last->next = target;
  if (above != nullptr)
    above->next = first;
  else
    first_ = first;
  if (target != nullptr)
    target->previous = NumberOf(last);
  else
    last_ = last;
  current_ = first;
  index_ = before < from ? before : before - (to - from + 1);
  if (observer_ != nullptr) observer_->Moved(from, to, before);
}

void LineList::SwapTexts(LineNode* a, LineNode* b) {
  if (observer_ != nullptr) observer_->Rebuilt();
  std::swap(a->text, b->text);
  std::swap(a->origin, b->origin);
}

void LineList::SetOrigin(LineNode* node, LineOrigin origin) {
  DropOrigin(node);
  platform::ClaimHeap(OriginCost(origin));
  node->origin = TakeSlot(pools.origins, pools.freeOrigins, new LineOrigin(std::move(origin)));
}

void LineList::SetCurrentOrigin(const LineOrigin* origin) {
  if (current_ == nullptr) return;
  if (observer_ != nullptr) observer_->OriginChanged(index_, OriginAt(current_->origin));
  std::optional<LineOrigin> copy;
  if (origin != nullptr) copy = *origin;  // `origin` may be the one dropped now
  DropOrigin(current_);
  if (copy) SetOrigin(current_, std::move(*copy));
}

LineOrigin* LineList::OriginOf(const LineNode* node) {
  return node != nullptr ? OriginAt(node->origin) : nullptr;
}

LineNode* LineList::NextNode(LineNode* node) { return node != nullptr ? Next(node) : nullptr; }
LineNode* LineList::PreviousNode(LineNode* node) {
  return node != nullptr ? Previous(node) : nullptr;
}

}  // namespace store
