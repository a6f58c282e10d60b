// translation/unknown_words.h — the words a text translation could not translate: the
// in-memory UnknownWordList and its file "unbek.lst" in the program directory.
//
// An element is a text of at most 120 characters in CP437, the dictionary's kind of
// text, which is what its words are for: a word, or a word, "*" and the translation the
// user typed for it, and the language of the word: the source language of
// the translation that met it. The entry dialog uses the same list as its queue of pending
// words (with a current element) and reverse entries. The file holds one element per
// line in UTF-8 (an older file's CP437 is read as well), lines separated by a single CR,
// nothing after the last. The words of each
// language follow a heading line of their own, "[Deutsch]" or "[Englisch]", which no
// word can be (a word begins with a letter); words before any heading are of a list
// written before languages were marked, whose language is not known. Each part is in
// ascending order of CP437 byte values. Every element claims its memory from the heap
// budget.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>

#include "state/settings.h"
#include "translation/translation_error.h"

namespace translation {

constexpr size_t kMaxUnknownWordLength = 120;

// In the order of the file's parts.
enum class WordLanguage { Unmarked, German, English };

// The language of the words a translation in `direction` meets.
inline WordLanguage SourceLanguage(state::Direction direction) {
  return direction == state::Direction::GermanToEnglish ? WordLanguage::German
                                                        : WordLanguage::English;
}

// A heading line of the file: the language of the words after it.
bool IsLanguageHeading(std::string_view line, WordLanguage* language = nullptr);

struct UnknownWord {
  std::string text;
  WordLanguage language = WordLanguage::Unmarked;
};

// The elements stay where they are while others come and go, so that pointers to them
// (the current element, a word found) stay valid until the element itself is removed.
struct UnknownWords {
  std::list<UnknownWord> words;
  UnknownWord* current = nullptr;  // the entry dialog's pending item
};

extern UnknownWords UnknownWordList;

// ProgramDirectory + "unbek.lst".
std::string UnknownWordFilePath();

// Appends an element (cut to 120 characters) of `language`. Loading the list and the
// entry dialog's queue check the memory reserve first (HasUnknownWordReserve); a word
// collected during a translation is added without it.
void AppendUnknownWord(const std::string& text, WordLanguage language = WordLanguage::Unmarked);
// Less than 500 bytes left in the largest free block: no further element may be added.
bool HasUnknownWordReserve();
// Removes the current element; the one after it becomes current.
void RemoveCurrentUnknownWord();
// The element after the current one becomes current (none after the last).
void SkipCurrentUnknownWord();
// Replaces an element's text (cut to 120 characters).
void SetUnknownWordText(UnknownWord* element, const std::string& text);

// The first element of `language` that is `word` itself or begins with `word` and "*",
// else the first such element whose language is not known; null when there is none. Fast
// on long lists: the translation asks for every unknown word it meets.
UnknownWord* FindUnknownWord(const std::string& word,
                             WordLanguage language = WordLanguage::Unmarked);

// Takes the elements of the other language than `language` out of the list and gives them
// back as a list of their own, in their order; the words whose language is not known stay.
// The list has no current element afterwards.
std::list<UnknownWord> TakeOtherLanguage(WordLanguage language);
// Appends the elements of `taken` to the list; `taken` is empty afterwards.
void PutBackUnknownWords(std::list<UnknownWord>& taken);

// Releases every element; the list is empty.
void ClearUnknownWords();
// Sorts the list in place: by language in the order of the file's parts, then ascending
// by CP437 byte values.
void SortUnknownWords();
// Sorts the list and writes it to "unbek.lst" (empty elements left out, each language
// after its heading), then releases it; nothing happens when the list is empty. The
// fault when the file cannot be created (CannotCreateUnknownList) or written.
TranslationFault WriteUnknownWords();
// Appends every line of "unbek.lst" but empty ones and headings (when it can be opened)
// as an element of the language of its part, checking the memory reserve before each;
// MemoryLimit, FailureFlag and an empty list when it runs out, UnknownListUnreadable when
// the file cannot be read to its end. With `fresh` the file is emptied first.
struct ListLoad {
  TranslationFault fault;  // None when the list was loaded
  explicit operator bool() const { return fault.error == TranslationError::None; }
};
ListLoad LoadUnknownWords(bool fresh);

}  // namespace translation
