#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/left_button.h"

namespace {

using platform::KeyEvent;
using platform::terminal::KeyDecoder;
using platform::terminal::TerminalEvent;
using platform::terminal::TerminalFamily;
using Kind = TerminalEvent::Kind;

TerminalEvent Key(uint8_t code, uint8_t ch = 0) { return {Kind::Key, KeyEvent{code, ch}}; }
// A typed character CP437 lacks: no scan code, no CP437 character, only the text.
TerminalEvent Text(char32_t u) { return {Kind::Key, KeyEvent{0, 0, u}}; }
TerminalEvent Press(int column, int row) { return {Kind::Press, {}, column, row}; }
// The second or third key of a wheel notch.
TerminalEvent Following(uint8_t code) {
  TerminalEvent e = Key(code);
  e.follows = true;
  return e;
}
TerminalEvent Release(int column, int row) { return {Kind::Release, {}, column, row}; }

// Empties the decoder's queue, so a second call returns just the events decoded since the first.
std::vector<TerminalEvent> Take(KeyDecoder& decoder) {
  std::vector<TerminalEvent> events;
  while (decoder.HasEvent()) events.push_back(decoder.NextEvent());
  return events;
}

// Everything the bytes stand for, once no more bytes follow.
std::vector<TerminalEvent> Decode(const std::string& bytes,
                                  TerminalFamily family = TerminalFamily::Xterm) {
  KeyDecoder decoder(family);
  decoder.Feed(bytes, 0);
  // A lone ESC or an unfinished sequence is held back until the escape delay has passed. 1000 is
  // far beyond the default delay, so nothing stays pending when the events are taken.
  decoder.Advance(1000);
  return Take(decoder);
}

std::string Describe(const std::vector<TerminalEvent>& events) {
  std::string text;
  for (const auto& e : events) {
    if (e.kind == Kind::Key) {
      text += "key " + std::to_string(e.key.code) + "/" + std::to_string(e.key.ch) + "/U+" +
              std::to_string(e.key.text) + (e.pasted ? "p" : "") + (e.follows ? "f " : " ");
    } else {
      text += (e.kind == Kind::Press ? "press " : "release ") + std::to_string(e.column) + "," +
              std::to_string(e.row) + " ";
    }
  }
  return text.empty() ? "nothing" : text;
}

std::string Escaped(const std::string& bytes) {
  std::string text;
  // The loop variable must be unsigned: where char is signed, 0xC3 would be negative, print as
  // \xffffffc3 and be cut off by the buffer.
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127) {
      text += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      text += hex;
    }
  }
  return text;
}

// One table row. The list must match completely and in order; an empty one means that the bytes
// are swallowed.
struct Case {
  std::string bytes;
  std::vector<TerminalEvent> events;
};

void ExpectDecodes(const std::vector<Case>& cases, TerminalFamily family = TerminalFamily::Xterm) {
  for (const Case& c : cases) {
    auto events = Decode(c.bytes, family);
    EXPECT_EQ(events, c.events) << Escaped(c.bytes) << " gave " << Describe(events) << ", expected "
                                << Describe(c.events);
  }
}

TEST(KeyDecoder, TypedCharactersCarryTheirGermanKeys) {
  ExpectDecodes({
      {"a", {Key(30, 'a')}},
      {"A", {Key(30, 'A')}},
      {"z", {Key(21, 'z')}},
      {"y", {Key(44, 'y')}},
      {"\xc3\xa4", {Key(40, 0x84)}},  // ä
      {"\xc3\x84", {Key(40, 0x8E)}},  // Ä
      {"\xc3\xbc", {Key(26, 0x81)}},  // ü
      {"\xc3\xb6", {Key(39, 0x94)}},  // ö
      {"\xc3\x9f", {Key(12, 0xE1)}},  // ß
      {"1!", {Key(2, '1'), Key(2, '!')}},
      // Characters CP437 lacks come as themselves, never as a look-alike.
      {"\xe2\x80\x99", {Text(U'\u2019')}},      // ’
      {"\xe2\x82\xac", {Text(U'\u20AC')}},      // €
      {"\xe2\x80\x9e", {Text(U'\u201E')}},      // „
      {"\xe2\x80\xa6", {Text(U'\u2026')}},      // …, one character
      {"\xe1\xba\x9e", {Text(U'\u1E9E')}},      // ẞ
      {"\xe4\xb8\xad", {Text(U'\u4E2D')}},      // 中
      {"\xf0\x9f\x98\x80", {Text(U'\U0001F600')}},  // an emoji
      {"\xc2\x85", {}},                          // a C1 control character types nothing
      {"\x1b\xe2\x82\xac", {}},                  // Alt+€ is no key
  });
}

TEST(KeyDecoder, ControlKeys) {
  ExpectDecodes({
      {"\x01", {Key(30, 1)}},   // Ctrl+A
      {"\x19", {Key(44, 25)}},  // Ctrl+Y
      {"\x1a", {Key(21, 26)}},  // Ctrl+Z
      {"\x08", {Key(14, 8)}},   // Backspace as Ctrl+H
      {"\x7f", {Key(14, 8)}},   // Backspace as DEL
      {"\t", {Key(15, 9)}},
      {"\r", {Key(28, 13)}},
      {"\n", {Key(28, 10)}},  // Ctrl+Enter
      {std::string(1, '\0'), {}},
      {"\x1c", {}},
  });
}

// Alt comes in two spellings: ESC before the character, or the character with bit 7 set, as in
// \xf7, which is 'w' (0x77) plus 0x80. \xe1 could also begin a three-byte UTF-8 character, but x
// is no continuation byte, so it counts as Alt+a and x stays a key of its own.
TEST(KeyDecoder, AltLetterBecomesTheLetterKeyWithoutCharacter) {
  ExpectDecodes({
      {"\x1bw", {Key(17)}},
      {"\x1bW", {Key(17)}},
      {"\x1bz", {Key(21)}},
      {"\x1b\xc3\xbc", {Key(26)}},  // Alt+ü
      {"\xf7", {Key(17)}},          // Alt+W with the meta bit
      {"\xe1x", {Key(30), Key(45, 'x')}},
      {"\x1bO", {Key(24)}},  // ESC O with nothing after it was Alt+O
      {"\x1b\x7f", {Key(14)}},
  });
}

// In the last row the second ESC binds to the letter, which gives Esc and then Alt+a. The literal
// is split because "\x1ba" would be read as one longer hex escape.
TEST(KeyDecoder, EscapeAloneIsEsc) {
  ExpectDecodes({
      {"\x1b", {Key(1, 27)}},
      {"\x1b\x1b", {Key(1, 27), Key(1, 27)}},
      {"\x1b\x1b"
       "a",
       {Key(1, 27), Key(30)}},
  });
}

// F1 to F10 start at 59 when plain, 84 with Shift, 94 with Ctrl and 104 with Alt. The number after
// the semicolon is 1 plus a sum of 1 for Shift, 2 for Alt and 4 for Ctrl: in 15;5 it means Ctrl,
// so F5 gives 94 + 4 = 98. In 15;7 it means Alt and Ctrl, and Alt wins with 104 + 4 = 108. A
// trailing ^ also means Ctrl, and an extra ESC in front means Alt.
TEST(KeyDecoder, FunctionKeysOfAllTerminals) {
  ExpectDecodes({
      {"\x1bOP", {Key(59)}},     {"\x1bOR", {Key(61)}},        {"\x1b[13~", {Key(61)}},
      {"\x1b[[C", {Key(61)}},    {"\x1b[[E", {Key(63)}},       {"\x1b[15~", {Key(63)}},
      {"\x1b[17~", {Key(64)}},   {"\x1b[21~", {Key(68)}},      {"\x1b[15;2~", {Key(88)}},
      {"\x1b[1;2P", {Key(84)}},  {"\x1bO2P", {Key(84)}},       {"\x1b[21;2~", {Key(93)}},
      {"\x1b[1;5R", {Key(96)}},  {"\x1b[15;5~", {Key(98)}},    {"\x1b[21;5~", {Key(103)}},
      {"\x1b[1;3S", {Key(107)}}, {"\x1b[15;3~", {Key(108)}},   {"\x1b[15;7~", {Key(108)}},
      {"\x1b[11^", {Key(94)}},   {"\x1b\x1b[11~", {Key(104)}}, {"\x1b\x1bOQ", {Key(105)}},
      {"\x1b[15;6~", {Key(98)}},  // Ctrl+Shift: Ctrl wins, as on the PC
  });
}

// Terminals disagree on Home and End, so four spellings lead to each. With Ctrl these keys have
// codes of their own at no fixed distance from the plain ones: Left goes from 75 to 115, Right
// from 77 to 116. Shift changes nothing, so 1;2A is still 72. In \x1b[5D the single number is
// taken as the modifier, not as a repeat count.
TEST(KeyDecoder, CursorBlockAndItsCtrlForms) {
  ExpectDecodes({
      {"\x1b[A", {Key(72)}},     {"\x1bOA", {Key(72)}},     {"\x1b[B", {Key(80)}},
      {"\x1b[C", {Key(77)}},     {"\x1b[D", {Key(75)}},     {"\x1b[H", {Key(71)}},
      {"\x1bOH", {Key(71)}},     {"\x1b[1~", {Key(71)}},    {"\x1b[7~", {Key(71)}},
      {"\x1b[F", {Key(79)}},     {"\x1b[4~", {Key(79)}},    {"\x1b[8~", {Key(79)}},
      {"\x1b[2~", {Key(82)}},    {"\x1b[3~", {Key(83)}},    {"\x1b[5~", {Key(73)}},
      {"\x1b[6~", {Key(81)}},    {"\x1b[1;5D", {Key(115)}}, {"\x1b[1;5C", {Key(116)}},
      {"\x1b[1;5H", {Key(119)}}, {"\x1b[1;5F", {Key(117)}}, {"\x1b[5;5~", {Key(132)}},
      {"\x1b[6;5~", {Key(118)}}, {"\x1bOd", {Key(115)}},    {"\x1bOc", {Key(116)}},
      {"\x1b[5D", {Key(115)}},   {"\x1b[7^", {Key(119)}},   {"\x1b[8^", {Key(117)}},
      {"\x1b[5^", {Key(132)}},   {"\x1b[6^", {Key(118)}},   {"\x1b[1;2A", {Key(72)}},
      {"\x1b[a", {Key(72)}},     {"\x1b[Z", {Key(15)}},
  });
}

// The keypad digits run from p for 0, so q is 1 and gets the code and character of the 1 in the
// main row.
TEST(KeyDecoder, ApplicationKeypadTypesLikeTheMainKeys) {
  ExpectDecodes({
      {"\x1bOM", {Key(28, 13)}},
      {"\x1bOq", {Key(2, '1')}},
      {"\x1bOk", {Key(27, '+')}},
  });
}

// A sequence that means nothing must still be consumed up to its final byte, or its tail would
// appear as typed text. The x, the z and the b after such sequences show where decoding resumes,
// even after forty digits.
TEST(KeyDecoder, UnknownSequencesAreDroppedWhole) {
  ExpectDecodes({
      {"\x1b[99~x", {Key(45, 'x')}},
      {"\x1b[I\x1b[O", {}},  // focus reports
      {"\x1b[?1;2c", {}},
      {"\x1b[23~", {}},  // F11 of xterm
      {"\x1b[1;5X", {}},
      {"\x1b[12;"
       "3\x1b[A",
       {Key(72)}},  // broken off by the next sequence
      {"\x1b[" + std::string(40, '1') + "~z", {Key(21, 'z')}},
      {"a\x1b[Ab", {Key(30, 'a'), Key(72), Key(48, 'b')}},
  });
}

// One number can mean different keys: \x1b[25~ is nothing for Xterm, Shift+F1 (84) on the Linux
// console and Shift+F3 (86) in rxvt. The decoder therefore has to be told the family.
TEST(KeyDecoder, ShiftedFunctionKeysDependOnTheTerminal) {
  ExpectDecodes({{"\x1b[25~", {}}, {"\x1b[34~", {}}});
  ExpectDecodes({{"\x1b[25~", {Key(84)}}, {"\x1b[34~", {Key(91)}}}, TerminalFamily::LinuxConsole);
  ExpectDecodes({{"\x1b[23~", {Key(84)}},
                 {"\x1b[25~", {Key(86)}},
                 {"\x1b[34~", {Key(93)}},
                 {"\x1b[23^", {Key(94)}}},
                TerminalFamily::Rxvt);
  EXPECT_EQ(platform::terminal::FamilyOfTerm("linux"), TerminalFamily::LinuxConsole);
  // The name still matches with a suffix after rxvt, while tmux is treated like xterm.
  EXPECT_EQ(platform::terminal::FamilyOfTerm("rxvt-unicode-256color"), TerminalFamily::Rxvt);
  EXPECT_EQ(platform::terminal::FamilyOfTerm("tmux-256color"), TerminalFamily::Xterm);
}

TEST(KeyDecoder, MouseReports) {
  ExpectDecodes({
      {"\x1b[<0;11;6M", {Press(10, 5)}},
      {"\x1b[<0;11;6m", {Release(10, 5)}},
      {"\x1b[<0;1;1M\x1b[<0;1;1m", {Press(0, 0), Release(0, 0)}},
      {"\x1b[<4;3;3M", {Press(2, 2)}},                         // with Shift
      {"\x1b[<2;3;3M\x1b[<32;3;3M\x1b[<96;3;3M", {}},          // right button, motion
      {"\x1b[M +&\x1b[M#+&", {Press(10, 5), Release(10, 5)}},  // without SGR mode
      // The wheel: three cursor keys a notch, also with a modifier and without SGR mode;
      // the second and third follow the first.
      {"\x1b[<64;3;3M", {Key(72), Following(72), Following(72)}},
      {"\x1b[<65;3;3M", {Key(80), Following(80), Following(80)}},
      {"\x1b[<80;3;3M", {Key(72), Following(72), Following(72)}},  // with Ctrl
      {"\x1b[<65;3;3m", {}},                                      // a release of the wheel
      {"\x1b[M`##\x1b[Ma##",
       {Key(72), Following(72), Following(72), Key(80), Following(80), Following(80)}},
  });
}

TEST(KeyDecoder, ASequenceSplitOverTwoReadsIsOneKey) {
  for (std::string bytes : {"\x1b[15;2~", "\x1bOR", "\xc3\xa4", "\x1b[<0;11;6M", "\x1b[[C"}) {
    auto whole = Decode(bytes);
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
      KeyDecoder decoder;
      decoder.Feed(bytes.substr(0, cut), 0);
      EXPECT_FALSE(decoder.HasEvent()) << Escaped(bytes) << " cut at " << cut;
      decoder.Feed(bytes.substr(cut), 10);
      // The clock is still within the escape delay, so the events must come from the sequence
      // being complete and not from a timeout.
      decoder.Advance(10);
      EXPECT_EQ(Take(decoder), whole) << Escaped(bytes) << " cut at " << cut;
    }
  }
}

TEST(KeyDecoder, TheEscapeDelayFollowsEscdelay) {
  struct Case {
    const char* escdelay;
    int ms;
  };
  // Whole numbers from 0 to 10000 are accepted. A value that is negative, too large or followed by
  // other text falls back to the default; it is not clamped to the nearest limit.
  for (const Case& c : std::initializer_list<Case>{{"", KeyDecoder::kEscapeDelayMs},
                                                   {"100", 100},
                                                   {"0", 0},
                                                   {"10000", 10000},
                                                   {"10001", KeyDecoder::kEscapeDelayMs},
                                                   {"99999999999", KeyDecoder::kEscapeDelayMs},
                                                   {"-5", KeyDecoder::kEscapeDelayMs},
                                                   {"50ms", KeyDecoder::kEscapeDelayMs}})
    EXPECT_EQ(platform::terminal::EscapeDelayMs(c.escdelay), c.ms) << c.escdelay;

  // A longer delay still makes Alt+letter of a letter that a short one would part.
  KeyDecoder slow(platform::terminal::TerminalFamily::Xterm, 100);
  slow.Feed("\x1b", 200);
  // The deadline is a point in time, not a remaining span: 200 + 100.
  EXPECT_EQ(slow.Deadline(), 300);
  slow.Feed("w", 260);
  EXPECT_EQ(Take(slow), std::vector{Key(17)});
}

TEST(KeyDecoder, EscIsRecognisedAfterTheEscapeDelay) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 100);
  EXPECT_EQ(decoder.Deadline(), 100 + KeyDecoder::kEscapeDelayMs);
  decoder.Advance(110);
  EXPECT_FALSE(decoder.HasEvent());
  decoder.Advance(130);
  EXPECT_EQ(Take(decoder), std::vector{Key(1, 27)});
  // -1 means that nothing is pending, so no time limit is needed for the next wait.
  EXPECT_EQ(decoder.Deadline(), -1);

  // A letter within the delay makes Alt+letter; one after it is a key of its own, even
  // when nobody looked at the time in between.
  decoder.Feed("\x1b", 200);
  decoder.Feed("w", 210);
  EXPECT_EQ(Take(decoder), std::vector{Key(17)});
  decoder.Feed("\x1b", 300);
  // 40 after the ESC and without an Advance in between, Feed itself must settle the expired ESC
  // before it looks at the w. Otherwise this would become Alt+w.
  decoder.Feed("w", 340);
  EXPECT_EQ(Take(decoder), (std::vector{Key(1, 27), Key(17, 'w')}));
}

// Changed() is what ends a wait for input: something the next poll would tell.
// Pasted text comes as typed keys marked pasted: line ends as Enter, tabs as Tab, every
// UTF-8 character as itself; an escape sequence inside it is dropped, and the markers may
// arrive split.
TEST(KeyDecoder, BracketedPaste) {
  auto Pasted = [](uint8_t code, uint8_t ch) {
    TerminalEvent e = Key(code, ch);
    e.pasted = true;
    return e;
  };
  std::vector<TerminalEvent> expected = {
      Pasted(30, 'a'), Pasted(28, 13), Pasted(28, 13), Pasted(40, 0x84), Pasted(15, 9),
      Pasted(57, ' '), Key(1, 27)};
  EXPECT_EQ(Decode("\x1b[200~a\r\n\n\xc3\xa4\t\x1b[1m \x1b[201~\x1b"), expected);
  auto PastedText = [](char32_t u) {
    TerminalEvent e = Text(u);
    e.pasted = true;
    return e;
  };
  EXPECT_EQ(Decode("\x1b[200~\xe2\x80\x9e\xc5\x81\xe2\x80\x93\xc2\x9b\xe2\x80\x9c\x1b[201~"),
            (std::vector<TerminalEvent>{PastedText(U'\u201E'), PastedText(U'\u0141'),
                                        PastedText(U'\u2013'), PastedText(U'\u201C')}))
      << "„Ł–“ with a C1 control character among them";
  KeyDecoder decoder;
  for (char c : std::string("\x1b[200~a\r\nb\xe2\x82\xac\x1b[201~"))
    decoder.Feed(std::string(1, c), 0);
  decoder.Advance(1000);
  EXPECT_EQ(Take(decoder),
            (std::vector<TerminalEvent>{Pasted(30, 'a'), Pasted(28, 13), Pasted(48, 'b'),
                                        PastedText(U'\u20AC')}));
  // A paste whose end never comes ends with a lone Esc typed by the user.
  EXPECT_EQ(Decode("\x1b[200~a"), std::vector<TerminalEvent>{Pasted(30, 'a')});
  KeyDecoder open;
  open.Feed("\x1b[200~a", 0);
  open.Feed("\x1b", 10);
  open.Advance(1000);
  open.Feed("b", 2000);
  EXPECT_EQ(Take(open), (std::vector<TerminalEvent>{Pasted(30, 'a'), Key(1, 27), Key(48, 'b')}));
}

TEST(LeftButton, AQuickClickIsSeenByOnePoll) {
  platform::terminal::LeftButton button;
  EXPECT_FALSE(button.Poll().buttonDown);
  EXPECT_FALSE(button.Changed());
  button.Press(7, 3);
  // The release must not erase a press that no poll has seen yet, or a click shorter than the gap
  // between two polls would be lost. The next poll reports the button down and the one after it
  // up.
  button.Release();
  EXPECT_TRUE(button.Changed());
  auto seen = button.Poll();
  EXPECT_TRUE(seen.buttonDown);
  EXPECT_EQ(seen.pressColumn, 7);
  EXPECT_EQ(seen.pressRow, 3);
  EXPECT_TRUE(button.Changed());  // the button is up again, unlike that poll said
  EXPECT_FALSE(button.Poll().buttonDown);
  EXPECT_FALSE(button.Changed());
  EXPECT_EQ(button.Poll().pressColumn, 7);  // the last press stays where it was
}

TEST(LeftButton, AHeldButtonIsDownUntilReleased) {
  platform::terminal::LeftButton button;
  button.Press(1, 2);
  EXPECT_TRUE(button.Poll().buttonDown);
  EXPECT_FALSE(button.Changed());  // holding it on is no news
  EXPECT_TRUE(button.Poll().buttonDown);
  button.Release();
  EXPECT_TRUE(button.Changed());
  EXPECT_FALSE(button.Poll().buttonDown);
  button.Press(4, 5);  // two clicks between polls: the later press counts
  button.Release();
  button.Press(6, 7);
  EXPECT_TRUE(button.Changed());
  EXPECT_EQ(button.Poll().pressColumn, 6);
}

}  // namespace
