#include "translation/unknown_words.h"

#include <iterator>
#include <string_view>
#include <unordered_map>
#include <tuple>
#include <utility>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/reset.h"
#include "platform/text_encoding.h"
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

// An element's share of the heap: its node in the list (the element and two links) and
// its text.
size_t Footprint(const std::string& text) {
  return sizeof(UnknownWord) + 2 * sizeof(void*) + text.size() + 1;
}

void RebuildIndex() {
  firstElement.clear();
  for (UnknownWord& e : UnknownWordList.words)
    firstElement.emplace(IndexKey(e.language, WordOf(e.text)), &e);
  indexOutdated = false;
}

// Where `element` stands in the list.
std::list<UnknownWord>::iterator PlaceOf(const UnknownWord* element) {
  std::list<UnknownWord>& words = UnknownWordList.words;
  auto it = words.begin();
  while (it != words.end() && &*it != element) ++it;
  return it;
}

UnknownWord* ElementAt(std::list<UnknownWord>::iterator it) {
  return it == UnknownWordList.words.end() ? nullptr : &*it;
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
  UnknownWord& element = UnknownWordList.words.emplace_back(
      UnknownWord{state::Cut(text, kMaxUnknownWordLength), language});
  platform::ClaimHeap(Footprint(element.text));
  if (!indexOutdated) firstElement.emplace(IndexKey(language, WordOf(element.text)), &element);
}

void RemoveCurrentUnknownWord() {
  UnknownWord* element = UnknownWordList.current;
  if (!element) return;
  std::list<UnknownWord>& words = UnknownWordList.words;
  for (auto it = words.begin(); it != words.end(); ++it) {
    if (&*it != element) continue;
    platform::ReleaseHeap(Footprint(element->text));
    UnknownWordList.current = ElementAt(words.erase(it));
    indexOutdated = true;
    return;
  }
}

void SkipCurrentUnknownWord() {
  if (UnknownWordList.current)
    UnknownWordList.current = ElementAt(std::next(PlaceOf(UnknownWordList.current)));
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

std::list<UnknownWord> TakeOtherLanguage(WordLanguage language) {
  std::list<UnknownWord>& words = UnknownWordList.words;
  std::list<UnknownWord> taken;
  for (auto it = words.begin(); it != words.end();) {
    auto next = std::next(it);
    if (it->language != language && it->language != WordLanguage::Unmarked)
      taken.splice(taken.end(), words, it);
    it = next;
  }
  UnknownWordList.current = nullptr;
  indexOutdated = true;
  return taken;
}

void PutBackUnknownWords(std::list<UnknownWord>& taken) {
  UnknownWordList.words.splice(UnknownWordList.words.end(), taken);
  indexOutdated = true;
}

void ClearUnknownWords() {
  for (const UnknownWord& e : UnknownWordList.words) platform::ReleaseHeap(Footprint(e.text));
  UnknownWordList.words.clear();
  UnknownWordList.current = nullptr;
  firstElement.clear();
  indexOutdated = false;
}

void SortUnknownWords() {
  // std::string orders by unsigned byte values, shorter first on a common beginning.
  UnknownWordList.words.sort([](const UnknownWord& a, const UnknownWord& b) {
    return std::tie(a.language, a.text) < std::tie(b.language, b.text);
  });
  indexOutdated = true;
}

std::string UnknownWordFilePath() { return state::ProgramDirectory + "unbek.lst"; }

TranslationFault WriteUnknownWords() {
  if (UnknownWordList.words.empty() && !replaceWhenEmpty) return {};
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
  for (const UnknownWord& e : UnknownWordList.words) {
    if (e.text.empty()) continue;
    if (e.language != part) {
      part = e.language;
      for (const Heading& h : kHeadings)
        if (h.language == part) writeLine(h.line);
    }
    writeLine(platform::Cp437ToUtf8(e.text));
  }
  bool written = platform::CloseText(file);
  platform::IOResult();  // a failure is `written`
  ClearUnknownWords();
  if (!written) return {TranslationError::WriteFailed, UnknownWordFilePath()};
  return {};
}

// A line of the file: an element of at most 120 characters, each of up to four bytes.
constexpr size_t kLongestUtf8Line = 4 * kMaxUnknownWordLength;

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
    // An empty line (a list edited by hand) stands for no word. The file is UTF-8; a line
    // of an older, CP437 list is no well-formed UTF-8 where it has letters beyond ASCII.
    std::string word = platform::ReadLine(file, kLongestUtf8Line);
    if (platform::IsValidUtf8(word))
      word = platform::EncodeFromUtf8(word, platform::TextEncoding::Cp437);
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
