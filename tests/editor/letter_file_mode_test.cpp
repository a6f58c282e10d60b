#include "editor/letter_file_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dictionary/dictionary_fixture.h"
#include "dictionary/index.h"
#include "dictionary/letter_file_editing.h"
#include "dictionary/letter_files.h"
#include "dictionary/lookup.h"
#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "platform/memory.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/xms_store.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::Utf;
using editor_test::FillList;
using editor_test::ListTexts;
using store::SharedLineList;
using testing_support::Session;
namespace keys = testing_support::keys;

struct Masks {
  std::string search, types, areas;
};

// What F9 sets, one selection per press, instead of the dialog.
std::deque<Masks> pendingSelections;

void SelectNext() {
  ASSERT_FALSE(pendingSelections.empty());
  dictionary::SearchMask = pendingSelections.front().search;
  dictionary::TypeMask = pendingSelections.front().types;
  dictionary::AreaMask = pendingSelections.front().areas;
  pendingSelections.pop_front();
}

std::vector<std::string> Split(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t cr; (cr = bytes.find('\r', start)) != std::string::npos; start = cr + 1)
    lines.push_back(bytes.substr(start, cr - start));
  if (start < bytes.size() || !bytes.empty()) lines.push_back(bytes.substr(start));
  return lines;
}

// The file's order: keys descending, case-insensitively; equal keys in any order.
bool KeysDescend(const std::vector<std::string>& lines) {
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string a = lines[i - 1].substr(0, lines[i - 1].find('*'));
    std::string b = lines[i].substr(0, lines[i].find('*'));
    if (store::CompareFolded(a.c_str(), b.c_str()) < 0) return false;
  }
  return true;
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The letter file of h in the editor's letter-file mode, as "WB-Datei bearbeiten" opens it.
void OpenLetterH() {
  ASSERT_FALSE(dictionary::OpenLetterFile('h').Failed());
  state::EditorTitle = "dic.h";
  state::CurrentFileName = dictionary::LetterFilePath('h');
  editor::UseLetterFileMode(state::CurrentFileName, SelectNext);
  SharedLineList.Clear();
  ASSERT_FALSE(dictionary::LoadLetterFile().Failed());
  state::EditingDictionaryFile = true;
}

class LetterFileMode : public ::testing::Test {
 protected:
  void SetUp() override {
    state::ProgramDirectory = "C:\\";
    pendingSelections.clear();
  }

  // The letter file of h with the entries (CP437, any order), as the file's order has them.
  void WriteLetter(const std::vector<std::string>& lines) {
    original = dictionary_test::InFileOrder(lines);
    dict.WriteRaw('h', dictionary_test::Joined(original));
  }

  void Open() { OpenLetterH(); }

  void RunEditor() {
    Open();
    EXPECT_TRUE(s.Run(editor::RunEditor));
    EXPECT_TRUE(s.ScriptDone());
  }

  void Select(const Masks& masks) {
    pendingSelections.push_back(masks);
    s.Press(keys::F(9));
  }

  std::vector<std::string> Saved() { return Split(s.Dir().Read("wb/dic.h")); }

  Session s;
  Dictionary dict{s};
  std::vector<std::string> original;
};

// The lines the property test edits and selects: a line of 510 characters, one holding
// byte 26, one without "*", keys equal but for their case, and lines beyond 255.
std::vector<std::string> AwkwardLines() {
  std::string full = "Hlang*0s*" + std::string(501, 'l');
  return {full,
          "Hsub*0s*vor\x1A"
          "nach",
          "Hohne Stern",
          "Haus*0s*house/home",
          "haus*0d*at home",
          Cp("Haustür*0s*front door"),
          "Hase*0s*hare",
          "hauen*0v*to hit/to beat",
          "Hut*3s#Kopfbedeckung*hat/" + std::string(300, 'k'),
          "Hund*0s*dog/hound",
          "Huhn*0s*chicken"};
}

// Selections that each select at least one entry, and never the line without "*".
const Masks kSelections[] = {
    {"Ha*", "", ""}, {"Hau*", "", ""}, {"h*", "", ""},  {"", "v", ""},
    {"", "s", ""},   {"", "", "0"},    {"H?t", "", ""}, {"*e*", "s", ""},
};

// Nothing lost, over random selections and edits: the saved letter file holds the lines
// of the original, with the edits, and without the line the check deleted.
TEST(LetterFileModeProperty, NothingLostOverRandomSelectionsAndEdits) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Session run;
    Dictionary d{run};
    state::ProgramDirectory = "C:\\";
    std::vector<std::string> lines = dictionary_test::InFileOrder(AwkwardLines());
    d.WriteRaw('h', dictionary_test::Joined(lines));
    std::vector<std::string> model = lines;
    std::mt19937 random(seed);
    pendingSelections.clear();
    int rounds = 1 + static_cast<int>(random() % 4);
    for (int r = 0; r < rounds; ++r) {
      pendingSelections.push_back(kSelections[random() % std::size(kSelections)]);
      run.Press(keys::F(9));
      int edits = static_cast<int>(random() % 3);
      for (int e = 0; e < edits; ++e) {
        for (int k = static_cast<int>(random() % 4); k > 0; --k) run.Press(keys::Down);
        run.Press(keys::End).Check([&model] {
          std::string before = editor::CursorLineText();
          ASSERT_FALSE(before.empty());
          auto at = std::find(model.begin(), model.end(), before);
          ASSERT_NE(at, model.end()) << before;
          if (before.size() < editor::EditorLineLimit) *at = before + "!";
        });
        run.Type("!");
      }
    }
    run.Press(keys::F(2)).Press(platform::TypedKey('j'));  // delete the line without "*"
    run.Check([] {
      EXPECT_GE(editor::CursorLine(), 1u);
      EXPECT_LE(editor::CursorLine(), SharedLineList.Count());
      EXPECT_EQ(editor::HeldEntryCount() + SharedLineList.Count(), 10u);
    });
    run.Press(keys::Esc);
    OpenLetterH();
    ASSERT_TRUE(run.Run(editor::RunEditor));
    EXPECT_TRUE(run.ScriptDone());

    model.erase(std::find(model.begin(), model.end(), "Hohne Stern"));
    std::vector<std::string> saved = Split(run.Dir().Read("wb/dic.h"));
    EXPECT_EQ(Sorted(saved), Sorted(model));
    EXPECT_TRUE(KeysDescend(saved));
    for (const auto& line : saved) {
      std::string key = line.substr(0, line.find('*'));
      EXPECT_TRUE(d.Lookup(Utf(key))) << key;
    }
  }
}

TEST_F(LetterFileMode, MergingBackIsOnePassAndPutsEqualKeysAfterTheListsLine) {
  WriteLetter({"Haus*0s*house", "haus*0d*at home", Cp("Haustür*0s*door"), "Hase*0s*hare",
               "Hund*0s*dog", "hauen*0v*to hit"});
  Open();
  std::vector<std::string> all = ListTexts();
  struct Case {
    Masks masks;
    std::vector<std::string> selected;
  };
  for (const Case& c : std::vector<Case>{
           {{"H*", "", ""}, {"Hase*0s*hare", all[2], all[3], "Haustür*0s*door", "Hund*0s*dog"}},
           {{"", "v", ""}, {"hauen*0v*to hit"}},
           {{"", "", "7"}, {""}},  // nothing selected: one empty line
           {{"*", "", ""}, all},
       }) {
    SharedLineList.Clear();
    for (const auto& line : all) SharedLineList.Append(Cp(line));
    dictionary::SearchMask = c.masks.search;
    dictionary::TypeMask = c.masks.types;
    dictionary::AreaMask = c.masks.areas;
    editor::FilterEntriesOut();
    if (c.masks.search != "H*") {
      EXPECT_EQ(ListTexts(), c.selected);
    }
    size_t n = SharedLineList.Count(), m = editor::HeldEntryCount();
    editor::MergeComparisons = 0;
    ASSERT_TRUE(editor::MergeEntriesBack());
    EXPECT_LE(editor::MergeComparisons, n + m);
    std::vector<std::string> merged = ListTexts();
    EXPECT_EQ(Sorted(merged), Sorted(all));
    std::reverse(merged.begin(), merged.end());
    EXPECT_TRUE(KeysDescend(merged));
  }
  // Haus comes back after the haus in the list and before Haustür.
  for (const char* kept : {"haus", "Haus"}) {
    dictionary::SearchMask = kept;
    editor::FilterEntriesOut();
    ASSERT_TRUE(editor::MergeEntriesBack());
    std::vector<std::string> texts = ListTexts();
    EXPECT_EQ(texts[2].substr(0, 4), kept);
    EXPECT_EQ(texts[3].substr(0, 4), kept == std::string("haus") ? "Haus" : "haus");
    EXPECT_EQ(texts[4], "Haustür*0s*door");
  }
  state::EditingDictionaryFile = false;
  SharedLineList.Clear();
}

// With the texts in the string store, which never reuses the space of deleted lines, new
// selections again and again do not make it grow.
TEST_F(LetterFileMode, NewSelectionsDoNotFillTheStringStore) {
  std::vector<std::string> lines;
  for (int i = 0; i < 300; ++i) lines.push_back("H" + std::to_string(1000 + i) + "*0s*x");
  WriteLetter(lines);
  SharedLineList.Init();
  ASSERT_TRUE(store::XmsInUse);
  Open();
  dictionary::SearchMask = "H11*";
  editor::FilterEntriesOut();
  ASSERT_TRUE(editor::MergeEntriesBack());
  editor::FilterEntriesOut();
  uint32_t used = store::XmsStore.nextFree;
  for (int round = 0; round < 50; ++round) {
    ASSERT_TRUE(editor::MergeEntriesBack());
    editor::FilterEntriesOut();
  }
  EXPECT_LE(store::XmsStore.nextFree, used);
  ASSERT_TRUE(editor::MergeEntriesBack());
  EXPECT_EQ(SharedLineList.Count(), 300u);
  state::EditingDictionaryFile = false;
  SharedLineList.Clear();
}

// The selection at entry; F2 writes every entry back, in the file's order, and shows the
// selection again.
TEST_F(LetterFileMode, TypeMaskSelectionAndF2WritesEveryEntry) {
  WriteLetter({"Haus*0s*house", "hauen*0v*to hit", "Hund*0s*dog", "heizen*0v*to heat"});
  dictionary::TypeMask = "v";
  // A changed translation saves without sorting; the file is as before but for it.
  s.Check([] {
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"hauen*0v*to hit", "heizen*0v*to heat"}));
  });
  s.Press(keys::Down).Press(keys::End).Type("!").Press(keys::F(2));
  s.Check([&] {
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"hauen*0v*to hit", "heizen*0v*to heat!"}));
    EXPECT_EQ(editor::CursorLine(), 2u);
    std::vector<std::string> expected = original;
    *std::find(expected.begin(), expected.end(), "heizen*0v*to heat") = "heizen*0v*to heat!";
    EXPECT_EQ(Saved(), expected);
  });
  s.Press(keys::Esc);
  RunEditor();
}

TEST_F(LetterFileMode, AChangedKeySortsTheFileAgainAndTheCursorStaysOnALine) {
  WriteLetter({"Haus*0s*house", "Hund*0s*dog", "Hut*0s*hat"});
  Select({"H*", "", ""});
  // The last line's key becomes Hzzut, which sorts last now.
  s.Press(keys::Down).Press(keys::Down).Press(keys::Home).Press(keys::Right).Type("zz");
  s.Press(keys::F(2));
  s.Check([&] {
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Hzzut*0s*hat", "Hund*0s*dog", "Haus*0s*house"}));
  });
  // After a save the selection may be shorter than the cursor's line number.
  Select({"Hu*", "", ""});
  s.Press(keys::Down).Check([] { EXPECT_EQ(editor::CursorLine(), 1u); });
  s.Press(keys::Esc);
  RunEditor();
}

// F2 merges the held entries back, writes the file and selects again. When that gives
// the same lines, Ctrl+Z goes on across the save (the file stays as saved, and a second
// F2 writes the undone text with every entry); when the save sorted a changed key into
// another place, the changes before it are no longer undone.
TEST_F(LetterFileMode, UndoGoesOnAcrossASaveThatKeepsTheLines) {
  WriteLetter({"Haus*0s*house", "hauen*0v*to hit", "Hund*0s*dog", "heizen*0v*to heat"});
  dictionary::TypeMask = "v";
  const platform::KeyEvent undo = platform::TypedKey(26);
  s.Press(keys::Down).Press(keys::End).Type("!").Press(keys::F(2)).Press(undo);
  s.Check([&] {
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"hauen*0v*to hit", "heizen*0v*to heat"}));
    EXPECT_TRUE(state::TextModified);
    std::vector<std::string> saved = original;
    *std::find(saved.begin(), saved.end(), "heizen*0v*to heat") = "heizen*0v*to heat!";
    EXPECT_EQ(Saved(), saved);
  });
  s.Press(keys::F(2)).Check([&] { EXPECT_EQ(Saved(), original); });
  // "hzzauen" sorts after "heizen": the save puts the lines in another order.
  s.Press(keys::Up).Press(keys::Home).Press(keys::Right).Type("zz").Press(keys::F(2));
  s.Press(undo).Check([] {
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"heizen*0v*to heat", "hzzauen*0v*to hit"}));
  });
  s.Press(keys::Esc);
  RunEditor();
}

// Leaving with a save after the user kept a faulty entry: no empty line, sorted, nothing
// lost; F2 before it saved nothing.
TEST_F(LetterFileMode, LeavingSavesAfterAFailedCheckWithoutEmptyLinesAndSorted) {
  WriteLetter({"Haus*0s*house", "Hund*0s*dog", "Hut*0s*hat"});
  // Enter at the end of the first line: an empty line, and a key changed.
  s.Press(keys::End).Press(keys::Enter).Type("Hohne Stern").Press(keys::Enter);
  s.Press(keys::F(2)).Press(platform::TypedKey('n'));
  s.Check([&] { EXPECT_EQ(Saved(), original); }, "F2 saved nothing");
  s.Press(keys::Esc).Press(platform::TypedKey('j')).Press(platform::TypedKey('n'));
  RunEditor();
  EXPECT_EQ(Saved(), (std::vector<std::string>{"Hut*0s*hat", "Hund*0s*dog", "Hohne Stern",
                                               "Haus*0s*house"}));
  EXPECT_TRUE(dict.Lookup("Haus"));
}

TEST_F(LetterFileMode, AFailedMergeBackNeitherSavesNorSelectsUntilTheEntriesAreBack) {
  WriteLetter({"Haus*0s*house", "Hund*0s*dog", "Hut*0s*hat", "Hase*0s*hare", "Hecht*0s*pike"});
  Select({"Hu*", "", ""});
  s.Press(keys::End).Type("!");
  s.Check([] { platform::SetHeapBudget(platform::HeapInUse() + 100); });
  s.Press(keys::F(2));
  s.Check([&] {
    EXPECT_EQ(Saved(), original);
    EXPECT_GT(editor::HeldEntryCount(), 0u);
  });
  s.Press(keys::Esc).Press(platform::TypedKey('j'));  // leaving would save: refused
  s.Check([&] {
    EXPECT_EQ(Saved(), original);
    platform::SetHeapBudget(platform::HeapInUse() + (size_t{1} << 30));
  });
  s.Press(keys::F(2));
  s.Check([&] {
    std::vector<std::string> expected = original;
    *std::find(expected.begin(), expected.end(), "Hund*0s*dog") = "Hund*0s*dog!";
    EXPECT_EQ(Saved(), expected);
    EXPECT_EQ(editor::HeldEntryCount(), 3u);
  });
  s.Press(keys::Esc);
  RunEditor();
}

// Another program changed the file since it was loaded: F2 asks before overwriting it.
TEST_F(LetterFileMode, AFileChangedOnDiskIsOverwrittenOnlyAfterAQuestion) {
  WriteLetter({"Haus*0s*house", "Hund*0s*dog"});
  s.Press(keys::End).Type("!");
  s.Check([&] { dict.WriteRaw('h', "Hut*0s*hat"); });
  s.Press(keys::F(2));
  s.Check([] {
    EXPECT_NE(Session::Dump().find("Datei wurde inzwischen geändert"), std::string::npos);
  });
  s.Press(platform::TypedKey('n'));
  s.Check([&] { EXPECT_EQ(Saved(), std::vector<std::string>{"Hut*0s*hat"}); });
  s.Press(keys::F(2)).Press(platform::TypedKey('j'));
  s.Check([&] { EXPECT_EQ(Saved(), (std::vector<std::string>{"Hund*0s*dog", "Haus*0s*house!"})); });
  s.Press(keys::Esc);
  RunEditor();
}

TEST_F(LetterFileMode, LongLinesAndNulBytesAreCutOnlyAfterAQuestion) {
  std::string longLine = "Hlang*0s*" + std::string(600, 'l');
  dict.WriteRaw('h', "Hut*0s*hat\rHund*0s*d" + std::string(1, '\0') + "og\r" + longLine);
  s.Press(keys::F(2)).Press(platform::TypedKey('n'));
  s.Check([&] { EXPECT_EQ(s.Dir().Read("wb/dic.h").size(), 11 + longLine.size() + 13); });
  s.Press(keys::F(2)).Press(platform::TypedKey('j'));
  s.Check([&] {
    EXPECT_EQ(Saved(),
              (std::vector<std::string>{"Hut*0s*hat", "Hund*0s*d", longLine.substr(0, 510)}));
  });
  s.Press(keys::Esc);
  RunEditor();
}

TEST_F(LetterFileMode, SavingAnEmptyListWritesAnEmptyFileAndClearsItsIndexRecord) {
  WriteLetter({"Haus*0s*house"});
  s.Press(platform::TypedKey(25)).Press(keys::F(2));  // Ctrl+Y on the only line
  s.Press(keys::Esc);
  RunEditor();
  EXPECT_EQ(s.Dir().Read("wb/dic.h"), "");
  std::string index = s.Dir().Read("wb/dic.idx");
  EXPECT_EQ(index.substr(7 * 122, 122), std::string(122, '\0'));
  EXPECT_FALSE(dict.Lookup("Haus"));
}

// The translation commands, Tab, the page break and printing have no place in a letter
// file.
TEST_F(LetterFileMode, TranslationKeysTabPageBreakAndPrintingDoNothing) {
  WriteLetter({"Haus*0s*house", "Hund*0s*dog"});
  state::Settings.SelectionMode = "alle ";
  s.Press(keys::Tab).Press(keys::CtrlEnter).Press(keys::F(4)).Press(keys::F(5));
  s.Press(keys::ShiftF(5)).Press(keys::F(8)).Press(platform::TypedKey(1));  // Ctrl+A
  s.Check([&] {
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Haus*0s*house", "Hund*0s*dog"}));
    EXPECT_EQ(editor::CursorColumn(), 1u);
    EXPECT_EQ(s.Devices().printed, "");
    EXPECT_EQ(Session::Row(24).find("F5"), std::string::npos);
  });
  s.Press(keys::Esc).Press(platform::TypedKey('n'));
  RunEditor();
  EXPECT_EQ(Saved(), original);
}

// A letter file in a directory whose path is longer than 79 characters is written where
// it is, and its index record fits it.
TEST_F(LetterFileMode, ALongDictionaryDirectoryIsWrittenWhole) {
  std::string name(90, 'd');
  state::Settings.DictionaryDirectory = "C:\\" + name + "\\";
  s.Dir().Write(name + "/dic.idx", std::string(3538, '\0'));
  s.Dir().Write(name + "/dic.h", "Hund*0s*dog\rHaus*0s*house");
  ASSERT_FALSE(dictionary::RebuildIndexRecord(dictionary::LetterFilePath('h'),
                                             state::Settings.DictionaryDirectory).Failed());
  s.Press(keys::End).Type("!").Press(keys::F(2)).Press(keys::Esc);
  RunEditor();
  EXPECT_EQ(s.Dir().Read(name + "/dic.h"), "Hund*0s*dog\rHaus*0s*house!");
  EXPECT_TRUE(dict.Lookup("Haus"));
  EXPECT_EQ(dictionary::CurrentEntry.EntryTranslations, "house!");
}

TEST_F(LetterFileMode, AReadOnlyLetterFileIsNotReplaced) {
  WriteLetter({"Haus*0s*house"});
  std::string host = s.Dir().path() + "/wb/dic.h";
  chmod(host.c_str(), 0444);
  s.Press(keys::End).Type("!").Press(keys::F(2)).Press(keys::Esc).Press(platform::TypedKey('n'));
  RunEditor();
  EXPECT_EQ(Saved(), original);
  ASSERT_FALSE(s.Tones().empty());
  EXPECT_EQ(s.Tones().back(), (platform::headless::RecordedTone{2000, 100}));  // message 11
}

// The line count of the index record of h.
uint16_t IndexCountOfH(Session& s) {
  std::string index = s.Dir().Read("wb/dic.idx");
  size_t at = 8 * 122 - 2;
  return static_cast<uint16_t>(static_cast<uint8_t>(index[at]) | static_cast<uint8_t>(index[at + 1])
                                                                     << 8);
}

// A read-only index cannot take the record of the saved file: the file is saved and the
// message says so, and the index, left behind the file, is renewed at the next start.
TEST_F(LetterFileMode, AReadOnlyIndexLeavesTheFileSavedAndSaysSo) {
  WriteLetter({"Haus*0s*house", "Hund*0s*dog"});
  std::string index = s.Dir().path() + "/wb/dic.idx";
  chmod(index.c_str(), 0444);
  s.Press(keys::End).Press(keys::Enter).Type("Hut*0s*hat").Press(keys::F(2));
  s.CheckDuringPause([] {
    EXPECT_NE(Session::Row(24).find("Wörterbuchdatei gespeichert, Indexdatei nicht erneuert !"),
              std::string::npos)
        << Session::Row(24);
    EXPECT_EQ(Session::Row(24).find("Fehler beim Schreiben"), std::string::npos);
  });
  s.Press(keys::Esc);
  RunEditor();
  EXPECT_EQ(Saved(), (std::vector<std::string>{"Hut*0s*hat", "Hund*0s*dog", "Haus*0s*house"}));
  EXPECT_EQ(IndexCountOfH(s), 2);
  std::vector<dictionary::DictionaryFault> faults;
  auto note = [&faults](const dictionary::DictionaryFault& fault) { faults.push_back(fault); };
  EXPECT_EQ(dictionary::RenewOutdatedIndex(note), dictionary::IndexRenewal::Failed);  // still read-only
  chmod(index.c_str(), 0644);
  EXPECT_EQ(dictionary::RenewOutdatedIndex(note), dictionary::IndexRenewal::Renewed);
  EXPECT_EQ(IndexCountOfH(s), 3);
  std::string renewed = s.Dir().Read("wb/dic.idx");
  EXPECT_EQ(dictionary::RenewOutdatedIndex(note),
            dictionary::IndexRenewal::Renewed);  // up to date: nothing to do
  EXPECT_TRUE(faults.empty());
  EXPECT_EQ(s.Dir().Read("wb/dic.idx"), renewed);
  EXPECT_TRUE(dict.Lookup("Hut"));
}

// The entries outside the selection are kept nowhere on disk: with the dictionary in the
// program directory, the translation file there stays as it was.
TEST_F(LetterFileMode, TheTranslationFileIsNeverTouched) {
  state::Settings.DictionaryDirectory = "C:\\";
  s.Dir().Write("dic.idx", std::string(3538, '\0'));
  s.Dir().Write("dic.h", "Hund*0s*dog\rHaus*0s*house");
  const std::string translation = "Das Haus\r\nist rot.";
  s.Dir().Write("varomik.tmp", translation);
  Select({"Hu*", "", ""});
  s.Press(keys::End).Type("!").Press(keys::F(2));
  Select({"", "", ""});
  s.Press(keys::Esc);
  ASSERT_FALSE(dictionary::RebuildIndexRecord("C:\\dic.h", "C:\\").Failed());
  RunEditor();
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), translation);
  EXPECT_EQ(s.Dir().Read("dic.h"), "Hund*0s*dog!\rHaus*0s*house");
}

TEST(CheckEntriesWithUser, EachFaultIsShownAndTheLineDeletedOnYes) {
  Session s;
  state::CurrentFileName = "C:\\wb\\dic.h";
  FillList({"Haus*0s*house", "Haus*Xs*house", "", "Haus*0x*house", "Maus*0s*mouse", "Haus house",
            "Hund*0s*dog", "Maus*Xs*mouse"});
  std::vector<std::string> shown;
  auto status = [&] { shown.push_back(Session::Text(2, 24, 77)); };
  for (int question = 0; question < 5; ++question) s.Check(status).Type("j");
  bool passed = false;
  ASSERT_TRUE(s.Run([&] { passed = editor::CheckEntriesWithUser(); }));
  EXPECT_TRUE(passed);
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Haus*0s*house", "Hund*0s*dog"}));
  ASSERT_EQ(shown.size(), 5u);
  auto expect = [&](size_t i, const std::string& text) {
    EXPECT_EQ(shown[i].substr(0, text.size()), text) << i;
  };
  expect(0, "Bereichsangabe nicht gefunden: Haus*Xs*house");
  expect(1, "Wortartenangabe nicht gefunden: Haus*0x*house");
  expect(2, "Falscher Anfangsbuchstabe: Maus*0s*mouse");
  expect(3, "Trennzeichen nicht gefunden: Haus house");
  expect(4, "Bereichsangabe nicht gefunden: Maus*Xs*mouse");  // after the wrong initial
  // One tone per message, the line with two faults giving two.
  EXPECT_EQ(s.Tones().size(), 6u);
  for (const auto& tone : s.Tones()) EXPECT_EQ(tone, (platform::headless::RecordedTone{2000, 200}));
}

TEST(CheckEntriesWithUser, NoStopsTheCheckAndKeepsTheLine) {
  Session s;
  state::CurrentFileName = "C:\\wb\\dic.h";
  FillList({"Haus*0s*house", "Haus*Xs*house", "Hxx"});
  s.Type("n");
  bool passed = true;
  ASSERT_TRUE(s.Run([&] { passed = editor::CheckEntriesWithUser(); }));
  EXPECT_FALSE(passed);
  EXPECT_EQ(ListTexts().size(), 3u);
}

}  // namespace
