// F7 searching and F8 printing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_state.h"
#include "editor_fixture.h"

namespace {

using namespace editor_test;
using editor::Editor;

void Search(Session& s, const std::string& text) {
  s.Press(keys::F(7));
  if (!text.empty()) {
    // The field starts with the last text: it is cleared first.
    for (int i = 0; i < 20; ++i) s.Press(keys::Backspace);
    s.Type(text);
  }
  s.Press(keys::Enter);
}

TEST(EditorSearch, FindsOneOccurrenceAfterTheOther) {
  Session s;
  std::vector<std::string> lines = {"ein Haus und ein Haus", "kein haus", std::string(100, '.') + "Haus"};
  for (int i = 0; i < 30; ++i) lines.push_back("nichts");
  lines.push_back("das letzte Haus");
  FillList(lines);
  s.Press(keys::Down);  // a new text is found from the top, also above the cursor
  Search(s, "Haus");
  s.Check([] {
    EXPECT_EQ(editor::CursorLine(), 1u);
    EXPECT_EQ(editor::CursorColumn(), 5u);
  });
  Search(s, "");  // the same text: next in the same line first
  s.Check([] { EXPECT_EQ(editor::CursorColumn(), 18u); });
  Search(s, "");  // case counts: "haus" is passed over; a hit beyond the window
  s.Check([] {
    EXPECT_EQ(editor::CursorLine(), 3u);
    EXPECT_EQ(editor::CursorColumn(), 101u);
    EXPECT_EQ(Editor.WindowColumn, 20);
    EXPECT_EQ(Editor.LeftColumnOffset, 81u);
  });
  Search(s, "");  // far down: the line becomes the window's last row
  s.Check([] {
    EXPECT_EQ(editor::CursorLine(), 34u);
    EXPECT_EQ(Editor.WindowRow, 17);
  });
  Search(s, "");  // no more: the cursor stays, the message shows
  s.Check([] {
    EXPECT_EQ(editor::CursorLine(), 34u);
    EXPECT_EQ(editor::CursorColumn(), 12u);
  });
  // Esc keeps the old text.
  s.Press(keys::F(7)).Press(keys::Esc).Check([] { EXPECT_EQ(Editor.SearchString, "Haus"); });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// The field shows the last text selected: a typed character replaces it, Enter takes it,
// Esc keeps it, Backspace clears it and any other key edits it.
TEST(EditorSearch, TheLastTextIsOfferedSelected) {
  struct Case {
    const char* name;
    std::vector<platform::KeyEvent> keys;
    std::string typed;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"typing replaces", {}, "und", "und"},
      {"Enter takes it", {keys::Enter}, "", "Haus"},
      {"Esc keeps it", {keys::Esc}, "", "Haus"},
      {"Backspace clears", {keys::Backspace}, "ein", "ein"},
      {"End edits it", {keys::End}, "es", "Hauses"},
  };
  for (const Case& c : cases) {
    Session s;
    FillList({"ein Haus und ein Hauses"});
    Search(s, "Haus");
    s.Press(keys::F(7));
    for (const auto& k : c.keys) s.Press(k);
    if (!c.typed.empty()) s.Type(c.typed).Press(keys::Enter);
    s.Check([c] { EXPECT_EQ(Editor.SearchString, c.after) << c.name; });
    s.Press(keys::Esc);
    ASSERT_TRUE(s.Run([] { editor::RunEditor(); })) << c.name;
  }
  Session s;
  FillList({"ein Haus"});
  Search(s, "Haus");
  s.Press(keys::F(7)).Check([] {
    EXPECT_EQ(Session::Text(12, 24, 5), "Haus ");
    EXPECT_EQ(Session::Attr(12, 24), 0x07);  // selected
  });
  s.Press(keys::Esc).Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// Shift+F7 looks for the text before the cursor, in its line first, then line by line up.
TEST(EditorSearch, BackwardFromTheCursor) {
  Session s;
  FillList({"Haus eins", "nichts", "ein Haus und ein Haus"});
  s.Press(keys::Down).Press(keys::Down).Press(keys::End);
  struct Hit {
    size_t line, column;
  };
  const std::vector<Hit> hits = {{3, 18}, {3, 5}, {1, 1}, {1, 1}};  // the last: none left
  bool first = true;
  for (const Hit& h : hits) {
    s.Press(keys::ShiftF(7));
    if (first) s.Type("Haus");
    s.Press(keys::Enter).Check([h] {
      EXPECT_EQ(editor::CursorLine(), h.line);
      EXPECT_EQ(editor::CursorColumn(), h.column);
    });
    first = false;
  }
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// Ctrl+F7 switches to searching without regard to case, umlauts folded as the dictionary
// folds them, in both directions; Ctrl+F7 again makes case count.
TEST(EditorSearch, CtrlF7IgnoresCaseAndUmlauts) {
  Session s;
  FillList({"kein haus", "Die HÄUSER und Öl", "die häuser"});
  constexpr platform::KeyEvent kCtrlF7{platform::key::CtrlF1 + 6, 0};
  Search(s, "häuser");  // case counts: the third line
  s.Check([] { EXPECT_EQ(editor::CursorLine(), 3u); });
  s.Press(kCtrlF7).Press(keys::Up).Press(keys::Up).Press(keys::Home);
  Search(s, "häuser");  // a new text: from the top
  s.Check([] {
    EXPECT_EQ(editor::CursorLine(), 2u);
    EXPECT_EQ(editor::CursorColumn(), 5u);
  });
  s.Press(keys::End);
  s.Press(keys::ShiftF(7)).Type("öL").Press(keys::Enter).Check([] {
    EXPECT_EQ(editor::CursorLine(), 2u);
    EXPECT_EQ(editor::CursorColumn(), 16u);
  });
  s.Press(kCtrlF7).Press(keys::Home);
  Search(s, "öl");  // case counts again: not found, the cursor stays
  s.Check([] {
    EXPECT_EQ(editor::CursorLine(), 2u);
    EXPECT_EQ(editor::CursorColumn(), 1u);
  });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// In UTF-8 lines the hit's column counts characters, not bytes.
TEST(EditorSearch, FindsBehindMultiByteCharacters) {
  Session s;
  FillList({"\u201E\u20AC\u2013 Gr\u00FC\u00DFe \u2026 Gr\u00FC\u00DFe\u201C"});
  Search(s, "Grüße");
  s.Check([] { EXPECT_EQ(editor::CursorColumn(), 5u); });
  Search(s, "");
  s.Check([] { EXPECT_EQ(editor::CursorColumn(), 13u); });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
}

// The search text is typed in UTF-8: in UTF-8 lines any character is found, case folded
// or not (a text with a character CP437 lacks is compared as it is); CP437 lines cannot
// hold such a character, so it is not found there, while the rest still is.
TEST(EditorSearch, TypedTextKeepsEveryCharacter) {
  constexpr platform::KeyEvent kCtrlF7{platform::key::CtrlF1 + 6, 0};
  struct Case {
    Mode mode;
    bool ignoreCase;
    std::string text;
    size_t line, column;  // the hit, or where the cursor stays (1, 1)
  };
  const std::string angebot = "\u201EAngebot\u201C";
  for (const Case& c : std::vector<Case>{
           {Mode::Plain, false, angebot, 2, 8},
           {Mode::Plain, true, angebot, 2, 8},
           {Mode::Plain, false, "Dvo\u0159\u00E1k", 3, 5},
           {Mode::Plain, true, "gr\u00FC\u00DFe", 3, 13},
           {Mode::Translation, false, angebot, 2, 8},
           {Mode::LetterFile, false, angebot, 1, 1},
           {Mode::Translation, false, "Gr\u00FC\u00DFe", 3, 13},
       }) {
    SCOPED_TRACE(c.text);
    Session s;
    PrepareRun({"nichts", "10 \u20AC \u2013 " + angebot + " \u2026", "von Dvo\u0159\u00E1k, Gr\u00FC\u00DFe"},
               c.mode);
    if (c.ignoreCase) s.Press(kCtrlF7);
    Search(s, c.text);
    s.Check([c] {
      EXPECT_EQ(Editor.SearchString, c.text);
      EXPECT_EQ(editor::CursorLine(), c.line);
      EXPECT_EQ(editor::CursorColumn(), c.column);
    });
    s.Press(keys::Esc);
    ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
    state::EditingTranslation = false;
  }
}

// Not found: "Suchtext nicht gefunden." for 1.5 seconds, the cursor where it was.
TEST(EditorSearch, NotFoundSaysSo) {
  Session s;
  FillList({"abc", "def"});
  s.Press(keys::Down);
  int64_t before = 0;
  s.Check([&] { before = s.Devices().now; });
  Search(s, "xyz");
  s.Check([&] {
    EXPECT_EQ(editor::CursorLine(), 2u);
    EXPECT_GE(s.Devices().now - before, 1500);
  });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([&] { editor::RunEditor(); }));
}

TEST(EditorPrint, MarginPageBreaksAndTheFinalFormFeed) {
  Session s;
  state::Settings.PrintMargin = 4;
  FillList({"eins", "\f", "zwei"});
  s.Press(keys::F(8)).Type("x");
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_EQ(s.Devices().printed, "    eins\r\n    \f\r\n    zwei\r\n\f");

  // A margin of 1 prints none; Esc before printing prints nothing.
  state::Settings.PrintMargin = 1;
  s.Devices().printed.clear();
  FillList({"eins"});
  s.Press(keys::F(8)).Press(keys::Esc).Press(keys::F(8)).Type("x").Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_EQ(s.Devices().printed, "eins\r\n\f");
}

// A printer error stops printing with one message 12 and no form feed.
TEST(EditorPrint, AnErrorStopsWithOneMessage) {
  Session s;
  FillList({"eins", "zwei", "drei"});
  s.Press(keys::F(8)).Check([&] { s.Devices().printerFails = true; }).Type("x");
  s.Check([&] {
    s.Devices().printerFails = false;
    int errors = 0;
    for (const auto& tone : s.Tones()) errors += tone.hz == 2000;
    EXPECT_EQ(errors, 1);
  });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_EQ(s.Devices().printed.find('\f'), std::string::npos);
}

TEST(EditorPrint, NothingInALetterFile) {
  Session s;
  state::EditingDictionaryFile = true;
  FillList({"Haus*0s*house"});
  s.Press(keys::F(8)).Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_EQ(s.Devices().printed, "");
}

}  // namespace
