/*
 * Translates text and single characters between CP437 bytes, Unicode code points and UTF-8.
 * Included tables cover the bytes that differ from ASCII, and the reverse maps are derived from
 * them at first use. All UTF-8 input passes through DecodeUtf8, which alone judges whether a
 * sequence is well formed; TakeUtf8 wraps it for loops that must move on after a bad byte. The
 * converters then look up each character, exactly or through the table of near matches, and differ
 * mainly in what they do when nothing fits.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "platform/text_encoding.h"

namespace platform {
namespace {

constexpr char32_t kHigh[128] = {
#include "platform/cp437_table.inc"
};

constexpr char32_t kLowGlyphs[32] = {
#include "platform/cp437_glyphs_low.inc"
};

struct NearPair {
  char32_t unicode;
  uint8_t cp437;
};
// Must stay sorted by ascending `unicode`, because NearestCp437 finds its entry by binary search.
constexpr NearPair kNearest[] = {
#include "platform/cp437_nearest.inc"
};

const std::unordered_map<char32_t, uint8_t>& ReverseHigh() {
  static const std::unordered_map<char32_t, uint8_t> table = [] {
    std::unordered_map<char32_t, uint8_t> t;
    for (int i = 0; i < 128; ++i) t.emplace(kHigh[i], static_cast<uint8_t>(128 + i));
    return t;
  }();
  return table;
}

}  // namespace

int Cp437OfGlyph(char32_t glyph) {
  static const std::unordered_map<char32_t, uint8_t> table = [] {
    std::unordered_map<char32_t, uint8_t> t;
    // Counting down makes the highest byte win where several show the same glyph, since emplace
    // keeps the entry already there.
    for (int c = 255; c >= 0; --c) t.emplace(Cp437Glyph(static_cast<uint8_t>(c)), c);
    return t;
  }();
  // 127 is left to the table: byte 127 shows U+2302, so U+007F is not its glyph.
  if (glyph >= 32 && glyph < 127) return static_cast<int>(glyph);
  auto it = table.find(glyph);
  return it == table.end() ? -1 : it->second;
}

char32_t Cp437Glyph(uint8_t c) {
  if (c < 32) return kLowGlyphs[c];
  if (c == 127) return U'\u2302';
  if (c < 128) return c;
  return kHigh[c - 128];
}

int UnicodeToCp437(char32_t u) {
  if (u < 128) return static_cast<int>(u);
  // The map holds only the bytes from 128 on, so U+2302 gives -1 here although Cp437OfGlyph finds
  // byte 127 for it.
  auto& t = ReverseHigh();
  auto it = t.find(u);
  return it == t.end() ? -1 : it->second;
}

int NearestCp437(char32_t u) {
  int exact = UnicodeToCp437(u);
  if (exact >= 0) return exact;
  auto it = std::lower_bound(std::begin(kNearest), std::end(kNearest), u,
                             [](const NearPair& p, char32_t v) { return p.unicode < v; });
  if (it != std::end(kNearest) && it->unicode == u) return it->cp437;
  return -1;
}

// Needs pos < s.size(), as the first byte is read without a check. `out` is written only on
// success.
int DecodeUtf8(std::string_view s, size_t pos, char32_t& out) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  uint8_t b0 = byte(pos);
  if (b0 < 0x80) {
    out = b0;
    return 1;
  }
  int len;
  char32_t cp;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return -1;
  }
  // Each following byte adds six bits: in C3 A9 the lead byte leaves 3, and 3 << 6 | 0x29 gives
  // U+00E9.
  for (int i = 1; i < len; ++i) {
    if (pos + i >= s.size()) return 0;
    uint8_t b = byte(pos + i);
    if ((b & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The smallest value for each length, indexed by that length: C0 80 decodes to 0, below 0x80,
  // and is refused as overlong.
  static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  out = cp;
  return len;
}

size_t CountUtf8(std::string_view text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); ++count) TakeUtf8(text, pos);
  return count;
}

char32_t TakeUtf8(std::string_view text, size_t& pos) {
  char32_t u = 0;
  int n = DecodeUtf8(text, pos, u);
  // Only one byte is skipped, so that a good character right behind a broken sequence is not lost.
  // E2 82 at the end of the text therefore gives U+FFFD twice.
  if (n <= 0) {
    ++pos;
    return U'\uFFFD';
  }
  pos += static_cast<size_t>(n);
  return u;
}

void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

bool Utf8ToCp437Exactly(std::string_view text, std::string& out) {
  out.clear();
  for (size_t pos = 0; pos < text.size();) {
    size_t start = pos;
    char32_t u = TakeUtf8(text, pos);
    int c = UnicodeToCp437(u);
    // U+FFFD for a malformed byte is no character that was typed.
    bool malformed = u == U'\uFFFD' && pos - start == 1;
    // A lacking character gives -1, so the one comparison with 32 refuses it along with the
    // control codes.
    if (c < 32 || malformed) return false;
    out += static_cast<char>(c);
  }
  return true;
}

std::string Utf8ToCp437Marking(std::string_view text, char letterStandIn, char otherStandIn,
                               char32_t* lacking) {
  std::string out;
  out.reserve(text.size());
  if (lacking) *lacking = 0;
  for (size_t pos = 0; pos < text.size();) {
    char32_t u = TakeUtf8(text, pos);
    int c = UnicodeToCp437(u);
    if (c >= 0) {
      out += static_cast<char>(c);
      continue;
    }
    out += IsWordCharacter(u) ? letterStandIn : otherStandIn;
    // 0 can stand for "none yet" because U+0000 maps to itself and never gets here. A malformed
    // byte is reported as U+FFFD.
    if (lacking && *lacking == 0) *lacking = u;
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  // ASCII, most of any text, is the same in both and goes over in runs.
  for (size_t at = 0; at < text.size();) {
    size_t run = at;
    while (run < text.size() && static_cast<uint8_t>(text[run]) < 128) ++run;
    out.append(text.data() + at, run - at);
    // For a, 0x84, b the first pass appends "a" and then ä, the second "b" alone. Bytes below 32
    // stay control codes here and do not become their glyphs.
    if (run < text.size()) AppendUtf8(out, kHigh[static_cast<uint8_t>(text[run]) - 128]);
    at = run + 1;
  }
  return out;
}

std::string Utf8ToCp437(std::string_view text, char replacement) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t u = 0;
    int n = DecodeUtf8(text, pos, u);
    if (n <= 0) {
      // Each byte of a broken sequence gets its own replacement, as decoding resumes at the very
      // next byte.
      if (replacement) out += replacement;
      ++pos;
      continue;
    }
    pos += static_cast<size_t>(n);
    int c = NearestCp437(u);
    // Tested before `c`, so that a near match in the table cannot shorten the ellipsis to one
    // character.
    if (u == 0x2026) {
      out += "...";  // an ellipsis keeps its three dots
    } else if (c >= 0) {
      out += static_cast<char>(c);
    } else if (replacement) {
      out += replacement;
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    char32_t u;
    int n = DecodeUtf8(text, pos, u);
    if (n <= 0) return false;
    pos += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace platform
