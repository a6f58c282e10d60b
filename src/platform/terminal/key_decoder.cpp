#include "platform/terminal/key_decoder.h"

#include <optional>
#include <vector>

#include "platform/cp437.h"

namespace platform::terminal {
namespace {

// Modifier bits, as xterm encodes them in its modifier parameter (value − 1).
constexpr uint8_t kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8;

// Keys with extended scan codes: the code of the plain key and of its Shift, Ctrl and
// Alt forms as the PC BIOS delivers them (Shift leaves the cursor block unchanged).
struct ExtendedKey {
  uint8_t plain, shift, ctrl, alt;
};

enum Extended : int8_t {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10,
  kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel, kBackTab
};

constexpr ExtendedKey kExtendedKeys[] = {
    {59, 84, 94, 104},  {60, 85, 95, 105},  {61, 86, 96, 106},  {62, 87, 97, 107},
    {63, 88, 98, 108},  {64, 89, 99, 109},  {65, 90, 100, 110}, {66, 91, 101, 111},
    {67, 92, 102, 112}, {68, 93, 103, 113}, {71, 71, 119, 151}, {72, 72, 141, 152},
    {73, 73, 132, 153}, {75, 75, 115, 155}, {77, 77, 116, 157}, {79, 79, 117, 159},
    {80, 80, 145, 160}, {81, 81, 118, 161}, {82, 82, 146, 162}, {83, 83, 147, 163},
    {15, 15, 148, 165},
};

// What a sequence stands for: an extended key, or a character typed as on the keyboard
// (the application keypad), with the modifiers the sequence itself implies.
struct Target {
  int8_t key = -1;
  uint8_t typed = 0;
  uint8_t mods = 0;
};

constexpr Target Key(Extended key, uint8_t mods = 0) { return {key, 0, mods}; }
constexpr Target Typed(char c) { return {-1, static_cast<uint8_t>(c), 0}; }

struct Numbered {
  int number;
  Target target;
};
struct Lettered {
  char final;
  Target target;
};

// ESC [ n ~ : the VT220 keys, shared by every family.
constexpr Numbered kTildeKeys[] = {
    {1, Key(kHome)}, {2, Key(kIns)},  {3, Key(kDel)},  {4, Key(kEnd)}, {5, Key(kPgUp)},
    {6, Key(kPgDn)}, {7, Key(kHome)}, {8, Key(kEnd)},  {11, Key(kF1)}, {12, Key(kF2)},
    {13, Key(kF3)},  {14, Key(kF4)},  {15, Key(kF5)},  {17, Key(kF6)}, {18, Key(kF7)},
    {19, Key(kF8)},  {20, Key(kF9)},  {21, Key(kF10)},
};

// Shift+F1…F10 of rxvt and Shift+F1…F8 of the Linux console: the same numbers, shifted
// differently (xterm sends F11 and F12 there, which the PC keyboard of the program lacks).
constexpr Numbered kRxvtShiftedKeys[] = {
    {23, Key(kF1, kShift)}, {24, Key(kF2, kShift)},  {25, Key(kF3, kShift)}, {26, Key(kF4, kShift)},
    {28, Key(kF5, kShift)}, {29, Key(kF6, kShift)},  {31, Key(kF7, kShift)}, {32, Key(kF8, kShift)},
    {33, Key(kF9, kShift)}, {34, Key(kF10, kShift)},
};
constexpr Numbered kLinuxShiftedKeys[] = {
    {25, Key(kF1, kShift)}, {26, Key(kF2, kShift)}, {28, Key(kF3, kShift)}, {29, Key(kF4, kShift)},
    {31, Key(kF5, kShift)}, {32, Key(kF6, kShift)}, {33, Key(kF7, kShift)}, {34, Key(kF8, kShift)},
};

// rxvt ends the VT220 keys with $ (Shift), ^ (Ctrl) or @ (Ctrl+Shift) instead of ~.
constexpr struct {
  char final;
  uint8_t mods;
} kTildeFinals[] = {{'~', 0}, {'$', kShift}, {'^', kCtrl}, {'@', kCtrl | kShift}};

// ESC [ letter (xterm, VTE, tmux, rxvt's Shift+cursor in lower case).
constexpr Lettered kCsiLetters[] = {
    {'A', Key(kUp)},           {'B', Key(kDown)},
    {'C', Key(kRight)},        {'D', Key(kLeft)},
    {'H', Key(kHome)},         {'F', Key(kEnd)},
    {'P', Key(kF1)},           {'Q', Key(kF2)},
    {'R', Key(kF3)},           {'S', Key(kF4)},
    {'Z', Key(kBackTab)},      {'a', Key(kUp, kShift)},
    {'b', Key(kDown, kShift)}, {'c', Key(kRight, kShift)},
    {'d', Key(kLeft, kShift)},
};

// ESC O letter: application cursor keys, F1–F4, rxvt's Ctrl+cursor in lower case, and the
// application keypad.
constexpr Lettered kSs3Letters[] = {
    {'A', Key(kUp)},           {'B', Key(kDown)},        {'C', Key(kRight)},
    {'D', Key(kLeft)},         {'H', Key(kHome)},        {'F', Key(kEnd)},
    {'P', Key(kF1)},           {'Q', Key(kF2)},          {'R', Key(kF3)},
    {'S', Key(kF4)},           {'a', Key(kUp, kCtrl)},   {'b', Key(kDown, kCtrl)},
    {'c', Key(kRight, kCtrl)}, {'d', Key(kLeft, kCtrl)}, {'M', Typed('\r')},
    {'j', Typed('*')},         {'k', Typed('+')},        {'l', Typed(',')},
    {'m', Typed('-')},         {'n', Typed('.')},        {'o', Typed('/')},
    {'X', Typed('=')},         {'p', Typed('0')},        {'q', Typed('1')},
    {'r', Typed('2')},         {'s', Typed('3')},        {'t', Typed('4')},
    {'u', Typed('5')},         {'v', Typed('6')},        {'w', Typed('7')},
    {'x', Typed('8')},         {'y', Typed('9')},
};

// ESC [ [ letter: F1–F5 of the Linux console.
constexpr Lettered kLinuxBracketLetters[] = {
    {'A', Key(kF1)}, {'B', Key(kF2)}, {'C', Key(kF3)}, {'D', Key(kF4)}, {'E', Key(kF5)},
};

template <typename Table>
std::optional<Target> FindLetter(const Table& table, char final) {
  for (const Lettered& entry : table)
    if (entry.final == final) return entry.target;
  return std::nullopt;
}

template <typename Table>
std::optional<Target> FindNumber(const Table& table, int number) {
  for (const Numbered& entry : table)
    if (entry.number == number) return entry.target;
  return std::nullopt;
}

uint8_t ParameterMods(int parameter) {
  if (parameter < 2) return 0;
  int bits = parameter - 1;
  uint8_t mods = 0;
  if (bits & kShift) mods |= kShift;
  if (bits & (kAlt | kMeta)) mods |= kAlt;
  if (bits & kCtrl) mods |= kCtrl;
  return mods;
}

// The key a byte below 128 types; none for NUL and the control codes 28–31.
std::optional<KeyEvent> PlainKey(uint8_t b) {
  if (b == 127) return KeyEvent{key::Backspace, 8};
  if (b == '\n') return KeyEvent{key::Enter, '\n'};  // Ctrl+Enter
  if (b == 0 || (b >= 28 && b <= 31)) return std::nullopt;
  return TypedKey(b);
}

// The first character beyond ASCII that is not a C1 control character.
constexpr char32_t kFirstPrintable = 0xA0;

// Alt with a key that types a character: the key's scan code, no character.
std::optional<KeyEvent> WithAlt(std::optional<KeyEvent> k) {
  if (!k || k->code == 0) return std::nullopt;
  return KeyEvent{k->code, 0};
}

// Decodes one unit at the start of `s`: returns the bytes it takes, or 0 when it may
// still grow (only while not `final`).
class UnitDecoder {
 public:
  UnitDecoder(TerminalFamily family, std::deque<TerminalEvent>& out, bool final)
      : family_(family), out_(out), final_(final) {}

  size_t Decode(std::string_view s) {
    if (s[0] == 0x1B) return Escape(s);
    return Character(s, false);
  }

 private:
  void PushKey(std::optional<KeyEvent> k) {
    if (k) out_.push_back({TerminalEvent::Kind::Key, *k});
  }
  void PushMouse(TerminalEvent::Kind kind, int column, int row) {
    out_.push_back({kind, {}, column < 0 ? 0 : column, row < 0 ? 0 : row});
  }
  // An unfinished unit: wait for more, or once the delay is over drop what there is.
  size_t Unfinished(std::string_view s) { return final_ ? s.size() : 0; }

  void PushTarget(Target t, uint8_t mods) {
    mods |= t.mods;
    if (t.key < 0) {
      std::optional<KeyEvent> k = TypedKey(t.typed);
      PushKey((mods & kAlt) ? WithAlt(k) : k);
      return;
    }
    const ExtendedKey& e = kExtendedKeys[t.key];
    uint8_t code = (mods & kAlt)     ? e.alt
                   : (mods & kCtrl)  ? e.ctrl
                   : (mods & kShift) ? e.shift
                                     : e.plain;
    PushKey(KeyEvent{code, 0});
  }

  size_t Character(std::string_view s, bool alt) {
    auto b = static_cast<uint8_t>(s[0]);
    if (b < 0x80) {
      std::optional<KeyEvent> k = PlainKey(b);
      PushKey(alt ? WithAlt(k) : k);
      return 1;
    }
    char32_t u = 0;
    int n = DecodeUtf8(s, 0, u);
    if (n == 0 && !final_) return 0;
    if (n <= 0) {
      // Not UTF-8: a key sent with the meta bit, which is Alt.
      if (!alt) PushKey(WithAlt(PlainKey(b & 0x7F)));
      return 1;
    }
    if (u >= kFirstPrintable) {  // C1 control characters type nothing
      std::optional<KeyEvent> k = TypedText(u);
      PushKey(alt ? WithAlt(k) : k);
    }
    return static_cast<size_t>(n);
  }

  size_t Escape(std::string_view s) {
    if (s.size() == 1) {
      if (!final_) return 0;
      PushKey(kEscKey);
      return 1;
    }
    switch (s[1]) {
      case '[':
        return Csi(s, 2, 0);
      case 'O':
        return Ss3(s, 2, 0);
      case 0x1B:
        // ESC before a sequence is Alt (rxvt); before anything else it was Esc itself.
        if (s.size() == 2 && !final_) return 0;
        if (s.size() > 2 && s[2] == '[') return Csi(s, 3, kAlt);
        if (s.size() > 2 && s[2] == 'O') return Ss3(s, 3, kAlt);
        PushKey(kEscKey);
        return 1;
      default: {
        size_t used = Character(s.substr(1), true);
        return used == 0 ? 0 : used + 1;
      }
    }
  }

  size_t Csi(std::string_view s, size_t p, uint8_t mods) {
    if (p >= s.size()) return Unfinished(s);
    if (s[p] == '[') {
      if (p + 1 >= s.size()) return Unfinished(s);
      if (auto t = FindLetter(kLinuxBracketLetters, s[p + 1])) PushTarget(*t, mods);
      return p + 2;
    }
    if (s[p] == 'M') return X10Mouse(s, p + 1);
    size_t q = p;
    for (; q < s.size(); ++q) {
      auto c = static_cast<uint8_t>(s[q]);
      if (c == '$' || (c >= 0x40 && c <= 0x7E)) break;  // rxvt ends some keys with $
      if (c < 0x20 || c > 0x3F) return q;               // not a sequence: drop it
    }
    if (q >= s.size()) return Unfinished(s);
    std::string_view body = s.substr(p, q - p);
    char final = s[q];
    if (!body.empty() && body[0] == '<') {
      if (final == 'M' || final == 'm') SgrMouse(body.substr(1), final == 'M');
    } else {
      CsiKey(body, final, mods);
    }
    return q + 1;
  }

  void CsiKey(std::string_view body, char final, uint8_t mods) {
    std::vector<int> params;
    if (!Parameters(body, params)) return;
    int first = params.empty() ? 1 : params[0];
    int modifier = params.size() > 1 ? params[1] : 1;
    for (const auto& f : kTildeFinals) {
      if (f.final != final) continue;
      std::optional<Target> t;
      if (family_ == TerminalFamily::Rxvt) t = FindNumber(kRxvtShiftedKeys, first);
      if (family_ == TerminalFamily::LinuxConsole) t = FindNumber(kLinuxShiftedKeys, first);
      if (!t) t = FindNumber(kTildeKeys, first);
      if (t) PushTarget(*t, mods | f.mods | ParameterMods(modifier));
      return;
    }
    if (auto t = FindLetter(kCsiLetters, final)) {
      // ESC [ 1 ; 5 D, and the older ESC [ 5 D, both say Ctrl.
      if (params.size() < 2 && first > 1) modifier = first;
      PushTarget(*t, mods | ParameterMods(modifier));
    }
  }

  // Numbers separated by ';' (empty ones count as 1); false for anything else.
  static bool Parameters(std::string_view body, std::vector<int>& params) {
    if (body.empty()) return true;
    int value = -1;
    for (char c : body) {
      if (c >= '0' && c <= '9') {
        value = (value < 0 ? 0 : value) * 10 + (c - '0');
        if (value > 100000) return false;
      } else if (c == ';') {
        params.push_back(value < 0 ? 1 : value);
        value = -1;
      } else {
        return false;
      }
    }
    params.push_back(value < 0 ? 1 : value);
    return true;
  }

  size_t Ss3(std::string_view s, size_t p, uint8_t mods) {
    if (p >= s.size()) {
      if (!final_) return 0;
      PushKey(AltKey('o'));  // ESC O on its own was Alt+O
      return s.size();
    }
    size_t q = p;
    while (q < s.size() && s[q] >= '0' && s[q] <= '9' && q - p < 3) ++q;
    if (q >= s.size()) return Unfinished(s);
    auto final = static_cast<uint8_t>(s[q]);
    if (final < 0x40 || final > 0x7E) return q;
    int modifier = q > p ? std::stoi(std::string(s.substr(p, q - p))) : 1;
    if (auto t = FindLetter(kSs3Letters, static_cast<char>(final)))
      PushTarget(*t, mods | ParameterMods(modifier));
    return q + 1;
  }

  // The wheel (buttons 64 and 65, with or without Shift, Alt or Ctrl) turned one notch:
  // the cursor keys Up or Down, three times, so that every text window and list scrolls
  // as it does for those keys. True when `button` was the wheel.
  bool Wheel(int button) {
    if ((button & (32 | 64 | 3)) != 64 && (button & (32 | 64 | 3)) != 65) return false;
    uint8_t code = (button & 1) ? key::Down : key::Up;
    for (int i = 0; i < kWheelLines; ++i) {
      TerminalEvent e{TerminalEvent::Kind::Key, KeyEvent{code, 0}};
      e.follows = i > 0;
      out_.push_back(e);
    }
    return true;
  }
  static constexpr int kWheelLines = 3;

  // ESC [ < button ; column ; row M (press) or m (release), 1-based cells.
  void SgrMouse(std::string_view body, bool press) {
    std::vector<int> params;
    if (!Parameters(body, params) || params.size() != 3) return;
    int button = params[0];
    if (press && Wheel(button)) return;
    bool left = (button & (3 | 32 | 64)) == 0;  // button 0, neither motion nor wheel
    if (!left) return;
    PushMouse(press ? TerminalEvent::Kind::Press : TerminalEvent::Kind::Release, params[1] - 1,
              params[2] - 1);
  }

  // ESC [ M b x y: the old encoding, each value + 32, for terminals without SGR mode.
  size_t X10Mouse(std::string_view s, size_t p) {
    if (s.size() < p + 3) return Unfinished(s);
    int button = static_cast<uint8_t>(s[p]) - 32;
    int column = static_cast<uint8_t>(s[p + 1]) - 33;
    int row = static_cast<uint8_t>(s[p + 2]) - 33;
    if (Wheel(button)) return p + 3;
    if ((button & (32 | 64)) == 0) {
      if ((button & 3) == 3) PushMouse(TerminalEvent::Kind::Release, column, row);
      if ((button & 3) == 0) PushMouse(TerminalEvent::Kind::Press, column, row);
    }
    return p + 3;
  }

  TerminalFamily family_;
  std::deque<TerminalEvent>& out_;
  bool final_;
};

}  // namespace

TerminalFamily FamilyOfTerm(std::string_view term) {
  if (term == "linux") return TerminalFamily::LinuxConsole;
  if (term.starts_with("rxvt")) return TerminalFamily::Rxvt;
  return TerminalFamily::Xterm;
}

int EscapeDelayMs(std::string_view escdelay) {
  if (escdelay.empty() || escdelay.size() > 5) return KeyDecoder::kEscapeDelayMs;
  int ms = 0;
  for (char c : escdelay) {
    if (c < '0' || c > '9') return KeyDecoder::kEscapeDelayMs;
    ms = ms * 10 + (c - '0');
  }
  return ms <= kLongestEscapeDelayMs ? ms : KeyDecoder::kEscapeDelayMs;
}

void KeyDecoder::Feed(std::string_view bytes, int64_t nowMs) {
  Advance(nowMs);
  pending_.append(bytes);
  lastByteMs_ = nowMs;
  Decode(false);
}

void KeyDecoder::Advance(int64_t nowMs) {
  if (!pending_.empty() && nowMs - lastByteMs_ >= escapeDelayMs_) Decode(true);
}

int64_t KeyDecoder::Deadline() const {
  return pending_.empty() ? -1 : lastByteMs_ + escapeDelayMs_;
}

TerminalEvent KeyDecoder::NextEvent() {
  TerminalEvent e = events_.front();
  events_.pop_front();
  return e;
}

void KeyDecoder::Decode(bool final) {
  UnitDecoder unit(family_, events_, final);
  size_t pos = 0;
  while (pos < pending_.size()) {
    std::string_view rest = std::string_view(pending_).substr(pos);
    size_t used = pasting_ ? PasteUnit(rest, final) : PasteStart(rest, final);
    if (used == kWaitForMore) break;
    if (used == 0) used = unit.Decode(rest);
    if (used == 0) break;
    pos += used;
  }
  pending_.erase(0, pos);
}

namespace {

constexpr std::string_view kPasteStart = "\x1b[200~";
constexpr std::string_view kPasteEnd = "\x1b[201~";
constexpr uint8_t kCarriageReturn = 13, kLineFeed = 10, kTabCharacter = 9;

// `s` is the start of `marker` that more bytes may complete.
bool BeginsMarker(std::string_view s, std::string_view marker) {
  return s.size() < marker.size() && marker.starts_with(s);
}

}  // namespace

size_t KeyDecoder::PasteStart(std::string_view s, bool final) {
  if (s.starts_with(kPasteStart)) {
    pasting_ = true;
    return kPasteStart.size();
  }
  return !final && BeginsMarker(s, kPasteStart) ? kWaitForMore : 0;
}

void KeyDecoder::PushPasted(uint8_t ch) {
  TerminalEvent e{TerminalEvent::Kind::Key, TypedKey(ch)};
  if (ch == kCarriageReturn) e.key = KeyEvent{key::Enter, kCarriageReturn};
  if (ch == kTabCharacter) e.key = KeyEvent{key::Tab, kTabCharacter};
  e.pasted = true;
  events_.push_back(e);
}

size_t KeyDecoder::PasteUnit(std::string_view s, bool final) {
  auto b = static_cast<uint8_t>(s[0]);
  if (b == 0x1B) {
    if (s.starts_with(kPasteEnd)) {
      pasting_ = false;
      return kPasteEnd.size();
    }
    if (!final && BeginsMarker(s, kPasteEnd)) return kWaitForMore;
    if (s.size() == 1 && final) {  // Esc typed by the user: the paste is over
      pasting_ = false;
      return 0;
    }
    // Escape sequences inside pasted text are dropped, a CSI sequence up to its final byte.
    if (s.size() < 2 || s[1] != '[') return 1;
    for (size_t q = 2; q < s.size(); ++q)
      if (s[q] >= 0x40 && s[q] <= 0x7E) return q + 1;
    return final ? s.size() : kWaitForMore;
  }
  if (b == kCarriageReturn) {
    if (s.size() == 1 && !final) return kWaitForMore;  // a CR LF split between reads
    PushPasted(kCarriageReturn);
    return s.size() > 1 && s[1] == kLineFeed ? 2 : 1;
  }
  if (b == kLineFeed) {
    PushPasted(kCarriageReturn);
    return 1;
  }
  if (b == kTabCharacter) {
    PushPasted(kTabCharacter);
    return 1;
  }
  if (b < 0x20 || b == 0x7F) return 1;
  if (b < 0x80) {
    PushPasted(b);
    return 1;
  }
  char32_t u = 0;
  int n = DecodeUtf8(s, 0, u);
  if (n == 0) return final ? s.size() : kWaitForMore;
  if (n < 0) return 1;
  if (u >= kFirstPrintable) {  // C1 controls are dropped like C0 ones
    TerminalEvent e{TerminalEvent::Kind::Key, TypedText(u)};
    e.pasted = true;
    events_.push_back(e);
  }
  return static_cast<size_t>(n);
}

}  // namespace platform::terminal
