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
