// translation/source_reader.h — reading the source text of a translation line by line.
//
// A source line is what the translation screen can show in its two source rows: at most
// two display rows of 72 characters, split at a blank. A longer line of the file goes on
// as the next source line, so no text is lost. Leading tabs and blanks and trailing
// blanks are removed; a tab inside a line becomes one blank. A line of the file that is
// valid UTF-8 and holds non-ASCII characters is read as its CP437 equivalent; every other
// line is taken as CP437, as it is.
#pragma once

#include <cstdint>
#include <string>

namespace translation {

// Where a source line is split for the screen: the first row holds `firstLength`
// characters; the second row, when there is one, begins at index `secondStart` (after
// the blank the line was split at, which is not shown).
struct DisplaySplit {
  size_t firstLength = 0;
  size_t secondStart = std::string::npos;
};
DisplaySplit SplitForDisplay(const std::string& line);

// Opens the source; false when it cannot be opened or is no file that reading takes to
// an end (a FIFO, a device): ReportUnopenedSource then tells the user which.
bool OpenSource(const std::string& dosPath);
void ReportUnopenedSource();
// The full DOS path of the open source, as the continuation record keeps it.
const std::string& SourcePath();
void CloseSource();
// Reads the next source line into Engine.NextLine (empty at the end of the source).
void ReadSourceLine();
// The source has no further line.
bool SourceAtEnd();
// The byte position in the file where the next source line begins, and going there.
int64_t SourcePosition();
// The size of the source file in bytes.
int64_t SourceSize();
void SeekSource(int64_t position);

}  // namespace translation
