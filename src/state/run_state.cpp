/*
 * Holds the program-wide run state as plain globals and hands the platform layer one function that
 * returns them all to their starting values.
 */
#include "state/run_state.h"

#include "platform/reset.h"
#include "state/settings.h"

namespace state {

std::string ProgramDirectory;
std::string WorkDirectory;
std::string CurrentFileName;
std::string EditorTitle;
bool TranslationExists = false;
bool TranslationResumable = false;
bool TranslationSaved = false;
platform::TextEncoding TranslationEncoding = platform::TextEncoding::Utf8;
bool EditingTranslation = false;
bool FileManagerActive = false;
bool EditingDictionaryFile = false;
bool TextModified = false;
bool ListingOutdated = false;
bool FailureFlag = false;

SettingsRecord Settings;

namespace {

// Repeats the initial values above; a variable added there but not here would keep its old value
// across a reset.
void ResetState() {
  ProgramDirectory.clear();
  WorkDirectory.clear();
  CurrentFileName.clear();
  EditorTitle.clear();
  TranslationExists = TranslationResumable = TranslationSaved = false;
  EditingTranslation = FileManagerActive = false;
  TranslationEncoding = platform::TextEncoding::Utf8;
  EditingDictionaryFile = TextModified = ListingOutdated = false;
  FailureFlag = false;
  // Brings back the member defaults, not zeros: ParagraphLength becomes 255 and SelectionMode
  // "erste".
  Settings = SettingsRecord{};
}

// Initialised for the registration call alone; nothing reads the value.
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetState);

}  // namespace
}  // namespace state
