// The translation memory while the user is asked: a segment like a stored one shows the
// stored translation beside the choices; the draft is made as before unless the user
// takes the stored translation with Ctrl+T.
#include <gtest/gtest.h>

#include "translation/finished_translation.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;

const platform::KeyEvent kCtrlT = platform::TypedKey(platform::typed::CtrlT);

void AskWithMemoryOfSmallCar(Session& s) {
  Options ask;
  ask.mode = state::selection::Ask;
  Configure(ask);
  BuildDictionary(
      s, {"the*0t*der/die/das", "car*0s*Auto/Wagen", "is*0v*ist", "big*0a*groß", "it*0p*es/er"});
  s.Dir().Write("varomik.tmx", R"(<tmx version="1.4"><header srclang="en"/><body>
<tu><tuv xml:lang="en"><seg>The car is small.</seg></tuv><tuv xml:lang="de"><seg>Der Wagen ist „klein“.</seg></tuv></tu>
</body></tmx>)");
}

TEST(MemoryOffer, ASimilarSegmentShowsItsTranslationBesideTheChoices) {
  Session s;
  Options ask;
  ask.mode = state::selection::Ask;
  Configure(ask);
  BuildDictionary(s, {"the*0t*der/die/das", "car*0s*Auto/Wagen", "is*0v*ist", "big*0a*groß"});
  s.Dir().Write("varomik.tmx", R"(<tmx version="1.4"><header srclang="en"/><body>
<tu><tuv xml:lang="en"><seg>The car is small.</seg></tuv><tuv xml:lang="de"><seg>Der Wagen ist klein.</seg></tuv></tu>
</body></tmx>)");
  WriteSource(s, "text.txt", {"The car is big."});
  s.Check([] {
    EXPECT_NE(Session::Row(24).find("Speicher 80 %: Der Wagen ist klein."), std::string::npos)
        << Session::Dump();
  });
  s.Press(keys::Enter).Press(keys::Enter);  // the first of each choice
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "Der Auto ist groß.");
}

// Ctrl+T in the choice takes the offer while nothing of the segment stands in the
// translation yet; the status line shows the offer just as long. Once a word of the
// segment is chosen, the key does nothing and the draft goes on.
TEST(MemoryOffer, CtrlTInTheChoiceTakesTheSimilarSegmentsTranslation) {
  struct Case {
    const char* name;
    const char* source;
    std::vector<platform::KeyEvent> keys;
    std::vector<bool> offered;  // at each key
    const char* translation;
    bool fromMemory;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"at the first word", "The car is big.", {kCtrlT}, {true}, "Der Wagen ist „klein“.",
            true},
           {"after a sentence", "It is big. The car is big.", {keys::Enter, kCtrlT},
            {false, true}, "Es ist groß. Der Wagen ist „klein“.", true},
           {"after a word of it", "The car is big.", {keys::Enter, kCtrlT, keys::Enter},
            {true, false, false}, "Der Auto ist groß.", false}}) {
    Session s;
    AskWithMemoryOfSmallCar(s);
    WriteSource(s, "text.txt", {c.source});
    for (size_t k = 0; k < c.keys.size(); ++k) {
      s.Check([&c, k] {
        bool shown = Session::Row(24).find("Strg+T: Speicher 80 %: Der Wagen ist „klein“.") !=
                     std::string::npos;
        EXPECT_EQ(shown, c.offered[k]) << c.name << " key " << k << Session::Dump();
      });
      s.Press(c.keys[k]);
    }
    TranslateToEnd(s, "text.txt");
    EXPECT_EQ(TranslationText(s), c.translation) << c.name;
    EXPECT_EQ(translation::LineFromMemory(0, c.translation), c.fromMemory) << c.name;
  }
}

}  // namespace
