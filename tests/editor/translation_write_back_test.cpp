// Leaving an edited translation: the text goes back into "varomik.tmp" with the
// continuation record behind it byte for byte, and no failure loses the translation.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "harness/disk_full.h"
#include "state/translation_file.h"
#include "translation/text_translation.h"
#include "translation/translation_fixture.h"

namespace {

using namespace editor_test;

using testing_support::DiskFullAfter;

// A continuation record whose look-ahead text has 600 characters and whose last line
// (the third word's translations) is empty.
std::string Record() {
  std::string lookAhead;
  while (lookAhead.size() < 600) lookAhead += "and the house is red ";
  lookAhead.resize(600);
  return "\x1b" "3\r\nC:\\quelle.txt\r\nFALSE\r\nTRUE\r\n" + lookAhead + "\r\n" + lookAhead +
         "\r\n\r\n\r\n \r\n12\r\n345\r\n" + lookAhead + "\r\nand\r\nund\r\nthe\r\ndie\r\n" +
         "zebra\r\n\r\n";
}

const std::string kText = "eins\r\nzwei\r\n";

struct Case {
  const char* name;
  std::function<void(Session&, std::optional<DiskFullAfter>&)> sabotage;  // before leaving
  std::string message;  // shown while leaving; empty: none
  bool failed;          // the write-back failed: the user is asked and leaves
  std::string expected;  // "varomik.tmp" afterwards
  bool exists, resumable;
};

TEST(WriteBackTranslation, KeepsTheRecordAndSurvivesEveryFailure) {
  const std::string record = Record();
  const std::string edited = "eins\r\nXzwei";
  auto nothing = [](Session&, std::optional<DiskFullAfter>&) {};
  for (const Case& c : std::initializer_list<Case>{
           {"one line edited", nothing, "", false, edited + "\r\n" + record, true, true},
           {"the file missing", [](Session& s, std::optional<DiskFullAfter>&) {
              std::remove((s.Dir().path() + "/varomik.tmp").c_str());
            },
            "Temporäre Datei nicht auffindbar !", false, edited, true, false},
           {"the replacement not creatable", [](Session& s, std::optional<DiskFullAfter>&) {
              chmod((s.Dir().path() + "/varomik.tmp").c_str(), 0444);
            },
            "Temporäre Datei nicht anlegbar !", true, kText + record, true, true},
           {"a full disk", [](Session&, std::optional<DiskFullAfter>& full) { full.emplace(100); },
            "Fehler beim Schreiben !", true, kText + record, true, true},
       }) {
    Session s;
    s.Dir().Write("varomik.tmp", kText + record);
    state::TranslationExists = state::TranslationResumable = true;
    std::optional<DiskFullAfter> full;
    s.Check([] { EXPECT_EQ(ListTexts(), (std::vector<std::string>{"eins", "zwei"})); });
    s.Press(keys::Down).Type("X").Check([&] { c.sabotage(s, full); });
    s.Press(keys::Esc);
    if (!c.message.empty()) {
      s.CheckDuringPause([&] {
        EXPECT_NE(Session::Row(24).find(c.message), std::string::npos) << c.name << "\n"
                                                                        << Session::Row(24);
      });
    }
    if (c.failed) {
      s.Check([&] {
        full.reset();
        EXPECT_NE(Session::Dump().find("Änderungen verwerfen ?"), std::string::npos) << c.name;
      });
      s.Type("j");
    }
    EXPECT_TRUE(s.Run([] { editor::EditTranslation(); })) << c.name;
    full.reset();
    EXPECT_EQ(s.Dir().Read("varomik.tmp"), c.expected) << c.name;
    EXPECT_EQ(state::TranslationExists, c.exists) << c.name;
    EXPECT_EQ(state::TranslationResumable, c.resumable) << c.name;
  }
}

// Declining to leave after a failed write-back keeps the edited text in the editor; once
// the cause is gone, leaving writes it back.
TEST(WriteBackTranslation, AFailureKeepsTheTextInTheEditor) {
  Session s;
  const std::string record = Record();
  s.Dir().Write("varomik.tmp", kText + record);
  const std::string file = s.Dir().path() + "/varomik.tmp";
  state::TranslationExists = state::TranslationResumable = true;
  s.Type("Y").Check([&] { chmod(file.c_str(), 0444); });
  s.Press(keys::Esc).Type("n").Check([&] {
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Yeins", "zwei"}));
    chmod(file.c_str(), 0644);
  });
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::EditTranslation(); }));
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), "Yeins\r\nzwei\r\n" + record);
}

// A program directory whose path is longer than the names the user types: the file is
// written where it is, under its own name.
TEST(WriteBackTranslation, ALongProgramDirectory) {
  Session s;
  std::string directory = std::string(85 - 4, 'p');  // "C:\" + directory + "\": 85
  state::ProgramDirectory = "C:\\" + directory + "\\";
  ASSERT_EQ(state::ProgramDirectory.size(), 85u);
  s.Dir().Write(directory + "/varomik.tmp", kText + Record());
  state::TranslationExists = state::TranslationResumable = true;
  s.Type("Z").Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::EditTranslation(); }));
  EXPECT_EQ(s.Dir().Read(directory + "/varomik.tmp"), "Zeins\r\nzwei\r\n" + Record());
}

// F2 in the translation saves the text to the user's file in the encoding of the
// translation's source and says that the translation file stayed as it was.
TEST(WriteBackTranslation, F2SavesElsewhereAndSaysSo) {
  Session s;
  s.Dir().Write("varomik.tmp", Cp("Grüße\r\n") + Record());
  state::TranslationExists = state::TranslationResumable = true;
  state::TranslationEncoding = platform::TextEncoding::Utf8;
  s.Type("X").Press(keys::F(2)).Type("kopie.txt").Press(keys::Enter).CheckDuringPause([] {
    EXPECT_NE(Session::Row(24).find("Gespeichert in kopie.txt; Übersetzungsdatei unverändert"),
              std::string::npos)
        << Session::Row(24);
  });
  s.Check([] { EXPECT_FALSE(state::TextModified); });
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::EditTranslation(); }));
  EXPECT_EQ(s.Dir().Read("kopie.txt"), "XGrüße");
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), Cp("Grüße\r\n") + Record());
}

// The translation of "text.txt" as `prepare` sets it up, to its end.
std::string TranslatedWhole(const std::function<void(Session&)>& prepare) {
  Session s;
  prepare(s);
  translation_test::TranslateToEnd(s, "text.txt");
  return translation_test::TranslationText(s);
}

// Translates "text.txt" and interrupts it with Esc after `polls` polls; whether it can be
// continued.
bool InterruptedAfter(Session& s, int polls) {
  s.PressAfterPolls(polls, keys::Esc);
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  return state::TranslationResumable;
}

// Translate, interrupt, edit (a word changed, an alternative chosen with Ctrl+A), leave,
// continue to the end: the edits are kept and every source word is translated once.
TEST(WriteBackTranslation, InterruptionStaysLosslessWithEditing) {
  const std::vector<std::string> source = {"the house is red", "and the car is old",
                                           "the house is big", "and the car is red"};
  auto prepare = [&](Session& s) {
    translation_test::Options o;
    o.mode = state::selection::All;
    translation_test::Configure(o);
    translation_test::BuildDictionary(
        s, {"the*0t*die", "house*0s*Haus/Gebäude", "is*0v*ist", "red*0a*rot", "and*0k*und",
            "car*0s*Auto/Wagen", "old*0a*alt", "big*0a*groß/dick"});
    translation_test::WriteSource(s, "text.txt", source);
  };
  const std::string whole = TranslatedWhole(prepare);
  Session s;
  prepare(s);
  ASSERT_TRUE(InterruptedAfter(s, 12));
  std::string interrupted = translation_test::TranslationText(s);
  ASSERT_EQ(interrupted.rfind("die [Haus/Gebäude] ist rot\r\n", 0), 0u) << interrupted;
  ASSERT_EQ(whole.find("[Auto/Wagen] ist rot"), whole.size() - 20) << whole;
  // The first word changed, then Gebäude chosen.
  s.Press(keys::Del).Press(keys::Del).Press(keys::Del).Type("Das").Check([] {
    editor::MoveCursorToColumn(12);
  });
  s.Press(Ctrl('a')).Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::EditTranslation(); }));
  translation_test::TranslateToEnd(s, translation::kContinuationName);
  std::string expected = whole;
  expected.replace(0, std::string("die [Haus/Gebäude]").size(), "Das Gebäude");
  EXPECT_EQ(translation_test::TranslationText(s), expected);
  EXPECT_FALSE(state::TranslationResumable);
}

// An interrupted translation of an older version (CP437, its record without the mark),
// edited with a character CP437 lacks, goes back in UTF-8 with its record in this
// version's form, and is continued to the end.
TEST(WriteBackTranslation, AnOlderInterruptedTranslationGoesBackInUtf8) {
  auto prepare = [](Session& s) {
    translation_test::Configure({});
    translation_test::BuildDictionary(
        s, {"the*0t*die", "street*0s*Straße", "is*0v*ist", "red*0a*rot", "and*0k*und",
            "dictionary*0s*Wörterbuch", "old*0a*alt", "big*0a*groß"});
    s.Dir().Write("text.txt",
                  "the street is red\r\nand the dictionary is old über\r\nthe street is big");
  };
  const std::string whole = TranslatedWhole(prepare);
  Session s;
  prepare(s);
  ASSERT_TRUE(InterruptedAfter(s, 7));
  s.Dir().Write("varomik.tmp",
                translation_test::OlderTranslationFile(translation_test::TranslationText(s)));
  s.Type("€ ").Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::EditTranslation(); }));
  std::string written = s.Dir().Read("varomik.tmp");
  EXPECT_TRUE(platform::IsValidUtf8(written));
  EXPECT_EQ(written.rfind("€ die Straße ist rot\r\n", 0), 0u) << written;
  EXPECT_TRUE(written.ends_with("\r\neng-deu\r\nUTF-8\r\n")) << written;
  translation_test::TranslateToEnd(s, translation::kContinuationName);
  EXPECT_EQ(translation_test::TranslationText(s), "€ " + whole);
}

}  // namespace
