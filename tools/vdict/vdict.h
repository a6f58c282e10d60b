// tools/vdict/vdict.h — the command-line front end of the dictionary: options and modes.
//
// vdict [--from de|en] [--inflect|--no-inflect] [--dir DIR] [WORDS…] looks up the words (or, without
// words, each line of standard input) the way the word translation does and prints one
// tab-separated line per key found; vdict --translate FILE [--all] [--unknown] translates
// a text file as the text translation does; vdict --search|--word|--regex TEXT [--in
// keys|translations|all] prints the entries that hold the text anywhere, and vdict
// --reverse WORDS those whose translations hold the words. A mode is one function over the
// options; further modes join Mode and Run.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_search.h"
#include "dictionary/entry.h"
#include "memory/translation_memory.h"
#include "state/settings.h"

namespace vdict {

enum class Mode { Lookup, Translate, Search, Reverse, Memory, Glossary, Help };

// How the lookup writes its results: five tab-separated fields; the same after the number
// of the input line; or one JSON object a line with that number.
enum class Format { Plain, Tsv, Json };

// Exit status of every mode (a signal ends vdict by that signal, after it has cleaned up).
constexpr int kAllFound = 0, kSomeUnknown = 1, kDictionaryMissing = 2, kTextUnreadable = 3,
              kUsageError = 4, kOutputFailed = 5;

struct Options {
  Mode mode = Mode::Lookup;
  std::optional<state::Direction> from;  // from the configuration when not given
  std::optional<bool> inflect;   // --inflect / --no-inflect; from the configuration when not given
  std::optional<std::string> area;  // --area: a subject area or "keines"; else the configuration's
  std::string dir;                 // host path; from the configuration when empty
  std::vector<std::string> words;  // UTF-8; standard input when empty
  std::string file;                // --translate: the text file, a host path
  bool all = false;                // --translate: all translations in brackets
  bool unknown = false;            // --translate: the unknown words to standard error
  bool quiet = false;              // --translate: no progress on standard error
  Format format = Format::Plain;   // --format=tsv|json
  bool suggest = false;            // --suggest: suggestions for unknown words of standard input
  dictionary::SearchRequest search;  // --search, --word, --regex with --in
  // The translation memory (a host path); varomik.tmx in the current directory when empty.
  std::string memoryFile;
  bool noMemory = false;   // --no-memory: --translate uses none
  std::string tmxImport;   // --tmx-import: merged into the memory
  std::string tmxExport;   // --tmx-export: the memory written there
  std::string glossary;    // --glossary: the user's own entries written there
};

// False, with a message in `error`, for an unknown option or a missing value.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// Runs the chosen mode in the current directory and returns the exit status; output that
// cannot be written is reported on `err` (kOutputFailed).
int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err);

// The stand-in in the dictionary's form of a text for a letter CP437 lacks: it is in no
// key, so a word that holds it is unknown as a whole (and a search for it finds nothing).
inline constexpr char kLackingLetter = '\x01';
// The user's UTF-8 text as the dictionary (CP437) is asked: a character CP437 has as its
// byte, a letter it lacks as kLackingLetter, any other character as its nearest form (a
// dash as "-"). `offsets` gets, for each byte of the result, where its character begins
// in `utf8`, and the size of `utf8` at the end; it stays empty for ASCII, which is itself.
std::string DictionaryForm(std::string_view utf8, std::vector<size_t>& offsets);

// The direction, the dictionary directory and the settings: the options, else the
// configuration in the current directory, else German to English and ./wb.
void ChooseDictionary(const Options& options);

// An entry as a line of the output: key, area (or `area` instead), word types, note and
// translations, tab-separated, UTF-8.
void AppendEntry(std::string& out, const dictionary::DictionaryEntry& entry,
                 const char* area = nullptr);

// The entries holding options.search (Search) or the words among their translations
// (Reverse).
int RunSearch(const Options& options, std::ostream& out, std::ostream& err);

// The translation of options.file to `out`, the unknown words to `err` with --unknown.
int RunTranslate(const Options& options, std::ostream& out, std::ostream& err);

// The translation memory of the options read into `memory`, its DOS path in `dosPath`.
// False, with the message on `err`, when the file is there but damaged or unreadable.
bool LoadMemory(const Options& options, memory::TranslationMemory& memory, std::string& dosPath,
                std::ostream& err);

// --tmx-import and --tmx-export: merging a TMX file into the memory, then writing the
// memory out.
int RunMemory(const Options& options, std::ostream& err);

// --glossary: the user's own entries of the direction as a tab-separated glossary.
int RunGlossary(const Options& options, std::ostream& err);

}  // namespace vdict
