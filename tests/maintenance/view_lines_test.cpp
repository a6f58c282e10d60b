#include "maintenance/viewer/view_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/entry.h"
#include "harness/session.h"
#include "platform/cp437.h"

namespace {

using maintenance::kSegmentMark;

// A display line as "{colour}text{colour}text…", in UTF-8.
std::string Described(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == kSegmentMark && i + 1 < line.size()) {
      out += std::string("{") + line[++i] + "}";
      continue;
    }
    out += line[i];
  }
  return platform::Cp437ToUtf8(out);
}

std::vector<std::string> Format(const std::string& utf8Line) {
  std::string line = platform::Utf8ToCp437(utf8Line);
  dictionary::ParseEntryLine(line);
  std::vector<std::string> lines;
  maintenance::FormatEntryLines(line, lines);
  return lines;
}

std::vector<std::string> Described(const std::vector<std::string>& lines) {
  std::vector<std::string> described;
  for (const auto& line : lines) described.push_back(Described(line));
  return described;
}

TEST(FormatEntryLines, WordTypesGroupsRemarksAndNotes) {
  testing_support::Session s;
  struct Case {
    const char* line;
    std::vector<std::string> shown;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"house*0s*Haus/Gebäude", {"{1} house  {8}Subst. {0}Haus, Gebäude"}},
           {"house*0sv*house/to house",
            {"{1} house  {0}1. {8}Subst. {0}house; 2. {8}Verb {0}to house"}},
           // One type for several translations, and a second type that repeats the first.
           {"Bank*0ss*bank/bench", {"{1} Bank  {0}1. {8}Subst. {0}bank, bench"}},
           // Type w has no name; a remark after "#" follows in dark grey after a blank.
           {"Hallo*0w*hello#informal/hi", {"{1} Hallo  {0}hello{8} informal{0}, hi"}},
           // The note of the entry gets a line of its own.
           {"Haus*0s#nur Sg.*house", {"{1} Haus  {8}Subst. {0}house", "{8} nur Sg."}},
           // A "|" followed by a digit is text like any other.
           {"a|1*0s*b|8c", {"{1} a|1  {8}Subst. {0}b|8c"}},
       }) {
    EXPECT_EQ(Described(Format(c.line)), c.shown) << c.line;
  }
}

// Every line fits into the list area with one column to spare, however long its key or
// translations, and nothing of the entry is lost on the way.
TEST(FormatEntryLines, LongLinesBreakUntilTheyFit) {
  testing_support::Session s;
  std::string longKey(80, 'k');
  longKey[30] = ' ';
  std::string longTranslation;
  for (int i = 0; i < 40; ++i) longTranslation += "Wort" + std::to_string(i) + " ";
  longTranslation += "Ende";  // about 270 characters: beyond the 255 of EntryTranslations
  std::string noBlank(150, 'x');
  for (const std::string& line : std::vector<std::string>{
           "k" + longKey.substr(1) + "*0s*key",
           "auf Teilzahlung kaufen*0v*to buy on hire purchase/to buy on the installment plan/"
           "to buy on the instalment system/to buy on easy terms",
           "lang*0a*" + longTranslation,
           "lang*0a*" + noBlank + "#" + noBlank,
           // The first translation would fill the line, but the comma after it would not fit.
           "k*0w*" + std::string(67, 'a') + "/b",
       }) {
    std::vector<std::string> lines = Format(line);
    std::string text;
    for (const auto& shown : lines) {
      std::string plain = maintenance::PlainText(shown);
      EXPECT_LE(plain.size(), maintenance::kViewLineWidth) << Described(shown);
      text += plain;
    }
    EXPECT_TRUE(maintenance::IsKeyLine(lines.front()));
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_FALSE(maintenance::IsKeyLine(lines[i]));
    // The words of the translations come through in order, without "/" and "*".
    std::string translations = line.substr(line.rfind('*') + 1);
    std::string expected;
    for (char c : translations)
      if (c != ' ' && c != '/' && c != ',' && c != '#') expected += c;
    std::string got;
    for (char c : text)
      if (c != ' ' && c != ',') got += c;
    EXPECT_NE(got.find(expected), std::string::npos) << line << "\n" << text;
  }
}

TEST(FormatEntryLines, ABreakFallsOnTheLastBlankBetweenColumns41And71) {
  testing_support::Session s;
  // The piece does not fit behind the key: it starts a line of its own, which is broken
  // at its last blank.
  std::string translation = std::string(50, 'a') + " " + std::string(30, 'b');
  auto lines = Described(Format("k*0a*" + translation));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "{1} k ");
  EXPECT_EQ(lines[1], "{0} {8}Adj. {0}" + std::string(50, 'a'));
  EXPECT_EQ(lines[2], "{0} " + std::string(30, 'b'));
  // Without a blank the line is cut after column 39.
  lines = Described(Format("k*0w*" + std::string(100, 'c')));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "{0} " + std::string(38, 'c'));
  EXPECT_EQ(lines[2], "{0}" + std::string(62, 'c'));
}

}  // namespace
