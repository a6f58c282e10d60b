#include "translation/batch_translation.h"

#include <filesystem>
#include <random>

#include "platform/cp437_literal.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "state/continuation_record.h"
#include "state/run_state.h"
#include "state/translation_file.h"
#include "translation/engine_state.h"
#include "translation/text_translation.h"

namespace translation {

namespace {

namespace fs = std::filesystem;
using platform::literals::operator""_cp;

constexpr size_t kLongestLine = size_t{1} << 20;

// A fresh directory below the system's temporary directory.
bool MakePrivateDirectory(fs::path& directory) {
  std::random_device random;
  std::error_code error;
  for (int attempt = 0; attempt < 100; ++attempt) {
    directory = fs::temp_directory_path(error) / ("varomik-translate-" + std::to_string(random()));
    if (!error && fs::create_directory(directory, error)) return true;
  }
  return false;
}

std::string DosDirectory(const fs::path& host) { return platform::DosPathOf(host.string()) + "\\"; }

// The message on the status line ("ERROR: …"), or a general one.
std::string StatusMessage() {
  std::string row = platform::RowText(platform::kScreenRows - 1);
  size_t error = row.find("ERROR:");
  if (error == std::string::npos) return "Die Übersetzung wurde nicht beendet."_cp;
  std::string text = row.substr(error + 6);
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void Configure(const BatchTranslation& job, const fs::path& directory) {
  state::ProgramDirectory = DosDirectory(directory);
  state::WorkDirectory = state::ProgramDirectory;
  state::FileManagerActive = false;
  state::SettingsRecord& s = state::Settings;
  s.SelectionMode = job.allTranslations ? state::selection::All : state::selection::First;
  s.WrapOutput = job.wrapOutput;
  s.OutputWidth = job.outputWidth;
  s.ParagraphLength = job.wrapOutput ? job.paragraphLength : 255;
  s.FreshUnknownList = true;
  s.InflectedForms = job.inflectedForms;
  s.TranslationDirection = job.direction;
  s.DictionaryDirectory = DosDirectory(fs::absolute(job.dictionaryDirectory));
}

// Reads the translation back line by line; false when it ends in a continuation record
// (a letter file was missing).
bool ReadBack(const std::function<void(std::string_view)>& emit) {
  state::TranslationFileReader file;
  if (!file.Open(state::TranslationFilePath())) {
    platform::IOResult();
    return false;
  }
  for (std::string line; file.NextLine(line);) emit(line);
  bool complete = !file.HasRecord() && !file.ReadFailed();
  file.Close();
  platform::IOResult();
  return complete;
}

std::vector<std::string> UnknownWordsWritten() {
  std::vector<std::string> words;
  platform::TextFile file;
  if (!platform::OpenTextRead(file, UnknownWordFilePath(), 4096)) {
    platform::IOResult();
    return words;
  }
  while (!platform::AtEndOfFile(file)) words.push_back(platform::ReadLine(file, kLongestLine));
  platform::CloseText(file);
  platform::IOResult();
  return words;
}

}  // namespace

bool TranslateQuietly(const BatchTranslation& job,
                      const std::function<void(std::string_view)>& line, BatchResult& result) {
  result = BatchResult{};
  fs::path directory;
  if (!MakePrivateDirectory(directory)) {
    result.error = "Kein temporäres Verzeichnis anlegbar."_cp;
    return false;
  }
  // The source under a short name, as the program's names are at most 79 characters.
  std::error_code error;
  fs::path source = directory / "source.txt";
  fs::create_symlink(fs::absolute(job.source), source, error);
  if (error) {
    result.error = "Textdatei nicht auffindbar !";
    fs::remove_all(directory, error);
    return false;
  }

  platform::headless::Devices().SetWhenEmpty(
      platform::headless::HeadlessDevices::WhenEmpty::PressEnter);
  Configure(job, directory);
  TranslateText(platform::DosPathOf(source.string()));
  bool finished = state::TranslationExists && !state::TranslationResumable && ReadBack(line);
  if (finished)
    result.unknownWords = UnknownWordsWritten();
  else
    result.error = StatusMessage();
  fs::remove_all(directory, error);
  return finished;
}

}  // namespace translation
