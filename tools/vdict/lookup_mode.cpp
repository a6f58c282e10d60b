// The lookup mode: the text is taken apart as the word translation does it, the longest
// key at each word and the rest of the text going on.
#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "config/settings_file.h"
#include "dictionary/base_forms.h"
#include "dictionary/compound_words.h"
#include "dictionary/entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "dictionary/suggestions.h"
#include "platform/cp437.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "vdict.h"

namespace vdict {

void ChooseDictionary(const Options& options) {
  state::ProgramDirectory = platform::CurrentDirectory();
  if (state::ProgramDirectory.back() != '\\') state::ProgramDirectory += '\\';
  state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
  state::Settings.DictionaryDirectory = state::ProgramDirectory + "wb\\";
  config::LoadSettings();
  state::FailureFlag = false;
  if (options.from) state::Settings.TranslationDirection = *options.from;
  if (!options.dir.empty()) {
    std::string dir =
        platform::DosPathOf(std::filesystem::absolute(options.dir).lexically_normal().string());
    state::Settings.DictionaryDirectory = dir.back() == '\\' ? dir : dir + "\\";
  }
  if (options.inflect) state::Settings.InflectedForms = *options.inflect;
  if (options.area) state::Settings.SubjectArea = *options.area;
  // A dictionary a stopped writer left half switched is completed before it is read.
  platform::TidyDirectory(state::Settings.DictionaryDirectory);
}

namespace {

constexpr const char* kHelp =
    "Aufruf: vdict [--from de|en] [--inflect|--no-inflect] [--dir VERZEICHNIS]\n"
    "              [--format=tsv|json] [WÖRTER …]\n"
    "        vdict --translate DATEI [--all] [--unknown] [--quiet] [--from de|en]\n"
    "              [--inflect|--no-inflect] [--area FACHGEBIET] [--dir VERZEICHNIS]\n"
    "              [--memory TMX | --no-memory]\n"
    "        vdict [--memory TMX] [--tmx-import DATEI] [--tmx-export DATEI]\n"
    "        vdict --glossary DATEI [--from de|en]\n"
    "        vdict --search|--word|--regex TEXT [--in keys|translations|all]\n"
    "              [--from de|en] [--dir VERZEICHNIS]\n"
    "        vdict --reverse [--from de|en] [--dir VERZEICHNIS] WÖRTER …\n"
    "\n"
    "Schlägt die Wörter im Wörterbuch nach wie die Wortübersetzung: an jeder Stelle den\n"
    "längsten Eintrag, der dort beginnt, dann weiter mit dem Rest. Ohne Wörter wird jede\n"
    "Zeile der Standardeingabe für sich nachgeschlagen.\n"
    "\n"
    "  --from de|en     Sprache der Eingabe: de für Deutsch-Englisch (dic.*), en für\n"
    "                   Englisch-Deutsch (lex.*); sonst die Richtung aus varomik.cfg im\n"
    "                   aktuellen Verzeichnis, ohne sie Deutsch\n"
    "  --inflect        auch Einträge, die bis zu drei Buchstaben kürzer als das Wort\n"
    "                   sind, wenn der Rest eine Endung ist (gebeugte Formen)\n"
    "  --no-inflect     nur ganze Wörter; ohne beide Angaben die Einstellung aus\n"
    "                   varomik.cfg\n"
    "  --dir VERZ       Wörterbuchverzeichnis; sonst das aus varomik.cfg, ohne sie ./wb\n"
    "  --format=tsv     vor den Feldern die Nummer der Eingabezeile (ab 1)\n"
    "  --format=json    je Ergebnis ein JSON-Objekt mit line, key, area, types, note\n"
    "                   und translations\n"
    "  --help           diese Hilfe anzeigen und beenden\n"
    "  --version        Versionsangabe anzeigen und beenden\n"
    "\n"
    "Ausgabe (UTF-8) je gefundenem Eintrag eine Zeile mit Tabulatoren:\n"
    "  Schlüssel, Bereich, Wortarten, Anmerkung, Übersetzungen (durch / getrennt)\n"
    "Ein unbekanntes Wort steht mit ? als Bereich und leeren Feldern da; nach ihm stehen\n"
    "die nächstliegenden Einträge (Tippfehler, ae für ä …) mit ~ als Bereich. Eine Zeile\n"
    "ohne Wort steht mit ? als Bereich da (sie zählt nicht als unbekannt): jede\n"
    "Eingabezeile hat ihre Antwort.\n"
    "  --suggest        diese Vorschläge auch für die Zeilen der Standardeingabe\n"
    "\n"
    "Mit --translate wird die Textdatei übersetzt wie von \"Text übersetzen\", ohne\n"
    "Bildschirm und ohne varomik.tmp und unbek.lst anzurühren; die Übersetzung geht auf die\n"
    "Standardausgabe, in der Kodierung der Textdatei (UTF-8, Latin-1/Windows-1252 oder\n"
    "CP437). Die Umbruch-Einstellungen kommen aus varomik.cfg.\n"
    "  --all            alle Übersetzungen in eckigen Klammern (\"alle \"); sonst die erste\n"
    "  --unknown        die unbekannten Wörter, sortiert, auf die Standardfehlerausgabe,\n"
    "                   dann die Segmente aus dem Übersetzungsspeicher: genau, ähnlich\n"
    "  --memory TMX     der Übersetzungsspeicher; sonst varomik.tmx im aktuellen\n"
    "                   Verzeichnis: Segmente, die er hält, bekommen seine Übersetzung\n"
    "  --no-memory      ohne Übersetzungsspeicher\n"
    "  --area NAME      die Übersetzungen des Fachgebiets zuerst: EDV, Technik, Recht,\n"
    "                   Wirtschaft, Medizin, Natur oder keines; sonst das in fachgeb.cfg\n"
    "                   im aktuellen Verzeichnis eingestellte\n"
    "  --quiet, -q      kein Fortschritt; sonst zeigt ein großer Text ihn auf einer\n"
    "                   Standardfehlerausgabe, die ein Terminal ist, wenn die\n"
    "                   Übersetzung in eine Datei oder Pipe geht\n"
    "Ein langer Text lässt sich mit GNU parallel auf viele Kerne verteilen (vdict(1)):\n"
    "  parallel --pipe -k --recend '\\n\\n' vdict --translate /dev/stdin\n"
    "\n"
    "Der Übersetzungsspeicher (TMX 1.4b, UTF-8):\n"
    "  --tmx-import DATEI  eine TMX-Datei in den Speicher übernehmen (die neuere\n"
    "                   Übersetzung eines Segments bleibt)\n"
    "  --tmx-export DATEI  den Speicher in eine TMX-Datei schreiben\n"
    "  --glossary DATEI die eigenen Einträge der Richtung als Glossar (Tabulatoren,\n"
    "                   UTF-8)\n"
    "\n"
    "Suche im ganzen Wörterbuch der Richtung, ohne Rücksicht auf Groß- und\n"
    "Kleinschreibung; die Einträge erscheinen wie beim Nachschlagen:\n"
    "  --search TEXT    Einträge, die TEXT irgendwo enthalten\n"
    "  --word TEXT      Einträge, die TEXT als ganzes Wort enthalten\n"
    "  --regex TEXT     Einträge, auf die der reguläre Ausdruck TEXT passt (POSIX,\n"
    "                   erweitert)\n"
    "  --in FELD        keys: nur Schlüssel, translations: nur Übersetzungen, all:\n"
    "                   beide (ohne Angabe)\n"
    "  --reverse        die Wörter von der anderen Seite: Einträge, deren\n"
    "                   Übersetzungen sie als ganze Wörter enthalten, die genau\n"
    "                   passenden zuerst\n"
    "\n"
    "Rückgabewert:\n"
    "  0  alles gefunden\n"
    "  1  unbekannte Wörter; bei der Suche: nichts gefunden\n"
    "  2  Wörterbuch fehlt oder ist beschädigt\n"
    "  3  Textdatei fehlt, ist leer oder keine gewöhnliche Datei (--translate); ein\n"
    "     Übersetzungsspeicher oder eine TMX-Datei ist nicht lesbar\n"
    "  4  falscher Aufruf, fehlerhafter regulärer Ausdruck\n"
    "  5  Ausgabe nicht schreibbar\n"
    "Ein Signal (SIGINT, SIGTERM, SIGHUP) beendet vdict nach dem Aufräumen mit diesem Signal.\n";

// A field of the dictionary as UTF-8, every character as the glyph the screen shows:
// control characters (an ESC that would drive the terminal, a tab that would split the
// line) come out as the symbols they stand for. The glyphs' UTF-8 forms are made once.
void AppendUtf8(std::string& out, std::string_view cp437) {
  static const std::array<std::string, 256> kGlyphs = [] {
    std::array<std::string, 256> glyphs;
    for (int c = 0; c < 256; ++c)
      platform::AppendUtf8(glyphs[c], platform::Cp437Glyph(static_cast<uint8_t>(c)));
    return glyphs;
  }();
  for (size_t i = 0; i < cp437.size();) {
    size_t plain = i;  // printable ASCII is the same in UTF-8
    while (plain < cp437.size() && cp437[plain] >= 32 && cp437[plain] < 127) ++plain;
    out.append(cp437, i, plain - i);
    if (plain < cp437.size()) out += kGlyphs[static_cast<uint8_t>(cp437[plain++])];
    i = plain;
  }
}

// Key, area, word types, note and translations (CP437) as a line: tab-separated, UTF-8.
void AppendFields(std::string& out, const std::array<std::string_view, 5>& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    AppendUtf8(out, fields[i]);
    out += i + 1 == fields.size() ? '\n' : '\t';
  }
}

}  // namespace

std::string DictionaryForm(std::string_view utf8, std::vector<size_t>& offsets) {
  offsets.clear();
  bool ascii = true;
  for (char c : utf8) ascii = ascii && static_cast<uint8_t>(c) < 0x80;
  if (ascii) return std::string(utf8);
  std::string form;
  for (size_t pos = 0; pos < utf8.size();) {
    size_t at = pos;
    char32_t u = platform::TakeUtf8(utf8, pos);
    int exact = u < 0x80 ? static_cast<int>(u) : platform::UnicodeToCp437(u);
    if (exact >= 0)
      form += static_cast<char>(exact);
    else if (platform::IsWordCharacter(u))
      form += kLackingLetter;
    else
      form += platform::Utf8ToCp437(utf8.substr(at, pos - at));
    offsets.resize(form.size(), at);
  }
  offsets.push_back(utf8.size());
  return form;
}

void AppendEntry(std::string& out, const dictionary::DictionaryEntry& e, const char* area) {
  AppendFields(out, {e.EntryKey, area != nullptr ? std::string_view(area) : e.EntryArea,
                     e.EntryTypes, e.EntryNote, e.EntryTranslations});
}

namespace {

std::string Utf8(const std::string& cp437) {
  std::string out;
  AppendUtf8(out, cp437);
  return out;
}

// A long text in pieces of at most kMaxTextLength characters, each ending at a blank
// where the text goes on (a single longer word is split where it must be).
std::vector<std::string_view> Pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  size_t at = 0;
  while (text.size() - at > dictionary::kMaxTextLength) {
    size_t end = text.rfind(' ', at + dictionary::kMaxTextLength);
    if (end == std::string_view::npos || end <= at) end = at + dictionary::kMaxTextLength;
    pieces.push_back(text.substr(at, end - at));
    at = end;
  }
  pieces.push_back(text.substr(at));
  return pieces;
}

// Standard input is read, and the output written, in pieces of this size: a call of the
// stream for every character or line costs more than the lookup.
constexpr size_t kPiece = 1 << 16;

// What the lookups of some text give: the output lines, whether every word was found, and
// whether they stopped at a letter file that could not be used; the format of the output
// and the number of the input line looked up.
struct Lookups {
  std::string output;
  bool allFound = true;
  bool stopped = false;
  bool suggest = false;  // the nearest keys follow an unknown word
  Format format = Format::Plain;
  size_t line = 1;
  // The line being looked up as given (UTF-8), its form in CP437 and, for each byte of
  // that form, the offset of its character in the line (empty when the line is ASCII).
  std::string_view lineUtf8;
  std::string_view lineForm;
  std::vector<size_t> lineOffsets;
};

// The line in CP437 for the look-up (DictionaryForm); r.lineForm is the result,
// r.lineOffsets where each of its bytes came from.
std::string LookupForm(Lookups& r, std::string_view utf8) {
  r.lineUtf8 = utf8;
  return DictionaryForm(utf8, r.lineOffsets);
}

// The text a word of the line's form stands for, as it was given.
std::string_view GivenText(const Lookups& r, std::string_view word) {
  if (r.lineOffsets.empty()) return word;
  auto from = static_cast<size_t>(word.data() - r.lineForm.data());
  size_t begin = r.lineOffsets[from], end = r.lineOffsets[from + word.size()];
  return r.lineUtf8.substr(begin, end - begin);
}

// A field as a JSON string. The fields are UTF-8 whose control characters are glyphs
// already, so only the quote and the backslash need an escape.
void AppendJsonString(std::string& out, std::string_view cp437) {
  std::string utf8;
  AppendUtf8(utf8, cp437);
  out += '"';
  for (char c : utf8) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
}

// One result line: key, area, word types, note and translations (CP437); `givenKey`, when
// not empty, is the key as the user gave it (UTF-8), for a word the dictionary cannot hold.
void AppendResult(Lookups& r, const std::array<std::string_view, 5>& fields,
                  std::string_view givenKey = {}) {
  if (r.format == Format::Json) {
    static constexpr const char* kNames[] = {"key", "area", "types", "note", "translations"};
    r.output += "{\"line\":" + std::to_string(r.line);
    for (size_t i = 0; i < fields.size(); ++i) {
      r.output += std::string(",\"") + kNames[i] + "\":";
      if (i == 0 && !givenKey.empty()) {
        r.output += '"';
        for (char c : givenKey) {
          if (c == '"' || c == '\\') r.output += '\\';
          r.output += c;
        }
        r.output += '"';
      } else {
        AppendJsonString(r.output, fields[i]);
      }
    }
    r.output += "}\n";
    return;
  }
  if (r.format == Format::Tsv) r.output += std::to_string(r.line) + '\t';
  if (givenKey.empty()) {
    AppendFields(r.output, fields);
    return;
  }
  r.output += givenKey;
  r.output += '\t';
  AppendFields(r.output, {fields[1], fields[2], fields[3], fields[4], {}});
  r.output.pop_back();  // the empty fifth field's line end: the fields are one fewer
  r.output.pop_back();
  r.output += '\n';
}

// What looking a word up gave: its entry, nothing, or a letter file that cannot be used.
enum class Outcome { Found, Unknown, Stop };

// The entries of the keys nearest to the word `text` begins with, marked "~".
void AppendSuggestions(Lookups& r, std::string_view text) {
  for (const std::string& key : dictionary::SuggestKeys(text, {})) {
    bool opened = dictionary::OpenLetterFile(key[0]).error == dictionary::DictionaryError::None;
    if (opened && dictionary::LookupEntry(key)) {
      const dictionary::DictionaryEntry& e = dictionary::CurrentEntry;
      AppendResult(r, {e.EntryKey, "~", e.EntryTypes, e.EntryNote, e.EntryTranslations});
    }
  }
}

// The entries the base forms and the compound parts give for the words the letter files
// lack, kept for the run: a text repeats its words, and asking the morphology dictionary
// and trying every split of a compound costs many times a lookup. What they give depends
// on the word's first run of letters alone, which is the key. The threads that look up
// side by side share it: they find a word it lacks in the prepared letter files, each on
// its own, and the first to be done keeps it.
class Fallbacks {
 public:
  // The entry for the word `text` begins with, into `entry`; false when there is none.
  // `prepared`: from the letter files PrepareLetterFiles read, as LookupPrepared.
  bool Find(std::string_view text, dictionary::DictionaryEntry& entry, bool prepared) {
    size_t run = 0;
    while (run < text.size() && dictionary::IsLetter(static_cast<uint8_t>(text[run]))) ++run;
    std::string word(text.substr(0, run));
    {
      std::shared_lock reading(mutex_);
      if (auto known = known_.find(word); known != known_.end()) return Give(known->second, entry);
    }
    std::optional<dictionary::DictionaryEntry> found;
    if (prepared) {
      if (dictionary::LookupBaseFormsPrepared(word, entry) ||
          dictionary::LookupCompoundPrepared(word, entry))
        found = entry;
    } else if (dictionary::LookupBaseForms(word, {}) || dictionary::LookupCompound(word, {})) {
      found = dictionary::CurrentEntry;
    }
    std::unique_lock writing(mutex_);
    // The memory stays bounded on a text of ever new words.
    if (known_.size() >= kMostWords) known_.clear();
    return Give(known_.emplace(std::move(word), std::move(found)).first->second, entry);
  }

 private:
  static constexpr size_t kMostWords = 1 << 16;

  static bool Give(const std::optional<dictionary::DictionaryEntry>& known,
                   dictionary::DictionaryEntry& entry) {
    if (known) entry = *known;
    return known.has_value();
  }

  std::shared_mutex mutex_;
  std::unordered_map<std::string, std::optional<dictionary::DictionaryEntry>> known_;
};

// One text: letters begin words; a word whose initial has no letter file in the
// direction is unknown. `find(text, entry)` looks the start of the text up.
template <typename Find>
void LookUpText(Lookups& r, std::string_view text, Find& find) {
  while (!text.empty() && !r.stopped) {
    auto first = static_cast<uint8_t>(text[0]);
    if (!dictionary::IsLetter(first) && text[0] != kLackingLetter) {
      text.remove_prefix(1);
      continue;
    }
    // A word with a letter the dictionary cannot hold is unknown whole, as it was given.
    size_t wordEnd = std::min(text.find(' '), text.size());
    if (text.substr(0, wordEnd).find(kLackingLetter) != std::string_view::npos) {
      std::string_view word = text.substr(0, wordEnd);
      AppendResult(r, {word, "?", "", "", ""}, GivenText(r, word));
      r.allFound = false;
      text.remove_prefix(std::min(wordEnd + 1, text.size()));
      continue;
    }
    dictionary::DictionaryEntry* e = nullptr;
    Outcome outcome = dictionary::IsInitialLetter(first) ? find(text, e) : Outcome::Unknown;
    if (outcome == Outcome::Stop) {
      r.stopped = true;
      return;
    }
    if (outcome == Outcome::Found) {
      if (!state::GermanToEnglish() && text.substr(e->EntryKey.size()).starts_with("'s"))
        e->EntryKey = state::Cut(e->EntryKey + "'s", dictionary::kMaxKeyLength);
      AppendResult(r,
                   {e->EntryKey, e->EntryArea, e->EntryTypes, e->EntryNote, e->EntryTranslations});
      text.remove_prefix(std::min(e->EntryKey.size(), text.size()));
    } else {
      size_t blank = text.find(' ');
      AppendResult(r, {text.substr(0, blank), "?", "", "", ""});
      r.allFound = false;
      if (r.suggest) AppendSuggestions(r, text);
      text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    }
  }
}

// One line of input, in UTF-8. A line without a word gives a line too, with "?" as its
// area, so that every line of the input has its answer: the output lines up with it.
template <typename Find>
void LookUpLine(Lookups& r, std::string_view utf8, Find& find) {
  std::string text = LookupForm(r, utf8);
  r.lineForm = text;
  size_t before = r.output.size();
  for (std::string_view piece : Pieces(text)) LookUpText(r, piece, find);
  if (r.output.size() == before && !r.stopped) {
    size_t first = text.find_first_not_of(" \r");
    std::string_view shown =
        first == std::string::npos
            ? std::string_view()
            : std::string_view(text).substr(first, text.find_last_not_of(" \r") + 1 - first);
    AppendResult(r, {shown, "?", "", "", ""});
  }
}

// Lines that end in LF, the last perhaps not; r.line counts them.
template <typename Find>
void LookUpLines(Lookups& r, std::string_view lines, Find& find) {
  for (size_t from = 0; from < lines.size() && !r.stopped; ++r.line) {
    size_t end = std::min(lines.find('\n', from), lines.size());
    LookUpLine(r, lines.substr(from, end - from), find);
    from = end + 1;
  }
}

// Lines looked up side by side are cut into shares of about this size. Their output,
// about ten times as long, is held until it is written in the order of the lines: two
// shares a thread are looked up at a time.
constexpr size_t kShare = 1 << 14;
constexpr size_t kSharesAThread = 2;

// The lines of `text` cut at line ends into shares, each looked up by one of `threads`
// threads in the letter files PrepareLetterFiles read, with the inflection allowance,
// base forms and compounds when `inflected`; the output goes to `out` in the order of the
// text, and `r` learns whether all was found and the number of the next line. Returns how
// much of the text is done: all of it, or the shares before the first that came to a
// letter file not at hand, which the ordinary lookup takes over.
size_t LookUpSideBySide(std::string_view text, Lookups& r, size_t threads, bool inflected,
                        Fallbacks& fallbacks, std::ostream& out) {
  std::vector<std::string_view> shares;
  std::vector<Lookups> results;
  size_t line = r.line;
  for (size_t from = 0; from < text.size();) {
    size_t end = std::min(text.find('\n', std::min(from + kShare, text.size() - 1)), text.size() - 1);
    shares.push_back(text.substr(from, end + 1 - from));
    results.push_back({.format = r.format, .line = line});
    line += static_cast<size_t>(std::count(shares.back().begin(), shares.back().end(), '\n')) +
            (text[end] == '\n' ? 0 : 1);
    from = end + 1;
  }
  std::atomic<size_t> next = 0;
  auto work = [&] {
    dictionary::DictionaryEntry entry;
    auto find = [&](std::string_view word, dictionary::DictionaryEntry*& found) {
      switch (dictionary::LookupPrepared(word, entry, inflected)) {
        case dictionary::PreparedLookup::Found:
          found = &entry;
          return Outcome::Found;
        case dictionary::PreparedLookup::NotFound:
          if (!inflected || !fallbacks.Find(word, entry, true)) return Outcome::Unknown;
          found = &entry;
          return Outcome::Found;
        default:
          return Outcome::Stop;
      }
    };
    for (size_t i; (i = next++) < shares.size();) LookUpLines(results[i], shares[i], find);
  };
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < std::min(threads, shares.size()); ++i) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  size_t done = 0;
  for (size_t i = 0; i < shares.size() && !results[i].stopped; ++i) {
    out.write(results[i].output.data(), static_cast<std::streamsize>(results[i].output.size()));
    r.allFound &= results[i].allFound;
    r.line = results[i].line;
    done += shares[i].size();
  }
  return done;
}

int RunLookup(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  ChooseDictionary(options);
  if (!dictionary::LoadIndex()) {
    // A path on a drive that does not exist has no host form: it is shown as it stands.
    std::string host = platform::HostPath(dictionary::IndexFilePath());
    err << "vdict: Indexdatei nicht auffindbar oder beschädigt: "
        << (host.empty() ? Utf8(dictionary::IndexFilePath()) : host) << "\n";
    return kDictionaryMissing;
  }
  Lookups r;
  r.suggest = !options.words.empty() || options.suggest;
  r.format = options.format;
  dictionary::DictionaryFault stop;  // the letter file that stopped the lookups
  Fallbacks fallbacks;
  dictionary::DictionaryEntry fallback;
  // The ordinary lookup, with the inflection allowance and base forms as set.
  auto find = [&](std::string_view text, dictionary::DictionaryEntry*& entry) {
    char initial = text[0];
    if (dictionary::DictionaryFault fault = dictionary::OpenLetterFile(initial); fault.Failed()) {
      stop = std::move(fault);
      return Outcome::Stop;
    }
    entry = &dictionary::CurrentEntry;
    if (dictionary::LookupEntry(text)) return Outcome::Found;
    if (!state::Settings.InflectedForms || !fallbacks.Find(text, fallback, false))
      return Outcome::Unknown;
    entry = &fallback;
    return Outcome::Found;
  };
  auto write = [&] {
    out.write(r.output.data(), static_cast<std::streamsize>(r.output.size()));
    r.output.clear();
  };
  if (!options.words.empty()) {
    std::string text;
    for (const std::string& word : options.words) text += (text.empty() ? "" : " ") + word;
    LookUpLine(r, text, find);
  } else {
    // An input that fills the first block is long: it comes to every letter, so their files
    // are read at once, side by side, and without suggestions (which read the keys of
    // several letters) its lines are looked up side by side too.
    std::string pending, block(kPiece, '\0');
    bool first = true, sideBySide = false;
    size_t threads = std::min<size_t>(std::thread::hardware_concurrency(), 16);
    // Once the output cannot be written, nothing more is looked up (the status tells it).
    while (!r.stopped && out) {
      std::streamsize got = in.rdbuf()->sgetn(block.data(), static_cast<std::streamsize>(block.size()));
      bool atEnd = got <= 0;
      if (first && got == static_cast<std::streamsize>(block.size())) {
        dictionary::PrepareLetterFiles();
        sideBySide = threads > 1 && !r.suggest;
      }
      first = false;
      if (!atEnd) pending.append(block, 0, static_cast<size_t>(got));
      // The complete lines are looked up, at the end all that is left.
      size_t ready = atEnd ? pending.size() : pending.rfind('\n') + 1;
      if (sideBySide && ready > 0 && (atEnd || ready >= threads * kSharesAThread * kShare)) {
        size_t done = LookUpSideBySide(std::string_view(pending).substr(0, ready), r, threads,
                                       state::Settings.InflectedForms, fallbacks, out);
        sideBySide = done == ready;  // otherwise the ordinary lookup tells what is missing
        pending.erase(0, done);
        ready -= done;
      }
      if (!sideBySide) {
        LookUpLines(r, std::string_view(pending).substr(0, ready), find);
        pending.erase(0, ready);
        write();
      }
      if (atEnd) break;
    }
  }
  write();
  if (r.stopped) {
    const char* why = "nicht auffindbar";
    switch (stop.error) {
      case dictionary::DictionaryError::LetterFileUnreadable:
        why = "nicht lesbar";
        break;
      case dictionary::DictionaryError::LetterFileTooLarge:
        why = "zu groß";
        break;
      case dictionary::DictionaryError::LetterFileDamaged:
        why = "beschädigt";
        break;
      default:
        break;
    }
    err << "vdict: Wörterbuchdatei " << why << ": " << platform::HostPath(stop.file) << "\n";
    return kDictionaryMissing;
  }
  return r.allFound ? kAllFound : kSomeUnknown;
}

}  // namespace

int Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  int status = kUsageError;
  switch (options.mode) {
    case Mode::Help:
      out << kHelp;
      status = kAllFound;
      break;
    case Mode::Lookup:
      status = RunLookup(options, in, out, err);
      break;
    case Mode::Translate:
      status = RunTranslate(options, out, err);
      break;
    case Mode::Memory:
      status = RunMemory(options, err);
      break;
    case Mode::Glossary:
      status = RunGlossary(options, err);
      break;
    case Mode::Search:
    case Mode::Reverse:
      status = RunSearch(options, out, err);
      break;
  }
  out.flush();
  if (!out) {
    err << "vdict: Fehler beim Schreiben der Ausgabe !\n";
    return kOutputFailed;
  }
  return status;
}

}  // namespace vdict
