// "Text erstellen" and "Dokumentation": from the file dialog into the editor and back.
#include "filemanager/text_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/editor_load.h"
#include "harness/session.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "store/line_list.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

constexpr platform::KeyEvent kN{49, 'n'}, kJ{36, 'j'};

class TextCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    state::ProgramDirectory = platform::CurrentDirectory() + "\\";
    state::WorkDirectory = platform::CurrentDirectory();
  }
  // In the file dialog: a new name, confirmed.
  void ChooseName(const std::string& name) {
    s.Press(kN).Press(keys::CtrlY).Type(name).Press(keys::Enter).Press(keys::Enter);
  }
  Session s;
};

TEST_F(TextCommands, ANewFileIsCreatedWrittenAndOpenedAgain) {
  ChooseName("brief.txt");
  s.Check([this] {
    EXPECT_TRUE(s.Dir().Exists("brief.txt"));  // on disk at once
    EXPECT_NE(Session::Row(3).find("Erstellung der Textdatei: brief.txt"), std::string::npos);
  });
  s.Type("Liebe Grüße").Press(keys::Enter).Type("aus Köln").Press(keys::F(2)).Press(keys::Esc);
  ASSERT_TRUE(s.Run(filemanager::CreateOrEditText));
  EXPECT_EQ(s.Dir().Read("brief.txt"), "Liebe Gr\xc3\xbc\xc3\x9f" "e\r\naus K\xc3\xb6ln");
  EXPECT_TRUE(store::SharedLineList.IsEmpty());

  // Opened again: a line copied as a block, printed, and saved on leaving.
  s.Press(keys::Enter);  // the file is the first of the listing
  s.Check([] {
    EXPECT_NE(Session::Row(3).find("Bearbeitung der Textdatei: brief.txt"), std::string::npos);
  });
  s.Press(platform::TypedKey(2)).Press(keys::Down).Press(platform::TypedKey(11));
  s.Press(keys::F(8)).Type("x");
  s.Press(keys::Esc).Check([] {
    EXPECT_NE(Session::Dump().find("Änderungen sichern ?"), std::string::npos);
  });
  s.Press(kJ);
  ASSERT_TRUE(s.Run(filemanager::CreateOrEditText));
  EXPECT_EQ(s.Dir().Read("brief.txt"),
            "Liebe Gr\xc3\xbc\xc3\x9f" "e\r\nLiebe Gr\xc3\xbc\xc3\x9f" "e\r\naus K\xc3\xb6ln");
  EXPECT_EQ(s.Devices().printed, "Liebe Gr\xc3\xbc\xc3\x9f" "e\r\nLiebe Gr\xc3\xbc\xc3\x9f"
                                 "e\r\naus K\xc3\xb6ln\r\n\f");
}

// A typed mask is no file name (message 6); an existing file that cannot be read is
// never emptied (message 1).
TEST_F(TextCommands, MasksAndUnreadableFilesAreRefused) {
  ChooseName("*.xyz");  // matches nothing, so the dialog returns it
  ASSERT_TRUE(s.Run(filemanager::CreateOrEditText));
  EXPECT_EQ(Session::Text(9, 24, 22), "Ungültiger Dateiname !");
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_FALSE(s.Dir().Exists("*.xyz"));

  s.Dir().Write("geheim.txt", "vertraulich");
  chmod((s.Dir().path() + "/geheim.txt").c_str(), 0);
  if (geteuid() != 0) {
    s.Press(keys::Enter);
    ASSERT_TRUE(s.Run(filemanager::CreateOrEditText));
    EXPECT_EQ(Session::Text(9, 24, 28), "Textdatei nicht auffindbar !");
    chmod((s.Dir().path() + "/geheim.txt").c_str(), 0600);
    EXPECT_EQ(s.Dir().Read("geheim.txt"), "vertraulich");
  }
}

// A device, FIFO or socket chosen by name is neither opened nor replaced by a new file.
TEST_F(TextCommands, ASpecialFileIsNoText) {
  for (const std::string& name : s.Dir().MakeSpecialFiles()) {
    SCOPED_TRACE(name);
    ChooseName(name);
    s.CheckDuringPause(
        [] { EXPECT_EQ(Session::Text(9, 24, 43), "Keine Textdatei (Gerät, FIFO oder Socket) !"); });
    ASSERT_TRUE(s.Run(filemanager::CreateOrEditText));
    EXPECT_TRUE(s.ScriptDone());
    EXPECT_TRUE(state::FailureFlag);
    EXPECT_TRUE(s.Dir().IsSpecial(name));
  }
}

TEST_F(TextCommands, TheDocumentationOrItsAbsence) {
  ASSERT_TRUE(s.Run(filemanager::ShowDocumentation));
  EXPECT_EQ(Session::Text(2, 24, 30), "Dokumentation nicht auffindbar");
  ASSERT_FALSE(s.Tones().empty());
  EXPECT_EQ(s.Tones().back().hz, 2000);

  s.Dir().Write("varomik.doc", "Handbuch\r\nZeile 2");
  s.Check([] {
    EXPECT_NE(Session::Row(3).find("Dokumentation zu Varomik 2.2"), std::string::npos);
    EXPECT_EQ(Session::Text(3, 4, 8), "Handbuch");
  });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run(filemanager::ShowDocumentation));
}

// The delivered manual is CP437 with CR LF, and every line fits the 72-column window
// (the editor's plain-text lines are UTF-8: counted in characters).
TEST_F(TextCommands, TheDeliveredManualFitsTheWindow) {
  std::string manual = testing_support::DataFile("varomik.doc");
  s.Dir().Write("varomik.doc", manual);
  ASSERT_TRUE(editor::LoadEditorText("C:\\varomik.doc"));
  EXPECT_EQ(editor::LoadedText.encoding, platform::TextEncoding::Cp437);
  EXPECT_EQ(editor::LoadedText.lineEnd, editor::LineEnd::CrLf);
  EXPECT_GT(store::SharedLineList.Count(), 100u);
  for (store::SharedLineList.GoFirst(); !store::SharedLineList.AtEnd();
       store::SharedLineList.GoNext())
    EXPECT_LE(platform::CountUtf8(store::SharedLineList.CurrentText()), 72u);
  store::SharedLineList.Clear();
}

}  // namespace
