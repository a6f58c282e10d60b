#include "translation/source_reader.h"

#include <gtest/gtest.h>

#include "translation/engine_state.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;
using translation::Engine;

// Opens the file and reads all its source lines, noting where each next one begins.
struct Read {
  std::vector<std::string> lines;
  std::vector<int64_t> positions;
};

Read ReadAll(Session& s, const std::string& bytes) {
  s.Dir().Write("src.txt", bytes);
  Read r;
  EXPECT_TRUE(translation::OpenSource("C:\\src.txt"));
  while (!translation::SourceAtEnd()) {
    translation::ReadSourceLine();
    r.lines.push_back(Utf8(Engine.NextLine));
    r.positions.push_back(translation::SourcePosition());
  }
  translation::CloseSource();
  return r;
}

TEST(SourceReader, DisplaySplitAtTheLastBlankWithinTheFirstRow) {
  struct Case {
    std::string line;
    size_t firstLength, secondStart;
  };
  std::string words = std::string(70, 'a') + " bb cc";  // 76 characters, blanks at 70 and 73
  for (const Case& c : std::initializer_list<Case>{
           {"short line", 10, std::string::npos},
           {std::string(72, 'a'), 72, std::string::npos},
           {words, 70, 71},
           {std::string(72, 'a') + " b", 72, 73},  // the blank at position 73 still counts
           {std::string(80, 'a'), 72, 72},         // no blank: after character 72
       }) {
    translation::DisplaySplit split = translation::SplitForDisplay(c.line);
    EXPECT_EQ(split.firstLength, c.firstLength) << c.line;
    EXPECT_EQ(split.secondStart, c.secondStart) << c.line;
  }
}

TEST(SourceReader, BlanksAroundALineGoAndTabsBecomeBlanks) {
  Session s;
  Read r = ReadAll(s, " \t  The\thouse  \r\n\r\nend\t ");
  EXPECT_EQ(r.lines, (std::vector<std::string>{"The house", "", "end"}));
}

// A line of the file longer than two display rows goes on as the next source line, split
// at a blank; the position of the next source line is then inside the file's line, and
// reading from there gives the same lines again.
TEST(SourceReader, ALongLineOfTheFileGoesOnAsTheNextSourceLine) {
  Session s;
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i % 10) + " ";
  words.pop_back();  // 239 characters
  Read r = ReadAll(s, words + "\r\nnext");
  ASSERT_EQ(r.lines.size(), 3u);
  std::string joined = r.lines[0] + " " + r.lines[1];
  EXPECT_EQ(joined, words);
  for (const std::string& line : {r.lines[0], r.lines[1]}) {
    translation::DisplaySplit split = translation::SplitForDisplay(Cp437(line));
    ASSERT_NE(split.secondStart, std::string::npos);
    EXPECT_LE(line.size() - split.secondStart, 72u);
  }
  EXPECT_EQ(r.lines[2], "next");
  EXPECT_EQ(r.positions[0], static_cast<int64_t>(r.lines[0].size()));

  ASSERT_TRUE(translation::OpenSource("C:\\src.txt"));
  translation::SeekSource(r.positions[0]);
  translation::ReadSourceLine();
  EXPECT_EQ(Utf8(Engine.NextLine), r.lines[1]);
  translation::CloseSource();
}

// A line that is valid UTF-8 with non-ASCII characters is read as CP437 (a missing
// character as its nearest or "?"); other lines are taken as they are. Positions stay
// byte positions in the file.
TEST(SourceReader, Utf8LinesAreReadAsTheirCp437Equivalent) {
  Session s;
  std::string cp437 = Cp437("Wörter über Maße");
  Read r = ReadAll(s,
                   "\xEF\xBB\xBFW\xC3\xB6rter \xC3\xBC"
                   "ber Ma\xC3\x9F"
                   "e\r\n" +
                       cp437 + "\r\nfather\xE2\x80\x99s \xE4\xB8\xAD 5\r\nplain");
  EXPECT_EQ(r.lines, (std::vector<std::string>{"Wörter über Maße", "Wörter über Maße",
                                               "father's ? 5", "plain"}));
  EXPECT_EQ(r.positions[0], 24);  // bytes: the mark, 19 of text, CR LF

  std::string longUtf8;
  for (int i = 0; i < 50; ++i) longUtf8 += "\xC3\xA4\xC3\xA4\xC3\xA4 ";  // "äää " in UTF-8
  Read l = ReadAll(s, longUtf8);
  ASSERT_GE(l.lines.size(), 2u);
  EXPECT_EQ(l.positions[0], static_cast<int64_t>(l.lines[0].size()));  // UTF-8 bytes
}

}  // namespace
