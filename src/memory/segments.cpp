/*
 * Cuts text into segments and words and measures how alike two word sequences are. SplitSentences
 * skips blanks and takes one FirstSentenceLength after another, so both agree on where a sentence
 * ends. The pieces returned are views into the caller's text and are valid only as long as it is.
 */
#include "memory/segments.h"

#include <algorithm>
#include <cstdint>

namespace memory {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

bool IsWordByte(char c) {
  auto b = static_cast<uint8_t>(c);
  return b >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool EndsSentence(std::string_view text, size_t i) {
  char c = text[i];
  if (c != '.' && c != '!' && c != '?') return false;
  if (i + 1 < text.size() && !IsBlank(text[i + 1])) return false;
  // The digit rule holds for the full stop alone: "Lektion 2. Teil" stays together, while "Lektion
  // 2! Teil" is split.
  return !(c == '.' && i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9');
}

}  // namespace

std::string NormaliseSegment(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool blank = false;
  for (char c : text) {
    if (IsBlank(c)) {
      // A blank is only noted here and written before the next character, so leading and trailing
      // ones never reach `out`.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

size_t FirstSentenceLength(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (EndsSentence(text, i)) return i + 1;
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return end;
}

std::vector<std::string_view> SplitSentences(std::string_view line) {
  std::vector<std::string_view> sentences;
  size_t start = 0;
  for (;;) {
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start >= line.size()) break;
    std::string_view rest = line.substr(start);
    size_t length = FirstSentenceLength(rest);
    sentences.push_back(rest.substr(0, length));
    // `rest` begins with a non-blank character, so the length is at least 1 and the loop moves on.
    start += length;
  }
  return sentences;
}

std::vector<std::string_view> SegmentWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    size_t start = i;
    if (IsWordByte(text[i]))
      while (i < text.size() && IsWordByte(text[i])) ++i;
    else
      ++i;
    words.push_back(text.substr(start, i - start));
  }
  return words;
}

int Similarity(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  size_t longer = std::max(a.size(), b.size());
  if (longer == 0) return 100;
  // One row of the edit-distance table at a time.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      // The old value is kept before it is overwritten, since it is the diagonal neighbour of the
      // next column.
      size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  // The share of edits is rounded up, so the result is rounded down: one changed word of three
  // gives 100 - (100 + 2) / 3 = 66. Only equal sequences reach 100.
  return static_cast<int>(100 - (100 * row[b.size()] + longer - 1) / longer);
}

}  // namespace memory
