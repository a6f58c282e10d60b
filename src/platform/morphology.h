// platform/morphology.h — the base forms of a word, its spelling and suggestions for a
// misspelt one, from the Hunspell dictionaries of the system (/usr/share/hunspell, Debian
// packages hunspell-de-de and hunspell-en-us): de_DE.aff and .dic, en_US.aff and .dic.
//
// The dictionary of a language is loaded at its first use and kept. Without Hunspell (a
// build without libhunspell) or without the dictionary files, no word has base forms.
// Several threads may ask at once: a Hunspell handle serves one call at a time, and a
// few handles are loaded for the threads to share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class MorphologyLanguage { German, English };

// The base forms (stems) Hunspell gives for a word, UTF-8, in its order; the word itself
// is not among them.
std::vector<std::string> BaseForms(MorphologyLanguage language, std::string_view utf8Word);

// Hunspell's suggestions for a misspelt word, UTF-8, best first; none when the word is
// spelt right or no dictionary is installed. Takes some milliseconds a word.
std::vector<std::string> SpellingSuggestions(MorphologyLanguage language,
                                             std::string_view utf8Word);

// Whether Hunspell takes the word as spelt right; true when no dictionary is installed.
bool SpeltRight(MorphologyLanguage language, std::string_view utf8Word);

// True when base forms can be had for the language.
bool MorphologyAvailable(MorphologyLanguage language);

// The folder the dictionaries are read from: /usr/share/hunspell at the start and for an
// empty `folder`; tests give one of their own. The dictionaries loaded so far are dropped;
// no other call may be running meanwhile.
void SetMorphologyFolder(const std::string& folder);

}  // namespace platform
