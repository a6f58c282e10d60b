/*
 * Drives the commands that reverse, copy, join and create whole dictionaries, and judges them by
 * the bytes they leave on disk. A test writes letter files, queues the keys and checks the dialog
 * will meet, then runs the command, so everything queued has to be in place before the run starts.
 * The later tests cut a command short with Esc, a termination request, a foreign lock, a file size
 * limit or a kill, and compare snapshots of the target directory: it must hold its old dictionary
 * or the new one, with no mixture and no leftovers. Settings and the heap budget are global state,
 * so tests that change them part way put them back before going on.
 */
#include "maintenance/whole/whole_dictionaries.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "dictionary/dictionary_fixture.h"
#include "dictionary/index.h"
#include "maintenance/whole/reverse_lines.h"
#include "maintenance/whole/work_progress.h"
#include "platform/file_staging.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "platform/termination.h"
#include "state/run_state.h"
#include "ui/events.h"

namespace {

using dictionary_test::Cp;
using dictionary_test::Dictionary;
using dictionary_test::Joined;
using dictionary_test::Utf;
using testing_support::Session;
namespace keys = testing_support::keys;

// Answers to the commands' yes/no questions: j lets the command go on, n makes it leave the files
// as they are.
const platform::KeyEvent kJ = platform::TypedKey('j'), kN = platform::TypedKey('n');

// Takes and returns UTF-8 so that the cases below can be written as plain text; the function under
// test works on the code page bytes, hence the conversion on the way in and again on each line
// that comes out.
std::vector<std::string> Reversed(const std::string& utf8Line) {
  std::vector<std::string> out;
  maintenance::ReverseEntryLine(Cp(utf8Line), out);
  for (auto& line : out) line = Utf(line);
  return out;
}

// A translation becomes a key of its own, with the old key as its translation. Those that begin
// with a digit, end in a hyphen, contain a star or are longer than 80 characters give no line; a
// hyphen inside a word, as in off-roader, does no harm. The digit before the type letters is
// carried over, while "#" remarks and outer blanks are dropped. Where there are several type
// letters but too few, the rest get "w": with "vs" for run/walk/race, race becomes "0w".
TEST(ReverseEntryLine, EveryTranslationThatCanBeAKey) {
  std::string long81(81, 'x'), long80(80, 'y');
  std::string many;
  // 30 words of 9 characters and 29 slashes make 299 characters, well past 255. From i = 26 on the
  // letters start again at a, so four words occur twice, and the expected count of 30 means that
  // repeated translations are each returned.
  for (int i = 0; i < 30; ++i) many += (i ? "/" : "") + std::string("word") + char('a' + i % 26) + "xxxx";
  struct Case {
    std::string line;
    std::vector<std::string> expected;
  } cases[] = {
      {"laufen*0vs*run/walk/race", {"run*0v*laufen", "walk*0s*laufen", "race*0w*laufen"}},
      // One type letter stands for every translation.
      {"laufen*0v*run/walk", {"run*0v*laufen", "walk*0v*laufen"}},
      // A skipped translation uses up its letter: the next one keeps its own.
      {"eingeschlossen*0ae*\"locked in\"/enclosed", {"enclosed*0e*eingeschlossen"}},
      {"Geländewagen*0ss*4x4/off-roader", {"off-roader*0s*Geländewagen"}},
      {"anti*0ad*anti-/against", {"against*0d*anti"}},
      {"Haus*5s#Pl. Häuser*house#UK/ home ", {"house*5s*Haus", "home*5s*Haus"}},
      {"Straße*0sw*ßtreet/street", {"ßtreet*0s*Straße", "street*0w*Straße"}},
      {"lang*0a*" + long81 + "/" + long80, {long80 + "*0a*lang"}},
      {"kaputt*0ab*a*b/broken", {"broken*0b*kaputt"}},
      {"ohne*0w*", {}},
      {"kaputt ohne Stern", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Reversed(c.line), c.expected) << c.line;
  // The whole field counts, also beyond 255 characters.
  EXPECT_EQ(Reversed("viel*0s*" + many).size(), 30u);
}

// A German→English dictionary in C:\wb\, the program directory C:\.
class WholeDictionaries : public ::testing::Test {
 protected:
  // Creates the 26 plain letters and the three umlauts as empty letter files, 29 in all. A test
  // then fills just the letters it needs; the others have to exist all the same, since a join
  // stops at a letter file it can't find.
  void SetUp() override {
    state::ProgramDirectory = "C:\\";
    ui::MousePresent = true;
    for (char c : std::string("abcdefghijklmnopqrstuvwxyz\x81\x84\x94")) dict.WriteRaw(c, "");
  }
  // The status line begins with `text` (UTF-8).
  static bool Status(const std::string& text) { return Session::Row(24).substr(2).starts_with(text); }
  std::string Read(const std::string& relative) { return s.Dir().Read(relative); }
  std::string Path(const std::string& relative) { return s.Dir().path() + "/" + relative; }
  // ASSERT_TRUE in a helper leaves the helper, not the test that called it, so the expectations
  // after a failed run are still evaluated.
  void Run(void (*command)()) { ASSERT_TRUE(s.Run(command)); }
  // The keys that join the dictionaries of two directories into a third, and that copy
  // the dictionary into a directory.
  void JoinKeys(const char* first, const char* second, const char* target) {
    // The keys 1, 2 and z open the fields for the first source, the second source and the target,
    // and Enter closes a field. The second Enter at the end confirms the whole dialog and starts
    // the command.
    s.Press(platform::TypedKey('1')).Type(first).Press(keys::Enter);
    s.Press(platform::TypedKey('2')).Type(second).Press(keys::Enter);
    s.Press(platform::TypedKey('z')).Type(target).Press(keys::Enter).Press(keys::Enter);
  }
  void CopyKeys(const char* target) {
    s.Press(platform::TypedKey('z')).Type(target).Press(keys::Enter).Press(keys::Enter);
  }
  // An English→German dictionary beside the German one (a reversal replaces it), and a
  // second German→English one in C:\zwei\ to join with.
  void OtherDictionaries() {
    // The English→German direction has letter files for a to z alone, whereas the German one below
    // also needs the three umlauts.
    for (char c = 'a'; c <= 'z'; ++c) s.Dir().Write(std::string("wb/lex.") + c, "");
    s.Dir().Write("wb/lex.c", "cat*0s*Katze");
    // Filled with ones, unlike the zeros of a newly created index, so that a command that merely
    // blanked this index would show in a snapshot.
    s.Dir().Write("wb/lex.idx", std::string(3538, '\1'));
    // HostName gives the path below the session's directory, beginning with "wb"; replacing those
    // two characters moves the same file name into another directory, with the umlauts spelt as
    // the host needs them.
    for (char c : std::string("abcdefghijklmnopqrstuvwxyz\x81\x84\x94"))
      s.Dir().Write(Dictionary::HostName(c).replace(0, 2, "zwei"), "");
    s.Dir().Write("zwei/dic.a", Cp("Apfel*0s*apple"));
    s.Dir().Write("zwei/dic.idx", std::string(3538, '\0'));
  }
  // Every file and directory below `directory`, with its bytes.
  using Files = std::map<std::string, std::string>;
  // Walks hidden names too, so a staged file left behind makes two snapshots differ just as a
  // changed byte does. Directories are entered with the marker "<dir>", which Restore turns back
  // into directories.
  Files Snapshot(const std::string& directory) {
    Files files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(Path(directory)))
      files[e.path().string()] = e.is_directory() ? "<dir>" : s.Dir().Read(
          std::filesystem::relative(e.path(), s.Dir().path()).string());
    return files;
  }

  // The session has to be declared before the dictionary, which is constructed from it and is
  // destroyed before it.
  Session s;
  Dictionary dict{s};
};

// The expected lines stand from the greatest key down, as in run, road, race. They also show the
// translations being spread over the letters: of laufen's three, run and race land in lex.r, while
// walk belongs to lex.w. high- and 4x4 yield no line.
TEST_F(WholeDictionaries, ReversalWritesSortedLetterFilesAndTheirIndex) {
  dict.Letter('l', {"laufen*0vs*run/walk/race", "lang*0a*long"});
  dict.Letter('h', {"Haus*0s*house/home", "hoch*0a*high/high-"});
  dict.Letter('s', {"Straße*0s*street/road", "schnell*0a*fast/quick"});
  dict.Letter('g', {"Geländewagen*0ss*4x4/off-roader"});
  // Read before the command runs, because source and target share one directory here and the
  // reversal must leave the dic files in it alone.
  std::string sourceIndex = Read("wb/dic.idx"), sourceH = Read("wb/dic.h");
  auto memoryIndex = dictionary::DictionaryIndex;
  s.Press(keys::Enter);  // the default: source and target are the dictionary directory
  Run(maintenance::ReverseDictionary);

  EXPECT_EQ(Read("wb/lex.r"), Cp(Joined({"run*0v*laufen", "road*0s*Straße", "race*0w*laufen"})));
  EXPECT_EQ(Read("wb/lex.h"), Cp(Joined({"house*0s*Haus", "home*0s*Haus", "high*0a*hoch"})));
  EXPECT_EQ(Read("wb/lex.o"), Cp(Joined({"off-roader*0s*Geländewagen"})));
  EXPECT_EQ(Read("wb/lex.l"), Cp(Joined({"long*0a*lang"})));
  // No translation begins with z, yet the file must be there: the reversal writes a complete set
  // of letter files, empty ones included.
  EXPECT_EQ(Read("wb/lex.z"), "");
  EXPECT_EQ(Read("wb/dic.idx"), sourceIndex);
  EXPECT_EQ(Read("wb/dic.h"), sourceH);
  EXPECT_EQ(dictionary::DictionaryIndex, memoryIndex);  // the direction in use is untouched

  // The target's index equals records rebuilt from scratch.
  std::string reversedIndex = Read("wb/lex.idx");
  // Zeroed first so that nothing the reversal wrote can survive into the comparison; the 26
  // records are then built one by one from the finished letter files.
  s.Dir().Write("wb/lex.idx", std::string(3538, '\0'));
  for (char c = 'a'; c <= 'z'; ++c)
    ASSERT_FALSE(dictionary::RebuildIndexRecord(std::string("C:\\wb\\lex.") + c, "C:\\wb\\lex.idx").Failed());
  EXPECT_EQ(Read("wb/lex.idx"), reversedIndex);
  // No temporary file is left behind.
  for (const auto& e : std::filesystem::directory_iterator(Path("wb")))
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

// Two questions can come up. The first is asked because lex.x already has an entry, and n there
// ends the command before anything is written. The second concerns the line for "ßweet", which
// ReverseEntryLine accepts as a key although English has no letter file for it; j drops that line
// and keeps "sweet" from the same entry.
TEST_F(WholeDictionaries, ReversalAsksBeforeReplacingADictionaryAndAboutLinesWithoutLetterFile) {
  dict.Letter('s', {"süß*0a*ßweet/sweet"});  // "ß" has no English letter file
  s.Dir().Write("wb/lex.x", "xylophone*0s*Xylophon");
  s.Press(keys::Enter).Press(kN);
  Run(maintenance::ReverseDictionary);
  EXPECT_EQ(Read("wb/lex.x"), "xylophone*0s*Xylophon");  // refused: nothing changed
  EXPECT_FALSE(s.Dir().Exists("wb/lex.s"));

  s.Press(keys::Enter).Press(kJ).Press(kJ);  // overwrite, then drop the "ß" line
  Run(maintenance::ReverseDictionary);
  EXPECT_EQ(Read("wb/lex.s"), Cp("sweet*0a*süß"));
  // The old xylophone entry is gone: the reversal replaces the whole target dictionary and doesn't
  // merge into it.
  EXPECT_EQ(Read("wb/lex.x"), "");
  EXPECT_TRUE(Status("Wörterbuch-Umwandlung beendet.")) << Session::Row(24);
}

TEST_F(WholeDictionaries, ADirectoryCannotBeCopiedOntoItself) {
  dict.Letter('h', {"Haus*0s*house"});
  // Gives the directory a second name on the host, which no comparison of path texts could see
  // through.
  std::filesystem::create_directory_symlink(Path("wb"), Path("link"));
  std::string index = Read("wb/dic.idx");
  // Seven spellings of one directory: relative to the program directory, in capitals, with a
  // trailing backslash, with the drive, as a host path behind Z:, as a bare host path, and through
  // the symbolic link. The command must recognise all of them before it opens anything for
  // writing, or it would overwrite its own source.
  for (std::string target : std::vector<std::string>{"wb", "WB", "wb\\", "C:\\wb", "Z:" + Path("wb"), "/" + Path("wb").substr(1), "link"}) {
    s.Press(platform::TypedKey('z')).Type(target).Press(keys::Enter).Press(keys::Enter);
    Run(maintenance::CopyDictionary);
    EXPECT_TRUE(Status("Verzeichnisse müssen verschieden sein !")) << Session::Row(24) << target;
    EXPECT_EQ(Read("wb/dic.idx"), index) << target;
    EXPECT_EQ(Read("wb/dic.h"), Cp("Haus*0s*house")) << target;
  }
}

TEST_F(WholeDictionaries, ASecondCopyRewritesOnlyTheIndexAndAFailedCopyKeepsTheTarget) {
  dict.Letter('h', {"Haus*0s*house"});
  // Queues the dialog's keys, then the optional check, then runs; the check has to be queued after
  // the keys because the pause it waits for comes once the copying has begun.
  auto copy = [&](std::function<void()> duringPause = nullptr) {
    s.Press(platform::TypedKey('z')).Type("kopie").Press(keys::Enter).Press(keys::Enter);
    if (duringPause) s.CheckDuringPause(duringPause);
    Run(maintenance::CopyDictionary);
  };
  copy();
  EXPECT_EQ(Read("kopie/dic.h"), Cp("Haus*0s*house"));
  EXPECT_EQ(Read("kopie/dic.idx"), Read("wb/dic.idx"));
  // The inode numbers tell a file that was left in place from one that was replaced by a new file
  // with the same bytes, which reading the contents could not do.
  struct stat before, after, indexBefore, indexAfter;
  stat(Path("kopie/dic.h").c_str(), &before);
  stat(Path("kopie/dic.idx").c_str(), &indexBefore);
  copy();
  stat(Path("kopie/dic.h").c_str(), &after);
  stat(Path("kopie/dic.idx").c_str(), &indexAfter);
  EXPECT_EQ(before.st_ino, after.st_ino);             // the letter file was left alone
  EXPECT_NE(indexBefore.st_ino, indexAfter.st_ino);   // the index was copied again

  // A source that changed, copied onto a disk too small for it: the old target stays.
  std::vector<std::string> grown{"Haus*0s*house"};
  // Twenty lines of more than 400 characters bring the letter file to over 8000 bytes, about twice
  // the limit of 4096 set below. The index, at 3538 bytes, would still fit, so it is the letter
  // file that fails.
  for (int i = 0; i < 20; ++i) grown.push_back("Hund" + std::to_string(i) + "*0s*" + std::string(400, 'd'));
  dict.Letter('h', grown);
  dictionary_test::WithFileSizeLimit(4096, [&] {
    copy([] { EXPECT_TRUE(Status("ERROR: Fehler beim Schreiben")) << Session::Row(24); });
  });
  EXPECT_EQ(Read("kopie/dic.h"), Cp("Haus*0s*house"));
  EXPECT_TRUE(Status("Wörterbuch unverändert.")) << Session::Row(24);
}

TEST_F(WholeDictionaries, JoiningIntoOneOfTheSourcesLosesNoLineWhenMemoryRunsShort) {
  std::vector<std::string> many;
  // A thousand lines of 17 characters need at least 17000 bytes, more than twice the 8000 the heap
  // is given below, while letter a with its single line in each source fits easily.
  for (int i = 0; i < 1000; ++i) many.push_back("Haus" + std::to_string(1000 + i) + "*0s*house");
  dict.Letter('h', many);
  dict.Letter('a', {"Auto*0s*car"});
  std::string hBefore = Read("wb/dic.h");
  s.Dir().Write("zwei/dic.idx", std::string(3538, '\0'));
  for (char c : std::string("abcdefghijklmnopqrstuvwxyz\x81\x84\x94"))
    s.Dir().Write(Dictionary::HostName(c).replace(0, 2, "zwei"), "");
  s.Dir().Write("zwei/dic.a", Cp("Auto*0s*automobile"));
  s.Dir().Write("zwei/dic.h", Cp("Haus9*0s*house"));

  s.Press(platform::TypedKey('1')).Type("wb").Press(keys::Enter);
  s.Press(platform::TypedKey('2')).Type("zwei").Press(keys::Enter);
  s.Press(platform::TypedKey('z')).Type("wb").Press(keys::Enter).Press(keys::Enter);
  // Memory runs out in letter h: go on with the next letter.
  s.Check([] { EXPECT_NE(Session::Dump().find("Mit der nächsten WB-Datei fortfahren ?"), std::string::npos); });
  s.Press(kJ);
  // Measured from the heap in use at this moment, so it comes after all the test data has been
  // built and immediately before the run.
  platform::SetHeapBudget(platform::HeapInUse() + 8000);  // room for a few lines only
  EXPECT_TRUE(s.Run(maintenance::JoinDictionaries));
  EXPECT_TRUE(s.ScriptDone());
  // The limit is global and would otherwise go on applying to the reads below and to later tests.
  platform::ResetMemoryBudget();
  // Both sources have Auto; the joined entry lists the first source's translation before the
  // second's.
  EXPECT_EQ(Read("wb/dic.a"), Cp("Auto*0s*car/automobile"));  // equal keys merged
  // Had the part of h that fitted into memory been written, most of the thousand lines would be
  // lost, as the target is also the first source.
  EXPECT_EQ(Read("wb/dic.h"), hBefore);                        // not written with a part
}

// Letter a is present in both sources and is joined; b is missing in zwei and ends the command.
// The finished a must then be discarded with the rest, since a target with some letters joined and
// others not would be neither dictionary.
TEST_F(WholeDictionaries, JoiningStopsAtAMissingLetterFileAndLeavesTheTargetAsItWas) {
  dict.Letter('a', {"Auto*0s*car"});
  dict.Letter('b', {"Baum*0s*tree"});
  std::string aBefore = Read("wb/dic.a");
  s.Dir().Write("zwei/dic.a", Cp("Apfel*0s*apple"));  // no other letter files
  s.Dir().Write("neu/dic.idx", std::string(3538, '\0'));
  s.Dir().Write("neu/dic.b", Cp("Bus*0s*bus"));
  // Brings the index record of b into line with its file, so that the target starts out as a
  // consistent dictionary whose index can be compared afterwards.
  ASSERT_FALSE(dictionary::RebuildIndexRecord("C:\\neu\\dic.b", "C:\\neu\\dic.idx").Failed());
  std::string neuIndex = Read("neu/dic.idx");
  s.Press(platform::TypedKey('1')).Type("wb").Press(keys::Enter);
  s.Press(platform::TypedKey('2')).Type("zwei").Press(keys::Enter);
  s.Press(platform::TypedKey('z')).Type("neu").Press(keys::Enter).Press(keys::Enter);
  Run(maintenance::JoinDictionaries);
  // Stopped at b: the letter a joined before is not put in place either.
  EXPECT_FALSE(s.Dir().Exists("neu/dic.a"));
  EXPECT_EQ(Read("neu/dic.b"), Cp("Bus*0s*bus"));
  EXPECT_EQ(Read("neu/dic.idx"), neuIndex);
  EXPECT_EQ(Read("wb/dic.a"), aBefore);
}

// wb holds an entry, so the command asks and n keeps it. neu holds no dictionary yet, so no answer
// is queued for it and Enter alone starts the work.
TEST_F(WholeDictionaries, CreatingAsksBeforeEmptyingADictionary) {
  dict.Letter('h', {"Haus*0s*house"});
  s.Press(platform::TypedKey('z')).Type("wb").Press(keys::Enter).Press(keys::Enter).Press(kN);
  Run(maintenance::CreateEmptyDictionary);
  EXPECT_EQ(Read("wb/dic.h"), Cp("Haus*0s*house"));
  s.Press(platform::TypedKey('z')).Type("neu").Press(keys::Enter);
  s.Press(platform::TypedKey('r'));  // English→German
  s.Press(keys::Enter);
  Run(maintenance::CreateEmptyDictionary);
  EXPECT_EQ(Read("neu/lex.idx"), std::string(3538, '\0'));
  EXPECT_TRUE(s.Dir().Exists("neu/lex.z"));
  // An umlaut file must not appear: English→German has letter files for a to z and no others.
  EXPECT_FALSE(s.Dir().Exists("neu/lex.\xC3\xBC"));
  EXPECT_EQ(Read("neu/lex.a"), "");
  EXPECT_FALSE(state::GermanToEnglish());  // the switch stays
}

TEST_F(WholeDictionaries, TheCopyDialog) {
  // The screen is compared before Esc is played, while the dialog is still open.
  s.Check([] { testing_support::ExpectScreen("copy_dictionary_dialog"); }).Press(keys::Esc);
  Run(maintenance::CopyDictionary);
}

// The letters with umlauts have letter files only in the German→English direction; their
// temporaries and staged files must be found again under the names they were made with.
TEST_F(WholeDictionaries, TheUmlautLettersAreReversedCopiedAndJoined) {
  state::Settings.TranslationDirection = state::Direction::EnglishToGerman;
  // A second view of the same session's files for the other direction: it writes the lex files,
  // while dict goes on standing for the dic files.
  Dictionary english{s, state::Direction::EnglishToGerman};
  for (char c = 'a'; c <= 'z'; ++c) english.WriteRaw(c, "");
  // All four keys lie in the one file for o, but their translations begin with ü, ä, Ö and o, so a
  // single source file feeds all three umlaut files of the target.
  english.Letter('o', {"over*0p*über", "older*0a*älter", "oil*0s*Öl", "open*0a*offen"});
  s.Press(keys::Enter);
  Run(maintenance::ReverseDictionary);
  EXPECT_TRUE(Status("Wörterbuch-Umwandlung beendet.")) << Session::Row(24);
  EXPECT_EQ(Read("wb/dic.\xC3\xBC"), Cp("über*0p*over"));
  EXPECT_EQ(Read("wb/dic.\xC3\xA4"), Cp("älter*0a*older"));
  EXPECT_EQ(Read("wb/dic.\xC3\xB6"), Cp("Öl*0s*oil"));

  // Copying and joining work on the direction in use, so it has to be switched back before the dic
  // files just made can be copied.
  state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
  s.Press(platform::TypedKey('z')).Type("kopie").Press(keys::Enter).Press(keys::Enter);
  Run(maintenance::CopyDictionary);
  EXPECT_EQ(Read("kopie/dic.\xC3\xBC"), Cp("über*0p*over"));
  // Overwrites the copied ü file so that the two sources of the join differ in that letter, and
  // the result must hold an entry from each.
  s.Dir().Write("kopie/dic.\xC3\xBC", Cp("übel*0a*evil"));
  s.Press(platform::TypedKey('1')).Type("wb").Press(keys::Enter);
  s.Press(platform::TypedKey('2')).Type("kopie").Press(keys::Enter);
  s.Press(platform::TypedKey('z')).Type("neu").Press(keys::Enter).Press(keys::Enter);
  Run(maintenance::JoinDictionaries);
  EXPECT_TRUE(Status("WB-Verbinden beendet.")) << Session::Row(24);
  EXPECT_EQ(Read("neu/dic.\xC3\xBC"),
            Joined(dictionary_test::InFileOrder({Cp("übel*0a*evil"), Cp("über*0p*over")})));
  // Looks words up in the joined dictionary itself, which needs its letter files to be found under
  // their umlaut names in the new directory as well.
  state::Settings.DictionaryDirectory = "C:\\neu\\";
  EXPECT_TRUE(dict.Lookup("über"));
  EXPECT_EQ(Dictionary::Key(), "über");
  EXPECT_TRUE(dict.Lookup("Öl"));
}

// While a command works, its status line tells how many letter files of all are done and
// offers Esc, and the screen is put out after each of them.
TEST_F(WholeDictionaries, TheStatusLineCountsTheLetterFilesAndTheScreenIsShownAsTheyGo) {
  dict.Letter('h', {"Haus*0s*house"});
  CopyKeys("kopie");
  // The counter covers the whole session, so the difference is taken; 29 is the number of German
  // letter files.
  int framesBefore = s.Devices().frames;
  Run(maintenance::CopyDictionary);
  EXPECT_GE(s.Devices().frames - framesBefore, 29);  // one frame at least per letter file

  // Used here without a command, so that the exact text can be compared. Step counts one letter
  // file as done and returns true as long as the work may go on.
  maintenance::WorkProgress progress(29);
  progress.Show("Verbinde WB-Dateien ...");
  EXPECT_TRUE(progress.Step());
  EXPECT_EQ(Session::Row(24).substr(2, 75),
            "Verbinde WB-Dateien ...                     Datei 1 von 29   ESC: Abbruch  ");
  progress.Show("Speichere WB-Datei ...");
  // A new message keeps the count: it still reads 1 of 29, because Show changes the text and Step
  // alone moves the number on.
  EXPECT_TRUE(Status("Speichere WB-Datei ...                      Datei 1 von 29"))
      << Session::Row(24);
}

// Esc between two letter files stops a reversal, a join or a copy: nothing of it is put
// in place, no staged file is left, and the log shows how far it came.
TEST_F(WholeDictionaries, EscStopsAReversalJoinOrCopyAndLeavesTheTargetAsItWas) {
  dict.Letter('a', {"Auto*0s*car"});
  dict.Letter('h', {"Haus*0s*house/home"});
  OtherDictionaries();
  s.Dir().Write("kopie/dic.a", Cp("alt*0a*old"));
  // One command with the directory it must leave unchanged. The two log texts mark where the stop
  // has to fall; where they are empty, as for copying, the checks on the log are passed over.
  struct Case {
    const char* what;
    std::function<void()> keys;
    void (*command)();
    const char* target;
    std::string logged;     // the last letter file done before Esc (copying logs none)
    std::string notLogged;  // the first one after it
  } cases[] = {
      {"reverse", [&] { s.Press(keys::Enter).Press(kJ); }, maintenance::ReverseDictionary, "wb",
       "C:\\wb\\dic.c", "C:\\wb\\dic.d"},
      {"join into a source", [&] { JoinKeys("wb", "zwei", "wb"); }, maintenance::JoinDictionaries,
       "wb", "C:\\wb\\dic.c + C:\\zwei\\dic.c", "C:\\wb\\dic.d"},
      {"copy", [&] { CopyKeys("kopie"); }, maintenance::CopyDictionary, "kopie", "", ""},
  };
  for (const Case& c : cases) {
    const Files before = Snapshot(c.target);
    c.keys();
    // There is one poll per letter file, so after three polls a, b and c are done: the log must
    // show dic.c and must not show dic.d.
    s.PressAfterPolls(3, keys::Esc);
    s.CheckDuringPause([&] {
      EXPECT_TRUE(Status("Wörterbuch unverändert.")) << c.what;
      std::string screen = Session::Dump();
      EXPECT_TRUE(c.logged.empty() || screen.find(c.logged) != std::string::npos)
          << c.what << screen;
      EXPECT_TRUE(c.notLogged.empty() || screen.find(c.notLogged) == std::string::npos) << c.what;
    });
    Run(c.command);
    EXPECT_TRUE(Snapshot(c.target) == before) << c.what;

    // A signal that ends the program stops it the same way.
    c.keys();
    // Built by hand because the request has to arrive after three polls, in the middle of the
    // work, just like Esc above, and not at a wait or a pause. It sets the termination request
    // directly and raises no real signal.
    platform::headless::ScriptStep signal;
    signal.kind = platform::headless::ScriptStep::Check;
    signal.arrival = platform::headless::Arrival::AfterPolls;
    signal.polls = 3;
    signal.check = [] { platform::RequestTermination(SIGTERM); };
    signal.label = "SIGTERM";
    s.Devices().Queue(std::move(signal));
    Run(c.command);
    // The request stays set until it is cleared, and would stop the next case's command as well.
    platform::ClearTerminationRequest();
    EXPECT_TRUE(Snapshot(c.target) == before) << c.what << " (signal)";
  }
}

// A directory another writer holds the lock of is not touched, and the user is told.
TEST_F(WholeDictionaries, ADictionaryAnotherProgramWritesIsLeftAlone) {
  dict.Letter('h', {"Haus*0s*house"});
  for (char c : std::string("abcdefghijklmnopqrstuvwxyz\x81\x84\x94"))
    s.Dir().Write(Dictionary::HostName(c).replace(0, 2, "kopie"), "");
  s.Dir().Write("kopie/dic.idx", std::string(3538, '\0'));
  s.Dir().Write("kopie/dic.h", Cp("Hund*0s*dog"));
  // Held by the test itself, in the role of the other program.
  platform::DirectoryLock other;
  // The locked directory is the one the command would write to; for the reversal and the join it
  // is a source too.
  struct Case {
    const char* what;
    const char* lockedDirectory;
    std::function<void()> keys;
    void (*command)();
  } cases[] = {
      {"reverse", "C:\\wb\\", [&] { s.Press(keys::Enter); }, maintenance::ReverseDictionary},
      {"copy", "C:\\kopie\\", [&] { CopyKeys("kopie"); }, maintenance::CopyDictionary},
      {"join", "C:\\wb\\", [&] { JoinKeys("wb", "kopie", "wb"); }, maintenance::JoinDictionaries},
  };
  for (const Case& c : cases) {
    // Without the lock the command would simply run and the case would show nothing, so failing to
    // get it ends the test.
    ASSERT_TRUE(other.Take(c.lockedDirectory)) << c.what;
    c.keys();
    Run(c.command);
    EXPECT_TRUE(Status("ERROR: Wörterbuch wird von einem anderen Programm bearbeitet"))
        << c.what << Session::Row(24);
    EXPECT_FALSE(s.Dir().Exists("wb/lex.h")) << c.what;
    EXPECT_EQ(Read("kopie/dic.h"), Cp("Hund*0s*dog")) << c.what;
    EXPECT_EQ(Read("wb/dic.h"), Cp("Haus*0s*house")) << c.what;
    // Given up before the next round, where the same object takes the lock of that case's
    // directory.
    other.Release();
  }
}

TEST_F(WholeDictionaries, AReversalOrJoinOntoAFullDiskLeavesTheOldTargetWhole) {
  std::vector<std::string> many;
  // The 50 lines come to about 1330 bytes, and reversed, with two lines for each, to about 1930.
  // Both stay under the limit of 3000 set below, which the index of 3538 bytes exceeds.
  for (int i = 0; i < 50; ++i)
    many.push_back("Haus" + std::to_string(1000 + i) + "*0s*house" + std::to_string(i) + "/home" +
                   std::to_string(i));
  dict.Letter('h', many);
  dict.Letter('a', {"Auto*0s*car"});
  OtherDictionaries();
  s.Dir().Write("wb/lex.a", "apple*0s*Apfel");
  struct Case {
    const char* what;
    std::function<void()> keys;
    void (*command)();
  } cases[] = {
      {"reverse", [&] { s.Press(keys::Enter).Press(kJ); }, maintenance::ReverseDictionary},
      {"join into a source", [&] { JoinKeys("wb", "zwei", "wb"); }, maintenance::JoinDictionaries},
  };
  for (const Case& c : cases) {
    const Files before = Snapshot("wb");
    c.keys();
    // The write error is shown during a pause and then gives way to the message that the
    // dictionary is unchanged, so it has to be checked while the pause lasts.
    s.CheckDuringPause([&] {
      EXPECT_TRUE(Status("ERROR: Fehler beim Schreiben")) << c.what << Session::Row(24);
    });
    // Every letter file fits, the index does not: writing fails once a letter is written.
    dictionary_test::WithFileSizeLimit(3000, [&] { Run(c.command); });
    // The user is told that the old dictionary is still there, whole.
    EXPECT_TRUE(Status("Wörterbuch unverändert.")) << c.what << Session::Row(24);
    EXPECT_TRUE(Snapshot("wb") == before) << c.what;
  }
}

// Kills a command at random moments: after the next start has tidied up, the target is
// its old dictionary or its new one, whole, with no temporary left.
class KilledWholeDictionaries : public WholeDictionaries {
 protected:
  // Empties the directory first, so that staged files from a killed run are gone and not merely
  // joined by the old ones. The map is sorted by path, which puts a directory ahead of the files
  // below it, so it exists by the time they are written.
  void Restore(const std::string& directory, const Files& files) {
    std::filesystem::remove_all(Path(directory));
    std::filesystem::create_directories(Path(directory));
    for (const auto& [path, bytes] : files) {
      if (bytes == "<dir>") {
        std::filesystem::create_directories(path);
        continue;
      }
      std::ofstream(path, std::ios::binary) << bytes;
    }
  }
  // Runs the command in a child process, which is killed after `delay` unless it ended
  // before; the time it took otherwise.
  std::chrono::microseconds RunInChild(const std::function<void()>& keys, void (*command)(),
                                       std::chrono::microseconds delay) {
    auto started = std::chrono::steady_clock::now();
    // The child has its own copy of the memory and shares just the files on disk. Keys queued and
    // settings changed there leave the parent's session as it was, ready for the next round.
    pid_t pid = fork();
    if (pid == 0) {
      keys();
      s.Run(command);
      // Ends the child at once, without running destructors or exit handlers, which would
      // otherwise tidy up the session that the parent is still using.
      _exit(0);
    }
    int status = 0;
    // waitpid returns 0 while the child is running, so the loop ends either when the command has
    // finished or when the time is up. SIGKILL cannot be caught, which leaves the child no chance
    // to clean up.
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() - started >= delay) {
        kill(pid, SIGKILL);
        // Waits for the killed child to be gone, so that it can't still be writing while the
        // caller tidies and compares the directory.
        waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
  }
};

TEST_F(KilledWholeDictionaries, ReverseJoinAndCopyAreEntirelyOldOrEntirelyNew) {
  const std::string initials = "abcdefghijklmnopqrstuvwxyz\x81\x84\x94";
  // Gives each of the 29 letters 150 lines, for instance "cwort1017*0s*cword17/cterm17". The
  // translations' initials start again at a for the umlauts, so the reversed files for a, b and c
  // are fed from two source letters.
  for (size_t letter = 0; letter < initials.size(); ++letter) {
    std::vector<std::string> lines;
    std::string key = Utf(initials.substr(letter, 1)) + "wort", translation(1, 'a' + letter % 26);
    for (int i = 0; i < 150; ++i)
      lines.push_back(key + std::to_string(1000 + i) + "*0s*" + translation + "word" +
                      std::to_string(i) + "/" + translation + "term" + std::to_string(i));
    dict.Letter(initials[letter], lines);
  }
  for (char c = 'a'; c <= 'z'; ++c) s.Dir().Write(std::string("wb/lex.") + c, "");
  s.Dir().Write("wb/lex.c", "cat*0s*Katze");
  s.Dir().Write("wb/lex.idx", std::string(3538, '\0'));
  // Not part of any dictionary, but it lies in the target directory of the reversal, and the
  // snapshots demand that it comes through unchanged.
  s.Dir().Write("wb/brief.txt", "the user's own file");
  s.Dir().Write("alt/dic.idx", std::string(3538, '\0'));
  for (char c : std::string("abcdefghijklmnopqrstuvwxyz\x81\x84\x94")) {
    s.Dir().Write(Dictionary::HostName(c).replace(0, 2, "alt"), c == 'a' ? "altes*0a*old" : "");
    ASSERT_FALSE(dictionary::RebuildIndexRecord(std::string("C:\\alt\\dic.") + c, "C:\\alt\\dic.idx").Failed());
  }
  // The first character is the key that opens the dialog field, the rest is what is typed into it:
  // "1wb" presses 1 and types wb.
  auto toAlt = [&](const char* field) {
    s.Press(platform::TypedKey(field[0])).Type(field + 1).Press(keys::Enter);
  };
  struct Case {
    const char* what;
    const char* target;
    std::function<void()> keys;
    void (*command)();
  } cases[] = {
      {"reverse", "wb", [&] { s.Press(keys::Enter).Press(kJ); }, maintenance::ReverseDictionary},
      {"join", "alt",
       [&] {
         toAlt("1wb");
         toAlt("2alt");
         toAlt("zalt");
         s.Press(keys::Enter);
       },
       maintenance::JoinDictionaries},
      {"copy", "alt",
       [&] {
         toAlt("zalt");
         s.Press(keys::Enter);
       },
       maintenance::CopyDictionary},
  };
  // The seed is fixed, but the delays drawn from it still depend on how long the uninterrupted run
  // took.
  std::mt19937 random(20270103);
  for (const Case& c : cases) {
    // Taken afresh for each case. The copy starts from whatever the last killed join left in alt;
    // altes is in there either way, so it still identifies the old state.
    const Files old = Snapshot(c.target), source = Snapshot("wb");
    // One run to its end, with 30 seconds as the upper limit, gives both the new state to compare
    // with and the span from which the moments to kill are drawn.
    auto took = RunInChild(c.keys, c.command, std::chrono::seconds(30));
    platform::TidyDirectory(std::string("C:\\") + c.target);
    const Files fresh = Snapshot(c.target);
    // If old and new were the same, the comparison after a kill would pass whatever had happened.
    ASSERT_TRUE(fresh != old) << c.what;
    std::uniform_int_distribution<long> moment(0, took.count());
    for (int kill = 0; kill < 20; ++kill) {
      Restore(c.target, old);
      // wb is the source of the join and the copy and must be the same in each round; for the
      // reversal it is the target and has just been restored.
      if (std::string(c.target) != "wb") Restore("wb", source);
      auto delay = std::chrono::microseconds(moment(random));
      RunInChild(c.keys, c.command, delay);
      platform::TidyDirectory(std::string("C:\\") + c.target);  // the next start
      Files after = Snapshot(c.target);
      EXPECT_TRUE(after == old || after == fresh)
          << c.what << " killed after " << delay.count() << " us of " << took.count();
      state::Settings.DictionaryDirectory = std::string("C:\\") + c.target + "\\";
      state::Settings.TranslationDirection =
          std::string(c.what) == "reverse" ? state::Direction::EnglishToGerman
                                            : state::Direction::GermanToEnglish;
      // A word found in one state alone: cat or altes in the old dictionary, cword17 or cwort1017
      // in the new one. Looking it up shows that index and letter files can be used together,
      // beyond having the right bytes.
      std::string word = std::string(c.what) == "reverse" ? (after == old ? "cat" : "cword17")
                                                           : (after == old ? "altes" : "cwort1017");
      EXPECT_TRUE(dict.Lookup(word)) << c.what << " " << word;
      EXPECT_EQ(Dictionary::Key(), word) << c.what;
      // The next child inherits these settings through fork, and its command starts from them, so
      // they go back to the German dictionary in wb.
      state::Settings.DictionaryDirectory = "C:\\wb\\";
      state::Settings.TranslationDirection = state::Direction::GermanToEnglish;
    }
  }
}

}  // namespace
