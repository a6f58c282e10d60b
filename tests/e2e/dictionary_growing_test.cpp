// Growing the full dictionary in the real program: a new entry with its reverse entry,
// the unknown-word list worked through, a UTF-8 file of word pairs merged in; checked
// with vdict and against the letter files as wb_files built them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "e2e/sample_program.h"
#include "harness/temp_dir.h"
#include "platform/cp437.h"

namespace {

namespace fs = std::filesystem;

// The lines of a letter file (UTF-8) that are in `after` but not in `before`, and back.
std::multiset<std::string> Lines(const std::string& bytes) {
  std::multiset<std::string> lines;
  size_t at = 0;
  for (size_t cr; (cr = bytes.find('\r', at)) != std::string::npos; at = cr + 1)
    lines.insert(platform::Cp437ToUtf8(bytes.substr(at, cr - at)));
  lines.insert(platform::Cp437ToUtf8(bytes.substr(at)));
  return lines;
}
std::vector<std::string> Difference(const std::string& from, const std::string& to) {
  std::multiset<std::string> a = Lines(from), b = Lines(to);
  std::vector<std::string> only;
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(only));
  return only;
}

// The key of each line vdict printed for a word it looked up; the suggestions after an
// unknown word (marked "~") are left out.
std::vector<std::string> Keys(const std::string& output) {
  std::vector<std::string> keys;
  size_t at = 0;
  for (size_t nl; (nl = output.find('\n', at)) != std::string::npos; at = nl + 1) {
    size_t tab = output.find('\t', at);
    if (output.compare(tab, 3, "\t~\t") != 0) keys.push_back(output.substr(at, tab - at));
  }
  return keys;
}

TEST(DictionaryGrowing, EntriesWordListAndWordPairsInTheFullDictionary) {
  ASSERT_TRUE(fs::exists("/usr/share/trans/de-en")) << "trans-de-en (scripts/packages.sh)";
  testing_support::TempDir dir;
  fs::path home(dir.path());
  dir.Write("varomik.cfg", e2e::ReadFile(fs::path(VAROMIK_DATA_DIR) / "varomik.cfg"));
  dir.Write("bereiche.def", e2e::ReadFile(fs::path(VAROMIK_DATA_DIR) / "bereiche.def"));
  fs::create_directory(home / "wb");
  std::string build = "cd '" + (home / "wb").string() + "' && '" + e2e::BuiltProgram("wb_files") +
                      "' > /dev/null";
  ASSERT_EQ(std::system(build.c_str()), 0);
  std::string lexH = e2e::ReadFile(home / "wb/lex.h"), dicZ = e2e::ReadFile(home / "wb/dic.z");

  e2e::PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ASSERT_NO_FATAL_FAILURE(e2e::StartAtTheBar(terminal));

  // A new entry and its reverse entry, offered in the other direction.
  terminal.Send("we");
  ASSERT_TRUE(terminal.WaitForText("Wörterbuch erweitern")) << terminal.ScreenText();
  terminal.Send("house zebra\rZebrahaus\rs\r");
  ASSERT_TRUE(terminal.WaitForText("deutsch·······Zebrahaus")) << terminal.ScreenText();
  ASSERT_TRUE(terminal.WaitForText("englisch······house zebra")) << terminal.ScreenText();
  terminal.Send("\r\r");
  terminal.Settle(std::chrono::milliseconds(300));
  terminal.Send("\x1b");
  ASSERT_TRUE(terminal.WaitForText("bearbeitet einzelne")) << terminal.ScreenText();
  EXPECT_EQ(Difference(lexH, e2e::ReadFile(home / "wb/lex.h")),
            (std::vector<std::string>{"house zebra*0s*Zebrahaus"}));
  EXPECT_TRUE(Difference(e2e::ReadFile(home / "wb/lex.h"), lexH).empty());
  EXPECT_EQ(Difference(dicZ, e2e::ReadFile(home / "wb/dic.z")),
            (std::vector<std::string>{"Zebrahaus*0s*house zebra"}));
  EXPECT_TRUE(Difference(e2e::ReadFile(home / "wb/dic.z"), dicZ).empty());
  EXPECT_EQ(Keys(e2e::VdictOutput(dir.path(), "--from en 'house zebra' 'house address' 'house wren'")),
            (std::vector<std::string>{"house zebra", "house address", "house wren"}));
  EXPECT_EQ(Keys(e2e::VdictOutput(dir.path(), "--from de Zebrahaus")), (std::vector<std::string>{"Zebrahaus"}));

  // Three words of the word list, each answered differently.
  dir.Write("unbek.lst", "zyxwv\rhouse\rqwrtz");
  terminal.Send("\x1bwl");
  ASSERT_TRUE(terminal.WaitForText("englisch······zyxwv")) << terminal.ScreenText();
  terminal.Send("Zyxwv\r\r");         // a translation: the word leaves the list
  ASSERT_TRUE(terminal.WaitForText("englisch······house")) << terminal.ScreenText();
  terminal.Send("\r\r");              // confirmed as it is: it leaves the list too
  ASSERT_TRUE(terminal.WaitForText("englisch······qwrtz")) << terminal.ScreenText();
  terminal.Send("\r");                // left empty: it stays
  ASSERT_TRUE(terminal.WaitForText("aus der Wortliste")) << terminal.ScreenText();
  EXPECT_EQ(e2e::ReadFile(home / "unbek.lst"), "qwrtz");
  EXPECT_EQ(Keys(e2e::VdictOutput(dir.path(), "--from en zyxwv qwrtz")), (std::vector<std::string>{"zyxwv", "qwrtz"}));
  EXPECT_NE(e2e::VdictOutput(dir.path(), "--from en zyxwv").find("Zyxwv"), std::string::npos);

  // A UTF-8 file of word pairs with "=" between key and translations.
  dir.Write("paare.txt", "weisswurst = Weißwurst\nhouse zebra=Zebragehege\n");
  terminal.Send("\x1bwd");
  ASSERT_TRUE(terminal.WaitForText("Dateiauswahl")) << terminal.ScreenText();
  terminal.Send("n\x19paare.txt\r\r");
  ASSERT_TRUE(terminal.WaitForText("Vereinbarungen")) << terminal.ScreenText();
  terminal.Send("vz=\r");
  ASSERT_TRUE(terminal.WaitForText("aus einer Textdatei")) << terminal.ScreenText();
  EXPECT_NE(e2e::VdictOutput(dir.path(), "--from en weisswurst").find("Weißwurst"), std::string::npos);
  EXPECT_NE(e2e::VdictOutput(dir.path(), "--from en 'house zebra'").find("Zebrahaus/Zebragehege"),
            std::string::npos);
  terminal.Send("\x1b\x1b");
}

}  // namespace
