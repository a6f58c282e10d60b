/*
 * Lays alternatives out in rows and later finds the one under a column by searching for double
 * blanks, so packing and reading must agree on the single blank at each side.
 */
#include "translation/choice_rows.h"

#include "translation/look_ahead.h"

namespace translation {

namespace {

constexpr const char* kSeparator = "  ";

}  // namespace

std::vector<std::string> PackChoiceRows(const std::string& translations) {
  std::vector<std::string> alternatives;
  size_t from = 0;
  for (;;) {
    size_t slash = translations.find('/', from);
    // For the last part `slash` is npos and substr takes the rest. An empty string gives one empty
    // alternative, hence still one row.
    alternatives.push_back(WithoutRemarks(translations.substr(from, slash - from)));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return PackChoiceRows(alternatives, kChoiceRowWidth);
}

std::vector<std::string> PackChoiceRows(const std::vector<std::string>& alternatives,
                                        size_t width) {
  std::vector<std::string> rows;
  std::string row;
  // At width 72 a row of 66 characters takes a word of 4 letters (66 + 4 + 2 = 72); one of 5
  // starts a new row.
  for (const std::string& alternative : alternatives) {
    // Blank + alternative + blank must fit; a row is stored only when it holds something.
    if (!row.empty() && row.size() + alternative.size() + 2 > width) {
      rows.push_back(row);
      row.clear();
    }
    row += " " + alternative + " ";
  }
  rows.push_back(row);
  return rows;
}

size_t AlternativeStart(const std::string& row, size_t column) {
  if (column == 0) return 0;
  // In " Haus  Heim " column 5 finds no separator up to 4 and starts at 0; column 6 finds the one
  // at 5 and starts at 6.
  size_t separator = row.rfind(kSeparator, column - 1);
  return separator == std::string::npos ? 0 : separator + 1;
}

size_t AlternativeEnd(const std::string& row, size_t column) {
  size_t separator = row.find(kSeparator, column);
  return separator == std::string::npos ? row.size() : separator;
}

std::string AlternativeAt(const std::string& row, size_t column) {
  size_t start = AlternativeStart(row, column);
  std::string text = row.substr(start, AlternativeEnd(row, column) - start);
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace translation
