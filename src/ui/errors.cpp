/*
 * Puts error messages on the status row, in two ways. Catalogue numbers and free texts go through
 * ShowErrorText, which pauses and then drops pending input. Messages naming a character that CP437
 * lacks skip that pause and are drawn in two passes: first the CP437 text with a placeholder, then
 * the character itself over it as UTF-8.
 */
#include "ui/errors.h"

#include <cstdio>

#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/devices.h"
#include "ui/events.h"
#include "ui/screen.h"

namespace ui {

using platform::literals::operator""_cp;

std::string ErrorText(int n) {
  // A message's place is its number less one, so the order must match ui::error: 13 takes element
  // 12, the missing index file.
  static const std::string kCatalogue[] = {
      "Textdatei nicht auffindbar !"_cp,
      "Wörterbuchdatei nicht auffindbar !"_cp,
      "Datei zu lang zum Bearbeiten !"_cp,
      "Verzeichnis kann nicht gelöscht werden !"_cp,
      "Speichergrenze erreicht !"_cp,
      "Ungültiger Dateiname !"_cp,
      "Datei nicht auf sich selbst kopierbar !"_cp,
      "Fehler beim Schreiben !"_cp,
      "Textdatei ist leer !"_cp,
      "Verzeichnis nicht anlegbar !"_cp,
      "Datei nicht anlegbar !"_cp,
      "Drucker nicht bereit !"_cp,
      "Indexdatei nicht auffindbar !"_cp,
      "Temporäre Datei nicht anlegbar !"_cp,
      "Temporäre Datei nicht auffindbar !"_cp,
      "Verzeichnis nicht vorhanden !"_cp,
      "Umbenennung nicht möglich !"_cp,
  };
  return n >= 1 && n <= 17 ? kCatalogue[n - 1] : std::string();
}

void ShowError(int n) { ShowErrorText(ErrorText(n)); }

void ShowNotATextFile() { ShowErrorText("Keine Textdatei (Gerät, FIFO oder Socket) !"_cp); }

namespace {

constexpr int kMessageColumn = 9;
constexpr int kStatusColumn = 2;  // where ShowStatus writes

// "ERROR:" and the message on the status line, with the tone.
void WriteError(const std::string& message) {
  WriteAt("ERROR:", 77, 2, 24, kHotAttr);
  // CP437 has one byte per cell, so 68 bytes from column 9 end at column 76.
  std::string text = message.substr(0, 68);
  if (!text.empty()) WriteAt(text, static_cast<int>(text.size()), kMessageColumn, 24, kHotAttr);
  platform::Tone(2000, 100);
}

// The naming of a character CP437 lacks, with "?" in the cell of the character.
std::string UnrepresentableText(char32_t character) {
  char code[16];
  // Pads to four digits and grows beyond them: U+20AC gives 20AC, U+1F600 gives 1F600.
  std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(character));
  return std::string("\"?\" (U+") + code + ") nicht darstellbar !";
}

// The message is CP437; the character itself goes into its cell on the status line.
void WriteCharacterAt(char32_t character, int column, uint8_t attr) {
  std::string shown;
  platform::AppendUtf8(shown, character);
  WriteUtf8At(shown, 1, column, 24, attr);
}

}  // namespace

void ShowErrorText(const std::string& message) {
  WriteError(message);
  platform::Delay(1700);
  FlushEvents();
}

void ShowUnrepresentableCharacter(char32_t character) {
  WriteError(UnrepresentableText(character));
  // The message opens with a quotation mark in column 9, so its "?" stands in column 10; written
  // the other way round, the text would cover the character.
  WriteCharacterAt(character, kMessageColumn + 1, kHotAttr);
}

void ShowUnrepresentableStatus(const std::string& before, char32_t character) {
  ShowStatus(before + UnrepresentableText(character));
  WriteCharacterAt(character, kStatusColumn + static_cast<int>(before.size()) + 1, kBarAttr);
}

}  // namespace ui
