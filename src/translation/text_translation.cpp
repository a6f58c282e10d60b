#include "translation/text_translation.h"

#include "state/run_state.h"
#include "translation/engine.h"
#include "translation/screen_front.h"
#include "ui/file_select_dialog.h"

namespace translation {

std::optional<EntryRequest> TranslateText(const std::string& name,
                                          const std::optional<std::string>& changedTranslations) {
  // The source: a name the program passes is used whole; otherwise the file manager's
  // choice, or the file selection dialog.
  state::FailureFlag = false;
  if (!name.empty()) {
    state::CurrentFileName = name;
  } else if (!(state::FileManagerActive && !state::CurrentFileName.empty())) {
    state::CurrentFileName = "*.txt";
    if (!ui::FileSelectDialog()) return std::nullopt;
  }
  return RunTranslation(state::CurrentFileName, ScreenFront(), changedTranslations);
}

}  // namespace translation
