#include "maintenance/entries/text_file_extension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "maintenance/entries/entry_write.h"
#include "maintenance/entries/glossary_export.h"
#include "maintenance/maintenance_fixture.h"
#include "platform/cp437.h"
#include "platform/file_staging.h"
#include "platform/memory.h"
#include "ui/events.h"

namespace {

using namespace maintenance_test;

constexpr platform::KeyEvent kN{49, 'n'}, kJ{36, 'j'}, kV{47, 'v'}, kE{18, 'e'}, kZ{21, 'z'},
    kM{50, 'm'};

class TextFileExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::MousePresent = true;
    BuildDictionaries(s, {"house*0s*Haus", "home*0s*Heim", "bird*0s*Vogel", "apple*0s*Apfel"},
                      {"Haus*0s*house"});
  }

  // Chooses the file in the file selection dialog; the options follow.
  void ChooseFile(const std::string& name, const std::string& bytes) {
    s.Dir().Write(name, bytes);
    s.Press(kN).Press(keys::CtrlY).Type(name).Press(keys::Enter).Press(keys::Enter);
  }

  void Run() {
    ASSERT_TRUE(s.Run(maintenance::ExtendFromTextFile));
    EXPECT_TRUE(s.ScriptDone());
  }

  bool EndToneSounded() const {
    return std::any_of(s.Tones().begin(), s.Tones().end(),
                       [](const auto& tone) { return tone.hz == 800; });
  }

  // The index as it is, against one rebuilt afresh from the letter files.
  void ExpectFreshIndex() {
    std::string index = s.Dir().Read("wb/lex.idx");
    for (char letter = 'a'; letter <= 'z'; ++letter)
      ASSERT_FALSE(dictionary::RebuildIndexRecord(std::string("C:\\wb\\lex.") + letter, "C:\\wb\\").Failed());
    EXPECT_EQ(s.Dir().Read("wb/lex.idx"), index);
  }

  Session s;
};

TEST_F(TextFileExtensionTest, PairsWithTheDefaultSeparatorsAndAFaultyLineSkipped) {
  ChooseFile("paare.txt", "house*Gebäude\r\nhorse*Pferd/Ross\r\n\r\nbee*0s*Biene\r\nhen*Huhn\r\n");
  s.Press(keys::Enter);  // the options as they are: existing entries are skipped
  s.Check([] {
    EXPECT_EQ(Session::Text(2, 24, 29), "Trennzeichen nicht gefunden: ");
  });
  s.Press(kJ);
  Run();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"house*0s*Haus", "horse*0w*Pferd/Ross", "home*0s*Heim",
                                      "hen*0w*Huhn"}));
  EXPECT_EQ(LetterLines(s, kEnglish, "b"), (std::vector<std::string>{"bird*0s*Vogel", "bee*0s*Biene"}));
  EXPECT_TRUE(EndToneSounded());
  ExpectFreshIndex();
  for (const char* key : {"horse", "house", "home", "hen", "bird", "bee"})
    EXPECT_EQ(LookedUp(kEnglish, key), key);
}

// A UTF-8 file with its own separators, completing the stored entries; a letter met
// again is loaded again with what it gained before.
TEST_F(TextFileExtensionTest, OwnSeparatorsCompletingAndALetterMetTwice) {
  ChooseFile("paare.txt", "House = Gebäude, Heim\nbird=Vogel\napple=Apfel\nhouse=Haus,Bau\nhut=Hütte");
  s.Press(kV).Press(kZ).Type("=").Press(kM).Type(",").Press(keys::Enter);
  Run();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"hut*0w*Hütte", "house*0swww*Haus/Gebäude/Heim/Bau", "home*0s*Heim"}));
  EXPECT_EQ(LetterLines(s, kEnglish, "b"), (std::vector<std::string>{"bird*0s*Vogel"}));
  EXPECT_EQ(LetterLines(s, kEnglish, "a"), (std::vector<std::string>{"apple*0s*Apfel"}));
  ExpectFreshIndex();
}

// A letter whose pairs change nothing is not written at all.
TEST_F(TextFileExtensionTest, ALetterWithNothingToDoIsNotWritten) {
  namespace fs = std::filesystem;
  fs::path h = s.Dir().path() + "/" + LetterFileName(kEnglish, "h");
  auto stamp = fs::last_write_time(h);
  std::string index = s.Dir().Read("wb/lex.idx");
  ChooseFile("paare.txt", "home*Zuhause\nhouse*Haus\n");
  s.Press(keys::Enter);  // skipped: both exist
  Run();
  ChooseFile("paare.txt", "house*Haus\n");
  s.Press(kV).Press(keys::Enter);  // completed with what it has
  Run();
  EXPECT_EQ(fs::last_write_time(h), stamp);
  EXPECT_EQ(s.Dir().Read("wb/lex.idx"), index);
  EXPECT_TRUE(EndToneSounded());
}

// A read-only letter file stays as it is, and the run stops there.
TEST_F(TextFileExtensionTest, AReadOnlyLetterFileStopsTheRun) {
  namespace fs = std::filesystem;
  fs::permissions(s.Dir().path() + "/" + LetterFileName(kEnglish, "h"), fs::perms::owner_read);
  std::string before = LetterBytes(s, kEnglish, "h");
  ChooseFile("paare.txt", "hen*Huhn\nbee*Biene\n");
  s.Press(keys::Enter);
  Run();
  EXPECT_EQ(Session::Text(2, 24, 29), "ERROR: Datei nicht anlegbar !");
  EXPECT_EQ(LetterBytes(s, kEnglish, "h"), before);
  EXPECT_EQ(LetterLines(s, kEnglish, "b"), (std::vector<std::string>{"bird*0s*Vogel"}));
  EXPECT_FALSE(EndToneSounded());
}

// Another program writing the dictionary: the run writes nothing and says why; the
// chosen file is left for a run once the other program is done.
TEST_F(TextFileExtensionTest, ADictionaryAnotherProgramWritesIsLeftAlone) {
  const std::string h = LetterBytes(s, kEnglish, "h"), index = s.Dir().Read("wb/lex.idx");
  platform::DirectoryLock other;
  ASSERT_TRUE(other.Take("C:\\wb\\"));
  ChooseFile("paare.txt", "hen*Huhn\nbee*Biene\n");
  s.Press(keys::Enter);
  Run();
  EXPECT_EQ(Session::Text(2, 24, 62),
            "ERROR: Wörterbuch wird von einem anderen Programm bearbeitet !");
  EXPECT_EQ(LetterBytes(s, kEnglish, "h"), h);
  EXPECT_EQ(LetterLines(s, kEnglish, "b"), (std::vector<std::string>{"bird*0s*Vogel"}));
  EXPECT_EQ(s.Dir().Read("wb/lex.idx"), index);
  EXPECT_FALSE(EndToneSounded());
  other.Release();
  ChooseFile("paare.txt", "hen*Huhn\nbee*Biene\n");
  s.Press(keys::Enter);
  Run();
  EXPECT_EQ(LetterLines(s, kEnglish, "b"),
            (std::vector<std::string>{"bird*0s*Vogel", "bee*0w*Biene"}));
  EXPECT_TRUE(EndToneSounded());
}

TEST_F(TextFileExtensionTest, ReplacingAndAnInitialOfTheOtherDirection) {
  ChooseFile("paare.txt", Cp("Ärger*anger\r\nhome*0s*Zuhause"));
  s.Press(kE).Press(keys::Enter);
  s.Check([] { EXPECT_EQ(Session::Text(2, 24, 30), "Zeile beginnt ohne Buchstabe: "); });
  s.Press(kJ);
  Run();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"house*0s*Haus", "home*0s*Zuhause"}));
}

// "No" after a rejected line, and Esc between lines: what was merged is written, and the
// run ends without the end tone.
TEST_F(TextFileExtensionTest, StoppingKeepsWhatWasMerged) {
  ChooseFile("paare.txt", "hen*Huhn\r\n3d*drei\r\nhorse*Pferd");
  s.Press(keys::Enter).Press(kN);
  Run();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"house*0s*Haus", "home*0s*Heim", "hen*0w*Huhn"}));
  EXPECT_FALSE(EndToneSounded());

  ChooseFile("paare.txt", "hog*Schwein\r\nhorse*Pferd");
  s.Press(keys::Enter).PressAfterPolls(2, keys::Esc);  // before the second line
  Run();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"house*0s*Haus", "home*0s*Heim", "hog*0w*Schwein", "hen*0w*Huhn"}));
  EXPECT_FALSE(EndToneSounded());
}

// The dictionary holds CP437 only: a pair with a character CP437 lacks is named with its
// line and its character, left out when the user goes on, and never stored changed ("€"
// as "EUR", "Dvořák" as "Dvorak"); a letter CP437 has (é, ä) is taken as it is.
TEST(TextFileExtensionCharacters, APairCp437CannotHoldIsNamedAndLeftOut) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> named;  // the status line at each named line
  };
  for (const Case& c : std::vector<Case>{
           {"UTF-8",
            "price*Preis \u201E10 \u20AC\u201C\nDvo\u0159\u00E1k*Dvo\u0159\u00E1k\n"
            "hen*Huhn\ncaf\u00E9*Caf\u00E9\nbee*B\u00E4r",
            {"Zeile 1: \"\u201E\" (U+201E) nicht darstellbar !",
             "Zeile 2: \"\u0159\" (U+0159) nicht darstellbar !"}},
           {"Windows-1252", "price*Preis 10 \x80\r\nhen*Huhn\r\ncaf\xE9*Caf\xE9\r\nbee*B\xE4r",
            {"Zeile 1: \"\u20AC\" (U+20AC) nicht darstellbar !"}},
       }) {
    SCOPED_TRACE(c.what);
    Session s;
    BuildDictionaries(s, {"house*0s*Haus", "bird*0s*Vogel"}, {"Haus*0s*house"});
    s.Dir().Write("paare.txt", c.bytes);
    s.Press(kN).Press(keys::CtrlY).Type("paare.txt").Press(keys::Enter).Press(keys::Enter);
    s.Press(keys::Enter);
    for (const std::string& named : c.named) {
      s.Check([&] { EXPECT_EQ(Session::Text(2, 24, static_cast<int>(platform::CountUtf8(named))), named) << Session::Dump(); });
      s.Press(kJ);
    }
    ASSERT_TRUE(s.Run(maintenance::ExtendFromTextFile));
    EXPECT_TRUE(s.ScriptDone());
    EXPECT_EQ(LetterLines(s, kEnglish, "h"),
              (std::vector<std::string>{"house*0s*Haus", "hen*0w*Huhn"}));
    EXPECT_EQ(LetterLines(s, kEnglish, "c"), (std::vector<std::string>{"caf\u00E9*0w*Caf\u00E9"}));
    EXPECT_EQ(LetterLines(s, kEnglish, "b"),
              (std::vector<std::string>{"bird*0s*Vogel", "bee*0w*B\u00E4r"}));
    EXPECT_TRUE(LetterLines(s, kEnglish, "p").empty());
    EXPECT_TRUE(LetterLines(s, kEnglish, "d").empty());
  }
}

TEST_F(TextFileExtensionTest, AnEmptyFileOrAMissingIndex) {
  ChooseFile("leer.txt", " house*Haus");
  s.Press(keys::Enter);
  Run();
  EXPECT_EQ(Session::Text(2, 24, 27), "ERROR: Textdatei ist leer !");
  s.Dir().Write("wb/lex.idx", "");
  std::string before = LetterBytes(s, kEnglish, "h");
  ChooseFile("paare.txt", "hen*Huhn");
  s.Press(keys::Enter);
  Run();
  EXPECT_EQ(Session::Text(2, 24, 36), "ERROR: Indexdatei nicht auffindbar !");
  EXPECT_EQ(LetterBytes(s, kEnglish, "h"), before);
}

// Out of memory: the letter is written with what fits, and the run may go on.
TEST_F(TextFileExtensionTest, LackOfMemoryWhileInserting) {
  ChooseFile("paare.txt", "hen*Huhn\r\nhorse*Pferd\r\nhog*Schwein");
  // Room for the two stored lines and one more: the second pair does not fit.
  s.Check([] { platform::SetHeapBudget(platform::HeapInUse() + 600); }, "budget");
  s.Press(keys::Enter);
  s.Check([] { EXPECT_EQ(Session::Text(2, 24, 32), "ERROR: Speichergrenze erreicht !"); });
  s.Check([] { platform::SetHeapBudget(size_t{1} << 30); }, "budget back");
  s.Press(kJ);  // go on
  Run();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"house*0s*Haus", "home*0s*Heim", "hog*0w*Schwein", "hen*0w*Huhn"}));
  // The status line of the run, with the letter file held last after its text.
  testing_support::ExpectScreen("extension_run");
}

TEST_F(TextFileExtensionTest, TheOptionsDialogByKeysAndClicks) {
  ChooseFile("paare.txt", "house;Gebäude|Bau");
  s.Check([] { testing_support::ExpectScreen("extension_options"); });
  s.Click(20, 12);                       // "Eintrag ersetzen"
  s.Click(20, 15).Type(";");             // between key and translations
  s.Click(20, 16).Type("*");             // refused between translations
  s.Click(20, 16).Type("|");
  s.Check([] {
    EXPECT_EQ(Session::Text(48, 12, 3), "(*)");
    EXPECT_EQ(Session::Text(48, 10, 3), "( )");
    EXPECT_EQ(Session::Text(53, 15, 1), ";");
    EXPECT_EQ(Session::Text(53, 16, 1), "|");
  });
  s.Click(28, 18);  // OK
  Run();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"house*0w*Gebäude/Bau", "home*0s*Heim"}));
  ChooseFile("paare.txt", "hen*Huhn");
  s.Click(50, 18);  // Abbruch
  Run();
  EXPECT_EQ(LetterLines(s, kEnglish, "h").size(), 2u);
}

// Nothing lost: random pairs over three letters in random order, in each mode, against
// what the mode promises for every key.
TEST(TextFileExtensionProperty, EveryPairEndsUpAsItsModePromises) {
  std::mt19937 random(73);
  const std::vector<std::string> stems = {"a", "an", "and", "ant", "an ox", "b", "be", "bee", "beer",
                                          "b-side", "c", "cat", "cats", "c'mon", "cab", "cab rank"};
  for (int round = 0; round < 12; ++round) {
    Session s;
    ui::MousePresent = true;
    std::vector<std::string> stored;
    std::map<std::string, std::string> storedLine;
    for (const std::string& key : stems) {
      if (random() % 2) continue;
      storedLine[key] = key + "*0s*alt" + key;
      stored.push_back(storedLine[key]);
    }
    BuildDictionaries(s, stored, {});
    std::vector<std::string> pairs;
    for (int i = 0; i < 40; ++i) {
      const std::string& key = stems[random() % stems.size()];
      pairs.push_back(key + "*neu" + std::to_string(i % 5));
    }
    std::string input;
    for (const std::string& pair : pairs) input += pair + "\n";
    int mode = round % 3;
    s.Dir().Write("paare.txt", input);
    s.Press({49, 'n'}).Press(keys::CtrlY).Type("paare.txt").Press(keys::Enter).Press(keys::Enter);
    s.Press(mode == 0 ? platform::KeyEvent{26, 0x81} : mode == 1 ? kV : kE).Press(keys::Enter);
    ASSERT_TRUE(s.Run(maintenance::ExtendFromTextFile));

    std::map<std::string, std::string> lineOf;
    for (const char* letter : {"a", "b", "c"}) {
      std::vector<std::string> lines = LetterLines(s, kEnglish, letter);
      EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end(), translation_test::SortsAbove)) << letter;
      for (const std::string& line : lines) lineOf[line.substr(0, line.find('*'))] = line;
    }
    std::map<std::string, std::vector<std::string>> given;
    for (const std::string& pair : pairs) given[pair.substr(0, pair.find('*'))].push_back(pair.substr(pair.find('*') + 1));
    for (const std::string& key : stems) {
      bool wasStored = storedLine.count(key) > 0, isGiven = given.count(key) > 0;
      ASSERT_EQ(lineOf.count(key) > 0, wasStored || isGiven) << key;
      if (!lineOf.count(key)) continue;
      EXPECT_EQ(LookedUp(kEnglish, key), key);
      std::string translations = "/" + lineOf[key].substr(lineOf[key].find('*', lineOf[key].find('*') + 1) + 1) + "/";
      if (!isGiven) {
        EXPECT_EQ(lineOf[key], storedLine[key]);
      } else if (mode == 0) {  // skipped: the stored entry, or the first one given
        EXPECT_EQ(lineOf[key], wasStored ? storedLine[key] : key + "*0w*" + given[key].front());
      } else if (mode == 2) {  // replaced: the last one given
        EXPECT_EQ(lineOf[key], key + "*0w*" + given[key].back());
      } else {  // completed: every translation, stored or given
        for (const std::string& t : given[key])
          EXPECT_NE(translations.find("/" + t + "/"), std::string::npos) << key;
        if (wasStored) {
          EXPECT_NE(translations.find("/alt" + key + "/"), std::string::npos) << key;
        }
      }
    }
  }
}

}  // namespace

// The entries the extension and the entry writing put in are the user's: "Glossar
// exportieren" gives them, and only them, as tab-separated UTF-8, as they are now.
TEST_F(TextFileExtensionTest, TheUsersOwnEntriesMakeTheGlossary) {
  ChooseFile("paare.txt", "hen*Huhn/Henne\r\nhouse*Gebäude\r\n");
  s.Press(keys::Enter);  // existing entries are skipped: "house" stays the delivered one
  Run();
  ASSERT_TRUE(maintenance::WriteEntry("bird", Cp("bird*0s#Tier*Vogel/Vögelchen"), -1));
  ASSERT_TRUE(maintenance::WriteEntry("hen", "hen*0s*Huhn", -1));  // changed again
  s.CheckDuringPause([] {
    EXPECT_NE(Session::Row(24).find("2 eigene Einträge in glossar.txt geschrieben"),
              std::string::npos)
        << Session::Row(24);
  });
  ASSERT_TRUE(s.Run(maintenance::ExportGlossary));
  EXPECT_EQ(s.Dir().Read("glossar.txt"),
            "en\tde\nbird\tVogel\ts Tier\nbird\tVögelchen\ts Tier\nhen\tHuhn\ts\n");
  EXPECT_EQ(s.Dir().Read("eigene.lst"), "en\then\r\nen\tbird\r\n");
}
