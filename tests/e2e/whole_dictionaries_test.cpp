// "Wörterbuch anlegen" in the real program: copying a dictionary twice, reversing the
// copy and joining two dictionaries, checked with vdict on the results.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "e2e/sample_program.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Plays one long session in which later steps work on files the earlier ones left: two copies into
// kopie, a reversal of kopie, then a join of wb and kopie into neu. Inode numbers taken between
// the copies tell a file left in place from one created anew. The order of the steps therefore
// matters, and a failed wait ends the test.
ino_t Inode(const fs::path& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st.st_ino;
}

TEST(WholeDictionaries, CopyTwiceReverseTheCopyAndJoin) {
  testing_support::TempDir dir;
  e2e::PrepareSampleProgram(dir, true);
  fs::path home(dir.path());

  e2e::PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));
  // The hot letter is sent only once the submenu shows, so it cannot reach the menu before it.
  auto submenu = [&](const char* hotLetter) {
    terminal.Send("wa");
    ASSERT_TRUE(terminal.WaitForText("WB umdrehen")) << terminal.ScreenText();
    terminal.Send(hotLetter);
  };

  submenu("k");
  ASSERT_TRUE(terminal.WaitForText("ENTER: Kopiervorgang starten")) << terminal.ScreenText();
  terminal.Send("zkopie\r\r");
  ASSERT_TRUE(terminal.WaitForText("leeres, umgedrehtes")) << terminal.ScreenText();
  ASSERT_TRUE(fs::exists(home / "kopie" / "dic.idx"));
  ino_t letter = Inode(home / "kopie" / "dic.h"), index = Inode(home / "kopie" / "dic.idx");
  terminal.Send("\x1b");
  submenu("k");
  ASSERT_TRUE(terminal.WaitForText("ENTER: Kopiervorgang starten")) << terminal.ScreenText();
  terminal.Send("zkopie\r\r");
  ASSERT_TRUE(terminal.WaitForText("leeres, umgedrehtes")) << terminal.ScreenText();
  EXPECT_EQ(Inode(home / "kopie" / "dic.h"), letter);  // the second copy left it alone
  EXPECT_NE(Inode(home / "kopie" / "dic.idx"), index);

  terminal.Send("\x1b");
  submenu("u");
  ASSERT_TRUE(terminal.WaitForText("ENTER: Umwandlung starten")) << terminal.ScreenText();
  // Source and target are both kopie, so the copy is reversed in place.
  terminal.Send("q\x19kopie\rz\x19kopie\r\r");  // Ctrl+Y empties each field first
  ASSERT_TRUE(terminal.WaitForText("Wörterbuch-Umwandlung beendet.")) << terminal.ScreenText();
  // The sample runs from German to English, so an English key finding "laufen" shows the reversal.
  EXPECT_NE(e2e::VdictOutput(dir.path(), "--dir kopie --from en 'to run'").find("laufen"), std::string::npos);

  terminal.Settle(std::chrono::milliseconds(1200));
  terminal.Send("\x1b");
  submenu("v");
  ASSERT_TRUE(terminal.WaitForText("ENTER: WB-Verbinden starten")) << terminal.ScreenText();
  terminal.Send("1wb\r2kopie\rzneu\r\r");
  ASSERT_TRUE(terminal.WaitForText("WB-Verbinden beendet.")) << terminal.ScreenText();
  EXPECT_NE(e2e::VdictOutput(dir.path(), "--dir neu --from de Haus laufen").find("house"), std::string::npos);
  terminal.Settle(std::chrono::milliseconds(1200));
  // The pause keeps the two Esc bytes apart, so each can be read as a key.
  terminal.Send("\x1b");
  terminal.Settle();
  terminal.Send("\x1b");
  EXPECT_EQ(terminal.WaitForExit().code, 0);
}

}  // namespace
