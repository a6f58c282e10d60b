// ui/errors.h — the numbered error messages of the program.
#pragma once

#include <string>

namespace ui {

// Message numbers of the catalogue.
namespace error {
constexpr int TextFileNotFound = 1, DictionaryFileNotFound = 2, FileTooLong = 3,
              CannotRemoveDirectory = 4, MemoryLimit = 5, InvalidFileName = 6,
              CannotCopyOntoItself = 7, WriteFailed = 8, TextFileEmpty = 9,
              CannotCreateDirectory = 10, CannotCreateFile = 11, PrinterNotReady = 12,
              IndexFileNotFound = 13, CannotCreateTemporary = 14, TemporaryNotFound = 15,
              DirectoryMissing = 16, CannotRename = 17;
}

// The text of message n (1–17), empty for any other number.
std::string ErrorText(int n);

// "ERROR:" and the message in red on the status line, a tone of 2000 Hz for 100 ms, a
// pause of 1.7 s; keys typed meanwhile are discarded. The message stays until the next
// ShowStatus.
void ShowError(int n);

// The same for a message outside the catalogue (CP437, at most 68 characters shown).
void ShowErrorText(const std::string& text);

// A typed or pasted character that the text being typed cannot hold (it is CP437, and
// CP437 lacks the character): "ERROR:" and a message naming it, shown as itself and by
// its code point, with a tone. It neither pauses nor discards keys, so that the rest of
// a paste still arrives; it stays until the next ShowStatus.
void ShowUnrepresentableCharacter(char32_t character);

// The same naming on the status line after `before`, without "ERROR:" and tone: for a
// character in a line of a file, which the caller asks the user about.
void ShowUnrepresentableStatus(const std::string& before, char32_t character);

// Where a text file is wanted and the name is a device, FIFO or socket
// (platform::IsSpecialFile): that is no text to open or to replace.
void ShowNotATextFile();

}  // namespace ui
