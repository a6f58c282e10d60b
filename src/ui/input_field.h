// ui/input_field.h — the one routine through which the program reads typed text, and the
// history of confirmed inputs that every field can recall with F3.
//
// The caller sets the output window and the text colour, places the cursor where the
// field starts and gives the field's settings. Columns and rows are those of the current
// window, from 1. A field holds either CP437 (what feeds the dictionary, whose files hold
// nothing else) or the user's UTF-8 (texts, search texts, file names); its width, its
// maximum and its cursor count characters, each in one cell. In both, Ctrl+Z takes back
// the last change of the text, step by step (a run of typed characters is one step), and
// Ctrl+R makes it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

constexpr uint8_t kNoCloseBox = 255;

// How one field is laid out and what it accepts.
struct FieldSettings {
  // The column at which the text wraps to column 1 of the next row; callers give the
  // window's width.
  uint8_t width = 80;
  // The last row of the window the field may use: when the text grows beyond it, rows 1
  // to `rows` scroll up one row. With 1 the text never wraps: the field keeps to the row
  // it starts on and holds at most `width` minus its start column characters.
  uint8_t rows = 1;
  // The most characters the text may have (255 in any case).
  uint16_t maxLength = 255;
  // 0-based screen cell of the first of the three characters of a window close box: a
  // click on them cancels, a click anywhere else confirms. kNoCloseBox for both: no close
  // box.
  uint8_t cancelColumn = kNoCloseBox;
  uint8_t cancelRow = kNoCloseBox;
  // Characters that typing (and F3) does not put into the text, for a field whose text
  // must not hold them.
  std::string_view refusedCharacters;
  // The text is the user's UTF-8: every character typed or pasted is taken as it is. A
  // CP437 field names a character CP437 lacks on the status line and leaves it out.
  bool utf8 = false;
  // A one-row field whose text may be longer than its row (up to maxLength): the row shows
  // the part around the cursor and scrolls sideways.
  bool scrolls = false;
};

constexpr size_t kHistorySize = 5;
constexpr char kUtf8HistoryMark = '\x01';
// The last confirmed inputs of all fields, newest first, at most kHistorySize; kept for
// the whole run. Entries are CP437; a UTF-8 field's text with a character CP437 lacks is
// kept as kUtf8HistoryMark and the text in UTF-8 (no field holds that control byte). A
// CP437 field recalls such an entry without the characters it cannot hold.
extern std::vector<std::string> InputHistory;

// Edits `initial` (CP437, or UTF-8 in a utf8 field) at the cursor until Enter or a click
// (the text is returned in the same form, added to InputHistory, and the cursor goes to
// the start of the next line) or Esc or a click on the close box (an empty text is
// returned and FailureFlag set; otherwise it is cleared).
// Returns with EventCode 0 and EventChar event::NoChar.
std::string InputField(const FieldSettings& settings, const std::string& initial);

// As InputField, and the key without a character whose scan code is `alsoConfirms` (F6
// in "Wort übersetzen") confirms the text as Enter does; `confirmedByIt` tells whether it
// was that key.
std::string InputField(const FieldSettings& settings, const std::string& initial,
                       uint8_t alsoConfirms, bool& confirmedByIt);

}  // namespace ui
