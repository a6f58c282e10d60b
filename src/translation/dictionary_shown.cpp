#include "translation/dictionary_shown.h"

#include "dictionary/index.h"
#include "ui/errors.h"

namespace translation {

bool LoadIndexOrShowError() {
  if (dictionary::LoadIndex()) return true;
  ui::ShowError(ui::error::IndexFileNotFound);
  return false;
}

}  // namespace translation
