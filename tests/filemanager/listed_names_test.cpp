// Names from a listing that a DOS path would read as something else: every file command
// acts on the chosen file alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "filemanager/file_manager.h"
#include "filemanager/listing.h"
#include "filemanager/text_commands.h"
#include "harness/session.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "store/line_list.h"
#include "translation/translation_fixture.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;
namespace fs = std::filesystem;

const platform::KeyEvent kJ = platform::TypedKey('j'), kN = platform::TypedKey('n');
constexpr const char* kChosen = "gewaehlt\r\n";

// A crafted name in the directory "w" and the files (below the drive) that reading the
// name as a DOS path would reach instead.
struct Crafted {
  std::string name;
  std::vector<std::string> decoys;
};

const std::vector<Crafted> kNames = {
    {"sub\\x.txt", {"w/sub/x.txt"}},
    {"x\\..\\..\\victim.txt", {"victim.txt", "w/victim.txt"}},
    {"c:evil.txt", {"w/evil.txt", "evil.txt"}},
    {"*.txt", {}},
    {"a?b.txt", {}},
    {"zeile\nende.txt", {}},
    {"-rf.txt", {}},
    {"\xC3\x80rger.txt", {"w/Arger.txt"}},  // "Àrger": CP437 lacks À and shows A for it
    {"\xE4\xB8\xAD.txt", {"w/?.txt"}},      // "中.txt", shown as "?.txt"
};

// Every file below the drive with its bytes, without the program's own files.
using Files = std::map<std::string, std::string>;

class ListedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    translation_test::Configure({});
    translation_test::BuildDictionary(s, {"house*0s*Haus"});
  }

  Files OnDisk() {
    Files files;
    for (const auto& e : fs::recursive_directory_iterator(s.Dir().path())) {
      std::string relative = fs::relative(e.path(), s.Dir().path()).string();
      if (e.is_directory() || relative.starts_with("wb/") || relative.starts_with("varomik.") ||
          relative == "unbek.lst")
        continue;
      files[relative] = s.Dir().Read(relative);
    }
    return files;
  }

  // The directory "w" with the crafted name (if any), its decoys and a directory "ziel"; the
  // current directory is "w".
  void Prepare(const Crafted& c) {
    platform::ChangeDirectory("C:\\");
    for (const auto& e : fs::directory_iterator(s.Dir().path()))
      if (e.path().filename() != "wb") fs::remove_all(e.path());
    fs::create_directories(s.Dir().path() + "/w/ziel");
    if (!c.name.empty()) s.Dir().Write("w/" + c.name, kChosen);
    for (const std::string& decoy : c.decoys) s.Dir().Write(decoy, "koeder\r\n");
    platform::ChangeDirectory("w");
    state::TranslationExists = state::TranslationResumable = false;  // its file is gone
  }

  // Down presses that select the crafted name in the file manager's grid.
  size_t PlaceInGrid(const Crafted& c) {
    filemanager::BuildListing();
    size_t place = 0;
    for (size_t i = 0; i < filemanager::DirectoryListing.size(); ++i)
      if (filemanager::DirectoryListing[i].HostName == c.name) place = i;
    filemanager::FreeListing();
    return place;
  }

  Session s;
};

// A file command on the selected entry and what it must do on disk.
struct FileCommand {
  std::string label;
  std::function<void(Session&)> script;
  std::function<void(Files&, const std::string& chosen)> effect;
};

TEST_F(ListedNames, EveryFileManagerCommandActsOnTheChosenFileOnly) {
  const std::vector<FileCommand> commands = {
      {"Del", [](Session& s) { s.Press(keys::Del).Press(kJ); },
       [](Files& f, const std::string& chosen) { f.erase(chosen); }},
      {"F5 file", [](Session& s) { s.Press(keys::F(5)).Type("kopie.txt").Press(keys::Enter); },
       [](Files& f, const std::string&) { f["w/kopie.txt"] = kChosen; }},
      {"F5 directory", [](Session& s) { s.Press(keys::F(5)).Type("ziel").Press(keys::Enter); },
       [](Files& f, const std::string& chosen) { f["w/ziel/" + chosen.substr(2)] = kChosen; }},
      {"F6", [](Session& s) { s.Press(keys::F(6)).Type("neu.txt").Press(keys::Enter); },
       [](Files& f, const std::string& chosen) {
         f.erase(chosen);
         f["w/neu.txt"] = kChosen;
       }},
      {"F3 and F2",
       [](Session& s) { s.Press(keys::F(3)).Type("X").Press(keys::F(2)).Press(keys::Esc); },
       [](Files& f, const std::string& chosen) { f[chosen] = std::string("X") + kChosen; }},
      {"F8", [](Session& s) { s.Press(keys::F(8)).Type("x"); }, [](Files&, const std::string&) {}},
      {"F4", [](Session& s) { s.Press(keys::F(4)).Press(keys::Enter); },
       [](Files&, const std::string&) {}},
  };
  for (const Crafted& c : kNames) {
    for (const FileCommand& command : commands) {
      SCOPED_TRACE(command.label + " on " + c.name);
      Prepare(c);
      Files expected = OnDisk();
      command.effect(expected, "w/" + c.name);
      s.Devices().printed.clear();
      for (size_t i = PlaceInGrid(c); i > 0; --i) s.Press(keys::Down);
      std::string host = s.Dir().path() + "/w/" + c.name;
      s.Check([host] { EXPECT_EQ(platform::HostPath(state::CurrentFileName), host); });
      command.script(s);
      s.Press(keys::Esc);
      EXPECT_TRUE(s.Run(filemanager::RunFileManager));
      EXPECT_EQ(OnDisk(), expected);
      if (command.label == "F8") {
        EXPECT_EQ(s.Devices().printed.find("koeder"), std::string::npos);
        EXPECT_NE(s.Devices().printed.find("gewaehlt"), std::string::npos);
      }
      if (command.label == "F4") {
        std::string translation = translation_test::TranslationText(s);
        EXPECT_EQ(translation.find("oeder"), std::string::npos) << translation;
        EXPECT_NE(translation.find("ewaehlt"), std::string::npos) << translation;
      }
    }
  }
}

// Entering a directory whose name holds a climb: what is done there stays there.
TEST_F(ListedNames, ADirectoryEnteredByItsListedNameIsWhereTheCommandsAct) {
  Prepare({});
  s.Dir().Write("w/x\\..\\../brief.txt", kChosen);
  s.Dir().Write("brief.txt", "koeder\r\n");
  s.Dir().Write("w/brief.txt", "koeder\r\n");
  Files expected = OnDisk();
  expected.erase("w/x\\..\\../brief.txt");
  // .. x?..?.. ziel: Enter on the crafted directory, shown as it is listed; F7 keeps the
  // directory it shows. Then ".." and brief.txt there.
  s.Press(keys::Down).Press(keys::Enter).Check([] {
    EXPECT_NE(Session::Row(4).find("Verz.: C:\\w\\x?..?.. "), std::string::npos) << Session::Row(4);
  });
  s.Press(keys::F(7)).Press(keys::Enter);
  s.Press(keys::Down).Press(keys::Del).Press(kJ);
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run(filemanager::RunFileManager));
  EXPECT_EQ(OnDisk(), expected);
}

// The file dialog hands its choice to the editor as the file it listed.
TEST_F(ListedNames, TheFileDialogsChoiceIsTheFileTheEditorSaves) {
  for (const Crafted& c : kNames) {
    SCOPED_TRACE(c.name);
    Prepare(c);
    std::string shown = platform::ShownNameOf(c.name);
    // Two names that show alike cannot be told apart in a listing: no choice between them.
    for (const std::string& decoy : c.decoys)
      if (platform::ShownNameOf(fs::path(decoy).filename().string()) == shown)
        fs::remove(s.Dir().path() + "/" + decoy);
    Files expected = OnDisk();
    expected["w/" + c.name] = std::string("X") + kChosen;
    // The dialog's order: the names sorted as its list sorts them.
    store::LineList names;
    platform::SearchRecord r;
    for (int found = platform::FindFirst("*.*", platform::attr::Archive, r); found == 0;
         found = platform::FindNext(r))
      names.Append(r.name);
    names.Sort();
    size_t place = 0;
    for (size_t i = 1; !names.AtEnd(); ++i, names.GoNext())
      if (names.CurrentString() == shown) place = i - 1;
    for (; place > 0; --place) s.Press(keys::Down);
    std::string host = s.Dir().path() + "/w/" + c.name;
    std::string title = "Bearbeitung der Textdatei: " + platform::DisplayNameOf(c.name);
    s.Press(keys::Enter).Check([host, title] {
      EXPECT_EQ(platform::HostPath(state::CurrentFileName), host);
      EXPECT_EQ(state::EditorTitle, title);  // the real name, not the listing's look-alike
    });
    s.Type("X").Press(keys::F(2)).Press(keys::Esc);
    EXPECT_TRUE(s.Run(filemanager::CreateOrEditText));
    EXPECT_EQ(OnDisk(), expected);
  }
}

}  // namespace
