// tests/translation/continuation_fuzz.h — arbitrary continuation records continued on the
// headless console, for the libFuzzer target and for a test that runs many of them.
//
// A small dictionary and a source are set up once, and a translation of the source is
// interrupted; its record is the base. Each input replaces record lines: the input is cut
// at line feeds, and its n-th piece becomes line n of the record (so that the lines the
// input leaves alone stay valid and the continuation can go deep). Whatever the record
// says, the continuation must not crash, must not leave a temporary file behind, and must
// keep the text before the record: either "varomik.tmp" stays as it was, or the new one
// begins with every text line before the output line in progress.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/index.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/text_translation.h"

namespace continuation_fuzz {

namespace fs = std::filesystem;
using platform::headless::HeadlessDevices;

struct Base {
  std::string directory;  // host path of drive C:
  std::string text;       // the lines before the record, each with CR LF
  std::vector<std::string> record;
  std::string keptText;  // the text lines before the output line in progress
};

inline void Configure(bool ask) {
  platform::ResetProgramState();
  state::ProgramDirectory = state::WorkDirectory = "C:\\";
  state::Settings.SelectionMode = ask ? state::selection::Ask : state::selection::First;
  state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
  state::Settings.WrapOutput = false;
  state::Settings.OutputWidth = 72;
  state::Settings.ParagraphLength = 255;
  state::Settings.FreshUnknownList = false;
  state::Settings.InflectedForms = false;
  state::Settings.DictionaryDirectory = "C:\\wb\\";
}

inline void Write(const std::string& path, const std::string& bytes) {
  platform::ReplaceFileContents(path, bytes);
  platform::IOResult();  // the test's own files: a failure shows in what follows
}

inline std::string Read(const std::string& path) {
  std::string bytes;
  platform::ReadFileContents(path, bytes);
  platform::IOResult();  // a missing file reads as empty
  return bytes;
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

inline const Base& Prepare() {
  static Base base = [] {
    Base b;
    std::string pattern = (fs::temp_directory_path() / "varomik-fuzz-XXXXXX").string();
    b.directory = mkdtemp(pattern.data());
    // Every path is absolute: the fuzzer's own relative paths must keep working.
    platform::SetDriveRoot('C', b.directory);
    fs::create_directories(b.directory + "/wb");
    Configure(false);
    // Letter files in descending key order, one line per entry, and their index records.
    const char* letters[][3] = {{"t", "the*0t*der/die/das", ""},
                                {"c", "cards*0s*Karten", "car*0s*Auto/Wagen"},
                                {"h", "house of cards*0s*Kartenhaus", "house*0s*Haus/Gebäude"},
                                {"i", "is*0v*ist", "in*0r*in"},
                                {"r", "red*0a*rot", ""},
                                {"b", "big*0a*groß/dick", ""}};
    Write("C:\\wb\\lex.idx", std::string(dictionary::kIndexFileSize, '\0'));
    for (char initial = 'a'; initial <= 'z'; ++initial) {
      std::string bytes;
      for (auto& l : letters)
        if (l[0][0] == initial) bytes = std::string(l[1]) + (*l[2] ? std::string("\r") + l[2] : "");
      std::string path = std::string("C:\\wb\\lex.") + initial;
      Write(path, bytes);
      static_cast<void>(dictionary::RebuildIndexRecord(path, "C:\\wb\\"));  // index written above
    }
    Write("C:\\text.txt",
          "The big house of\r\ncards is red, the car\r\nis big.\r\n\r\nA zebra in the "
          "house is red-\r\nhot and big. The cards are in the car.");
    HeadlessDevices& devices = platform::headless::Devices();
    devices.Reset();
    devices.QueueKey({1, 27}, platform::headless::Arrival::AfterPolls, 9);
    devices.SetWhenEmpty(HeadlessDevices::WhenEmpty::PressEnter);
    translation::TranslateText("C:\\text.txt", std::nullopt);
    std::string file = Read("C:\\varomik.tmp");
    size_t record = file.find("\r\n\x1b");
    if (record == std::string::npos) std::abort();
    b.text = file.substr(0, record + 2);
    b.record = Lines(file.substr(record + 2));
    std::vector<std::string> text = Lines(b.text);
    for (size_t i = 0; i + 1 < text.size(); ++i) b.keptText += text[i] + "\r\n";
    return b;
  }();
  return base;
}

// The translation file with the input's record lines.
inline std::string FileOf(const Base& base, const uint8_t* data, size_t size) {
  std::vector<std::string> record = base.record;
  size_t line = 0;
  for (size_t at = 0; at <= size && line < record.size();) {
    const uint8_t* end = static_cast<const uint8_t*>(memchr(data + at, '\n', size - at));
    size_t stop = end ? static_cast<size_t>(end - data) : size;
    std::string piece(reinterpret_cast<const char*>(data) + at, stop - at);
    piece.erase(std::remove(piece.begin(), piece.end(), '\r'), piece.end());
    if (!piece.empty() && piece != "=") record[line] = piece == "-" ? "" : piece;
    ++line;
    at = stop + 1;
  }
  std::string file = base.text;
  for (const std::string& l : record) file += l + "\r\n";
  return file;
}

// False when the continuation lost text or left a temporary file behind.
inline bool ContinueOnce(const uint8_t* data, size_t size) {
  const Base& base = Prepare();
  platform::SetDriveRoot('C', base.directory);  // a test before may have moved it
  Configure(size > 0 && (data[0] & 1));
  std::string file = FileOf(base, size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
  Write("C:\\varomik.tmp", file);
  state::TranslationExists = state::TranslationResumable = true;
  HeadlessDevices& devices = platform::headless::Devices();
  devices.Reset();
  devices.SetWhenEmpty(HeadlessDevices::WhenEmpty::PressEnter);
  translation::TranslateText(translation::kContinuationName, std::nullopt);
  std::string after = Read("C:\\varomik.tmp");
  bool kept = after == file || after.compare(0, base.keptText.size(), base.keptText) == 0;
  for (const auto& entry : fs::directory_iterator(base.directory))
    if (entry.path().filename().string().rfind(".varomik", 0) == 0) return false;
  return kept;
}

}  // namespace continuation_fuzz
