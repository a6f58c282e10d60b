// The editing keys of every mode, as a table of (mode, text, cursor, key) → (text,
// cursor, KeysChanged, TextModified), each run through the editor's own event loop.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"

namespace {

using namespace editor_test;
using editor::Editor;

// Plays table rows one at a time through the real editor loop and compares what it held after a
// single key with what the row expects. ExpectKeys hands each row to RunKey, which loads the text,
// queues the cursor placement, the key and a snapshot, and only then starts the editor. The line
// list, the mode flags and the editor state are globals shared by the rows, so RunKey also checks
// that leaving the editor clears the list and the flags. The last test drives a session directly,
// because it looks at the status line between keys.
struct Case {
  // Added to the failure messages, since the rows share the same assertions and a line number
  // alone would not tell them apart.
  const char* name;
  Mode mode;
  std::vector<std::string> lines;
  // Both count from 1, and a column counts characters, not bytes. The column one past the text is
  // valid: in "abc", column 4 is the place behind the end.
  size_t line, column;  // where the cursor starts
  platform::KeyEvent key;
  // Written in UTF-8 for all modes, because ListTexts converts the CP437 lines back before they
  // are compared.
  std::vector<std::string> after;
  size_t afterLine, afterColumn;
  // modified does not mean that the text differs: rows whose editing key is refused, such as a
  // character typed into a full line, still expect true, while the rows that only move the cursor
  // expect false. keysChanged is expected for edits in the key part of a letter file line, and
  // also for Enter in plain text.
  bool keysChanged, modified;
  // Comes last and has a default, so that only the overwrite rows need to spell out a value.
  bool insertMode = true;
};

std::string Repeat(char c, size_t n) { return std::string(n, c); }

// Runs one key in the editor and returns what the editor held afterwards.
Seen RunKey(const Case& c) {
  Session s;
  // Has to precede the run, as the mode decides whether the lines are stored as UTF-8 or as CP437.
  PrepareRun(c.lines, c.mode);
  Seen seen;
  // Queued, not executed here: PlaceCursor moves the cursor of a running editor, so this has to
  // wait until RunEditor is active.
  s.Check([&] {
    PlaceCursor(c.line, c.column);
    Editor.InsertMode = c.insertMode;
  });
  // The snapshot must come before the flag is cleared, or modified would read false for all rows.
  // Clearing it lets the following Esc leave without the question about saving, which would
  // otherwise wait for an answer.
  s.Press(c.key).Check(Capture(seen)).Check([] { state::TextModified = false; });
  s.Press(keys::Esc);
  // The queued steps run inside this call, so seen is filled only once it returns; the lambdas
  // hold references to seen and c, which both outlive it.
  EXPECT_TRUE(s.Run([] { editor::RunEditor(); })) << c.name;
  // Leaving the editor empties the list, which is why the text is compared from the snapshot and
  // not from the list afterwards.
  EXPECT_TRUE(SharedLineList.IsEmpty());
  // The editor also resets the mode flags on its way out, so a letter file row does not turn the
  // next run into one.
  EXPECT_FALSE(state::EditingTranslation || state::EditingDictionaryFile);
  return seen;
}

// The checks are EXPECTs, so a wrong row is reported and the remaining rows still run.
void ExpectKeys(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    Seen seen = RunKey(c);
    // Compares the whole text, so a line added or lost elsewhere is noticed as well.
    EXPECT_EQ(seen.lines, c.after) << c.name;
    EXPECT_EQ(seen.line, c.afterLine) << c.name;
    EXPECT_EQ(seen.column, c.afterColumn) << c.name;
    EXPECT_EQ(seen.keysChanged, c.keysChanged) << c.name;
    EXPECT_EQ(seen.modified, c.modified) << c.name;
  }
}

// In a letter file line the key is what stands before the first star. In "Haus*0s*house" typing at
// column 5 gives "Hause*0s*house" and changes the key, while typing at column 9 lands before
// "house" and does not. Removing the first star counts as a key change, and a line without a star
// is treated as all key.
TEST(EditorKeys, Table) {
  // A line holds at most 510 characters, so column 511 is the place behind the end of this one.
  // The limit also refuses a tab in a line of 502, as 502 + 9 = 511, and a join of 300 + 300.
  const std::string full = Repeat('a', 510);
  // A page break is a line of its own holding just this character, so Ctrl+Enter at column 3 of
  // "abcd" makes three lines and puts the cursor on the third.
  const std::string ff = "\f";
  // In overwrite mode Tab replaces nine places: from column 3 of "abcdefghijklmnop" it blanks c to
  // k, columns 3 to 11, and stops at column 12 on the l. Ctrl+W takes one neighbouring blank along
  // with the word, so "rotes Haus" becomes "rotes" with the cursor behind it at column 6, but it
  // leaves brackets standing. Ctrl+Right stops on the next blank in plain text, and on the star in
  // the letter file row, passing over the slash.
  ExpectKeys({
           {"insert", Mode::Plain, {"abc"}, 1, 2, platform::TypedKey('X'), {"aXbc"}, 1, 3, false,
            true},
           {"overwrite", Mode::Plain, {"abc"}, 1, 2, platform::TypedKey('X'), {"aXc"}, 1, 3,
            false, true, false},
           {"overwrite behind the end appends", Mode::Plain, {"abc"}, 1, 4,
            platform::TypedKey('X'), {"abcX"}, 1, 5, false, true, false},
           {"a full line takes nothing", Mode::Plain, {full}, 1, 1, platform::TypedKey('X'),
            {full}, 1, 1, false, true},
           {"a full line takes nothing in overwrite", Mode::Plain, {full}, 1, 511,
            platform::TypedKey('X'), {full}, 1, 511, false, true, false},
           {"enter splits", Mode::Plain, {"abcd"}, 1, 3, keys::Enter, {"ab", "cd"}, 2, 1, true,
            true},
           {"ctrl+enter in the middle", Mode::Plain, {"abcd"}, 1, 3, keys::CtrlEnter,
            {"ab", ff, "cd"}, 3, 1, false, true},
           {"ctrl+enter at column 1", Mode::Plain, {"abcd"}, 1, 1, keys::CtrlEnter,
            {ff, "abcd"}, 2, 1, false, true},
           {"no page break in a letter file", Mode::LetterFile, {"ab*0s*x"}, 1, 3,
            keys::CtrlEnter, {"ab*0s*x"}, 1, 3, false, true},
           {"backspace", Mode::Plain, {"abc"}, 1, 3, keys::Backspace, {"ac"}, 1, 2, false, true},
           {"backspace at column 1 joins nothing", Mode::Plain, {"a", "b"}, 2, 1,
            keys::Backspace, {"a", "b"}, 2, 1, false, true},
           {"tab inserts nine blanks", Mode::Plain, {"abc"}, 1, 2, keys::Tab,
            {"a" + Repeat(' ', 9) + "bc"}, 1, 11, false, true},
           {"tab overwrites nine places", Mode::Plain, {"abcdefghijklmnop"}, 1, 3, keys::Tab,
            {"ab" + Repeat(' ', 9) + "lmnop"}, 1, 12, false, true, false},
           {"tab beyond 510 is ignored", Mode::Plain, {Repeat('a', 502)}, 1, 1, keys::Tab,
            {Repeat('a', 502)}, 1, 1, false, true},
           {"no tab in a letter file", Mode::LetterFile, {"ab*0s*x"}, 1, 1, keys::Tab,
            {"ab*0s*x"}, 1, 1, false, true},
           {"ctrl+w keeps the brackets", Mode::Plain, {"(Haus)"}, 1, 3, Ctrl('w'), {"()"}, 1, 2,
            false, true},
           {"ctrl+w takes the blank before", Mode::Plain, {"rotes Haus"}, 1, 7, Ctrl('w'),
            {"rotes"}, 1, 6, false, true},
           {"ctrl+w at the start takes the blank after", Mode::Plain, {"Haus und"}, 1, 1,
            Ctrl('w'), {"und"}, 1, 1, false, true},
           {"ctrl+w on a blank", Mode::Plain, {"a b"}, 1, 2, Ctrl('w'), {"a b"}, 1, 2, false,
            true},
           {"ctrl+w behind the end", Mode::Plain, {"Haus"}, 1, 5, Ctrl('w'), {"Haus"}, 1, 5,
            false, true},
           {"ctrl+w on a key", Mode::LetterFile, {"Haus*0s*house"}, 1, 2, Ctrl('w'),
            {"*0s*house"}, 1, 1, true, true},
           {"ctrl+y empties the only line", Mode::Plain, {"abc"}, 1, 2, Ctrl('y'), {""}, 1, 1,
            false, true},
           {"ctrl+y on the last line moves up", Mode::Plain, {"a", "b"}, 2, 2, Ctrl('y'), {"a"},
            1, 1, false, true},
           {"del joins", Mode::Plain, {"ab", "cd"}, 1, 3, keys::Del, {"abcd"}, 1, 3, false, true},
           {"del on a page break pulls the next line up", Mode::Plain, {ff, "cd"}, 1, 1,
            keys::Del, {"cd"}, 1, 1, false, true},
           {"del join beyond 510 is refused", Mode::Plain, {Repeat('a', 300), Repeat('b', 300)},
            1, 301, keys::Del, {Repeat('a', 300), Repeat('b', 300)}, 1, 301, false, true},
           {"del removes a character", Mode::Plain, {"abc"}, 1, 1, keys::Del, {"bc"}, 1, 1,
            false, true},
           {"del on the first star", Mode::LetterFile, {"Haus*0s*house"}, 1, 5, keys::Del,
            {"Haus0s*house"}, 1, 5, true, true},
           {"backspace on the first star", Mode::LetterFile, {"Haus*0s*house"}, 1, 6,
            keys::Backspace, {"Haus0s*house"}, 1, 5, true, true},
           {"typing in the key", Mode::LetterFile, {"Haus*0s*house"}, 1, 5,
            platform::TypedKey('e'), {"Hause*0s*house"}, 1, 6, true, true},
           {"typing in a translation", Mode::LetterFile, {"Haus*0s*house"}, 1, 9,
            platform::TypedKey('e'), {"Haus*0s*ehouse"}, 1, 10, false, true},
           {"typing in a line without star", Mode::LetterFile, {"Haus"}, 1, 5,
            platform::TypedKey('e'), {"Hause"}, 1, 6, true, true},
           {"down onto a shorter line", Mode::Plain, {"abcdef", "ab"}, 1, 6, keys::Down,
            {"abcdef", "ab"}, 2, 3, false, false},
           // Window column 72 with 29 columns scrolled out: the short line's end lies left
           // of the window, which scrolls (no unsigned wrap to column 101).
           {"down from a scrolled long line onto a short one", Mode::Plain,
            {Repeat('x', 100), "ab"}, 1, 101, keys::Down, {Repeat('x', 100), "ab"}, 2, 3, false,
            false},
           {"right behind the end", Mode::Plain, {"ab"}, 1, 3, keys::Right, {"ab"}, 1, 3, false,
            false},
           {"end behind the end", Mode::Plain, {"ab"}, 1, 3, keys::End, {"ab"}, 1, 3, false,
            false},
           {"end of a long line", Mode::Plain, {Repeat('x', 100)}, 1, 1, keys::End,
            {Repeat('x', 100)}, 1, 101, false, false},
           {"ctrl+right to the next blank", Mode::Plain, {"ab cd ef"}, 1, 1, keys::CtrlRight,
            {"ab cd ef"}, 1, 3, false, false},
           {"ctrl+left to the last blank", Mode::Plain, {"ab cd ef"}, 1, 8, keys::CtrlLeft,
            {"ab cd ef"}, 1, 6, false, false},
           {"ctrl+right in a letter file to the star", Mode::LetterFile, {"a/b*0s*c/d"}, 1, 1,
            keys::CtrlRight, {"a/b*0s*c/d"}, 1, 4, false, false},
           {"home", Mode::Plain, {"abc"}, 1, 3, keys::Home, {"abc"}, 1, 1, false, false},
           {"ctrl+a outside translation mode", Mode::Plain, {"[a/b]"}, 1, 2, Ctrl('a'),
            {"[a/b]"}, 1, 2, false, true},
           {"a character CP437 lacks goes into a plain text", Mode::Plain, {"ab"}, 1, 2,
            platform::TypedText(U'\u20AC'), {"a\u20ACb"}, 1, 3, false, true},
           {"a character CP437 lacks goes into a translation", Mode::Translation, {"ab"}, 1, 2,
            platform::TypedText(U'\u20AC'), {"a\u20ACb"}, 1, 3, false, true},
           // Its CP437 byte is the one that also marks "no key".
           {"a no-break space goes into a plain text", Mode::Plain, {"10km"}, 1, 3,
            platform::TypedText(U'\u00A0'), {"10\u00A0km"}, 1, 4, false, true},
           {"a no-break space goes into a translation", Mode::Translation, {"10km"}, 1, 3,
            platform::TypedText(U'\u00A0'), {"10\u00A0km"}, 1, 4, false, true},
       });
}

// The same keys on the UTF-8 lines of a plain text: every column is one character,
// however many bytes it takes, and no key leaves part of a character behind.
TEST(EditorKeys, MultiByteCharactersAreOneColumnEach) {
  // Three and four bytes in UTF-8, yet one column each.
  const std::string euro = "\u20AC", smiley = "\U0001F600";
  // Repeat takes a single char and cannot repeat a character of several bytes.
  auto times = [](const std::string& text, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += text;
    return out;
  };
  // The limit counts characters: 510 euro signs are 1530 bytes and full, while 509 still take one
  // more at column 510. Tab at column 2 overwrites the nine euro signs in columns 2 to 10 and
  // leaves the tenth at column 11, where the cursor stops. Ctrl+Right from the start of the first
  // name reaches column 7, the blank after six characters, although two of them take two bytes.
  // The typed key 0x81 is the CP437 code of ü and has to arrive in the line as UTF-8.
  ExpectKeys({
           {"typing behind an emoji", Mode::Plain, {smiley + "b"}, 1, 2, platform::TypedKey('x'),
            {smiley + "xb"}, 1, 3, false, true},
           {"typing an umlaut", Mode::Plain, {"Gre"}, 1, 3, platform::TypedKey(0x81),
            {"Gr\u00FCe"}, 1, 4, false, true},
           {"overwriting a euro sign", Mode::Plain, {"a" + euro + "b"}, 1, 2,
            platform::TypedKey('x'), {"axb"}, 1, 3, false, true, false},
           {"backspace behind a euro sign", Mode::Plain, {"a" + euro + "b"}, 1, 3,
            keys::Backspace, {"ab"}, 1, 2, false, true},
           {"del on an emoji", Mode::Plain, {"a" + smiley + "b"}, 1, 2, keys::Del, {"ab"}, 1, 2,
            false, true},
           {"del behind the end joins", Mode::Plain, {"\u201Ea", "b\u201C"}, 1, 3, keys::Del,
            {"\u201Eab\u201C"}, 1, 3, false, true},
           {"enter behind a dash", Mode::Plain, {"a\u2013b"}, 1, 3, keys::Enter,
            {"a\u2013", "b"}, 2, 1, true, true},
           {"end behind three euro signs", Mode::Plain, {times(euro, 3)}, 1, 1, keys::End,
            {times(euro, 3)}, 1, 4, false, false},
           {"ctrl+right over a name", Mode::Plain, {"Dvo\u0159\u00E1k \u0141\u00F3d\u017A"}, 1,
            1, keys::CtrlRight, {"Dvo\u0159\u00E1k \u0141\u00F3d\u017A"}, 1, 7, false, false},
           {"ctrl+left over a name", Mode::Plain, {"\u0141\u00F3d\u017A Dvo\u0159\u00E1k"}, 1,
            11, keys::CtrlLeft, {"\u0141\u00F3d\u017A Dvo\u0159\u00E1k"}, 1, 5, false, false},
           {"ctrl+w takes the whole name", Mode::Plain, {"Dvo\u0159\u00E1k spielt"}, 1, 4,
            Ctrl('w'), {"spielt"}, 1, 1, false, true},
           {"ctrl+y", Mode::Plain, {euro, "b"}, 1, 1, Ctrl('y'), {"b"}, 1, 1, false, true},
           {"tab overwrites nine characters", Mode::Plain, {"a" + times(euro, 10) + "b"}, 1, 2,
            keys::Tab, {"a" + Repeat(' ', 9) + euro + "b"}, 1, 11, false, true, false},
           {"510 characters are full however long in bytes", Mode::Plain, {times(euro, 510)}, 1,
            511, platform::TypedKey('x'), {times(euro, 510)}, 1, 511, false, true},
           {"the 510th character still goes in", Mode::Plain, {times(euro, 509)}, 1, 510,
            platform::TypedText(U'\u20AC'), {times(euro, 510)}, 1, 511, false, true},
           {"del join beyond 510 characters is refused", Mode::Plain,
            {times(euro, 300), times(euro, 300)}, 1, 301, keys::Del,
            {times(euro, 300), times(euro, 300)}, 1, 301, false, true},
       });
}

}  // namespace

namespace {

// A typed or pasted character that the lines cannot hold (the CP437 lines of a letter
// file) is named on the status line, the text stays as it was, the keys after it still
// arrive, and the next key brings the status line back.
TEST(EditorKeys, ACharacterTheLinesCannotHoldIsNamed) {
  Session s;
  // Letter file mode is what makes the euro sign impossible here, as CP437 has no code for it; the
  // plain text rows above accept it.
  PrepareRun({""}, Mode::LetterFile);
  // The message is checked before another key is sent, because the next key removes it.
  s.Type("10 \u20AC").Check([] {
    EXPECT_NE(Session::Row(24).find("\"\u20AC\" (U+20AC) nicht darstellbar !"),
              std::string::npos)
        << Session::Dump();
  });
  // One key proves two things: it lands directly behind "10 ", so the refused character left
  // nothing in the line, and it clears the message.
  s.Type("x").Check([] {
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"10 x"});
    EXPECT_EQ(Session::Row(24).find("ERROR"), std::string::npos) << Session::Dump();
  });
  // TextModified is not reset here as it is in RunKey, so Esc asks about saving and the "n"
  // answers it.
  s.Press(keys::Esc).Type("n");  // the letter file is not saved
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

}  // namespace
