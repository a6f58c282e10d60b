// tools/wb_files/notation.h — the notation of a synonym of the word list taken apart.
//
// A synonym carries markers in braces ({m}, {adj}, {vt}, {+Dat.}, and on the English side
// the forms of an irregular verb, {went; gone}), labels in brackets ([ugs.], [Br.]),
// remarks in parentheses, search words in angle brackets and abbreviations between
// slashes after a blank ("Straße /Str./", "oder /o.; od./"). Adjectives may be given
// with the endings of their three genders, "andere/r/s", "welche(r,s)".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb_files {

enum class Language { German, English };

// One synonym with its annotations taken out (UTF-8).
struct Phrase {
  std::string text;                        // blanks collapsed
  std::vector<std::string> markers;        // {…}
  std::vector<std::string> labels;         // […]
  std::vector<std::string> remarks;        // (…)
  std::vector<std::string> abbreviations;  // /…/
  bool personsRemoved = false;             // see WithoutPersons
  bool onlyAbbreviation = false;           // "/i.e./": the text is the abbreviation
};

// The sub-entries of one side of a line, " | " between them.
std::vector<std::string_view> SubEntries(std::string_view side);

// The synonyms of a sub-entry, "; " between them, each parsed; empty ones left out. A
// ";" inside an example sentence separates nothing.
std::vector<Phrase> Synonyms(std::string_view subEntry);

// Blanks and tabs collapsed to single blanks, none at either end.
std::string Trimmed(std::string_view text);

// A form of a conjugation table without its persons: "er/sie/es ist" is "ist",
// "I/he/she went" is "went", "wir sind" is "sind". False, leaving `text` as it is, when
// it does not begin with persons followed by a form, or when the form holds a "/"
// ("er/sie ist/war gegangen").
bool WithoutPersons(std::string& text, Language language);

}  // namespace wb_files
