// platform/terminal/ascii_glyphs.h — the screen for terminals that cannot show Unicode:
// each CP437 byte as the ASCII character that comes closest (box drawing as + - | =,
// umlauts without their dots, arrows as < > ^ v).
#pragma once

#ifndef VAROMIK_INTERNAL_TERMINAL
#error "platform/terminal/ascii_glyphs.h is internal to the terminal backend; other parts of the program use its public headers"
#endif

#include <cstdint>

namespace platform::terminal {

char AsciiGlyph(uint8_t cp437);

}  // namespace platform::terminal
