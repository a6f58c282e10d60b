// state/run_state.h — the run state that start-up creates and every command reads or
// changes, and FailureFlag, through which operations report that they could not
// complete or were cancelled.
//
// Paths are DOS paths in CP437 (platform/files.h). All of it lives for the whole run.
#pragma once

#include <string>

#include "platform/text_encoding.h"

namespace state {

// The directory current at start, always ending in "\": "varomik.cfg", "varomik.tmp" and
// "unbek.lst" live here.
extern std::string ProgramDirectory;
// The directory the file selection dialog and the file manager show and change.
extern std::string WorkDirectory;
// The file name or mask the current command works on (at most 79 characters).
extern std::string CurrentFileName;
// The title on the editor's frame, in UTF-8 (it names the file by its real name), set
// by whoever runs the editor.
extern std::string EditorTitle;

extern bool TranslationExists;     // "varomik.tmp" holds a text translation
extern bool TranslationResumable;  // that translation was interrupted and can go on
// That translation, as "varomik.tmp" holds it now, has been saved to a file of the user's
// ("Übersetzung speichern"): quitting or a new translation may replace it without asking.
// Cleared whenever "varomik.tmp" is written anew.
extern bool TranslationSaved;
// The encoding of that translation's source: "Übersetzung speichern" writes the
// translation in it, so that a UTF-8 text comes back as UTF-8. UTF-8 until a translation
// in this run has opened its source.
extern platform::TextEncoding TranslationEncoding;
extern bool EditingTranslation;    // the editor holds the translation file
extern bool FileManagerActive;     // the file manager is running
extern bool EditingDictionaryFile; // the editor holds a dictionary letter file
extern bool TextModified;          // the editor's text differs from its file
extern bool ListingOutdated;       // the file manager must read its directory again

// Set by list, store, input, file and dialog operations that could not complete or were
// cancelled; each operation says when it sets and clears it.
extern bool FailureFlag;

// Cuts `text` to at most `limit` characters, for the texts whose length the program
// limits (names typed by the user, keys, lines of a letter file).
inline std::string Cut(const std::string& text, size_t limit) {
  return text.size() > limit ? text.substr(0, limit) : text;
}

}  // namespace state
