// editor/editor_load.h — reading a text file into the editor, and what the editor keeps
// of the file's form so that saving gives back the same bytes.
#pragma once

#include <string>

#include "platform/files.h"
#include "platform/text_encoding.h"

namespace editor {

enum class LineEnd { CrLf, Lf, Cr };
const char* LineEndText(LineEnd end);  // its bytes

// How the text in SharedLineList is written: set by LoadEditorText, back to a new text's
// form (CR LF between lines, none after the last, UTF-8) when the editor ends. The
// encoding is decided once for the whole file (platform/text_encoding.h).
struct TextFormat {
  LineEnd lineEnd = LineEnd::CrLf;
  bool finalLineEnd = false;   // the file ended with a line end
  std::string trailer;         // a closing Ctrl+Z and what followed it
  platform::TextEncoding encoding = platform::TextEncoding::Utf8;
  std::string byteOrderMark;    // a UTF-8 file's byte-order mark, written back as it was
  // The encoding of the file bytes kept for lines whose editor form differs from them
  // (editor/line_layout.h).
  platform::TextEncoding keptEncoding = platform::TextEncoding::Utf8;
  // The text is the recovery copy of an editor that was ended by a signal, not the file.
  bool recovered = false;
  // The file the text came from, and its version then (or at the last save), so that a
  // change by another program is noticed before it is overwritten.
  std::string fileName;
  bool stamped = false;
  platform::FileStamp stamp;
  // Said on the status line when the editor starts: lines were broken, characters lost.
  std::string notice;
};
extern TextFormat LoadedText;

enum class LoadScope {
  WholeFile,
  // The translation file in translation mode: its text ends before its continuation
  // record (state/continuation_record.h), and its last line without a line end.
  TextBeforeContinuationRecord,
};

// Reads the file into SharedLineList ("Datei wird geladen"): in plain-text mode into
// UTF-8 lines with every character (a malformed UTF-8 byte shown as U+FFFD), in the
// other modes into CP437 lines. Tabs become eight blanks,
// a line longer than EditorLineLimit is shown in parts (editor/line_layout.h), only a
// Ctrl+Z at the very end (before nothing but line ends) ends the text. What a line held
// in the file beyond its editor form (its tabs, characters CP437 lacks, its own line
// end, its length) is kept with it, so that an unchanged line is saved as it was read.
// An empty file gives one empty line. When a recovery copy newer than the file is there
// (editor_recovery.h), the user is asked whether to take it instead. False, with the
// list empty, when the file cannot be read (message 1), is a device, FIFO or socket
// ("Keine Textdatei"), holds NUL bytes (a status message) or does not fit into memory
// (message 3). Temporaries that a killed save left beside the file are removed
// (platform::RemoveLeftTemporaries).
bool LoadEditorText(const std::string& dosPath, LoadScope scope = LoadScope::WholeFile);

// Forgets the loaded file's form: the next text is a new one.
void ForgetLoadedText();

}  // namespace editor
