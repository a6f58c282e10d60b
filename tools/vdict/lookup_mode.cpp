// The lookup mode: the text is taken apart as the word translation does it, the longest
// key at each word and the rest of the text going on.
#include <array>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <vector>

#include "config/settings_file.h"
#include "dictionary/base_forms.h"
#include "dictionary/compound_words.h"
#include "dictionary/entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "vdict.h"

namespace vdict {

void ChooseDictionary(const Options& options) {
  state::ProgramDirectory = platform::CurrentDirectory();
  if (state::ProgramDirectory.back() != '\\') state::ProgramDirectory += '\\';
  state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
  state::Settings.DictionaryDirectory = state::ProgramDirectory + "wb\\";
  config::ReadSettingsLines();
  if (!state::FailureFlag) config::ApplySettings();
  state::FailureFlag = false;
  if (options.from) state::Settings.TranslationDirection = *options.from;
  if (!options.dir.empty()) {
    std::string dir =
        platform::DosPathOf(std::filesystem::absolute(options.dir).lexically_normal().string());
    state::Settings.DictionaryDirectory = dir.back() == '\\' ? dir : dir + "\\";
  }
  if (options.inflect) state::Settings.InflectedForms = *options.inflect;
}

namespace {

constexpr const char* kHelp =
    "Aufruf: vdict [--from de|en] [--inflect|--no-inflect] [--dir VERZEICHNIS] [WÖRTER …]\n"
    "        vdict --translate DATEI [--all] [--unknown] [--from de|en]\n"
    "              [--inflect|--no-inflect] [--dir VERZEICHNIS]\n"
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
    "\n"
    "Ausgabe (UTF-8) je gefundenem Eintrag eine Zeile mit Tabulatoren:\n"
    "  Schlüssel, Bereich, Wortarten, Anmerkung, Übersetzungen (durch / getrennt)\n"
    "Ein unbekanntes Wort steht mit ? als Bereich und leeren Feldern da.\n"
    "\n"
    "Mit --translate wird die Textdatei übersetzt wie von \"Text übersetzen\", ohne\n"
    "Bildschirm und ohne varomik.tmp und unbek.lst anzurühren; die Übersetzung geht auf die\n"
    "Standardausgabe, in der Kodierung der Textdatei (UTF-8, Latin-1/Windows-1252 oder\n"
    "CP437). Die Umbruch-Einstellungen kommen aus varomik.cfg.\n"
    "  --all            alle Übersetzungen in eckigen Klammern (\"alle \"); sonst die erste\n"
    "  --unknown        die unbekannten Wörter, sortiert, auf die Standardfehlerausgabe\n"
    "\n"
    "Rückgabewert:\n"
    "  0  alles gefunden\n"
    "  1  unbekannte Wörter\n"
    "  2  Wörterbuch fehlt oder ist beschädigt\n"
    "  3  Textdatei fehlt, ist leer oder keine gewöhnliche Datei (--translate)\n"
    "  4  falscher Aufruf\n"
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

// The output is gathered and written in pieces of this size: a write to the stream for
// every line costs more than the lookup that found it.
constexpr size_t kOutputPiece = 1 << 16;

struct Query {
  std::ostream& out;
  std::string output;  // what is not written yet
  bool allFound = true;
  bool dictionaryMissing = false;
  std::string missingLetterFile;  // DOS path
  dictionary::LetterFileProblem problem = dictionary::LetterFileProblem::None;
};

void WriteOutput(Query& q) {
  q.out.write(q.output.data(), static_cast<std::streamsize>(q.output.size()));
  q.output.clear();
}

void Print(Query& q) {
  if (q.output.size() >= kOutputPiece) WriteOutput(q);
}

void PrintUnknown(Query& q, std::string_view word) {
  AppendUtf8(q.output, word);
  q.output += "\t?\t\t\t\n";
  q.allFound = false;
  Print(q);
}

// One text: letters begin words; a word whose initial has no letter file in the
// direction is unknown.
void LookUpText(Query& q, std::string_view text) {
  while (!text.empty() && !q.dictionaryMissing) {
    auto first = static_cast<uint8_t>(text[0]);
    if (!dictionary::IsLetter(first)) {
      text.remove_prefix(1);
      continue;
    }
    bool found = false;
    if (dictionary::IsInitialLetter(first)) {
      if (!dictionary::OpenLetterFile(static_cast<char>(first))) {
        q.dictionaryMissing = true;
        q.problem = dictionary::LastLetterFileProblem();
        q.missingLetterFile = dictionary::LetterFilePath(static_cast<char>(first));
        return;
      }
      found = dictionary::LookupEntry(text) || dictionary::LookupBaseForms(text) ||
              dictionary::LookupCompound(text);
    }
    if (found) {
      auto& e = dictionary::CurrentEntry;
      if (!state::GermanToEnglish() && text.substr(e.EntryKey.size()).starts_with("'s"))
        e.EntryKey = state::Cut(e.EntryKey + "'s", dictionary::kMaxKeyLength);
      for (const std::string* field :
           {&e.EntryKey, &e.EntryArea, &e.EntryTypes, &e.EntryNote, &e.EntryTranslations}) {
        AppendUtf8(q.output, *field);
        q.output += field == &e.EntryTranslations ? '\n' : '\t';
      }
      Print(q);
      text.remove_prefix(std::min(e.EntryKey.size(), text.size()));
    } else {
      size_t blank = text.find(' ');
      PrintUnknown(q, text.substr(0, blank));
      text.remove_prefix(blank == std::string_view::npos ? text.size() : blank + 1);
    }
  }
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
  Query q{out};
  auto lookUp = [&](std::string_view utf8) {
    std::string text = platform::Utf8ToCp437(utf8);
    for (std::string_view piece : Pieces(text)) LookUpText(q, piece);
  };
  if (!options.words.empty()) {
    std::string text;
    for (const std::string& word : options.words) text += (text.empty() ? "" : " ") + word;
    lookUp(text);
  } else {
    // Standard input is read in blocks and taken apart into lines here: reading it line by
    // line through the stream would cost a call for every character.
    std::string pending, block(kOutputPiece, '\0');
    bool prepared = false;
    while (!q.dictionaryMissing) {
      std::streamsize got = in.rdbuf()->sgetn(block.data(), static_cast<std::streamsize>(block.size()));
      if (got <= 0) break;
      // An input that fills a block comes to every letter: their files are read at once,
      // side by side.
      if (!prepared && static_cast<size_t>(got) == block.size()) dictionary::PrepareLetterFiles();
      prepared = true;
      pending.append(block, 0, static_cast<size_t>(got));
      size_t from = 0;
      for (size_t end; !q.dictionaryMissing && (end = pending.find('\n', from)) != std::string::npos;
           from = end + 1)
        lookUp(std::string_view(pending).substr(from, end - from));
      pending.erase(0, from);
    }
    if (!q.dictionaryMissing && !pending.empty()) lookUp(pending);
  }
  WriteOutput(q);
  if (q.dictionaryMissing) {
    const char* why = "nicht auffindbar";
    switch (q.problem) {
      case dictionary::LetterFileProblem::Unreadable:
        why = "nicht lesbar";
        break;
      case dictionary::LetterFileProblem::TooLarge:
        why = "zu groß";
        break;
      case dictionary::LetterFileProblem::Damaged:
        why = "beschädigt";
        break;
      default:
        break;
    }
    err << "vdict: Wörterbuchdatei " << why << ": " << platform::HostPath(q.missingLetterFile)
        << "\n";
    return kDictionaryMissing;
  }
  return q.allFound ? kAllFound : kSomeUnknown;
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
  }
  out.flush();
  if (!out) {
    err << "vdict: Fehler beim Schreiben der Ausgabe !\n";
    return kOutputFailed;
  }
  return status;
}

}  // namespace vdict
