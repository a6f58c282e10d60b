// The translation memory while the user is asked: a segment like a stored one shows the
// stored translation beside the choices; the draft is made as before.
#include <gtest/gtest.h>

#include "translation_fixture.h"

namespace {

using namespace translation_test;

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

}  // namespace
