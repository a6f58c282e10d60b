#include "vdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <unistd.h>

#include "dictionary_fixture.h"

namespace {

using dictionary_test::Dictionary;
using testing_support::Session;

struct Result {
  int status;
  std::string out, err;
};

Result Vdict(const std::vector<std::string>& args, const std::string& input = "",
             bool outputFails = false) {
  vdict::Options options;
  std::string error;
  if (!vdict::ParseOptions(args, options, error)) return {-1, "", error};
  std::istringstream in(input);
  std::ostringstream out, err;
  if (outputFails) out.setstate(std::ios::badbit);  // as on a full disk
  int status = vdict::Run(options, in, out, err);
  return {status, out.str(), err.str()};
}

class VdictTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dictionary german(s, state::Direction::GermanToEnglish);
    german.Letter('h', {"Haus*0s#n., Pl. Häuser*house/home", "Hund*7s*dog"});
    german.Letter('d', {"das*0t*the"});
    german.WriteRaw('x', "");
    Dictionary english(s, state::Direction::EnglishToGerman);
    english.Letter('h', {"house of cards*3s*Kartenhaus", "house*0s*Haus"});
    english.Letter('f', {"father*0s*Vater", "fell*0v#Präteritum von fall*fiel"});
    english.Letter('c', {"car*0s*Auto/Wagen"});
    english.WriteRaw('t', "");
  }
  Session s;
};

TEST_F(VdictTest, KeysFoundAreTabSeparatedAndUnknownWordsMarked) {
  Result r = Vdict({"--from", "de", "--dir", "wb", "das", "Haus,", "xyzzy,", "Hund"});
  EXPECT_EQ(r.status, vdict::kSomeUnknown);
  EXPECT_EQ(r.out,
            "das\t0\tt\t\tthe\n"
            "Haus\t0\ts\tn., Pl. Häuser\thouse/home\n"
            "xyzzy,\t?\t\t\t\n"
            "Hund\t7\ts\t\tdog\n");
  r = Vdict({"--from", "en", "--dir", "wb", "--", "father's", "house", "of", "cards", "fell."});
  EXPECT_EQ(r.status, vdict::kAllFound);
  EXPECT_EQ(r.out,
            "father's\t0\ts\t\tVater\n"
            "house of cards\t3\ts\t\tKartenhaus\n"
            "fell\t0\tv\tPräteritum von fall\tfiel\n");
}

// A word with a letter the dictionary cannot hold is unknown as a whole and shown as it
// was given, never looked up as a look-alike ("Hąus" is no "Haus"); signs CP437 lacks
// separate words as before.
TEST_F(VdictTest, AWordWithALetterTheDictionaryLacksIsUnknownAsGiven) {
  Result r = Vdict({"--from", "de", "--dir", "wb"}, "H\u0105us \u201EHund\u201C Dvo\u0159\u00E1k\n");
  EXPECT_EQ(r.status, vdict::kSomeUnknown);
  EXPECT_EQ(r.out,
            "H\u0105us\t?\t\t\t\n"
            "Hund\t7\ts\t\tdog\n"
            "Dvo\u0159\u00E1k\t?\t\t\t\n");
  r = Vdict({"--from", "de", "--dir", "wb", "--format=json"}, "H\u0105us\n");
  EXPECT_EQ(r.out,
            "{\"line\":1,\"key\":\"H\u0105us\",\"area\":\"?\",\"types\":\"\",\"note\":\"\","
            "\"translations\":\"\"}\n");
}

TEST_F(VdictTest, OneQueryPerLineOfStandardInputAndTheInflection) {
  Result r = Vdict({"--from", "en", "--no-inflect", "--dir", "wb"}, "houses\nthe car\n");
  EXPECT_EQ(r.status, vdict::kSomeUnknown);
  EXPECT_EQ(r.out, "houses\t?\t\t\t\nthe\t?\t\t\t\ncar\t0\ts\t\tAuto/Wagen\n");
  r = Vdict({"--from", "en", "--inflect", "--dir", "wb"}, "houses\n");
  EXPECT_EQ(r.out, "houses\t0\ts\t\tHaus\n");
  EXPECT_EQ(r.status, vdict::kAllFound);

  // A long input is read in blocks: no line is split where a block ends (the lines do not
  // fit a block evenly), CR LF ends a line too, and a last line without a line end counts.
  std::string input;
  for (int i = 0; i < 30000; ++i) input += "das Hund\r\n";
  r = Vdict({"--from", "de", "--dir", "wb"}, input + "Haus");
  EXPECT_EQ(r.status, vdict::kAllFound);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 60001);
  EXPECT_TRUE(r.out.ends_with("Hund\t7\ts\t\tdog\nHaus\t0\ts\tn., Pl. Häuser\thouse/home\n"));
}

TEST_F(VdictTest, UnknownWordsAreFollowedByTheNearestKeys) {
  // Marked "~" in the area column; the status still says a word was unknown.
  Result r = Vdict({"--from", "de", "--dir", "wb", "Hnud", "xyzzy", "das"});
  EXPECT_EQ(r.status, vdict::kSomeUnknown);
  EXPECT_EQ(r.out,
            "Hnud\t?\t\t\t\n"
            "Hund\t~\ts\t\tdog\n"
            "xyzzy\t?\t\t\t\n"
            "das\t0\tt\t\tthe\n");
  // Lines of standard input get them when asked for.
  EXPECT_EQ(Vdict({"--from", "de", "--dir", "wb"}, "Hnud\n").out, "Hnud\t?\t\t\t\n");
  r = Vdict({"--from", "de", "--dir", "wb", "--suggest"}, "Hnud\n");
  EXPECT_EQ(r.out, "Hnud\t?\t\t\t\nHund\t~\ts\t\tdog\n");
  EXPECT_EQ(r.status, vdict::kSomeUnknown);
}

TEST_F(VdictTest, SearchesPrintTheEntriesFoundAsALookUpDoes) {
  Dictionary english(s, state::Direction::EnglishToGerman);
  english.Letter('a', {"at home*0w*zu Haus/daheim"});
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{"--from", "de", "--search", "OUS"},
            vdict::kAllFound,
            "Haus\t0\ts\tn., Pl. Häuser\thouse/home\n"},
           {{"--from", "en", "--search", "haus", "--in", "keys"}, vdict::kSomeUnknown, ""},
           {{"--from", "en", "--word", "haus", "--in", "translations"},
            vdict::kAllFound,
            "at home\t0\tw\t\tzu Haus/daheim\nhouse\t0\ts\t\tHaus\n"},
           {{"--from", "en", "--regex", "^f(a|e)"},
            vdict::kAllFound,
            "father\t0\ts\t\tVater\nfell\t0\tv\tPräteritum von fall\tfiel\n"},
           // The exact translations first: house has Haus itself, at home only "zu Haus".
           {{"--from", "en", "--reverse", "haus"},
            vdict::kAllFound,
            "house\t0\ts\t\tHaus\nat home\t0\tw\t\tzu Haus/daheim\n"},
           {{"--from", "de", "--reverse", "house"},
            vdict::kAllFound,
            "Haus\t0\ts\tn., Pl. Häuser\thouse/home\n"},
           {{"--from", "de", "--reverse", "cat"}, vdict::kSomeUnknown, ""},
       }) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--dir", "wb"});
    Result r = Vdict(args);
    EXPECT_EQ(r.status, c.status) << c.args[2];
    EXPECT_EQ(r.out, c.out) << c.args[2];
  }
}

TEST_F(VdictTest, MalformedSearchesAreUsageErrors) {
  Result r = Vdict({"--from", "de", "--dir", "wb", "--regex", "Ha(us"});
  EXPECT_EQ(r.status, vdict::kUsageError);
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(r.err.starts_with("vdict: fehlerhafter regulärer Ausdruck: ")) << r.err;
  EXPECT_EQ(Vdict({"--regex"}).err, "--regex erwartet einen Wert");
  EXPECT_EQ(Vdict({"--search", "a", "--in", "notes"}).err,
            "--in erwartet keys, translations oder all, nicht notes");
  r = Vdict({"--reverse", "--dir", "wb"});
  EXPECT_EQ(r.status, vdict::kUsageError);
  EXPECT_EQ(r.err, "vdict: --reverse erwartet Wörter\n");
  r = Vdict({"--from", "de", "--dir", "nowhere", "--search", "a"});
  EXPECT_EQ(r.status, vdict::kDictionaryMissing);
}

// A long input is looked up in shares side by side: the output is that of its lines looked
// up one by one, in their order, across several rounds of shares. So also with the
// inflected forms, whose endings, base forms and compounds are found once for a word and
// then taken again wherever it comes back.
TEST_F(VdictTest, ALongInputGivesWhatItsLinesGiveOneByOne) {
  struct Case {
    const char* from;
    const char* inflection;
    const char* paragraph;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"de", "--no-inflect", "Das Haus, der Hund xyzzy.\nHund das Häuser\n"},
           {"en", "--no-inflect", "The father's house of cards fell.\nThe car, the HOUSE.\n"},
           // Words of initials with letter files only, so that the shares are looked up
           // side by side to the end.
           {"de", "--inflect", "Das Haushund, Hundes Häusern dxyzzy.\nHaushund Häusern\n"},
           {"en", "--inflect", "Fathers' houses, father's cards.\nHouses, house's cars\n"},
       }) {
    SCOPED_TRACE(std::string(c.from) + " " + c.inflection);
    Result one = Vdict({"--from", c.from, c.inflection}, c.paragraph);
    ASSERT_EQ(one.status, vdict::kSomeUnknown) << one.err;
    std::string input, expected;
    for (int i = 0; i < 40000; ++i) {
      input += c.paragraph;
      expected += one.out;
    }
    Result all = Vdict({"--from", c.from, c.inflection}, input);
    EXPECT_EQ(all.status, one.status);
    EXPECT_TRUE(all.out == expected);
  }
  // The inflected forms, a compound among them, are found in the long input too.
  Result one = Vdict({"--from", "de", "--inflect"}, "Haushund Hundes\n");
  EXPECT_EQ(one.out,
            "Haushund\t0\ts\tHaus + Hund\thouse dog\n"
            "Hundes\t7\ts\t\tdog\n");
}

// As a filter, every input line has its answer: a line without a word gives one line
// with "?" as its area, and the script formats carry the number of the input line.
TEST_F(VdictTest, EveryInputLineGivesALineAndTheScriptFormatsNumberThem) {
  const std::string input = "Haus\n\n  42 !\r\nxyzzy \"das\"\n";
  struct Case {
    std::vector<std::string> format;
    std::string out;
  };
  const Case cases[] = {
      {{},
       "Haus\t0\ts\tn., Pl. Häuser\thouse/home\n"
       "\t?\t\t\t\n"
       "42 !\t?\t\t\t\n"
       "xyzzy\t?\t\t\t\n"
       "das\t0\tt\t\tthe\n"},
      {{"--format=tsv"},
       "1\tHaus\t0\ts\tn., Pl. Häuser\thouse/home\n"
       "2\t\t?\t\t\t\n"
       "3\t42 !\t?\t\t\t\n"
       "4\txyzzy\t?\t\t\t\n"
       "4\tdas\t0\tt\t\tthe\n"},
      {{"--format", "json"},
       "{\"line\":1,\"key\":\"Haus\",\"area\":\"0\",\"types\":\"s\",\"note\":\"n., Pl. Häuser\","
       "\"translations\":\"house/home\"}\n"
       "{\"line\":2,\"key\":\"\",\"area\":\"?\",\"types\":\"\",\"note\":\"\","
       "\"translations\":\"\"}\n"
       "{\"line\":3,\"key\":\"42 !\",\"area\":\"?\",\"types\":\"\",\"note\":\"\","
       "\"translations\":\"\"}\n"
       "{\"line\":4,\"key\":\"xyzzy\",\"area\":\"?\",\"types\":\"\",\"note\":\"\","
       "\"translations\":\"\"}\n"
       "{\"line\":4,\"key\":\"das\",\"area\":\"0\",\"types\":\"t\",\"note\":\"\","
       "\"translations\":\"the\"}\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--from", "de"};
    args.insert(args.end(), c.format.begin(), c.format.end());
    Result r = Vdict(args, input);
    EXPECT_EQ(r.status, vdict::kSomeUnknown);
    EXPECT_EQ(r.out, c.out) << (c.format.empty() ? "plain" : c.format[0]);
  }
  // The suggestions after an unknown word carry the number of its line too.
  EXPECT_EQ(Vdict({"--from", "de", "--suggest", "--format=tsv"}, "das\nHnud\n").out,
            "1\tdas\t0\tt\t\tthe\n2\tHnud\t?\t\t\t\n2\tHund\t~\ts\t\tdog\n");
  // A key with a quote or a backslash stays one JSON string.
  Dictionary(s, state::Direction::EnglishToGerman).Letter('q', {"quote*0s*\"Zitat\"\\Anf."});
  EXPECT_EQ(Vdict({"--from", "en", "--format=json", "quote"}).out,
            "{\"line\":1,\"key\":\"quote\",\"area\":\"0\",\"types\":\"s\",\"note\":\"\","
            "\"translations\":\"\\\"Zitat\\\"\\\\Anf.\"}\n");

  // A long input, looked up in shares side by side, numbers its lines across the shares.
  std::string lines, expected;
  for (int n = 1; n <= 60000; n += 2) {
    lines += "Hund\n\n";
    expected +=
        std::to_string(n) + "\tHund\t7\ts\t\tdog\n" + std::to_string(n + 1) + "\t\t?\t\t\t\n";
  }
  Result r = Vdict({"--from", "de", "--no-inflect", "--format=tsv"}, lines);
  EXPECT_EQ(r.status, vdict::kAllFound);
  EXPECT_TRUE(r.out == expected);
  EXPECT_EQ(Vdict({"--format=xml"}).err, "--format erwartet tsv oder json, nicht xml");
  for (const char* mode : {"--translate", "--search", "--reverse"})
    EXPECT_EQ(Vdict({mode, "Haus", "--format=tsv"}).err, "--format gilt nur für das Nachschlagen")
        << mode;
}

// Without options the configuration in the current directory decides: the delivered
// one names wb and English to German.
TEST_F(VdictTest, DirectionAndDirectoryFromTheConfiguration) {
  EXPECT_EQ(Vdict({"house"}).out, "house\t0\ts\t\tHaus\n");
  std::remove((s.Dir().path() + "/varomik.cfg").c_str());
  EXPECT_EQ(Vdict({"Haus"}).out, "Haus\t0\ts\tn., Pl. Häuser\thouse/home\n");
}

TEST_F(VdictTest, AMissingOrDamagedDictionaryIsStatusTwo) {
  Result r = Vdict({"--dir", "nowhere", "Haus"});
  EXPECT_EQ(r.status, vdict::kDictionaryMissing);
  EXPECT_NE(r.err.find("Indexdatei"), std::string::npos) << r.err;
  s.Dir().Write("wb/dic.idx", "short");
  EXPECT_EQ(Vdict({"--from", "de", "Haus"}).status, vdict::kDictionaryMissing);
  r = Vdict({"--from", "en", "Maus"});
  EXPECT_EQ(r.status, vdict::kDictionaryMissing);
  EXPECT_NE(r.err.find("lex.m"), std::string::npos) << r.err;
  // A letter file of random bytes, or one that cannot be read, is no empty dictionary.
  Dictionary german(s, state::Direction::GermanToEnglish);
  german.WriteRaw('k', std::string("\x8f\x01zz\xfe\r\x02\x03", 8));
  ASSERT_EQ(symlink("/proc/self/mem", (s.Dir().path() + "/wb/dic.l").c_str()), 0);
  // So also when a long input has every letter file read beforehand.
  for (const std::string& before : {std::string(), std::string(70000, ' ') + "Hund\n"}) {
    r = Vdict({"--from", "de"}, before + "Katze\n");
    EXPECT_EQ(r.status, vdict::kDictionaryMissing);
    EXPECT_NE(r.err.find("Wörterbuchdatei beschädigt"), std::string::npos) << r.err;
    r = Vdict({"--from", "de"}, before + "Laus\n");
    EXPECT_EQ(r.status, vdict::kDictionaryMissing);
    EXPECT_NE(r.err.find("Wörterbuchdatei nicht lesbar"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, before.empty() ? "" : "Hund\t7\ts\t\tdog\n");
  }
}

// A letter file emptied or cut short after its index was written gives status 2 with its
// name, also when every letter file is read beforehand for a long input.
TEST_F(VdictTest, AnEmptiedOrCutShortLetterFileIsStatusTwo) {
  s.Dir().Write("wb/lex.f", "");
  s.Dir().Write("wb/lex.h", "house of cards*3s*Kartenhaus\rhou");
  for (const std::string& before : {std::string(), std::string(70000, ' ') + "car\n"}) {
    for (const char* word : {"father\n", "house\n"}) {
      Result r = Vdict({"--from", "en"}, before + word);
      EXPECT_EQ(r.status, vdict::kDictionaryMissing) << word;
      EXPECT_NE(r.err.find("Wörterbuchdatei beschädigt"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(word[0] == 'f' ? "lex.f" : "lex.h"), std::string::npos) << r.err;
    }
  }
  // An initial without words still answers "unknown".
  EXPECT_EQ(Vdict({"--from", "en", "tree"}).status, vdict::kSomeUnknown);
}

// Bad input and a hostile dictionary: nothing reaches the terminal as a control sequence,
// no word is lost, a failed output is no success.
TEST_F(VdictTest, ControlCharactersLongInputAndAFailedOutput) {
  Dictionary german(s, state::Direction::GermanToEnglish);
  german.WriteRaw('r', "rot*\x1b[31m*red\tRED\rrad*0s*wheel");  // the area ESC, the types "[31m"
  Result r = Vdict({"--from", "de", "rot"});
  EXPECT_EQ(r.out, "rot\t←\t[31m\t\tred○RED\n");

  std::vector<std::string> words = {"--from", "de"};
  std::string line;
  for (int i = 0; i < 10000; ++i) {
    words.push_back(i % 2 ? "Hund" : "das");
    line += i % 2 ? " Hund" : " das";
  }
  for (const Result& many : {Vdict(words), Vdict({"--from", "de"}, line + "\n")}) {
    EXPECT_EQ(many.status, vdict::kAllFound);
    EXPECT_EQ(std::count(many.out.begin(), many.out.end(), '\n'), 10000);
  }

  // "中国" has no CP437 form: its name never finds the dictionary of "日本" (both "??").
  std::filesystem::create_directories(s.Dir().path() + "/日本");
  std::filesystem::copy(s.Dir().path() + "/wb", s.Dir().path() + "/日本/wb",
                        std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(s.Dir().path() + "/中国/wb");
  r = Vdict({"--from", "de", "--dir", "中国/wb", "Haus"});
  EXPECT_EQ(r.status, vdict::kDictionaryMissing);
  EXPECT_EQ(r.out, "");

  r = Vdict({"--from", "de", "Haus"}, "", true);
  EXPECT_EQ(r.status, vdict::kOutputFailed);
  EXPECT_EQ(r.err, "vdict: Fehler beim Schreiben der Ausgabe !\n");
}

TEST_F(VdictTest, OptionsAndHelp) {
  Result r = Vdict({"--help"});
  EXPECT_EQ(r.status, vdict::kAllFound);
  EXPECT_NE(r.out.find("Aufruf: vdict"), std::string::npos);
  EXPECT_EQ(Vdict({"--from", "fr", "x"}).err, "--from erwartet de oder en, nicht fr");
  EXPECT_EQ(Vdict({"--verbose"}).err, "unbekannte Angabe --verbose");
  EXPECT_EQ(Vdict({"--translate", ""}).err, "--translate erwartet eine Textdatei");
  EXPECT_EQ(Vdict({"--dir"}).err, "--dir erwartet einen Wert");
  // A word whose initial has no letter file in the direction is simply unknown.
  r = Vdict({"--from", "en", "--dir", "wb", "über", "car"});
  EXPECT_EQ(r.out, "über\t?\t\t\t\ncar\t0\ts\t\tAuto/Wagen\n");
}

}  // namespace
