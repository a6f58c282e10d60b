#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "dictionary_fixture.h"
#include "entry_spill.h"
#include "platform/file_staging.h"
#include "ranking.h"
#include "word_list.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::Utf;
using testing_support::Session;

struct Converted {
  std::vector<std::string> germanToEnglish, englishToGerman;  // UTF-8
};

std::vector<std::string> Utf8Lines(const std::vector<std::string>& cp437) {
  std::vector<std::string> lines;
  for (const auto& line : cp437) lines.push_back(Utf(line));
  return lines;
}

// The lines of the list converted and merged by key, as wb_files writes them (sorted by
// key here); the words of the lines themselves are counted for their commonness.
Converted Convert(const std::vector<std::string>& utf8Lines) {
  wb_files::EntryLines lines;
  wb_files::ConvertWordList(utf8Lines, lines);
  return {Utf8Lines(wb_files::MergedByKey(std::move(lines.germanToEnglish))),
          Utf8Lines(wb_files::MergedByKey(std::move(lines.englishToGerman)))};
}

using Lines = std::vector<std::string>;

// A line of the list and the entry lines it gives in each direction.
struct ConversionCase {
  const char* line;
  Lines germanToEnglish, englishToGerman;
};

void ExpectConversions(std::initializer_list<ConversionCase> cases) {
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.line);
    Converted converted = Convert({c.line});
    EXPECT_EQ(converted.germanToEnglish, c.germanToEnglish);
    EXPECT_EQ(converted.englishToGerman, c.englishToGerman);
  }
}

TEST(WordList, EntriesOfBothDirections) {
  ExpectConversions({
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
       {"Lauf*0s*run/running", "laufen*0v*run/running"},
       {"run*0vs*laufen/Lauf", "running*0vs*laufen/Lauf"}},
      {"schnell {adj} {adv} :: fast", {"schnell*0b*fast"}, {"fast*0b*schnell"}},
      {"wir {ppron} {pl} :: we", {"wir*0p*we"}, {"we*0p*wir"}},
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
      // A "/" between words is "or"; typographic quotes are mapped.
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
  });
}

// The notation of the list that must not end up in keys or translations: abbreviations
// between slashes, the endings of the three genders, the persons of a conjugation table.
TEST(WordList, NotationBecomesCleanKeysAndTranslations) {
  ExpectConversions({
      // An abbreviation is a key of its own and a note, never part of a key or an
      // "or" chain; it is translated by the other side's abbreviation.
      {"Monat {m} :: month /mo./ /mth/",
       {"Monat*0s*month#Abk. mo., mth"},
       {"mo.*0s*Monat", "month*0s#Abk. mo., mth*Monat", "mth*0s*Monat"}},
      {"oder {conj} /o.; od./ | oder auch :: or | or perhaps",
       {"o.*0k*or", "od.*0k*or", "oder*0k#Abk. o., od.*or", "oder auch*0w*or perhaps"},
       {"or*0k*oder#Abk. o., od.", "or perhaps*0w*oder auch"}},
      {"Straße {f} /Str./ (in der Stadt) :: street /St/",
       {"Str.*0s*St#street", "Straße*0s#Abk. Str.*street#Abk. St"},
       {"St*0s*Str.#Straße, in der Stadt", "street*0s#Abk. St*Straße#in der Stadt, Abk. Str."}},
      // The endings of the genders give the form in -e.
      {"andere/r/s {adj} :: another", {"andere*0a*another"}, {"another*0a*andere"}},
      {"welche(r,s) {pron} :: which", {"welche*0p*which"}, {"which*0p*welche"}},
      {"frühere(r/s); ehemalige(r/s) {adj} :: former",
       {"ehemalige*0a*former", "frühere*0a*former"},
       {"former*0a*frühere/ehemalige"}},
      // The forms of a verb's conjugation are keys without their persons; a form of
      // several words, or one with a "/", is none.
      {"gehen {vi} | er/sie geht | ich/er/sie ging | er/sie ist/war gegangen :: "
       "to go | he/she goes | I/he/she went | he/she has/had gone",
       {"er/sie ist/war gegangen*0w*he or she has or had gone", "gehen*0v*to go", "geht*0v*goes",
        "ging*0v*went"},
       {"go*0v*gehen", "goes*0v*geht", "he/she has/had gone*0w*er oder sie ist oder war gegangen",
        "went*0v*ging"}},
      {"sein {vi} | ich bin | er/sie/es ist | er/sie hat Erfolg; er/sie ist erfolgreich :: "
       "to be | I am | he/she/it is | he/she succeeds",
       {"bin*0v*am", "ist*0v*is", "sein*0v*to be"},
       {"am*0v*bin", "be*0v*sein", "is*0v*ist", "succeeds*0v*hat Erfolg/ist erfolgreich"}},
      // Persons outside a verb's conjugation stay.
      {"sie selbst :: she herself", {"sie selbst*0w*she herself"}, {"she herself*0w*sie selbst"}},
  });
}

// Lines of the list whose notes, remarks, "and/or" and example sentences came out
// garbled: notes in UTF-8 inside a CP437 line, a blank or a comma left where a label or
// an abbreviation was taken out, "and or", and sentence tails as keys.
// A conjunction in two parts is a key in that form only, which no text has: its first
// word becomes a key of its own, translated by the first part of the other side.
TEST(WordList, TheFirstWordOfAConjunctionInTwoPartsIsAKey) {
  ExpectConversions({
      {"weder … noch {conj} :: neither … nor",
       {"weder*0k*neither", "weder ... noch*0k*neither ... nor"},
       {"neither*0k*weder", "neither ... nor*0k*weder ... noch"}},
      // Only where the first part is one word and the other side is in two parts too.
      {"in dem Maße … wie :: as", {"in dem Maße ... wie*0w*as"}, {"as*0w*in dem Maße ... wie"}},
  });
}

// A sub-entry whose synonyms name one subject area gives its pairs to that area's file,
// in both directions; one that names several, or none, gives none.
TEST(WordList, TranslationsOfASubjectAreaAreListed) {
  struct Case {
    const char* line;
    Lines germanSubjects, englishSubjects;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Eingabe {f}; Input {m} [comp.] :: input",
            {"EDV*Eingabe*input", "EDV*Input*input"},
            {"EDV*input*Eingabe", "EDV*input*Input"}},
           {"Vertrag {m} [jur.] :: contract (of sale)",
            {"Recht*Vertrag*contract"},
            {"Recht*contract*Vertrag"}},
           {"Zeichen {n} [math.] [comp.] :: sign", {}, {}},
           {"Haus {n} :: house", {}, {}},
       }) {
    SCOPED_TRACE(c.line);
    wb_files::EntryLines lines;
    wb_files::ConvertWordList({c.line}, lines);
    EXPECT_EQ(Utf8Lines(lines.germanSubjects), c.germanSubjects);
    EXPECT_EQ(Utf8Lines(lines.englishSubjects), c.englishSubjects);
  }
}

// A name or loan word both sides write alike is a word of both languages, translated by
// itself after every other translation.
TEST(WordList, AWordBothSidesWriteAlikeIsCopied) {
  ExpectConversions({
      {"Unicode-Kodierung {f} :: Unicode encoding",
       {"Unicode*0w*Unicode", "Unicode-Kodierung*0s*Unicode encoding"},
       {"Unicode*0w*Unicode", "Unicode encoding*0s*Unicode-Kodierung"}},
      {"Linux {n} :: Linux", {"Linux*0s*Linux"}, {"Linux*0s*Linux"}},
      // A word the other side writes small, or one of fewer than four letters, is none.
      {"Euro {m} :: euro", {"Euro*0s*euro"}, {"euro*0s*Euro"}},
      {"USB-Stick {m} :: USB stick", {"USB-Stick*0s*USB stick"}, {"USB stick*0s*USB-Stick"}},
  });
}

TEST(WordList, NotesCommasAndSentencesComeOutAsTheyRead) {
  ExpectConversions({
      {"Datenfernübertragung {f} /DFÜ/ :: remote data transmission /RDT/",
       {"Datenfernübertragung*0s#Abk. DFÜ*remote data transmission#Abk. RDT",
        "DFÜ*0s*RDT#remote data transmission"},
       {"RDT*0s*DFÜ#Datenfernübertragung",
        "remote data transmission*0s#Abk. RDT*Datenfernübertragung#Abk. DFÜ"}},
      {"Folio {n} /fo, 2°/ :: folio",
       {"fo*0s*folio", "Folio*0s#Abk. fo, 2°*folio"},
       {"folio*0s*Folio#Abk. fo, 2°"}},
      {"Präimplantationsdiagnostik {f} /PID/ [med.] :: "
       "pre-implantation genetic diagnosis /PGD/, /PIGD/",
       {"PID*6s*PGD#pre-implantation genetic diagnosis",
        "Präimplantationsdiagnostik*6s#Abk. PID*pre-implantation genetic diagnosis#Abk. PGD, "
        "PIGD"},
       {"PGD*6s*PID#Präimplantationsdiagnostik", "PIGD*6s*PID#Präimplantationsdiagnostik",
        "pre-implantation genetic diagnosis*6s#Abk. PGD, PIGD*Präimplantationsdiagnostik#Abk. "
        "PID"}},
      {"anraten [geh.], etw. zu tun {vt} :: to advise [Br.], to do sth.",
       {"anraten, etw. zu tun*9v*to advise, to do sth.#Br."},
       {"advise, to do*9v*anraten, etw. zu tun"}},
      {"Kruzitürken (noch einmal)! :: Drat!",
       {"Kruzitürken!*0w*Drat!"},
       {"Drat!*0w*Kruzitürken!#noch einmal"}},
      {"Mehrwertsteuer und/oder Steuern :: VAT and/or taxes",
       {"Mehrwertsteuer und/oder Steuern*0w*VAT and (or) taxes"},
       {"VAT and/or taxes*0w*Mehrwertsteuer und (oder) Steuern"}},
      {"Verkauf und/mit Rückmiete :: sale and/with leaseback",
       {"Verkauf und/mit Rückmiete*0w*sale and (or with) leaseback"},
       {"sale and/with leaseback*0w*Verkauf und (oder mit) Rückmiete"}},
      // A sentence of two clauses is one synonym, and a sentence in a verb's
      // line keeps its persons.
      {"hinfallen {vi} | Er hat mich nicht gestoßen. Ich bin hingefallen. :: "
       "to fall {fell; fallen} | He didn’t push me; I fell.",
       {"Er hat mich nicht gestoßen. Ich bin hingefallen.*3w*He didn't push me; I fell.",
        "hinfallen*0v*to fall"},
       {"fall*0v#unregelm. (fall, fell, fallen)*hinfallen",
        "He didn't push me; I fell.*3w*Er hat mich nicht gestoßen. Ich bin hingefallen."}},
      {"zustimmen {vi} | Ich schließe mich an. :: to concur | I concur.",
       {"Ich schließe mich an.*3w*I concur.", "zustimmen*0v*to concur"},
       {"concur*0v*zustimmen", "I concur.*3w*Ich schließe mich an."}},
      // Synonym sentences stay apart.
      {"Jetzt reicht's mir!; Jetzt langt's mir! :: That's enough!",
       {"Jetzt langt's mir!*3w*That's enough!", "Jetzt reicht's mir!*3w*That's enough!"},
       {"That's enough!*3w*Jetzt reicht's mir!/Jetzt langt's mir!"}},
      // A synonym that is only an abbreviation is a key, and an abbreviation is
      // translated by the other side's abbreviation first.
      {"das heißt /d. h./ :: that is; /i.e./ (id est)",
       {"d. h.*0w*i.e.#id est/that is", "das heißt*0w#Abk. d. h.*i.e.#id est/that is"},
       {"i.e.*0w*d. h.#das heißt", "that is*0w*das heißt#Abk. d. h."}},
  });
}

// The first translation of a key is the everyday one: the headword of a main entry before
// a later synonym and before a sub-entry, a plain word before a phrase, general words
// before rare, regional and specialist ones, and what the list uses often before what it
// uses seldom.
TEST(WordList, TheEverydayTranslationComesFirst) {
  enum From { English, German };
  struct Case {
    Lines list;
    From from;
    const char* key;
    const char* translations;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{"Werk {n} [art] :: work", "Arbeit {f} :: work"}, English, "work", "Arbeit/Werk"},
           {{"wesen {vi} [obs.] | er/sie/es west :: to be | he/she/it is",
             "sein {vi} | er/sie/es ist :: to be | he/she/it is"},
            English,
            "is",
            "ist/west"},
           {{"Zug {m}; Pass {m} [sport] :: pass", "Pass {m} :: pass; passport"},
            German,
            "Pass",
            "pass/passport"},
           {{"Gehen {n} :: walking", "gehen {vi} :: to go; to walk",
             "Ich will gehen. :: I want to go.", "Wir gehen nach Hause. :: We go home.",
             "Sie gehen heute. :: They go today.", "Du musst gehen. :: You must go."},
            German,
            "gehen",
            "to go/to walk/walking"},
           // To die is far commoner than a die in the list's English, and sterben than Düse.
           {{"Düse {f} [techn.] :: die", "sterben {vi} :: to die",
             "Er wird sterben. :: He will die.",
             "Sie wollen nicht sterben. :: They do not want to die."},
            English,
            "die",
            "sterben/Düse"},
           {{"in der Lage sein; können {v} :: to be able; can"},
            English,
            "can",
            "können/in der Lage sein"},
           // The phrases of a line that use key and translation together.
           {{"Freiheit {f} | künstlerische Freiheit :: license | poetic licence",
             "Lizenz {f} | eine Lizenz erteilen | eine Lizenz haben :: license | to grant a "
             "license | to hold a license"},
            English,
            "license",
            "Lizenz/Freiheit"},
       }) {
    SCOPED_TRACE(c.key);
    Converted converted = Convert(c.list);
    const Lines& lines = c.from == English ? converted.englishToGerman : converted.germanToEnglish;
    std::string found;
    for (const std::string& line : lines)
      if (line.substr(0, line.find('*')) == c.key) found = line.substr(line.rfind('*') + 1);
    EXPECT_EQ(found, c.translations);
  }
}

TEST(WordList, LimitsOfKeysTranslationsAndLines) {
  std::string longWord(100, 'k');
  std::string many;
  for (int i = 0; i < 60; ++i) many += (i ? "; " : "") + std::string("word") + std::to_string(i);
  Converted converted = Convert({"K" + longWord + " :: " + many});
  ASSERT_EQ(converted.germanToEnglish.size(), 1u);
  const std::string& line = converted.germanToEnglish[0];
  EXPECT_EQ(line.find('*'), 80u);
  std::string translations = line.substr(line.rfind('*') + 1);
  EXPECT_LE(translations.size(), 255u);
  EXPECT_GT(translations.size(), 240u);
  // Only whole translations are kept, the first ones of the list: the last one kept is
  // one of the words given, and no earlier word is left out.
  std::string last = translations.substr(translations.rfind('/') + 1);
  EXPECT_NE(many.find(last + ";"), std::string::npos) << last;
  EXPECT_EQ(translations.find("word0/word1/word2/"), 0u) << translations;
}

// Where a key has more translations than 255 characters hold, the least common are left
// out, never the everyday ones.
TEST(WordList, ALongKeyKeepsItsEverydayTranslations) {
  Lines list;
  for (int i = 0; i < 40; ++i)
    list.push_back("seltenes Wort" + std::to_string(i) + " {n} [selten] :: get");
  list.push_back("bekommen; erhalten; kriegen [ugs.] {vt} :: to get");
  Converted converted = Convert(list);
  std::string get;
  for (const std::string& line : converted.englishToGerman)
    if (line.rfind("get*", 0) == 0) get = line.substr(line.rfind('*') + 1);
  EXPECT_EQ(get.find("bekommen/erhalten/kriegen/"), 0u) << get;
  EXPECT_LE(get.size(), 255u);
}

// Entries of one key become one line, the headword's sense first.
TEST(WordList, MergedByKeyPutsTheHeadwordFirst) {
  Converted converted =
      Convert({"Einrichtung {f}; Haus {n} [adm.] :: establishment",
               "Haus {n} | Häuser {pl} :: house | houses", "Haus {n}; Zuhause {n} :: home"});
  Lines haus;
  for (const auto& m : converted.germanToEnglish)
    if (m.rfind("Haus*", 0) == 0) haus.push_back(m);
  EXPECT_EQ(haus, Lines{"Haus*0s*house/home/establishment"});
}

// The entries kept on disk part by part give, merged a part at a time, the lines that
// merging all of them at once gives, in the same order: keys that fold alike but begin
// with another character (capitals, umlauts), an empty key, ranks that reorder a key's
// lines, keys whose initial is above 127, both directions apart.
TEST(WordList, EntriesKeptOnDiskMergeAsAllAtOnce) {
  wb_files::EntryLines all = {
      {{Cp("haus*0s*house"), 3},
       {Cp("Äpfel*0s*apples"), 0},
       {Cp("Haus*0s*home"), 1},
       {Cp("apfel*0s*apple"), 2},
       {Cp("*0s*nothing"), 0},
       {Cp("Zug*0s*train"), 0},
       {Cp("ärger*0s*trouble"), 5},
       {Cp("Ärger*0s*anger"), 4},
       {Cp("haus*0s*building"), 0},
       {Cp("über*0p*over"), 1},
       {Cp("Über*0p*above"), 0},
       {Cp("apfel*0s*pome"), 1}},
      {{Cp("house*0s*Haus"), 1}, {Cp("House*0s*Heim"), 0}, {Cp("apple*0s*Apfel"), 0}}};
  wb_files::EntrySpill spill;
  ASSERT_TRUE(spill.Ready());
  wb_files::EntryLines first, second;  // taken in two goes, as the conversion hands them
  first.germanToEnglish.assign(all.germanToEnglish.begin(), all.germanToEnglish.begin() + 5);
  first.englishToGerman = all.englishToGerman;
  second.germanToEnglish.assign(all.germanToEnglish.begin() + 5, all.germanToEnglish.end());
  spill.Take(first);
  spill.Take(second);
  EXPECT_TRUE(first.germanToEnglish.empty() && first.englishToGerman.empty());
  EXPECT_EQ(spill.Count(), all.germanToEnglish.size() + all.englishToGerman.size());
  ASSERT_TRUE(spill.Written());
  for (bool germanToEnglish : {true, false}) {
    std::vector<std::string> parts;
    ASSERT_TRUE(spill.ForEachMerged(germanToEnglish, [&](std::vector<std::string>&& part) {
      parts.insert(parts.end(), part.begin(), part.end());
    }));
    std::vector<wb_files::Entry> entries =
        germanToEnglish ? all.germanToEnglish : all.englishToGerman;
    EXPECT_EQ(Utf8Lines(parts), Utf8Lines(wb_files::MergedByKey(std::move(entries))))
        << germanToEnglish;
  }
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
  s.Dir().Write("list.txt",
                "Haus {n} | Häuser {pl} :: house | houses\nKatze {f} :: cat\n"
                "Datei {f} [comp.] :: file\n");
  s.Dir().Write("wb/.keep", "");
  std::string output =
      RunCommand("cd " + s.Dir().path() + "/wb && " WB_FILES_BINARY " --source ../list.txt");
  ASSERT_NE(output.find("exit 0"), std::string::npos) << output;
  EXPECT_NE(output.find("Deutsch-Englisch: "), std::string::npos) << output;
  auto lines = [&](const std::string& file) {
    std::vector<std::string> result;
    std::string text = s.Dir().Read(file);
    for (size_t start = 0; start <= text.size();) {
      size_t cr = text.find('\r', start);
      result.push_back(Utf(text.substr(start, cr - start)));
      if (cr == std::string::npos) break;
      start = cr + 1;
    }
    return result;
  };
  auto has = [](const std::vector<std::string>& in, const std::string& line) {
    return std::find(in.begin(), in.end(), line) != in.end();
  };
  EXPECT_TRUE(has(lines("wb/lex.c"), "cat*0s*Katze"));
  EXPECT_TRUE(has(lines("wb/dic.h"), "Häuser*0s*houses"));
  // The core vocabulary joins every word list: pronouns and verb forms it lacks.
  EXPECT_TRUE(has(lines("wb/lex.t"), "them*0p*sie/ihnen"));
  EXPECT_TRUE(has(lines("wb/dic.i"), "ist*0v*is"));
  // Beside them the translations of the subject areas (the core vocabulary's too).
  std::string subjects = s.Dir().Read("wb/fachgeb.dic");
  EXPECT_NE(subjects.find("EDV*Datei*file\r\n"), std::string::npos) << subjects;
  EXPECT_EQ(subjects.find("Haus"), std::string::npos) << subjects;
  EXPECT_NE(s.Dir().Read("wb/fachgeb.lex").find("EDV*file*Datei\r\n"), std::string::npos);
  EXPECT_NE(RunCommand("cd " + s.Dir().path() + " && " WB_FILES_BINARY " --source missing.txt")
                .find("exit 1"),
            std::string::npos);
  EXPECT_NE(RunCommand(WB_FILES_BINARY " --bogus").find("exit 1"), std::string::npos);
}

// A second writer in the same directory is turned away and names the directory.
TEST(WbFiles, ADirectoryAnotherWriterHoldsIsLeftAlone) {
  Session s;
  std::string wb = s.Dir().path() + "/wb";
  s.Dir().Write("wb/dic.idx", "the other writer's");
  platform::DirectoryLock other;
  ASSERT_TRUE(other.Take(platform::DosPathOf(wb)));
  std::string output = RunCommand("cd " + wb + " && " WB_FILES_BINARY " --sample");
  EXPECT_NE(output.find("exit 1"), std::string::npos) << output;
  EXPECT_NE(output.find(wb), std::string::npos) << output;
  EXPECT_EQ(s.Dir().Read("wb/dic.idx"), "the other writer's");
  EXPECT_FALSE(s.Dir().Exists("wb/lex.idx"));
  other.Release();
  EXPECT_NE(RunCommand("cd " + wb + " && " WB_FILES_BINARY " --sample").find("exit 0"),
            std::string::npos);
  EXPECT_NE(s.Dir().Read("wb/dic.idx"), "the other writer's");
}

// Synonyms "<stem>1; <stem>2; …" of one side of a sub-entry.
std::string ManySynonyms(const std::string& stem, int count) {
  std::string side;
  for (int i = 1; i <= count; ++i) side += (i > 1 ? "; " : "") + stem + std::to_string(i);
  return side;
}

// A line that pairs every one of its synonyms with every one of the other side makes
// millions of entries from a few kilobytes: it is left out and reported with its number,
// and the lines after it are converted.
TEST(WbFiles, ALineOfTooManySynonymPairsIsReportedAndPassedOver) {
  Session s;
  std::string crafted = ManySynonyms("Wort", 400) + " :: " + ManySynonyms("word", 400);
  std::string large = ManySynonyms("Ding", 40) + " :: " + ManySynonyms("thing", 40);
  s.Dir().Write("list.txt", "Katze {f} :: cat\n" + crafted + "\n" + large + "\nHund {m} :: dog\n");
  s.Dir().Write("wb/.keep", "");
  std::string output =
      RunCommand("cd " + s.Dir().path() + "/wb && " WB_FILES_BINARY " --source ../list.txt");
  ASSERT_NE(output.find("exit 0"), std::string::npos) << output;
  EXPECT_NE(output.find("list.txt, Zeile 2: mehr als 100000 Synonympaare, übergangen"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("Zeile 3"), std::string::npos) << output;
  EXPECT_EQ(s.Dir().Read("wb/lex.w").find("word1*"), std::string::npos);
  EXPECT_NE(s.Dir().Read("wb/lex.c").find("cat*0s*Katze"), std::string::npos);
  EXPECT_NE(s.Dir().Read("wb/lex.d").find("dog*0s*Hund"), std::string::npos);
  // All 40 translations of a large real-sized line are there (cut at 255 characters).
  std::string things = s.Dir().Read("wb/lex.t");
  EXPECT_NE(things.find("thing40*"), std::string::npos);
  EXPECT_NE(things.find("thing1*0w*Ding1/Ding2/"), std::string::npos) << things.substr(0, 300);
}

TEST(WbFiles, WritesTheTrainersFrequencyListsByHowOftenTheListUsesAWord) {
  Session s;
  // Headwords at the start of a synonym do not count; the words inside phrases do.
  s.Dir().Write("list.txt",
                "das Haus; ein Haus; im Haus :: the house; a house; in the house\n"
                "die Katze; eine Katze :: the cat; a cat\n"
                "der Hund :: the dog\n"
                "der 3D-Drucker; ein 3D-Drucker :: a 3D printer; the 3D printer\n");
  std::string output = RunCommand("cd " + s.Dir().path() +
                                  " && " WB_FILES_BINARY " --haeufigkeit --source list.txt");
  ASSERT_NE(output.find("exit 0"), std::string::npos) << output;
  auto words = [&](const std::string& file) {
    std::string text = s.Dir().Read(file), listed;
    for (size_t from = 0; from < text.size();) {
      size_t end = text.find('\n', from);
      if (text[from] != '#') listed += text.substr(from, end - from) + ";";
      from = end + 1;
    }
    return listed;
  };
  EXPECT_EQ(words("haeufig.dic"), "1 Haus;1 Drucker;1 Katze;");
  EXPECT_EQ(words("haeufig.lex"), "1 house;1 cat;1 printer;");
  EXPECT_FALSE(s.Dir().Exists("dic.idx"));  // no dictionary is built

  // The classes: the core words first, then the building ones, then no more.
  std::unordered_map<std::string, wb_files::Commonness::Use> table;
  for (auto [word, count] : {std::pair{"ee", 2u},
                             {"aa", 6u},
                             {"cc", 4u},
                             {"bb", 5u},
                             {"dd", 4u},
                             {"xx", 1u},
                             {"y", 9u},
                             {"-ab", 9u},
                             {"b2b", 9u}})
    table[word].count = count;
  EXPECT_EQ(wb_files::FrequencyList(table, "# r\n", 2, 2), "# r\n1 aa\n1 bb\n2 cc\n2 dd\n");
}

// Every file of the dictionary directory, by name.
std::map<std::string, std::string> Snapshot(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.is_directory()) continue;  // what a killed run left to throw away
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// What the next start does in a dictionary directory, once a killed wb_files is gone
// (timeout may return before it is).
void NextStart(const std::string& directory) {
  platform::DirectoryLock next;
  for (int wait = 0; wait < 200 && !next.Take(platform::DosPathOf(directory)); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// A list that yields nothing, or none at all, never replaces a dictionary; a killed
// build leaves the old dictionary or the new one once the next start has tidied up,
// never a mixture, and nothing of its own.
TEST(WbFiles, NeverReplacesADictionaryWithAnEmptyOrPartOfOne) {
  Session s;
  std::string wb = s.Dir().path() + "/wb";
  s.Dir().Write("old.txt", "Haus {n} :: house\nKatze {f} :: cat\n");
  ASSERT_NE(RunCommand("cd " + wb +
                       "/.. && mkdir -p wb && cd wb && " WB_FILES_BINARY " --source ../old.txt")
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
  // A disk that fills up while the files are written: nothing is replaced, nothing left.
  RunCommand("cd " + wb + " && " WB_FILES_BINARY " --source ../old.txt >/dev/null");
  std::string output = RunCommand(
      "cd " + wb + " && trap '' XFSZ && ulimit -f 8 && " WB_FILES_BINARY " --source ../new.txt");
  EXPECT_NE(output.find("exit 1"), std::string::npos) << output;
  EXPECT_TRUE(Snapshot(wb) == old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(wb), {}),
            static_cast<long>(old.size()));
  for (int delayMs : {5, 20, 50, 100, 200, 400, 800}) {
    RunCommand("cd " + wb + " && " WB_FILES_BINARY " --source ../old.txt >/dev/null");
    ASSERT_EQ(Snapshot(wb), old);
    RunCommand("cd " + wb + " && timeout -s KILL " + std::to_string(delayMs / 1000.0) + " " +
               WB_FILES_BINARY " --source ../new.txt >/dev/null");
    NextStart(wb);
    auto after = Snapshot(wb);
    EXPECT_TRUE(after == old || after == fresh) << "killed after " << delayMs << " ms";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(wb), {}),
              static_cast<long>(old.size()))
        << "killed after " << delayMs << " ms";
    // The next run repairs it.
    RunCommand("cd " + wb + " && " WB_FILES_BINARY " --source ../new.txt >/dev/null");
    EXPECT_EQ(Snapshot(wb), fresh);
  }
}

// wb_files killed at 20 random moments while it replaces a dictionary with the sample:
// after the next start the dictionary is the old one or the new one, and is found.
TEST(WbFiles, KilledAtRandomItLeavesTheOldOrTheNewDictionary) {
  Session s;
  std::string wb = s.Dir().path() + "/wb";
  s.Dir().Write("old.txt", "Haus {n} :: house\nKatze {f} :: cat\n");
  std::filesystem::create_directories(wb);
  std::string build = "cd " + wb + " && " WB_FILES_BINARY " --sample >/dev/null";
  ASSERT_NE(RunCommand(build).find("exit 0"), std::string::npos);
  const auto fresh = Snapshot(wb);
  std::mt19937 random(20270103);
  std::uniform_int_distribution<int> moment(0, 150);
  for (int kill = 0; kill < 20; ++kill) {
    ASSERT_NE(RunCommand("cd " + wb + " && " WB_FILES_BINARY " --source ../old.txt >/dev/null")
                  .find("exit 0"),
              std::string::npos);
    const auto old = Snapshot(wb);
    int delayMs = moment(random);
    RunCommand("cd " + wb + " && timeout -s KILL " + std::to_string(delayMs / 1000.0) + " " +
               WB_FILES_BINARY " --sample >/dev/null");
    NextStart(wb);
    auto after = Snapshot(wb);
    ASSERT_TRUE(after == old || after == fresh) << "killed after " << delayMs << " ms";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(wb), {}),
              static_cast<long>(after.size()))
        << "killed after " << delayMs << " ms";
    std::string found = RunCommand("cd " + wb + "/.. && " VDICT_BINARY " --dir wb --from " +
                                   (after == old ? "de Katze" : "en cat"));
    EXPECT_NE(found.find(after == old ? "cat" : "Katze"), std::string::npos) << found;
  }
}

// A key of one lower-case word that ends like a sentence, translated by a sentence: the
// tail of an example sentence ("fell." for "… I fell.").
bool IsSentenceTail(const std::string& key, const std::string& translation) {
  auto endsLikeSentence = [](const std::string& text) {
    return text.ends_with(".") || text.ends_with("!") || text.ends_with("?");
  };
  bool oneWord = !key.empty() && key[0] >= 'a' && key[0] <= 'z' &&
                 std::all_of(key.begin(), key.end() - 1, [](char c) {
                   return std::isalpha(static_cast<unsigned char>(c)) || c == '\'';
                 });
  return oneWord && endsLikeSentence(key) && endsLikeSentence(translation) &&
         std::count(translation.begin(), translation.end(), ' ') >= 2 &&
         std::isupper(static_cast<unsigned char>(translation[0]));
}

// The garbled forms the notation of the word list could leave in an entry line: an
// abbreviation between slashes in a key, an empty translation, "or" chains ("or or",
// "oder oder", an "or" at the end of a translation, "and or") and the endings of the
// genders; UTF-8 read as CP437 a second time ("DF├£"), a blank before a comma where a
// label was taken out, and the tail of an example sentence as a key.
std::string GarbledPart(const std::string& utf8Line) {
  size_t first = utf8Line.find('*');
  size_t second = first == std::string::npos ? first : utf8Line.find('*', first + 1);
  if (second == std::string::npos) return "no two stars";
  // The box-drawing characters of CP437 stand for the lead bytes of UTF-8.
  if (utf8Line.find("\xE2\x94") != std::string::npos ||
      utf8Line.find("\xE2\x95") != std::string::npos)
    return "UTF-8 read twice";
  if (utf8Line.find(" ,") != std::string::npos) return "blank before a comma";
  std::string key = utf8Line.substr(0, first);
  for (size_t slash = key.find(" /"); slash != std::string::npos;
       slash = key.find(" /", slash + 1)) {
    size_t end = key.find('/', slash + 2);
    bool closed = end != std::string::npos && (end + 1 == key.size() || key[end + 1] == ' ');
    if (closed && key.find(' ', slash + 2) > end) return "abbreviation in the key";
  }
  std::string rest = utf8Line.substr(second + 1) + "/";
  for (size_t start = 0, slash; (slash = rest.find('/', start)) != std::string::npos;
       start = slash + 1) {
    std::string t = rest.substr(start, slash - start);
    t = t.substr(0, t.find('#'));
    std::string padded = " " + t + " ";
    if (t.find_first_not_of(' ') == std::string::npos) return "empty translation";
    if (start == 0 && IsSentenceTail(key, t)) return "sentence tail as a key";
    for (const char* chain : {" or or ", " oder oder ", " r or s ", " r oder s ", "(r,s)", "(r/s)",
                              " and or ", " und oder "})
      if (padded.find(chain) != std::string::npos) return std::string("\"") + chain + "\"";
    bool elided = t.find("…") != std::string::npos || t.find("...") != std::string::npos;
    bool oneWord = t.find(' ') == std::string::npos;
    if (!elided && !oneWord && (padded.ends_with(" or ") || padded.ends_with(" oder ")))
      return "\"or\" at the end";
  }
  return "";
}

// Every line of every letter file of both directions in `dir` (a host path).
std::vector<std::string> GarbledLines(const std::string& dir) {
  std::vector<std::string> garbled;
  for (const char* prefix : {"dic.", "lex."}) {
    for (const char* letter :
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
          "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "ü", "ä", "ö"}) {
      std::ifstream in(dir + "/" + prefix + letter, std::ios::binary);
      std::string line;
      while (std::getline(in, line, '\r')) {
        std::string utf8 = Utf(line);
        std::string why = GarbledPart(utf8);
        if (!why.empty() && garbled.size() < 20) garbled.push_back(why + ": " + utf8);
      }
    }
  }
  return garbled;
}

TEST(WordList, GarbledFormsAreRecognised) {
  for (const char* line :
       {"Monat /mo./*0s*month", "Monat*0s*month or mo. or or mth or",
        "andere*0a*andere oder r oder s", "Straße*0s*street//road", "oder*0k*oder oder o.",
        "Datenfernübertragung*0s#Abk. DF├£*remote data transmission", "Folio*0s*folio#Abk. fo, 2┬░",
        "PID*6s*pre-implantation genetic diagnosis ,#Abk. PGD",
        "anraten , etw. zu tun*0v*to advise", "Steuern*0w*VAT and or taxes",
        "sale and leaseback*0w*Verkauf und oder mit Rückmiete",
        "fell.*0w*Das hast du missverstanden. Ich bin hingefallen.",
        "concur.*0w*Ich schließe mich an."})
    EXPECT_NE(GarbledPart(line), "") << line;
  for (const char* line :
       {"oder*0k#Abk. o., od.*or", "either*0k*entweder … oder", "or else*0w*oder aber",
        "und/oder*0k*and/or", "Steuern*0w*VAT and (or) taxes", "Abt.*4s*department",
        "understood*0w*Ich habe verstanden.", "Zounds!*9j*Himmel nochmal!",
        "wünschen?*0v*Was wünschen Sie?#Verkauf", "a/s/l?*3w*Alter, Geschlecht, Wohnort?"})
    EXPECT_EQ(GarbledPart(line), "") << line;
}

// A dictionary built from the sample, and one built from trans-de-en when it is
// installed, hold no garbled entry.
TEST(WbFiles, NoGarbledEntriesInEitherDirection) {
  Session s;
  s.Dir().Write("wb/.keep", "");
  std::string output = RunCommand("cd " + s.Dir().path() + "/wb && " WB_FILES_BINARY " --sample");
  ASSERT_NE(output.find("exit 0"), std::string::npos) << output;
  EXPECT_EQ(GarbledLines(s.Dir().path() + "/wb"), std::vector<std::string>{});
  if (!std::ifstream("/usr/share/trans/de-en")) GTEST_SKIP() << "trans-de-en is not installed";
  s.Dir().Write("full/.keep", "");
  output = RunCommand("cd " + s.Dir().path() + "/full && " WB_FILES_BINARY);
  ASSERT_NE(output.find("exit 0"), std::string::npos) << output;
  EXPECT_EQ(GarbledLines(s.Dir().path() + "/full"), std::vector<std::string>{});
}

}  // namespace
