// Saving what the editor loaded: lines the user did not change come back as they were
// read (tabs, own line ends, long lines whole); a changed line that cannot is named in a
// question before anything is written.
#include "editor/line_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor/editor_load.h"
#include "editor_fixture.h"
#include "state/settings.h"

namespace {

using namespace editor_test;

// "Wort Wort …" of `length` characters: shown in three parts of 510, 510 and 80.
std::string Words(size_t length) {
  std::string words;
  while (words.size() < length) words += "Wort ";
  words.resize(length);
  return words;
}

const std::string kLong = Words(1100);

// Line 1 holds a tab, line 2 ends with LF in a CR LF file, line 3 is the long line
// (editor lines 3 to 5), line 4 (editor line 6) has no line end.
const std::string kFile = "a\tb\r\nnur LF\n" + kLong + "\r\nEnde";

// Runs the editor on brief.txt holding `bytes`, goes down `down` lines, runs `keys`,
// saves with F2, answers `answer` ("j", "n" or nothing when no question comes), leaves,
// and returns the file; `question`, when given, receives the screen's question row.
std::string EditAndSave(const std::string& bytes, int down,
                        const std::function<void(Session&)>& keys, const std::string& answer = "",
                        std::string* question = nullptr) {
  Session s;
  s.Dir().Write("brief.txt", bytes);
  state::CurrentFileName = "C:\\brief.txt";
  for (int i = 0; i < down; ++i) s.Press(keys::Down);
  keys(s);
  s.Press(keys::F(2)).Check([question] {
    if (question == nullptr) return;
    for (int row = 0; row < 25; ++row)
      if (Session::Row(row).find("verloren") != std::string::npos) *question = Session::Row(row);
  });
  s.Type(answer).Press(keys::Esc);
  if (answer == "n") s.Type("n");  // "Änderungen sichern ?"
  EXPECT_TRUE(s.Run([] {
    EXPECT_TRUE(editor::LoadEditorText("C:\\brief.txt"));
    editor::RunEditor();
  }));
  return s.Dir().Read("brief.txt");
}

TEST(SavedLayout, LinesTheUserDidNotChangeComeBackAsTheyWereRead) {
  struct Case {
    const char* name;
    int down;
    std::function<void(Session&)> keys;
    std::string expected;
  };
  const std::string head = "a\tb\r\nnur LF\n";
  for (const Case& c : std::initializer_list<Case>{
           {"the last line typed in", 5, [](Session& s) { s.Type("X"); },
            head + kLong + "\r\nXEnde"},
           {"the LF line typed in keeps its LF", 1, [](Session& s) { s.Type("X"); },
            "a\tb\r\nXnur LF\n" + kLong + "\r\nEnde"},
           {"a part of the long line changed: the line stays one", 3,
            [](Session& s) { s.Press(keys::Del); },
            head + kLong.substr(0, 510) + kLong.substr(511) + "\r\nEnde"},
           {"its last part typed in", 4, [](Session& s) { s.Type("X"); },
            head + kLong.substr(0, 1020) + "X" + kLong.substr(1020) + "\r\nEnde"},
           {"Enter in a part breaks the line there only", 3,
            [](Session& s) { s.Press(keys::Right).Press(keys::Enter); },
            head + kLong.substr(0, 511) + "\r\n" + kLong.substr(511) + "\r\nEnde"},
           {"a part deleted: the rest stays one line", 3, [](Session& s) { s.Press(keys::CtrlY); },
            head + kLong.substr(0, 510) + kLong.substr(1020) + "\r\nEnde"},
           {"Del at the end of the long line joins the next", 4,
            [](Session& s) { s.Press(keys::End).Press(keys::Del); }, head + kLong + "Ende"},
           {"Enter at the end of the LF line: the LF ends the new line", 1,
            [](Session& s) { s.Press(keys::End).Press(keys::Enter).Type("neu"); },
            "a\tb\r\nnur LF\r\nneu\n" + kLong + "\r\nEnde"},
       }) {
    EXPECT_EQ(EditAndSave(kFile, c.down, c.keys), c.expected) << c.name;
  }
}

// A changed line that held tabs or characters CP437 lacks cannot come back as it was:
// the save asks first, naming the editor's line numbers; "n" writes nothing.
TEST(SavedLayout, AChangedLineThatLosesTabsOrCharactersIsNamedFirst) {
  struct Case {
    const char* name;
    std::string bytes;
    int down;
    std::string question;  // empty: none
    std::string saved;     // after "j"
    std::string typed = "X";
  };
  for (const Case& c : std::initializer_list<Case>{
           {"a tab", "eins\r\nzwei\tdrei\r\n", 1, "Zeile 2: Tabs/Zeichen gehen verloren.",
            "eins\r\nXzwei        drei\r\n"},
           {"the euro sign of a UTF-8 text is kept", "Preis: 5 \xe2\x82\xac\nzwei\n", 0, "",
            "XPreis: 5 \xe2\x82\xac\nzwei\n"},
           {"a malformed byte of a UTF-8 text", "Preis: 5 \xe2\x82\xac \xff\nK\xc3\xb6ln \xe2\x80\x93 gr\xc3\xbcn\n", 0,
            "Zeile 1: Tabs/Zeichen gehen verloren.",
            "XPreis: 5 \xe2\x82\xac \xef\xbf\xbd\nK\xc3\xb6ln \xe2\x80\x93 gr\xc3\xbcn\n"},
           {"a character CP437 lacks typed into a CP437 text", "Gr\x81\xe1" "e\r\nzwei\r\n", 1,
            "Zeile 2: Tabs/Zeichen gehen verloren.", "Gr\x81\xe1" "e\r\nX?zwei\r\n",
            "X\U0001F600"},
           {"a part of a long line with a tab", "\t" + kLong, 2,
            "Zeile 1, 2, 3: Tabs/Zeichen gehen verloren.",
            std::string(8, ' ') + kLong.substr(0, 1010) + "X" + kLong.substr(1010)},
           {"another line than the tab's", "eins\tzwei\r\ndrei\r\n", 1, "",
            "eins\tzwei\r\nXdrei\r\n"},
       }) {
    auto typeX = [&c](Session& s) { s.Type(c.typed); };
    std::string question;
    if (!c.question.empty()) {
      EXPECT_EQ(EditAndSave(c.bytes, c.down, typeX, "n", &question), c.bytes) << c.name;
      EXPECT_NE(question.find(c.question), std::string::npos) << c.name << "\n" << question;
    }
    question.clear();
    EXPECT_EQ(EditAndSave(c.bytes, c.down, typeX, c.question.empty() ? "" : "j", &question),
              c.saved)
        << c.name;
    EXPECT_EQ(question.empty(), c.question.empty()) << c.name << "\n" << question;
  }
}

// Keys that leave a line's text as it was (Del behind the end of the last line, Del
// joining an empty line to it, Enter at its end) keep the line as it was read: no
// question, the tab kept.
TEST(SavedLayout, ALineThatKeepsItsTextStaysAsItWasRead) {
  struct Case {
    const char* name;
    std::string bytes;
    int down;
    std::function<void(Session&)> keys;
    std::string saved;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"Del behind the last line", "eins\r\nzwei\tdrei", 1,
            [](Session& s) { s.Press(keys::End).Press(keys::Del); }, "eins\r\nzwei\tdrei"},
           {"an empty line joined to it", "a\tb\r\n\nc", 0,
            [](Session& s) { s.Press(keys::End).Press(keys::Del); }, "a\tb\nc"},
           {"Enter at its end", "a\tb\nc", 0,
            [](Session& s) { s.Press(keys::End).Press(keys::Enter).Type("neu"); }, "a\tb\nneu\nc"},
       }) {
    EXPECT_EQ(EditAndSave(c.bytes, c.down, c.keys), c.saved) << c.name;
  }
}

TEST(SavedLayout, TheQuestionNamesAsManyLinesAsFitAndSaysWhenThereAreMore) {
  EXPECT_EQ(editor::UnkeptLinesQuestion({7}),
            "Zeile 7: Tabs/Zeichen gehen verloren. Trotzdem speichern ?");
  std::vector<size_t> many;
  for (size_t n = 1000; n < 1100; ++n) many.push_back(n);
  std::string question = editor::UnkeptLinesQuestion(many);
  EXPECT_LE(question.size(), 72u);
  EXPECT_EQ(question.rfind("Zeile 1000, 1001", 0), 0u) << question;
  EXPECT_NE(question.find(", ...: Tabs"), std::string::npos) << question;
}

// A translation made with all alternatives in brackets holds lines over 510
// characters: shown in parts no group is split (so Ctrl+A works in each), and leaving
// after a choice writes the draft back with its own lines.
TEST(SavedLayout, ALongTranslationLineKeepsItsGroupsAndComesBackWhole) {
  Session s;
  std::string line;
  while (line.size() < 1000) line += "das [Haus/Geb\x84ude/Heim] ist ";
  const std::string draft = "Anfang\r\n" + line + "\r\nEnde";
  s.Dir().Write("varomik.tmp", draft);
  state::TranslationExists = true;
  state::TranslationResumable = false;
  state::Settings.SelectionMode = state::selection::All;
  std::vector<std::string> parts;
  s.Check([&] {
    for (const std::string& part : ListTexts()) parts.push_back(Cp(part));
  });
  // In the second part, on the first alternative of its first group.
  s.Press(keys::Down).Press(keys::Down).Check([] {
    editor::MoveCursorToColumn(editor::CursorLineText().find('[') + 2);
  });
  s.Press(Ctrl('a')).Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::EditTranslation(); }));
  ASSERT_GE(parts.size(), 4u);
  for (const std::string& part : parts) {
    EXPECT_LE(part.size(), 510u);
    // Every group that opens in a part closes in it.
    size_t open = 0;
    for (char c : part) {
      if (c == '[') ++open;
      if (c == ']') --open;
      EXPECT_LE(open, 1u) << part;
    }
    EXPECT_EQ(open, 0u) << part;
  }
  size_t group = parts[2].find('[');
  ASSERT_NE(group, std::string::npos);
  std::string chosen = line;
  size_t at = parts[1].size() + group;
  chosen.replace(at, chosen.find(']', at) + 1 - at, "Haus");
  // An older translation file in CP437 goes back in UTF-8.
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), Utf("Anfang\r\n" + chosen + "\r\nEnde"));
  EXPECT_EQ(parts[1] + parts[2], line.substr(0, parts[1].size() + parts[2].size()));
}

}  // namespace

namespace {

// A text with every kind of character: typographic quotes and dashes, €, Latin Extended,
// Greek, Cyrillic, CJK, emoji, combining accents, a byte-order mark, CR LF and LF ends, a
// tab and a byte that is no UTF-8. One plain line is typed in; every other line comes
// back byte for byte, and no question comes.
TEST(SavedLayout, EveryKindOfCharacterSurvivesAnEditOfAnotherLine) {
  const std::string utf8 =
      "\xEF\xBB\xBF\u201EDas Programm l\u00E4uft \u2013 10 \u20AC g\u00FCnstiger\u201C \u2026\r\n"
      "Dvo\u0159\u00E1k, \u0141\u00F3d\u017A, \u00C5ngstr\u00F6m, \u1E9E\n"
      "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC \u0438 \u0420\u0443\u0441\u0441\u043A\u0438\u0439\r\n"
      "\u6F22\u5B57\u304B\u306A \U0001F600\U0001F389\r\n"
      "e\u0301te\u0301 a\u0308\r\n"
      "plain line\r\n"
      "stray \xFF byte\tand a tab\r\n"
      "\u201Aeinfach\u2018 \u2014 \u201Edoppelt\u201C";
  std::string expected = utf8;
  expected.replace(expected.find("plain line"), 10, "Xplain line");
  EXPECT_EQ(EditAndSave(utf8, 5, [](Session& s) { s.Type("X"); }), expected);

  // The same kinds of character that Windows-1252 has, in its bytes.
  const std::string windows1252 =
      "\x84" "Das Programm l\xE4" "uft \x96 10 \x80 g\xFCnstiger\x93 \x85\r\n"
      "\xC5ngstr\xF6m, \xDF, \xE9t\xE9\n"
      "plain line\r\n"
      "\x82" "einfach\x91 \x97 \x84" "doppelt\x93\tTab\r\n";
  expected = windows1252;
  expected.replace(expected.find("plain line"), 10, "Xplain line");
  EXPECT_EQ(EditAndSave(windows1252, 2, [](Session& s) { s.Type("X"); }), expected);

  // The edited line itself keeps every character it held, and the typed ones too: no
  // question comes, only the edit differs.
  auto lineStart = [](const std::string& text, int line) {
    size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (int n = 0; n < line; ++n) at = text.find('\n', at) + 1;
    return at;
  };
  const std::string typed = "X\u201E\u2013\u20AC\u2026\u201C";
  for (int line : {0, 1, 2, 3, 4, 7}) {
    expected = utf8;
    expected.insert(lineStart(utf8, line), typed);
    EXPECT_EQ(EditAndSave(utf8, line, [&](Session& s) { s.Type(typed); }), expected) << line;
  }
  for (int line : {0, 1}) {
    expected = windows1252;
    expected.insert(lineStart(windows1252, line), "X\x84\x96\x80\x85\x93");
    EXPECT_EQ(EditAndSave(windows1252, line, [&](Session& s) { s.Type(typed); }), expected)
        << line;
  }
}

}  // namespace
