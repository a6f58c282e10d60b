#include "maintenance/entries/entry_dialog.h"

#include <deque>
#include <optional>
#include <string>

#include "dictionary/entry.h"
#include "dictionary/index.h"
#include "dictionary/letter_files.h"
#include "dictionary/letters.h"
#include "dictionary/lookup.h"
#include "maintenance/blanks.h"
#include "maintenance/entries/entry_codes.h"
#include "maintenance/entries/entry_screen.h"
#include "maintenance/entries/entry_write.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "translation/dictionary_shown.h"
#include "translation/text_translation.h"
#include "translation/unknown_words.h"
#include "ui/errors.h"
#include "ui/events.h"
#include "ui/input_field.h"
#include "ui/windows.h"

namespace maintenance {

bool WordListMode = false;

namespace {

void ResetEntryDialog() { WordListMode = false; }
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetEntryDialog);

constexpr uint16_t kKeyLength = 80, kTranslationsLength = 255, kCodesLength = 170;

using dictionary::CurrentEntry;
using platform::literals::operator""_cp;
using translation::UnknownWordList;

// How one entry ended.
enum class Outcome {
  Written,     // a new or changed entry with translations is in its letter file
  Deleted,     // the entry's line was taken out
  Unchanged,   // an existing entry confirmed as it was: nothing written
  NotWritten,  // no translations given for a new entry
  Cancelled,   // Esc or the close box in a field
  Failed,      // a file could not be read or written (the message has been shown)
  Busy,        // another program writes the dictionary: nothing written, the entry comes again
};

// Where the key of an entry came from.
enum class Source { Typed, Request, ListedWord, Reverse };

// What the user gave for an entry whose write found the dictionary busy.
struct Typed {
  std::string translations, codes;
};

struct Entry {
  Source source = Source::Typed;
  std::string key;
  std::string prefilled;       // a translation to offer: a reverse entry's or a listed one
  std::string prefilledCodes;  // the area and word type of a reverse entry
  std::optional<Typed> typed;  // offered in place of everything else when the entry comes again
};

// What the dialog changes for its run and puts back on every way out.
class DialogScope {
 public:
  DialogScope()
      : inflectedForms_(state::Settings.InflectedForms),
        direction_(state::Settings.TranslationDirection) {
    state::Settings.InflectedForms = false;
  }
  ~DialogScope() {
    state::Settings.InflectedForms = inflectedForms_;
    state::Settings.TranslationDirection = direction_;
  }
  DialogScope(const DialogScope&) = delete;
  DialogScope& operator=(const DialogScope&) = delete;

 private:
  bool inflectedForms_;
  state::Direction direction_;
};

void SwitchDirection() {
  state::Settings.TranslationDirection = state::GermanToEnglish()
                                             ? state::Direction::EnglishToGerman
                                             : state::Direction::GermanToEnglish;
}

// A field in blue at the cursor; "*" would break the line's fields where `refuseStar`.
std::string AskText(const std::string& initial, uint16_t maxLength, bool refuseStar) {
  ui::FieldSettings field = EntryField();
  field.maxLength = maxLength;
  field.refusedCharacters = refuseStar ? "*" : "";
  crt::TextColor(crt::Blue);
  std::string text = ui::InputField(field, initial);
  crt::TextColor(crt::Black);
  return text;
}

void WriteGivenKey(const std::string& key) {
  crt::TextColor(crt::Blue);
  crt::WriteLn(key);
  crt::TextColor(crt::Black);
}

// A word of the word list: the word, or the word, "*" and a translation typed for it
// during the translation, possibly followed by "*" and codes.
Entry FromListedWord(const std::string& item) {
  Entry entry;
  entry.source = Source::ListedWord;
  size_t star = item.find('*');
  entry.key = WithoutOuterBlanks(state::Cut(item.substr(0, star), kKeyLength));
  if (star != std::string::npos) {
    std::string rest = item.substr(star + 1);
    size_t second = rest.find('*');
    entry.prefilled = rest.substr(0, second);
    if (second != std::string::npos) entry.prefilledCodes = rest.substr(second + 1, 2);
  }
  return entry;
}

// The entry line, refused when it would be longer than a letter file's line may be; `done`
// when it is written. The dictionary's lock is held only while the line is written, not
// while the user types, so that another program never waits for the user.
Outcome WriteLine(const std::string& key, const std::string& line, int64_t foundAt, Outcome done) {
  if (line.size() > dictionary::kMaxLineLength) {
    ui::ShowError(ui::error::WriteFailed);
    return Outcome::Failed;
  }
  platform::DirectoryLock lock;
  if (!dictionary::LockDictionary(lock, state::Settings.DictionaryDirectory)) {
    translation::ShowDictionaryFault(
        {dictionary::DictionaryError::Busy, state::Settings.DictionaryDirectory});
    ShowEntryDialogStatus();
    return Outcome::Busy;
  }
  return WriteEntry(key, line, foundAt) ? done : Outcome::Failed;
}

// The yes/no box over the dialog, whose output window, colours and cursor it gives back.
bool ConfirmInDialog(const std::string& question) {
  int left = crt::WindowLeft(), top = crt::WindowTop();
  int right = left + crt::WindowWidth() - 1, bottom = top + crt::WindowHeight() - 1;
  int column = crt::WhereX(), row = crt::WhereY();
  uint8_t attr = crt::TextAttr();
  bool yes = ui::ConfirmBox(question);
  crt::Window(left, top, right, bottom);
  crt::SetTextAttr(attr);
  crt::GotoXY(column, row);
  return yes;
}

// The entry exists: its translations and codes are offered for editing, a reverse
// translation added to them. Emptied translations delete it once the user confirms
// that; otherwise the field comes back with the entry as it is stored, so that a
// reverse translation offered is declined without touching the entry. What the user
// typed before is offered when the entry comes again.
Outcome ChangeEntry(Entry& entry, std::string& edited) {
  std::string stored = CurrentEntry.EntryTranslations;
  std::string storedCodes = CurrentEntry.EntryArea + CurrentEntry.EntryTypes;
  std::string codes = storedCodes;
  int64_t position = CurrentEntry.EntryPosition;
  std::string translations = stored;
  if (!entry.typed && !entry.prefilled.empty()) {
    char type = entry.prefilledCodes.size() == 2 ? entry.prefilledCodes[1] : '\0';
    translations = AddReverseTranslation(stored, entry.prefilled, type, codes);
  }
  if (!CurrentEntry.EntryNote.empty()) {
    codes += "#" + CurrentEntry.EntryNote;
    storedCodes += "#" + CurrentEntry.EntryNote;
  }
  if (entry.typed) {
    translations = entry.typed->translations;
    codes = entry.typed->codes;
  }
  int fieldColumn = crt::WhereX();
  edited = AskText(translations, kTranslationsLength, false);
  if (state::FailureFlag) return Outcome::Cancelled;
  while (edited.empty() && !ConfirmInDialog("Eintrag löschen ?"_cp)) {
    // The emptied field took one row; the cursor is at the start of the next.
    crt::GotoXY(fieldColumn, crt::WhereY() - 1);
    crt::ClrEol();
    edited = AskText(stored, kTranslationsLength, false);
    if (state::FailureFlag) return Outcome::Cancelled;
  }
  std::string line, editedCodes;
  if (!edited.empty()) {
    crt::Write(CodesLabel());
    // The codes a reverse translation needs go only with it.
    bool ownCodes = edited == stored && !entry.typed;
    editedCodes = AskText(ownCodes ? storedCodes : codes, kCodesLength, true);
    if (state::FailureFlag) return Outcome::Cancelled;
    if (edited == stored && editedCodes == storedCodes) return Outcome::Unchanged;
    line = entry.key + "*" + NormaliseCodes(editedCodes) + "*" + edited;
  }
  Outcome outcome =
      WriteLine(entry.key, line, position, edited.empty() ? Outcome::Deleted : Outcome::Written);
  if (outcome == Outcome::Busy) entry.typed = Typed{edited, editedCodes};
  return outcome;
}

// A new entry: translations and codes are asked for, prefilled for a reverse entry, or
// with what the user typed before when the entry comes again.
Outcome AddEntry(Entry& entry, std::string& edited, std::string& codes) {
  edited = AskText(entry.typed ? entry.typed->translations : entry.prefilled,
                   kTranslationsLength, false);
  if (state::FailureFlag) return Outcome::Cancelled;
  if (edited.empty()) return Outcome::NotWritten;
  crt::Write(CodesLabel());
  std::string typed =
      AskText(entry.typed ? entry.typed->codes : entry.prefilledCodes, kCodesLength, true);
  if (state::FailureFlag) return Outcome::Cancelled;
  codes = NormaliseCodes(typed);
  Outcome outcome =
      WriteLine(entry.key, entry.key + "*" + codes + "*" + edited, -1, Outcome::Written);
  if (outcome == Outcome::Busy) entry.typed = Typed{edited, typed};
  return outcome;
}

// The reverse entries of a new entry, in the other direction, which is then current. An
// entry that does not find the memory it needs is dropped with the rest.
std::deque<ReverseEntry> PendingReverseEntries(const Entry& entry, const std::string& codes,
                                             const std::string& translations) {
  SwitchDirection();
  std::deque<ReverseEntry> pending;
  for (ReverseEntry& reverse :
       BuildReverseEntries(entry.key, codes, translations, dictionary::IsInitialLetter)) {
    if (!translation::HasUnknownWordReserve()) {
      ui::ShowError(ui::error::MemoryLimit);
      break;
    }
    pending.push_back(std::move(reverse));
  }
  if (pending.empty()) SwitchDirection();
  return pending;
}

}  // namespace

std::optional<std::string> EditEntries(const std::optional<translation::EntryRequest>& request) {
  DialogScope scope;
  state::FailureFlag = false;
  bool requestPending = request.has_value();
  // The word the translation asked for belongs to the direction of that translation.
  if (requestPending) state::Settings.TranslationDirection = request->direction;
  std::optional<std::string> changedTranslations;  // of the requested word's entry
  DrawEntryDialog();
  std::deque<ReverseEntry> reverse;
  std::optional<Entry> again;  // an entry that found the dictionary busy
  bool reverseMode = false;
  bool indexLoaded = false;
  state::Direction indexDirection = state::Settings.TranslationDirection;
  for (;;) {
    if (!indexLoaded || indexDirection != state::Settings.TranslationDirection) {
      if (!translation::LoadIndexOrShowError()) break;
      indexDirection = state::Settings.TranslationDirection;
    }
    crt::WriteLn();
    crt::Write(KeyLabel());
    Entry entry;
    if (again) {
      entry = std::move(*again);
      again.reset();
    } else if (reverseMode) {
      entry = {Source::Reverse, reverse.front().key, reverse.front().translation,
               reverse.front().codes};
    } else if (UnknownWordList.current) {
      entry = FromListedWord(UnknownWordList.current->text);
    } else if (requestPending) {
      entry.source = Source::Request;
      entry.key = WithoutOuterBlanks(request->key);
    } else {
      entry.key = WithoutOuterBlanks(AskText("", kKeyLength, true));
      if (entry.key.empty()) break;
    }
    if (entry.source != Source::Typed || entry.typed) WriteGivenKey(entry.key);

    Outcome outcome = Outcome::NotWritten;
    std::string edited, codes;
    bool isNew = false;
    bool letterKey = !entry.key.empty() &&
                     dictionary::IsLetter(dictionary::FoldLetter(static_cast<uint8_t>(entry.key[0])));
    if (!letterKey) {
      // A typed key must begin with a letter; a pending word that does not is passed over.
      if (entry.source == Source::Typed || entry.source == Source::Request) break;
    } else {
      crt::Write(TranslationsLabel());
      if (!translation::OpenLetterFileOrShowError(entry.key[0])) {
        outcome = Outcome::Failed;
      } else if (dictionary::LookupEntry(entry.key) &&
                 CurrentEntry.EntryKey.size() == entry.key.size()) {
        outcome = ChangeEntry(entry, edited);
      } else {
        isNew = true;
        outcome = AddEntry(entry, edited, codes);
      }
    }
    // Nothing was written: the same entry comes again, looked up afresh.
    if (outcome == Outcome::Busy) {
      again = std::move(entry);
      indexLoaded = false;
      continue;
    }
    // Only the requested word's own entry goes back to the interrupted translation.
    if (entry.source == Source::Request && !isNew &&
        (outcome == Outcome::Written || outcome == Outcome::Deleted))
      changedTranslations = edited;

    // Moving on.
    requestPending = false;
    if (entry.source == Source::Reverse) {
      reverse.pop_front();
      if (reverse.empty()) {
        SwitchDirection();
        reverseMode = false;
      }
    } else if (entry.source == Source::ListedWord) {
      if (outcome == Outcome::Written || outcome == Outcome::Unchanged)
        translation::RemoveCurrentUnknownWord();
      else
        translation::SkipCurrentUnknownWord();
    }
    if (outcome == Outcome::Written && isNew && entry.source != Source::Reverse && !WordListMode &&
        UnknownWordList.words.empty() && state::Settings.OfferReverseEntries) {
      reverse = PendingReverseEntries(entry, codes, edited);
      reverseMode = !reverse.empty();
    }
    if (outcome == Outcome::Cancelled || outcome == Outcome::Failed) break;
    if (WordListMode && UnknownWordList.current == nullptr) break;
    indexLoaded = outcome == Outcome::Unchanged;
  }
  ui::FlushEvents();
  return changedTranslations;
}

}  // namespace maintenance
