#include "translation/source_reader.h"

#include <gtest/gtest.h>

#include "translation/engine_state.h"
#include "translation/utf8_text.h"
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
    r.lines.push_back(Engine.NextLine);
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

// The indentation stays (a tab in it goes to the next multiple of eight columns); trailing
// blanks go; a tab inside the line becomes one blank.
TEST(SourceReader, IndentationStaysTrailingBlanksGoTabsBecomeBlanks) {
  Session s;
  Read r = ReadAll(s, " \t  The\thouse  \r\n   \r\nend\t ");
  EXPECT_EQ(r.lines, (std::vector<std::string>{"          The house", "", "end"}));
}

// A line of the file longer than two display rows goes on as the next source line, split
// at a blank, which the first piece keeps at its end; the position of the next source line
// is then inside the file's line, and reading from there gives the same lines again.
TEST(SourceReader, ALongLineOfTheFileGoesOnAsTheNextSourceLine) {
  Session s;
  std::string words;
  for (int i = 0; i < 40; ++i) words += "word" + std::to_string(i % 10) + " ";
  words.pop_back();  // 239 characters
  Read r = ReadAll(s, words + "\r\nnext");
  ASSERT_EQ(r.lines.size(), 3u);
  EXPECT_EQ(r.lines[0].back(), ' ');
  EXPECT_EQ(r.lines[0] + r.lines[1], words);
  for (const std::string& line : {r.lines[0], r.lines[1]}) {
    translation::DisplaySplit split = translation::SplitForDisplay(translation::ShownForm(line));
    ASSERT_NE(split.secondStart, std::string::npos);
    EXPECT_LE(line.size() - split.secondStart, 72u);
  }
  EXPECT_EQ(r.lines[2], "next");
  EXPECT_EQ(r.positions[0], static_cast<int64_t>(r.lines[0].size()));

  ASSERT_TRUE(translation::OpenSource("C:\\src.txt"));
  translation::SeekSource(r.positions[0]);
  translation::ReadSourceLine();
  EXPECT_EQ(Engine.NextLine, r.lines[1]);
  translation::CloseSource();
}

// However long a line of the file is, and whatever it holds where it is taken apart (the
// end of a read piece of the file, a long run of blanks or of indentation, characters of
// several bytes), its source lines give it whole and each goes on where the one before
// ended; without long runs of blanks or of characters without a blank, each fits the two
// rows. The encoding is judged from
// all of the line, also where the first of its characters above 127 come late.
TEST(SourceReader, AVeryLongLineOfTheFileIsTakenApartWithoutLoss) {
  Session s;
  std::string words, umlauts, latin1, latin1Text;
  for (int i = 0; words.size() < 200000; ++i) words += "word" + std::to_string(i % 1000) + " ";
  words.pop_back();
  for (int i = 0; i < 40000; ++i) umlauts += "\xC3\xA4\xC3\xB6\xC3\xBC ";  // "äöü " in UTF-8
  umlauts.pop_back();
  for (int i = 0; i < 40000; ++i) {
    latin1 += "gr\xF6\xDF" "er ";
    latin1Text += "gr\xC3\xB6\xC3\x9F" "er ";  // "größer " in UTF-8
  }
  latin1.pop_back();
  latin1Text.pop_back();
  struct Case {
    std::string name, line, text;  // the line of the file, its text as UTF-8
    bool fits;
  };
  std::string blanks(3000, ' '), start = words.substr(0, 100);
  for (const Case& c : std::vector<Case>{
           {"words", words, words, true},
           {"no blank", std::string(150000, 'x'), std::string(150000, 'x'), false},
           {"blanks", start + blanks + words, start + blanks + words, false},
           {"indentation", blanks + words, std::string(40, ' ') + words, true},
           {"UTF-8", umlauts, umlauts, true},
           {"Latin-1", latin1, latin1Text, true},
           {"Latin-1 far into the line", words + " gr\xF6\xDF" "er",
            words + " gr\xC3\xB6\xC3\x9F" "er", true},
       }) {
    Read r = ReadAll(s, c.line + "\r\nnext");
    ASSERT_GE(r.lines.size(), 3u) << c.name;
    EXPECT_EQ(r.lines.back(), "next") << c.name;
    std::string joined;
    for (size_t i = 0; i + 1 < r.lines.size(); ++i) joined += r.lines[i];
    EXPECT_EQ(joined.size(), c.text.size()) << c.name;
    EXPECT_TRUE(joined == c.text) << c.name;
    for (size_t i = 0; c.fits && i + 1 < r.lines.size(); ++i) {
      translation::DisplaySplit split = translation::SplitForDisplay(translation::ShownForm(r.lines[i]));
      size_t second = split.secondStart == std::string::npos ? 0 : split.secondStart;
      ASSERT_LE(translation::ShownForm(r.lines[i]).size() - second, 73u) << c.name << " line " << i;
    }
    // Read from where a source line begins, the rest of the line comes whole again.
    ASSERT_TRUE(translation::OpenSource("C:\\src.txt"));
    for (size_t i : {size_t{0}, r.lines.size() / 2, r.lines.size() - 3}) {
      std::string rest, again;
      for (size_t j = i + 1; j + 1 < r.lines.size(); ++j) rest += r.lines[j];
      translation::SeekSource(r.positions[i]);
      for (translation::ReadSourceLine(); Engine.NextLine != "next" && !translation::SourceAtEnd();
           translation::ReadSourceLine())
        again += Engine.NextLine;
      ASSERT_TRUE(again == rest) << c.name << " after line " << i;
    }
    translation::CloseSource();
  }
}

// The position after each line is the byte after its line end, whichever end the file
// uses, also where the ends are mixed and the last line has none; reading on from a
// position gives the same lines again.
TEST(SourceReader, PositionsFollowEveryKindOfLineEnd) {
  struct Case {
    const char* bytes;
    std::vector<int64_t> positions;
  };
  for (const Case& c : std::vector<Case>{{"ab\r\ncd\r\n", {4, 8}},
                                         {"ab\ncd\n", {3, 6}},
                                         {"ab\rcd\r", {3, 6}},
                                         {"ab\r\n\ncd\ref", {4, 5, 8, 10}},
                                         {"\r\n\r\nx", {2, 4, 5}}}) {
    Session s;
    Read r = ReadAll(s, c.bytes);
    EXPECT_EQ(r.positions, c.positions) << c.bytes;
    ASSERT_TRUE(translation::OpenSource("C:\\src.txt"));
    for (size_t i = 0; i + 1 < r.positions.size(); ++i) {
      translation::SeekSource(r.positions[i]);
      translation::ReadSourceLine();
      EXPECT_EQ(Engine.NextLine, r.lines[i + 1]) << c.bytes << " from " << r.positions[i];
      EXPECT_EQ(translation::SourcePosition(), r.positions[i + 1]) << c.bytes;
    }
    translation::CloseSource();
  }
}

// Each file is read in its own encoding, decided for the whole file: UTF-8 (with or
// without a byte-order mark, which is no text), Windows-1252 or CP437, into UTF-8 with
// every character. Positions stay byte positions in the file.
TEST(SourceReader, EachFileIsReadInItsEncoding) {
  Session s;
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    int64_t firstPosition;
  };
  for (const Case& c : std::vector<Case>{
           {"\xEF\xBB\xBFW\xC3\xB6rter \xC3\xBC" "ber Ma\xC3\x9F" "e\r\nfather\xE2\x80\x99s \xE4\xB8\xAD "
            "\xE2\x80\xA6 5 \xE2\x82\xAC",
            {"Wörter über Maße", "father’s 中 … 5 €"}, 24},  // the mark, 19 bytes, CR LF
           {Cp437("Wörter über Maße") + "\r\n\xC9\xCD\xBB", {"Wörter über Maße", "╔═╗"}, 18},
           {"W\xF6rter \xFC" "ber Ma\xDF" "e\r\n\x84" "Gr\xFC\xDF" "e\x93 \x96 5 \x80",
            {"Wörter über Maße", "„Grüße“ – 5 €"}, 18},
       }) {
    Read r = ReadAll(s, c.bytes);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.positions[0], c.firstPosition) << c.lines[0];
  }

  std::string longUtf8;
  for (int i = 0; i < 50; ++i) longUtf8 += "\xC3\xA4\xC3\xA4\xC3\xA4 ";  // "äää " in UTF-8
  Read l = ReadAll(s, longUtf8);
  ASSERT_GE(l.lines.size(), 2u);
  EXPECT_EQ(l.positions[0], static_cast<int64_t>(l.lines[0].size()));  // UTF-8 bytes
}

}  // namespace
