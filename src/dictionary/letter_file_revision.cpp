// Re-sorting a letter file held in SharedLineList and merging its entries of equal keys.
#include "dictionary/entry_merge.h"
#include "dictionary/letter_file_editing.h"
#include "state/run_state.h"
#include "store/line_list.h"

namespace dictionary {

using store::SharedLineList;

void ReviseDictionaryFile() {
  SharedLineList.Sort();
  SharedLineList.Reverse();
  MergeDuplicateEntries();
}

// Each line absorbs the lines of the same key that follow it; a merge that does not fit
// into one line is left undone, and the following line goes on from there.
void MergeDuplicateEntries() {
  if (SharedLineList.Count() < 2) return;
  SharedLineList.GoFirst();
  while (!SharedLineList.AtEnd() && SharedLineList.Index() < SharedLineList.Count()) {
    std::string a = SharedLineList.CurrentText();
    SharedLineList.GoNext();
    std::string b = SharedLineList.CurrentText();
    std::string merged;
    if (!SameEntryKey(a, b) || !MergeEntryLines(a, b, merged)) continue;
    SharedLineList.GoPrev();
    SharedLineList.ReplaceCurrent(merged);
    SharedLineList.GoNext();
    if (state::FailureFlag) continue;  // the store refused the merged line: both stay
    bool bWasLast = SharedLineList.Index() == SharedLineList.Count();
    SharedLineList.DeleteCurrent();
    if (bWasLast) return;
    SharedLineList.GoPrev();
  }
}

}  // namespace dictionary
