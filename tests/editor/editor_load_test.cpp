// Loading a text into the editor and saving it back: nothing is lost.
#include "editor/editor_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "editor/editor_save.h"
#include "editor_fixture.h"
#include "platform/memory.h"
#include "platform/text_encoding.h"

namespace {

using namespace editor_test;

std::vector<std::string> RawLines() {
  std::vector<std::string> texts;
  for (SharedLineList.GoFirst(); !SharedLineList.AtEnd(); SharedLineList.GoNext())
    texts.push_back(SharedLineList.CurrentText());
  return texts;
}

// A continuation record of the text translation, as it stands at the end of "varomik.tmp".
const std::string kRecord =
    "\x1b" "1\r\nC:\\t.txt\r\nFALSE\r\nTRUE\r\n is red\r\nthe car is red\r\n\r\n\r\n \r\n"
    "8\r\n14\r\n \r\ncar\r\n\r\nis\r\nist\r\nred\r\nrot\r\n";

TEST(LoadEditorText, Cases) {
  struct Case {
    const char* name;
    std::string bytes;
    editor::LoadScope scope;
    std::vector<std::string> lines;
  };
  const auto whole = editor::LoadScope::WholeFile;
  const auto translation = editor::LoadScope::TextBeforeContinuationRecord;
  for (const Case& c : std::initializer_list<Case>{
           {"empty", "", whole, {""}},
           {"tabs become eight blanks", "a\tb", whole, {"a        b"}},
           {"a line beginning with ESC is text", "eins\r\n\x1b[31mrot\r\nzwei", whole,
            {"eins", "\x1b[31mrot", "zwei"}},
           {"the translation ends at its record", "eins\r\n\x1b[31mzwei\r\n" + kRecord,
            translation, {"eins", "\x1b[31mzwei"}},
           {"a record alone", kRecord, translation, {""}},
           {"a line with ESC alone is no record", "eins\r\n\x1b" "1\r\nrest\r\n", translation,
            {"eins", "\x1b" "1", "rest"}},
           {"Ctrl+Z inside the text is a character", "a\x1a" "b\r\nc\x1a\r\n", whole,
            {"a\x1a" "b", "c"}},
           {"CR, LF and CR LF end lines", "a\rb\nc\r\nd", whole, {"a", "b", "c", "d"}},
           {"UTF-8 stays", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac", whole,
            {"Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac"}},
           {"CP437 is read into UTF-8", "Gr\x81\xe1" "e", whole, {"Gr\xc3\xbc\xc3\x9f" "e"}},
           {"Windows-1252 is read into UTF-8", "\x84" "Gr\xfc\xdf" "e\x93 \x96 \x80", whole,
            {"\xe2\x80\x9eGr\xc3\xbc\xc3\x9f" "e\xe2\x80\x9c \xe2\x80\x93 \xe2\x82\xac"}},
           {"a malformed byte is shown as U+FFFD", "Gr\xc3\xbc\xc3\x9f" "e aus K\xc3\xb6ln, sch\xc3\xb6n \xff",
            whole, {"Gr\xc3\xbc\xc3\x9f" "e aus K\xc3\xb6ln, sch\xc3\xb6n \xef\xbf\xbd"}},
           {"a translation is UTF-8", "Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac", translation,
            {"Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac"}},
           {"an older translation in CP437", "Gr\x81\xe1" "e", translation, {"Gr\xc3\xbc\xc3\x9f" "e"}},
           {"a translation keeps a byte of its source that is no UTF-8",
            "Gr\xc3\xbc\xc3\x9f" "e aus K\xc3\xb6ln, sch\xc3\xb6n \xff", translation,
            {"Gr\xc3\xbc\xc3\x9f" "e aus K\xc3\xb6ln, sch\xc3\xb6n \xef\xbf\xbd"}},
       }) {
    Session s;
    s.Dir().Write("t.txt", c.bytes);
    ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt", c.scope)) << c.name;
    EXPECT_EQ(RawLines(), c.lines) << c.name;
  }
}

// A line longer than 510 characters is broken at its last blank within the limit, or
// hard where it has none; the user is told.
TEST(LoadEditorText, LongLinesAreBrokenNeverCut) {
  Session s;
  std::string words;
  while (words.size() < 700) words += "Wort ";
  std::string hard(1100, 'x');
  s.Dir().Write("t.txt", words + "\r\n\t" + hard);
  ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt"));
  std::vector<std::string> lines = RawLines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], words.substr(0, 510));  // 510 is a multiple of the five characters
  EXPECT_EQ(lines[1], words.substr(510));
  EXPECT_EQ(lines[2], "        ");  // the tab's blanks are the last blank within 510
  EXPECT_EQ(lines[3], hard.substr(0, 510));
  EXPECT_EQ(lines[4], hard.substr(510, 510));
  EXPECT_EQ(lines[5], hard.substr(1020));
  EXPECT_NE(editor::LoadedText.notice.find("umbrochen"), std::string::npos);
}

// A group of alternatives "[…]" is never split between two parts.
TEST(LoadEditorText, LongLinesBreakOutsideBracketGroups) {
  struct Case {
    const char* name;
    std::string line;
    size_t firstPart;
  };
  const std::string group = "[zu Hause/daheim/im Haus]";
  for (const Case& c : std::initializer_list<Case>{
           {"a group across the limit goes whole into the next part",
            std::string(495, 'x') + " " + group + " rest", 496},
           {"before a group that no blank precedes", std::string(500, 'y') + group, 500},
           {"a blank behind a closed group", std::string(480, 'z') + group + " " + group, 506},
           {"a group longer than the limit is broken at its last blank",
            "[" + std::string(300, 'a') + " " + std::string(300, 'b') + "]", 302},
       }) {
    Session s;
    s.Dir().Write("t.txt", c.line);
    ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt")) << c.name;
    std::vector<std::string> lines = RawLines();
    ASSERT_EQ(lines.size(), 2u) << c.name;
    EXPECT_EQ(lines[0], c.line.substr(0, c.firstPart)) << c.name;
    EXPECT_EQ(lines[1], c.line.substr(c.firstPart)) << c.name;
  }
}

TEST(LoadEditorText, Refusals) {
  Session s;
  // A missing file: message 1.
  EXPECT_FALSE(editor::LoadEditorText("C:\\fehlt.txt"));
  EXPECT_EQ(Session::Text(9, 24, 28), "Textdatei nicht auffindbar !");
  // NUL bytes: refused, never cut.
  s.Dir().Write("bin.dat", std::string("ab\0cd", 5));
  EXPECT_FALSE(editor::LoadEditorText("C:\\bin.dat"));
  EXPECT_TRUE(SharedLineList.IsEmpty());
  EXPECT_NE(Session::Row(24).find("Nullzeichen"), std::string::npos);
  // Memory short: message 3, the list empty.
  std::string many;
  for (int i = 0; i < 2000; ++i) many += "eine Zeile\r\n";
  s.Dir().Write("lang.txt", many);
  platform::SetHeapBudget(platform::HeapInUse() + 20000);
  EXPECT_FALSE(editor::LoadEditorText("C:\\lang.txt"));
  platform::ResetMemoryBudget();
  EXPECT_EQ(Session::Text(9, 24, 30), "Datei zu lang zum Bearbeiten !");
  EXPECT_TRUE(SharedLineList.IsEmpty());
  // A device never ends, a FIFO without a writer would wait for ever: no texts.
  for (const std::string& name : s.Dir().MakeSpecialFiles()) {
    EXPECT_FALSE(editor::LoadEditorText(name)) << name;
    EXPECT_EQ(Session::Text(9, 24, 43), "Keine Textdatei (Gerät, FIFO oder Socket) !") << name;
    EXPECT_TRUE(SharedLineList.IsEmpty()) << name;
  }
}

// A large file is read in windows of a power of two bytes: whatever falls on a window's
// edge (a CR LF, a CR alone, a character of several bytes) is read as in a small file,
// and what only the whole file can decide (a malformed byte, a NUL, a closing Ctrl+Z far
// behind the first window) is decided as in a small file.
TEST(LoadEditorText, ALargeFileReadsAsASmallOne) {
  const std::string filler = "Der Garten liegt am See und die Katze springt.\r\n";
  // Lines up to `size` bytes, and a start of a line `pad`, then `piece` straddling that
  // point by `shift` bytes.
  auto around = [&](size_t size, const std::string& piece, size_t shift, std::string& pad) {
    std::string text;
    while (text.size() + filler.size() <= size - shift) text += filler;
    pad.assign(size - shift - text.size(), 'x');
    return text + pad + piece + "\r\nEnde\r\n";
  };
  struct Case {
    const char* name;
    std::string piece;
    std::string line;  // the line before "Ende"
    bool afterPad;     // that line starts with the pad
  };
  for (const Case& c : std::initializer_list<Case>{
           {"CR LF", "\r\n", "", false},
           {"CR alone", "\ra", "a", false},
           {"a character of three bytes", "\xe2\x82\xac", "\xe2\x82\xac", true},
           {"a character of four bytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80", true},
           {"a tab", "\t", "        ", true},
       }) {
    for (size_t edge : {size_t{1} << 16, size_t{1} << 18, size_t{1} << 20}) {
      for (size_t shift = 0; shift < c.piece.size() + 2; ++shift) {
        Session s;
        std::string pad;
        std::string file = around(edge, c.piece, shift, pad);
        s.Dir().Write("t.txt", file);
        ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt")) << c.name << " " << edge;
        std::vector<std::string> lines = RawLines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines.back(), "Ende") << c.name << " " << edge << " " << shift;
        EXPECT_EQ(lines[lines.size() - 2], (c.afterPad ? pad : "") + c.line)
            << c.name << " " << edge << " " << shift;
        EXPECT_EQ(editor::LoadedText.lineEnd, editor::LineEnd::CrLf) << c.name;
        ASSERT_TRUE(editor::SaveEditorText("C:\\t.txt")) << c.name;
        EXPECT_EQ(s.Dir().Read("t.txt"), file) << c.name << " " << edge << " " << shift;
      }
    }
  }
  std::string large;
  while (large.size() < 3 * (size_t{1} << 20)) large += "Gr\xc3\xbc\xc3\x9f" "e " + filler;
  // A malformed byte far into the file: the well-formed UTF-8 before it stays UTF-8.
  {
    Session s;
    s.Dir().Write("t.txt", large + "\xff\r\n" + large);
    ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt"));
    std::vector<std::string> lines = RawLines();
    EXPECT_EQ(lines.front(), "Gr\xc3\xbc\xc3\x9f" "e Der Garten liegt am See und die Katze springt.");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\xef\xbf\xbd"), 1);
    EXPECT_NE(editor::LoadedText.notice.find("ersetzt"), std::string::npos);
    ASSERT_TRUE(editor::SaveEditorText("C:\\t.txt"));
    EXPECT_EQ(s.Dir().Read("t.txt"), large + "\xff\r\n" + large);
  }
  // A NUL far into the file refuses it.
  {
    Session s;
    s.Dir().Write("t.txt", large + std::string("\0", 1) + large);
    EXPECT_FALSE(editor::LoadEditorText("C:\\t.txt"));
    EXPECT_TRUE(SharedLineList.IsEmpty());
    EXPECT_NE(Session::Row(24).find("Nullzeichen"), std::string::npos);
  }
  // A closing Ctrl+Z ends the text; one inside it is a character.
  {
    Session s;
    s.Dir().Write("t.txt", large + "a\x1a" "b\r\n" + large + "\x1a\r\n");
    ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt"));
    std::vector<std::string> lines = RawLines();
    EXPECT_EQ(lines.back(), "Gr\xc3\xbc\xc3\x9f" "e Der Garten liegt am See und die Katze springt.");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "a\x1a" "b"), 1);
    ASSERT_TRUE(editor::SaveEditorText("C:\\t.txt"));
    EXPECT_EQ(s.Dir().Read("t.txt"), large + "a\x1a" "b\r\n" + large + "\x1a\r\n");
  }
}

// What a save killed before its rename left beside the file goes when the file is
// opened; the file itself is read as it was.
TEST(LoadEditorText, TemporariesOfAKilledSaveAreRemoved) {
  Session s;
  s.Dir().Write("brief.txt", "alt\n");
  EXPECT_EXIT(
      {
        platform::TextFile f;
        if (platform::CreateTextReplacing(f, "C:\\brief.txt")) {
          platform::WriteText(f, "halb");
          platform::FlushTextBuffer(f);
          raise(SIGKILL);
        }
        _exit(1);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  auto hidden = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(s.Dir().path()))
      if (entry.path().filename().string()[0] == '.') names.push_back(entry.path().filename());
    return names;
  };
  ASSERT_EQ(hidden().size(), 1u);
  ASSERT_TRUE(editor::LoadEditorText("C:\\brief.txt"));
  EXPECT_EQ(ListTexts(), std::vector<std::string>{"alt"});
  EXPECT_TRUE(hidden().empty());
}

// A file of words with umlauts, blanks, tabs and control characters (Ctrl+Z, form feed,
// ESC), in one of the three encodings and one of the three line-end styles.
std::string MakeRandomFile(std::mt19937& random) {
  static const char* kEnds[] = {"\r\n", "\n", "\r"};
  static const platform::TextEncoding kEncodings[] = {
      platform::TextEncoding::Utf8, platform::TextEncoding::Cp437,
      platform::TextEncoding::Latin1};
  // In CP437; written in the file's encoding.
  static const char* kPieces[] = {("Gr\x81\xe1" "e"), "K\x94ln", "M\x84rz", "und", "Haus", " ",
                                  "  ", "\t", ".", ",", "\x1a", "\x0c", "\x1b", "x"};
  std::string end = kEnds[random() % 3];
  platform::TextEncoding encoding = kEncodings[random() % 3];
  std::string file;
  int lines = static_cast<int>(random() % 12);
  bool finalEnd = random() % 2 == 0;
  for (int n = 0; n < lines; ++n) {
    size_t length = random() % 4 == 0 ? random() % 1501 : random() % 80;
    std::string line;
    while (line.size() < length) line += kPieces[random() % std::size(kPieces)];
    file += platform::EncodeFromCp437(line, encoding);
    if (n + 1 < lines || finalEnd) file += end;
  }
  if (random() % 4 == 0) file += std::string("\x1a") + (random() % 2 ? end : "");
  return file;
}

TEST(LoadEditorText, LoadAndSaveGiveTheSameBytes) {
  std::mt19937 random(14);
  for (int round = 0; round < 300; ++round) {
    Session s;
    std::string file = MakeRandomFile(random);
    s.Dir().Write("t.txt", file);
    ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt")) << round;
    ASSERT_TRUE(editor::SaveEditorText("C:\\t.txt")) << round;
    ASSERT_EQ(s.Dir().Read("t.txt"), file) << "round " << round;
  }
}

// Lines of mixed CR LF and LF ends, with tabs, characters CP437 lacks (written in the
// file's encoding), bracket groups and lengths past the editor's limit, and one plain
// line that the test changes: saving gives back every other line byte for byte.
TEST(LoadEditorText, AChangeLeavesEveryOtherLineAsItWasRead) {
  struct Raw {
    platform::TextEncoding encoding;
    std::vector<std::string> pieces;  // in that encoding
  };
  const Raw raws[] = {
      {platform::TextEncoding::Utf8, {"\xe2\x82\xac", "\xe2\x80\x93", "\xc3\xa4", "\xc2\xb5"}},
      {platform::TextEncoding::Latin1, {"\x80", "\x96", "\xe4", "\xb5"}},
      {platform::TextEncoding::Cp437, {"\x84", "\xe1"}},
  };
  const char* kPieces[] = {"Haus", "und", " ", "\t", "[Haus/Heim]", "[zu Hause/daheim] ", ".", "x"};
  std::mt19937 random(27);
  for (int round = 0; round < 200; ++round) {
    const Raw& raw = raws[random() % std::size(raws)];
    int lines = 1 + static_cast<int>(random() % 10);
    int plain = static_cast<int>(random() % lines);
    std::string file, expected;
    for (int n = 0; n < lines; ++n) {
      std::string line;
      if (n == plain) {
        line = "plain line";
      } else {
        size_t length = random() % 3 == 0 ? random() % 1600 : random() % 60;
        while (line.size() < length)
          line += random() % 5 == 0 ? raw.pieces[random() % raw.pieces.size()]
                                    : kPieces[random() % std::size(kPieces)];
      }
      std::string end = n + 1 == lines && random() % 2 ? "" : random() % 3 ? "\r\n" : "\n";
      file += line + end;
      expected += (n == plain ? "EDIT " : "") + line + end;
    }
    Session s;
    s.Dir().Write("t.txt", file);
    ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt")) << round;
    for (SharedLineList.GoFirst(); SharedLineList.CurrentString() != "plain line";)
      SharedLineList.GoNext();
    SharedLineList.ReplaceCurrent("EDIT plain line");
    ASSERT_TRUE(editor::SaveEditorText("C:\\t.txt")) << round;
    ASSERT_EQ(s.Dir().Read("t.txt"), expected) << "round " << round;
  }
}

}  // namespace
