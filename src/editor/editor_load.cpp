// Loading a text file into the editor.
#include "editor/editor_load.h"

#include <algorithm>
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

TextFormat LoadedText;

namespace {

constexpr char kCtrlZ = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kTabWidth = 8;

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
  size_t end = bytes.size();
  while (end > 0 && (bytes[end - 1] == '\r' || bytes[end - 1] == '\n')) --end;
  return end > 0 && bytes[end - 1] == kCtrlZ ? end - 1 : bytes.size();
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
  std::string bytes;
  if (!platform::ReadFileContents(dosPath, bytes)) {
    platform::IOResult();  // the failure is reported as message 1
    ui::ShowError(ui::error::TextFileNotFound);
    return false;
  }
  std::string recovery;
  bool recovered = scope == LoadScope::WholeFile && TakeRecoveryCopy(dosPath, recovery);
  if (recovered) bytes.swap(recovery);
  if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) {
    RefuseNulBytes();
    return false;
  }
  TextFormat format;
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
  bool anyHigh = std::any_of(text.begin(), text.end(), [](char c) { return c & 0x80; });
  bool anyTab = text.find('\t') != std::string_view::npos;
  // A translation's mark (from its source) is part of its text, written back with it.
  if (!translation && format.encoding == platform::TextEncoding::Utf8 &&
      text.starts_with(kByteOrderMark)) {
    format.byteOrderMark = kByteOrderMark;
    text.remove_prefix(format.byteOrderMark.size());
  }
  bool lineEndSeen = false, broken = false, lostCharacters = false;
  size_t number = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* e = p;
    while (e < end && *e != '\r' && *e != '\n') ++e;
    std::string_view line(p, static_cast<size_t>(e - p));
    FileLine fileLine{line, line, false, {}, ++number};
    format.finalLineEnd = false;
    if (e < end) {
      LineEnd ending = *e == '\n' ? LineEnd::Lf : (e + 1 < end && e[1] == '\n') ? LineEnd::CrLf
                                                                               : LineEnd::Cr;
      if (!lineEndSeen) format.lineEnd = ending;
      lineEndSeen = true;
      if (ending != format.lineEnd) fileLine.ownLineEnd = LineEndText(ending);
      e += ending == LineEnd::CrLf ? 2 : 1;
      format.finalLineEnd = e == end;
    }
    p = e;
    if (scope == LoadScope::TextBeforeContinuationRecord) format.finalLineEnd = false;
    std::string decoded;
    bool lineHigh = anyHigh && !linesAsRead &&
                    std::any_of(line.begin(), line.end(), [](char c) { return c & 0x80; });
    if (lineHigh && utf8Lines) {
      // A malformed UTF-8 byte is shown as U+FFFD; the line's bytes are kept.
      bool lost = false;
      decoded = platform::DecodeToUtf8(line, format.encoding, &lost);
      lostCharacters = lostCharacters || lost;
      fileLine.textDiffers = lost || platform::EncodeFromUtf8(decoded, format.encoding) != line;
      fileLine.text = decoded;
    } else if (lineHigh && format.encoding != platform::TextEncoding::Cp437) {
      bool lost = false;
      decoded = platform::DecodeToCp437(line, format.encoding, &lost);
      lostCharacters = lostCharacters || lost;
      // Only bytes that come back from the decoded text need not be kept.
      fileLine.textDiffers = lost || platform::EncodeFromCp437(decoded, format.encoding) != line;
      fileLine.text = decoded;
    }
    std::string expanded;
    if (anyTab && fileLine.text.find('\t') != std::string_view::npos) {
      expanded = ExpandTabs(fileLine.text);
      fileLine.text = expanded;
      fileLine.textDiffers = true;
    }
    if (!AppendFileLine(fileLine, broken)) {
      ui::ShowError(ui::error::FileTooLong);
      SharedLineList.Clear();
      return false;
    }
  }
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

}  // namespace editor
