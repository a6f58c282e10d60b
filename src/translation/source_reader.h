// translation/source_reader.h — reading the source text of a translation line by line.
//
// A source line is what the translation screen can show in its two source rows: at most
// two display rows of 72 characters, split at a blank; a run of characters without a blank
// that the second row cannot hold is not taken apart, its source line goes on to its end.
// A longer line of the file goes on as the next source line, so no text is lost: such a piece keeps the blanks it was split
// at, so a source line that ends in a blank is one whose line of the file goes on in the
// next source line (pieces are split only at blanks, also where a line is read in parts).
// The indentation of a line of the file is kept (tabs there go to the next multiple of
// eight columns, at most 40); trailing blanks are removed; a tab inside a line becomes one
// blank. The file's encoding (UTF-8, Latin-1/Windows-1252 or CP437) is decided once for
// the whole file when it is opened, and every line is read into UTF-8 from it, every
// character as it is (a malformed byte of a UTF-8 file as that byte, a character of its
// own). The two rows count characters.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/source_reader.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "translation/translation_error.h"

namespace translation {

// Where a source line in its shown form (ShownForm, one byte a character) is split for
// the screen: the first row holds `firstLength` characters; the second row, when there is one, begins at index `secondStart` (after
// the blank the line was split at, which is not shown).
struct DisplaySplit {
  size_t firstLength = 0;
  size_t secondStart = std::string::npos;
};
DisplaySplit SplitForDisplay(const std::string& line);

// Opens the source; false when it cannot be opened or is no file that reading takes to
// an end (a FIFO, a device): UnopenedSourceFault then says which.
bool OpenSource(const std::string& dosPath);
TranslationFault UnopenedSourceFault();
// The full DOS path of the open source, as the continuation record keeps it.
const std::string& SourcePath();
void CloseSource();
// The encoding of the open source (of the last one opened once it is closed).
platform::TextEncoding SourceEncoding();
// Reads the next source line into Engine.NextLine (empty at the end of the source).
void ReadSourceLine();
// The source has no further line.
bool SourceAtEnd();
// The last ReadSourceLine read a line of the source: an empty Engine.NextLine is then an
// empty line of the text, not its end.
bool NextLineRead();
// A read error ended the source before the end of its file.
bool SourceReadFailed();
// The byte position in the file where the next source line begins, and going there.
int64_t SourcePosition();
// The size of the source file in bytes.
int64_t SourceSize();
void SeekSource(int64_t position);

// A line as this reader gave it in CP437 before it read UTF-8: a character CP437 lacks
// transliterated ("…" as "...", "€" as "EUR"), an arrow as "^" or "v". A continuation
// record made then holds its lines in that form.
std::string OlderReading(std::string_view line);

}  // namespace translation
