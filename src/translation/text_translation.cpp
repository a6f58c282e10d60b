#include "translation/text_translation.h"

#include "state/run_state.h"
#include "translation/engine.h"
#include "translation/screen_front.h"
#include "ui/file_select_dialog.h"

namespace translation {

bool WordEntryRequest = false;
state::Direction WordEntryDirection = state::Direction::EnglishToGerman;

void TranslateText(const std::string& name) {
  // The source: a name the program passes is used whole; otherwise the file manager's
  // choice, or the file selection dialog.
  state::FailureFlag = false;
  if (!name.empty()) {
    state::CurrentFileName = name;
  } else if (!(state::FileManagerActive && !state::CurrentFileName.empty())) {
    state::CurrentFileName = "*.txt";
    if (!ui::FileSelectDialog()) return;
  }
  RunTranslation(state::CurrentFileName, ScreenFront());
}

}  // namespace translation
