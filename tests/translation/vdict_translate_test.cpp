// vdict --translate: a text file translated on the command line, as UTF-8.
#include <gtest/gtest.h>

#include <sstream>

#include "translation_fixture.h"
#include "vdict.h"

namespace {

using namespace translation_test;

struct Result {
  int status;
  std::string out, err;
};

Result Vdict(const std::vector<std::string>& args) {
  vdict::Options options;
  std::string error;
  if (!vdict::ParseOptions(args, options, error)) return {-1, "", error};
  std::istringstream in;
  std::ostringstream out, err;
  int status = vdict::Run(options, in, out, err);
  return {status, out.str(), err.str()};
}

class VdictTranslate : public ::testing::Test {
 protected:
  void SetUp() override {
    Configure({});  // English to German, as the delivered configuration in C: says
    BuildDictionary(s, {"the*0t*der/die/das", "house of cards*0s*Kartenhaus", "big*0a*groß",
                        "is*0v*ist", "car*0s*Auto/Wagen"});
    WriteSource(s, "text.txt", {"The house of", "cards is big, the gnu ärgert."});
  }
  Session s;
};

TEST_F(VdictTranslate, PrintsTheTranslationAndOnRequestTheUnknownWords) {
  Result r = Vdict({"--translate", "text.txt", "--unknown"});
  EXPECT_EQ(r.status, vdict::kSomeUnknown);
  EXPECT_EQ(r.out, "Der Kartenhaus\nist groß, der gnu ärgert.\n");
  EXPECT_EQ(r.err, "gnu\närgert\n");

  r = Vdict({"--translate", "text.txt", "--all"});
  EXPECT_EQ(r.out, "[der/die/das] Kartenhaus\nist groß, [der/die/das] gnu ärgert.\n");
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(s.Dir().Exists("varomik.tmp"));
  EXPECT_FALSE(s.Dir().Exists("unbek.lst"));
}

TEST_F(VdictTranslate, TheConfiguredWrapApplies) {
  std::string cfg = s.Dir().Read("varomik.cfg");
  size_t wrap = cfg.find("Umbruch");
  ASSERT_NE(wrap, std::string::npos);
  cfg[cfg.find('[', wrap) + 1] = '\xFB';  // √
  size_t width = cfg.find("72", cfg.find("Breite"));
  cfg.replace(width, 2, "12");
  s.Dir().Write("varomik.cfg", cfg);
  Result r = Vdict({"--translate", "text.txt"});
  EXPECT_EQ(r.out, "Der\nKartenhaus\nist groß,\nder gnu\närgert.\n");  // line 1 ends a paragraph
}

TEST_F(VdictTranslate, AMissingFileOrDictionaryIsReported) {
  Result r = Vdict({"--translate", "missing.txt"});
  EXPECT_EQ(r.status, vdict::kDictionaryMissing);
  EXPECT_EQ(r.err, "vdict: Textdatei nicht auffindbar !\n");
  r = Vdict({"--translate", "text.txt", "--dir", "nowhere"});
  EXPECT_EQ(r.status, vdict::kDictionaryMissing);
  EXPECT_EQ(r.err, "vdict: Indexdatei nicht auffindbar !\n");
}

}  // namespace
