#include "shell/program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "harness/session.h"
#include "shell/commands.h"
#include "shell/main_loop.h"
#include "translation/translation_fixture.h"
#include "platform/file_staging.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/termination.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "ui/events.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

constexpr const char* kBar =
    "         Datei           Übersetzen           Wörterbuch           Ende         ";

int RunVaromik(Session& s) {
  int code = -1;
  s.Run([&] { code = shell::RunProgram(); });
  return code;
}

TEST(Program, WithoutConfigurationItEndsWithItsMessage) {
  Session s;
  std::remove((s.Dir().path() + "/varomik.cfg").c_str());
  EXPECT_EQ(RunVaromik(s), 1);
  EXPECT_EQ(Session::Text(0, 0, 36), "Konfigurationsdatei nicht gefunden !");
  EXPECT_EQ(Session::Row(1).find_first_not_of(' '), std::string::npos);  // nothing else drawn
  ASSERT_EQ(s.Tones().size(), 1u);
  EXPECT_EQ(s.Tones()[0], (platform::headless::RecordedTone{2000, 500}));
  EXPECT_EQ(shell::FarewellMessage, "Konfigurationsdatei nicht gefunden !");
}

TEST(Program, StartScreenThenTheBarThenEscQuits) {
  Session s;
  s.Check([] { testing_support::ExpectScreen("start_screen"); }, "start screen");
  s.Press({30, 'a'});
  s.Check([] {
    testing_support::ExpectScreen("menu_bar");
    EXPECT_EQ(Session::Row(1), kBar);
  }, "bar");
  s.Press(keys::Esc);
  EXPECT_EQ(RunVaromik(s), 0);
  EXPECT_TRUE(s.ScriptDone());
  EXPECT_EQ(s.Devices().now, 3500);  // the start screen's pause, nothing else waited
  EXPECT_TRUE(platform::Screen().cursorVisible);
  EXPECT_EQ(Session::Attr(0, 0), 0x07);  // the screen is cleared in light grey on black
}

// A key typed while the start screen pauses ends the pause and leaves the screen.
TEST(Program, AKeyDuringTheStartScreensPauseEndsIt) {
  Session s;
  s.PressAfterPolls(1, {30, 'a'});
  s.Check([] { EXPECT_EQ(Session::Row(1), kBar); }, "bar");
  s.Press(keys::Esc);
  EXPECT_EQ(RunVaromik(s), 0);
  EXPECT_TRUE(s.ScriptDone());
  EXPECT_EQ(s.Devices().now, 0);
}

TEST(Program, AClickLeavesTheStartScreenAndTheBarOpensMenusByClick) {
  Session s;
  s.Click(40, 12);         // leaves the start screen
  s.Click(30, 1);          // "Übersetzen"
  s.Check([] { EXPECT_EQ(Session::Text(19, 2, 22), "┌────────────────────┐"); }, "menu open");
  s.Press(keys::Esc);      // back to the bar
  s.Click(40, 1);          // between two titles: nothing
  s.Check([] { EXPECT_EQ(Session::Text(19, 2, 22), std::string(22, ' ')); }, "bar only");
  s.Press({18, 'e'});      // E quits
  EXPECT_EQ(RunVaromik(s), 0);
  EXPECT_TRUE(s.ScriptDone());
}

TEST(Program, AnUnsavedTranslationIsAskedAboutAtQuit) {
  struct Case {
    bool resumable;
    std::vector<platform::KeyEvent> keys;  // after the first Esc at the bar
    bool kept;                             // varomik.tmp and its draft record still there
  };
  for (const auto& c : std::vector<Case>{
           {false, {{36, 'j'}}, false},                   // yes: quit, file removed
           {false, {{49, 'n'}, keys::Esc, keys::Enter}, false},  // no, then Esc and yes
           {true, {}, true}}) {                            // resumable: no question, kept
    Session s;
    s.Dir().Write("varomik.tmp", "Text");  // found at start: taken as resumable
    s.Dir().Write("varomik.tmd", "varomik draft 1\n");
    bool asked = false;
    s.Press({30, 'a'});
    // A translation finished during the run is no longer resumable.
    if (!c.resumable) s.Check([] { state::TranslationResumable = false; });
    s.Press(keys::Esc);
    if (!c.keys.empty())
      s.Check([&] {
        asked = Session::Row(10).find("Übersetzung wurde nicht gespeichert. Trotzdem beenden ?") !=
                std::string::npos;
      });
    for (auto k : c.keys) s.Press(k);
    EXPECT_EQ(RunVaromik(s), 0);
    EXPECT_TRUE(s.ScriptDone());
    EXPECT_EQ(asked, !c.keys.empty());
    EXPECT_EQ(s.Dir().Exists("varomik.tmp"), c.kept);
    EXPECT_EQ(s.Dir().Exists("varomik.tmd"), c.kept);
  }
}

// "Übersetzung speichern" saves the finished translation: quitting asks nothing (and the
// saved copy stays), and neither does a new translation; that one is unsaved again.
TEST(Program, ASavedTranslationIsNotClaimedToBeUnsaved) {
  const std::string question = "Übersetzung wurde nicht gespeichert. Trotzdem beenden ?";
  {
    Session s;
    s.Dir().Write("varomik.tmp", "Text");
    s.Press({30, 'a'});
    s.Check([] { state::TranslationResumable = false; });  // finished during the run
    s.Press({32, 'd'}).Press({31, 's'}).Type("saved.txt").Press(keys::Enter);
    // Esc back to the bar, Esc to quit: a question would wait for an answer that the
    // script does not give.
    s.Press(keys::Esc).Press(keys::Esc);
    EXPECT_EQ(RunVaromik(s), 0);
    EXPECT_TRUE(s.ScriptDone());
    EXPECT_EQ(s.Dir().Read("saved.txt"), "Text\r\n");
    EXPECT_FALSE(s.Dir().Exists("varomik.tmp"));
  }
  {
    // Edited after it was saved: the edited text is not what was saved.
    Session s;
    s.Dir().Write("varomik.tmp", "Text");
    s.Press({30, 'a'});
    s.Check([] { state::TranslationResumable = false; });
    s.Press({32, 'd'}).Press({31, 's'}).Type("saved.txt").Press(keys::Enter);
    s.Press({48, 'b'}).Type("X").Press(keys::Esc);  // "Datei" is still open
    bool asked = false;
    s.Press(keys::Esc).Press(keys::Esc);
    s.Check([&] { asked = Session::Row(10).find(question) != std::string::npos; });
    s.Press({36, 'j'});
    EXPECT_EQ(RunVaromik(s), 0);
    EXPECT_TRUE(s.ScriptDone());
    EXPECT_TRUE(asked);
    EXPECT_EQ(s.Dir().Read("saved.txt"), "Text\r\n");
  }
  Session s;
  translation_test::Configure({});
  translation_test::BuildDictionary(s, {"the*0t*der", "car*0s*Auto", "red*0a*rot"});
  translation_test::WriteSource(s, "text.txt", {"the car"});
  translation_test::WriteSource(s, "other.txt", {"red"});
  translation_test::TranslateToEnd(s, "text.txt");
  s.Type("saved.txt").Press(keys::Enter);
  s.Run(shell::SaveTranslationCommand);
  EXPECT_EQ(s.Dir().Read("saved.txt"), "der Auto\r\n");
  // A question would take the Enter that ends the translation.
  translation_test::TranslateToEnd(s, "other.txt");
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), "rot");
  bool asked = false;
  s.Press(keys::Esc);
  s.Check([&] { asked = Session::Row(10).find(question) != std::string::npos; });
  s.Press({36, 'j'});
  s.Run(shell::MainLoop);
  EXPECT_TRUE(asked);
}

TEST(Program, ASignalEndsTheProgramFromAMenuWithoutAskingAndKeepsTheTranslation) {
  Session s;
  s.Dir().Write("varomik.tmp", "Text");
  s.Press({30, 'a'});
  s.Check([] { state::TranslationResumable = false; });
  s.Press({26, 0x81});  // the "Übersetzen" menu is open when the signal comes
  s.Check([] { platform::RequestTermination(SIGTERM); }, "SIGTERM");
  EXPECT_EQ(RunVaromik(s), 0);
  EXPECT_TRUE(platform::TerminationRequested());
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), "Text");
  EXPECT_TRUE(platform::Screen().cursorVisible);
  EXPECT_EQ(Session::Attr(0, 0), 0x07);  // the screen given back
}

TEST(Program, AnsweringNoReturnsToTheBarWithItsPrompt) {
  Session s;
  s.Dir().Write("varomik.tmp", "Text");
  s.Press({30, 'a'});
  s.Check([] { state::TranslationResumable = false; });
  s.Press(keys::Esc).Press({49, 'n'});
  s.Check([] {
    EXPECT_EQ(Session::Text(2, 24, 69),
              "Anfangsbuchst. des gew. Menüpunktes dr.    ESC: zurück zur Menüleiste");
    EXPECT_EQ(Session::Text(0, 10, 80).find("Trotzdem"), std::string::npos);
  });
  s.Press({18, 'e'}).Press(keys::Enter);
  EXPECT_EQ(RunVaromik(s), 0);
  EXPECT_TRUE(s.ScriptDone());
}

TEST(Program, StartedInASubdirectoryItReturnsThereAndFindsAnInterruptedTranslation) {
  Session s;
  s.Dir().Write("texte/varomik.cfg", testing_support::DataFile("varomik.cfg"));
  s.Dir().Write("texte/varomik.tmp", "x");
  ASSERT_TRUE(platform::ChangeDirectory("texte"));
  s.Press({30, 'a'});
  s.Check([] {
    EXPECT_EQ(state::ProgramDirectory, "C:\\texte\\");
    EXPECT_TRUE(state::TranslationExists);
    EXPECT_TRUE(state::TranslationResumable);
    EXPECT_EQ(state::Settings.DictionaryDirectory, "C:\\texte\\wb\\");
    platform::ChangeDirectory("C:\\");  // a command moved elsewhere
  });
  s.Press(keys::Esc);
  EXPECT_EQ(RunVaromik(s), 0);
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\texte");
  EXPECT_TRUE(s.Dir().Exists("texte/varomik.tmp"));
}

TEST(Program, StartedInARootTheDirectoryGetsNoSecondBackslash) {
  Session s;
  s.Press({30, 'a'});
  s.Check([] { EXPECT_EQ(state::ProgramDirectory, "C:\\"); });
  s.Press(keys::Esc);
  EXPECT_EQ(RunVaromik(s), 0);
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\");
}

// A letter file saved while its index could not be written leaves the index older than
// it: the next start renews the index, or says that it cannot.
TEST(Program, AnIndexOlderThanALetterFileIsRenewedAtTheStart) {
  Session s;
  s.Dir().Write("wb/lex.idx", std::string(3538, '\0'));
  s.Dir().Write("wb/lex.h", "house*0s*Haus\rhand*0s*Hand");
  std::string index = s.Dir().path() + "/wb/lex.idx";
  std::filesystem::last_write_time(
      index, std::filesystem::last_write_time(index) - std::chrono::seconds(10));
  auto countOfH = [&] {
    std::string bytes = s.Dir().Read("wb/lex.idx");
    return static_cast<uint8_t>(bytes[8 * 122 - 2]);
  };
  struct Case {
    mode_t mode;
    bool heldByAnother;  // another program holds the dictionary's lock
    bool reported, busy;
    int count;
  };
  for (const Case& c : {Case{0444, false, true, false, 0}, Case{0644, true, false, true, 0},
                        Case{0644, false, false, false, 2}}) {
    chmod(index.c_str(), c.mode);
    platform::DirectoryLock other;
    if (c.heldByAnother) {
      ASSERT_TRUE(other.Take("C:\\wb\\"));
    }
    s.Check([&] {
      bool shown = Session::Row(24).find("Indexdatei veraltet und nicht erneuerbar !") !=
                   std::string::npos;
      EXPECT_EQ(shown, c.reported) << Session::Row(24);
      bool busy = Session::Row(24).find("Wörterbuch wird von einem anderen Programm bearbeitet") !=
                  std::string::npos;
      EXPECT_EQ(busy, c.busy) << Session::Row(24);
    });
    s.Press({30, 'a'}).Press(keys::Esc);
    EXPECT_EQ(RunVaromik(s), 0);
    EXPECT_TRUE(s.ScriptDone());
    EXPECT_EQ(countOfH(), c.count) << c.mode << c.heldByAnother;
  }
  // A letter file cut short since is reported, and its record is not fitted to the rest.
  s.Dir().Write("wb/lex.h", "house*0s*Haus\rha");
  std::filesystem::last_write_time(
      index, std::filesystem::last_write_time(index) - std::chrono::seconds(10));
  s.Check([] {
    EXPECT_NE(Session::Row(24).find("Wörterbuchdatei beschädigt !"), std::string::npos)
        << Session::Row(24);
  });
  s.Press({30, 'a'}).Press(keys::Esc);
  EXPECT_EQ(RunVaromik(s), 0);
  EXPECT_EQ(countOfH(), 2);
}

TEST(EndMenu, HighlightsEndeAndHandsOverToItsNeighbours) {
  Session s;
  s.Press({30, 'a'}).Press({45, 'x'});
  s.Check([] {
    EXPECT_EQ(Session::Text(66, 1, 6), " Ende ");
    EXPECT_EQ(Session::Attr(67, 1), 0x24);
    EXPECT_EQ(Session::Attr(68, 1), 0x20);
    EXPECT_EQ(Session::Text(2, 24, 16), "Varomik beenden ");
  });
  s.Press(keys::Right);  // "Datei" opens next
  s.Check([] { EXPECT_EQ(Session::Text(0, 3, 16), "│ Text Erstellen"); });  // the red hot letter E
  s.Press(keys::Left);  // from "Datei" left to "Ende"
  s.Press(keys::Left);  // from "Ende" left to "Wörterbuch"
  s.Check([] { EXPECT_EQ(Session::Text(39, 3, 22), "│ Einträge bearbeiten "); });
  s.Press(keys::Esc);
  s.Press({45, 0});     // Alt+X also opens "Ende"
  s.Press(keys::Esc);   // back to the bar
  s.Press({45, 'x'}).Press(keys::Enter);
  EXPECT_EQ(RunVaromik(s), 0);
  EXPECT_TRUE(s.ScriptDone());
}

// In the file manager "Ende" ends the file manager, and says so, also when the editor of a
// text opened from it hands over to the menu.
TEST(EndMenu, InTheFileManagerItEndsTheFileManager) {
  struct Case {
    const char* label;
    bool fromTheEditor;
  };
  for (const Case& c : {Case{"the grid", false}, Case{"the documentation", true}}) {
    SCOPED_TRACE(c.label);
    Session s;
    s.Dir().Write("varomik.doc", "Dokumentation\r\n");
    s.Press({30, 'a'}).Press({32, 0}).Type("m");  // "Datei", "Dateimanager"
    if (c.fromTheEditor) {
      // "Datei", "Dokumentation"; Alt+W leaves the editor for "Wörterbuch", Right goes on
      s.Press({32, 0}).Type("k").Press({17, 0}).Press(keys::Right);
    } else {
      s.Press({45, 0});  // Alt+X
    }
    s.Check([] { EXPECT_EQ(Session::Text(2, 24, 21), "Dateimanager beenden "); });
    s.Press(keys::Enter);  // back at the bar
    s.Check([] { EXPECT_EQ(Session::Row(1), kBar); });
    s.Press({45, 0}).Press(keys::Enter);
    EXPECT_EQ(RunVaromik(s), 0);
    EXPECT_TRUE(s.ScriptDone());
  }
}

}  // namespace
