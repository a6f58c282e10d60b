/*
 * Checks how the lines of varomik.cfg become the values in state::Settings and how they are
 * written back. Each test works on the file in its session's directory, runs the config functions
 * on it and reads the outcome from shared globals: state::Settings, state::FailureFlag and
 * config::SettingsLines. Loading reads the lines and applies them in one go, while the later tests
 * read, apply and write as separate steps.
 */
#include "config/settings_file.h"

#include <gtest/gtest.h>

#include "harness/session.h"
#include "platform/cp437_literal.h"
#include "state/run_state.h"
#include "state/settings.h"

namespace {

using platform::literals::operator""_cp;
using testing_support::Session;

// Pads the label with blanks to 25 characters so that the value starts at index 25: "~Maus" gets
// 20 blanks. A label longer than 25 would be cut.
std::string Line(const std::string& label, const std::string& value) {
  std::string line = label;
  line.resize(25, ' ');
  return line + value;
}

class SettingsFile : public ::testing::Test {
 protected:
  // The damaged-file test relies on this directory as the fallback for a missing dictionary
  // directory.
  void SetUp() override { state::ProgramDirectory = "C:\\"; }
  void Load(const std::string& contents) {
    s.Dir().Write("varomik.cfg", contents);
    config::LoadSettings();
  }
  Session s;
};

TEST_F(SettingsFile, TheDeliveredFileGivesItsSettings) {
  config::LoadSettings();
  ASSERT_FALSE(state::FailureFlag);
  const auto& st = state::Settings;
  EXPECT_EQ(st.MouseRepeatDelay, 35);
  EXPECT_EQ(st.SelectionMode, state::selection::First);
  EXPECT_FALSE(st.WrapOutput);
  EXPECT_EQ(st.OutputWidth, 72);
  EXPECT_EQ(st.ParagraphLength, 255);  // taken as 255 while the output is not wrapped
  EXPECT_TRUE(st.InflectedForms);
  EXPECT_EQ(st.DictionaryDirectory, "C:\\wb\\");
  EXPECT_EQ(st.TranslationDirection, state::Direction::EnglishToGerman);
  for (const auto& line : config::SettingsLines) {
    EXPECT_LE(line.size(), 45u);
    // The label part holds exactly one '~'. The min keeps the end iterator inside a line shorter
    // than 25 characters.
    EXPECT_EQ(std::count(line.begin(), line.begin() + std::min<size_t>(25, line.size()), '~'), 1)
        << line;
  }
}

TEST_F(SettingsFile, ValuesAtTheirPositions) {
  std::string box = std::string("[") + config::kCheckMark + "]";
  // The position of a line picks the setting, not its label: the fourth line gives the margin here
  // as "~Linker Rand" and in a later test as "~Rand".
  std::string lines[14] = {Line("~Maus", "  250"),         Line("~Taste", "3"),
                           Line("~Zoom", box),             Line("~Linker Rand", "5"),
                           Line("~Auswahl", "ja   "),      Line("~Umbruch", box),
                           Line("~Breite", "60"),          Line("~Grenze", "50"),
                           Line("~Wortliste", box),        Line("~Endungen", "[ ]"),
                           Line("~Verzeichnis", "d:\\wb"), Line("~Richtung", "[ ]"),
                           Line("~Eintrag", box),          Line("~Auswahlfeld", "[ ]")};
  std::string file;
  for (int i = 0; i < 14; ++i) file += lines[i] + (i < 13 ? "\r\n" : "");
  Load(file);
  const auto& st = state::Settings;
  EXPECT_EQ(st.MouseRepeatDelay, 250);
  EXPECT_EQ(st.KeyRepeatRate, 3);
  EXPECT_TRUE(st.WideEditorWindow);
  EXPECT_EQ(st.PrintMargin, 5);
  EXPECT_EQ(st.SelectionMode, state::selection::Ask);
  EXPECT_TRUE(st.WrapOutput);
  EXPECT_EQ(st.OutputWidth, 60);
  // 50 counts only because the sixth line switches wrapping on; otherwise 255 would be expected.
  EXPECT_EQ(st.ParagraphLength, 50);
  EXPECT_TRUE(st.FreshUnknownList);
  EXPECT_FALSE(st.InflectedForms);
  EXPECT_EQ(st.DictionaryDirectory, "d:\\wb\\");  // a drive: taken as it stands
  EXPECT_EQ(st.TranslationDirection, state::Direction::GermanToEnglish);
  EXPECT_TRUE(st.OfferReverseEntries);
  EXPECT_FALSE(st.ShowAreaPanel);
}

TEST_F(SettingsFile, NumbersAreDecimalAfterLeadingBlanksOrElseZero) {
  struct Case {
    const char* field;
    unsigned value;
  };
  // A blank after the digits spoils the number though blanks before them do not, and a leading
  // zero does not make it octal.
  for (auto c : std::initializer_list<Case>{
           {"72", 72}, {"  72", 72}, {"72 ", 0}, {"7x", 0}, {"", 0}, {"-5", 0}, {"0300", 300}}) {
    EXPECT_EQ(config::ParseSettingNumber(c.field), c.value) << c.field;
  }
  // The delay keeps the low 16 bits of every number its ten characters can hold; the
  // margin the low 8 bits.
  for (auto c : std::initializer_list<std::pair<const char*, uint64_t>>{
           {"70000", 70000}, {"20000000", 20000000}, {"9999999999", 9999999999}}) {
    // The two empty lines put the margin on line four. 70000 leaves a delay of 4464, and 300
    // leaves a margin of 44.
    Load(Line("~Maus", c.first) + "\r\n\r\n\r\n" + Line("~Rand", "300"));
    EXPECT_EQ(state::Settings.MouseRepeatDelay, c.second & 0xFFFF) << c.first;
    EXPECT_EQ(state::Settings.PrintMargin, 300 & 0xFF);
  }
}

TEST_F(SettingsFile, ADamagedFileGivesDefaultsAndNoCrash) {
  // One line ends before the value column, one is overlong, one has a label without a value, and
  // the lines after them are missing.
  Load(std::string("kurz\r\n") + std::string(80, 'x') + "\r\n~Zoom\r\n");
  const auto& st = state::Settings;
  EXPECT_EQ(config::SettingsLines[1].size(), 45u);  // a longer line is cut
  EXPECT_EQ(st.MouseRepeatDelay, 0);
  EXPECT_EQ(st.KeyRepeatRate, 0);
  EXPECT_FALSE(st.WideEditorWindow);
  EXPECT_EQ(st.SelectionMode, "     ");
  EXPECT_EQ(st.DictionaryDirectory, "C:\\");  // no value: the program directory
  EXPECT_EQ(st.TranslationDirection, state::Direction::GermanToEnglish);
}

TEST_F(SettingsFile, ACheckBoxIsOnlyItsMarkTheDirectionAnythingButABlank) {
  // The lines left empty only supply line ends, so that indexes 2 and 11 arrive as lines three and
  // twelve.
  std::string lines[14];
  lines[2] = Line("~Zoom", "[x]");
  lines[11] = Line("~Richtung", "[x]");
  std::string file;
  for (int i = 0; i < 14; ++i) file += lines[i] + (i < 13 ? "\r\n" : "");
  Load(file);
  EXPECT_FALSE(state::Settings.WideEditorWindow);
  EXPECT_EQ(state::Settings.TranslationDirection, state::Direction::EnglishToGerman);
}

// A dialog applies its own lines; the paragraph length follows the wrapping in force.
TEST_F(SettingsFile, ApplyingSomeLinesKeepsTheOthersAsTheRunHasThem) {
  std::string file;
  for (int i = 1; i <= 14; ++i)
    file += (i == 6 ? Line("~Umbruch", "[ ]") : i == 8 ? Line("~Grenze", "50") : "") +
            (i < 14 ? "\r\n" : "");
  s.Dir().Write("varomik.cfg", file);
  config::ReadSettingsLines();
  struct Case {
    int first, last;
    bool wrapInForce;
    int paragraphLength;
  };
  // With 1..14, line six switches wrapping off before line eight is applied, hence 255 despite the
  // wrapping set beforehand. Line eight alone follows the wrapping in force. The range 9..14
  // leaves out line eight, so the preset 77 stays.
  for (const Case& c : {Case{1, 14, true, 255}, Case{8, 8, true, 50}, Case{8, 8, false, 255},
                        Case{9, 14, false, 77}}) {
    state::Settings.WrapOutput = c.wrapInForce;
    state::Settings.ParagraphLength = 77;
    config::ApplySettingsLines(c.first, c.last);
    EXPECT_EQ(state::Settings.ParagraphLength, c.paragraphLength) << c.first << ".." << c.last;
  }
}

TEST_F(SettingsFile, AMissingFileSetsTheFailureFlag) {
  std::remove((s.Dir().path() + "/varomik.cfg").c_str());
  // 99 differs from the delivered width of 72, so an applied value would show.
  state::Settings.OutputWidth = 99;
  config::LoadSettings();
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_EQ(state::Settings.OutputWidth, 99);  // nothing applied
}

TEST_F(SettingsFile, WritingKeepsTheLinesAndEndsWithoutALineEnd) {
  // The lines must be read first, since writing puts out the lines held in memory.
  config::ReadSettingsLines();
  std::string before = s.Dir().Read("varomik.cfg");
  config::WriteSettingsLines();
  EXPECT_EQ(s.Dir().Read("varomik.cfg"), before);
  EXPECT_NE(before.substr(before.size() - 2), "\r\n");
}

}  // namespace
