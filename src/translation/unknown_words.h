// translation/unknown_words.h — the words a text translation could not translate: the
// in-memory UnknownWordList and its file "unbek.lst" in the program directory.
//
// An element is a text of at most 120 characters: a word, or a word, "*" and the
// translation the user typed for it. The entry dialog uses the same list as its queue of
// pending words (with a current element) and reverse entries. The file holds one element
// per line, lines separated by a single CR, nothing after the last, in ascending order of
// CP437 byte values. Every element claims its memory from the heap budget.
#pragma once

#include <cstddef>
#include <string>

namespace translation {

constexpr size_t kMaxUnknownWordLength = 120;

struct UnknownWord {
  std::string text;
  UnknownWord* next = nullptr;
};

struct UnknownWords {
  UnknownWord* first = nullptr;
  UnknownWord* last = nullptr;
  UnknownWord* current = nullptr;  // the entry dialog's pending item
  size_t count = 0;
};

extern UnknownWords UnknownWordList;

// Appends an element (cut to 120 characters). Loading the list and the entry dialog's
// queue check the memory reserve first (HasUnknownWordReserve); a word collected during a
// translation is added without it.
void AppendUnknownWord(const std::string& text);
// Less than 500 bytes left in the largest free block: no further element may be added.
bool HasUnknownWordReserve();
// Removes the current element; the one after it becomes current.
void RemoveCurrentUnknownWord();
// Replaces an element's text (cut to 120 characters).
void SetUnknownWordText(UnknownWord* element, const std::string& text);

// The first element that is `word` itself or begins with `word` and "*"; null when there
// is none. Fast on long lists: the translation asks for every unknown word it meets.
UnknownWord* FindUnknownWord(const std::string& word);

// Releases every element; the list is empty.
void ClearUnknownWords();
// Sorts the list in place, ascending by CP437 byte values (exchanging texts).
void SortUnknownWords();
// Sorts the list and writes it to "unbek.lst" (empty elements left out), then releases
// it; nothing happens when the list is empty. Message 11 when the file cannot be created.
void WriteUnknownWords();
// Appends every line of "unbek.lst" but empty ones (when it can be opened) as an element,
// checking the memory reserve before each; message 5, FailureFlag and an empty list when
// it runs out.
// With `fresh` the file is emptied first.
bool LoadUnknownWords(bool fresh);

}  // namespace translation
