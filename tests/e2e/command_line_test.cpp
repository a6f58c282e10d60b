// vdict in a shell's pipelines: a long text translated in pieces on many cores by GNU
// parallel, and the bash completion of its options.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/commands.h"
#include "e2e/sample_program.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// parallel cuts the text after empty lines into pieces of about a kilobyte and hands each
// to a vdict of its own; their translations, in order, are that of the whole text.
TEST(CommandLine, ParallelPiecesGiveWhatOneTranslationGives) {
  testing_support::TempDir dir;
  e2e::PrepareSampleProgram(dir, false);
  std::string text;
  for (int i = 0; i < 120; ++i) {
    text += "The man and the woman go to the house.\n";
    if (i % 3 == 0) text += "After the evening\nthe house is big.\n";
    text += i % 7 == 0 ? "\n\n\n" : "\n";
  }
  dir.Write("corpus.txt", text);
  std::string vdict = "'" + e2e::BuiltProgram("vdict") + "'";
  std::string one = e2e::CommandOutput("cd '" + dir.path() + "' && " + vdict +
                                       " --translate corpus.txt 2>/dev/null");
  ASSERT_NE(one.find("Der Mann"), std::string::npos) << one;
  std::string pieces = e2e::CommandOutput(
      "cd '" + dir.path() + "' && parallel --will-cite --pipe -k --block 1k --recend '\\n\\n' " +
      vdict + " --translate /dev/stdin < corpus.txt 2>/dev/null");
  EXPECT_TRUE(pieces == one) << pieces.size() << " bytes against " << one.size();
}

TEST(CommandLine, BashCompletesVdictsOptionsAndTheirValues) {
  struct Case {
    std::string words;  // the command line so far, the last word being completed
    std::string offered;
  } cases[] = {
      {"vdict --fr", "--from"},
      {"vdict --from ", "de en"},
      {"vdict --format=j", "--format=json"},
      {"vdict --format ", "tsv json"},
      {"vdict --translate x --qu", "--quiet"},
      {"vdict --regex '^h' --in t", "translations"},
      {"vdict --re", "--regex --reverse"},
  };
  testing_support::TempDir dir;
  for (const Case& c : cases) {
    dir.Write("complete.sh", "source '" VAROMIK_SOURCE_DIR
                             "/packaging/vdict.bash'\n"
                             "COMP_WORDS=(" +
                                 c.words + (c.words.ends_with(" ") ? "''" : "") +
                                 ")\n"
                                 "COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
                                 "_vdict\n"
                                 "echo \"${COMPREPLY[*]}\"\n");
    EXPECT_EQ(e2e::CommandOutput("bash '" + dir.path() + "/complete.sh'"), c.offered + "\n")
        << c.words;
  }
}

}  // namespace
