// The editor at the sizes of large texts: loading a text of 50 and 100 MB against a plain
// loop that reads the same lines into the line list; a keystroke at line 1,000,000
// against one in a 10-line text, and how much a long typing session on one line grows
// the string store; the same keystroke with undo recorded, and the undo memory of 100,000
// edits of a 100 MB text; typing with misspelt words marked against typing without; a
// failed search over the whole text against a walk over its lines;
// the block commands on blocks of 25,000 to 100,000 lines; saving the 100 MB text against
// a plain write of its bytes; printing to a file printer.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "editor/editor.h"
#include "editor/editor_commands.h"
#include "editor/editor_save.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/editor_undo.h"
#include "platform/devices.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/morphology.h"
#include "platform/reset.h"
#include "platform/terminal/printer.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "store/xms_store.h"
#include "ui/events.h"

namespace {

using store::SharedLineList;
using editor::Editor;

// A text of about `megabytes` MB in lines of 20 to 90 characters (56 on average, so
// 100 MB are some 1.8 million lines), written once into the temporary directory.
std::string TextFile(int megabytes) {
  std::string path = (std::filesystem::temp_directory_path() /
                      ("varomik-editor-bench-" + std::to_string(megabytes) + ".txt"))
                         .string();
  if (std::filesystem::exists(path)) return path;
  std::mt19937 random(static_cast<unsigned>(megabytes));
  std::ofstream out(path, std::ios::binary);
  const std::string words[] = {"Haus ", "und ", "der ", "Garten ", "liegt ", "am ", "See. ",
                               "Die ", "Katze ", "springt ", "auf ", "den ", "Tisch, "};
  size_t total = static_cast<size_t>(megabytes) << 20;
  std::string line;
  for (size_t written = 0; written < total;) {
    line.clear();
    size_t length = 20 + random() % 71;
    while (line.size() < length) line += words[random() % std::size(words)];
    line += "\r\n";
    out << line;
    written += line.size();
  }
  return path;
}

std::string DosPath(const std::string& host) { return platform::DosPathOf(host); }

void FreshProgramState() {
  platform::ResetProgramState();
  platform::headless::Devices().SetWhenEmpty(platform::headless::HeadlessDevices::WhenEmpty::PressEnter);
  SharedLineList.Init();
}

void LoadText(benchmark::State& state) {
  std::string path = DosPath(TextFile(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    FreshProgramState();
    bool loaded = editor::LoadEditorText(path);
    benchmark::DoNotOptimize(loaded);
    state.counters["lines"] = static_cast<double>(SharedLineList.Count());
    SharedLineList.Clear();
  }
}
BENCHMARK(LoadText)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same lines read with the text-file reader and appended, nothing else.
void PlainLoop(benchmark::State& state) {
  std::string path = DosPath(TextFile(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    FreshProgramState();
    platform::TextFile file;
    platform::OpenTextRead(file, path, 65536);
    while (!platform::AtEndOfFile(file)) SharedLineList.Append(platform::ReadLine(file, 510));
    platform::CloseText(file);
    state.counters["lines"] = static_cast<double>(SharedLineList.Count());
    SharedLineList.Clear();
  }
}
BENCHMARK(PlainLoop)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

// A text of `lines` lines with the cursor at its last line, as RunEditor leaves it.
void EditorAt(size_t lines) {
  FreshProgramState();
  for (size_t n = 1; n <= lines; ++n) SharedLineList.Append("Zeile " + std::to_string(n));
  editor::Editor = editor::EditorState{};
  editor::ResetCursor();
  Editor.TopLineOffset = lines - 1;
  editor::GoToCursorLine();
  editor::DrawEditorScreen();
}

void Key(uint8_t code, uint8_t ch) {
  ui::EventCode = code;
  ui::EventChar = ch;
  Editor.LineLength = editor::CursorLineText().size();
  if (ch != 0)
    editor::HandleCharacterKey();
  else
    editor::HandleExtendedKey();
}

// A typed character and a Backspace by turns through `key`, at the last line of a text
// of range(0) lines; the growth of `bytes` per key is reported as `counter`.
void TypeAndErase(benchmark::State& state, void (*key)(uint8_t, uint8_t), size_t (*bytes)(),
                  const char* counter) {
  size_t before = bytes();
  int64_t keys = 0;
  for (auto _ : state) {
    key(platform::key::X, 'x');
    key(platform::key::Backspace, 8);
    keys += 2;
  }
  state.counters[counter] =
      static_cast<double>(bytes() - before) / static_cast<double>(keys);
  state.SetItemsProcessed(keys);
}

size_t StoreBytes() { return store::XmsStore.nextFree; }

void Keystroke(benchmark::State& state) {
  EditorAt(static_cast<size_t>(state.range(0)));
  TypeAndErase(state, Key, StoreBytes, "store_bytes_per_key");
}
BENCHMARK(Keystroke)->Arg(10)->Arg(1000000);

// Typing words into a line of German text at the last line of a text of range(0) lines,
// misspelt words marked when range(1) is 1 (the system's de_DE dictionary). Each key
// gives the line a text not seen before (a line grown to 150 characters starts again
// with a word of its own), so the line is checked afresh every time.
void KeystrokeMarked(benchmark::State& state) {
  EditorAt(static_cast<size_t>(state.range(0)));
  const std::string start = "Die Katze springt auf den Tisch, und der Garten liegt am See ";
  editor::ReplaceCursorLine(start);
  if (state.range(1) == 1) {
    Editor.SpellingLanguage = platform::MorphologyLanguage::German;
    editor::ToggleSpellingMarks();
    if (!Editor.MarkMisspelt) state.SkipWithError("no German Hunspell dictionary");
  }
  editor::MoveCursorToColumn(start.size() + 1);
  const std::string typed = "Haus Garten Katze ";
  int64_t keys = 0, restarts = 0;
  for (auto _ : state) {
    if (editor::CursorLineText().size() > 150) {
      std::string own;
      for (int64_t n = ++restarts; n > 0; n /= 26) own += static_cast<char>('a' + n % 26);
      editor::ReplaceCursorLine(start + own + " ");
      editor::MoveCursorToColumn(start.size() + own.size() + 2);
    }
    char c = typed[static_cast<size_t>(keys) % typed.size()];
    Key(c == ' ' ? platform::key::Space : platform::GermanScanCode(static_cast<uint8_t>(c)),
        static_cast<uint8_t>(c));
    ++keys;
  }
  state.SetItemsProcessed(keys);
}
BENCHMARK(KeystrokeMarked)->Args({10, 0})->Args({10, 1})->Args({1000000, 1});

// 10,000 keys typed on one line in the middle of a text: the store's growth in bytes.
void TypingSession(benchmark::State& state) {
  for (auto _ : state) {
    EditorAt(1000);
    Editor.TopLineOffset = 499;
    editor::GoToCursorLine();
    uint32_t before = store::XmsStore.nextFree;
    for (int i = 0; i < 10000; ++i) Key(platform::key::X, static_cast<uint8_t>('a' + i % 26));
    state.counters["store_growth_bytes"] = static_cast<double>(store::XmsStore.nextFree - before);
    state.counters["line_length"] = static_cast<double>(editor::CursorLineText().size());
  }
}
BENCHMARK(TypingSession)->Iterations(1);

// A key as the event loop takes it: one command of the undo history.
void RecordedKey(uint8_t code, uint8_t ch) {
  ui::EventCode = code;
  ui::EventChar = ch;
  editor::BeginCommand();
  Key(code, ch);
  editor::EndCommand();
}

// Keystroke with the history recording: each key is a step of its own (the typed
// character and the Backspace are different commands).
void KeystrokeWithUndo(benchmark::State& state) {
  EditorAt(static_cast<size_t>(state.range(0)));
  state::TextModified = false;
  editor::StartHistory();
  TypeAndErase(state, RecordedKey, editor::HistoryMemoryBytes, "history_bytes_per_key");
  editor::EndHistory();
}
BENCHMARK(KeystrokeWithUndo)->Arg(10)->Arg(1000000);

void LoadForSearch();

// 100,000 edits of the 100 MB text, each a step of its own (a character typed, a line
// split, a line deleted by turns, spread over the text), then all of them undone: the
// memory the history holds after the edits.
void UndoMemory(benchmark::State& state) {
  constexpr size_t kEdits = 100000;
  for (auto _ : state) {
    state.PauseTiming();
    LoadForSearch();
    state::TextModified = false;
    editor::StartHistory();
    state.ResumeTiming();
    size_t lines = SharedLineList.Count();
    for (size_t n = 0; n < kEdits; ++n) {
      Editor.TopLineOffset = (n * 17) % (lines - 1);
      Editor.WindowRow = 1;
      Editor.WindowColumn = 1 + static_cast<int>(n % 20);
      editor::GoToCursorLine();
      switch (n % 3) {
        case 0: RecordedKey(platform::key::X, 'x'); break;
        case 1: RecordedKey(platform::key::Enter, platform::typed::Enter); break;
        default: RecordedKey(platform::key::Y, platform::typed::CtrlY); break;
      }
    }
    state.counters["history_bytes"] = static_cast<double>(editor::HistoryMemoryBytes());
    for (size_t n = 0; n < kEdits; ++n) RecordedKey(platform::key::Z, platform::typed::CtrlZ);
    state.counters["modified_after_undo"] = state::TextModified ? 1 : 0;
    state.PauseTiming();
    editor::EndHistory();
    SharedLineList.Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(UndoMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void LoadForSearch() {
  static std::string path = DosPath(TextFile(100));
  FreshProgramState();
  editor::LoadEditorText(path);
  editor::Editor = editor::EditorState{};
  editor::ResetCursor();
}

// F7 for a text that is nowhere in the 100 MB text.
void FailedSearch(benchmark::State& state) {
  LoadForSearch();
  for (auto _ : state) {
    Editor.SearchString = "Elefant";
    platform::headless::Devices().Reset();
    platform::headless::Devices().SetWhenEmpty(
        platform::headless::HeadlessDevices::WhenEmpty::PressEnter);
    editor::SearchText();
  }
  SharedLineList.Clear();
}
BENCHMARK(FailedSearch)->Unit(benchmark::kMillisecond)->Iterations(3);

void WalkLines(benchmark::State& state) {
  LoadForSearch();
  for (auto _ : state) {
    size_t characters = 0;
    for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext())
      characters += std::char_traits<char>::length(SharedLineList.CurrentText());
    benchmark::DoNotOptimize(characters);
  }
  SharedLineList.Clear();
}
BENCHMARK(WalkLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// The block keys on a block of range(0) lines at the start of a text twice as long, the
// cursor at its end.
void BlockCommand(benchmark::State& state, char command) {
  size_t block = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    EditorAt(2 * block + 1);
    Editor.BlockMarked = true;
    Editor.BlockStart = 1;
    Editor.BlockEnd = block;
    state.ResumeTiming();
    switch (command) {
      case 'k': editor::CopyBlock(); break;
      case 'v': editor::MoveBlock(); break;
      default: editor::DeleteBlock(); break;
    }
    state.PauseTiming();
    SharedLineList.Clear();
    state.ResumeTiming();
  }
}
void CopyBlock(benchmark::State& state) { BlockCommand(state, 'k'); }
void MoveBlock(benchmark::State& state) { BlockCommand(state, 'v'); }
void DeleteBlock(benchmark::State& state) { BlockCommand(state, 'l'); }
BENCHMARK(CopyBlock)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveBlock)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteBlock)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// F2 of the 100 MB text under a new name, beside what it is measured against: the same
// bytes written to a file and synced, as the save does, by plain system calls.
void SaveText(benchmark::State& state) {
  LoadForSearch();
  std::string target = (std::filesystem::temp_directory_path() / "varomik-editor-bench.sav").string();
  for (auto _ : state)
    if (!editor::SaveEditorText(DosPath(target))) state.SkipWithError("save failed");
  std::filesystem::remove(target);
  SharedLineList.Clear();
}
BENCHMARK(SaveText)->Unit(benchmark::kMillisecond)->Iterations(5);

void WriteAndSync(benchmark::State& state) {
  LoadForSearch();
  const std::string bytes = editor::TextFileBytes(nullptr);
  SharedLineList.Clear();
  std::string target = (std::filesystem::temp_directory_path() / "varomik-editor-bench.sav").string();
  for (auto _ : state) {
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool written = fd >= 0;
    for (size_t at = 0; written && at < bytes.size();) {
      ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
      written = n > 0;
      at += written ? static_cast<size_t>(n) : 0;
    }
    if (fd < 0 || !written || ::fsync(fd) != 0 || ::close(fd) != 0)
      state.SkipWithError("write failed");
  }
  std::filesystem::remove(target);
}
BENCHMARK(WriteAndSync)->Unit(benchmark::kMillisecond)->Iterations(5);

// F8 of the 100 MB text to a file printer.
void PrintToFile(benchmark::State& state) {
  LoadForSearch();
  std::string target = (std::filesystem::temp_directory_path() / "varomik-editor-bench.prn").string();
  for (auto _ : state) {
    std::filesystem::remove(target);
    platform::terminal::PrinterPort port(target, "");
    platform::InstallDevices(platform::Devices{nullptr, nullptr, nullptr, nullptr, &port});
    editor::PrintText();
    port.Close();
    platform::InstallDevices(platform::headless::Devices().AsDevices());
    state.SetBytesProcessed(state.bytes_processed() +
                            static_cast<int64_t>(std::filesystem::file_size(target)));
  }
  std::filesystem::remove(target);
  SharedLineList.Clear();
}
BENCHMARK(PrintToFile)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
