/*
 * Writes text either straight to screen cells or at the CRT cursor in the CRT colours, which stay
 * as the last routine set them.
 */
#include "ui/screen.h"

#include "platform/cp437.h"
#include "platform/crt.h"
#include "platform/screen.h"

namespace ui {

void WriteAt(const std::string& text, int count, int column, int row, uint8_t attr) {
  platform::PutText(text, count, column, row, attr);
}

void WriteUtf8At(std::string_view text, int count, int column, int row, uint8_t attr) {
  platform::PutUtf8Text(text, count, column, row, attr);
}

void ShowStatus(const std::string& text) { WriteAt(text, 77, 2, 24, kBarAttr); }
void ShowUtf8Status(std::string_view text) { WriteUtf8At(text, 77, 2, 24, kBarAttr); }

void CursorOff() { platform::SetCursorVisible(false); }
void CursorOn() { platform::SetCursorVisible(true); }

void SetHighlightColors() {
  crt::TextBackground(crt::Green);
  crt::TextColor(crt::Blue);
}

void SetNormalColors() {
  crt::TextBackground(crt::LightGray);
  crt::TextColor(crt::Black);
}

void ShowHotkeyText(const std::string& text) {
  auto tilde = text.find('~');
  crt::TextColor(crt::Black);
  // Without a letter after the tilde there is nothing to mark: the text goes out in black, less
  // that last tilde.
  if (tilde == std::string::npos || tilde + 1 >= text.size()) {
    crt::WriteLn(tilde == std::string::npos ? text : text.substr(0, tilde));
    return;
  }
  // "~Richtung" writes nothing here, then a red R, then "ichtung"; a second tilde would be printed
  // as it is.
  crt::Write(text.substr(0, tilde));
  crt::TextColor(crt::Red);
  crt::WriteChar(static_cast<uint8_t>(text[tilde + 1]));
  crt::TextColor(crt::Black);
  crt::WriteLn(text.substr(tilde + 2));
}

std::string LowerCaseName(const std::string& name) {
  std::string lower = name;
  // Where char is signed, the inner cast keeps CP437 umlauts, which lie above 127, from arriving
  // as negative numbers.
  for (char& ch : lower) ch = static_cast<char>(platform::LowerLetter(static_cast<uint8_t>(ch)));
  return lower;
}

}  // namespace ui
