// maintenance/viewer/view_lines.h — inside maintenance: the display lines of the dictionary
// viewer, one row of its list area each.
//
// A display line is a run of coloured segments. Each segment begins with kSegmentMark and
// a colour digit ('0' black, '1' blue, '8' dark grey), followed by its text. No text of a
// letter file can hold the mark (a CR ends a line there; FormatEntryLines turns a stray
// one into a blank), so a "|" or a digit in an entry is shown as it is. An empty line
// separates two entries. The first line of an entry, its key line, is the only one that
// begins with a blue segment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace maintenance {

constexpr char kSegmentMark = '\r';
// The list area is 72 columns wide; a line holds at most 71, so that one column stays free
// at the right of the frame.
constexpr int kViewColumns = 72;
constexpr size_t kViewLineWidth = 71;

// The display lines of the entry just parsed into CurrentEntry from `entryLine` (key, word
// types, translations, note), in display order; `lines` is emptied first. The translations
// are taken whole from the line, not from the field that ParseEntryLine cuts.
void FormatEntryLines(const std::string& entryLine, std::vector<std::string>& lines);

// The text of a display line without its marks, as it is printed.
std::string PlainText(std::string_view displayLine);

bool IsKeyLine(std::string_view displayLine);

// Writes exactly kViewColumns cells from the 0-based cell (column, row): the segments in
// their colours on light grey, clipped at the frame, then blanks.
void DrawDisplayLine(std::string_view displayLine, int column, int row);

}  // namespace maintenance
