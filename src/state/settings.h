// state/settings.h — the user's options, as read from "varomik.cfg" (config/settings_file.h)
// and read directly by the parts of the program they steer.
#pragma once

#include <cstdint>
#include <string>

namespace state {

enum class Direction { GermanToEnglish, EnglishToGerman };

struct SettingsRecord {
  uint16_t MouseRepeatDelay = 0;  // polls before a held button repeats its click
  int KeyRepeatRate = 0;          // keyboard repeat rate code, 0 fastest
  bool WideEditorWindow = false;  // the editor uses the whole 80-column screen
  uint8_t PrintMargin = 0;        // blanks before each printed line when above 1
  std::string SelectionMode = "erste";  // "erste", "alle " or "ja   "
  bool WrapOutput = false;        // text translation rewraps its output
  uint8_t OutputWidth = 0;        // longest output line of the text translation
  uint8_t ParagraphLength = 255;  // a longer source line continues its paragraph
  bool FreshUnknownList = false;  // each new translation starts an empty "unbek.lst"
  bool InflectedForms = false;    // the lookup allows a key up to three letters shorter
  std::string DictionaryDirectory;  // ends in "\"
  Direction TranslationDirection = Direction::EnglishToGerman;
  bool OfferReverseEntries = false;  // the entry dialog offers reverse entries
  bool ShowAreaPanel = false;        // the entry dialog shows areas and word types
};

extern SettingsRecord Settings;

inline bool GermanToEnglish() {
  return Settings.TranslationDirection == Direction::GermanToEnglish;
}

}  // namespace state
