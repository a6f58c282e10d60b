// translation/choice_rows.h — the translations of an entry laid out in rows for the user
// to choose from: the text translation's choice area and the editor's "Übersetzungen"
// window share this layout and its reading.
//
// Each alternative stands between single blanks (" Haus "), so neighbouring ones are
// separated by two blanks; a row holds as many as fit into 72 characters. A row is never
// empty: an alternative too long for a row of its own gets a row to itself anyway, and
// whoever draws the rows cuts them to the window.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace translation {

// The width a row is filled to.
inline constexpr size_t kChoiceRowWidth = 72;

// `translations` ("/" between them, remarks after "#") as rows, remarks dropped.
std::vector<std::string> PackChoiceRows(const std::string& translations);
// Alternatives as they are (keys, which may hold "/") as rows of at most `width`.
std::vector<std::string> PackChoiceRows(const std::vector<std::string>& alternatives,
                                        size_t width);

// The alternative under `column` (0-based) of `row`: from the blank after the double
// blank before it (or column 0) to the next double blank (or the row's end). A column
// on the second blank of a double blank belongs to the alternative after it.
size_t AlternativeStart(const std::string& row, size_t column);
size_t AlternativeEnd(const std::string& row, size_t column);
// That alternative without its surrounding blanks.
std::string AlternativeAt(const std::string& row, size_t column);

}  // namespace translation
