/*
 * Draws the translation screen: the source lines scrolling at the top, the choice area in the
 * middle and the growing translation below. The source and choice areas are written at fixed
 * cells, while the translation goes through a CRT window whose cursor is kept in `output` between
 * calls. Each writer to that window therefore enters it, writes and saves the cursor again. The
 * source area relies on Engine.NextLine standing at its bottom with Engine.CurrentLine directly
 * above, since words are coloured at rows computed from these two lines.
 */
#include "translation/translation_screen.h"

#include <algorithm>

#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/engine_state.h"
#include "translation/source_reader.h"
#include "translation/utf8_text.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace translation {

using platform::literals::operator""_cp;

namespace {

// 0-based screen cells of the areas.
constexpr int kAreaColumn = 3;
// From top to bottom the 0-based rows are source 4 to 9, rule 10, choice 11 and 12, rule 13,
// translation 14 to 20. CRT windows count from 1, hence the + 1 where one is set.
constexpr int kSourceTop = 4, kSourceRows = 6;
constexpr int kChoiceTop = 11;
constexpr int kOutputTop = 14, kOutputRows = 7;
constexpr int kUpperMarkerRow = 10, kLowerMarkerRow = 13, kMarkerColumn = 74;

// The translation area's cursor, 1-based in its window, kept while other areas are used.
struct OutputCursor {
  int x = 1;
  int y = 1;
};
OutputCursor output;

// Where the preview of a choice stands, for blanking it again.
struct Preview {
  int dotsX = 1, dotsY = 1;
  int nextRow = 0, nextLength = 0;  // row 0: none
  int thirdRow = 0, thirdLength = 0;
  OutputCursor back;
};
Preview preview;

void ResetScreenState() {
  output = OutputCursor{};
  preview = Preview{};
}
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetScreenState);

// Other areas and the prompt set their own window, so window, background and cursor are all set
// again here. Pair it with LeaveOutputArea, or the cursor movement is lost.
void EnterOutputArea() {
  crt::Window(kAreaColumn + 1, kOutputTop + 1, kAreaColumn + kAreaWidth, kOutputTop + kOutputRows);
  crt::TextBackground(crt::LightGray);
  crt::GotoXY(output.x, output.y);
}

void LeaveOutputArea() {
  output.x = crt::WhereX();
  output.y = crt::WhereY();
}

// Writes at a 1-based cell of the translation area without moving its cursor.
void PutInOutputArea(int x, int y, const std::string& text, int count, uint8_t attr) {
  ui::WriteAt(text, count, kAreaColumn + x - 1, kOutputTop + y - 1, attr);
}

// Must split as ShowSourceLine does, or the rows computed below miss the lines on the screen.
int RowsOf(const std::string& line) {
  return SplitForDisplay(ShownForm(line)).secondStart == std::string::npos ? 1 : 2;
}

// 0-based screen rows of the two source lines at the bottom of the source area.
int NextLineRow() { return kSourceTop + kSourceRows - RowsOf(Engine.NextLine); }
// With a next line of one row (row 9) and a current line of two, the current line begins at row 7.
int CurrentLineRow() { return NextLineRow() - RowsOf(Engine.CurrentLine); }

// Characters [from, to) of CurrentLine at their places in its one or two rows.
void WriteCurrentLineSpan(size_t from, size_t to, uint8_t attr) {
  std::string_view line = Engine.CurrentLine;
  DisplaySplit split = SplitForDisplay(ShownForm(line));
  int row = CurrentLineRow();
  size_t i = 0;
  // `pos` counts bytes and `i` characters, because the split and the screen cells count
  // characters. The blank at the split belongs to neither row and is passed over.
  for (size_t pos = 0; pos < line.size() && i < to; ++i) {
    size_t size = CharacterSize(line, pos);
    std::string_view character = line.substr(pos, size);
    pos += size;
    if (i < from) continue;
    if (i < split.firstLength)
      ui::WriteUtf8At(character, 1, kAreaColumn + static_cast<int>(i), row, attr);
    else if (split.secondStart != std::string::npos && i >= split.secondStart &&
             i - split.secondStart < kAreaWidth)  // a run longer than the row is cut there
      ui::WriteUtf8At(character, 1, kAreaColumn + static_cast<int>(i - split.secondStart),
                      row + 1, attr);
  }
}

// Deleting the window's top row moves the others up and leaves the bottom row blank for the next
// text.
void ScrollSourceArea() {
  crt::Window(kAreaColumn + 1, kSourceTop + 1, kAreaColumn + kAreaWidth, kSourceTop + kSourceRows);
  crt::TextBackground(crt::LightGray);
  crt::GotoXY(1, 1);
  crt::DelLine();
}

}  // namespace

void DrawTranslationScreen(const std::string& source) {
  crt::Window(1, 3, 80, 24);
  crt::TextBackground(crt::Blue);
  crt::ClrScr();
  ui::OpenWindow(3, 4, 77, 23, "Übersetzung von "_cp + platform::ShownPath(source));
  ui::WriteAt("╟─────────────────────────────── Auswahl ────────────────────────────────╢"_cp, 74,
              kAreaColumn - 1, kUpperMarkerRow, kBlackText);
  const std::string& mode = state::Settings.SelectionMode;
  if (mode == state::selection::First)
    ui::WriteAt("1. Übersetzung"_cp, 14, 5, kChoiceTop, kBlackText);
  else if (mode == state::selection::All)
    ui::WriteAt("alle Übersetzungen"_cp, 18, 5, kChoiceTop, kBlackText);
  // The rule is 74 cells wide: the 72 of the area and a joint to the frame on either side.
  std::string rule = "╟"_cp;
  for (size_t i = 0; i < kAreaWidth; ++i) rule += "─"_cp;
  ui::WriteAt(rule + "╢"_cp, 74, kAreaColumn - 1, kLowerMarkerRow, kBlackText);
  output = OutputCursor{};
  ShowTranslationStatus();
}

// Writes only the title over the existing frame, cut to 30 cells. The frame characters after the
// name fill the space a short one leaves: 17 cells of text and a name of 8 leave 5.
void ShowContinuedScreen(const std::string& source) {
  std::string title = " Übersetzung von "_cp + platform::ShownPath(source) + " ═══════"_cp;
  ui::WriteAt(state::Cut(title, 30), 30, 23, 3, kBlackText);
  ShowTranslationStatus();
  // The current line goes first, so that the next line ends up below it, where NextLineRow and
  // CurrentLineRow expect them.
  ShowSourceLine(Engine.CurrentLine);
  ShowSourceLine(Engine.NextLine);
  ShowOutputText(Engine.OutputLine, kBlueText);
}

void ShowTranslationStatus() {
  ui::ShowStatus(state::Settings.SelectionMode == state::selection::Ask
                     ? "ESC: Abbruch   F4: Auswahl aus   F5: Übersetzung editieren"_cp
                     : "ESC: Abbruch   F4: Auswahl ein");
  ShowLineNumber();
}

void ShowLineNumber() {
  // The blanks at the end wipe digits left from a longer number.
  std::string counter = "Zeile: " + std::to_string(Engine.LineNumber) + "    ";
  ui::WriteAt(counter, static_cast<int>(counter.size()), 64, 24, kBlackText);
}

void ShowSourceLine(const std::string& text) {
  std::string_view line = text;
  DisplaySplit split = SplitForDisplay(ShownForm(line));
  int bottom = kSourceTop + kSourceRows - 1;
  ScrollSourceArea();
  // The split counts characters, so SizeOfCharacters turns it into a byte offset before the UTF-8
  // text is cut.
  ui::WriteUtf8At(line.substr(0, SizeOfCharacters(line, split.firstLength)), kAreaWidth,
                  kAreaColumn, bottom, kBlackText);
  if (split.secondStart == std::string::npos) return;
  ScrollSourceArea();
  ui::WriteUtf8At(line.substr(SizeOfCharacters(line, split.secondStart)), kAreaWidth,
                  kAreaColumn, bottom, kBlackText);
}

void FinishSourceLine() {
  WriteCurrentLineSpan(0, CharacterCount(Engine.CurrentLine), kBlueText);
}

// `start` and `length` are bytes of CurrentLine: in "für das" the word "das" starts at byte 5 but
// at character 4. What precedes the word turns blue as done; `carried` is written over the start
// of the next line, only as wide as it is.
void ShowSourceWord(size_t start, size_t length, const std::string& carried, uint8_t attr) {
  std::string_view line(Engine.CurrentLine);
  // substr throws for a start beyond the end.
  start = std::min(start, line.size());
  size_t from = CharacterCount(line.substr(0, start));
  size_t to = from + CharacterCount(line.substr(start, length));
  WriteCurrentLineSpan(0, from, kBlueText);
  WriteCurrentLineSpan(from, to, attr);
  ui::WriteUtf8At(carried, static_cast<int>(std::min(CharacterCount(carried), kAreaWidth)),
                  kAreaColumn, NextLineRow(), attr);
}

void ShowOutputChar(std::string_view c) {
  // A blank at the start of a row is dropped, so a wrapped translation does not begin indented.
  if (c == " " && output.x == 1) return;
  EnterOutputArea();
  crt::SetTextAttr(kBlueText);
  crt::WriteUtf8(c);
  LeaveOutputArea();
}

void ShowOutputText(const std::string& text, uint8_t attr) {
  EnterOutputArea();
  crt::SetTextAttr(attr);
  crt::WriteUtf8(text);
  LeaveOutputArea();
}

void StartOutputRow() {
  EnterOutputArea();
  crt::WriteLn();
  LeaveOutputArea();
}

bool OutputAtRowStart() { return output.x == 1; }

void MakeRoomForOutput(size_t length) {
  // From column x to 72 there are 73 - x cells: at x = 70 a length of 3 still fits, while 4 starts
  // a new row.
  if (static_cast<int>(length) > 73 - output.x) StartOutputRow();
}

// Places the dots at the cursor and the two texts in the rows below, first as if the area had no
// end, then scrolls by the excess. At row 7 with both texts the rows are 7, 8 and 9; scrolling by
// 2 makes them 5, 6 and 7, and the cursor goes to row 5.
void ShowChoicePreview(const std::string& next, const std::string& third) {
  Preview p;
  // Three dots fit up to column 70; further right they go to the start of the next row.
  p.dotsX = output.x > 70 ? 1 : output.x;
  p.dotsY = output.x > 70 ? output.y + 1 : output.y;
  int row = p.dotsY;
  if (!next.empty()) {
    p.nextRow = ++row;
    p.nextLength = static_cast<int>(std::min<size_t>(next.size(), 72));
  }
  if (!third.empty()) {
    p.thirdRow = ++row;
    p.thirdLength = static_cast<int>(std::min<size_t>(third.size(), 71));
  }
  // Scroll the area so that the preview fits below the translation so far.
  int scroll = std::max(0, row - kOutputRows);
  EnterOutputArea();
  for (int i = 0; i < scroll; ++i) {
    // A line end in the last row scrolls the window by one.
    crt::GotoXY(1, kOutputRows);
    crt::WriteLn();
  }
  p.back = {output.x, output.y - scroll};
  p.dotsY -= scroll;
  if (p.nextRow) p.nextRow -= scroll;
  if (p.thirdRow) p.thirdRow -= scroll;
  crt::GotoXY(p.back.x, p.back.y);
  LeaveOutputArea();

  PutInOutputArea(p.dotsX, p.dotsY, "...", 3, kGreyText);
  if (p.nextRow) PutInOutputArea(1, p.nextRow, next, p.nextLength, kGreyText);
  if (p.thirdRow) PutInOutputArea(1, p.thirdRow, third, p.thirdLength, kGreyText);
  preview = p;
}

// Blanks the cells recorded by the last ShowChoicePreview and puts the cursor back, so it has to
// come before further output, which would otherwise be overwritten.
void ClearChoicePreview() {
  PutInOutputArea(preview.dotsX, preview.dotsY, "", 3, kBlueText);
  if (preview.nextRow) PutInOutputArea(1, preview.nextRow, "", preview.nextLength, kBlueText);
  if (preview.thirdRow) PutInOutputArea(1, preview.thirdRow, "", preview.thirdLength, kBlueText);
  output = preview.back;
}

void ClearChoiceArea() {
  ui::WriteAt("", static_cast<int>(kAreaWidth), kAreaColumn, kChoiceTop, kBlackText);
  ui::WriteAt("", static_cast<int>(kAreaWidth), kAreaColumn, kChoiceTop + 1, kBlackText);
  // Puts the rule character back in the marker cells at the right end of both rules.
  ui::WriteAt("─"_cp, 1, kMarkerColumn, kUpperMarkerRow, kBlackText);
  ui::WriteAt("─"_cp, 1, kMarkerColumn, kLowerMarkerRow, kBlackText);
}

// Clears the whole bottom row, the line counter included; ShowTranslationStatus brings that back.
// The cursor stays behind the prompt, with blue set for what is written next.
void StartPrompt(const std::string& prompt) {
  crt::Window(1, 25, 80, 25);
  crt::TextBackground(crt::LightGray);
  crt::ClrScr();
  crt::TextColor(crt::Black);
  crt::Write(prompt);
  crt::TextColor(crt::Blue);
}

}  // namespace translation
