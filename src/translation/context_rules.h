// translation/context_rules.h — which of a key's translations the draft takes first, told
// from the word's neighbours in the source: the part of speech the word before leads one
// to expect, the letter case of a German word, the polite address, the passive with
// "werden" and "als" after a comparative. The rules are data/context_rules.txt, built
// into the program.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error \
    "translation/context_rules.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <string>
#include <string_view>

namespace translation {

// The word with its letters folded to small ones, as the dictionary compares keys.
std::string FoldedWord(std::string_view word);

// What the look-ahead knows around the word it translates (CP437).
struct WordContext {
  std::string_view previous;  // the source word before it in its clause; empty when none
  bool sentenceStart = true;  // the word begins a sentence
  bool germanSource = true;
  std::string_view next;  // the word after it in the text, when it follows in its clause
  // A past participle ends the word's clause, or stands right before the word: a form
  // of "werden" then makes a passive ("wird angezeigt", "gefunden werden").
  bool participleEndsClause = false;
  bool afterParticiple = false;
  // The clause ends in "zu" and a word.
  bool zuInfinitiveEndsClause = false;
};

// `translations` ("/" between them, remarks removed) of the entry for `word` as it stands
// in the source, whose word-type letters are `types` (one a translation, or one for all),
// in the order the context prefers; the order among the translations the rules do not
// tell apart is kept. A word the draft leaves out gets kSilentTranslation.
std::string InContextOrder(std::string_view word, const std::string& translations,
                           std::string_view types, const WordContext& context);

// The German word is a past participle ("angezeigt", "aktualisiert", "aufgenommen"), as
// far as its letters tell; `infinitive` tells whether a word with an inseparable prefix
// ending in "-en" ("verglichen", "verwenden") is a verb's infinitive.
bool LooksLikeParticiple(std::string_view word, bool (*infinitive)(std::string_view));

// Whether the key of several words found at a place of the text wins over the
// word-by-word reading there: `types`, `area` and `translations` are its entry's;
// `endsClause`: a punctuation mark or the end of the text follows it.
bool GroupEarnsItsPlace(std::string_view key, std::string_view types, char area,
                        std::string_view translations, bool endsClause, bool germanSource);

// The usual sense of the key in the subject area `area` that the rules name where the
// word list labels none ("screen" is "Bildschirm" in EDV); empty when they name none.
std::string AreaSense(std::string_view area, std::string_view key, bool germanSource);

// The area's usual sense `sense` of the entry for `word` (its `translations` and `types`
// as for InContextOrder) gives way to the context: false when the entry has it as a part
// of speech that the context does not expect ("to display" is no "Anzeige").
bool AreaSenseFitsContext(std::string_view word, const std::string& translations,
                          std::string_view types, std::string_view sense,
                          const WordContext& context);

// `first` as the first of `translations`: moved there when they hold it, else put before
// them.
std::string WithFirst(const std::string& translations, const std::string& first);

// The second word of a conjunction in two parts and its translation.
struct PairedPart {
  std::string word;  // folded
  std::string translation;
};

// `word` is the first word of a conjunction in two parts ("weder", "either") whose second
// word follows in `sentenceRest` (up to the end of the sentence): true with the
// translation of the first and the second part in `second`.
bool FirstPartOfPair(std::string_view word, std::string_view sentenceRest, bool germanSource,
                     std::string& translation, PairedPart& second);

// The German word is the particle of a separable verb ("auf" of "listet … auf").
bool IsSeparableParticle(std::string_view word);

// The word is a form of "werden" that the rules translate by itself in a passive.
bool IsPassiveAuxiliary(std::string_view word);

// "a" or "an" before the English word `next` (its sound at the start told by its
// letters, "an hour", "a user").
std::string_view IndefiniteArticleBefore(std::string_view next);

}  // namespace translation
