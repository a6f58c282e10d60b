// state/settings.h — the user's options, as read from "varomik.cfg" (config/settings_file.h)
// and read directly by the parts of the program they steer.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace state {

// The three selection modes of the text translation, as "varomik.cfg" stores them and
// the "Übersetzen" menu shows them: five characters each, blanks included.
namespace selection {
inline constexpr std::string_view First = "erste";  // the first translation
inline constexpr std::string_view All = "alle ";    // all of them, in brackets
inline constexpr std::string_view Ask = "ja   ";    // the user chooses
}  // namespace selection

enum class Direction { GermanToEnglish, EnglishToGerman };

// The subject areas ("Fachgebiete") a translator may choose, so that the translations
// the word list labels with the area come first: "keines", then the areas in the order
// the options dialog cycles through them.
inline constexpr std::string_view kNoSubjectArea = "keines";
inline constexpr std::string_view kSubjectAreas[] = {"EDV",        "Technik", "Recht",
                                                     "Wirtschaft", "Medizin", "Natur"};

struct SettingsRecord {
  uint16_t MouseRepeatDelay = 0;  // polls before a held button repeats its click
  int KeyRepeatRate = 0;          // keyboard repeat rate code, 0 fastest
  bool WideEditorWindow = false;  // the editor uses the whole 80-column screen
  uint8_t PrintMargin = 0;        // blanks before each printed line when above 1
  std::string SelectionMode{selection::First};  // one of state::selection
  bool WrapOutput = false;        // text translation rewraps its output
  uint8_t OutputWidth = 0;        // longest output line of the text translation
  uint8_t ParagraphLength = 255;  // a longer source line continues its paragraph
  bool FreshUnknownList = false;  // each new translation starts an empty "unbek.lst"
  bool InflectedForms = false;    // the lookup allows a key up to three letters shorter
  std::string DictionaryDirectory;  // ends in "\"
  Direction TranslationDirection = Direction::EnglishToGerman;
  bool OfferReverseEntries = false;  // the entry dialog offers reverse entries
  bool ShowAreaPanel = false;        // the entry dialog shows areas and word types
  // One of kSubjectAreas, or kNoSubjectArea; not a line of "varomik.cfg".
  std::string SubjectArea{kNoSubjectArea};
};

extern SettingsRecord Settings;

// The selection mode that follows `mode` in the cycle "erste" → "alle " → "ja   ".
inline std::string NextSelectionMode(const std::string& mode) {
  if (mode == selection::First) return std::string(selection::All);
  if (mode == selection::All) return std::string(selection::Ask);
  return std::string(selection::First);
}

// A direction as the menu names it: "deu.→eng." or "eng.→deu." (CP437: → is 26).
inline std::string_view DirectionText(Direction direction) {
  return direction == Direction::GermanToEnglish ? "deu.\x1A" "eng." : "eng.\x1A" "deu.";
}

// The subject area that follows `area` in the cycle "keines" → "EDV" → … → "keines".
inline std::string NextSubjectArea(std::string_view area) {
  if (area == kNoSubjectArea) return std::string(kSubjectAreas[0]);
  for (size_t i = 0; i + 1 < std::size(kSubjectAreas); ++i)
    if (area == kSubjectAreas[i]) return std::string(kSubjectAreas[i + 1]);
  return std::string(kNoSubjectArea);
}

inline bool GermanToEnglish() {
  return Settings.TranslationDirection == Direction::GermanToEnglish;
}

}  // namespace state
