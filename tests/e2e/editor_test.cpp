// The editor in the real program: a new text written and saved, opened again, a line
// copied as a block, a word searched, the text printed and saved on leaving; the manual;
// pasted text; search and replace.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "editor/editor_recovery.h"
#include "harness/temp_dir.h"
#include "platform/files.h"

namespace {

using e2e::PtyTerminal;

constexpr char kF2[] = "\x1bOQ", kF7[] = "\x1b[18~", kF8[] = "\x1b[19~", kAltF7[] = "\x1b[18;3~";
// Long enough for the program to have taken the keys sent, also on a busy machine.
constexpr std::chrono::milliseconds kQuiet(300);
constexpr std::chrono::seconds kPatience(20);

bool WaitFor(PtyTerminal& terminal, const std::string& text) {
  return terminal.WaitForText(text, kPatience);
}

class ProgramDirectory : public testing_support::TempDir {
 public:
  ProgramDirectory() {
    for (const char* name : {"varomik.cfg", "varomik.doc"})
      std::filesystem::copy_file(std::string(VAROMIK_DATA_DIR) + "/" + name,
                                 std::filesystem::path(path()) / name);
  }
};

// From the start screen to the open "Datei" menu.
void OpenFileMenu(PtyTerminal& terminal) {
  ASSERT_TRUE(WaitFor(terminal, "Weiter mit einer beliebigen Taste")) << terminal.ScreenText();
  terminal.Send(" ");
  ASSERT_TRUE(WaitFor(terminal, "ESC: zurück zur Menüleiste")) << terminal.ScreenText();
  terminal.Send("d");
  ASSERT_TRUE(WaitFor(terminal, "Text Erstellen")) << terminal.ScreenText();
}

// "Text erstellen" with a new name typed into the file dialog.
void CreateText(PtyTerminal& terminal, const std::string& name) {
  terminal.Send("e");
  ASSERT_TRUE(WaitFor(terminal, "Dateiauswahl")) << terminal.ScreenText();
  terminal.Send("n");
  terminal.Settle(kQuiet);
  terminal.Send("\x19" + name + "\r");
  terminal.Settle(kQuiet);
  terminal.Send("\r");
  ASSERT_TRUE(WaitFor(terminal, "Erstellung der Textdatei: " + name)) << terminal.ScreenText();
}

// Esc out of an unchanged (or saved) text, back to the open "Datei" menu.
void Leave(PtyTerminal& terminal) {
  terminal.Settle(kQuiet);
  terminal.Send("\x1b");
  ASSERT_TRUE(WaitFor(terminal, "Text Erstellen")) << terminal.ScreenText();
}

// Esc out of the open "Datei" menu and Esc on the menu bar: the program ends.
void EndFromFileMenu(PtyTerminal& terminal) {
  terminal.Send("\x1b");
  terminal.Settle(kQuiet);
  terminal.Send("\x1b");
  e2e::ExitStatus status = terminal.WaitForExit();
  EXPECT_TRUE(status.exited);
}

TEST(Editor, WritesSavesEditsPrintsAndShowsTheManual) {
  ProgramDirectory dir;
  PtyTerminal terminal(e2e::VaromikIn(dir.path(), {{"VAROMIK_PRINTER", dir.path() + "/druck.txt"}}));
  OpenFileMenu(terminal);
  CreateText(terminal, "brief.txt");
  terminal.Send("Erste Zeile\rZweite Zeile mit Haus");
  terminal.Settle(kQuiet);
  terminal.Send(kF2);
  Leave(terminal);
  EXPECT_EQ(dir.Read("brief.txt"), "Erste Zeile\r\nZweite Zeile mit Haus");

  // Opened again from the listing, where it comes first.
  terminal.Send("e");
  ASSERT_TRUE(WaitFor(terminal, "Dateiauswahl")) << terminal.ScreenText();
  terminal.Send("\r");
  ASSERT_TRUE(WaitFor(terminal, "Bearbeitung der Textdatei: brief.txt")) << terminal.ScreenText();
  // Ctrl+B, Ctrl+K: the first line copied above itself (each command empties the
  // type-ahead, so they go one at a time).
  terminal.Send("\x02");
  terminal.Settle(kQuiet);
  terminal.Send("\x0b");
  terminal.Settle(kQuiet);
  terminal.Send(kF7);
  ASSERT_TRUE(WaitFor(terminal, "Suchtext:")) << terminal.ScreenText();
  terminal.Send("Haus\r");
  ASSERT_TRUE(WaitFor(terminal, "Pos.: 018,003")) << terminal.ScreenText();
  terminal.Send(kF8);
  ASSERT_TRUE(WaitFor(terminal, "Taste drücken, wenn Drucker bereit")) << terminal.ScreenText();
  terminal.Send(" ");
  terminal.Settle(kQuiet);
  terminal.Send("\x1b");
  ASSERT_TRUE(WaitFor(terminal, "Änderungen sichern ?")) << terminal.ScreenText();
  terminal.Send("j");
  ASSERT_TRUE(WaitFor(terminal, "Text Erstellen")) << terminal.ScreenText();
  EXPECT_EQ(dir.Read("brief.txt"), "Erste Zeile\r\nErste Zeile\r\nZweite Zeile mit Haus");
  EXPECT_EQ(dir.Read("druck.txt"), "Erste Zeile\r\nErste Zeile\r\nZweite Zeile mit Haus\r\n\f");

  // The manual, in the ordinary editor.
  terminal.Send("k");
  ASSERT_TRUE(WaitFor(terminal, "Dokumentation zu Varomik 2.2")) << terminal.ScreenText();
  // The frame's title comes before the text under it.
  EXPECT_TRUE(WaitFor(terminal, "BENUTZERHANDBUCH")) << terminal.ScreenText();
  Leave(terminal);

  // Pasted text arrives whole, its line end included.
  CreateText(terminal, "paste.txt");
  terminal.Send("\x1b[200~eins\r\nzwei \xc3\xa4\x1b[201~");
  terminal.Settle(kQuiet);
  terminal.Send(kF2);
  Leave(terminal);
  EXPECT_EQ(dir.Read("paste.txt"), "eins\r\nzwei \xc3\xa4");

  EndFromFileMenu(terminal);
}

// Typographic quotes, dashes, € and letters beyond CP437, typed and pasted into a new
// text, are shown as themselves and saved in UTF-8 as they were typed.
TEST(Editor, TypedAndPastedCharactersReachTheFileInUtf8) {
  ProgramDirectory dir;
  PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  OpenFileMenu(terminal);
  CreateText(terminal, "deutsch.txt");
  const std::string typed =
      "\u201EDas Programm l\u00E4uft \u2013 10 \u20AC g\u00FCnstiger\u201C \u2026";
  const std::string pasted = "Dvo\u0159\u00E1k \u2014 \u0141\u00F3d\u017A \u1E9E";
  terminal.Send(typed + "\r");
  terminal.Settle(kQuiet);
  terminal.Send("\x1b[200~" + pasted + "\x1b[201~");
  ASSERT_TRUE(WaitFor(terminal, pasted)) << terminal.ScreenText();
  EXPECT_TRUE(WaitFor(terminal, typed)) << terminal.ScreenText();
  terminal.Send(kF2);
  Leave(terminal);
  EXPECT_EQ(dir.Read("deutsch.txt"), typed + "\r\n" + pasted);

  EndFromFileMenu(terminal);
}

// Ctrl+Z reaches the editor as a key, not as the terminal's stop signal: it undoes the
// typed word, then the new line, and Ctrl+R brings the line back; a paste is undone
// whole; F2 writes what the editor holds then.
TEST(Editor, CtrlZUndoesAndCtrlRRedoes) {
  ProgramDirectory dir;
  PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  OpenFileMenu(terminal);
  CreateText(terminal, "undo.txt");
  terminal.Send("Erste Zeile\rZweite");
  ASSERT_TRUE(WaitFor(terminal, "Pos.: 007,002")) << terminal.ScreenText();
  terminal.Send("\x1a");
  ASSERT_TRUE(WaitFor(terminal, "Pos.: 001,002")) << terminal.ScreenText();
  EXPECT_EQ(terminal.ScreenText().find("Zweite"), std::string::npos) << terminal.ScreenText();
  terminal.Send("\x1a");
  ASSERT_TRUE(WaitFor(terminal, "Pos.: 012,001")) << terminal.ScreenText();
  terminal.Send("\x12");
  ASSERT_TRUE(WaitFor(terminal, "Pos.: 001,002")) << terminal.ScreenText();
  terminal.Send("\x1b[200~eins\r\nzwei\x1b[201~");
  ASSERT_TRUE(WaitFor(terminal, "Pos.: 005,003")) << terminal.ScreenText();
  terminal.Send("\x1a");
  ASSERT_TRUE(WaitFor(terminal, "Pos.: 001,002")) << terminal.ScreenText();
  terminal.Send(kF2);
  Leave(terminal);
  EXPECT_EQ(dir.Read("undo.txt"), "Erste Zeile\r\n");

  EndFromFileMenu(terminal);
}

// A name typed in UTF-8 into "Text erstellen" makes a file of exactly that name, and a
// long one is not cut; the wheel moves the cursor three lines a notch although the editor
// empties the type-ahead after every cursor key, and the file dialog's highlight as well.
TEST(Editor, ATypedNameMakesThatFileAndTheWheelScrollsThreeLines) {
  ProgramDirectory dir;
  PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  OpenFileMenu(terminal);
  const std::string name = "\u00C5ngstr\u00F6m\u20AC-r\u00E9sum\u00E9\u2014final.txt";
  CreateText(terminal, name);
  terminal.Send("1\r2\r3\r4\r5\r6\r7");
  ASSERT_TRUE(WaitFor(terminal, ",007")) << terminal.ScreenText();
  terminal.Send("\x1b[<64;40;10M");  // one notch up
  EXPECT_TRUE(WaitFor(terminal, ",004")) << terminal.ScreenText();
  terminal.Send("\x1b[<65;40;10M\x1b[<65;40;10M");  // two notches down, to the last line
  EXPECT_TRUE(WaitFor(terminal, ",007")) << terminal.ScreenText();
  terminal.Send(kF2);
  Leave(terminal);
  EXPECT_EQ(dir.Read(name), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7");

  // In the file dialog's list too: a notch moves the highlight three names on.
  for (const char* other : {"a1.txt", "a2.txt", "a3.txt", "a4.txt"}) dir.Write(other, "");
  terminal.Send("e");
  ASSERT_TRUE(WaitFor(terminal, "Dateiauswahl")) << terminal.ScreenText();
  terminal.Send("\x1b[<65;40;12M");
  terminal.Settle(kQuiet);
  terminal.Send("\r");
  ASSERT_TRUE(WaitFor(terminal, "Bearbeitung der Textdatei: a4.txt")) << terminal.ScreenText();
  Leave(terminal);

  terminal.Send("\x1b");
  terminal.Settle(kQuiet);
  terminal.Send("\x1b");
  EXPECT_TRUE(terminal.WaitForExit().exited);
}

// "brief.txt" of `dir` opened from the listing, "neu " typed in front of its text.
void ChangeBrief(PtyTerminal& terminal) {
  OpenFileMenu(terminal);
  terminal.Send("e");
  ASSERT_TRUE(WaitFor(terminal, "Dateiauswahl")) << terminal.ScreenText();
  terminal.Send("\r");
  ASSERT_TRUE(WaitFor(terminal, "Bearbeitung der Textdatei: brief.txt")) << terminal.ScreenText();
  terminal.Send("neu ");
  ASSERT_TRUE(WaitFor(terminal, "neu alt")) << terminal.ScreenText();
}

// SIGTERM while the editor holds changes: they go to the recovery copy, the file stays.
TEST(Editor, ASignalKeepsUnsavedChangesBesideTheFile) {
  ProgramDirectory dir;
  dir.Write("brief.txt", "alt\n");
  PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  ChangeBrief(terminal);
  kill(terminal.Pid(), SIGTERM);
  terminal.WaitForExit();
  EXPECT_EQ(dir.Read("brief.txt"), "alt\n");
  EXPECT_EQ(dir.Read("brief.txt.varomik~"), "neu alt\n");
}

// The terminal window closed while the editor holds changes: the hang-up and the end of
// input are one request, so the recovery copy is written whole before the program ends
// (a long text, whose copy takes a while).
TEST(Editor, ClosingTheWindowKeepsUnsavedChangesBesideTheFile) {
  ProgramDirectory dir;
  std::string text = "alt\n";
  for (int i = 0; i < 20000; ++i) text += "Zeile " + std::to_string(i) + " eines langen Briefes\n";
  dir.Write("brief.txt", text);
  PtyTerminal terminal(e2e::VaromikInWindow(dir.path()));
  ChangeBrief(terminal);
  terminal.CloseWindow();
  e2e::ExitStatus status = terminal.WaitForExit(kPatience);
  EXPECT_EQ(status.signal, SIGHUP);
  EXPECT_EQ(dir.Read("brief.txt"), text);
  std::string brief = (std::filesystem::path(dir.path()) / "brief.txt").string();
  EXPECT_EQ(e2e::ReadFile(platform::HostPath(editor::RecoveryName(platform::DosPathOf(brief)))),
            "neu " + text);
  EXPECT_TRUE(e2e::HiddenFiles(dir.path()).empty())
      << testing::PrintToString(e2e::HiddenFiles(dir.path()));
}

// Alt+F7 with "Alle": every place from the cursor on is replaced, the count is said, and
// the text saved on leaving holds the replacements.
TEST(Editor, ReplacesAllPlaces) {
  ProgramDirectory dir;
  dir.Write("brief.txt", "Haus und Haus\nein Haus\n");
  PtyTerminal terminal(e2e::VaromikIn(dir.path()));
  OpenFileMenu(terminal);
  terminal.Send("e");
  ASSERT_TRUE(WaitFor(terminal, "Dateiauswahl")) << terminal.ScreenText();
  terminal.Send("\r");
  ASSERT_TRUE(WaitFor(terminal, "Bearbeitung der Textdatei: brief.txt")) << terminal.ScreenText();
  terminal.Send(kAltF7);
  ASSERT_TRUE(WaitFor(terminal, "Suchen nach:")) << terminal.ScreenText();
  terminal.Send("Haus\r");
  ASSERT_TRUE(WaitFor(terminal, "Ersetzen durch:")) << terminal.ScreenText();
  terminal.Send("Heim\r");
  ASSERT_TRUE(WaitFor(terminal, "Ersetzen ?")) << terminal.ScreenText();
  terminal.Send("a");
  ASSERT_TRUE(WaitFor(terminal, "3 Stellen ersetzt.")) << terminal.ScreenText();
  EXPECT_TRUE(WaitFor(terminal, "ein Heim")) << terminal.ScreenText();
  terminal.Send("\x1b");
  ASSERT_TRUE(WaitFor(terminal, "Änderungen sichern ?")) << terminal.ScreenText();
  terminal.Send("j");
  ASSERT_TRUE(WaitFor(terminal, "Text Erstellen")) << terminal.ScreenText();
  EXPECT_EQ(dir.Read("brief.txt"), "Heim und Heim\nein Heim\n");

  terminal.Send("\x1b");
  terminal.Settle(kQuiet);
  terminal.Send("\x1b");
  e2e::ExitStatus status = terminal.WaitForExit();
  EXPECT_TRUE(status.exited);
}

}  // namespace
