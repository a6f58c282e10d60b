// Loading a text file into the editor.
#include "editor/editor_load.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "editor/editor_recovery.h"
#include "editor/editor_state.h"
#include "editor/line_layout.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/continuation_record.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace editor {

using platform::literals::operator""_cp;
using store::SharedLineList;

// Describes the text now in SharedLineList. LoadEditorText sets it only on success; on entry the
// editor takes the recovered flag and the notice from it, and on leaving it is reset.
TextFormat LoadedText;

namespace {

constexpr char kCtrlZ = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kTabWidth = 8;

// Each tab becomes eight blanks wherever it stands, not a jump to the next tab stop: "ab", tab,
// "c" gives 11 characters.
std::string ExpandTabs(std::string_view line) {
  std::string out;
  out.reserve(line.size() + 32);
  for (char c : line) {
    if (c == '\t')
      out.append(kTabWidth, ' ');
    else
      out += c;
  }
  return out;
}

void RefuseNulBytes() {
  ui::ShowStatus("Datei enthält Nullzeichen und kann nicht bearbeitet werden"_cp);
  platform::Tone(2000, 100);
  platform::Delay(1700);
  ui::FlushEvents();
}

// Where the text ends: before a Ctrl+Z that only line ends follow.
size_t TextEnd(const std::string& bytes) {
  // For "abc", CR LF, Ctrl+Z, CR LF (8 bytes) the loop stops at 6 and the result is 5. Without a
  // Ctrl+Z there, the full size is returned, so the line ends skipped here still belong to the
  // text.
  size_t end = bytes.size();
  while (end > 0 && (bytes[end - 1] == '\r' || bytes[end - 1] == '\n')) --end;
  return end > 0 && bytes[end - 1] == kCtrlZ ? end - 1 : bytes.size();
}

// The first `c` from p on, or `end`.
const char* Find(const char* p, const char* end, char c) {
  const void* found = std::memchr(p, c, static_cast<size_t>(end - p));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

bool HasHighByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
}

// `bytes` need nothing of the rest of the file to be taken: well-formed UTF-8 without
// NUL or Ctrl+Z. A sequence cut off by the window's end (not `atEnd`) comes again whole
// at the front of the next window, after the lines before it were taken.
bool IsPlainUtf8(std::string_view bytes, bool atEnd) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  auto hasZero = [](uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Eight plain ASCII bytes at a time.
    uint64_t word;
    while (i + sizeof word <= bytes.size() &&
           (std::memcpy(&word, bytes.data() + i, sizeof word),
            (word & kHighs) == 0 && !hasZero(word) && !hasZero(word ^ (kOnes * kCtrlZ))))
      i += sizeof word;
    if (i == bytes.size()) break;
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0 || c == kCtrlZ) return false;
    if (c < 0x80) continue;
    size_t start = i;
    while (i + 1 < bytes.size() && (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80 &&
           i + 1 - start < 3)
      ++i;
    std::string_view sequence = bytes.substr(start, i + 1 - start);
    if (!platform::IsValidUtf8(sequence) && (atEnd || i + 1 < bytes.size())) return false;
  }
  return true;
}

// The text is in the list: what the editor says of it and how it is written back.
bool Loaded(TextFormat& format, bool broken, bool lostCharacters, bool translation) {
  if (SharedLineList.IsEmpty()) SharedLineList.Append("");
  if (broken) format.notice = "Zeilen über 510 Zeichen umbrochen gezeigt."_cp;
  if (lostCharacters)
    format.notice += (format.notice.empty() ? "" : " ") +
                     "Nicht darstellbare Zeichen wurden ersetzt."_cp;
  // Saved and printed from the editor, the translation is in the encoding of its source.
  format.keptEncoding = format.encoding;
  if (translation) format.encoding = state::TranslationEncoding;
  LoadedText = format;
  SharedLineList.GoFirst();
  return true;
}

[[maybe_unused]] const bool registered = platform::RegisterStateReset([] {
  LoadedText = TextFormat{};
});

}  // namespace

void ForgetLoadedText() { LoadedText = TextFormat{}; }

const char* LineEndText(LineEnd end) {
  switch (end) {
    case LineEnd::Lf: return "\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::CrLf: break;
  }
  return "\r\n";
}

namespace {

// Takes a file's lines into SharedLineList, one after another, as its text is read.
class LineTaker {
 public:
  LineTaker(TextFormat& format, LoadScope scope, bool utf8Lines, bool linesAsRead)
      : format_(format), scope_(scope), utf8Lines_(utf8Lines), linesAsRead_(linesAsRead) {}

  // The lines of `text` that are whole: ended by their line end, or, `atEnd`, by the end
  // of the text. Returns the bytes taken; false in `refused` when the list refused a line.
  size_t Take(std::string_view text, bool atEnd, bool& refused) {
    const char* p = text.data();
    const char* end = p + text.size();
    refused = false;
    // The next CR and the next LF, each looked for once in the window.
    const char* cr = Find(p, end, '\r');
    const char* lf = Find(p, end, '\n');
    while (p < end) {
      if (cr < p) cr = Find(p, end, '\r');
      if (lf < p) lf = Find(p, end, '\n');
      const char* e = std::min(cr, lf);
      // A CR at the window's end may be the start of a CR LF.
      if (!atEnd && (e == end || (*e == '\r' && e + 1 == end))) break;
      if (!TakeLine(std::string_view(p, static_cast<size_t>(e - p)), e, end)) {
        refused = true;
        break;
      }
      p = e;
    }
    return static_cast<size_t>(p - text.data());
  }

  bool broken() const { return broken_; }
  bool lostCharacters() const { return lostCharacters_; }

 private:
  // Takes the line that ends at `e`, and moves `e` behind its line end.
  bool TakeLine(std::string_view line, const char*& e, const char* end) {
    FileLine fileLine{line, line, false, {}, ++number_};
    format_.finalLineEnd = false;
    if (e < end) {
      LineEnd ending = *e == '\n' ? LineEnd::Lf : (e + 1 < end && e[1] == '\n') ? LineEnd::CrLf
                                                                               : LineEnd::Cr;
      if (!lineEndSeen_) format_.lineEnd = ending;
      lineEndSeen_ = true;
      if (ending != format_.lineEnd) fileLine.ownLineEnd = LineEndText(ending);
      e += ending == LineEnd::CrLf ? 2 : 1;
      format_.finalLineEnd = e == end;
    }
    if (scope_ == LoadScope::TextBeforeContinuationRecord) format_.finalLineEnd = false;
    std::string decoded;
    bool lineHigh = !linesAsRead_ && HasHighByte(line);
    if (lineHigh && utf8Lines_) {
      // A malformed UTF-8 byte is shown as U+FFFD; the line's bytes are kept.
      bool lost = false;
      decoded = platform::DecodeToUtf8(line, format_.encoding, &lost);
      lostCharacters_ = lostCharacters_ || lost;
      fileLine.textDiffers = lost || platform::EncodeFromUtf8(decoded, format_.encoding) != line;
      fileLine.text = decoded;
    } else if (lineHigh && format_.encoding != platform::TextEncoding::Cp437) {
      bool lost = false;
      decoded = platform::DecodeToCp437(line, format_.encoding, &lost);
      lostCharacters_ = lostCharacters_ || lost;
      // Only bytes that come back from the decoded text need not be kept.
      fileLine.textDiffers = lost || platform::EncodeFromCp437(decoded, format_.encoding) != line;
      fileLine.text = decoded;
    }
    std::string expanded;
    if (fileLine.text.find('\t') != std::string_view::npos) {
      expanded = ExpandTabs(fileLine.text);
      fileLine.text = expanded;
      fileLine.textDiffers = true;
    }
    return AppendFileLine(fileLine, broken_);
  }

  TextFormat& format_;
  const LoadScope scope_;
  const bool utf8Lines_;
  const bool linesAsRead_;
  bool lineEndSeen_ = false;
  bool broken_ = false;
  bool lostCharacters_ = false;
  size_t number_ = 0;
};

// The window through which a file is read while its lines are taken.
constexpr size_t kLoadWindow = 256 * 1024;

// What ends reading a file in one pass: bytes that need the whole file decided first (a
// byte that is not UTF-8, whose encoding the whole file decides; a Ctrl+Z, which may end
// the text; a NUL, which refuses it), or a line the list refused.
enum class StreamEnd { Read, NotReadable, WholeFileNeeded, Refused };

// A well-formed UTF-8 file read in one pass through a window, its lines taken as they
// come, so that the file itself is never held whole.
StreamEnd StreamFile(const std::string& dosPath, TextFormat& format, bool utf8Lines,
                     bool& broken, bool& lostCharacters) {
  format.encoding = platform::TextEncoding::Utf8;
  LineTaker taker(format, LoadScope::WholeFile, utf8Lines, utf8Lines);
  StreamEnd result = StreamEnd::Read;
  bool first = true;
  bool read = platform::ReadFileInWindows(
      dosPath, kLoadWindow, [&](std::string_view bytes, bool atEnd) -> size_t {
        size_t skipped = 0;
        if (first) {
          if (bytes.size() < kByteOrderMark.size() && !atEnd) return 0;
          first = false;
          if (bytes.starts_with(kByteOrderMark)) {
            format.byteOrderMark = kByteOrderMark;
            skipped = kByteOrderMark.size();
            bytes.remove_prefix(skipped);
          }
        }
        if (!IsPlainUtf8(bytes, atEnd)) {
          result = StreamEnd::WholeFileNeeded;
          return std::string_view::npos;
        }
        bool refused = false;
        size_t taken = taker.Take(bytes, atEnd, refused);
        if (refused) {
          result = StreamEnd::Refused;
          return std::string_view::npos;
        }
        return skipped + taken;
      });
  if (!read) return StreamEnd::NotReadable;
  broken = taker.broken();
  lostCharacters = taker.lostCharacters();
  return result;
}

}  // namespace

bool LoadEditorText(const std::string& dosPath, LoadScope scope) {
  SharedLineList.Clear();
  ui::ShowStatus("Datei wird geladen");
  ForgetLoadedText();
  // A device would never end and a FIFO could wait for ever: neither is a text.
  if (platform::IsSpecialFile(dosPath)) {
    ui::ShowNotATextFile();
    return false;
  }
  // What a killed save left beside the file goes; the file itself was never touched.
  platform::RemoveLeftTemporaries(dosPath);
  TextFormat format;
  bool broken = false, lostCharacters = false;
  StreamEnd streamed = StreamEnd::WholeFileNeeded;
  if (scope == LoadScope::WholeFile)
    streamed = StreamFile(dosPath, format, Utf8Lines(), broken, lostCharacters);
  if (streamed == StreamEnd::NotReadable) {
    SharedLineList.Clear();
    platform::IOResult();  // the failure is reported as message 1
    ui::ShowError(ui::error::TextFileNotFound);
    return false;
  }
  if (streamed == StreamEnd::Refused) {
    ui::ShowError(ui::error::FileTooLong);
    SharedLineList.Clear();
    return false;
  }
  std::string recovery;
  bool recovered = scope == LoadScope::WholeFile && TakeRecoveryCopy(dosPath, recovery);
  if (streamed == StreamEnd::Read && !recovered) {
    format.fileName = dosPath;
    format.stamped = platform::StampOfHostFile(platform::HostPath(dosPath), format.stamp);
    return Loaded(format, broken, lostCharacters, false);
  }
  SharedLineList.Clear();
  format = TextFormat{};
  std::string bytes;
  if (recovered) {
    bytes.swap(recovery);
  } else if (!platform::ReadFileContents(dosPath, bytes)) {
    platform::IOResult();  // the failure is reported as message 1
    ui::ShowError(ui::error::TextFileNotFound);
    return false;
  }
  if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) {
    RefuseNulBytes();
    return false;
  }
  format.fileName = dosPath;
  format.recovered = recovered;
  format.stamped = platform::StampOfHostFile(platform::HostPath(dosPath), format.stamp);
  bool translation = scope == LoadScope::TextBeforeContinuationRecord;
  size_t textEnd = translation ? bytes.size() : TextEnd(bytes);
  format.trailer = bytes.substr(textEnd);
  std::string_view text(bytes.data(), textEnd);
  bool validUtf8 = false;
  if (translation) {
    // The translation's text, written back before the record, ends without a line end.
    // The translation file is the program's own, in UTF-8; an older one is CP437.
    size_t record = state::ContinuationRecordStart(text);
    bool utf8 = state::TranslationTextInUtf8(text, record);
    if (record != std::string_view::npos) text = text.substr(0, record);
    validUtf8 = utf8 && platform::IsValidUtf8(text);
    format.encoding = utf8 ? platform::TextEncoding::Utf8 : platform::TextEncoding::Cp437;
  } else {
    // Well-formed UTF-8 (plain ASCII included) is UTF-8; only other text needs weighing.
    validUtf8 = platform::IsValidUtf8(text);
    format.encoding = validUtf8 ? platform::TextEncoding::Utf8 : platform::DetectTextEncoding(text);
  }
  // Plain text and a translation keep every character in UTF-8 lines; a letter file's
  // lines are CP437.
  const bool utf8Lines = Utf8Lines();
  // Every line of a well-formed UTF-8 file is its own text.
  const bool linesAsRead = utf8Lines && validUtf8;
  // A translation's mark (from its source) is part of its text, written back with it.
  if (!translation && format.encoding == platform::TextEncoding::Utf8 &&
      text.starts_with(kByteOrderMark)) {
    format.byteOrderMark = kByteOrderMark;
    text.remove_prefix(format.byteOrderMark.size());
  }
  LineTaker taker(format, scope, utf8Lines, linesAsRead);
  bool refused = false;
  taker.Take(text, true, refused);
  if (refused) {
    ui::ShowError(ui::error::FileTooLong);
    SharedLineList.Clear();
    return false;
  }
  return Loaded(format, taker.broken(), taker.lostCharacters(), translation);
}

}  // namespace editor
