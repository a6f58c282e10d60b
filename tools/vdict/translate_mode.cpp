// The translate mode: a text file translated as "Text übersetzen" translates it, without a
// screen, in a private program directory; what stopped it decides the exit status.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <thread>

#include "memory/translation_memory.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/progress_line.h"
#include "platform/text_encoding.h"
#include "state/settings.h"
#include "translation/batch_translation.h"
#include "vdict.h"

namespace vdict {

// A text from this size on shows on a terminal how far its translation has come, when the
// translation goes elsewhere: on the terminal it shows that itself, as it goes.
constexpr int64_t kLargeText = int64_t{1} << 18;

// A long text is translated in pieces side by side, one for each processor, but no piece
// is smaller than it takes to be worth a process of its own, nor larger than what the
// translation of one may hold in memory while it is handed on.
constexpr int64_t kSmallestPiece = int64_t{1} << 18, kLargestPiece = int64_t{1} << 22;
constexpr size_t kMostProcesses = 16;

int64_t PieceBytes(const std::string& file, size_t processes) {
  std::error_code error;
  auto size = static_cast<int64_t>(std::filesystem::file_size(file, error));
  if (error) return kSmallestPiece;
  return std::clamp(size / static_cast<int64_t>(processes), kSmallestPiece, kLargestPiece);
}

int RunTranslate(const Options& options, std::ostream& out, std::ostream& err) {
  ChooseDictionary(options);
  const state::SettingsRecord& s = state::Settings;
  memory::TranslationMemory memory;
  std::string memoryPath;
  if (!options.noMemory && !LoadMemory(options, memory, memoryPath, err)) return kTextUnreadable;
  translation::BatchTranslation job;
  job.memory = &memory;
  job.findSimilar = options.unknown;
  job.source = options.file;
  job.dictionaryDirectory = platform::HostPath(s.DictionaryDirectory);
  job.direction = s.TranslationDirection;
  job.allTranslations = options.all;
  job.inflectedForms = s.InflectedForms;
  job.subjectArea = s.SubjectArea;
  job.wrapOutput = s.WrapOutput;
  job.outputWidth = s.OutputWidth;
  job.paragraphLength = s.ParagraphLength;

  platform::ProgressLine progress(!options.quiet && !platform::StandardOutputIsTerminal());
  if (progress.Shown())
    job.progress = [&progress](int64_t read, int64_t size) {
      if (size >= kLargeText)
        progress.Show("vdict: " + platform::Percent(read, size) + " übersetzt");
    };

  size_t processes = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, kMostProcesses);
  translation::BatchResult result;
  bool finished = translation::TranslateSideBySide(
      job,
      [&out, &result](std::string_view text) {
        out << platform::EncodeFromUtf8(text, result.encoding);  // as the text came
      },
      result, processes, PieceBytes(options.file, processes));
  progress.Clear();
  out.flush();
  if (!finished) {
    err << "vdict: " << platform::Cp437ToUtf8(result.error) << "\n";
    switch (result.failure) {
      case translation::BatchFailure::Text:
        return kTextUnreadable;
      case translation::BatchFailure::Write:
        return kOutputFailed;
      default:
        return kDictionaryMissing;
    }
  }
  if (options.unknown) {
    for (const std::string& word : result.unknownWords) err << word << '\n';
    // Without a memory there is nothing to count.
    if (!memory.Empty())
      err << "vdict: Übersetzungsspeicher: " << result.memoryMatches.exact << " genau, "
          << result.memoryMatches.similar << " ähnlich\n";
  }
  return result.unknownWords.empty() ? kAllFound : kSomeUnknown;
}

}  // namespace vdict
