// state/continuation_record.h — the translation file "varomik.tmp" read back: its text,
// and the continuation record that an interrupted translation leaves at its end.
//
// The record is the file's last 20 lines, recognised by their place and their shape (the
// first line the character 27 and a number, two flags, a join of one blank or none, two
// numbers, the direction the translation was made in, and last the mark "UTF-8" of its
// text's form), never by a single line: a text line that begins with character 27 (an
// ESC of the source) is text. Records written by older versions hold their text in CP437
// and have no mark: their 19 lines are read as well, and the 18 of the oldest, which have
// no direction line either.
//
// The file's text lines are UTF-8; those of an older file are CP437. A line tells which
// it is (TranslationLineInUtf8): CP437 text with letters beyond ASCII is practically never
// well-formed UTF-8. Every reader of the translation file
// (the continuation, the editor, saving and printing it, vdict) goes through
// TranslationFileReader.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "state/settings.h"

namespace state {

constexpr size_t kContinuationRecordLines = 20;
// Older records: CP437, with the direction line and without it.
constexpr size_t kCp437RecordLines = 19;
constexpr size_t kOlderRecordLines = 18;

// The last line of a record whose texts are UTF-8.
inline constexpr std::string_view kUtf8RecordMark = "UTF-8";

// A record (of the shape above) holds its texts in UTF-8; false for an older, CP437 one.
bool RecordInUtf8(const std::vector<std::string>& record);

// The record's lines in `bytes` from `start` (ContinuationRecordStart) on.
std::vector<std::string> RecordLinesFrom(std::string_view bytes, size_t start);

// A record (of the shape above) in the form of this version: an older one's texts from
// CP437 into UTF-8, its line position counted in the UTF-8 bytes of its current line,
// and, when it names its direction, the "UTF-8" mark after it; one of the oldest, without
// a direction, keeps its 18 lines. A record in UTF-8 comes back as it is.
std::vector<std::string> RecordInUtf8Form(std::vector<std::string> record);

// The text of the translation file `bytes` that ends where its record begins (`record`,
// npos without one) is UTF-8: the record has the mark, or without a record the text is
// UTF-8 (but for the few bytes that are none, which came so from the source:
// platform::DetectTextEncoding). Otherwise it is an older file's CP437.
bool TranslationTextInUtf8(std::string_view bytes, size_t record);

// A text line of the translation file in UTF-8: as it is when it is well-formed UTF-8 or
// holds a UTF-8 sequence beside a byte that is none, otherwise as the CP437 of an older
// file.
std::string TranslationLineInUtf8(const std::string& line);

// The record's last line for each direction: "deu-eng" or "eng-deu".
std::string_view DirectionMark(Direction direction);

// `lines` (20, or 19 or 18 of an older record) have the shape of a continuation record.
bool IsContinuationRecord(const std::vector<std::string>& lines);

// The direction a record (of the shape above) names; false for an older record.
bool RecordDirection(const std::vector<std::string>& record, Direction& direction);

// Where the continuation record begins in the bytes of a whole translation file (its
// last 20, 19 or 18 lines, with CR, LF or CR LF between lines); std::string_view::npos when
// the file ends without one.
size_t ContinuationRecordStart(std::string_view bytes);

// Reads a translation file line by line, holding back the last 20 lines until it knows
// whether they are the record.
class TranslationFileReader {
 public:
  // False, with the I/O result pending, when the file cannot be opened.
  bool Open(const std::string& dosPath);
  // The next line of the text (whole, whatever its length); false at the end of the text.
  bool NextLine(std::string& line);
  // After NextLine has returned false: the record's lines (20, or 19 or 18 of an older
  // record), or none.
  bool HasRecord() const { return !record_.empty(); }
  const std::vector<std::string>& Record() const { return record_; }
  // No record, but the start of one among the last 20 lines (character 27 and a number),
  // or character 27 beginning the 20th, 19th or 18th line from the end: a record cut
  // short or with a line out of shape.
  bool RecordDamaged() const { return damaged_; }
  // A read error happened (the text may be incomplete).
  bool ReadFailed() const { return readFailed_; }
  void Close();

 private:
  platform::TextFile file_;
  std::deque<std::string> ahead_;
  std::vector<std::string> record_;
  bool atEnd_ = false;
  bool readFailed_ = false;
  bool damaged_ = false;
  bool judged_ = false;  // the lines held at the end have been told record or text
};

}  // namespace state
