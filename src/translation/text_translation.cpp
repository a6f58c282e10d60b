#include "translation/text_translation.h"

#include "memory/memory_file.h"
#include "platform/cp437.h"
#include "state/run_state.h"
#include "translation/engine.h"
#include "translation/memory_use.h"
#include "translation/screen_front.h"
#include "ui/errors.h"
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
  // The memory of the program directory gives the segments it holds; a file it cannot
  // read is reported, and the translation goes on without it.
  memory::MemoryLoad load;
  const memory::TranslationMemory& held = memory::ProgramMemory(load);
  if (!load.Usable())
    ui::ShowErrorText(platform::Utf8ToCp437(memory::MemoryFaultMessage(load, "varomik.tmx")));
  MemoryScope memoryUse(load.Usable() ? &held : nullptr, false);
  return RunTranslation(state::CurrentFileName, ScreenFront(), changedTranslations);
}

}  // namespace translation
