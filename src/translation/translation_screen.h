// translation/translation_screen.h — the screen of a running text translation.
//
// Inside the window "Übersetzung von …" (screen columns 4–75): the source area (rows
// 5–10), where source lines scroll upwards, the line being translated and the next one
// in black and finished lines in blue; the choice area (rows 12–13) between two
// separators; the translation area (rows 15–21), where the translation is written as it
// is produced and scrolls; row 25 for the status line, the line counter and prompts.
// Rows and columns here are 1-based screen cells unless said otherwise.
#pragma once

#ifndef VAROMIK_INTERNAL_TRANSLATION
#error "translation/translation_screen.h is internal to the translation; other parts of the program use its public headers"
#endif

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/input_field.h"

namespace translation {

// Cell attributes on the window's light grey.
constexpr uint8_t kBlackText = 0x70, kBlueText = 0x71, kRedText = 0x74, kGreyText = 0x78;
// The translation of a segment that came from the translation memory.
constexpr uint8_t kGreenText = 0x72;

// The window titled with the source's name `source`.
void DrawTranslationScreen(const std::string& source);
// After a continuation: the title with the restored source's name, the current and the
// next source line, and the restored output line.
void ShowContinuedScreen(const std::string& source);
// The status line for the selection mode, and the line counter at column 65.
void ShowTranslationStatus();
void ShowLineNumber();

// Source area. Its lines and the output are UTF-8, every character drawn as itself.
void ShowSourceLine(const std::string& line);  // scrolls in at the bottom, in black
void FinishSourceLine();                       // CurrentLine again, in blue
// CurrentLine in blue up to `start` (a byte offset), the `length` bytes from there in
// `attr`, and `carried` (the part of NextLine that belongs to them) at the start of the
// next row in `attr`.
void ShowSourceWord(size_t start, size_t length, const std::string& carried, uint8_t attr);

// Translation area.
void ShowOutputChar(std::string_view c);  // a blank at the start of a row is not shown
void ShowOutputText(const std::string& text, uint8_t attr);
void StartOutputRow();
bool OutputAtRowStart();
// Starts a new row first when `length` characters do not fit before column 73, also at
// the start of a row.
void MakeRoomForOutput(size_t length);

// The preview during a choice: "..." at the cursor for the word being chosen, then the
// translations of the next two words (when they have any) on the rows below, in dark
// grey; ClearChoicePreview blanks it again and puts the cursor back.
void ShowChoicePreview(const std::string& next, const std::string& third);
void ClearChoicePreview();

// Choice area: rows 12 and 13, markers at column 75 of rows 11 and 14.
void ClearChoiceArea();

// Row 25 cleared, `prompt` in black, and the output window set to the rest of the row
// in blue for an input field.
void StartPrompt(const std::string& prompt);
// The input field of the screen's prompts; a click on the window's close box "[─]",
// columns 5–7 of row 4, cancels it.
inline constexpr ui::FieldSettings kPromptField{
    .width = 80, .rows = 1, .maxLength = 80, .cancelColumn = 4, .cancelRow = 3};

}  // namespace translation
