/*
 * Turns the command line into an Options record in one pass from left to right, and rejects it
 * with a German message at the first fault. Options that take a value consume the following
 * argument, so the loop index moves on inside the branches. The chosen mode is a single field that
 * later arguments overwrite, while the other settings gather independently of it. Checks that
 * depend on the final mode therefore wait until the loop is over.
 */
#include "vdict.h"

#include <algorithm>
#include <cctype>

#include "platform/cp437.h"

namespace vdict {

namespace {

// The subject area a name given on the command line means, in any letter case; empty
// when it names none.
std::string SubjectAreaNamed(const std::string& name) {
  // The sizes are compared first because std::equal reads as many characters of the area as the
  // name has.
  auto same = [&name](std::string_view area) {
    return name.size() == area.size() &&
           std::equal(name.begin(), name.end(), area.begin(), [](char a, char b) {
             // The casts are needed because std::tolower is undefined for negative values, which a
             // plain char can hold for bytes above 127.
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  };
  if (same(state::kNoSubjectArea)) return std::string(state::kNoSubjectArea);
  for (std::string_view area : state::kSubjectAreas)
    if (same(area)) return std::string(area);
  return {};
}

std::string SubjectAreaList() {
  std::string list;
  for (std::string_view area : state::kSubjectAreas)
    list += (list.empty() ? "" : ", ") + std::string(area);
  return list;
}

}  // namespace

// On false, options may already hold the values of the arguments before the fault, so only error
// is meaningful then.
bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool hasValue = i + 1 < args.size();
    bool searches = arg == "--search" || arg == "--word" || arg == "--regex";
    bool tmx = arg == "--tmx-import" || arg == "--tmx-export";
    // An option whose branch reads args[++i] belongs in this list. Left out, it would accept an
    // empty value, and as the last argument it would be reported as unknown.
    bool takesValue = arg == "--from" || arg == "--dir" || arg == "--translate" || arg == "--in" ||
                      arg == "--format" || arg == "--memory" || arg == "--glossary" ||
                      arg == "--area" || tmx || searches;
    // A following argument counts as the value even when it starts with dashes: "--dir --all"
    // makes "--all" the directory.
    if (takesValue && (!hasValue || args[i + 1].empty())) {
      error = arg + (arg == "--translate" ? " erwartet eine Textdatei"
                     : arg == "--memory" || tmx ? " erwartet eine TMX-Datei"
                     : arg == "--glossary"      ? " erwartet eine Datei"
                                                : " erwartet einen Wert");
      return false;
    }
    if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a later fault still fails and a later mode option replaces
      // Help.
      options.mode = Mode::Help;
    } else if (arg == "--inflect") {
      options.inflect = true;
    } else if (arg == "--no-inflect") {
      options.inflect = false;
    } else if (arg == "--from" && hasValue) {
      const std::string& language = args[++i];
      if (language == "de")
        options.from = state::Direction::GermanToEnglish;
      else if (language == "en")
        options.from = state::Direction::EnglishToGerman;
      else {
        error = "--from erwartet de oder en, nicht " + language;
        return false;
      }
    } else if (arg == "--area" && hasValue) {
      std::string name = args[++i];
      options.area = SubjectAreaNamed(name);
      if (options.area->empty()) {
        error = "--area erwartet keines oder eines der Fachgebiete " + SubjectAreaList() +
                ", nicht " + name;
        return false;
      }
    } else if (arg == "--dir" && hasValue) {
      options.dir = args[++i];
    } else if (arg == "--translate" && hasValue) {
      options.mode = Mode::Translate;
      options.file = args[++i];
    } else if (searches && hasValue) {
      options.mode = Mode::Search;
      std::vector<size_t> unused;
      // The search text is converted here, whereas the words for --reverse stay as typed until the
      // search request is built.
      options.search.text = DictionaryForm(args[++i], unused);
      options.search.kind = arg == "--search" ? dictionary::SearchKind::Text
                            : arg == "--word" ? dictionary::SearchKind::Word
                                              : dictionary::SearchKind::Pattern;
    } else if (arg == "--in" && hasValue) {
      const std::string& field = args[++i];
      if (field == "keys")
        options.search.field = dictionary::SearchField::Keys;
      else if (field == "translations")
        options.search.field = dictionary::SearchField::Translations;
      else if (field == "all")
        options.search.field = dictionary::SearchField::All;
      else {
        error = "--in erwartet keys, translations oder all, nicht " + field;
        return false;
      }
    } else if (arg == "--memory" && hasValue) {
      options.memoryFile = args[++i];
    } else if (arg == "--glossary" && hasValue) {
      options.mode = Mode::Glossary;
      options.glossary = args[++i];
    } else if (arg == "--no-memory") {
      options.noMemory = true;
    } else if (tmx && hasValue) {
      // Both options may be given together; RunMemory then merges the import before it writes the
      // export.
      options.mode = Mode::Memory;
      (arg == "--tmx-import" ? options.tmxImport : options.tmxExport) = args[++i];
    } else if (arg == "--reverse") {
      options.mode = Mode::Reverse;
    } else if (arg == "--suggest") {
      options.suggest = true;
    } else if (arg == "--all") {
      options.all = true;
    } else if (arg == "--unknown") {
      options.unknown = true;
    } else if (arg == "--quiet" || arg == "-q") {
      options.quiet = true;
    } else if (arg.starts_with("--format=") || (arg == "--format" && hasValue)) {
      // The 9 is the length of "--format=", so "--format=json" yields "json". A bare "--format="
      // yields an empty string, which is refused below.
      std::string format = arg == "--format" ? args[++i] : arg.substr(9);
      if (format == "tsv")
        options.format = Format::Tsv;
      else if (format == "json")
        options.format = Format::Json;
      else {
        error = "--format erwartet tsv oder json, nicht " + format;
        return false;
      }
    } else if (arg == "--") {
      // Everything after "--" is a word, even "--all"; when "--" comes last the range is empty.
      options.words.insert(options.words.end(), args.begin() + static_cast<long>(i) + 1,
                           args.end());
      break;
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      error = "unbekannte Angabe " + arg;
      return false;
    } else {
      // A single dash does not make an option here: "-x" and "-" are looked up as words, apart
      // from -h and -q.
      options.words.push_back(arg);
    }
  }
  // The formats number the lines of the input, which only the lookup has.
  if (options.mode != Mode::Lookup && options.mode != Mode::Help &&
      options.format != Format::Plain) {
    // Tested after the loop so that "--format tsv --reverse" fails just as "--reverse --format
    // tsv" does.
    error = "--format gilt nur für das Nachschlagen";
    return false;
  }
  return true;
}

}  // namespace vdict
