// Golden translations: small source texts and the exact bytes of "varomik.tmp" and
// "unbek.lst" they give.
#include "translation/text_translation.h"

#include <gtest/gtest.h>

#include "translation_fixture.h"

namespace {

using namespace translation_test;

const std::vector<std::string> kEnglish = {
    "the*0t*der/die/das",        "house*0s*Haus/Gebäude",  "house of cards*0s*Kartenhaus",
    "house of*0w*Haus von",      "fell*0v*fiel",           "father*0s*Vater#fam.",
    "car*0s*Auto",               "is*0v*ist",              "big*0a*groß",
    "red*0a*rot",                "boss*0s*Chef",           "kinder*0s*Kinder-",
    "garden*0s*Garten",          "small*0a*klein",         "apple*0s*(Apfel)",
    "old*0a*alt",                "mouse*0s*Maus"};

const std::vector<std::string> kGerman = {
    "Haus*0s*house/building", "Wörterbuch*0s*dictionary", "Haustür*0s*front door",
    "groß*0a*big/tall",       "das*0t*the",               "ist*0v*is",
    "Zimmer*0s*rooms",        "alt*0a*old",               "äußerst*0d*extremely"};

struct Golden {
  const char* name;
  Options options;
  std::vector<std::string> source;
  const char* translation;
  const char* unknown;
};

void ExpectGolden(const Golden& g) {
  SCOPED_TRACE(g.name);
  Session s;
  Configure(g.options);
  BuildDictionary(s, g.options.germanToEnglish ? kGerman : kEnglish);
  WriteSource(s, "text.txt", g.source);
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), g.translation);
  EXPECT_EQ(UnknownWords(s), g.unknown);
  EXPECT_TRUE(state::TranslationExists);
  EXPECT_FALSE(state::TranslationResumable);
}

TEST(TextTranslation, GoldenExamplesInTheFirstMode) {
  Options de;
  de.germanToEnglish = true;
  for (const Golden& g : std::initializer_list<Golden>{
           {"the longest key wins", {}, {"The house of cards fell."}, "Der Kartenhaus fiel.", ""},
           {"a word group across a line end, its full stop carried",
            {},
            {"The house of", "cards. The car"},
            "Der Kartenhaus.\r\nDer Auto",
            ""},
           {"a split word is looked up whole", de, {"Das Wör-", "terbuch ist alt."},
            "The dictionary\r\nIs old.", ""},
           {"a split unknown word is collected whole", de, {"Das Wörter-", "heft ist alt."},
            "The Wörterheft\r\nIs old.", "Wörterheft"},
           {"a hyphen before a digit stays", de, {"Das Haus-", "2 Zimmer"},
            "The house-\r\n2 Rooms", ""},
           {"short unknown words pass, longer ones are collected once",
            {},
            {"xy is a big zebra, zebra."},
            "xy ist a groß zebra, zebra.",
            "zebra"},
           {"a capital after a full stop", {}, {"The car is red. the boss is big."},
            "Der Auto ist rot. Der Chef ist groß.", ""},
           {"the genitive 's after remarks", {}, {"father's car, mouse's car"},
            "Vaters Auto, Maus' Auto", ""},
           {"a capital for the first letter, not for a parenthesis", {}, {"apple. old apple"},
            "(Apfel). Alt (Apfel)", ""},
           {"a translation ending in - joins the next one", {}, {"kinder garden"},
            "Kindergarten", ""},
       })
    ExpectGolden(g);
}

}  // namespace
