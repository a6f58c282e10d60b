// memory/segments.h — what a segment of the translation memory is: its normal form, its
// sentences and its words.
//
// The functions work on bytes and see only ASCII blanks and punctuation, so they serve
// UTF-8 and CP437 text alike.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace memory {

// The text with every run of blanks, tabs and line breaks made one blank, and none at
// either end: two segments that differ only there are the same segment.
std::string NormaliseSegment(std::string_view text);

// The sentences of a line: each ends after ".", "!" or "?" followed by a blank (a full
// stop after a digit ends none: "1.1", "2. Lektion"); the text after the last one is the
// last sentence. Each piece keeps its own characters but not the blanks between pieces.
std::vector<std::string_view> SplitSentences(std::string_view line);

// The length of the first sentence of `text` as SplitSentences sees it (the whole text
// when it holds one sentence), without the blanks after it.
size_t FirstSentenceLength(std::string_view text);

// The words of a segment for comparing two of them: runs of letters and digits (every
// byte above 127 counts as a letter), and each other character that is no blank alone.
std::vector<std::string_view> SegmentWords(std::string_view text);

// The similarity of two word sequences in percent: 100 less the word-level edit distance
// (insertions, deletions, substitutions) per word of the longer one.
int Similarity(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b);

}  // namespace memory
