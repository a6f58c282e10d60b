// tools/wb_files/ranking.h — which translation of a key is the everyday one.
//
// Every translation a key gets from a line of the word list becomes an entry line of its
// own with a rank, lowest first; the lines of a key are merged in the order of their
// ranks, so that the first translation is the everyday one and what does not fit into
// 255 characters is the least common. The rank adds up, in points:
//
// - where the key stands in its line: the first synonym of the main entry (the first
//   sub-entry) ranks before a later synonym, a main entry before a sub-entry (an
//   inflected form, a phrase, an example), an abbreviation after both; an inflected
//   form paired with an inflected form (Benutzer {pl} :: users) comes close to a main
//   entry; an abbreviation translated by the other side's abbreviation ("i.e." by
//   "d. h.") before every other translation of the abbreviation;
// - where the translation stands among the synonyms of its side: the list names the
//   usual word first;
// - labels on the key or the translation: rare, obsolete, dated, regional, dialect and
//   vulgar uses, and the subject areas of specialists, rank after the general ones;
// - the list tells more about common words: a line with many sub-entries (forms,
//   phrases, examples) ranks before a line with few, and a key and translation that the
//   line's phrases and examples use together ("eine Lizenz erteilen :: to grant a
//   license") before a pair they do not;
// - a plain word ranks before a phrase, a sense without a narrowing remark before one
//   with ("to die (of pet animals)");
// - the part of speech the key usually has in running text, as the example sentences of
//   the list show it: an English key that mostly follows "to", "will", "can" or a pronoun
//   prefers its verb senses, one that mostly follows an article its noun senses; a
//   German key that is mostly written small in the middle of a sentence prefers its
//   senses written small (gehen before Gehen), one mostly written capitalised its nouns;
// - how common the translation is: how often its word occurs in the text of its
//   language throughout the list (all sides, phrases and example sentences), a
//   logarithmic bonus, half its own and half that of the first synonym of its sense, so
//   that the list's order within a sense stays;
// - how many lines give the key this translation (MergedByKey): an everyday translation
//   recurs throughout the list.
// A line whose headwords are all labelled passes its labels on to its sub-entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "notation.h"

namespace wb_files {

// Counts of the words of the list, by language, as written (case kept).
struct Commonness {
  struct Use {
    uint32_t count = 0;   // anywhere but at the start of a sub-entry or synonym
    uint32_t asVerb = 0;  // English: after to, will, can, a pronoun …
    uint32_t asNoun = 0;  // English: after an article or a possessive
  };
  std::unordered_map<std::string, Use> german, english;
};

// Adds the words of one line of the list to the counts.
void CountWords(std::string_view line, Commonness& counts);

// The trainer's frequency list of one language's words: a remark, then one word a line
// after its class, most common first: class 1 for the `core` commonest words, class 2 for
// the `building` ones after them. Only words of two letters or more, without digits,
// that the list uses more than once are taken.
std::string FrequencyList(const std::unordered_map<std::string, Commonness::Use>& table,
                          const std::string& remark, size_t core, size_t building);

// The points a synonym brings to the ranks of the lines it is part of: those of its
// labels, and those it has as a translation (a phrase, how common its words are) or as a
// key (its part of speech in this sense).
struct PhrasePoints {
  int labels = 0;
  int asTranslation = 0;  // a phrase
  int commonness = 0;     // the bonus of its words, subtracted
  int asKey = 0;
  bool plainWord = false;  // one word, no phrase
};

// `translationLanguage` is the phrase's own language; `keyType` the word type it has as a
// key. `counts` may be null: commonness and part of speech then play no part.
PhrasePoints PointsOf(const Phrase& phrase, Language language, char keyType,
                      const Commonness* counts);

// Where a key and one of its translations come from.
struct Source {
  size_t subEntry = 0;             // 0 for the main entry
  size_t keyPosition = 0;          // among the synonyms of the key's side
  size_t translationPosition = 0;  // among the synonyms of the other side
  bool abbreviation = false;       // the key is an abbreviation of the synonym
  bool abbreviated = false;        // an abbreviation translated by an abbreviation
  size_t subEntries = 1;           // of the whole line
  int association = 0;             // later sub-entries of the line using key and translation
};

// `sense` is the first translation of the same sub-entry: how common a sense is, is
// judged by the word the list names first for it, so that the list's order of the
// synonyms of one sense stays.
int Rank(const Source& source, const PhrasePoints& key, const PhrasePoints& translation,
         const PhrasePoints& sense);

}  // namespace wb_files
