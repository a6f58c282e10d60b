#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <vector>

#include "harness/temp_dir.h"
#include "platform/file_staging.h"

namespace {

using testing_support::TempDir;

class Files : public ::testing::Test {
 protected:
  // Reading the result discards an error that an earlier test left behind, which would otherwise
  // be taken for one of this test.
  void SetUp() override { platform::IOResult(); }
  TempDir dir;
};

TEST_F(Files, DrivesMapHomeAndRoot) {
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\");
  EXPECT_EQ(platform::HostPath("C:\\texte\\brief.txt"), dir.path() + "/texte/brief.txt");
  EXPECT_EQ(platform::HostPath("Z:\\tmp"), "/tmp");
  EXPECT_EQ(platform::DosPathOf("/usr/share"), "Z:\\usr\\share");
  // No directory belongs to drive Q, and an empty string says so.
  EXPECT_EQ(platform::HostPath("Q:\\x"), "");
}

TEST_F(Files, RelativePathsAndDotDot) {
  ASSERT_TRUE(platform::MakeDirectory("texte"));
  // Changes the base for the relative names below: a.txt now lies in texte, while a leading
  // backslash still starts at the root of the drive.
  ASSERT_TRUE(platform::ChangeDirectory("texte"));
  EXPECT_EQ(platform::CurrentDirectory(), "C:\\texte");
  EXPECT_EQ(platform::HostPath("a.txt"), dir.path() + "/texte/a.txt");
  EXPECT_EQ(platform::HostPath("..\\b.txt"), dir.path() + "/b.txt");
  EXPECT_EQ(platform::HostPath("\\c.txt"), dir.path() + "/c.txt");
  EXPECT_EQ(platform::HostPath("..\\..\\..\\d"), dir.path() + "/d");  // stops at the root
}

TEST_F(Files, NamesAreCp437InsideAndUtf8OnDisk) {
  dir.Write("wb/dic.ä", "x");
  // 0x84 is ä in CP437, so the lookup has to convert the name before it reaches the disk.
  EXPECT_TRUE(platform::FileExists("wb\\dic.\x84"));
  platform::SearchRecord r;
  ASSERT_EQ(platform::FindFirst("wb\\dic.*", platform::attr::Archive, r), 0);
  EXPECT_EQ(r.name, "dic.\x84");
}

TEST_F(Files, NamesThatDoNotExistAsWrittenAreMatchedCaseInsensitively) {
  dir.Write("Texte/Brief.TXT", "hello");
  EXPECT_EQ(platform::HostPath("C:\\TEXTE\\brief.txt"), dir.path() + "/Texte/Brief.TXT");
  // The existing directory is found as Texte, but the last part matches nothing and keeps its
  // spelling, so a new file gets the name as typed.
  EXPECT_EQ(platform::HostPath("texte\\NEU.TXT"), dir.path() + "/Texte/NEU.TXT");
}

// "中国" and "日本" both read as "??" in CP437: neither name finds the other's file.
TEST_F(Files, ANameWithoutACp437FormIsNeverAnotherFile) {
  dir.Write("日本/wb", "Japan");
  EXPECT_FALSE(platform::FileExists("??\\wb"));
  EXPECT_EQ(platform::HostPath("??\\wb"), dir.path() + "/" + std::string(2, '?') + "/wb");
  std::string bytes;
  EXPECT_FALSE(platform::ReadFileContents("??\\wb", bytes));
  EXPECT_EQ(platform::IOResult(), platform::io::PathNotFound);
}

// A name a listing gives reaches that entry and no other, whatever a DOS path would read
// in it: a directory part, a climb, a drive, a wildcard, a line end, a character CP437
// lacks or maps to a near one. The files a re-parsed name would reach are there as decoys.
TEST_F(Files, AListedNameReachesItsOwnEntryOnly) {
  struct Case {
    std::string hostName, shown, decoy;
  };
  const std::vector<Case> cases = {
      {"sub\\x.txt", "sub?x.txt", "w/sub/x.txt"},
      {"x\\..\\..\\victim.txt", "x?..?..?victim.txt", "victim.txt"},
      {"c:evil.txt", "c?evil.txt", "w/evil.txt"},
      {"*.txt", "*.txt", "w/a.txt"},
      {"a?b.txt", "a?b.txt", "w/axb.txt"},
      {"zeile\nende.txt", "zeile?ende.txt", ""},
      {"-rf", "-rf", ""},
      {"\xC3\x80rger.txt", "?rger.txt", "w/Arger.txt"},  // "À", which CP437 lacks
      {"\xE4\xB8\xAD.txt", "?.txt", "w/?.txt"},         // "中"
      {"..", "..", ""},
      {"Gr\xC3\xBC\xC3\x9F" "e.txt", "Gr\x81\xE1" "e.txt", ""},  // "Grüße": shown as it is
  };
  dir.Write("w/.keep", "");
  ASSERT_TRUE(platform::ChangeDirectory("w"));
  for (const Case& c : cases) {
    if (!c.decoy.empty()) dir.Write(c.decoy, "decoy");
    if (c.hostName != "..") dir.Write("w/" + c.hostName, "chosen");
    std::string host = c.hostName == ".." ? dir.path() : dir.path() + "/w/" + c.hostName;
    EXPECT_EQ(platform::ShownNameOf(c.hostName), c.shown) << c.shown;
    std::string path = platform::EntryPath("", c.hostName);
    EXPECT_EQ(platform::HostPath(path), host) << c.shown;
    EXPECT_EQ(platform::ShownPath(path), c.shown);
    EXPECT_FALSE(platform::IsMaskName(path)) << c.shown;
    if (c.hostName == "..") continue;
    platform::SearchRecord r;
    ASSERT_EQ(platform::FindFirst(path, platform::attr::Archive, r), 0) << c.shown;
    EXPECT_EQ(r.hostName, c.hostName);
    EXPECT_EQ(platform::FindNext(r), platform::io::NoMoreFiles) << c.shown;
    // In another directory, as a copy into it names its target.
    std::string into = platform::EntryPath("C:\\ziel", c.hostName);
    EXPECT_EQ(platform::HostPath(into), dir.path() + "/ziel/" + c.hostName) << c.shown;
    std::string bytes;
    ASSERT_TRUE(platform::ReadFileContents(path, bytes)) << c.shown;
    EXPECT_EQ(bytes, "chosen");
    ASSERT_TRUE(platform::EraseFile(path)) << c.shown;
    EXPECT_FALSE(std::filesystem::exists(host)) << c.shown;
    if (!c.decoy.empty()) {
      EXPECT_EQ(dir.Read(c.decoy), "decoy") << c.shown;
    }
  }
  // Only names that read back as themselves stay DOS names.
  EXPECT_EQ(platform::EntryPath("", "brief.txt"), "brief.txt");
  EXPECT_EQ(platform::EntryPath("C:\\ziel", "brief.txt"), "C:\\ziel\\brief.txt");
  EXPECT_TRUE(platform::IsMaskName("*.txt"));
}

// A relative path starts from the current directory as it is on disk, even when its name
// holds what a DOS path would read as a climb.
TEST_F(Files, RelativePathsStartFromTheCurrentDirectoryAsItIs) {
  dir.Write("a/x\\..\\../brief.txt", "inside");
  dir.Write("brief.txt", "outside");
  ASSERT_TRUE(platform::ChangeDirectory(platform::EntryPath("a", "x\\..\\..")));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileContents("brief.txt", bytes));
  EXPECT_EQ(bytes, "inside");
  EXPECT_EQ(platform::HostPath("..\\b.txt"), dir.path() + "/a/b.txt");
}

// A FIFO nobody writes to would block the open, a device never ends; a pipe the process
// was handed (its standard input, /dev/fd/N) and an ordinary file are read to their end.
TEST_F(Files, OnlyFilesAndStreamsAlreadyHeldAreReadableToTheirEnd) {
  dir.Write("text.txt", "x");
  ASSERT_EQ(mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
  EXPECT_TRUE(platform::IsReadableToEnd("text.txt"));
  EXPECT_FALSE(platform::IsReadableToEnd("fifo"));
  // The FIFO does exist; it is refused for its kind and not because it was not found.
  EXPECT_TRUE(platform::FileExistsAnyKind("fifo"));
  EXPECT_FALSE(platform::IsReadableToEnd("Z:\\dev\\zero"));
  EXPECT_FALSE(platform::IsReadableToEnd("missing"));
  EXPECT_FALSE(platform::IsReadableToEnd("."));
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Both ends stay open until after this check, since /dev/fd/N names a descriptor only as long as
  // the process holds it.
  EXPECT_TRUE(platform::IsReadableToEnd("Z:\\dev\\fd\\" + std::to_string(fds[0])));
  close(fds[0]);
  close(fds[1]);
}

// A write that fails (a full device) is reported when the file is closed.
TEST_F(Files, AFailedWriteIsReportedAtClose) {
  platform::TextFile f;
  // On Linux, writing to /dev/full fails as if the disk were full. The buffer takes 16 characters
  // and the text has 28, so it has to be written out before the close, and the error must be kept
  // until then.
  ASSERT_TRUE(platform::OpenTextAppend(f, "Z:\\dev\\full", 16));
  platform::WriteText(f, "more than sixteen characters");
  EXPECT_FALSE(platform::CloseText(f));
  EXPECT_EQ(platform::IOResult(), platform::io::WriteError);
}

TEST_F(Files, DosWildcards) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  };
  // The extension starts at the last dot, so brief.txt.bak is no *.txt. As in DOS, *.* also
  // matches names without a dot, and "*." matches only those.
  for (auto c : std::initializer_list<Case>{{"brief.txt", "*.txt", true},
                                            {"BRIEF.TXT", "*.txt", true},
                                            {"brief.txt.bak", "*.txt", false},
                                            {"readme", "*.*", true},
                                            {"dic.a", "dic.?", true},
                                            {"dic.ab", "dic.?", false},
                                            {"readme", "readme.*", true},
                                            {"readme", "*.", true},
                                            {"a.b", "*.", false},
                                            {"x", "*", true}}) {
    EXPECT_EQ(platform::MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
  }
}

TEST_F(Files, SearchHonoursAttributes) {
  dir.Write("a.txt", "1");
  // A name with a leading dot counts as hidden, and a search for Archive alone returns neither
  // this file nor the directory sub.
  dir.Write(".hidden.txt", "2");
  dir.Write("sub/b.txt", "3");
  platform::SearchRecord r;
  std::vector<std::string> names;
  for (int e = platform::FindFirst("*.*", platform::attr::Archive, r); e == 0;
       e = platform::FindNext(r))
    names.push_back(r.name);
  EXPECT_EQ(names, std::vector<std::string>{"a.txt"});
  names.clear();
  ASSERT_TRUE(platform::ChangeDirectory("sub"));
  for (int e = platform::FindFirst("*.*", platform::attr::Directory | platform::attr::Archive, r);
       e == 0; e = platform::FindNext(r))
    names.push_back(r.name + (r.attributes & platform::attr::Directory ? "/" : ""));
  // With Directory requested, a subdirectory also lists itself and its parent, so a caller that
  // walks down a tree has to skip these two.
  EXPECT_EQ(names, (std::vector<std::string>{"./", "../", "b.txt"}));
  // A missing directory and a mask without a match give different codes.
  EXPECT_EQ(platform::FindFirst("C:\\nowhere\\*.*", platform::attr::Archive, r),
            platform::io::PathNotFound);
  EXPECT_EQ(platform::FindFirst("*.doc", platform::attr::Archive, r), platform::io::NoMoreFiles);
}

TEST_F(Files, LinesEndAtCrLfOrCrLfAndLongLinesAreCut) {
  dir.Write("t.txt", std::string("one\rtwo\r\nthree\nfour") + std::string(300, 'x') + "\rlast\r");
  platform::TextFile f;
  ASSERT_TRUE(platform::OpenTextRead(f, "t.txt"));
  EXPECT_EQ(platform::ReadLine(f), "one");
  EXPECT_EQ(platform::ReadLine(f), "two");
  EXPECT_EQ(platform::ReadLine(f), "three");
  // The limit cuts the returned text to 10 characters, and the rest of the line is discarded: the
  // next call returns "last" and not more of the x characters.
  std::string cut = platform::ReadLine(f, 10);
  EXPECT_EQ(cut, "fourxxxxxx");
  EXPECT_EQ(platform::ReadLine(f), "last");
  // The final carriage return ends the last line and does not begin an empty one. Reading on gives
  // an empty string and no error.
  EXPECT_TRUE(platform::AtEndOfFile(f));
  EXPECT_EQ(platform::ReadLine(f), "");
  EXPECT_TRUE(platform::CloseText(f));
  EXPECT_EQ(platform::IOResult(), 0);
}

// Reading a line in parts loses nothing: a part ends where the line goes on, and the
// line end is taken with the part it ends.
TEST_F(Files, ALineReadInPartsGoesOnWhereThePartEnded) {
  dir.Write("t.txt", std::string(25, 'x') + "\r\nshort\nabcdefghij\r\nend");
  platform::TextFile f;
  ASSERT_TRUE(platform::OpenTextRead(f, "t.txt", 8));  // parts across buffer fills
  std::vector<std::string> parts;
  while (!platform::AtEndOfFile(f)) parts.push_back(platform::ReadLinePart(f, 10));
  EXPECT_EQ(parts, (std::vector<std::string>{std::string(10, 'x'), std::string(10, 'x'), "xxxxx",
                                             "short", "abcdefghij", "end"}));
  EXPECT_TRUE(platform::CloseText(f));
  EXPECT_EQ(platform::IOResult(), 0);
}

TEST_F(Files, CtrlZEndsTheFileOnlyWhenAsked) {
  // The literal is split because a hexadecimal escape takes as many hex digits as follow, and b is
  // one of them.
  dir.Write("z.txt", "a\r\n\x1A" "b");
  platform::TextFile f;
  ASSERT_TRUE(platform::OpenTextRead(f, "z.txt"));
  f.ctrlZEndsFile = true;
  EXPECT_EQ(platform::ReadLine(f), "a");
  EXPECT_TRUE(platform::AtEndOfFile(f));
  platform::CloseText(f);
  // The same variable is opened again without touching the flag. Opening has to switch it off, as
  // the control character is now read as ordinary text.
  ASSERT_TRUE(platform::OpenTextRead(f, "z.txt"));
  platform::ReadLine(f);
  EXPECT_EQ(platform::ReadLine(f), "\x1A" "b");
}

TEST_F(Files, MissingFilesLeaveTheirResult) {
  platform::TextFile f;
  EXPECT_FALSE(platform::OpenTextRead(f, "missing.txt"));
  EXPECT_EQ(platform::IOResult(), platform::io::FileNotFound);
  EXPECT_EQ(platform::IOResult(), 0);  // read once, then cleared
  // Here the directory is missing and not just the file, which gives a different result.
  EXPECT_FALSE(platform::OpenTextRead(f, "nodir\\missing.txt"));
  EXPECT_EQ(platform::IOResult(), platform::io::PathNotFound);
  EXPECT_FALSE(platform::RenameFile("missing.txt", "other.txt"));
  EXPECT_EQ(platform::IOResult(), platform::io::FileNotFound);
}

// A drive that maps to nothing is a path not found, also when an earlier call left errno
// at something else.
TEST_F(Files, AnUnknownDriveIsAPathNotFound) {
  platform::TextFile f;
  platform::FileTime time{2024, 1, 2, 3, 4, 5};
  std::string bytes;
  struct Case {
    const char* operation;
    std::function<bool()> run;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"MakeDirectory", [] { return platform::MakeDirectory("Q:\\neu"); }},
           {"RemoveDirectory", [] { return platform::RemoveDirectory("Q:\\alt"); }},
           {"ChangeDirectory", [] { return platform::ChangeDirectory("Q:\\"); }},
           {"EraseFile", [] { return platform::EraseFile("Q:\\a.txt"); }},
           {"RenameFile", [] { return platform::RenameFile("Q:\\a.txt", "b.txt"); }},
           {"OpenTextRead", [&] { return platform::OpenTextRead(f, "Q:\\a.txt"); }},
           {"CreateText", [&] { return platform::CreateText(f, "Q:\\a.txt"); }},
           {"GetFileTime", [&] { return platform::GetFileTime("Q:\\a.txt", time); }},
           {"SetFileTime", [&] { return platform::SetFileTime("Q:\\a.txt", time); }},
           {"ReadFileContents", [&] { return platform::ReadFileContents("Q:\\a.txt", bytes); }},
       }) {
    // Set anew for each operation. A result derived from errno would report this leftover value
    // instead of the unknown drive.
    errno = EACCES;
    EXPECT_FALSE(c.run()) << c.operation;
    // Reading the result also clears it, so the next operation cannot pass on the error of this
    // one.
    EXPECT_EQ(platform::IOResult(), platform::io::PathNotFound) << c.operation;
  }
}

TEST_F(Files, AReplacingFileAppearsOnlyWhenClosed) {
  dir.Write("dic.h", "old");
  platform::TextFile f;
  ASSERT_TRUE(platform::CreateTextReplacing(f, "dic.h"));
  platform::WriteText(f, "new");
  // The text has left the buffer, yet the old file is still visible: until the close, the new
  // content lives in a temporary file.
  platform::FlushTextBuffer(f);
  EXPECT_EQ(dir.Read("dic.h"), "old");
  ASSERT_TRUE(platform::CloseText(f));
  EXPECT_EQ(dir.Read("dic.h"), "new");
  {
    // The end of the block destroys the variable without a close, and its text must be discarded
    // together with the temporary file.
    platform::TextFile abandoned;  // never closed: the old file stays
    ASSERT_TRUE(platform::CreateTextReplacing(abandoned, "dic.h"));
    platform::WriteText(abandoned, "lost");
  }
  EXPECT_EQ(dir.Read("dic.h"), "new");
  platform::SearchRecord r;
  // Searches for files of any kind, so that a hidden temporary file would show up as well.
  EXPECT_EQ(platform::FindFirst("*.*", platform::attr::AnyFile, r), 0);
  EXPECT_EQ(r.name, "dic.h");
  EXPECT_EQ(platform::FindNext(r), platform::io::NoMoreFiles);  // no temporary left behind
}

TEST_F(Files, RenameNeverReplacesAnExistingFile) {
  dir.Write("a", "1");
  dir.Write("b", "2");
  // The POSIX rename call replaces an existing target without a word, so the refusal has to come
  // from a check of its own.
  EXPECT_FALSE(platform::RenameFile("a", "b"));
  EXPECT_EQ(platform::IOResult(), platform::io::AccessDenied);
  EXPECT_EQ(dir.Read("b"), "2");
  EXPECT_TRUE(platform::RenameFile("a", "c"));
}

// Replacing writes the file a link points to, and leaves a read-only file alone.
TEST_F(Files, ReplacingFollowsLinksAndRefusesReadOnlyFiles) {
  namespace fs = std::filesystem;
  dir.Write("real/dic.h", "old");
  fs::create_symlink(fs::path(dir.path()) / "real/dic.h", fs::path(dir.path()) / "dic.h");
  ASSERT_TRUE(platform::ReplaceFileContents("dic.h", "new"));
  // Renaming a temporary file onto the link itself would turn it into an ordinary file and leave
  // real/dic.h with its old content.
  EXPECT_TRUE(fs::is_symlink(fs::path(dir.path()) / "dic.h"));
  EXPECT_EQ(dir.Read("real/dic.h"), "new");
  platform::TextFile f;
  ASSERT_TRUE(platform::CreateTextReplacing(f, "dic.h"));
  platform::WriteText(f, "newer");
  ASSERT_TRUE(platform::CloseText(f));
  EXPECT_TRUE(fs::is_symlink(fs::path(dir.path()) / "dic.h"));
  EXPECT_EQ(dir.Read("real/dic.h"), "newer");

  // Takes away write permission for everyone. Renaming over a file needs rights only in its
  // directory, so replacing would succeed unless the file's own permission is checked.
  fs::permissions(fs::path(dir.path()) / "real/dic.h",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(platform::ReplaceFileContents("dic.h", "lost"));
  EXPECT_EQ(platform::IOResult(), platform::io::AccessDenied);
  // Refused on opening already, before any text is written, and here through the real path instead
  // of the link.
  EXPECT_FALSE(platform::CreateTextReplacing(f, "real\\dic.h"));
  EXPECT_EQ(platform::IOResult(), platform::io::AccessDenied);
  EXPECT_EQ(dir.Read("real/dic.h"), "newer");
}

// A device, FIFO or socket is never replaced by a plain file, by any way of replacing,
// and is told from ordinary files and directories.
TEST_F(Files, SpecialFilesAreNeverReplaced) {
  dir.Write("text.txt", "x");
  EXPECT_FALSE(platform::IsSpecialFile("text.txt"));
  EXPECT_FALSE(platform::IsSpecialFile("."));
  EXPECT_FALSE(platform::IsSpecialFile("missing"));
  for (const std::string& name : dir.MakeSpecialFiles()) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(platform::IsSpecialFile(name));
    EXPECT_FALSE(platform::CanReplaceFile(name));
    EXPECT_EQ(platform::IOResult(), platform::io::AccessDenied);
    EXPECT_FALSE(platform::ReplaceFileContents(name, "abc"));
    EXPECT_EQ(platform::IOResult(), platform::io::AccessDenied);
    platform::TextFile f;
    EXPECT_FALSE(platform::CreateTextReplacing(f, name));
    EXPECT_EQ(platform::IOResult(), platform::io::AccessDenied);
    std::string staged;
    EXPECT_EQ(platform::StageFileCopy("text.txt", name, staged),
              platform::CopyResult::TargetNotCreatable);
    EXPECT_EQ(platform::IOResult(), platform::io::AccessDenied);
    EXPECT_TRUE(dir.IsSpecial(name));
  }
  // Nothing was left beside them either.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}

// The process id of a process that has ended.
pid_t EndedProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

// A replacing write's temporary carries the program's mark and the writer's process id;
// what a killed writer left beside the file goes with the next replacing of that file,
// or when it is about to be read. Another program's hidden file and the temporary of a
// writer still running stay.
TEST_F(Files, TemporariesLeftByAKilledWriterAreRemoved) {
  const std::string killed = ".brief.txt.varomik-" + std::to_string(EndedProcess()) + "-a1B2c3";
  const std::string running = ".brief.txt.varomik-1-x9Y8z7";  // init is never gone
  const std::string others[] = {".brief.txt.a1B2c3", ".brief.txt.varomik-abc-a1B2c3",
                                ".brief.txt.swp",
                                ".anders.txt.varomik-" + killed.substr(killed.find('-') + 1)};
  auto leave = [&] {
    for (const std::string& name : {killed, running}) dir.Write(name, "halb");
    for (const std::string& name : others) dir.Write(name, "fremd");
  };
  auto expectOnlyTheKilledOnesGone = [&] {
    EXPECT_FALSE(dir.Exists(killed));
    EXPECT_TRUE(dir.Exists(running));
    for (const std::string& name : others) EXPECT_EQ(dir.Read(name), "fremd") << name;
  };
  leave();
  ASSERT_TRUE(platform::ReplaceFileContents("brief.txt", "neu"));
  expectOnlyTheKilledOnesGone();
  leave();
  platform::RemoveLeftTemporaries("brief.txt");
  expectOnlyTheKilledOnesGone();
  leave();
  std::string staged;
  ASSERT_EQ(platform::StageFileCopy("brief.txt", "brief.txt", staged),
            platform::CopyResult::Copied);
  EXPECT_EQ(std::filesystem::path(staged).filename().string().rfind(
                ".brief.txt.varomik-" + std::to_string(getpid()) + "-", 0),
            0u)
      << staged;
  expectOnlyTheKilledOnesGone();
  platform::DiscardStagedFile(staged);
}

}  // namespace
