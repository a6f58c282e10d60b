/*
 * Turns one line of input into the form key*middle*translations, or into a status text that names
 * the line. The input is split at the first entry separator, a middle field is taken over or
 * filled in, the translations are normalised, and only then are the parts checked against the
 * limits. Exactly one of the two strings in the result is filled.
 */
#include "maintenance/entries/pair_line.h"

#include "dictionary/entry.h"
#include "dictionary/entry_merge.h"
#include "dictionary/letters.h"
#include "maintenance/blanks.h"
#include "state/run_state.h"

namespace maintenance {
namespace {

constexpr size_t kShownCharacters = 47;
constexpr std::string_view kWordTypeLetters = "adbtjkeiropsvw";

std::string Rejection(const char* label, std::string_view line) {
  return label + state::Cut(std::string(line), kShownCharacters);
}

std::string Faulty(std::string_view line) { return Rejection("Eintrag fehlerhaft: ", line); }

// An area digit and at least one word-type letter, then optionally "#" and a note.
bool IsMiddleField(std::string_view middle) {
  // The digit test also means "#" is found at position 1 at the earliest, so the length below
  // cannot wrap: "1ad#x" gives the types "ad", while "0#x" gives none and is no middle field.
  if (middle.size() < 2 || middle[0] < '0' || middle[0] > '9') return false;
  std::string_view types = middle.substr(1, middle.find('#') - 1);
  return !types.empty() && types.find_first_not_of(kWordTypeLetters) == std::string_view::npos;
}

// The translations without their outer blanks, the empty ones left out, joined by "/".
std::string CleanTranslations(std::string_view text, char separator) {
  std::string joined;
  size_t start = 0;
  // Running one step past the last character lets the end of the text close the last translation.
  // With ";" as separator, " a ;; b/c" becomes "a/b/c".
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != separator && text[i] != '/') continue;
    std::string translation = WithoutOuterBlanks(text.substr(start, i - start));
    if (!translation.empty()) joined += (joined.empty() ? "" : "/") + translation;
    start = i + 1;
  }
  return joined;
}

}  // namespace

PairLine ConvertPairLine(std::string_view input, const PairSeparators& separators,
                         bool (*isInitial)(uint8_t)) {
  if (input.size() > dictionary::kMaxLineLength) return {"", Faulty(input)};
  size_t separator = input.find(separators.entry);
  if (separator == std::string_view::npos)
    return {"", Rejection("Trennzeichen nicht gefunden: ", input)};
  std::string key = WithoutOuterBlanks(input.substr(0, separator));
  std::string_view rest = input.substr(separator + 1);
  // Used when the input has no middle field: with "=" and ";" as separators, "Haus= house ; home"
  // becomes "Haus*0w*house/home".
  std::string middle = "0w";
  size_t star = rest.find('*');
  if (star != std::string_view::npos && IsMiddleField(rest.substr(0, star))) {
    middle = std::string(rest.substr(0, star));
    rest = rest.substr(star + 1);
  }
  std::string translations = CleanTranslations(rest, separators.translation);
  std::string line = key + "*" + middle + "*" + translations;
  // The empty test must come first, as key[0] is read after it.
  if (key.empty() || !isInitial(dictionary::FoldLetter(static_cast<uint8_t>(key[0]))))
    return {"", Rejection("Zeile beginnt ohne Buchstabe: ", line)};
  // A "*" can get into the key when another entry separator is chosen, and would shift the fields
  // of the stored line.
  if (key.find('*') != std::string::npos || translations.empty() ||
      key.size() > dictionary::kMaxKeyLength || translations.size() > dictionary::kMaxTextLength ||
      line.size() > dictionary::kMaxLineLength)
    return {"", Faulty(line)};
  return {line, ""};
}

bool CompleteEntryLine(const std::string& stored, const std::string& line, std::string& completed,
                       std::string& rejection) {
  if (dictionary::MergeEntryLines(stored, line, completed)) return true;
  // The text names the new line, not the stored one, which stays unchanged.
  rejection = Faulty(line);
  return false;
}

}  // namespace maintenance
