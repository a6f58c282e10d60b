// The translate mode: a text file translated as "Text übersetzen" translates it, without a
// screen, in a private program directory; what stopped it decides the exit status.
#include <filesystem>
#include <iostream>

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

int RunTranslate(const Options& options, std::ostream& out, std::ostream& err) {
  ChooseDictionary(options);
  const state::SettingsRecord& s = state::Settings;
  translation::BatchTranslation job;
  job.source = options.file;
  job.dictionaryDirectory = platform::HostPath(s.DictionaryDirectory);
  job.direction = s.TranslationDirection;
  job.allTranslations = options.all;
  job.inflectedForms = s.InflectedForms;
  job.wrapOutput = s.WrapOutput;
  job.outputWidth = s.OutputWidth;
  job.paragraphLength = s.ParagraphLength;

  platform::ProgressLine progress(!options.quiet && !platform::StandardOutputIsTerminal());
  if (progress.Shown())
    job.progress = [&progress](int64_t read, int64_t size) {
      if (size >= kLargeText)
        progress.Show("vdict: " + platform::Percent(read, size) + " übersetzt");
    };

  translation::BatchResult result;
  bool finished = translation::TranslateQuietly(
      job,
      [&out, &result](std::string_view text) {
        out << platform::EncodeFromUtf8(text, result.encoding);  // as the text came
      },
      result);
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
  if (options.unknown)
    for (const std::string& word : result.unknownWords) err << word << '\n';
  return result.unknownWords.empty() ? kAllFound : kSomeUnknown;
}

}  // namespace vdict
