// The viewer's search (F7): the next key line that begins with the search text.
#include <string>
#include <string_view>

#include "dictionary/letters.h"
#include "maintenance/viewer/view_lines.h"
#include "maintenance/viewer/viewer_state.h"
#include "platform/crt.h"
#include "platform/devices.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "ui/input_field.h"
#include "ui/screen.h"

namespace maintenance {

using store::SharedLineList;

namespace {

constexpr size_t kMaxSearchLength = 80;

// The text of the key line that the list is on, as far as `length` characters reach:
// a key too long for its line goes on at the start of the next line.
std::string KeyText(size_t length) {
  std::string text = PlainText(SharedLineList.CurrentText());
  size_t moved = 0;
  while (text.size() < length && SharedLineList.Index() < SharedLineList.Count()) {
    SharedLineList.GoNext();
    ++moved;
    std::string_view next = SharedLineList.CurrentText();
    if (next.empty() || IsKeyLine(next)) break;
    text += PlainText(next);
  }
  for (; moved > 0; --moved) SharedLineList.GoPrev();
  return text;
}

}  // namespace

std::string AskSearchText(const std::string& label, const std::string& previous) {
  crt::Window(3, 25, 80, 25);
  ui::SetNormalColors();
  crt::ClrScr();
  crt::Write(label);
  return state::Cut(ui::InputField({.width = 78, .rows = 1, .maxLength = 78}, previous),
                    kMaxSearchLength);
}

size_t FindKeyLine(size_t start, const std::string& text) {
  size_t count = SharedLineList.Count();
  if (start >= count) return SIZE_MAX;
  SharedLineList.GoTo(start + 1);
  for (size_t i = start; i < count; ++i, SharedLineList.GoNext()) {
    // The key follows the blank that opens its line.
    if (IsKeyLine(SharedLineList.CurrentText()) &&
        KeyText(1 + text.size()).compare(1, text.size(), text) == 0)
      return i;
  }
  return SIZE_MAX;
}

bool SearchEntry(ViewerState& v) {
  std::string previous = v.searchString;
  v.searchString = AskSearchText("Suchstring: ", previous);
  const std::string& text = v.searchString;
  if (text.empty() || !dictionary::IsInitialLetter(static_cast<uint8_t>(text[0]))) return true;
  ui::ShowStatus("Suche nach Eintrag ...");
  if (dictionary::FoldLetter(static_cast<uint8_t>(text[0])) != static_cast<uint8_t>(v.letter)) {
    if (!ChooseLetter(v, static_cast<uint8_t>(text[0]))) return false;
    DrawListArea(v.offset);
    ui::ShowStatus("Suche nach Eintrag ...");
  }
  bool again = text == previous;
  size_t start = again && !v.loadedSinceSearch ? v.offset + 1 : 0;
  v.loadedSinceSearch = false;
  size_t found = FindKeyLine(start, text);
  if (found != SIZE_MAX) {
    v.offset = found;
    return true;
  }
  ui::ShowStatus(again ? "Keinen weiteren Eintrag mit diesem String gefunden."
                       : "Keinen Eintrag mit diesem String gefunden.");
  v.searchString.clear();
  platform::Delay(kNotFoundPauseMs);
  return true;
}

}  // namespace maintenance
