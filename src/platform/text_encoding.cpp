#include "platform/text_encoding.h"

#include <iconv.h>
#include <locale.h>
#include <wctype.h>

#include <array>

#include "platform/cp437.h"

namespace platform {
namespace {

// Windows-1252 bytes 0x80-0x9F; the five bytes it leaves undefined keep their Latin-1
// meaning, a C1 control code.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252ToUnicode(uint8_t b) {
  if (b >= 0x80 && b < 0xA0) return kWindows1252High[b - 0x80];
  return b;
}

char32_t Cp437ToUnicode(uint8_t b) { return b < 0x80 ? char32_t{b} : Cp437Glyph(b); }

int UnicodeToWindows1252(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int i = 0; i < 32; ++i)
    if (kWindows1252High[i] == u && u > 0x9F) return 0x80 + i;
  return -1;
}

// --- Detection --------------------------------------------------------------------

// What a character is for telling a text's encoding: letters in words, punctuation
// and signs next to words, box drawing in frames; Invalid never occurs in text.
enum class Kind { Boundary, Lower, Upper, Punctuation, Sign, Box, Other, Invalid };

Kind KindOf(char32_t u) {
  if (u >= 'a' && u <= 'z') return Kind::Lower;
  if (u >= 'A' && u <= 'Z') return Kind::Upper;
  if (u < 0x80) return Kind::Boundary;
  if (u < 0xA0) return Kind::Invalid;
  if ((u >= 0xDF && u <= 0xFF && u != 0xF7) || u == 0x153 || u == 0x161 || u == 0x17E)
    return Kind::Lower;
  if ((u >= 0xC0 && u <= 0xDE && u != 0xD7) || u == 0x152 || u == 0x160 || u == 0x17D ||
      u == 0x178)
    return Kind::Upper;
  if ((u >= 0x2013 && u <= 0x2014) || (u >= 0x2018 && u <= 0x201E) || u == 0x2026 ||
      u == 0x2022 || u == 0x2039 || u == 0x203A || u == 0xAB || u == 0xBB || u == 0xA1 ||
      u == 0xBF || u == 0xB7)
    return Kind::Punctuation;
  if (u >= 0x2500 && u <= 0x259F) return Kind::Box;
  if (u == 0x20AC || u == 0x2122 || u == 0x2030 || u == 0x2020 || u == 0x2021 ||
      u == 0x20A7 || (u >= 0xA2 && u <= 0xBE))
    return Kind::Sign;
  return Kind::Other;
}

bool IsLetter(Kind k) { return k == Kind::Lower || k == Kind::Upper; }

bool IsGermanLetter(char32_t u) {
  return u == 0xE4 || u == 0xF6 || u == 0xFC || u == 0xC4 || u == 0xD6 || u == 0xDC || u == 0xDF;
}

// How much a byte above 127 looks like text in one reading, given its neighbours'
// kinds in the same reading and whether a neighbour is the same byte.
int Weight(Kind before, Kind self, Kind after, bool repeated) {
  switch (self) {
    case Kind::Lower:
      if (IsLetter(before) || after == Kind::Lower) return 3;
      return after == Kind::Upper ? 0 : 1;  // "äHaus" is no word
    case Kind::Upper:
      if (after == Kind::Lower && !IsLetter(before)) return 3;
      if (repeated) return 0;  // "ÍÍÍ" is a frame line, not a word
      return before == Kind::Upper || after == Kind::Upper ? 2 : 1;
    case Kind::Punctuation:
      return IsLetter(before) && IsLetter(after) ? -1 : 2;
    case Kind::Sign:
      return IsLetter(before) && IsLetter(after) ? -1 : 1;
    case Kind::Box:
      return before == Kind::Box || after == Kind::Box ? 3 : 0;
    case Kind::Invalid:
      return -3;
    default:
      return 0;
  }
}

// --- Transliteration --------------------------------------------------------------

// A character in `target` (an iconv name) through glibc's transliteration; empty when
// iconv has nothing or is not available.
std::string IconvTransliterate(char32_t u, const char* target) {
  // glibc transliterates by the tables of the current locale's LC_CTYPE; C.UTF-8 has the
  // full ones, so the result does not depend on the user's locale.
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  struct LocaleScope {
    locale_t old = static_cast<locale_t>(0);
    explicit LocaleScope(locale_t l) {
      if (l) old = uselocale(l);
    }
    ~LocaleScope() {
      if (old) uselocale(old);
    }
  } scope(utf8);
  iconv_t cd = iconv_open(target, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in;
  AppendUtf8(in, u);
  std::array<char, 32> out{};
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (done == static_cast<size_t>(-1) || inLeft != 0) return {};
  std::string result(out.data(), out.size() - outLeft);
  return result == "?" ? std::string() : result;
}

// Punctuation whose plain form is one character: dashes, typographic quotes.
bool IsPlainPunctuation(char32_t u) {
  return u >= 0x2010 && u <= 0x203A && u != 0x2026 && u != 0x2030;
}

// Angle brackets that typesetting programs put around addresses.
char PlainAngleBracket(char32_t u) {
  if (u == 0x27E8 || u == 0x2329 || u == 0x3008) return '<';
  if (u == 0x27E9 || u == 0x232A || u == 0x3009) return '>';
  return 0;
}

std::string TransliterateToCp437(char32_t u) {
  if (u == 0xFEFF) return {};  // a zero-width no-break space shows nothing
  if (char bracket = PlainAngleBracket(u)) return std::string(1, bracket);
  if (IsPlainPunctuation(u)) {
    int c = NearestCp437(u);
    if (c >= 0) return std::string(1, static_cast<char>(c));
  }
  std::string t = IconvTransliterate(u, "IBM437//TRANSLIT");
  if (!t.empty()) return t;
  int c = NearestCp437(u);
  return c >= 0 ? std::string(1, static_cast<char>(c)) : std::string("?");
}

void AppendCp437(std::string& out, char32_t u, bool& lost) {
  int exact = UnicodeToCp437(u);
  if (exact >= 0) {
    out += static_cast<char>(exact);
    return;
  }
  out += TransliterateToCp437(u);
  lost = true;
}

// Character classes by the full Unicode tables of C.UTF-8, whatever the user's locale.
locale_t UnicodeClasses() {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return utf8;
}

bool IsCombiningMark(char32_t u) {
  return (u >= 0x300 && u <= 0x36F) || (u >= 0x1AB0 && u <= 0x1AFF) ||
         (u >= 0x1DC0 && u <= 0x1DFF) || (u >= 0x20D0 && u <= 0x20FF) ||
         (u >= 0xFE20 && u <= 0xFE2F);
}

}  // namespace

bool IsWordCharacter(char32_t u) {
  if (u < 0x80) return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
  if (IsCombiningMark(u)) return true;
  locale_t classes = UnicodeClasses();
  return classes && iswalpha_l(static_cast<wint_t>(u), classes);
}

bool IsSmallLetter(char32_t u) {
  if (u < 0x80) return u >= 'a' && u <= 'z';
  locale_t classes = UnicodeClasses();
  return classes && iswlower_l(static_cast<wint_t>(u), classes);
}

void TextEncodingDetector::Feed(std::string_view bytes) {
  std::string joined;
  std::string_view text = bytes;
  if (!unfinished_.empty()) {
    joined = unfinished_ + std::string(bytes);
    text = joined;
    unfinished_.clear();
  }
  for (size_t pos = 0; pos < text.size();) {
    char32_t u;
    int taken = DecodeUtf8(text, pos, u);
    if (taken == 0) {
      unfinished_ = std::string(text.substr(pos));
      break;
    }
    if (taken < 0) {
      ++malformed_;
      nonAscii_ = true;
      ++pos;
      continue;
    }
    if (taken > 1) {
      ++sequences_;
      nonAscii_ = true;
    }
    pos += static_cast<size_t>(taken);
  }

  for (char ch : bytes) {
    auto b = static_cast<uint8_t>(ch);
    if (pending_ >= 0) Weigh(before_, static_cast<uint8_t>(pending_), b);
    if (b >= 0x80) {
      before_ = last_;
      pending_ = b;
    } else {
      pending_ = -1;
      if (b == '\n') quoteOpen_ = false;
    }
    last_ = b;
  }
}

void TextEncodingDetector::Weigh(uint8_t previous, uint8_t high, uint8_t next) {
  bool repeated = previous == high || next == high;
  // German letters, and the punctuation and signs of either reading, count double: the
  // texts this program reads are German and English, rarely French or Spanish.
  auto score = [&](char32_t (*reading)(uint8_t)) {
    auto kind = [&](uint8_t b) { return b == 0 ? Kind::Boundary : KindOf(reading(b)); };
    Kind self = kind(high);
    int weight = Weight(kind(previous), self, kind(next), repeated);
    return IsLetter(self) && !IsGermanLetter(reading(high)) ? weight : 2 * weight;
  };
  cp437Score_ += score(Cp437ToUnicode);
  latin1Score_ += score(Windows1252ToUnicode) + QuoteWeight(previous, high, next);
}

// Quote marks of Windows-1252 have a side: „ and ‚ open a quotation, ” closes one, and ’
// between two letters is an apostrophe ("don’t"). A mark on its wrong side speaks against
// the reading, a quotation opened and closed again in one line for it: "„gut“" is a quoted
// word rather than CP437's "ägutô", "caf‚" CP437's "café" and "”lig" CP437's "ölig".
int TextEncodingDetector::QuoteWeight(uint8_t previous, uint8_t high, uint8_t next) {
  auto letter = [](uint8_t b) { return b != 0 && IsLetter(KindOf(Windows1252ToUnicode(b))); };
  char32_t u = Windows1252ToUnicode(high);
  bool opening = !letter(previous) && letter(next), closing = letter(previous) && !letter(next);
  bool opens = u == 0x201E || u == 0x201A || u == 0x201C || u == 0x2018 || u == 0xAB || u == 0xBB;
  bool closes = u == 0x201C || u == 0x201D || u == 0x2018 || u == 0x2019 || u == 0xAB || u == 0xBB;
  if (u == 0x2019 && letter(previous) && letter(next)) return 6;  // outweighs -1 between letters
  if ((opening && !opens && closes) || (closing && opens && !closes)) return -6;
  if (opening && opens) {
    quoteOpen_ = true;
  } else if (closing && closes && quoteOpen_) {
    quoteOpen_ = false;
    return 4;
  }
  return 0;
}

TextEncoding TextEncodingDetector::Result() const {
  if (!nonAscii_ && unfinished_.empty()) return TextEncoding::Utf8;
  int64_t malformed = malformed_ + (unfinished_.empty() ? 0 : 1);
  // A UTF-8 text with a stray byte or two is still UTF-8: an 8-bit text has almost
  // never two bytes in a row that form a UTF-8 sequence.
  if (malformed == 0 || (sequences_ > 0 && sequences_ >= 4 * malformed)) return TextEncoding::Utf8;
  TextEncodingDetector last = *this;
  if (last.pending_ >= 0) last.Weigh(last.before_, static_cast<uint8_t>(last.pending_), 0);
  return last.latin1Score_ >= last.cp437Score_ ? TextEncoding::Latin1 : TextEncoding::Cp437;
}

TextEncoding DetectTextEncoding(std::string_view bytes) {
  TextEncodingDetector detector;
  detector.Feed(bytes);
  return detector.Result();
}

std::string DecodeToCp437(std::string_view bytes, TextEncoding encoding, bool* lost) {
  bool changed = false;
  std::string out;
  out.reserve(bytes.size());
  switch (encoding) {
    case TextEncoding::Cp437:
      out = std::string(bytes);
      break;
    case TextEncoding::Latin1:
      for (char ch : bytes) {
        auto b = static_cast<uint8_t>(ch);
        if (b < 0x80)
          out += ch;
        else
          AppendCp437(out, Windows1252ToUnicode(b), changed);
      }
      break;
    case TextEncoding::Utf8: {
      size_t pos = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
      while (pos < bytes.size()) {
        char32_t u;
        int taken = DecodeUtf8(bytes, pos, u);
        if (taken <= 0) {
          out += '?';
          changed = true;
          ++pos;
          continue;
        }
        pos += static_cast<size_t>(taken);
        if (u < 0x80)
          out += static_cast<char>(u);
        else
          AppendCp437(out, u, changed);
      }
      break;
    }
  }
  if (lost) *lost = changed;
  return out;
}

std::string EncodeFromCp437(std::string_view cp437, TextEncoding encoding, bool* lost) {
  bool changed = false;
  std::string out;
  switch (encoding) {
    case TextEncoding::Cp437:
      out = std::string(cp437);
      break;
    case TextEncoding::Utf8:
      out = Cp437ToUtf8(cp437);
      break;
    case TextEncoding::Latin1:
      out.reserve(cp437.size());
      for (char ch : cp437) {
        auto b = static_cast<uint8_t>(ch);
        if (b < 0x80) {
          out += ch;
          continue;
        }
        char32_t u = Cp437Glyph(b);
        int c = UnicodeToWindows1252(u);
        if (c >= 0) {
          out += static_cast<char>(c);
          continue;
        }
        std::string t = IconvTransliterate(u, "WINDOWS-1252//TRANSLIT");
        out += t.empty() ? std::string("?") : t;
        changed = true;
      }
      break;
  }
  if (lost) *lost = changed;
  return out;
}

std::string DecodeToUtf8(std::string_view bytes, TextEncoding encoding, bool* lost) {
  bool changed = false;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  if (encoding == TextEncoding::Utf8) {
    for (size_t pos = 0; pos < bytes.size();) {
      size_t from = pos;
      char32_t u = TakeUtf8(bytes, pos);
      if (u == U'\uFFFD' && pos == from + 1) changed = true;
      AppendUtf8(out, u);
    }
  } else {
    char32_t (*reading)(uint8_t) =
        encoding == TextEncoding::Latin1 ? Windows1252ToUnicode : Cp437ToUnicode;
    for (char ch : bytes) AppendUtf8(out, reading(static_cast<uint8_t>(ch)));
  }
  if (lost) *lost = changed;
  return out;
}

std::string EncodeFromUtf8(std::string_view utf8, TextEncoding encoding, bool* lost) {
  if (encoding == TextEncoding::Utf8) {
    if (lost) *lost = false;
    return std::string(utf8);
  }
  bool changed = false;
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t u = TakeUtf8(utf8, pos);
    if (encoding == TextEncoding::Cp437) {
      int exact = UnicodeToCp437(u);
      if (exact >= 0) {
        out += static_cast<char>(exact);
        continue;
      }
      int near = NearestCp437(u);
      out += near >= 0 ? static_cast<char>(near) : '?';
    } else {
      int exact = UnicodeToWindows1252(u);
      if (exact >= 0) {
        out += static_cast<char>(exact);
        continue;
      }
      std::string t = IconvTransliterate(u, "WINDOWS-1252//TRANSLIT");
      out += t.empty() ? std::string("?") : t;
    }
    changed = true;
  }
  if (lost) *lost = changed;
  return out;
}

}  // namespace platform
