// wb_files — the dictionary unpacker: run in the dictionary directory, it writes the
// letter files and index files of both directions there, from the Debian word list
// trans-de-en when it is installed, otherwise from the sample dictionary.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "dictionary/subject_areas.h"
#include "dictionary_build.h"
#include "entry_spill.h"
#include "platform/cp437.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "platform/installation.h"
#include "platform/program_information.h"
#include "platform/progress_line.h"
#include "state/settings.h"
#include "store/line_list.h"
#include "word_list.h"

namespace {

constexpr const char* kWordList = "/usr/share/trans/de-en";
constexpr const char* kSampleGermanToEnglish = "beispiel_dic.txt";
constexpr const char* kSampleEnglishToGerman = "beispiel_lex.txt";
// Function words and verb forms the word list lacks, merged with every word list.
constexpr const char* kCoreVocabulary = "grundwortschatz.txt";

constexpr const char* kHelp =
    "Aufruf: wb_files [--source DATEI | --sample]\n"
    "\n"
    "Schreibt die Wörterbuchdateien beider Richtungen (dic.a … dic.ö, lex.a … lex.z),\n"
    "die Indexdateien dic.idx und lex.idx und die Übersetzungen der Fachgebiete,\n"
    "fachgeb.dic und fachgeb.lex, in das aktuelle Verzeichnis.\n"
    "\n"
    "  (ohne Angabe)    aus /usr/share/trans/de-en (Paket trans-de-en), wenn\n"
    "                   vorhanden, sonst aus dem Beispielwörterbuch\n"
    "  --source DATEI   aus einer Wortliste im Format von trans-de-en\n"
    "                   (einer Wortliste wird der Grundwortschatz grundwortschatz.txt\n"
    "                   hinzugefügt)\n"
    "  --sample         aus dem Beispielwörterbuch (beispiel_dic.txt, beispiel_lex.txt)\n"
    "  --haeufigkeit    statt des Wörterbuchs die Häufigkeitslisten des Vokabel-\n"
    "                   trainers, haeufig.dic und haeufig.lex, aus der Wortliste\n"
    "  --help           diese Hilfe anzeigen und beenden\n"
    "  --version        Versionsangabe anzeigen und beenden\n"
    "\n"
    "Das Wörterbuch entsteht in einem Verzeichnis .wb.neu.* daneben und ersetzt das\n"
    "alte als Ganzes, wenn es vollständig ist; eine Wortliste ohne Einträge ersetzt\n"
    "nichts. Solange es entsteht, ist das Verzeichnis für andere Schreiber gesperrt.\n"
    "\n"
    "Rückgabewert 0 bei Erfolg, 1 bei einem Fehler.\n";

// The delivered data files: next to the program, in an installation's data directory,
// else in the source tree's data folder.
std::filesystem::path SampleFile(const char* name) {
  std::error_code ignored;
  for (const std::string& directory : platform::DeliveredDirectories())
    if (std::filesystem::exists(std::filesystem::path(directory) / name, ignored))
      return std::filesystem::path(directory) / name;
  return std::filesystem::path(VAROMIK_DATA_DIR) / name;
}

// How far the build has come, on a terminal's standard error. It is cleared before
// anything else is written, so that it never mixes with a message or the report.
platform::ProgressLine& Progress() {
  static platform::ProgressLine line;
  return line;
}
std::ostream& Err() {
  Progress().Clear();
  return std::cerr;
}
std::ostream& Out() {
  Progress().Clear();
  return std::cout;
}

// A direction's entries merged by key, then its letter files written, each counted.
bool BuildDirection(state::Direction direction, const std::string& name,
                    wb_files::EntrySpill& entries, wb_files::DirectionReport& report,
                    std::string& error) {
  Progress().Show("wb_files: " + name + ", Einträge ordnen ...");
  std::vector<std::string> merged;
  if (!entries.ForEachMerged(direction == state::Direction::GermanToEnglish,
                             [&merged](std::vector<std::string>&& part) {
                               merged.insert(merged.end(), std::make_move_iterator(part.begin()),
                                             std::make_move_iterator(part.end()));
                             })) {
    error = "Zwischendatei nicht lesbar";
    return false;
  }
  return wb_files::BuildDirection(direction, merged, report, error, [&name](int done, int total) {
    Progress().Show("wb_files: " + name + ", Datei " + std::to_string(done) + " von " +
                    std::to_string(total));
  });
}

// A word list is an ordinary file or a stream (standard input, a pipe); a directory or a
// file that cannot be read to its end is none.
bool ReadWordList(const std::string& path, std::vector<std::string>& lines) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  return !in.bad();
}

// The lines of a word list that were left out, on standard error; the build goes on.
void ReportLeftOut(const std::vector<size_t>& numbers, const std::string& file) {
  for (size_t number : numbers)
    Err() << "wb_files: " << file << ", Zeile " << number << ": mehr als "
          << wb_files::kMostPairsInALine << " Synonympaare, übergangen\n";
}

// Entry lines as they stand, one per line (CR LF or LF), empty lines left out.
bool ReadEntryLines(const std::filesystem::path& path, std::vector<wb_files::Entry>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back({line, 0});
  }
  return true;
}

// The subject file of a direction in the dictionary directory being built, its lines
// sorted, each once; empty for a dictionary without labels.
bool WriteSubjectFile(state::Direction direction, std::vector<std::string> lines,
                      std::string& error) {
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::string bytes;
  for (const std::string& line : lines) bytes += (bytes.empty() ? "" : "\r\n") + line;
  std::string path =
      state::Settings.DictionaryDirectory + std::string(dictionary::SubjectFileName(direction));
  if (platform::ReplaceFileContents(path, bytes)) return true;
  platform::IOResult();  // reported in `error`
  error = "Fehler beim Schreiben: " + platform::Cp437ToUtf8(path);
  return false;
}

void Report(const char* direction, const wb_files::DirectionReport& r) {
  Out() << direction << ": " << r.entries << " Einträge; größte Datei " << r.largestFile << " mit "
        << r.largestEntries << " Einträgen (" << r.largestBytes << " Bytes)\n";
}

}  // namespace

// The trainer's two frequency lists in the current directory.
bool WriteFrequencyLists(const wb_files::Commonness& counts) {
  constexpr size_t kCore = 2000, kBuilding = 6000;
  const std::string remark =
      "# H\xC3\xA4ufigkeitsliste des Vokabeltrainers, von wb_files --haeufigkeit aus der\n"
      "# Wortliste: ihre W\xC3\xB6rter nach der H\xC3\xA4ufigkeit in ihren Wendungen und\n"
      "# Beispiels\xC3\xA4tzen, 1 Grundwortschatz, 2 Aufbauwortschatz.\n";
  for (auto [name, table] : {std::pair{"haeufig.dic", &counts.german}, {"haeufig.lex", &counts.english}}) {
    std::ofstream out(name, std::ios::binary);
    out << wb_files::FrequencyList(*table, remark, kCore, kBuilding);
    if (!out.flush()) {
      Err() << "wb_files: nicht schreibbar: " << name << "\n";
      return false;
    }
    Out() << name << "\n";
  }
  return true;
}

int main(int argc, char** argv) {
  std::string source;
  bool sample = false, frequency = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h" || arg == "--version") {
      std::cout << (arg == "--version" ? platform::VersionText("wb_files") : kHelp);
      return 0;
    } else if (arg == "--sample") {
      sample = true;
    } else if (arg == "--haeufigkeit") {
      frequency = true;
    } else if (arg == "--source" && i + 1 < argc) {
      source = argv[++i];
    } else {
      Err() << "wb_files: unbekannte Angabe " << arg << "\n" << kHelp;
      return 1;
    }
  }
  if (!sample && source.empty() && std::filesystem::exists(kWordList)) source = kWordList;
  if (frequency && source.empty()) {
    std::cerr << "wb_files: --haeufigkeit braucht eine Wortliste\n";
    return 1;
  }

  // One writer at a time; taking the lock completes or throws away what an earlier,
  // stopped run left.
  std::string directory = platform::CurrentDirectory();
  platform::DirectoryLock lock;
  if (!lock.Take(directory)) {
    Err() << "wb_files: Wörterbuchverzeichnis wird schon von einem anderen Programm "
             "bearbeitet: "
          << std::filesystem::current_path().string() << "\n";
    return 1;
  }

  auto started = std::chrono::steady_clock::now();
  // The entries wait on disk until their direction is built: in memory are those of one
  // initial at a time.
  wb_files::EntrySpill spill;
  if (!spill.Ready()) {
    Err() << "wb_files: kein temporäres Verzeichnis anlegbar\n";
    return 1;
  }
  auto spilled = [&spill](wb_files::EntryLines& lines) { spill.Take(lines); };
  wb_files::EntryLines lines;
  if (!source.empty()) {
    std::vector<std::string> list;
    Progress().Show("wb_files: Wortliste lesen ...");
    if (!ReadWordList(source, list)) {
      Err() << "wb_files: Wortliste nicht lesbar: " << source << "\n";
      return 1;
    }
    Progress().Show("wb_files: Wortliste umsetzen ...");
    wb_files::Commonness counts = wb_files::CountedWords(list);
    if (frequency) return WriteFrequencyLists(counts) ? 0 : 1;
    ReportLeftOut(wb_files::ConvertWordList(list, counts, lines, spilled), source);
    list = {};  // the list's memory is the conversion's from here on
    // A dictionary is never replaced by an empty one.
    if (spill.Count() == 0) {
      Err() << "wb_files: Wortliste ergibt keine Einträge: " << source
            << " (das Wörterbuch bleibt, wie es ist)\n";
      return 1;
    }
    Out() << "Wortliste " << source << "\n";
    std::vector<std::string> core;
    if (ReadWordList(SampleFile(kCoreVocabulary).string(), core))
      ReportLeftOut(wb_files::ConvertWordList(core, counts, lines, spilled),
                    SampleFile(kCoreVocabulary).string());
    else
      Err() << "wb_files: Grundwortschatz nicht lesbar: " << SampleFile(kCoreVocabulary).string()
            << "\n";
  } else {
    auto dic = SampleFile(kSampleGermanToEnglish), lex = SampleFile(kSampleEnglishToGerman);
    if (!ReadEntryLines(dic, lines.germanToEnglish) ||
        !ReadEntryLines(lex, lines.englishToGerman)) {
      Err() << "wb_files: Beispielwörterbuch nicht lesbar: " << dic.string() << "\n";
      return 1;
    }
    Out() << "Beispielwörterbuch " << dic.parent_path().string() << "\n";
    spill.Take(lines);
  }
  if (!spill.Written()) {
    Err() << "wb_files: Zwischendatei nicht schreibbar (das Wörterbuch bleibt, wie es ist)\n";
    return 1;
  }

  platform::StagedSet staged;
  if (!staged.Begin(directory)) {
    platform::IOResult();  // reported here
    Err() << "wb_files: Verzeichnis nicht anlegbar in " << std::filesystem::current_path().string()
          << "\n";
    return 1;
  }
  state::Settings.DictionaryDirectory = staged.Directory();
  store::SharedLineList.Init();
  wb_files::DirectionReport germanToEnglish, englishToGerman;
  std::string error;
  if (!BuildDirection(state::Direction::GermanToEnglish, "Deutsch-Englisch", spill, germanToEnglish,
                      error) ||
      !BuildDirection(state::Direction::EnglishToGerman, "Englisch-Deutsch", spill, englishToGerman,
                      error)) {
    Err() << "wb_files: " << error << " (das Wörterbuch bleibt, wie es ist)\n";
    return 1;
  }
  if (!WriteSubjectFile(state::Direction::GermanToEnglish, std::move(lines.germanSubjects),
                        error) ||
      !WriteSubjectFile(state::Direction::EnglishToGerman, std::move(lines.englishSubjects),
                        error)) {
    Err() << "wb_files: " << error << " (das Wörterbuch bleibt, wie es ist)\n";
    return 1;
  }
  if (!staged.Commit()) {
    platform::IOResult();  // reported here
    Err() << "wb_files: Wörterbuch nicht an seinen Platz zu bringen (der nächste Start "
             "vollendet es)\n";
    return 1;
  }
  Report("Deutsch-Englisch", germanToEnglish);
  Report("Englisch-Deutsch", englishToGerman);
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.2f s\n", seconds);
  Out() << shown;
  return 0;
}
