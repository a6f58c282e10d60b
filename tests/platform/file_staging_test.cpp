/*
 * Checks how files are written aside and then put in place, both a single temporary text and a set
 * staged in a directory of its own. A set goes through a fixed order: take the directory's lock,
 * begin, write into the staging directory, commit, release. Taking the lock also clears up after a
 * stopped writer, and the journal decides whether its staged files are moved into place or thrown
 * away.
 */
#include "platform/file_staging.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "harness/temp_dir.h"
#include "platform/cp437.h"
#include "platform/files.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Hidden names and subdirectories are included, so leftovers show up; the set makes the order on
// disk irrelevant.
std::set<std::string> NamesIn(const std::string& directory) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(directory)) names.insert(e.path().filename().string());
  return names;
}

// The stems of the letter files with umlauts are CP437; the temporary must be reopened,
// written and found again under the name it was created with.
TEST(TemporaryText, AStemWithAnUmlautNamesTheFileCreated) {
  TempDir dir;
  for (std::string utf8 : {"dic.ü", "dic.ä", "dic.ö", "lex.a"}) {
    platform::TextFile f;
    std::string path;
    ASSERT_TRUE(platform::CreateTemporaryText(f, "C:\\", platform::Utf8ToCp437(utf8), path)) << utf8;
    platform::WriteText(f, "Zeile");
    ASSERT_TRUE(platform::CloseText(f)) << utf8;
    std::string host = platform::HostPath(path);
    // The name on disk is UTF-8 and goes on after the stem, so only its beginning, such as
    // ".dic.ü.", can be compared.
    EXPECT_TRUE(fs::path(host).filename().string().starts_with("." + utf8 + ".")) << host;
    std::string bytes;
    EXPECT_TRUE(platform::ReadFileContents(path, bytes)) << utf8;
    EXPECT_EQ(bytes, "Zeile") << utf8;
    EXPECT_EQ(platform::IOResult(), platform::io::Ok) << utf8;
    EXPECT_TRUE(platform::EraseFile(path));
  }
}

class FileSets : public ::testing::Test {
 protected:
  std::string Host(const std::string& relative) { return dir.path() + "/" + relative; }
  std::string Read(const std::string& relative) {
    std::string bytes;
    platform::ReadHostFile(Host(relative), bytes);
    return bytes;
  }
  TempDir dir;
};

TEST_F(FileSets, ACommitReplacesTheStagedFilesWithTheirPermissionsAndLeavesTheRest) {
  dir.Write("wb/dic.a", "old a");
  dir.Write("wb/dic.b", "old b");
  dir.Write("wb/brief.txt", "the user's");
  // These modes differ from the 0644 and 0755 that a umask of 022 gives, so kept permissions can
  // be told from fresh defaults.
  chmod(Host("wb/dic.a").c_str(), 0640);
  chmod(Host("wb").c_str(), 0750);
  platform::DirectoryLock lock;
  ASSERT_TRUE(lock.Take("C:\\wb\\"));
  platform::StagedSet set;
  ASSERT_TRUE(set.Begin("C:\\wb\\"));
  ASSERT_TRUE(platform::ReplaceFileContents(set.Directory() + "dic.a", "new a"));
  // Byte 0x81 is ü in CP437: the name is converted for the disk, while the content keeps the raw
  // byte.
  ASSERT_TRUE(platform::ReplaceFileContents(set.Directory() + "dic.\x81", "new \x81"));
  EXPECT_EQ(Read("wb/dic.a"), "old a");  // nothing changes before the commit
  ASSERT_TRUE(set.Commit());
  lock.Release();
  EXPECT_EQ(Read("wb/dic.a"), "new a");
  EXPECT_EQ(Read("wb/dic.\xC3\xBC"), "new \x81");
  EXPECT_EQ(Read("wb/dic.b"), "old b");
  struct stat st;
  stat(Host("wb/dic.a").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  stat(Host("wb").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  EXPECT_EQ(NamesIn(Host("wb")), (std::set<std::string>{"brief.txt", "dic.a", "dic.b", "dic.ü"}));
}

// What a writer killed at any step leaves: a staging directory without a journal is the
// old dictionary; with its journal it is completed, whatever part was moved already.
TEST_F(FileSets, TakingTheLockCompletesAStoppedSwitchOrThrowsAnUnfinishedOneAway) {
  struct Case {
    const char* what;
    bool journal;
    // A file not listed here counts as already moved, so the directory itself starts with its new
    // content.
    std::set<std::string> staged;  // of dic.a, dic.b, dic.idx
    const char* a;
    const char* idx;
  } cases[] = {
      {"building", false, {"dic.a", "dic.idx"}, "old a", "old idx"},
      {"switch begun", true, {"dic.a", "dic.b", "dic.idx"}, "new a", "new idx"},
      {"half moved", true, {"dic.idx"}, "new a", "new idx"},
      {"all moved", true, {}, "new a", "new idx"},
  };
  for (const Case& c : cases) {
    fs::remove_all(Host("wb"));
    // For "half moved" only dic.idx is staged: dic.a and dic.b start as new, dic.idx as old, and
    // tidying has to finish dic.idx.
    dir.Write("wb/dic.a", c.staged.count("dic.a") ? "old a" : "new a");
    dir.Write("wb/dic.b", c.staged.count("dic.b") ? "old b" : "new b");
    dir.Write("wb/dic.idx", c.staged.count("dic.idx") ? "old idx" : "new idx");
    // Cutting the four characters of "dic." turns dic.idx into the content "new idx".
    for (const std::string& name : c.staged)
      dir.Write("wb/.wb.neu.x1Y2z3/" + name, "new " + name.substr(4));
    dir.Write("wb/.wb.neu.x1Y2z3/.dic.a.tmp", "a temporary");
    dir.Write("wb/.wb.neu.Old999/dic.a", "an older attempt");
    if (c.journal) dir.Write("wb/.wb.umzug", ".wb.neu.x1Y2z3\n");
    // Were this one obeyed, dic.a would read "an older attempt".
    dir.Write("wb/.wb.umzug.Q1w2e3", ".wb.neu.Old999");  // a journal never put in place

    platform::TidyDirectory("C:\\wb");
    EXPECT_EQ(Read("wb/dic.a"), c.a) << c.what;
    EXPECT_EQ(Read("wb/dic.idx"), c.idx) << c.what;
    EXPECT_EQ(NamesIn(Host("wb")), (std::set<std::string>{"dic.a", "dic.b", "dic.idx"})) << c.what;
  }
}

TEST_F(FileSets, OneWriterAtATime) {
  dir.Write("wb/dic.a", "a");
  platform::DirectoryLock first, second;
  ASSERT_TRUE(first.Take("C:\\wb\\"));
  EXPECT_FALSE(second.Take("C:\\WB"));  // another spelling of the same directory
  dir.Write("wb/.wb.neu.x1Y2z3/dic.a", "staged by the writer at work");
  platform::TidyDirectory("C:\\wb\\");  // a start meanwhile leaves the writer's work alone
  EXPECT_TRUE(fs::exists(Host("wb/.wb.neu.x1Y2z3/dic.a")));
  first.Release();
  // The second writer finds a staging directory without a journal, so taking the lock removes it.
  EXPECT_TRUE(second.Take("C:\\wb\\"));
  EXPECT_FALSE(fs::exists(Host("wb/.wb.neu.x1Y2z3")));
  second.Release();
  EXPECT_EQ(NamesIn(Host("wb")), std::set<std::string>{"dic.a"});  // no lock file stays
}

}  // namespace
