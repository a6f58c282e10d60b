// ui/input_field.h — the one routine through which the program reads typed text, and the
// history of confirmed inputs that every field can recall with F3.
//
// The caller sets the output window and the text colour, places the cursor where the
// field starts and sets the settings below; they keep their values between calls and
// the field never resets them. Columns and rows are those of the current window, from 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// The column at which the text wraps to column 1 of the next row; callers set it to the
// window's width.
extern uint8_t FieldWidth;
// The last row of the window the field may use: when the text grows beyond it, rows 1 to
// FieldRows scroll up one row. With 1 the text never wraps: the field keeps to the row it
// starts on and holds at most FieldWidth minus its start column characters.
extern uint8_t FieldRows;
// The most characters the text may have (255 in any case).
extern uint16_t FieldMaxLength;
// 0-based screen cell of the first of the three characters of a window close box: a click
// on them cancels, a click anywhere else confirms. kNoCloseBox for both: no close box.
constexpr uint8_t kNoCloseBox = 255;
extern uint8_t CancelBoxColumn;
extern uint8_t CancelBoxRow;

// Characters that typing (and F3) does not put into the text, for a field whose text
// must not hold them; empty unless a caller sets it, and set back by that caller.
extern std::string FieldRefusedCharacters;

// Sets the three size settings before a field.
void SetField(uint8_t width, uint8_t rows, uint16_t maxLength);

constexpr size_t kHistorySize = 5;
// The last confirmed inputs of all fields, newest first, at most kHistorySize; kept for
// the whole run.
extern std::vector<std::string> InputHistory;

// Edits `initial` at the cursor until Enter or a click (the text is returned, added to
// InputHistory, and the cursor goes to the start of the next line) or Esc or a click on
// the close box (an empty text is returned and FailureFlag set; otherwise it is cleared).
// Returns with EventCode 0 and EventChar event::NoChar.
std::string InputField(const std::string& initial);

// As InputField, and the key without a character whose scan code is `alsoConfirms` (F6
// in "Wort übersetzen") confirms the text as Enter does; `confirmedByIt` tells whether it
// was that key.
std::string InputField(const std::string& initial, uint8_t alsoConfirms, bool& confirmedByIt);

}  // namespace ui
