#include "editor/editor_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "dictionary/dictionary_fixture.h"
#include "editor/editor_load.h"
#include "editor_fixture.h"
#include "platform/memory.h"
#include "state/run_state.h"

namespace {

using dictionary_test::Dictionary;
using editor_test::FillList;
using store::SharedLineList;
using testing_support::Session;

class SaveEditorText : public ::testing::Test {
 protected:
  void SetUp() override { state::ProgramDirectory = "C:\\"; }
  Session s;
  Dictionary dict{s};
};

TEST_F(SaveEditorText, LetterFileWithSingleCrsAndItsIndexRecord) {
  dict.Letter('h', {"Hut*0s*hat"});
  FillList({"Haus*0s*house", "Hand*0s*hand"});
  state::EditingDictionaryFile = true;
  state::TextModified = true;
  editor::SaveEditorText("C:\\wb\\dic.h");
  EXPECT_EQ(s.Dir().Read("wb/dic.h"), "Haus*0s*house\rHand*0s*hand");
  EXPECT_FALSE(state::TextModified);
  EXPECT_TRUE(state::ListingOutdated);
  EXPECT_EQ(Session::Text(2, 24, 26), "Datei wird gespeichert ...");
  EXPECT_TRUE(dict.Lookup("Hand"));
  EXPECT_FALSE(dict.Lookup("Hut"));
}

TEST_F(SaveEditorText, TextWithCrLfAndNothingAfterTheLastLine) {
  FillList({"erste Zeile", "", "dritte"});
  editor::SaveEditorText("C:\\brief.txt");
  EXPECT_EQ(s.Dir().Read("brief.txt"), "erste Zeile\r\n\r\ndritte");
}

TEST_F(SaveEditorText, TheTranslationWithoutItsContinuationRecord) {
  // Text lines that begin with character 27 (an ESC of the source, "←" in CP437) are
  // text; the record is the 18 lines of its shape at the end.
  const std::string text = "Das Haus\r\n\x1b[31mrot\r\n\x1b" "2 Pfeile\r\nist rot.\r\n";
  const std::string record =
      "\x1b" "1\r\nC:\\t.txt\r\nFALSE\r\nTRUE\r\n is red\r\nthe car is red\r\n\r\n\r\n \r\n"
      "8\r\n14\r\n \r\ncar\r\n\r\nis\r\nist\r\nred\r\nrot\r\n";
  s.Dir().Write("varomik.tmp", text + record);
  SharedLineList.Clear();
  state::TranslationExists = true;
  editor::SaveEditorText("C:\\uebers.txt");
  EXPECT_EQ(s.Dir().Read("uebers.txt"), text);
  s.Dir().Write("old.txt", "old");
  std::remove((s.Dir().path() + "/varomik.tmp").c_str());
  editor::SaveEditorText("C:\\old.txt");
  EXPECT_EQ(Session::Text(9, 24, 34), "Temporäre Datei nicht auffindbar !");
  EXPECT_EQ(s.Dir().Read("old.txt"), "old");
}

// A byte of a UTF-8 source that is no UTF-8 came into the translation as it was; saving
// the translation keeps it, and every character beside it.
TEST_F(SaveEditorText, ATranslationKeepsTheBytesItsSourceHad) {
  const std::string text =
      "Der Wagen ist rot \xE2\x80\x93 10 \xE2\x82\xAC \xE2\x82 gut\r\n"
      "    der Stra\xC3\x9F" "es Auto\xFF \xE2\x86\x91 ist alt.\r\n"
      "Ende";
  s.Dir().Write("varomik.tmp", text);
  SharedLineList.Clear();
  state::TranslationExists = true;
  state::TranslationEncoding = platform::TextEncoding::Utf8;
  ASSERT_TRUE(editor::SaveEditorText("C:\\uebers.txt"));
  EXPECT_EQ(s.Dir().Read("uebers.txt"), text + "\r\n");
}

// An output line written without wrapping ("alle " on many words) is longer than 255
// characters; saving the translation keeps all of it, in the encoding of its source
// (UTF-8 when no translation of this run says otherwise).
TEST_F(SaveEditorText, ALongTranslationLineIsSavedWhole) {
  std::string longLine;
  for (int i = 0; i < 30; ++i) longLine += "[Haus/Geb\x84ude] ";
  longLine.pop_back();
  ASSERT_GT(longLine.size(), 255u);
  s.Dir().Write("varomik.tmp", longLine + "\r\nEnde");
  SharedLineList.Clear();
  state::TranslationExists = true;
  editor::SaveEditorText("C:\\uebers.txt");
  EXPECT_EQ(s.Dir().Read("uebers.txt"), platform::Cp437ToUtf8(longLine) + "\r\nEnde\r\n");
}

// However long a line of the translation is (this one is longer than a mebibyte), saving
// keeps all of it.
TEST_F(SaveEditorText, ATranslationLineOverAMebibyteIsSavedWhole) {
  std::string longLine;
  while (longLine.size() <= (size_t{1} << 20)) longLine += "der Wagen ist gro\xE1 ";
  s.Dir().Write("varomik.tmp", "Anfang\r\n" + longLine + "\r\nEnde");
  SharedLineList.Clear();
  state::TranslationExists = true;
  ASSERT_TRUE(editor::SaveEditorText("C:\\uebers.txt"));
  std::string saved = s.Dir().Read("uebers.txt");
  std::string expected = "Anfang\r\n" + platform::Cp437ToUtf8(longLine) + "\r\nEnde\r\n";
  EXPECT_EQ(saved.size(), expected.size());
  EXPECT_TRUE(saved == expected);
}

TEST_F(SaveEditorText, FailuresLeaveTheOldFile) {
  FillList({"neu"});
  editor::SaveEditorText("C:\\nowhere\\x.txt");
  EXPECT_EQ(Session::Text(9, 24, 22), "Datei nicht anlegbar !");
  s.Dir().Write("old.txt", "old");
  FillList(std::vector<std::string>(5, std::string(400, 'x')));
  dictionary_test::WithFileSizeLimit(1000, [] { editor::SaveEditorText("C:\\old.txt"); });
  EXPECT_EQ(Session::Text(9, 24, 23), "Fehler beim Schreiben !");
  EXPECT_EQ(s.Dir().Read("old.txt"), "old");
}

TEST_F(SaveEditorText, WithoutANameItAsksForOne) {
  FillList({"Text"});
  s.Check([] { EXPECT_EQ(Session::Text(2, 24, 17), "Speichern unter: "); })
      .Type("neu.txt")
      .Press(testing_support::keys::Enter);
  state::CurrentFileName = "C:\\alt.txt";
  std::optional<std::string> saved;
  ASSERT_TRUE(s.Run([&] { saved = editor::SaveEditorText(""); }));
  EXPECT_EQ(s.Dir().Read("neu.txt"), "Text");
  EXPECT_EQ(saved, "neu.txt");
  EXPECT_EQ(state::CurrentFileName, "C:\\alt.txt");  // the caller decides what the name is for

  // An existing file is overwritten only after a yes.
  FillList({"anders"});
  s.Type("neu.txt")
      .Press(testing_support::keys::Enter)
      .Check([] {
        EXPECT_NE(Session::Dump().find("Datei schon vorhanden! Überschreiben?"), std::string::npos);
      })
      .Type("n");
  ASSERT_TRUE(s.Run([] { editor::SaveEditorText(""); }));
  EXPECT_EQ(s.Dir().Read("neu.txt"), "Text");

  // An empty answer saves nothing.
  s.Press(testing_support::keys::Enter);
  ASSERT_TRUE(s.Run([] { editor::SaveEditorText(""); }));
  EXPECT_TRUE(s.ScriptDone());
}


// A failed save keeps the text marked as changed and the old file as it was.
TEST_F(SaveEditorText, AFailedSaveKeepsTextModified) {
  s.Dir().Write("old.txt", "old");
  FillList(std::vector<std::string>(5, std::string(400, 'x')));
  state::TextModified = true;
  bool saved = true;
  dictionary_test::WithFileSizeLimit(
      1000, [&] { saved = editor::SaveEditorText("C:\\old.txt").has_value(); });
  EXPECT_FALSE(saved);
  EXPECT_TRUE(state::TextModified);
  EXPECT_EQ(s.Dir().Read("old.txt"), "old");
}

// A read-only file is not replaced; through a symbolic link the file it names is written
// and the link stays; the mode bits stay.
TEST_F(SaveEditorText, PermissionsAndLinks) {
  s.Dir().Write("fest.txt", "alt");
  chmod((s.Dir().path() + "/fest.txt").c_str(), 0444);
  FillList({"neu"});
  state::TextModified = true;
  if (geteuid() != 0) {
    EXPECT_FALSE(editor::SaveEditorText("C:\\fest.txt"));
    EXPECT_EQ(Session::Text(9, 24, 22), "Datei nicht anlegbar !");
    EXPECT_EQ(s.Dir().Read("fest.txt"), "alt");
    EXPECT_TRUE(state::TextModified);
  }
  s.Dir().Write("ziel/brief.txt", "alt");
  std::string target = s.Dir().path() + "/ziel/brief.txt";
  chmod(target.c_str(), 0640);
  std::filesystem::create_symlink("ziel/brief.txt", s.Dir().path() + "/link.txt");
  EXPECT_TRUE(editor::SaveEditorText("C:\\link.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(s.Dir().path() + "/link.txt"));
  EXPECT_EQ(s.Dir().Read("ziel/brief.txt"), "neu");
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_FALSE(state::TextModified);
}

// The translation is saved in the encoding of its source; where that lacks a character
// of it, saving asks first, naming the first line that holds one.
TEST_F(SaveEditorText, ATranslationAsksBeforeItsSourceEncodingLosesACharacter) {
  s.Dir().Write("varomik.tmp", "Gr\xC3\xBC\xC3\x9F" "e\r\n10 \xE2\x82\xAC gut\r\nEnde");
  SharedLineList.Clear();
  state::TranslationExists = true;
  state::TranslationEncoding = platform::TextEncoding::Latin1;
  bool saved = true;
  ASSERT_TRUE(s.Run([&] { saved = editor::SaveEditorText("C:\\uebers.txt").has_value(); }));
  EXPECT_TRUE(saved);  // Windows-1252 has €
  EXPECT_EQ(s.Dir().Read("uebers.txt"), "Gr\xFC\xDF" "e\r\n10 \x80 gut\r\nEnde\r\n");

  state::TranslationEncoding = platform::TextEncoding::Cp437;
  s.Check([] {
     EXPECT_NE(Session::Dump().find("Zeile 2: Tabs/Zeichen gehen verloren"), std::string::npos)
         << Session::Dump();
   }).Type("n");
  ASSERT_TRUE(s.Run([&] { saved = editor::SaveEditorText("C:\\cp437.txt").has_value(); }));
  EXPECT_FALSE(saved);
  EXPECT_FALSE(s.Dir().Exists("cp437.txt"));
}

// Saving asks before it overwrites a file another program changed since it was loaded.
TEST_F(SaveEditorText, AsksBeforeOverwritingAFileChangedMeanwhile) {
  s.Dir().Write("brief.txt", "eins\n");
  ASSERT_TRUE(editor::LoadEditorText("C:\\brief.txt"));
  s.Dir().Write("brief.txt", "von anderswo geschrieben\n");
  s.Check([] {
     EXPECT_NE(Session::Dump().find("Datei wurde inzwischen geändert"), std::string::npos);
   }).Type("n");
  bool saved = true;
  ASSERT_TRUE(s.Run([&] { saved = editor::SaveEditorText("C:\\brief.txt").has_value(); }));
  EXPECT_FALSE(saved);
  EXPECT_EQ(s.Dir().Read("brief.txt"), "von anderswo geschrieben\n");
  s.Type("j");
  ASSERT_TRUE(s.Run([&] { saved = editor::SaveEditorText("C:\\brief.txt").has_value(); }));
  EXPECT_TRUE(saved);
  EXPECT_EQ(s.Dir().Read("brief.txt"), "eins\n");
}

// The name is typed in UTF-8 and the file gets exactly that name, also one CP437 lacks
// characters for; the title names it as it is.
TEST_F(SaveEditorText, ATypedNameKeepsEveryCharacter) {
  for (const std::string name : {"r\u00E9sum\u00E9\u2014final.txt", "\u00C5ngstr\u00F6m\u20AC.txt"}) {
    FillList({"Text"});
    s.Type(name).Press(testing_support::keys::Enter);
    std::optional<std::string> written;
    ASSERT_TRUE(s.Run([&] { written = editor::SaveEditorText(""); }));
    EXPECT_EQ(s.Dir().Read(name), "Text") << name;
    ASSERT_TRUE(written.has_value()) << name;
    EXPECT_EQ(platform::DisplayPath(*written), name);
  }
}

// F2 without a file name: a name the user refused to overwrite, or one that could not be
// created, does not become the text's, so the next F2 asks again instead of writing
// there unasked or failing at once.
TEST_F(SaveEditorText, ARefusedOrFailedNameIsNotTaken) {
  namespace keys = testing_support::keys;
  s.Dir().Write("vorhanden.txt", "alt");
  FillList({"neu"});
  state::CurrentFileName.clear();
  state::EditorTitle = "Erstellung der Textdatei";
  auto asksForAName = [] { EXPECT_EQ(Session::Text(2, 24, 17), "Speichern unter: "); };
  s.Press(keys::F(2)).Check(asksForAName).Type("vorhanden.txt").Press(keys::Enter);
  s.Check([] {
    EXPECT_NE(Session::Dump().find("Datei schon vorhanden! Überschreiben?"), std::string::npos);
  });
  s.Type("n");
  s.Press(keys::F(2)).Check(asksForAName).Type("nirgends\\x.txt").Press(keys::Enter);
  s.CheckDuringPause([] { EXPECT_EQ(Session::Text(9, 24, 22), "Datei nicht anlegbar !"); });
  s.Press(keys::F(2)).Check(asksForAName).Type("neu.txt").Press(keys::Enter);
  s.Press(keys::F(2)).Press(keys::Esc);  // the name is taken now: saved again, unasked
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_TRUE(s.ScriptDone());
  EXPECT_EQ(s.Dir().Read("vorhanden.txt"), "alt");
  EXPECT_EQ(s.Dir().Read("neu.txt"), "neu");
  EXPECT_EQ(state::CurrentFileName, "neu.txt");
}

// A device, FIFO or socket is no text to save into: it is neither written to nor replaced,
// whether the program names it or the user types it.
TEST_F(SaveEditorText, ASpecialFileIsNeverReplaced) {
  FillList({"neu"});
  for (const std::string& name : s.Dir().MakeSpecialFiles()) {
    SCOPED_TRACE(name);
    state::TextModified = true;
    EXPECT_FALSE(editor::SaveEditorText(name));
    EXPECT_EQ(Session::Text(9, 24, 43), "Keine Textdatei (Gerät, FIFO oder Socket) !");
    s.Type(name).Press(testing_support::keys::Enter);
    bool saved = true;
    ASSERT_TRUE(s.Run([&] { saved = editor::SaveEditorText("").has_value(); }));
    EXPECT_FALSE(saved);
    EXPECT_TRUE(state::TextModified);
    EXPECT_TRUE(s.Dir().IsSpecial(name));
    EXPECT_NE(state::CurrentFileName, name);
    // The translation's copy neither.
    s.Dir().Write("varomik.tmp", "Das Haus");
    SharedLineList.Clear();
    state::TranslationExists = true;
    EXPECT_FALSE(editor::SaveEditorText(name));
    EXPECT_TRUE(s.Dir().IsSpecial(name));
    state::TranslationExists = false;
    FillList({"neu"});
  }
}

}  // namespace
