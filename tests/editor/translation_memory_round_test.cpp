// The translation memory over a round of work: lines the user finished in the editor come
// back in the next translation of the text, and in another text that shares a sentence;
// the memory goes out as TMX and comes back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>

#include "editor/editor.h"
#include "editor/editor_save.h"
#include "editor_fixture.h"
#include "memory/memory_file.h"
#include "platform/reset.h"
#include "state/run_state.h"
#include "translation/finished_translation.h"
#include "translation/text_translation.h"
#include "translation/translation_fixture.h"
#include "vdict.h"

namespace {

using namespace editor_test;
using translation_test::BuildDictionary;
using translation_test::TranslateToEnd;
using translation_test::TranslationText;
using translation_test::WriteSource;

const std::vector<std::string> kDictionary = {"the*0t*der/die/das", "house*0s*Haus", "is*0v*ist",
                                              "red*0a*rot",         "dog*0s*Hund",   "cat*0s*Katze",
                                              "sleeps*0v*schläft",  "barks*0v*bellt"};

int Vdict(const std::vector<std::string>& args) {
  vdict::Options options;
  std::string error;
  EXPECT_TRUE(vdict::ParseOptions(args, options, error)) << error;
  std::istringstream in;
  std::ostringstream out, err;
  int status = vdict::Run(options, in, out, err);
  EXPECT_EQ(err.str(), "");
  return status;
}

// The attribute of the first character of `text` where the screen shows it; 0 when it
// shows it nowhere.
uint8_t AttrOf(const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    size_t at = Session::Row(row).find(text);
    if (at != std::string::npos)
      return Session::Attr(
          static_cast<int>(platform::CountUtf8(Session::Row(row).substr(0, at))) + 1, row);
  }
  return 0;
}

// Which lines of the translation file came from the memory.
std::vector<bool> LinesFromMemory(Session& s) {
  std::vector<bool> marks;
  std::string text = s.Dir().Read("varomik.tmp");
  for (size_t at = 0, n = 0;; ++n) {
    size_t end = text.find("\r\n", at);
    marks.push_back(translation::LineFromMemory(n, text.substr(at, end - at)));
    if (end == std::string::npos) return marks;
    at = end + 2;
  }
}

TEST(TranslationMemoryRound, FinishedLinesComeBackAndTravelAsTmx) {
  Session s;
  translation_test::Configure({});
  BuildDictionary(s, kDictionary);
  WriteSource(s, "one.txt",
              {"The house is red.", "The dog barks. The cat sleeps.", "The cat is red."});
  TranslateToEnd(s, "one.txt");
  const std::string draft =
      "Der Haus ist rot.\r\nDer Hund bellt. Der Katze schläft.\r\nDer Katze ist rot.";
  ASSERT_EQ(TranslationText(s), draft);

  // The user finishes the first two lines and leaves the editor, which writes them back.
  s.Press(keys::Del).Press(keys::Del).Press(keys::Del).Type("Das");
  s.Press(keys::Down).Check([] { editor::MoveCursorToColumn(17); });
  s.Press(keys::Del).Press(keys::Del).Press(keys::Del).Type("Die");
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::EditTranslation(); }));
  const std::string finished =
      "Das Haus ist rot.\r\nDer Hund bellt. Die Katze schläft.\r\nDer Katze ist rot.";
  ASSERT_EQ(TranslationText(s), finished);
  // …and saves the translation.
  ASSERT_TRUE(s.Run([] { editor::SaveEditorText("C:\\one-de.txt"); }));
  ASSERT_TRUE(s.Dir().Exists("varomik.tmx"));
  memory::MemoryLoad load;
  // The units are made older, so that storing them again shows in their dates.
  s.Dir().Write("varomik.tmx", std::regex_replace(s.Dir().Read("varomik.tmx"),
                                                  std::regex("changedate=\"[0-9TZ]+\""),
                                                  "changedate=\"20200101T000000Z\""));
  const int64_t old =
      memory::ProgramMemory(load).Find(memory::Language::English, "The house is red.")->changed;

  // The same text again: the two lines come back finished, the third as before. The
  // screen shows the lines from the memory in their own colour.
  s.Check([] {
    EXPECT_EQ(AttrOf("Das Haus ist rot."), 0x72) << Session::Dump();
    EXPECT_EQ(AttrOf("Die Katze schläft."), 0x72);
    EXPECT_EQ(AttrOf("Katze ist rot."), 0x71);
  });
  TranslateToEnd(s, "one.txt");
  EXPECT_EQ(TranslationText(s), finished);
  EXPECT_EQ(LinesFromMemory(s), (std::vector<bool>{true, true, false}));
  // The editor marks them too, until a line is changed; the file holds no mark.
  s.Check([] {
    EXPECT_EQ(AttrOf("Das Haus ist rot."), 0x72) << Session::Dump();
    EXPECT_EQ(AttrOf("Der Hund bellt."), 0x72);
    EXPECT_EQ(AttrOf("Der Katze ist rot."), 0x70);
  });
  s.Type("X").Check([] {
    EXPECT_EQ(AttrOf("XDas Haus ist rot."), 0x70);
    EXPECT_EQ(AttrOf("Der Hund bellt."), 0x72);
  });
  s.Press(keys::Backspace).Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::EditTranslation(); }));
  EXPECT_EQ(TranslationText(s), finished);
  // Written back as they came, the lines from the memory are confirmed: stored again
  // with a fresh date. The draft's sentence and line stay out.
  for (const char* segment : {"The house is red.", "The cat sleeps."}) {
    const memory::Unit* unit = memory::ProgramMemory(load).Find(memory::Language::English, segment);
    ASSERT_NE(unit, nullptr) << segment;
    EXPECT_GT(unit->changed, old) << segment;
  }
  for (const char* segment : {"The dog barks.", "The cat is red."})
    EXPECT_EQ(memory::ProgramMemory(load).Find(memory::Language::English, segment), nullptr)
        << segment;

  // Another text with one of those sentences.
  WriteSource(s, "two.txt", {"The dog is red. The cat sleeps.", "The house is red"});
  ASSERT_TRUE(s.Run([] { editor::SaveEditorText("C:\\one-de.txt"); }));
  TranslateToEnd(s, "two.txt");
  EXPECT_EQ(TranslationText(s), "Der Hund ist rot. Die Katze schläft.\r\nDer Haus ist rot");
  EXPECT_EQ(LinesFromMemory(s), (std::vector<bool>{true, false}));

  // A line like a stored one: Ctrl+T in the editor offers its translation on the status
  // line and puts it in place of the line; leaving stores the finished line.
  WriteSource(s, "three.txt", {"The house is red too.", "A dog sleeps."});
  ASSERT_TRUE(s.Run([] { editor::SaveEditorText("C:\\one-de.txt"); }));
  TranslateToEnd(s, "three.txt");
  s.Press(keys::Down).Press(Ctrl('t')).Check([] {
    EXPECT_NE(Session::Row(24).find("Nichts Ähnliches im Übersetzungsspeicher."), std::string::npos)
        << Session::Row(24);
  });
  s.Press(keys::Up).Press(Ctrl('t')).Check([] {
    EXPECT_NE(Session::Row(24).find("Speicher 83 %: Das Haus ist rot."), std::string::npos)
        << Session::Row(24);
  });
  s.Type("j").Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { editor::EditTranslation(); }));
  EXPECT_EQ(TranslationText(s), "Das Haus ist rot.\r\nA Hund schläft.");
  EXPECT_EQ(
      memory::ProgramMemory(load).Find(memory::Language::English, "The house is red too.")->target,
      "Das Haus ist rot.");

  // Out as TMX and into a new memory: the same units.
  EXPECT_EQ(Vdict({"--tmx-export", "out.tmx"}), vdict::kAllFound);
  EXPECT_EQ(Vdict({"--memory", "new.tmx", "--tmx-import", "out.tmx"}), vdict::kAllFound);
  memory::TranslationMemory held, imported;
  ASSERT_EQ(memory::LoadMemoryFile("C:\\varomik.tmx", held).state, memory::MemoryState::Read);
  ASSERT_EQ(memory::LoadMemoryFile("C:\\new.tmx", imported).state, memory::MemoryState::Read);
  EXPECT_EQ(held.Size(), 3u);  // two lines and the sentence changed
  EXPECT_EQ(memory::WriteTmx(imported), memory::WriteTmx(held));
}

// What is not stored: a memory file that cannot be read is reported and left as it is,
// and a wrapped translation, whose lines do not pair with the source's, stores nothing.
TEST(TranslationMemoryRound, ADamagedMemoryOrAWrappedTranslationStoresNothing) {
  struct Case {
    const char* name;
    bool wrap;
    const char* memory;  // the file before; null: none
    const char* message;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"damaged", false, "<tmx><body>\n<tu>\n<tuv>", "beschädigt (Zeile 3)"},
           {"wrapped", true, nullptr, nullptr}}) {
    Session s;
    translation_test::Options options;
    options.wrap = c.wrap;
    translation_test::Configure(options);
    BuildDictionary(s, kDictionary);
    if (c.memory) s.Dir().Write("varomik.tmx", c.memory);
    WriteSource(s, "one.txt", {"The house is red.", "The dog barks."});
    if (c.message)  // when the translation starts
      s.CheckDuringPause([&] {
        EXPECT_NE(Session::Row(24).find(c.message), std::string::npos)
            << c.name << Session::Row(24);
      });
    TranslateToEnd(s, "one.txt");
    s.Press(keys::Del).Press(keys::Del).Press(keys::Del).Type("Das");
    s.Press(keys::Esc);
    ASSERT_TRUE(s.Run([] { editor::EditTranslation(); })) << c.name;
    EXPECT_EQ(TranslationText(s).substr(0, 17), "Das Haus ist rot.") << c.name;
    if (c.memory) {
      EXPECT_EQ(s.Dir().Read("varomik.tmx"), c.memory) << c.name;
      // The error tone again when the edited text was written back.
      EXPECT_EQ(std::count_if(s.Tones().begin(), s.Tones().end(),
                              [](const auto& tone) { return tone.hz == 2000; }),
                2)
          << c.name;
    } else {
      EXPECT_FALSE(s.Dir().Exists("varomik.tmx")) << c.name;
    }
  }
}

// A translation interrupted in one run of the program and finished in the next still
// pairs with its source, through the draft record beside the translation file; a
// translation file from before, without the record, pairs nothing, and so does one
// whose record was cut short.
TEST(TranslationMemoryRound, ATranslationFinishedInALaterRunIsStored) {
  enum class Record { Kept, Removed, CutShort };
  for (Record record : {Record::Kept, Record::Removed, Record::CutShort}) {
    Session s;
    translation_test::Configure({});
    BuildDictionary(s, kDictionary);
    WriteSource(s, "one.txt", {"The house is red.", "The dog barks.", "The cat is red."});
    s.PressAfterPolls(6, keys::Esc);  // in the second line
    s.Run([] { translation::TranslateText("one.txt", std::nullopt); });
    ASSERT_TRUE(state::TranslationResumable);
    ASSERT_TRUE(s.Dir().Exists("varomik.tmd"));
    if (record == Record::Removed) std::filesystem::remove(s.Dir().path() + "/varomik.tmd");
    if (record == Record::CutShort) {
      std::string text = s.Dir().Read("varomik.tmd");
      s.Dir().Write("varomik.tmd", text.substr(0, text.size() - 5));
    }

    platform::ResetProgramState();
    translation_test::Configure({});
    state::TranslationExists = state::TranslationResumable = true;
    TranslateToEnd(s, translation::kContinuationName);
    ASSERT_EQ(TranslationText(s), "Der Haus ist rot.\r\nDer Hund bellt.\r\nDer Katze ist rot.");
    s.Press(keys::Del).Press(keys::Del).Press(keys::Del).Type("Das");
    s.Press(keys::Down).Press(keys::Down).Check([] { editor::MoveCursorToColumn(1); });
    s.Press(keys::Del).Press(keys::Del).Press(keys::Del).Type("Die").Press(keys::Esc);
    ASSERT_TRUE(s.Run([] { editor::EditTranslation(); }));
    ASSERT_TRUE(s.Run([] { editor::SaveEditorText("C:\\one-de.txt"); }));

    memory::MemoryLoad load;
    const memory::TranslationMemory& held = memory::ProgramMemory(load);
    if (record == Record::Kept) {
      EXPECT_EQ(held.Size(), 2u);
      EXPECT_EQ(held.Find(memory::Language::English, "The house is red.")->target,
                "Das Haus ist rot.");
      EXPECT_EQ(held.Find(memory::Language::English, "The cat is red.")->target,
                "Die Katze ist rot.");
    } else {
      EXPECT_TRUE(held.Empty());
    }
  }
}

}  // namespace
