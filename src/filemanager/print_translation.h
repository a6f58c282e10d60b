// filemanager/print_translation.h — "Übersetzung drucken".
#pragma once

namespace filemanager {

// Prints the translation on the first parallel printer, after a key (Esc: nothing is
// printed): the lines of SharedLineList when it holds any, otherwise the text of the
// translation file without its continuation record, whole lines in the encoding of the
// translation's source, each after PrintMargin blanks. Esc between lines stops the
// printing, a printer error stops it with message 12 (FailureFlag set either way, no form
// feed then); a missing translation file gives message 15. The print job ends with the
// command.
void PrintTranslation();

}  // namespace filemanager
