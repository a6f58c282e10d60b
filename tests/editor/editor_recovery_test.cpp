// A signal that ends the program while the editor holds changes: they go to the recovery
// copy, never over the file nor over another editor's backup "<name>~", and the next
// opening of the file offers them.
#include "editor/editor_recovery.h"

#include <gtest/gtest.h>

#include <csignal>
#include <chrono>
#include <filesystem>

#include "editor_fixture.h"
#include "platform/files.h"
#include "platform/termination.h"

namespace {

using namespace editor_test;

TEST(RecoveryCopy, ASignalKeepsTheChangesBesideTheFile) {
  Session s;
  s.Dir().Write("brief.txt", "alt\n");
  s.Dir().Write("brief.txt~", "Sicherung eines anderen Editors\n");
  // Saved well before the signal: a copy written in the same tick of the file system's
  // clock would look no newer than the file.
  std::filesystem::last_write_time(s.Dir().path() + "/brief.txt",
                                   std::filesystem::file_time_type::clock::now() -
                                       std::chrono::hours(1));
  ASSERT_TRUE(editor::LoadEditorText("C:\\brief.txt"));
  state::CurrentFileName = "C:\\brief.txt";
  s.Type("neu ").Check([] { platform::RequestTermination(SIGTERM); });
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  platform::ClearTerminationRequest();
  EXPECT_EQ(s.Dir().Read("brief.txt"), "alt\n");
  EXPECT_EQ(s.Dir().Read("brief.txt.varomik~"), "neu alt\n");
  EXPECT_EQ(s.Dir().Read("brief.txt~"), "Sicherung eines anderen Editors\n");

  // Opened again: the copy is offered; taken, it is the text, changed until it is saved.
  bool modifiedAtEntry = false;
  s.Check([] { EXPECT_NE(Session::Dump().find("Übernehmen ?"), std::string::npos); })
      .Type("j")
      .Check([&] { modifiedAtEntry = state::TextModified; })
      .Press(keys::F(2))
      .Press(keys::Esc);
  ASSERT_TRUE(s.Run([] {
    ASSERT_TRUE(editor::LoadEditorText("C:\\brief.txt"));
    EXPECT_EQ(ListTexts(), std::vector<std::string>{"neu alt"});
    editor::RunEditor();
  }));
  EXPECT_TRUE(modifiedAtEntry);
  EXPECT_EQ(s.Dir().Read("brief.txt"), "neu alt\n");
  EXPECT_FALSE(s.Dir().Exists("brief.txt.varomik~"));
  EXPECT_EQ(s.Dir().Read("brief.txt~"), "Sicherung eines anderen Editors\n");
}

// The window closed while "Änderungen sichern ?" is open: its Esc is no answer, and the
// changes go to the recovery copy as they do before the question.
TEST(RecoveryCopy, AHangUpWhileTheQuestionIsOpenKeepsTheChanges) {
  Session s;
  s.Dir().Write("brief.txt", "alt\n");
  ASSERT_TRUE(editor::LoadEditorText("C:\\brief.txt"));
  state::CurrentFileName = "C:\\brief.txt";
  s.Type("neu ")
      .Press(keys::Esc)
      .Check([] {
        ASSERT_NE(Session::Dump().find("Änderungen sichern ?"), std::string::npos);
        platform::RequestTermination(SIGHUP);
      });
  ASSERT_TRUE(s.Run([] { editor::RunEditor(); }));
  platform::ClearTerminationRequest();
  EXPECT_EQ(s.Dir().Read("brief.txt"), "alt\n");
  std::string copy;
  EXPECT_TRUE(platform::ReadFileContents(editor::RecoveryName("C:\\brief.txt"), copy));
  EXPECT_EQ(copy, "neu alt\n");
}

// A backup that another editor left, and a recovery copy older than its file (the file
// was saved since), are not offered.
TEST(RecoveryCopy, AnOlderBackupIsNotOffered) {
  Session s;
  for (const char* copy : {"brief.txt~", "brief.txt.varomik~"}) {
    s.Dir().Write(copy, "sehr alt\n");
    std::filesystem::last_write_time(
        s.Dir().path() + "/" + copy,
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  s.Dir().Write("brief.txt", "alt\n");
  ASSERT_TRUE(editor::LoadEditorText("C:\\brief.txt"));
  EXPECT_EQ(ListTexts(), std::vector<std::string>{"alt"});
  EXPECT_EQ(s.Dir().Read("brief.txt~"), "sehr alt\n");
  EXPECT_EQ(s.Dir().Read("brief.txt.varomik~"), "sehr alt\n");
}

}  // namespace
