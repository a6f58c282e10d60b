#include "platform/terminal/printer.h"

#include <gtest/gtest.h>

#include "harness/temp_dir.h"

namespace {

using platform::terminal::PrinterPort;
using testing_support::TempDir;

TEST(PrinterPort, AppendsToTheFileWithoutATarget) {
  TempDir dir;
  dir.Write("lpt1.prn", "old\n");
  PrinterPort printer("", dir.path() + "/lpt1.prn");
  printer.Write("Zeile 1\r\n");
  printer.Write("\x84\f");  // bytes as they are: CP437 ä, form feed
  EXPECT_FALSE(printer.Failed());
  EXPECT_EQ(dir.Read("lpt1.prn"), "old\nZeile 1\r\n\x84\f");
}

TEST(PrinterPort, TheVariableNamesTheFile) {
  TempDir dir;
  PrinterPort printer(dir.path() + "/drucker.txt", dir.path() + "/lpt1.prn");
  printer.Write("x");
  EXPECT_EQ(dir.Read("drucker.txt"), "x");
  EXPECT_FALSE(dir.Exists("lpt1.prn"));
}

TEST(PrinterPort, EachJobGoesToTheCommandOnItsOwn) {
  TempDir dir;
  // Every job appends its text and a mark to `out`; the command's own output is dropped.
  PrinterPort printer("|cat >> '" + dir.path() + "/out'; echo '|' >> '" + dir.path() +
                          "/out'; echo noise; echo noise >&2",
                      "");
  printer.Write("eins");
  printer.Write("\fzw");  // the first job ends here
  printer.Write("ei\fdrei");
  printer.Close();  // and the last one at the end
  EXPECT_FALSE(printer.Failed());
  EXPECT_EQ(dir.Read("out"), "eins\f|\nzwei\f|\ndrei|\n");
}

TEST(PrinterPort, AFailedWriteSetsTheErrorUntilCleared) {
  TempDir dir;
  PrinterPort toFile(dir.path() + "/missing/dir/lpt1.prn", "");
  toFile.Write("x");
  EXPECT_TRUE(toFile.Failed());
  toFile.ClearError();
  EXPECT_FALSE(toFile.Failed());

  // A command that fails, or goes away before it has read the job, fails the job.
  PrinterPort failing("|exit 3", "");
  failing.Write("x\f");
  EXPECT_TRUE(failing.Failed());
  PrinterPort gone("|true", "");
  gone.Write(std::string(1 << 20, 'x') + "\f");
  EXPECT_TRUE(gone.Failed());
}

}  // namespace
