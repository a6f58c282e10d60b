// vdict --translate: a text file translated on the command line, in its own encoding.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "dictionary/own_entries.h"
#include "memory/memory_file.h"
#include "platform/morphology.h"
#include "platform/termination.h"

#include "translation_fixture.h"
#include "vdict.h"

namespace {

using namespace translation_test;

struct Result {
  int status;
  std::string out, err;
};

// Collects what vdict prints and runs `atFirstText` (when there is one) as the first text
// arrives, while the translation still runs.
class WatchedOutput : public std::stringbuf {
 public:
  explicit WatchedOutput(std::function<void()> atFirstText)
      : atFirstText_(std::move(atFirstText)) {}

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    Arrived();
    return std::stringbuf::xsputn(text, count);
  }
  int_type overflow(int_type c) override {
    Arrived();
    return std::stringbuf::overflow(c);
  }

 private:
  void Arrived() {
    if (!atFirstText_) return;
    std::function<void()> run = std::move(atFirstText_);
    atFirstText_ = nullptr;
    run();
  }
  std::function<void()> atFirstText_;
};

Result Vdict(const std::vector<std::string>& args, std::function<void()> atFirstText = nullptr) {
  vdict::Options options;
  std::string error;
  if (!vdict::ParseOptions(args, options, error)) return {-1, "", error};
  std::istringstream in;
  WatchedOutput watched(std::move(atFirstText));
  std::ostream out(&watched);
  std::ostringstream err;
  int status = vdict::Run(options, in, out, err);
  return {status, watched.str(), err.str()};
}

// vdict with no file growing beyond 0 bytes, as on a full disk.
Result VdictOnAFullDisk(const std::vector<std::string>& args) {
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_IGN);
  rlimit none{0, saved.rlim_max};
  setrlimit(RLIMIT_FSIZE, &none);
  Result r = Vdict(args);
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);
  return r;
}

class VdictTranslate : public ::testing::Test {
 protected:
  void SetUp() override {
    Configure({});  // English to German, as the delivered configuration in C: says
    BuildDictionary(s, {"the*0t*der/die/das", "house of cards*0s*Kartenhaus", "big*0a*groß",
                        "is*0v*ist", "car*0s*Auto/Wagen", "garden*0s*Garten"});
    s.Dir().Write("text.txt", "The house of\r\ncards is big, the gnu ärgert.");  // UTF-8
  }
  Session s;
};

TEST_F(VdictTranslate, PrintsTheTranslationAndOnRequestTheUnknownWords) {
  Result r = Vdict({"--translate", "text.txt", "--unknown"});
  EXPECT_EQ(r.status, vdict::kSomeUnknown);
  EXPECT_EQ(r.out, "Der Kartenhaus\nist groß, der gnu ärgert.\n");
  EXPECT_EQ(r.err, "gnu\närgert\n");

  r = Vdict({"--translate", "text.txt", "--all"});
  EXPECT_EQ(r.out, "[der/die/das] Kartenhaus\nist groß, [der/die/das] gnu ärgert.\n");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(s.Dir().Exists("varomik.tmp"));
  EXPECT_FALSE(s.Dir().Exists("unbek.lst"));
}

// The subject area puts the translations its file labels first, in all modes, keeping
// their order; the area comes from fachgeb.cfg or --area, and a dictionary without the
// file or an unknown name changes nothing.
TEST_F(VdictTranslate, TheSubjectAreasTranslationsComeFirst) {
  BuildDictionary(
      s, {"the*0t*der/die/das", "file*0ssv*Akte/Feile/Datei/ablegen", "is*0v*ist", "big*0a*groß"});
  s.Dir().Write("text.txt", "The file is big.");
  EXPECT_EQ(Vdict({"--translate", "text.txt", "--area", "EDV"}).out, "Der Akte ist groß.\n");
  s.Dir().Write("wb/fachgeb.lex", "EDV*file*Datei\r\nTechnik*file*Feile\r\nEDV*big*groß");
  EXPECT_EQ(Vdict({"--translate", "text.txt", "--area", "edv"}).out, "Der Datei ist groß.\n");
  EXPECT_EQ(Vdict({"--translate", "text.txt", "--area", "Technik", "--all"}).out,
            "[der/die/das] [Feile/Akte/Datei/ablegen] ist groß.\n");
  EXPECT_EQ(Vdict({"--translate", "text.txt"}).out, "Der Akte ist groß.\n");
  s.Dir().Write("fachgeb.cfg", "EDV\r\n");
  EXPECT_EQ(Vdict({"--translate", "text.txt"}).out, "Der Datei ist groß.\n");
  EXPECT_EQ(Vdict({"--translate", "text.txt", "--area", "keines"}).out, "Der Akte ist groß.\n");
  Result r = Vdict({"--translate", "text.txt", "--area", "Kochen"});
  EXPECT_EQ(r.status, -1);
  EXPECT_NE(r.err.find("Kochen"), std::string::npos);
}

// A text of one line whose translation is longer than a mebibyte (also in code page 437,
// which the translation file holds) is printed whole, in its encoding.
TEST_F(VdictTranslate, ALineOverAMebibyteIsPrintedWhole) {
  std::string text = "The car is big,", translated = Cp437("Der Auto ist groß,");
  const std::string more = Cp437(" der Auto ist groß,");
  while (translated.size() <= (size_t{1} << 20)) {
    text += " the car is big,";
    translated += more;
  }
  std::string translation = Utf8(translated);
  s.Dir().Write("long.txt", text);
  Result r = Vdict({"--translate", "long.txt"});
  EXPECT_EQ(r.status, vdict::kAllFound) << r.err;
  EXPECT_EQ(r.out.size(), translation.size() + 1);
  EXPECT_TRUE(r.out == translation + "\n");
}

TEST_F(VdictTranslate, TheConfiguredWrapApplies) {
  std::string cfg = s.Dir().Read("varomik.cfg");
  size_t wrap = cfg.find("Umbruch");
  ASSERT_NE(wrap, std::string::npos);
  cfg[cfg.find('[', wrap) + 1] = '\xFB';  // √
  size_t width = cfg.find("72", cfg.find("Breite"));
  cfg.replace(width, 2, "12");
  s.Dir().Write("varomik.cfg", cfg);
  Result r = Vdict({"--translate", "text.txt"});
  EXPECT_EQ(r.out, "Der\nKartenhaus\nist groß,\nder gnu\närgert.\n");  // line 1 ends a paragraph
}

// Empty lines at the end of a text are lines of it too: a text cut into pieces at its
// empty lines (as `parallel --pipe --recend '\n\n'` cuts it) translates, piece by piece,
// to exactly the translation of the whole.
TEST_F(VdictTranslate, EmptyLinesAtTheEndStaySoPiecesAddUpToTheWhole) {
  const std::pair<const char*, const char*> ends[] = {
      {"The car.", "Der Auto.\n"},
      {"The car.\n", "Der Auto.\n"},
      {"The car.\n\n", "Der Auto.\n\n"},
      {"The car.\n\n\n", "Der Auto.\n\n\n"},
      {"The car.\r\n\r\nThe garden.\r\n\r\n", "Der Auto.\n\nDer Garten.\n\n"},
  };
  for (auto [text, translation] : ends) {
    s.Dir().Write("end.txt", text);
    EXPECT_EQ(Vdict({"--translate", "end.txt"}).out, translation) << '"' << text << '"';
  }

  const std::string text =
      "The house of\ncards is big.\n\nThe car is big,\nthe garden is big.\n\n\n"
      "The car.\n\nThe garden\n";
  s.Dir().Write("whole.txt", text);
  std::string whole = Vdict({"--translate", "whole.txt"}).out, pieces;
  for (size_t from = 0; from < text.size();) {
    size_t end = std::min(text.find("\n\n", from), text.size());
    end = std::min(end + 2, text.size());
    s.Dir().Write("piece.txt", text.substr(from, end - from));
    pieces += Vdict({"--translate", "piece.txt"}).out;
    from = end;
  }
  EXPECT_EQ(pieces, whole);
  EXPECT_EQ(whole,
            "Der Kartenhaus\nist groß.\n\nDer Auto ist groß,\nder Garten ist groß.\n\n\n"
            "Der Auto.\n\nDer Garten\n");
}

// The translation goes out as the text came in: Latin-1 in, Latin-1 out. The inflection
// follows the configuration unless an option says otherwise.
TEST_F(VdictTranslate, TheSourcesEncodingAndTheConfiguredInflection) {
  s.Dir().Write("latin.txt", "The car is big, the gnu \xE4rgert.");
  EXPECT_EQ(Vdict({"--translate", "latin.txt"}).out, "Der Auto ist gro\xDF, der gnu \xE4rgert.\n");

  s.Dir().Write("cars.txt", "The gardens.");
  EXPECT_EQ(Vdict({"--translate", "cars.txt"}).out, "Der Garten.\n");  // on as delivered
  EXPECT_EQ(Vdict({"--translate", "cars.txt", "--no-inflect"}).out, "Der gardens.\n");
  std::string cfg = s.Dir().Read("varomik.cfg");
  size_t inflect = cfg.find("Endungen");
  ASSERT_NE(inflect, std::string::npos);
  cfg[cfg.find('[', inflect) + 1] = ' ';
  s.Dir().Write("varomik.cfg", cfg);
  EXPECT_EQ(Vdict({"--translate", "cars.txt"}).out, "Der gardens.\n");
  EXPECT_EQ(Vdict({"--translate", "cars.txt", "--inflect"}).out, "Der Garten.\n");
}

// Words the lookup and its inflection allowance miss are found by their Hunspell base
// forms, in the text translation and in the lookup alike.
TEST_F(VdictTranslate, InflectedWordsByTheirBaseForms) {
  if (!platform::MorphologyAvailable(platform::MorphologyLanguage::English))
    GTEST_SKIP() << "Hunspell or its English dictionary is not installed";
  BuildDictionary(s, {"the*0t*der/die/das", "copy*0s*Kopie", "study*0v*studieren"});
  s.Dir().Write("copies.txt", "The copies studied.");
  EXPECT_EQ(Vdict({"--translate", "copies.txt", "--inflect"}).out, "Der Kopie studieren.\n");
  EXPECT_EQ(Vdict({"--translate", "copies.txt", "--no-inflect"}).out, "Der copies studied.\n");
  Result r = Vdict({"--inflect", "copies", "studied"});
  EXPECT_EQ(r.out, "copies\t0\ts\t\tKopie\nstudied\t0\tv\t\tstudieren\n");
}

TEST_F(VdictTranslate, AMissingFileOrDictionaryIsReported) {
  Result r = Vdict({"--translate", "missing.txt"});
  EXPECT_EQ(r.status, vdict::kTextUnreadable);
  EXPECT_EQ(r.err, "vdict: Textdatei nicht auffindbar !\n");
  r = Vdict({"--translate", "text.txt", "--dir", "nowhere"});
  EXPECT_EQ(r.status, vdict::kDictionaryMissing);
  EXPECT_EQ(r.err, "vdict: Indexdatei nicht auffindbar !\n");
}

// Each way a translation can stop reaches the caller as vdict's exit status, with the
// message of what stopped it.
TEST_F(VdictTranslate, EachErrorReachesTheExitStatus) {
  struct Case {
    std::string name, file;
    std::function<void()> sabotage;
    int status;
    std::string message;
  };
  auto nothing = [] {};
  for (const Case& c : std::initializer_list<Case>{
           {"a missing text", "missing.txt", nothing, vdict::kTextUnreadable,
            "Textdatei nicht auffindbar !"},
           {"an empty text", "empty.txt", [&] { s.Dir().Write("empty.txt", ""); },
            vdict::kTextUnreadable, "Textdatei ist leer !"},
           {"a text that is a directory", "folder.txt",
            [&] { std::filesystem::create_directories(s.Dir().path() + "/folder.txt"); },
            vdict::kTextUnreadable, "Textdatei nicht auffindbar !"},
           {"a missing letter file", "text.txt",
            [&] { std::filesystem::remove(s.Dir().path() + "/wb/lex.h"); },
            vdict::kDictionaryMissing, "Wörterbuchdatei nicht auffindbar !"},
           {"a damaged letter file", "text.txt",
            [&] { s.Dir().Write("wb/lex.t", "no entry at all\r"); }, vdict::kDictionaryMissing,
            "Wörterbuchdatei beschädigt !"},
       }) {
    c.sabotage();
    Result r = Vdict({"--translate", c.file});
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.err, "vdict: " + c.message + "\n") << c.name;
  }

  // A full disk: the translation file cannot be written.
  Result r = VdictOnAFullDisk({"--translate", "text.txt"});
  EXPECT_EQ(r.status, vdict::kOutputFailed);
  EXPECT_EQ(r.err, "vdict: Fehler beim Schreiben !\n");
}

// The private directory while the translation runs: its mode, and whether it is there.
struct Observed {
  std::string directory;
  unsigned mode = 0;
};

std::function<void()> Observe(Observed& seen, bool signal) {
  return [&seen, signal] {
    seen.directory = platform::HostPath(state::ProgramDirectory);
    struct stat st {};
    if (stat(seen.directory.c_str(), &st) == 0) seen.mode = st.st_mode & 07777;
    if (signal) platform::RequestTermination(SIGTERM);
  };
}

TEST_F(VdictTranslate, FailureProbes) {
  // A FIFO nobody writes to is refused at once.
  ASSERT_EQ(mkfifo((s.Dir().path() + "/fifo.txt").c_str(), 0600), 0);
  Result r = Vdict({"--translate", "fifo.txt"});
  EXPECT_EQ(r.status, vdict::kTextUnreadable);
  EXPECT_EQ(r.err, "vdict: Textdatei ist keine gewöhnliche Datei !\n");

  // A pipe handed over as /dev/fd/N is read.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "The car", 7), 7);
  close(fds[1]);
  r = Vdict({"--translate", "/dev/fd/" + std::to_string(fds[0])});
  close(fds[0]);
  EXPECT_EQ(r.out, "Der Auto\n");

  // Two directories whose names both read as "??": each its own text.
  WriteSource(s, "日本/text.txt", {"The car"});
  WriteSource(s, "中国/text.txt", {"Is big"});
  EXPECT_EQ(Vdict({"--translate", "中国/text.txt"}).out, "Ist groß\n");
  EXPECT_EQ(Vdict({"--translate", "日本/text.txt"}).out, "Der Auto\n");

  // A temporary directory with a long name: no path the program builds is cut.
  std::string longTmp = s.Dir().path() + "/" + std::string(120, 't');
  std::filesystem::create_directories(longTmp);
  setenv("TMPDIR", longTmp.c_str(), 1);
  r = Vdict({"--translate", "text.txt"});
  unsetenv("TMPDIR");
  EXPECT_EQ(r.out, "Der Kartenhaus\nist groß, der gnu ärgert.\n") << r.err;

  // The working directory is the user's alone while it lives, and gone afterwards.
  Observed seen;
  EXPECT_EQ(Vdict({"--translate", "text.txt"}, Observe(seen, false)).status, vdict::kSomeUnknown);
  EXPECT_EQ(seen.mode, 0700u);
  EXPECT_FALSE(std::filesystem::exists(seen.directory));

  // A signal ends the translation; the directory is removed all the same.
  Observed signalled;
  r = Vdict({"--translate", "text.txt"}, Observe(signalled, true));
  EXPECT_TRUE(platform::TerminationRequested());
  EXPECT_NE(r.status, vdict::kAllFound);
  EXPECT_FALSE(signalled.directory.empty());
  EXPECT_FALSE(std::filesystem::exists(signalled.directory));
  platform::ClearTerminationRequest();

  // A full disk under the private directory: no part of the text passes for all of it.
  r = VdictOnAFullDisk({"--translate", "text.txt"});
  EXPECT_EQ(r.status, vdict::kOutputFailed);
  EXPECT_EQ(r.err, "vdict: Fehler beim Schreiben !\n");

  // A configuration naming a drive that does not exist.
  std::string cfg = s.Dir().Read("varomik.cfg");
  size_t wb = cfg.find("wb", cfg.find("Verzeichnis:"));
  ASSERT_NE(wb, std::string::npos) << cfg;
  cfg.replace(wb, 2, "Q:\\wb");
  s.Dir().Write("varomik.cfg", cfg);
  r = Vdict({"--translate", "text.txt"});
  EXPECT_EQ(r.status, vdict::kDictionaryMissing);
  EXPECT_EQ(r.err, "vdict: Indexdatei nicht auffindbar !\n");
}

}  // namespace

// The translation memory on the command line.
const char* const kMemory = R"(<?xml version="1.0" encoding="UTF-8"?>
<tmx version="1.4"><header srclang="en"/><body>
<tu changedate="20260101T000000Z"><tuv xml:lang="en"><seg>The car is big.</seg></tuv>
 <tuv xml:lang="de"><seg>Der Wagen ist groß.</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>The house of cards is big, the gnu ärgert.</seg></tuv>
 <tuv xml:lang="de"><seg>Das Kartenhaus ist groß, das Gnu ärgert sich.</seg></tuv></tu>
<tu><tuv xml:lang="en"><seg>A garden is big and the car is fast.</seg></tuv>
 <tuv xml:lang="de"><seg>Ein Garten ist groß und das Auto schnell.</seg></tuv></tu>
</body></tmx>
)";

TEST_F(VdictTranslate, SegmentsTheMemoryHoldsAreGivenTheirTranslation) {
  s.Dir().Write("varomik.tmx", kMemory);
  // The stored sentence mid-line and as a line, whatever its blanks; similar ones (one word
  // of five, two of ten) counted.
  s.Dir().Write("memory.txt",
                "The garden is big. The car is big.\n"
                "The car  is big.\n"
                "A garden is big and the car is slow.\n");
  Result r = Vdict({"--translate", "memory.txt", "--unknown"});
  EXPECT_EQ(r.out,
            "Der Garten ist groß. Der Wagen ist groß.\n"
            "Der Wagen ist groß.\n"
            "A Garten ist groß and der Auto ist slow.\n");
  EXPECT_EQ(r.err, "and\nslow\nvdict: Übersetzungsspeicher: 2 genau, 2 ähnlich\n");

  // The first line of text.txt goes on in the next one: the sentence it begins is no
  // segment of its own, and the whole sentence is not at a line's start.
  r = Vdict({"--translate", "text.txt"});
  EXPECT_EQ(r.out, "Der Kartenhaus\nist groß, der gnu ärgert.\n");

  r = Vdict({"--translate", "memory.txt", "--no-memory", "--unknown"});
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Der Garten ist groß. Der Auto ist groß.");
  EXPECT_EQ(r.err.find("Übersetzungsspeicher"), std::string::npos);

  // Another memory file by name; a damaged one stops the translation with its line.
  std::filesystem::rename(s.Dir().path() + "/varomik.tmx", s.Dir().path() + "/other.tmx");
  r = Vdict({"--translate", "memory.txt", "--memory", "other.tmx"});
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Der Garten ist groß. Der Wagen ist groß.");
  s.Dir().Write("varomik.tmx", "<tmx><body>\n<tu>\n</body></tmx>\n");
  r = Vdict({"--translate", "memory.txt"});
  EXPECT_EQ(r.status, vdict::kTextUnreadable);
  EXPECT_EQ(r.err, "vdict: Übersetzungsspeicher varomik.tmx beschädigt (Zeile 3) !\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(s.Dir().Read("varomik.tmx"), "<tmx><body>\n<tu>\n</body></tmx>\n");
}

TEST_F(VdictTranslate, ImportMergesByTheNewestAndExportWritesTheMemory) {
  s.Dir().Write("varomik.tmx", kMemory);
  s.Dir().Write("newer.tmx", R"(<tmx version="1.4"><header srclang="en"/><body>
<tu changedate="20270101T000000Z"><tuv xml:lang="en"><seg>The car is big.</seg></tuv>
 <tuv xml:lang="de"><seg>Das Auto ist groß.</seg></tuv></tu>
<tu changedate="20200101T000000Z"><tuv xml:lang="en"><seg>The house of cards is big, the gnu ärgert.</seg></tuv>
 <tuv xml:lang="de"><seg>älter</seg></tuv></tu>
<tu><tuv xml:lang="de"><seg>Neu.</seg></tuv><tuv xml:lang="en"><seg>New.</seg></tuv></tu>
</body></tmx>)");
  Result r = Vdict({"--tmx-import", "newer.tmx", "--tmx-export", "all.tmx"});
  EXPECT_EQ(r.status, vdict::kAllFound) << r.err;
  memory::TranslationMemory held, exported;
  ASSERT_EQ(memory::LoadMemoryFile("C:\\varomik.tmx", held).state, memory::MemoryState::Read);
  ASSERT_EQ(memory::LoadMemoryFile("C:\\all.tmx", exported).state, memory::MemoryState::Read);
  EXPECT_EQ(memory::WriteTmx(exported), memory::WriteTmx(held));
  ASSERT_EQ(held.Size(), 4u);
  EXPECT_EQ(held.Find(memory::Language::English, "The car is big.")->target, "Das Auto ist groß.");
  // A unit without a date counts as the oldest.
  EXPECT_EQ(held.Find(memory::Language::English, "The house of cards is big, the gnu ärgert.")->target,
            "älter");
  // The header's language is the source of a unit that names none.
  ASSERT_NE(held.Find(memory::Language::English, "New."), nullptr);
  EXPECT_EQ(held.Find(memory::Language::English, "New.")->target, "Neu.");

  // A damaged file to import changes nothing.
  std::string before = s.Dir().Read("varomik.tmx");
  s.Dir().Write("bad.tmx", "<tmx>\n<body>\n<tu>");
  r = Vdict({"--tmx-import", "bad.tmx"});
  EXPECT_EQ(r.status, vdict::kTextUnreadable);
  EXPECT_EQ(r.err, "vdict: Übersetzungsspeicher bad.tmx beschädigt (Zeile 3) !\n");
  EXPECT_EQ(Vdict({"--tmx-import", "none.tmx"}).err, "vdict: none.tmx: Datei nicht gefunden !\n");
  EXPECT_EQ(s.Dir().Read("varomik.tmx"), before);
}

TEST_F(VdictTranslate, TheGlossaryOfTheUsersOwnEntries) {
  ASSERT_TRUE(dictionary::RecordOwnEntries({"car", "gone"}));  // "gone" was deleted since
  Result r = Vdict({"--glossary", "glossar.tsv"});
  EXPECT_EQ(r.status, vdict::kAllFound) << r.err;
  EXPECT_EQ(s.Dir().Read("glossar.tsv"), "en\tde\ncar\tAuto\ts\ncar\tWagen\ts\n");
  r = Vdict({"--glossary", "glossar.tsv", "--from", "de"});  // none of the other direction
  EXPECT_EQ(s.Dir().Read("glossar.tsv"), "de\ten\n");
}
