// The search modes: the whole dictionary of the direction searched for a text, a word or
// a regular expression (--search, --word, --regex), or for words among the translations,
// the exact translations first (--reverse).
#include <iostream>
#include <vector>

#include "dictionary/dictionary_search.h"
#include "dictionary/entry.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/termination.h"
#include "state/settings.h"
#include "vdict.h"

namespace vdict {

namespace {

// The output is written in pieces of about this size.
constexpr size_t kPiece = 1 << 16;

dictionary::SearchRequest RequestOf(const Options& options) {
  if (options.mode == Mode::Search) return options.search;
  dictionary::SearchRequest reverse;
  std::vector<size_t> unused;
  for (const std::string& word : options.words)
    reverse.text += (reverse.text.empty() ? "" : " ") + DictionaryForm(word, unused);
  reverse.kind = dictionary::SearchKind::Word;
  reverse.field = dictionary::SearchField::Translations;
  return reverse;
}

}  // namespace

int RunSearch(const Options& options, std::ostream& out, std::ostream& err) {
  dictionary::SearchRequest request = RequestOf(options);
  if (request.text.empty()) {
    err << "vdict: --reverse erwartet Wörter\n";
    return kUsageError;
  }
  ChooseDictionary(options);
  std::string output;
  std::vector<std::string> inexact;  // --reverse: the entries that only hold the words
  bool any = false;
  auto write = [&] {
    out.write(output.data(), static_cast<std::streamsize>(output.size()));
    output.clear();
  };
  dictionary::DictionaryEntry entry;
  auto hit = [&](std::string_view line) {
    any = true;
    if (options.mode == Mode::Reverse && !dictionary::HasTranslation(line, request.text)) {
      inexact.emplace_back(line);
      return true;
    }
    dictionary::ParseEntryLine(line, entry);
    AppendEntry(output, entry);
    if (output.size() >= kPiece) write();
    return static_cast<bool>(out);
  };
  std::string error;
  dictionary::SearchEnd end = dictionary::SearchDictionary(
      request, hit, [] { return platform::TerminationRequested(); }, {}, error);
  switch (end) {
    case dictionary::SearchEnd::BadPattern:
      err << "vdict: fehlerhafter regulärer Ausdruck: " << error << "\n";
      return kUsageError;
    case dictionary::SearchEnd::NoDictionary:
      err << "vdict: Wörterbuch nicht auffindbar: "
          << platform::HostPath(state::Settings.DictionaryDirectory) << "\n";
      return kDictionaryMissing;
    default:
      break;
  }
  for (const std::string& line : inexact) {
    dictionary::ParseEntryLine(line, entry);
    AppendEntry(output, entry);
  }
  write();
  return any ? kAllFound : kSomeUnknown;
}

}  // namespace vdict
