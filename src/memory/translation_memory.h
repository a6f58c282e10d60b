// memory/translation_memory.h — the translation memory: finished translations of source
// segments, found again by the segment's normal form or, failing that, by similarity.
//
// Texts are UTF-8. A segment is kept once per source language in its normal form
// (segments.h); adding it again replaces its translation unless the one held is newer.
// The memory knows nothing of files or screens: tmx.h reads and writes it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace memory {

enum class Language { German, English };

// "de" and "en", the tags of the file.
const char* LanguageTag(Language language);
// The language of a tag such as "de", "DE-de" or "en-US"; nothing for other languages.
std::optional<Language> LanguageOfTag(std::string_view tag);

struct Unit {
  Language sourceLanguage = Language::English;
  std::string source;  // normalised
  std::string target;
  int64_t changed = 0;  // seconds since 1970 (UTC); 0 when unknown
};

// A stored segment like the one looked for, and how alike they are.
struct SimilarUnit {
  const Unit* unit = nullptr;
  int percent = 0;
};

// Segments at least this similar are offered.
constexpr int kFuzzyThreshold = 80;

class TranslationMemory {
 public:
  TranslationMemory() = default;
  TranslationMemory(const TranslationMemory&) = delete;
  TranslationMemory& operator=(const TranslationMemory&) = delete;
  TranslationMemory(TranslationMemory&&) = default;
  TranslationMemory& operator=(TranslationMemory&&) = default;

  // Keeps the pair (the source is normalised; an empty source or target is not kept).
  // The same segment again takes the newer translation; at equal times the one added last.
  // True when the memory changed.
  bool Add(Language sourceLanguage, std::string_view source, std::string_view target,
           int64_t changed);
  // Every unit of `other`, as Add takes them.
  void Merge(const TranslationMemory& other);

  // The unit of exactly this segment (after normalising); null when there is none.
  const Unit* Find(Language sourceLanguage, std::string_view segment) const;
  // As Find for a segment already normalised, with no copy made.
  const Unit* FindNormalised(Language sourceLanguage, std::string_view normalised) const;
  // The most similar other unit of at least kFuzzyThreshold percent, by words. The search
  // looks only at units that share one of the segment's rarest words and compares a
  // bounded number of them, so that it costs about the same in a large memory.
  std::optional<SimilarUnit> FindSimilar(Language sourceLanguage, std::string_view segment) const;

  // In the order they were first added.
  const std::deque<Unit>& Units() const { return units_; }
  size_t Size() const { return units_.size(); }
  bool Empty() const { return units_.empty(); }

 private:
  struct Key {
    Language language;
    std::string_view source;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string_view>{}(k.source) ^ static_cast<size_t>(k.language);
    }
  };
  void IndexWords(uint32_t unit) const;

  std::deque<Unit> units_;  // a deque: the keys point into its strings, which never move
  std::unordered_map<Key, uint32_t, KeyHash> index_;
  // The units that hold each word, built at the first similarity search.
  mutable std::unordered_map<std::string_view, std::vector<uint32_t>> wordUnits_;
  mutable size_t wordsIndexed_ = 0;  // units_[0, wordsIndexed_) are in wordUnits_
};

}  // namespace memory
