// maintenance/entries/glossary_export.h — "Glossar exportieren": the user's own entries of the
// current direction (dictionary/own_entries.h) as a glossary for translation tools.
#pragma once

#include <string>

namespace maintenance {

// ProgramDirectory + "glossar.txt".
std::string GlossaryPath();

// Writes the glossary to GlossaryPath, replacing the file whole, and says on the status
// line how many entries it holds; message 8 or 11 when it cannot be written.
void ExportGlossary();

}  // namespace maintenance
