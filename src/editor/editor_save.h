// editor/editor_save.h — writing the editor's text (or the finished translation) to a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// Writes SharedLineList to `name`; without a name it asks for one on the status line
// ("Speichern unter: ", at most 60 characters; an empty answer saves nothing; an existing
// file is overwritten only after "Datei schon vorhanden! Überschreiben?"). A device,
// FIFO or socket is never written to nor replaced ("Keine Textdatei").
//
// A letter file (EditingDictionaryFile) is written with single CRs and its index record
// rebuilt. With the list empty and a translation present, the translation is copied
// without its continuation record, in the encoding of its source (TranslationEncoding).
// Any other text is written in the form it was loaded with (editor/editor_load.h): its
// line ends, its final line end, its encoding; a new text gets CR LF between lines and
// nothing after the last. Lines the user did not change are written as they were read.
// The user is asked, with the lines named, before lines lose tabs or characters (a
// changed line that held tabs or characters CP437 lacks, characters the file's encoding
// cannot take), and before a file that another program has changed since it was loaded
// is overwritten.
//
// The name written to (`name`, or the answer), once the file was written and closed;
// only then is TextModified cleared. A file that cannot be created or is read-only gives
// message 11, a failed write message 8; the old file then stays as it was.
std::optional<std::string> SaveEditorText(const std::string& name);

// Saves the editor's text under its own name, CurrentFileName, as SaveEditorText; a text
// without a name gets the one the user answers, once the file is written under it (a
// refused or failed name would make the next F2 write there unasked, or fail at once).
bool SaveTextUnderItsName();

// The bytes of the editor's text as its file holds them: its encoding, its line ends, its
// final line end and closing Ctrl+Z, every unchanged line as it was read. `unkept`, when
// given, receives the numbers of the lines that cannot come out as they were read.
std::string TextFileBytes(std::vector<size_t>* unkept = nullptr);

}  // namespace editor
