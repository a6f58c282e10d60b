#include "translation/unknown_words.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/memory.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "translation/engine_state.h"

namespace translation {

UnknownWords UnknownWordList;

namespace {

constexpr size_t kAddReserve = 500;

// Where each word's first element is, so that a translation with thousands of unknown
// words does not walk the list for every one of them. Rebuilt after anything that may
// move a word to another element (removal, sorting, a changed word).
std::unordered_map<std::string, UnknownWord*> firstElement;
bool indexOutdated = false;

// The list was started fresh: writing it replaces "unbek.lst" even when it is empty.
bool replaceWhenEmpty = false;

// The heading line of each language's part of the file.
struct Heading {
  WordLanguage language;
  std::string_view line;
};
constexpr Heading kHeadings[] = {{WordLanguage::German, "[Deutsch]"},
                                 {WordLanguage::English, "[Englisch]"}};

// The word an element stands for: its text up to the first "*".
std::string_view WordOf(const std::string& text) {
  return std::string_view(text).substr(0, text.find('*'));
}

// Where an element is found: its language and its word.
std::string IndexKey(WordLanguage language, std::string_view word) {
  std::string key(1, static_cast<char>(language));
  key += word;
  return key;
}

size_t Footprint(const std::string& text) { return sizeof(UnknownWord) + text.size() + 1; }

void RebuildIndex() {
  firstElement.clear();
  for (UnknownWord* e = UnknownWordList.first; e; e = e->next)
    firstElement.emplace(IndexKey(e->language, WordOf(e->text)), e);
  indexOutdated = false;
}

void AppendElement(UnknownWords& list, UnknownWord* element) {
  element->next = nullptr;
  if (list.last)
    list.last->next = element;
  else
    list.first = element;
  list.last = element;
  ++list.count;
}

void ResetUnknownWords() {
  ClearUnknownWords();
  replaceWhenEmpty = false;
}
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetUnknownWords);

}  // namespace

bool IsLanguageHeading(std::string_view line, WordLanguage* language) {
  for (const Heading& h : kHeadings) {
    if (line != h.line) continue;
    if (language) *language = h.language;
    return true;
  }
  return false;
}

bool HasUnknownWordReserve() { return platform::LargestFreeBlock() >= kAddReserve; }

void AppendUnknownWord(const std::string& text, WordLanguage language) {
  auto* element = new UnknownWord{state::Cut(text, kMaxUnknownWordLength), language};
  platform::ClaimHeap(Footprint(element->text));
  AppendElement(UnknownWordList, element);
  if (!indexOutdated) firstElement.emplace(IndexKey(language, WordOf(element->text)), element);
}

void RemoveCurrentUnknownWord() {
  UnknownWord* element = UnknownWordList.current;
  if (!element) return;
  UnknownWord* before = nullptr;
  for (UnknownWord* e = UnknownWordList.first; e != element; e = e->next) before = e;
  (before ? before->next : UnknownWordList.first) = element->next;
  if (UnknownWordList.last == element) UnknownWordList.last = before;
  UnknownWordList.current = element->next;
  --UnknownWordList.count;
  platform::ReleaseHeap(Footprint(element->text));
  delete element;
  indexOutdated = true;
}

void SetUnknownWordText(UnknownWord* element, const std::string& text) {
  platform::ReleaseHeap(Footprint(element->text));
  std::string cut = state::Cut(text, kMaxUnknownWordLength);
  if (WordOf(cut) != WordOf(element->text)) indexOutdated = true;
  element->text = std::move(cut);
  platform::ClaimHeap(Footprint(element->text));
}

UnknownWord* FindUnknownWord(const std::string& word, WordLanguage language) {
  if (indexOutdated) RebuildIndex();
  auto it = firstElement.find(IndexKey(language, word));
  if (it == firstElement.end() && language != WordLanguage::Unmarked)
    it = firstElement.find(IndexKey(WordLanguage::Unmarked, word));
  return it == firstElement.end() ? nullptr : it->second;
}

UnknownWords TakeOtherLanguage(WordLanguage language) {
  UnknownWords kept, taken;
  for (UnknownWord* e = UnknownWordList.first; e;) {
    UnknownWord* next = e->next;
    bool other = e->language != language && e->language != WordLanguage::Unmarked;
    AppendElement(other ? taken : kept, e);
    e = next;
  }
  UnknownWordList = kept;
  indexOutdated = true;
  return taken;
}

void PutBackUnknownWords(UnknownWords& taken) {
  for (UnknownWord* e = taken.first; e;) {
    UnknownWord* next = e->next;
    AppendElement(UnknownWordList, e);
    e = next;
  }
  taken = UnknownWords{};
  indexOutdated = true;
}

void ClearUnknownWords() {
  for (UnknownWord* e = UnknownWordList.first; e;) {
    UnknownWord* next = e->next;
    platform::ReleaseHeap(Footprint(e->text));
    delete e;
    e = next;
  }
  UnknownWordList = UnknownWords{};
  firstElement.clear();
  indexOutdated = false;
}

void SortUnknownWords() {
  std::vector<std::pair<WordLanguage, std::string>> elements;
  elements.reserve(UnknownWordList.count);
  for (UnknownWord* e = UnknownWordList.first; e; e = e->next)
    elements.emplace_back(e->language, std::move(e->text));
  // std::string orders by unsigned byte values, shorter first on a common beginning.
  std::sort(elements.begin(), elements.end());
  size_t i = 0;
  for (UnknownWord* e = UnknownWordList.first; e; e = e->next, ++i) {
    e->language = elements[i].first;
    e->text = std::move(elements[i].second);
  }
  indexOutdated = true;
}

std::string UnknownWordFilePath() { return state::ProgramDirectory + "unbek.lst"; }

TranslationFault WriteUnknownWords() {
  if (!UnknownWordList.first && !replaceWhenEmpty) return {};
  replaceWhenEmpty = false;
  // A new list takes the old one's place only when it is complete on disk.
  platform::TextFile file;
  if (!platform::CreateTextReplacing(file, UnknownWordFilePath(), 4096)) {
    platform::IOResult();  // reported below
    ClearUnknownWords();
    return {TranslationError::CannotCreateUnknownList, UnknownWordFilePath()};
  }
  SortUnknownWords();
  // An empty element would be an empty line, which readers take for the end of the list.
  bool first = true;
  auto writeLine = [&](std::string_view line) {
    if (!first) platform::WriteText(file, "\r");
    platform::WriteText(file, std::string(line));
    first = false;
  };
  WordLanguage part = WordLanguage::Unmarked;
  for (UnknownWord* e = UnknownWordList.first; e; e = e->next) {
    if (e->text.empty()) continue;
    if (e->language != part) {
      part = e->language;
      for (const Heading& h : kHeadings)
        if (h.language == part) writeLine(h.line);
    }
    writeLine(e->text);
  }
  bool written = platform::CloseText(file);
  platform::IOResult();  // a failure is `written`
  ClearUnknownWords();
  if (!written) return {TranslationError::WriteFailed, UnknownWordFilePath()};
  return {};
}

ListLoad LoadUnknownWords(bool fresh) {
  ClearUnknownWords();
  // A fresh list starts empty; the file is replaced when the translation writes its
  // words, not emptied before, so that a translation that does not start keeps it.
  replaceWhenEmpty = fresh;
  if (fresh) return {};
  platform::TextFile file;
  if (!platform::OpenTextRead(file, UnknownWordFilePath(), 4096)) {
    platform::IOResult();  // no list yet: the translation starts one
    return {};
  }
  // Words before the first heading are of an older list, which did not mark them.
  WordLanguage language = WordLanguage::Unmarked;
  while (!platform::AtEndOfFile(file)) {
    if (!HasUnknownWordReserve()) {
      state::FailureFlag = true;
      ClearUnknownWords();
      platform::CloseText(file);
      platform::IOResult();  // the shortage is the fault
      return {{TranslationError::MemoryLimit, UnknownWordFilePath()}};
    }
    // An empty line (a list edited by hand) stands for no word.
    std::string word = platform::ReadLine(file, kMaxUnknownWordLength);
    if (!word.empty() && !IsLanguageHeading(word, &language)) AppendUnknownWord(word, language);
  }
  platform::CloseText(file);
  // A list read only in part would be written back without the rest of its words.
  if (platform::IOResult() != platform::io::Ok) {
    state::FailureFlag = true;
    ClearUnknownWords();
    return {{TranslationError::UnknownListUnreadable, UnknownWordFilePath()}};
  }
  return {};
}

}  // namespace translation
