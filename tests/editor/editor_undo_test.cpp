// Undo and redo in the editor's own event loop: random edits in every mode undone and
// redone byte for byte, every command undone and redone with its cursor and block, the
// steps a run of typing makes, and the changed flag across a save.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/editor_save.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor_fixture.h"
#include "translation/translation_fixture.h"

namespace {

using namespace editor_test;
using editor::Editor;

const platform::KeyEvent kUndo = Ctrl('z'), kRedo = Ctrl('r');

// What undo gives back besides the text.
struct Place {
  size_t line = 0, column = 0;
  bool marked = false;
  size_t start = 0, end = 0;
  bool operator==(const Place&) const = default;
};

Place PlaceNow() {
  return {editor::CursorLine(), editor::CursorColumn(), Editor.BlockMarked,
          Editor.BlockMarked ? Editor.BlockStart : 0, Editor.BlockMarked ? Editor.BlockEnd : 0};
}

// The text as the list holds it and as its file would get it.
std::string Snapshot() {
  std::string snapshot;
  for (const std::string& line : ListTexts()) snapshot += line + "\n";
  snapshot += "--\n" + editor::TextFileBytes();
  editor::GoToCursorLine();
  return snapshot;
}

std::string Show(const std::string& snapshot) {
  std::string shown;
  for (char c : snapshot)
    shown += c == '\t' ? std::string("\\t") : c == '\r' ? "\\r" : std::string(1, c);
  return shown;
}

struct RandomKeys {
  explicit RandomKeys(unsigned seed) : engine(seed) {}
  platform::KeyEvent Next() {
    static const std::vector<platform::KeyEvent> kKeys = {platform::TypedText('a'),
                                                          platform::TypedText(' '),
                                                          platform::TypedText(U'ä'),
                                                          platform::TypedText(U'€'),
                                                          platform::TypedText(U'中'),
                                                          platform::TypedText('/'),
                                                          keys::Backspace,
                                                          keys::Del,
                                                          keys::Enter,
                                                          keys::CtrlEnter,
                                                          keys::Tab,
                                                          keys::CtrlY,
                                                          Ctrl('w'),
                                                          keys::F(6),
                                                          Ctrl('b'),
                                                          Ctrl('e'),
                                                          Ctrl('k'),
                                                          Ctrl('v'),
                                                          Ctrl('l'),
                                                          keys::Up,
                                                          keys::Down,
                                                          keys::Left,
                                                          keys::Right,
                                                          keys::Home,
                                                          keys::End,
                                                          keys::Ins,
                                                          kUndo,
                                                          kUndo,
                                                          kUndo,
                                                          kRedo,
                                                          kRedo};
    return kKeys[std::uniform_int_distribution<size_t>(0, kKeys.size() - 1)(engine)];
  }
  std::mt19937 engine;
};

// The states undo and redo can reach, and where the cursor goes when each step is
// walked over next.
struct Model {
  std::vector<std::string> states;
  std::vector<Place> places;
  size_t at = 0;
};

// Random keys, each after a pause so that every command is a step of its own; after
// each key the editor must hold the state the model says, byte for byte.
void RandomEdits(Session& s, Mode mode, unsigned seed, const std::function<void()>& load) {
  Model model;
  RandomKeys random(seed);
  Place before;
  s.Check([&] {
    model.states = {Snapshot()};
    model.places = {Place{}};
  });
  for (int n = 0; n < 400; ++n) {
    platform::KeyEvent key = random.Next();
    s.Check([&] {
      s.Devices().now += 5000;
      before = PlaceNow();
    });
    s.Press(key).Check([&, key, n] {
      std::string now = Snapshot();
      std::string where = "mode " + std::to_string(static_cast<int>(mode)) + " seed " +
                          std::to_string(seed) + " key " + std::to_string(n);
      if (key == kUndo || key == kRedo) {
        if (key == kUndo && model.at > 0) {
          EXPECT_EQ(PlaceNow(), model.places[model.at]) << where;
          model.places[model.at--] = before;
        } else if (key == kRedo && model.at + 1 < model.states.size()) {
          EXPECT_EQ(PlaceNow(), model.places[++model.at]) << where;
          model.places[model.at] = before;
        }
        ASSERT_EQ(Show(now), Show(model.states[model.at])) << where;
        EXPECT_EQ(state::TextModified, model.at != 0) << where;
      } else if (now != model.states[model.at]) {
        model.states.resize(++model.at);
        model.places.resize(model.at);
        model.states.push_back(now);
        model.places.push_back(before);
      }
    });
  }
  // Back to the start and forward to the last state, one step a key.
  s.Check([&] { s.Devices().now += 5000; });
  for (int n = 0; n < 400; ++n) s.Press(kUndo);
  s.Check([&] { EXPECT_EQ(Show(Snapshot()), Show(model.states.front())) << "all undone"; });
  for (int n = 0; n < 400; ++n) s.Press(kRedo);
  s.Check([&] { EXPECT_EQ(Show(Snapshot()), Show(model.states.back())) << "all redone"; });
  s.Check([] { state::TextModified = false; }).Press(keys::Esc);
  EXPECT_TRUE(s.Run([&] {
    load();
    editor::RunEditor();
  }));
}

TEST(EditorUndo, RandomEditsComeBackByteForByteInEveryMode) {
  for (unsigned seed : {7u, 8u}) {
    {
      // A file with a tab, a line end of its own and a line too long for one editor line:
      // what undo brings back must be written as it was read.
      Session s;
      std::string words;
      while (words.size() < 600) words += "Wort ";
      s.Dir().Write("t.txt", "eins\tzwei\r\ndrei vier\nfünf [a/b] €\r\n" + words + "\r\n");
      RandomEdits(s, Mode::Plain, seed, [] { ASSERT_TRUE(editor::LoadEditorText("C:\\t.txt")); });
    }
    for (Mode mode : {Mode::Translation, Mode::LetterFile}) {
      Session s;
      RandomEdits(s, mode, seed, [mode] {
        PrepareRun({"Haus*0s*house/home", "rotes Haus", "", "ein [Haus/Gebäude] am See"}, mode);
      });
    }
  }
}

struct Step {
  enum Kind { Key, Text, Pasted } kind = Key;
  platform::KeyEvent key{};
  std::string text;
};
Step K(platform::KeyEvent key) { return {Step::Key, key, {}}; }
Step T(std::string text) { return {Step::Text, {}, std::move(text)}; }
Step P(std::string text) { return {Step::Pasted, {}, std::move(text)}; }

struct Command {
  const char* name;
  Mode mode;
  std::vector<std::string> lines;
  size_t line, column;                  // the cursor, 1-based
  size_t blockStart = 0, blockEnd = 0;  // a block marked before; 0: none
  std::vector<Step> steps;              // the command (a run of keys that makes one step)
  bool overwrite = false;
  bool dictionary = false;  // F5 looks words up
};

struct View {
  std::vector<std::string> lines;
  Place place;
  bool operator==(const View&) const = default;
};

void ExpectUndoneAndRedone(const Command& c) {
  Session s;
  if (c.dictionary) {
    translation_test::Configure({});
    translation_test::BuildDictionary(s, {"house*0s*Haus/Gebäude"});
  }
  state::Settings.SelectionMode = state::selection::All;
  PrepareRun(c.lines, c.mode);
  View before, after, undone, redone;
  auto capture = [](View& view) { return [&view] { view = {ListTexts(), PlaceNow()}; }; };
  s.Check([&] {
    PlaceCursor(c.line, c.column);
    Editor.InsertMode = !c.overwrite;
    if (c.blockStart != 0) {
      Editor.BlockMarked = true;
      Editor.BlockStart = c.blockStart;
      Editor.BlockEnd = c.blockEnd;
    }
    editor::DrawText();
  });
  s.Check(capture(before));
  for (const Step& step : c.steps) {
    if (step.kind == Step::Key)
      s.Press(step.key);
    else
      s.Type(step.text);
  }
  s.Check(capture(after)).Press(kUndo).Check(capture(undone));
  s.Press(kRedo).Check(capture(redone));
  s.Check([] { state::TextModified = false; }).Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::RunEditor(); })) << c.name;
  EXPECT_NE(after.lines, before.lines) << c.name;
  EXPECT_EQ(undone, before) << c.name;
  EXPECT_EQ(redone, after) << c.name;
}

TEST(EditorUndo, EveryCommandIsUndoneAndRedone) {
  const auto Enter = K(keys::Enter);
  for (const Command& c : std::initializer_list<Command>{
           {"typing", Mode::Plain, {"abc"}, 1, 2, 0, 0, {T("xä€中")}},
           {"typing over", Mode::Plain, {"abcdef"}, 1, 2, 0, 0, {T("xyä")}, true},
           {"Backspace",
            Mode::Plain,
            {"aä€b"},
            1,
            4,
            0,
            0,
            {K(keys::Backspace), K(keys::Backspace)}},
           {"Del", Mode::Plain, {"a€äb"}, 1, 2, 0, 0, {K(keys::Del), K(keys::Del)}},
           {"Del joins the next line", Mode::Plain, {"ab", "cd"}, 1, 3, 0, 0, {K(keys::Del)}},
           {"Enter", Mode::Plain, {"abcd"}, 1, 3, 0, 0, {Enter}},
           {"Ctrl+Enter", Mode::Plain, {"abcd"}, 1, 3, 0, 0, {K(keys::CtrlEnter)}},
           {"Tab", Mode::Plain, {"ab"}, 1, 2, 0, 0, {K(keys::Tab)}},
           {"Ctrl+Y", Mode::Plain, {"a", "b", "c"}, 2, 1, 0, 0, {K(keys::CtrlY)}},
           {"Ctrl+Y on the last line", Mode::Plain, {"a", "b", "c"}, 3, 1, 0, 0, {K(keys::CtrlY)}},
           {"Ctrl+Y on the only line", Mode::Plain, {"abc"}, 1, 2, 0, 0, {K(keys::CtrlY)}},
           {"Ctrl+W", Mode::Plain, {"ein Haus hier"}, 1, 6, 0, 0, {K(Ctrl('w'))}},
           {"Ctrl+K", Mode::Plain, {"a", "b", "c"}, 3, 1, 1, 2, {K(Ctrl('k'))}},
           {"Ctrl+V", Mode::Plain, {"a", "b", "c", "d"}, 4, 1, 1, 2, {K(Ctrl('v'))}},
           {"Ctrl+V upwards", Mode::Plain, {"a", "b", "c", "d"}, 1, 1, 3, 4, {K(Ctrl('v'))}},
           {"Ctrl+L", Mode::Plain, {"a", "b", "c", "d"}, 4, 1, 2, 3, {K(Ctrl('l'))}},
           {"Ctrl+L of the whole text", Mode::Plain, {"a", "b"}, 2, 1, 1, 2, {K(Ctrl('l'))}},
           {"F6", Mode::Plain, {"rotes Haus"}, 1, 6, 0, 0, {K(keys::F(6))}},
           {"F5 with its choice",
            Mode::Plain,
            {"The house is red"},
            1,
            6,
            0,
            0,
            {K(keys::F(5)), Enter},
            false,
            true},
           {"Ctrl+A",
            Mode::Translation,
            {"ein [Haus/Gebäude/Heim] am See"},
            1,
            13,
            0,
            0,
            {K(Ctrl('a'))}},
           {"typing in a translation", Mode::Translation, {"ein Haus"}, 1, 5, 0, 0, {T("großes ")}},
           {"Enter in a translation", Mode::Translation, {"ein Haus"}, 1, 5, 0, 0, {Enter}},
           {"typing in a letter file",
            Mode::LetterFile,
            {"Haus*0s*house"},
            1,
            14,
            0,
            0,
            {T("/home")}},
           {"Ctrl+Y in a letter file",
            Mode::LetterFile,
            {"Haus*0s*house", "Hut*0s*hat"},
            1,
            1,
            0,
            0,
            {K(keys::CtrlY)}},
       }) {
    ExpectUndoneAndRedone(c);
  }
}

// Each sequence of keys, then Ctrl+Z again and again: the texts each undo leaves.
TEST(EditorUndo, ARunOfTypingIsOneStep) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::vector<std::string>> undone;
  };
  const Step pause = {Step::Text, {}, "\x01pause"};
  for (const Case& c : std::initializer_list<Case>{
           {"typed characters", {T("Haus")}, {{""}}},
           {"a pause ends the run", {T("ro"), pause, T("tes")}, {{"ro"}, {""}}},
           {"a cursor move ends it", {T("ab"), K(keys::Left), T("x")}, {{"ab"}, {""}}},
           {"another command ends it",
            {T("ab"), K(keys::Enter), T("cd")},
            {{"ab", ""}, {"ab"}, {""}}},
           {"Backspaces are a run of their own",
            {T("abcd"), K(keys::Backspace), K(keys::Backspace)},
            {{"abcd"}, {""}}},
           {"Dels too", {T("abcd"), K(keys::Home), K(keys::Del), K(keys::Del)}, {{"abcd"}, {""}}},
           {"a save ends it", {T("ab"), K(keys::F(2)), T("cd")}, {{"ab"}, {""}}},
           {"pasted lines are one step", {P("eins\nzwei ä\tdrei")}, {{""}}},
           {"a paste after typing is a step of its own",
            {T("ab"), P("cd\nef"), T("gh")},
            {{"abcd", "ef"}, {"ab"}, {""}}},
       }) {
    Session s;
    PrepareRun({""}, Mode::Plain);
    state::CurrentFileName = "C:\\neu.txt";
    for (const Step& step : c.steps) {
      if (step.text == pause.text)
        s.Check([&s] { s.Devices().now += 5000; });
      else if (step.kind == Step::Key)
        s.Press(step.key);
      else if (step.kind == Step::Pasted)
        s.Paste(step.text);
      else
        s.Type(step.text);
    }
    std::vector<std::vector<std::string>> undone;
    for (size_t n = 0; n < c.undone.size(); ++n) {
      s.Press(kUndo).Check([&undone] { undone.push_back(ListTexts()); });
    }
    s.Check([] { state::TextModified = false; }).Press(keys::Esc);
    EXPECT_TRUE(s.Run([] { editor::RunEditor(); })) << c.name;
    EXPECT_EQ(undone, c.undone) << c.name;
  }
}

// The file on disk stays as it was saved; the changed flag says whether the text in the
// editor is that file's, so leaving asks only when it is not.
TEST(EditorUndo, UndoAcrossASaveAndTheChangedFlag) {
  Session s;
  s.Dir().Write("brief.txt", "eins\r\n");
  bool modified[6] = {};
  std::string onDisk[2];
  auto flag = [&modified](int n) { return [&modified, n] { modified[n] = state::TextModified; }; };
  s.Type("x").Press(keys::F(2)).Check(flag(0));
  s.Type("y").Check(flag(1));
  s.Press(kUndo).Check(flag(2)).Press(kUndo).Check(flag(3));
  s.Check([&] { onDisk[0] = s.Dir().Read("brief.txt"); });
  s.Press(kRedo).Check(flag(4));
  // Leaving at the saved text asks nothing: the script has no answer for a question.
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run([] {
    ASSERT_TRUE(editor::LoadEditorText("C:\\brief.txt"));
    state::CurrentFileName = "C:\\brief.txt";
    editor::RunEditor();
  }));
  EXPECT_FALSE(modified[0]);  // saved
  EXPECT_TRUE(modified[1]);   // changed since
  EXPECT_FALSE(modified[2]);  // back at the saved text
  EXPECT_TRUE(modified[3]);   // before the save: the file is not this text
  EXPECT_EQ(onDisk[0], "xeins\r\n");
  EXPECT_FALSE(modified[4]);  // the saved text again
  EXPECT_EQ(s.Dir().Read("brief.txt"), "xeins\r\n");
}

TEST(EditorUndo, AChangeAfterUndoingPastTheSaveLeavesNoWayBackToIt) {
  Session s;
  s.Dir().Write("brief.txt", "eins");
  bool modified[3] = {};
  s.Type("x").Press(keys::F(2)).Press(kUndo).Type("z");
  s.Press(kUndo).Check([&] { modified[0] = state::TextModified; });
  s.Press(kRedo).Check([&] { modified[1] = state::TextModified; });
  s.Press(kRedo).Check([&] { modified[2] = state::TextModified; });
  s.Press(keys::Esc).Type("n");
  EXPECT_TRUE(s.Run([] {
    ASSERT_TRUE(editor::LoadEditorText("C:\\brief.txt"));
    state::CurrentFileName = "C:\\brief.txt";
    editor::RunEditor();
  }));
  EXPECT_TRUE(modified[0] && modified[1] && modified[2]);
  EXPECT_EQ(s.Dir().Read("brief.txt"), "xeins");
}

// Undo back to the text as it was loaded leaves without the question as well.
TEST(EditorUndo, UndoneToTheLoadedTextNothingIsAsked) {
  Session s;
  s.Dir().Write("brief.txt", "eins");
  s.Type("abc").Press(keys::Enter).Press(keys::CtrlY).Press(kUndo).Press(kUndo).Press(kUndo);
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run([] {
    ASSERT_TRUE(editor::LoadEditorText("C:\\brief.txt"));
    state::CurrentFileName = "C:\\brief.txt";
    editor::RunEditor();
  }));
  EXPECT_EQ(s.Dir().Read("brief.txt"), "eins");
}

// A step made in the 80-column window, undone after F3 made the window 72 columns wide:
// the cursor comes back to its column, inside the window.
TEST(EditorUndo, TheCursorComesBackInsideAWindowMadeSmaller) {
  Session s;
  state::Settings.WideEditorWindow = true;
  PrepareRun({std::string(79, 'a')}, Mode::Plain);
  size_t column = 0;
  int windowColumn = 0;
  s.Press(keys::End).Type("b").Press(keys::F(3)).Press(kUndo).Check([&] {
    column = editor::CursorColumn();
    windowColumn = Editor.WindowColumn;
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{std::string(79, 'a')}));
  });
  s.Check([] { state::TextModified = false; }).Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { editor::RunEditor(); }));
  EXPECT_EQ(column, 80u);
  EXPECT_LE(windowColumn, 72);
}

}  // namespace
