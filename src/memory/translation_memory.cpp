/*
 * Stores translation units, one for each source language and normalised source text, and finds
 * them again exactly or by likeness. Add puts a unit in the list and its position in the index,
 * and Find goes through that index. FindSimilar uses a second index from words to units, which it
 * brings up to date itself before searching. Units are only appended or given a new translation,
 * so the positions in both indexes stay right.
 */
#include "memory/translation_memory.h"

#include <algorithm>

#include "memory/segments.h"
#include "platform/cp437.h"

namespace memory {

namespace {

// A similarity search compares at most this many stored segments.
constexpr size_t kComparedUnits = 256;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "de", "DE-at" and "en_GB" match their language; "deu" does not, because its third character is
// no separator.
bool TagIs(std::string_view tag, std::string_view language) {
  if (tag.size() < 2 || (tag.size() > 2 && tag[2] != '-' && tag[2] != '_')) return false;
  return Lower(tag[0]) == language[0] && Lower(tag[1]) == language[1];
}

// Text that is no UTF-8 is kept as far as it is, with U+FFFD for each malformed byte:
// the file the memory is written to must be well-formed.
std::string WellFormed(std::string_view text) {
  if (platform::IsValidUtf8(text)) return std::string(text);
  std::string out;
  // The loop has no step of its own: TakeUtf8 moves `pos` on.
  for (size_t pos = 0; pos < text.size();) platform::AppendUtf8(out, platform::TakeUtf8(text, pos));
  return out;
}

}  // namespace

const char* LanguageTag(Language language) { return language == Language::German ? "de" : "en"; }

std::optional<Language> LanguageOfTag(std::string_view tag) {
  if (TagIs(tag, "de")) return Language::German;
  if (TagIs(tag, "en")) return Language::English;
  return std::nullopt;
}

// True only when the memory changed. The source is stored in its normal form, whereas the target
// keeps its own blanks and is refused only if it holds nothing else.
bool TranslationMemory::Add(Language sourceLanguage, std::string_view source,
                            std::string_view target, int64_t changed) {
  std::string normalised = WellFormed(NormaliseSegment(source));
  std::string translation = WellFormed(target);
  if (normalised.empty() || NormaliseSegment(translation).empty()) return false;
  auto found = index_.find(Key{sourceLanguage, normalised});
  if (found != index_.end()) {
    Unit& held = units_[found->second];
    // The newer time wins. At equal times a different translation replaces the held one, while the
    // same one changes nothing; an older pair is dropped even if its text differs.
    if (held.changed > changed || (held.target == translation && held.changed == changed))
      return false;
    held.target = std::move(translation);
    held.changed = changed;
    return true;
  }
  auto number = static_cast<uint32_t>(units_.size());
  units_.push_back(Unit{sourceLanguage, std::move(normalised), std::move(translation), changed});
  // The key is taken from the stored unit because `normalised` has been moved from by now.
  index_.emplace(Key{sourceLanguage, units_.back().source}, number);
  return true;
}

void TranslationMemory::Merge(const TranslationMemory& other) {
  // Add settles each clash by time, so merging never replaces a newer translation with an older
  // one.
  for (const Unit& unit : other.units_)
    Add(unit.sourceLanguage, unit.source, unit.target, unit.changed);
}

const Unit* TranslationMemory::FindNormalised(Language sourceLanguage,
                                              std::string_view normalised) const {
  auto found = index_.find(Key{sourceLanguage, normalised});
  return found == index_.end() ? nullptr : &units_[found->second];
}

const Unit* TranslationMemory::Find(Language sourceLanguage, std::string_view segment) const {
  return FindNormalised(sourceLanguage, NormaliseSegment(segment));
}

void TranslationMemory::IndexWords(uint32_t unit) const {
  std::vector<std::string_view> words = SegmentWords(units_[unit].source);
  // Sorting brings repeated words together so that a unit is listed only once under each of its
  // words.
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  for (std::string_view word : words) wordUnits_[word].push_back(unit);
}

std::optional<SimilarUnit> TranslationMemory::FindSimilar(Language sourceLanguage,
                                                          std::string_view segment) const {
  // Picks up the units added since the last search. A new translation for an old unit needs no
  // work here, since only source words are indexed.
  for (; wordsIndexed_ < units_.size(); ++wordsIndexed_)
    IndexWords(static_cast<uint32_t>(wordsIndexed_));
  std::string normalised = NormaliseSegment(segment);
  std::vector<std::string_view> words = SegmentWords(normalised);
  if (words.empty()) return std::nullopt;
  // A unit of m words that is at least 80% alike differs in at most a quarter of the
  // segment's n words (m is at most 5n/4), so it holds one of any n/4 + 1 of them: the
  // rarest are asked.
  std::vector<const std::vector<uint32_t>*> lists;
  std::vector<std::string_view> distinct = words;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  for (std::string_view word : distinct) {
    auto found = wordUnits_.find(word);
    lists.push_back(found == wordUnits_.end() ? nullptr : &found->second);
  }
  // Words that no unit holds sort to the front as the rarest. They still count among the words
  // asked, although they bring no candidates.
  std::sort(lists.begin(), lists.end(),
            [](const auto* a, const auto* b) { return (a ? a->size() : 0) < (b ? b->size() : 0); });
  // For 8 words and a threshold of 80, the 8 / 4 + 1 = 3 rarest words are asked, and a unit must
  // have from (640 + 99) / 100 = 7 to 800 / 80 = 10 words.
  size_t asked = std::min(lists.size(), words.size() / 4 + 1);
  size_t fewest = (words.size() * kFuzzyThreshold + 99) / 100;
  size_t most = words.size() * 100 / kFuzzyThreshold;
  std::vector<uint32_t> candidates;
  for (size_t i = 0; i < asked && candidates.size() < kComparedUnits; ++i) {
    if (!lists[i]) continue;
    for (uint32_t unit : *lists[i]) {
      // The limit counts a unit again for each word it is found under, as duplicates are removed
      // only afterwards. The result is the best of the units compared.
      if (candidates.size() >= kComparedUnits) break;
      candidates.push_back(unit);
    }
  }
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::optional<SimilarUnit> best;
  for (uint32_t number : candidates) {
    const Unit& unit = units_[number];
    // The word index covers both languages, so the other direction is sorted out here. An
    // identical source is passed over too; Find answers for that.
    if (unit.sourceLanguage != sourceLanguage || unit.source == normalised) continue;
    std::vector<std::string_view> other = SegmentWords(unit.source);
    // The edit distance is at least the difference in length, so units outside these bounds cannot
    // reach the threshold and are spared the costly comparison.
    if (other.size() < fewest || other.size() > most) continue;
    int percent = Similarity(words, other);
    // Candidates come in storage order and only a higher figure replaces the best, so the unit
    // stored first wins a tie.
    if (percent >= kFuzzyThreshold && (!best || percent > best->percent))
      best = SimilarUnit{&unit, percent};
  }
  return best;
}

}  // namespace memory
