// maintenance/viewer/viewer_state.h — inside the viewer: its state while it runs, and the parts of
// it that live in files of their own (screen, search, printing).
#pragma once

#ifndef VAROMIK_INTERNAL_MAINTENANCE
#error "maintenance/viewer/viewer_state.h is internal to the maintenance; other parts of the program use its public headers"
#endif

#include <cstddef>
#include <cstdint>
#include <string>

#include "maintenance/viewer/view_letter.h"

namespace maintenance {

struct ViewerState {
  char letter = 0;           // the folded initial shown; 0 before the first choice
  size_t entryCount = 0;     // entries in the display list
  size_t offset = 0;         // display lines above the first visible one
  std::string searchString;  // the text of the last search (F7), at most 80 characters
  bool loadedSinceSearch = true;
  std::string dictionarySearch;  // the text of the last search in all letters (F6)
};

// The pause after a search that found nothing.
constexpr int kNotFoundPauseMs = 2000;

// The visible rows of the list area.
constexpr size_t kVisibleRows = 16;

// viewer_screen.cpp
void DrawViewerScreen();
void DrawLetterBar(char letter);
void DrawListArea(size_t offset);
void ShowSummary(size_t entryCount);
void ShowViewerHelp();

// viewer.cpp: loads v.letter (offset 0), redraws the letter bar and shows the summary.
ViewLoad LoadLetter(ViewerState& v);
// Makes `ch` the current letter, moving the search mask to it, and loads it; false when its
// letter file is missing.
bool ChooseLetter(ViewerState& v, uint8_t ch);

// viewer_search.cpp: F7; false when a letter it had to load is missing (the viewer ends).
bool SearchEntry(ViewerState& v);
// A search text edited on the bottom row of the screen after `label`, `previous` offered.
std::string AskSearchText(const std::string& label, const std::string& previous);
// The 0-based index of the first key line of the display list from `start` on whose key
// begins with `text` (letter case counts), or SIZE_MAX.
size_t FindKeyLine(size_t start, const std::string& text);

// viewer_dictionary_search.cpp: F6, the search in the keys and translations of every
// letter; false when the letter of the entry chosen is missing (the viewer ends).
bool SearchWholeDictionary(ViewerState& v);

// viewer_print.cpp: F8.
void PrintEntries(ViewerState& v);

}  // namespace maintenance
