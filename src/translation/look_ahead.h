// translation/look_ahead.h — looking up the words of a text translation ahead of the
// output: each call takes the next word or word group from Engine.LookAheadText.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/look_ahead.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <string>

namespace translation {

enum class LookAhead {
  // A word less than the longest key (and an ending) away from the end of the look-ahead
  // text, while further source lines follow, is left for later (ThirdWord's key is
  // kNoWordMark): it may go on in the line not yet read, as a word split by a hyphen or as
  // a longer word group.
  WaitForNextLine,
  // The output has reached the word: it is taken with the text there is.
  TakeAsItIs,
};

// Looks up the next word of LookAheadText into ThirdWord and removes it from the text:
// a dictionary entry's key and translations (remarks removed; in English→German the
// genitive 's joined to the key), or an empty key and translations for an unknown word.
// An entry whose translations are empty counts as unknown, and so does a word whose
// initial has no letter file in this direction. ThirdWord's key is kNoWordMark when the
// text holds no word or the word is left for later. False, after message 2, when the
// word's letter file is missing.
bool TranslateNextWord(LookAhead mode = LookAhead::WaitForNextLine);

// The translation of a word that the draft leaves out: the particle of a separable verb
// already translated with its verb.
constexpr const char* kSilentTranslation = "{}";

// The next word to be output is left out (kSilentTranslation) and follows LineRest's
// blanks: those go with it.
bool SilentWordFollows();

// The translations with every remark ("#" up to the next "/" or the end) removed.
std::string WithoutRemarks(const std::string& translations);

// The translations without their grammatical placeholders ("etw.", "jdn.", "jdm.", "jds.",
// "sth.", "sb.", "sb.'s"), which show how a word is used but are no text: "etw.
// lizenzieren" gives "lizenzieren". A translation that is nothing but placeholders stays.
std::string WithoutPlaceholders(const std::string& translations);

// At least one translation is more than blanks.
bool HasTranslation(const std::string& translations);

}  // namespace translation
