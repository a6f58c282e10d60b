// editor/line_layout.h — the editor's lines and the file lines they came from: a file
// line is taken into SharedLineList in the editor's form (tabs expanded, in the lines'
// form of the mode: UTF-8 or CP437, at most EditorLineLimit characters a line), and
// written back so that every line the user did
// not change comes out byte for byte as it was read, its tabs, its line end and its full
// length included (store::LineOrigin keeps what that needs).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/text_encoding.h"
#include "store/line_list.h"

namespace editor {

// One line of a file as it was read.
struct FileLine {
  std::string_view bytes;       // as the file holds it, without its line end
  std::string_view text;        // in the editor's form
  bool textDiffers = false;     // text is not simply bytes read in the file's encoding
  std::string_view ownLineEnd;  // its line end where that is not the file's main one
  size_t number = 0;            // counted from 1
};

// Appends the line to SharedLineList, a line longer than EditorLineLimit in parts: each
// part ends at its last blank within the limit that stands outside a bracket group
// "[…]" (before the group where none does, hard where the part has no blank), so that a
// group of alternatives stays on one line. `broken` is set when it took parts. False
// with FailureFlag when the list refuses a line.
bool AppendFileLine(const FileLine& line, bool& broken);

// An editor line's text in `encoding`, from the lines' form of the mode. *lost, when
// given, says whether characters the encoding lacks were replaced.
std::string LineInEncoding(std::string_view text, platform::TextEncoding encoding,
                           bool* lost = nullptr);

// How the lines are written: the file's encoding and main line end, whether the last
// line has one, and whether the kept file bytes are in that encoding (they are not when
// the text goes to a file of another encoding than the one it was read from).
struct LineWriting {
  platform::TextEncoding encoding;
  const char* lineEnd;
  bool finalLineEnd;
  bool keptBytesFit;
};

// The lines of SharedLineList as a file holds them. An unchanged line is written as it
// was read; the parts of a long line follow each other without a line end; a changed
// line is written in the editor's form with its own line end. `unkept`, when given,
// receives the numbers of the editor lines that cannot come out as they were read: tabs
// or characters the editor's form lost, or characters the encoding cannot take.
std::string WriteLines(const LineWriting& how, std::vector<size_t>* unkept);
// The lines WriteLines would name in `unkept`, found without writing the text.
std::vector<size_t> UnkeptLines(const LineWriting& how);
// The bytes of WriteLines handed to `take` in pieces of about `piece` bytes, so that a
// long text is never held whole; false when `take` refused one.
bool WriteLinesInPieces(const LineWriting& how, size_t piece, const platform::PieceWriter& take);

// After the text that ends line `from` went to line `to` of SharedLineList (Enter split a
// line, a line was joined to the one above; `withText` when that text is not empty): the
// line end, or the running on into the next part, that followed `from` follows `to`, and
// `from` ends with the file's main line end. The list is left on line `from`.
void TakeLineBreak(size_t to, size_t from, bool withText);

// The question before a save that cannot keep the lines `unkept`, naming them.
std::string UnkeptLinesQuestion(const std::vector<size_t>& unkept);

}  // namespace editor
