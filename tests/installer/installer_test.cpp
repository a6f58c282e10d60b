#include "installer/installer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "harness/session.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;
namespace fs = std::filesystem;

// A distribution directory C:\dist with the files and a stand-in unpacker that writes an
// index where it runs and ends with `unpackerEnd` (a shell command: "exit 0", "kill -9 $$").
class Installer : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& name : installer::kFileList) {
      s.Dir().Write("dist/" + name, "contents of " + name + std::string(40000, 'x'));
      fs::last_write_time(Host("dist/" + name),
                          fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    }
    chmod(Host("dist/varomik").c_str(), 0755);
    Unpacker("exit 0");
    ASSERT_TRUE(platform::ChangeDirectory("C:\\dist"));
  }
  std::string Host(const std::string& relative) { return s.Dir().path() + "/" + relative; }
  void Unpacker(const std::string& end) {
    s.Dir().Write("dist/wb_files",
                  "#!/bin/sh\npwd > unpacked_in\necho index > dic.idx\n" + end + "\n");
    chmod(Host("dist/wb_files").c_str(), 0755);
  }
  int Install(const std::string& target = "") {
    int code = -1;
    s.Run([&] { code = installer::RunInstaller({target}); });
    return code;
  }
  // The default target c:\varomik: any key at the welcome, Enter at the prompt.
  int InstallToDefault() {
    s.Press(keys::F(1)).Press(keys::Enter);
    return Install();
  }
  // Every file below C:, with its contents.
  std::map<std::string, std::string> Tree() {
    std::map<std::string, std::string> tree;
    for (auto& e : fs::recursive_directory_iterator(s.Dir().path()))
      tree[e.path().string()] =
          e.is_regular_file() ? s.Dir().Read(fs::relative(e.path(), s.Dir().path())) : "";
    return tree;
  }
  bool Farewell(const std::string& utf8) {
    for (const auto& line : installer::FarewellLines)
      if (line == utf8) return true;
    return false;
  }
  Session s;
};

TEST_F(Installer, CopiesTheFilesWithTheirTimesAndRunsTheUnpackerInWb) {
  s.Check([] { testing_support::ExpectScreen("installer_welcome"); }, "welcome");
  s.Press(keys::F(1));  // a function key begins too
  s.Check([] { EXPECT_EQ(Session::Text(6, 6, 30), "  Zielverzeichnis: c:\\varomik "); }, "prompt");
  s.Press(keys::Enter);
  EXPECT_EQ(Install(), 0);
  for (const auto& name : installer::kFileList) {
    EXPECT_EQ(s.Dir().Read("varomik/" + name), s.Dir().Read("dist/" + name)) << name;
    EXPECT_EQ(fs::last_write_time(Host("varomik/" + name)),
              fs::last_write_time(Host("dist/" + name)))
        << name;
  }
  struct stat st;
  ASSERT_EQ(stat(Host("varomik/varomik").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);  // still a program
  EXPECT_EQ(s.Dir().Read("varomik/wb/unpacked_in"),
            fs::canonical(Host("varomik/wb")).string() + "\n");
  EXPECT_TRUE(s.Dir().Exists("varomik/wb/dic.idx"));
  EXPECT_TRUE(Farewell("Installation erfolgreich durchgeführt !"));
  EXPECT_TRUE(Farewell("  cd " + s.Dir().path() + "/varomik && ./varomik"))
      << installer::FarewellLines.back();
  EXPECT_EQ(Session::Row(0).find("Installation erfolgreich durchgeführt !"), 0u);
  EXPECT_EQ(platform::CurrentDirectory(), platform::DosPathOf(Host("varomik")));
  // No temporary file is left beside the copies: the files and wb\ only.
  EXPECT_EQ(std::distance(fs::directory_iterator(Host("varomik")), fs::directory_iterator()),
            static_cast<std::ptrdiff_t>(installer::kFileList.size() + 1));
  // vdict lies beside the program, and the farewell says where.
  EXPECT_EQ(s.Dir().Read("varomik/vdict"), s.Dir().Read("dist/vdict"));
  EXPECT_TRUE(Farewell("  " + s.Dir().path() + "/varomik/vdict"));
}

TEST_F(Installer, AFailingUnpackerAbortsWithExitCode1) {
  // Two ordinary failure codes and a shell that kills itself all have to end in the same exit code
  // 1.
  for (const char* end : {"exit 1", "exit 7", "kill -9 $$"}) {
    Unpacker(end);
    EXPECT_EQ(InstallToDefault(), 1) << end;
    EXPECT_TRUE(Farewell("Installation abgebrochen !")) << end;
    // The farewell lines are on screen from row 0, so the last one is at size minus 1, and it must
    // be the abort message.
    EXPECT_EQ(Session::Row(installer::FarewellLines.size() - 1).substr(0, 26),
              "Installation abgebrochen !");
    ASSERT_TRUE(platform::ChangeDirectory("C:\\dist"));
    fs::remove_all(Host("varomik"));  // a new installation each time, without a question
  }
  // Reads the farewell of the loop's last run, so "kill -9 $$" has to stay the last ending in the
  // list.
  EXPECT_TRUE(Farewell("wb_files durch Signal 9 beendet !"));
  fs::remove(Host("dist/wb_files"));
  EXPECT_EQ(InstallToDefault(), 1);
  EXPECT_TRUE(Farewell("wb_files nicht startbar !"));
}

// A missing file is named, and the target directory the installation created goes again.
TEST_F(Installer, AMissingFileIsNamedAndTheCreatedTargetRemoved) {
  fs::remove(Host("dist/info.txt"));
  EXPECT_EQ(InstallToDefault(), 1);
  EXPECT_TRUE(Farewell("Datei nicht gefunden !"));
  EXPECT_TRUE(Farewell("  " + s.Dir().path() + "/dist/info.txt"));
  EXPECT_TRUE(Farewell("Installation abgebrochen !"));
  EXPECT_FALSE(s.Dir().Exists("varomik"));
  ASSERT_EQ(s.Tones().size(), 1u);
  EXPECT_EQ(s.Tones()[0], (platform::headless::RecordedTone{2000, 100}));
}

// Into a directory that was there, the files copied before the abort stay (they replaced
// the old ones), and only the dictionary directory it created goes.
TEST_F(Installer, AnAbortKeepsADirectoryThatWasThereAndRemovesWhatItCreated) {
  fs::create_directory(Host("varomik"));
  s.Dir().Write("varomik/eigene.txt", "the user's");
  Unpacker("exit 1");
  EXPECT_EQ(InstallToDefault(), 1);
  EXPECT_EQ(s.Dir().Read("varomik/eigene.txt"), "the user's");
  EXPECT_TRUE(s.Dir().Exists("varomik/bereiche.def"));
  EXPECT_FALSE(s.Dir().Exists("varomik/wb"));
  EXPECT_EQ(platform::CurrentDirectory(), platform::DosPathOf(Host("varomik")));
}

// The files are taken from the directories given, each from the first that holds it: the
// programs beside the installer, the data files from an installation's data directory.
TEST_F(Installer, TakesEachFileFromTheFirstSourceThatHoldsIt) {
  fs::create_directories(Host("share/varomik"));
  for (const char* data : {"bereiche.def", "info.txt"})
    fs::rename(Host(std::string("dist/") + data), Host(std::string("share/varomik/") + data));
  fs::create_directory(Host("elsewhere"));
  ASSERT_TRUE(platform::ChangeDirectory("C:\\elsewhere"));
  int code = -1;
  s.Run([&] {
    code = installer::RunInstaller({"c:\\varomik", {"C:\\dist", "C:\\share\\varomik"}});
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(s.Dir().Read("varomik/info.txt"), s.Dir().Read("share/varomik/info.txt"));
  EXPECT_EQ(s.Dir().Read("varomik/varomik"), s.Dir().Read("dist/varomik"));
  EXPECT_EQ(s.Dir().Read("varomik/wb/unpacked_in"),
            fs::canonical(Host("varomik/wb")).string() + "\n");
}

TEST_F(Installer, AnEmptyOrBlankTargetWritesNothingAnywhere) {
  auto before = Tree();
  for (const char* typed : {"", "   "}) {
    s.Press(keys::Enter);
    // Ten Backspaces clear exactly the 10 characters of the default c:\varomik.
    for (int i = 0; i < 10; ++i) s.Press(keys::Backspace);
    s.Type(typed).Press(keys::Enter);
    EXPECT_EQ(Install(), 1) << '"' << typed << '"';
    EXPECT_TRUE(Farewell("Zielverzeichnis nicht anlegbar !"));
  }
  EXPECT_EQ(Tree(), before);
}

TEST_F(Installer, TheSourceDirectoryIsRefusedAsTarget) {
  auto before = Tree();
  // Four spellings of one directory: plain, relative, upper case with a trailing backslash, and
  // with blanks around it.
  for (const char* typed : {"c:\\dist", ".", "C:\\DIST\\", " c:\\dist "}) {
    EXPECT_EQ(Install(platform::Utf8ToCp437(typed)), 1) << typed;
    EXPECT_TRUE(Farewell("Zielverzeichnis ist das Quellverzeichnis !")) << typed;
    // The "." case means the source only while C:\dist is the current directory.
    ASSERT_TRUE(platform::ChangeDirectory("C:\\dist"));
  }
  EXPECT_EQ(Tree(), before);
}

TEST_F(Installer, EscAtTheWelcomeOrThePromptAborts) {
  auto before = Tree();
  s.Press(keys::Esc);
  EXPECT_EQ(Install(), 1);
  // Space gets past the welcome, so this Esc arrives at the prompt.
  s.Press(keys::Space).Press(keys::Esc);
  EXPECT_EQ(Install(), 1);
  EXPECT_TRUE(Farewell("Installation abgebrochen !"));
  EXPECT_EQ(Tree(), before);
  EXPECT_TRUE(platform::Screen().cursorVisible);
}

TEST_F(Installer, TheTargetLineIsEditedInPlaceAndHolds45Characters) {
  s.Press(keys::Enter);
  // Two Del turn c:\varomik into \varomik, and the typed text makes it c:\neu\varomik.
  s.Press(keys::Home).Press(keys::Del).Press(keys::Del).Type("c:\\neu").Press(keys::End);
  // From the end, Left steps before the k and Backspace removes the i, leaving varomk; Right
  // returns to the end.
  s.Press(keys::Left).Press(keys::Backspace).Press(keys::Right);
  s.Check([] { EXPECT_EQ(Session::Text(25, 6, 20), "c:\\neu\\varomk       "); }, "edited");
  // The line holds 13 characters, so 32 of the 50 are accepted and the other 18 dropped.
  s.Type(std::string(50, 'x'));
  // The 45th character is at column 25 + 44 = 69, and the cell after it must stay blank.
  s.Check([] { EXPECT_EQ(Session::Text(25 + 44, 6, 2), "x "); }, "45 characters");
  s.Press(keys::Esc);
  EXPECT_EQ(Install(), 1);
}

// The directory is typed in UTF-8 and made with exactly that name, beside a look-alike
// that reading it as CP437 would reach.
TEST_F(Installer, ATypedDirectoryKeepsEveryCharacter) {
  fs::create_directory(Host("\u00C5ngstr\u00F6m"));
  s.Press(keys::Enter);
  for (int i = 0; i < 10; ++i) s.Press(keys::Backspace);
  s.Type("c:\\\u00C5ngstr\u00F6m\u20AC");
  s.Check([] { EXPECT_EQ(Session::Text(25, 6, 13), "c:\\\u00C5ngstr\u00F6m\u20AC "); });
  s.Press(keys::Enter);
  EXPECT_EQ(Install(), 0);
  const std::string target = "\u00C5ngstr\u00F6m\u20AC";
  EXPECT_EQ(s.Dir().Read(target + "/varomik"), s.Dir().Read("dist/varomik"));
  EXPECT_EQ(s.Dir().Read(target + "/wb/unpacked_in"),
            fs::canonical(Host(target + "/wb")).string() + "\n");
  EXPECT_TRUE(fs::is_empty(Host("\u00C5ngstr\u00F6m")));
  // The farewell names the directory as it is, on the screen too.
  const std::string cd = "  cd '" + Host(target) + "' && ./varomik";
  EXPECT_TRUE(Farewell(cd)) << installer::FarewellLines[2];
  EXPECT_EQ(Session::Text(0, 2, static_cast<int>(platform::CountUtf8(cd))), cd);
}

TEST_F(Installer, AReinstallationKeepsTheUsersConfigurationAndAsksBeforeUnpacking) {
  s.Dir().Write("varomik/varomik.cfg", "the user's settings");
  s.Dir().Write("varomik/wb/dic.idx", "the user's dictionary");
  s.Dir().Write("varomik/varomik.tmx", "the user's translation memory");
  s.Dir().Write("varomik/eigene.lst", "the user's own entries");
  s.Press(keys::Enter).Press(keys::Enter);
  s.Check([] { EXPECT_NE(Session::Row(24).find("Neu entpacken"), std::string::npos); }, "question");
  s.Press(keys::Enter);  // no, the default
  EXPECT_EQ(Install(), 0);
  EXPECT_EQ(s.Dir().Read("varomik/varomik.cfg"), "the user's settings");
  EXPECT_EQ(s.Dir().Read("varomik/wb/dic.idx"), "the user's dictionary");
  EXPECT_EQ(s.Dir().Read("varomik/varomik"), s.Dir().Read("dist/varomik"));
  EXPECT_TRUE(s.Devices().programsRun.empty());

  ASSERT_TRUE(platform::ChangeDirectory("C:\\dist"));
  s.Press(keys::Enter).Press(keys::Enter).Type("j");
  EXPECT_EQ(Install(), 0);
  EXPECT_EQ(s.Dir().Read("varomik/wb/dic.idx"), "index\n");
  EXPECT_EQ(s.Dir().Read("varomik/varomik.cfg"), "the user's settings");
  EXPECT_EQ(s.Dir().Read("varomik/varomik.tmx"), "the user's translation memory");
  EXPECT_EQ(s.Dir().Read("varomik/eigene.lst"), "the user's own entries");
}

TEST_F(Installer, AGivenTargetInstallsWithoutAQuestionAndKeepsADictionary) {
  EXPECT_EQ(Install("c:\\prog\\varomik"), 1);  // its parent must exist, as for a typed one
  ASSERT_TRUE(platform::ChangeDirectory("C:\\dist"));
  fs::create_directory(Host("prog"));
  EXPECT_EQ(Install("c:\\prog\\varomik"), 0);
  EXPECT_TRUE(s.Dir().Exists("prog/varomik/wb/dic.idx"));
  s.Dir().Write("prog/varomik/wb/dic.idx", "extended");
  ASSERT_TRUE(platform::ChangeDirectory("C:\\dist"));
  EXPECT_EQ(Install("c:\\prog\\varomik"), 0);
  EXPECT_EQ(s.Dir().Read("prog/varomik/wb/dic.idx"), "extended");

  // An unpacker stopped while it put its files in place: its switch is completed, and
  // the dictionary, whole again, stays.
  s.Dir().Write("prog/varomik/wb/.wb.neu.Ab12Cd/lex.idx", "not yet moved");
  s.Dir().Write("prog/varomik/wb/.wb.umzug", ".wb.neu.Ab12Cd\n");
  ASSERT_TRUE(platform::ChangeDirectory("C:\\dist"));
  EXPECT_EQ(Install("c:\\prog\\varomik"), 0);
  EXPECT_EQ(s.Dir().Read("prog/varomik/wb/lex.idx"), "not yet moved");
  EXPECT_EQ(s.Dir().Read("prog/varomik/wb/dic.idx"), "extended");
  EXPECT_FALSE(s.Dir().Exists("prog/varomik/wb/.wb.umzug"));
  EXPECT_FALSE(s.Dir().Exists("prog/varomik/wb/.wb.neu.Ab12Cd"));
}

}  // namespace
