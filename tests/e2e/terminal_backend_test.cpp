// The terminal backend on a real pseudo-terminal: what a terminal sends arrives as PC key
// events and clicks, the screen shows CP437 in PC colours, and the terminal is given back
// on every way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>

#include "e2e/pty_terminal.h"

namespace {

using e2e::PtyTerminal;

// Part of the title in row 0. In a terminal smaller than 80×25 it is expected only after a resize,
// so waiting for it also means the full screen is being drawn.
constexpr const char* kReady = "Tastenprobe";

e2e::ProgramOptions Probe(int columns = 80, int rows = 25) {
  e2e::ProgramOptions options;
  options.program = KEY_PROBE;
  options.columns = columns;
  options.rows = rows;
  return options;
}

// Call this after WaitForExit: the first three checks read state the emulator gathers from the
// program's output, which is taken in only while the test waits or reads. EXPECT is used
// throughout so that one failure does not hide the others.
void ExpectTerminalGivenBack(PtyTerminal& terminal) {
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_TRUE(terminal.CursorVisible());
  EXPECT_FALSE(terminal.MouseReporting());
  EXPECT_TRUE(terminal.LineModeRestored());
}

TEST(TerminalBackend, KeysArriveAsGermanPcKeys) {
  PtyTerminal terminal(Probe());
  ASSERT_TRUE(terminal.WaitForText(kReady)) << terminal.ScreenText();
  struct Case {
    const char* bytes;
    const char* shown;
  };
  for (Case c : {Case{"\xc3\xa4", "Taste 1: 40/0x84"},    // ä
                 Case{"\x1bw", "Taste 2: 17/0x00"},       // Alt+W
                 Case{"\x1bOR", "Taste 3: 61/0x00"},      // F3, xterm
                 Case{"\x1b[13~", "Taste 4: 61/0x00"},    // F3, rxvt
                 Case{"\x1b[15;2~", "Taste 5: 88/0x00"},  // Shift+F5
                 Case{"\x1b[1;5D", "Taste 6: 115/0x00"},  // Ctrl+Left
                 Case{"z", "Taste 7: 21/0x7A"},
                 Case{"\xe2\x82\xac", "Taste 8: 0/0x00 U+20AC"},   // €
                 Case{"\xe2\x80\x9e", "Taste 9: 0/0x00 U+201E"}}) {  // „
    terminal.Send(c.bytes);
    EXPECT_TRUE(terminal.WaitForText(c.shown)) << c.shown << "\n" << terminal.ScreenText();
  }
}

TEST(TerminalBackend, AClickIsReportedAtItsCell) {
  PtyTerminal terminal(Probe());
  // Waits for the line that reports the mouse as on, not just for the title, since a click needs
  // mouse reporting to be active.
  ASSERT_TRUE(terminal.WaitForText("Maus: ja")) << terminal.ScreenText();
  terminal.Click(12, 7);
  EXPECT_TRUE(terminal.WaitForText("Klick 1: 12,7")) << terminal.ScreenText();
  // The last cell of an 80×25 screen, counted from 0; SGR reports count from 1, so this one
  // travels as 80;25.
  terminal.Click(79, 24);
  EXPECT_TRUE(terminal.WaitForText("Klick 2: 79,24")) << terminal.ScreenText();
}

TEST(TerminalBackend, ShowsCp437GlyphsInPcColours) {
  PtyTerminal terminal(Probe());
  ASSERT_TRUE(terminal.WaitForText(kReady));
  terminal.Settle();
  EXPECT_EQ(terminal.Row(0), "╔═ Varomik Tastenprobe ═╗");
  EXPECT_EQ(terminal.Row(1), "Umlaute: äöüß ÄÖÜ  Rahmen: ─│┌┐└┘ ░▒▓█");
  // Text beyond CP437 as itself; a character two columns wide would shift the row, so a
  // stand-in takes its one cell.
  EXPECT_EQ(terminal.Row(2), "Text: „10 € – Dvořák“ … \uFFFD!");
  struct Case {
    int column, row, foreground, background;
  };
  for (Case c : {Case{0, 0, 15, 4},    // white on blue
                 Case{79, 0, 15, 4},   // blanks keep the colour
                 Case{3, 1, 11, 1},    // yellow on red
                 Case{5, 24, 0, 7},    // black on light grey
                 Case{79, 24, 0, 7},   // the bottom right corner too
                 Case{0, 3, 7, 0}}) {  // light grey on black
    auto colours = terminal.Colours(c.column, c.row);
    EXPECT_EQ(colours.foreground, c.foreground) << c.column << "," << c.row;
    EXPECT_EQ(colours.background, c.background) << c.column << "," << c.row;
  }
  EXPECT_EQ(terminal.CursorRow(), 6);
  EXPECT_EQ(terminal.CursorColumn(), 0);
}

TEST(TerminalBackend, AnEightColourTerminalWithoutUtf8StillShowsTheScreen) {
  e2e::ProgramOptions options = Probe();
  options.environment = {{"TERM", "xterm"}, {"LANG", "C"}, {"LC_ALL", "C"}};
  PtyTerminal terminal(options);
  ASSERT_TRUE(terminal.WaitForText(kReady)) << terminal.ScreenText();
  terminal.Settle();
  EXPECT_EQ(terminal.Row(0), "+= Varomik Tastenprobe =+");
  EXPECT_EQ(terminal.Row(1), "Umlaute: aous AOU  Rahmen: -|++++ ####");
  EXPECT_EQ(terminal.Row(2), "Text: \"10 E - Dvorak\" . ?!");  // stand-ins, the nearest ASCII
  auto title = terminal.Colours(0, 0);
  EXPECT_EQ(title.foreground, 7);  // white is bright light grey: bold
  EXPECT_TRUE(title.bold);
  EXPECT_EQ(title.background, 4);
  EXPECT_FALSE(terminal.Colours(5, 24).bold);
}

TEST(TerminalBackend, ASmallTerminalShowsANoticeUntilItIsLargeEnough) {
  PtyTerminal terminal(Probe(60, 20));
  ASSERT_TRUE(terminal.WaitForText("mindestens 80×25 Zeichen")) << terminal.ScreenText();
  terminal.Resize(100, 30);
  EXPECT_TRUE(terminal.WaitForText(kReady)) << terminal.ScreenText();
  terminal.Settle();
  // Row removes only trailing blanks, so this also checks that the screen starts at column 0 of
  // the larger terminal.
  EXPECT_EQ(terminal.Row(0), "╔═ Varomik Tastenprobe ═╗");
  EXPECT_EQ(terminal.ScreenText().find("mindestens"), std::string::npos);
}

TEST(TerminalBackend, EscEndsTheProgramQuicklyAndGivesTheTerminalBack) {
  PtyTerminal terminal(Probe());
  ASSERT_TRUE(terminal.WaitForText(kReady));
  // Without these two checks, a program that never took over the terminal would pass the final
  // ones as well.
  ASSERT_TRUE(terminal.AlternateScreen());
  ASSERT_TRUE(terminal.MouseReporting());
  auto sent = std::chrono::steady_clock::now();
  terminal.Send("\x1b");
  e2e::ExitStatus status = terminal.WaitForExit();
  // A lone Esc is told from the start of a sequence within a short delay, not a second.
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(800));
  EXPECT_TRUE(status.exited);
  EXPECT_EQ(status.code, 0);
  ExpectTerminalGivenBack(terminal);
}

TEST(TerminalBackend, ASignalGivesTheTerminalBackBeforeTheProgramEnds) {
  // Each signal ends its program, so every round needs a new terminal.
  for (int signo : {SIGTERM, SIGINT, SIGHUP, SIGSEGV}) {
    SCOPED_TRACE(strsignal(signo));
    PtyTerminal terminal(Probe());
    ASSERT_TRUE(terminal.WaitForText(kReady));
    kill(terminal.Pid(), signo);
    e2e::ExitStatus status = terminal.WaitForExit();
    // A program that caught the signal and then exited with a code would leave this at 0; it has
    // to die of the signal itself.
    EXPECT_EQ(status.signal, signo);
    ExpectTerminalGivenBack(terminal);
  }
}

}  // namespace
