// F6: the words on either side of the cursor change places.
#include <string>

#include "editor/editor_modes.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/translation_commands.h"
#include "platform/memory.h"

namespace editor {

namespace {

// Room kept free for the longer line the swap builds.
constexpr size_t kSwapReserve = 520;

}  // namespace

void SwapWordsAtCursor() {
  if (platform::LargestFreeBlock() < kSwapReserve) {
    ReportMemoryLimit();
    return;
  }
  const char* separators = CurrentMode() == EditorMode::LetterFile ? "/*" : " .,;:!?";
  std::string line = CursorLineText();
  // 1-based byte position of the separator between the words (the separators are ASCII).
  size_t cursor = ByteOfColumn(line, CursorColumn()) + 1;
  if (CursorColumn() == 1 || cursor > line.size() || line[cursor - 1] != Editor.WordSeparator) return;
  size_t before = line.find_last_of(separators, cursor - 2);
  size_t leftStart = before == std::string::npos ? 0 : before + 1;
  size_t rightEnd = line.find_first_of(separators, cursor);
  if (rightEnd == std::string::npos) rightEnd = line.size();
  std::string left = line.substr(leftStart, cursor - 1 - leftStart);
  std::string right = line.substr(cursor, rightEnd - cursor);
  if (left.empty() || right.empty()) return;
  std::string swapped = line.substr(0, leftStart) + right + Editor.WordSeparator + left +
                        line.substr(rightEnd);
  if (!ReplaceCursorLine(swapped)) return;
  DrawLine();
}

}  // namespace editor
