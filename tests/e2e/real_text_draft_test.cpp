// vdict's draft of real manual pages of this machine, both directions, with the full
// dictionary: whatever is not running text (options, manual page references, variables,
// identifiers, paths) comes back as it was, every line keeps its place and indentation,
// a word divided at the end of an indented line is joined, and no control character gets
// into the draft.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/commands.h"
#include "e2e/pty_terminal.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class RealTextDraft : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::exists("/usr/share/trans/de-en")) return;
    home_ = new testing_support::TempDir;
    fs::create_directory(fs::path(home_->path()) / "wb");
    std::string build = "cd '" + home_->path() + "/wb' && '" + e2e::BuiltProgram("wb_files") +
                        "' > /dev/null 2>&1";
    if (std::system(build.c_str()) != 0) {
      delete home_;
      home_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete home_;
    home_ = nullptr;
  }

  // The manual page as man shows it on a terminal 80 columns wide, without highlighting;
  // empty when man or the page is missing.
  static std::string Rendered(const std::string& page) {
    if (!fs::exists(page) || std::system("command -v man > /dev/null") != 0) return {};
    return e2e::CommandOutput("MANWIDTH=80 LC_ALL=C.UTF-8 MAN_KEEP_FORMATTING= man -l '" +
                              page + "' 2>/dev/null");
  }

  static testing_support::TempDir* home_;
};
testing_support::TempDir* RealTextDraft::home_ = nullptr;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::multiset<std::string> Tokens(const std::string& text, const std::regex& kind) {
  std::multiset<std::string> tokens;
  for (std::sregex_iterator it(text.begin(), text.end(), kind), end; it != end; ++it)
    tokens.insert((*it)[1].str());
  return tokens;
}

// Every token of `kind` in `source` is in `draft` as often.
void ExpectKept(const std::string& source, const std::string& draft, const char* name,
                const std::regex& kind) {
  std::multiset<std::string> before = Tokens(source, kind), after = Tokens(draft, kind);
  std::vector<std::string> lost;
  for (const std::string& t : before)
    if (before.count(t) > after.count(t)) lost.push_back(t);
  EXPECT_TRUE(lost.empty()) << name << " changed: " << testing::PrintToString(lost);
  EXPECT_FALSE(before.empty()) << "no " << name << " in the page";
}

void ExpectDraftKeepsWhatIsNotText(const std::string& source, const std::string& draft) {
  // A token begins after a blank, a bracket or a line start; a path's "-" or "‐" at a line
  // end divides the path and is left out.
  ExpectKept(source, draft, "options", std::regex(R"((?:^|[\s(\[])(--?[A-Za-z][A-Za-z0-9_-]*))"));
  ExpectKept(source, draft, "references", std::regex(R"((?:^|\s)([A-Za-z][\w.-]*\(\d\)))"));
  ExpectKept(source, draft, "variables", std::regex(R"((\$[A-Z_]+))"));
  ExpectKept(source, draft, "identifiers", std::regex(R"((?:^|\s)([A-Za-z]+_[A-Za-z_]+))"));
  ExpectKept(source, draft, "paths", std::regex(R"((?:^|\s)(/[A-Za-z0-9_./]*[A-Za-z0-9_]))"));

  std::vector<std::string> from = Lines(source), to = Lines(draft);
  ASSERT_EQ(to.size(), from.size()) << "one draft line for each line of the page";
  for (size_t i = 0; i < from.size(); ++i) {
    size_t indent = from[i].find_first_not_of(' '), kept = to[i].find_first_not_of(' ');
    if (indent != std::string::npos) {
      EXPECT_EQ(kept, indent) << "line " << i + 1 << ": " << to[i];
    }
  }
  // A word man divided at a line end ("Verzeich‐" / "       nis") is joined: the draft line
  // does not end in the divided word's hyphen. A name after it ("man‐" / "conv(1)") keeps it.
  const std::string hyphen = "\u2010", letter = "(?:[A-Za-z]|ä|ö|ü|Ä|Ö|Ü|ß)";
  const std::regex wordStart("(?:^|[ (])" + letter + "+" + hyphen + "$");
  const std::regex wordEnd("^ +" + letter + "+(?:[ .,;:]|$)");
  size_t divided = 0;
  for (size_t i = 0; i + 1 < from.size(); ++i)
    if (std::regex_search(from[i], wordStart) && std::regex_search(from[i + 1], wordEnd)) {
      ++divided;
      EXPECT_FALSE(to[i].ends_with(hyphen)) << "line " << i + 1 << ": " << to[i];
    }
  EXPECT_GT(divided, 0u) << "no word divided at an indented line end";
  // An e-mail address man divided ("<fpolacco@de‐" / "       bian.org>") is copied in both
  // of its parts, hyphen and line end kept.
  ExpectKept(source, draft, "e-mail addresses",
             std::regex("([A-Za-z0-9_.]+@[A-Za-z0-9_.-]*(?:" + hyphen + ")?)"));
  const std::regex dividedAddress("[A-Za-z0-9_.]+@[A-Za-z0-9_.-]*" + hyphen + "$");
  auto firstToken = [](const std::string& line) {
    size_t start = std::min(line.find_first_not_of(' '), line.size());
    return line.substr(start, line.find(' ', start) - start);
  };
  for (size_t i = 0; i + 1 < from.size(); ++i)
    if (std::regex_search(from[i], dividedAddress)) {
      EXPECT_EQ(firstToken(to[i + 1]), firstToken(from[i + 1])) << "line " << i + 2;
    }
  // A word the draft leaves out takes its blank along: no blank before a comma that the
  // source line has none before.
  for (size_t i = 0; i < from.size(); ++i)
    if (from[i].find(" ,") == std::string::npos) {
      EXPECT_EQ(to[i].find(" ,"), std::string::npos) << "line " << i + 1 << ": " << to[i];
    }
  for (char c : draft)
    ASSERT_FALSE(static_cast<unsigned char>(c) < ' ' && c != '\n' && c != '\t')
        << "control code " << int(c) << " in the draft";
}

struct Page {
  const char* path;
  const char* from;
};

TEST_F(RealTextDraft, ManualPagesOfThisMachineKeepWhatIsNotRunningText) {
  if (home_ == nullptr) GTEST_SKIP() << "trans-de-en missing (scripts/packages.sh)";
  int pages = 0;
  for (Page page : {Page{"/usr/share/man/man1/man.1.gz", "en"},
                    Page{"/usr/share/man/de/man1/man.1.gz", "de"}}) {
    SCOPED_TRACE(page.path);
    std::string source = Rendered(page.path);
    if (source.empty()) continue;
    ++pages;
    home_->Write("page.txt", source);
    std::string draft = e2e::VdictOutput(home_->path(), std::string("--translate page.txt --from ") +
                                                            page.from + " --dir wb --quiet");
    ExpectDraftKeepsWhatIsNotText(source, draft);
  }
  if (pages == 0) GTEST_SKIP() << "no manual page of man(1) on this machine";
}

}  // namespace
