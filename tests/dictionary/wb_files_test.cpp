#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "dictionary_fixture.h"
#include "word_list.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::Utf;
using testing_support::Session;

struct Converted {
  std::vector<std::string> germanToEnglish, englishToGerman;  // UTF-8
};

Converted Convert(const std::string& utf8Line) {
  wb_files::EntryLines lines;
  wb_files::ConvertWordListLine(utf8Line, lines);
  Converted c;
  for (const auto& e : lines.germanToEnglish) c.germanToEnglish.push_back(Utf(e.line));
  for (const auto& e : lines.englishToGerman) c.englishToGerman.push_back(Utf(e.line));
  return c;
}

using Lines = std::vector<std::string>;

TEST(WordList, EntriesOfBothDirections) {
  struct Case {
    const char* line;
    Lines germanToEnglish, englishToGerman;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Haus {n} | Häuser {pl} :: house | houses",
            {"Haus*0s*house", "Häuser*0s*houses"},
            {"house*0s*Haus", "houses*0s*Häuser"}},
           // Verbs lose their "to"; irregular forms become the note.
           {"gehen {vi} | gehend :: to go {went; gone} | going",
            {"gehen*0v*to go", "gehend*0w*going"},
            {"go*0v#unregelm. (go, went, gone)*gehen", "going*0w*gehend"}},
           {"beweisen {vt} :: to prove {proved; proved, proven}",
            {"beweisen*0v*to prove"},
            {"prove*0v#unregelm. (prove, proved, proved/proven)*beweisen"}},
           // One type letter per translation, or one for all.
           {"laufen {vi}; Lauf {m} :: run; running",
            {"laufen*0v*run/running", "Lauf*0s*run/running"},
            {"run*0vs*laufen/Lauf", "running*0vs*laufen/Lauf"}},
           {"schnell {adj} {adv} :: fast", {"schnell*0b*fast"}, {"fast*0b*schnell"}},
           // Areas from labels, idioms and sentences in area 3.
           {"Kartenhaus {n} [übtr.] :: house of cards",
            {"Kartenhaus*3s*house of cards"},
            {"house of cards*3s*Kartenhaus"}},
           {"Abwasser {n} [envir.] :: sewage", {"Abwasser*5s*sewage"}, {"sewage*5s*Abwasser"}},
           {"Ich gehe nach Hause. :: I go home.",
            {"Ich gehe nach Hause.*3w*I go home."},
            {"I go home.*3w*Ich gehe nach Hause."}},
           // Remarks in parentheses and labels of no area go to the translations.
           {"Aal {m} (auf der Speisekarte) [cook.] :: eel (on a menu) [Br.]",
            {"Aal*7s*eel#on a menu, Br."},
            {"eel*7s*Aal#auf der Speisekarte"}},
           {"helfen {vi} {+Dat.} :: to help", {"helfen*0v#+Dat.*to help"}, {"help*0v*helfen"}},
           // Placeholders of the other side's object stay out of the keys.
           {"etw. anfertigen {vt} :: to make sth. {made; made}",
            {"anfertigen*0v*to make sth."},
            {"make*0v#unregelm. (make, made, made)*etw. anfertigen"}},
           // A "/" inside a translation is a word; typographic quotes are mapped.
           {"er/sie geht :: he/she goes",
            {"er/sie geht*0w*he or she goes"},
            {"he/she goes*0w*er oder sie geht"}},
           {"Aaronsstab {m} :: Aaron’s rod",
            {"Aaronsstab*0s*Aaron's rod"},
            {"Aaron's rod*0s*Aaronsstab"}},
           {"(a)round {adv} :: ringsum", {"around*0d*ringsum"}, {"ringsum*0d*around"}},
           // Keys that begin with no letter of the direction, and comments, give nothing.
           {"3D-Drucker {m} :: 3D printer", {}, {}},
           {"# Version :: devel", {}, {}},
           {"Übel {n} :: évil", {"Übel*0s*évil"}, {}},
       }) {
    SCOPED_TRACE(c.line);
    Converted converted = Convert(c.line);
    EXPECT_EQ(converted.germanToEnglish, c.germanToEnglish);
    EXPECT_EQ(converted.englishToGerman, c.englishToGerman);
  }
}

TEST(WordList, LimitsOfKeysTranslationsAndLines) {
  std::string longWord(100, 'k');
  std::string many;
  for (int i = 0; i < 60; ++i) many += (i ? "; " : "") + std::string("word") + std::to_string(i);
  wb_files::EntryLines lines;
  wb_files::ConvertWordListLine("K" + longWord + " :: " + many, lines);
  ASSERT_EQ(lines.germanToEnglish.size(), 1u);
  const std::string& line = lines.germanToEnglish[0].line;
  EXPECT_EQ(line.find('*'), 80u);
  std::string translations = line.substr(line.rfind('*') + 1);
  EXPECT_LE(translations.size(), 255u);
  EXPECT_GT(translations.size(), 240u);
  // Only whole translations are kept: the last one is one of the words given.
  std::string last = translations.substr(translations.rfind('/') + 1);
  EXPECT_NE(many.find(last + ";"), std::string::npos) << last;
}

// Entries of one key become one line, the headword's sense first.
TEST(WordList, MergedByKeyPutsTheHeadwordFirst) {
  wb_files::EntryLines lines;
  for (const char* line :
       {"Einrichtung {f}; Haus {n} [adm.] :: establishment",
        "Haus {n} | Häuser {pl} :: house | houses", "Haus {n}; Zuhause {n} :: home"})
    wb_files::ConvertWordListLine(line, lines);
  std::vector<std::string> merged = wb_files::MergedByKey(lines.germanToEnglish);
  std::vector<std::string> haus;
  for (const auto& m : merged)
    if (m.rfind("Haus*", 0) == 0) haus.push_back(m);
  EXPECT_EQ(haus, std::vector<std::string>{"Haus*0s*house/home/establishment"});
}

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  int status = pclose(pipe);
  return output + "\nexit " + std::to_string(WEXITSTATUS(status));
}

// The unpacker in a directory of its own: every letter file of both directions, and an
// index that finds the entries.
TEST(WbFiles, BuildsBothDirectionsOfTheSample) {
  Session s;
  s.Dir().Write("wb/.keep", "");
  std::string output = RunCommand("cd " + s.Dir().path() + "/wb && " WB_FILES_BINARY " --sample");
  ASSERT_NE(output.find("exit 0"), std::string::npos) << output;
  for (const char* name :
       {"dic.a", "dic.z", "dic.ü", "dic.ä", "dic.ö", "dic.idx", "lex.a", "lex.z", "lex.idx"})
    EXPECT_TRUE(s.Dir().Exists(std::string("wb/") + name)) << name;
  EXPECT_FALSE(s.Dir().Exists("wb/lex.ü"));
  EXPECT_EQ(s.Dir().Read("wb/dic.q"), "");
  // The fixture starts an empty index; the one wb_files wrote is put back.
  std::string builtIndex = s.Dir().Read("wb/lex.idx");
  EXPECT_NE(builtIndex, std::string(3538, '\0'));
  Dictionary dict(s, state::Direction::EnglishToGerman);
  s.Dir().Write("wb/lex.idx", builtIndex);
  ASSERT_TRUE(dict.Lookup("house of cards fell"));
  EXPECT_EQ(Dictionary::Key(), "house of cards");
  EXPECT_EQ(Dictionary::Translations(), "Kartenhaus");
  ASSERT_TRUE(dict.Lookup("go"));
  EXPECT_EQ(dictionary::CurrentEntry.EntryNote, "unregelm. (go, went, gone)");
  state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
  ASSERT_TRUE(dict.Lookup("ärger"));
  EXPECT_EQ(Dictionary::Key(), "Ärger");
  ASSERT_TRUE(dict.Lookup("Haus"));
  EXPECT_EQ(Utf(dictionary::CurrentEntry.EntryNote), "n., Pl. Häuser");
  // The letter files are in the order the revision gives them, with single CRs.
  std::string file = s.Dir().Read("wb/dic.h");
  std::vector<std::string> lines;
  for (size_t start = 0; start <= file.size();) {
    size_t cr = file.find('\r', start);
    lines.push_back(file.substr(start, cr - start));
    if (cr == std::string::npos) break;
    start = cr + 1;
  }
  EXPECT_EQ(lines, dictionary_test::InFileOrder(lines));
  EXPECT_EQ(file.find('\n'), std::string::npos);
}

TEST(WbFiles, ConvertsAWordListAndReportsFailures) {
  Session s;
  s.Dir().Write("list.txt", "Haus {n} | Häuser {pl} :: house | houses\nKatze {f} :: cat\n");
  s.Dir().Write("wb/.keep", "");
  std::string output =
      RunCommand("cd " + s.Dir().path() + "/wb && " WB_FILES_BINARY " --source ../list.txt");
  ASSERT_NE(output.find("exit 0"), std::string::npos) << output;
  EXPECT_NE(output.find("Deutsch-Englisch: 3 Einträge"), std::string::npos) << output;
  EXPECT_EQ(s.Dir().Read("wb/lex.c"), "cat*0s*Katze");
  EXPECT_NE(RunCommand("cd " + s.Dir().path() + " && " WB_FILES_BINARY " --source missing.txt")
                .find("exit 1"),
            std::string::npos);
  EXPECT_NE(RunCommand(WB_FILES_BINARY " --bogus").find("exit 1"), std::string::npos);
}

// Every file of the dictionary directory, by name.
std::map<std::string, std::string> Snapshot(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.is_directory()) continue;  // what a killed run left to throw away
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// A list that yields nothing, or none at all, never replaces a dictionary; a killed
// build leaves the old dictionary, the new one, or none (no index), never a mixture.
TEST(WbFiles, NeverReplacesADictionaryWithAnEmptyOrPartOfOne) {
  Session s;
  std::string wb = s.Dir().path() + "/wb";
  s.Dir().Write("old.txt", "Haus {n} :: house\nKatze {f} :: cat\n");
  ASSERT_NE(RunCommand("cd " + wb + "/.. && mkdir -p wb && cd wb && " WB_FILES_BINARY
                       " --source ../old.txt")
                .find("exit 0"),
            std::string::npos);
  const auto old = Snapshot(wb);
  s.Dir().Write("empty.txt", "");
  s.Dir().Write("separators.txt", "::\n :: \n||\n");
  s.Dir().Write("binary.bin", std::string("\0\x01\xff\xfe\0", 5));
  s.Dir().Write("oneline.txt", std::string(3000000, 'x'));
  std::filesystem::create_directories(s.Dir().path() + "/adir");
  for (const char* list : {"empty.txt", "separators.txt", "binary.bin", "oneline.txt", "adir"}) {
    std::string output = RunCommand("cd " + wb + " && " WB_FILES_BINARY " --source ../" + list);
    EXPECT_NE(output.find("exit 1"), std::string::npos) << list << output;
    EXPECT_EQ(Snapshot(wb), old) << list;
  }

  std::string big;
  for (int i = 0; i < 20000; ++i)
    big += "Wort" + std::to_string(i) + " {n} :: word" + std::to_string(i) + "\n";
  s.Dir().Write("new.txt", big);
  ASSERT_NE(RunCommand("cd " + wb + " && " WB_FILES_BINARY " --source ../new.txt").find("exit 0"),
            std::string::npos);
  const auto fresh = Snapshot(wb);
  for (int delayMs : {5, 20, 50, 100, 200, 400, 800}) {
    RunCommand("cd " + wb + " && " WB_FILES_BINARY " --source ../old.txt >/dev/null");
    ASSERT_EQ(Snapshot(wb), old);
    RunCommand("cd " + wb + " && timeout -s KILL " + std::to_string(delayMs / 1000.0) + " " +
               WB_FILES_BINARY " --source ../new.txt >/dev/null");
    auto after = Snapshot(wb);
    bool indexed = after.count("dic.idx") && after.count("lex.idx");
    bool marked = std::filesystem::exists(wb + "/.wb_files.umzug");  // unpacked again then
    EXPECT_TRUE(after == old || after == fresh || (!indexed && marked) ||
                (!after.count("dic.idx") && !after.count("lex.idx")))
        << "killed after " << delayMs << " ms";
    // The next run repairs it.
    RunCommand("cd " + wb + " && " WB_FILES_BINARY " --source ../new.txt >/dev/null");
    EXPECT_EQ(Snapshot(wb), fresh);
  }
}

}  // namespace
