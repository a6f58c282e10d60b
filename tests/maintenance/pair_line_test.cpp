/*
 * Checks the two steps that turn a line of a word list into a dictionary entry line.
 * ConvertPairLine splits the input at the caller's separators, puts in "0w" where no type field is
 * given, and yields either a line or a rejection. CompleteEntryLine then merges such a line into a
 * stored entry. Both work on CP437 bytes, so the tables are written in UTF-8 and converted on the
 * way in and out.
 */
#include "maintenance/entries/pair_line.h"

#include <gtest/gtest.h>

#include "dictionary/letters.h"
#include "maintenance/maintenance_fixture.h"

namespace {

using namespace maintenance_test;

bool English(uint8_t c) { return c >= 'a' && c <= 'z'; }
// The CP437 codes of ü, ä and ö, small letters only. "Ärger" passes with this predicate, so the
// initial has to be lowered before it is asked.
bool German(uint8_t c) { return English(c) || c == 0x81 || c == 0x84 || c == 0x94; }

TEST(PairLine, LinesBecomeEntryLinesOrAreRefused) {
  struct Case {
    const char* input;
    char entry, translation;
    bool german;
    // One of the two is empty in each case: a refused input leaves no line.
    std::string line, rejection;
  };
  std::string longKey(81, 'k'), longTranslation(256, 't');
  for (const Case& c : std::vector<Case>{
           {"house*Haus/Gebäude", '*', '/', false, "house*0w*Haus/Gebäude", ""},
           {"house=Haus,Gebäude", '=', ',', false, "house*0w*Haus/Gebäude", ""},
           {"house*0s*Haus", '*', '/', false, "house*0s*Haus", ""},
           {"house*0ss#nur Sg.*Haus/Heim#fig.", '*', '/', false, "house*0ss#nur Sg.*Haus/Heim#fig.", ""},
           // A "*" in a translation makes no complete entry line of it.
           {"house=Haus*", '=', '/', false, "house*0w*Haus*", ""},
           {"house*Haus*Heim", '*', '/', false, "house*0w*Haus*Heim", ""},
           // The translation separator is one only in the translations.
           {"Haus, alt=old house,old home", '=', ',', true, "Haus, alt*0w*old house/old home", ""},
           {"  house  *  Haus / / Gebäude  /", '*', '/', false, "house*0w*Haus/Gebäude", ""},
           {"", '*', '/', false, "", "Trennzeichen nicht gefunden: "},
           {"house Haus", '*', '/', false, "", "Trennzeichen nicht gefunden: house Haus"},
           {"Ärger=anger", '=', '/', false, "", "Zeile beginnt ohne Buchstabe: Ärger*0w*anger"},
           {"Ärger=anger", '=', '/', true, "Ärger*0w*anger", ""},
           {"3d*dreidimensional", '*', '/', false, "", "Zeile beginnt ohne Buchstabe: 3d*0w*dreidimensional"},
           {"house*  / ", '*', '/', false, "", "Eintrag fehlerhaft: house*0w*"},
           {"ho*use=Haus", '=', '/', false, "", "Eintrag fehlerhaft: ho*use*0w*Haus"},
       }) {
    maintenance::PairLine result = maintenance::ConvertPairLine(
        Cp(c.input), {c.entry, c.translation}, c.german ? German : English);
    EXPECT_EQ(Utf(result.line), c.line) << c.input;
    EXPECT_EQ(Utf(result.rejection), c.rejection) << c.input;
  }
  // Nothing is cut: too long a key, translation list or line is refused.
  for (const std::string& input :
       {longKey + "*Haus", "house*" + longTranslation, "house*" + std::string(511, 'x')}) {
    // Default separators; the "*" has to be found, or the rejection would be the one for a missing
    // separator.
    maintenance::PairLine result = maintenance::ConvertPairLine(input, {}, English);
    EXPECT_EQ(result.line, "") << input.size();
    EXPECT_EQ(result.rejection.substr(0, 20), "Eintrag fehlerhaft: ") << input.size();
  }
}

TEST(PairLine, CompletingAStoredEntry) {
  struct Case {
    const char *stored, *line, *completed;
  };
  // Types stand one per translation, but a single one covers all that share it: adding a "w" to
  // "0s" with two translations first spells it out, giving "0ssw". A translation already there is
  // not added again, even if the stored one carries a remark.
  for (auto c : std::initializer_list<Case>{
           {"house*0s*Haus", "house*0w*Gebäude", "house*0sw*Haus/Gebäude"},
           {"house*0s*Haus", "house*0v*Gebäude", "house*0sv*Haus/Gebäude"},
           {"house*0s*Haus/Heim", "house*0w*Gebäude", "house*0ssw*Haus/Heim/Gebäude"},
           {"house*0s*Haus#fig./Heim", "house*0w*Haus", "house*0s*Haus#fig./Heim"},
           {"house*0s*Haus/Heim", "house*0s*Heim", "house*0s*Haus/Heim"},
           {"house*0w*Haus", "house*0s*Gebäude", "house*0w*Haus/Gebäude"},
           {"house*0s*Haus", "House*0s#Sg.*Heim", "house*0s#Sg.*Haus/Heim"},
       }) {
    std::string completed, rejection;
    ASSERT_TRUE(maintenance::CompleteEntryLine(Cp(c.stored), Cp(c.line), completed, rejection))
        << c.stored;
    EXPECT_EQ(Utf(completed), c.completed) << c.stored << " + " << c.line;
  }
  std::string completed = "unchanged", rejection;
  // 250 characters plus "/Gebäude" make 258, too long for a translation list; the output argument
  // must then stay untouched.
  EXPECT_FALSE(maintenance::CompleteEntryLine("house*0s*" + std::string(250, 'h'),
                                              Cp("house*0w*Gebäude"), completed, rejection));
  EXPECT_EQ(completed, "unchanged");
  // Names the new line, not the stored one, still in CP437.
  EXPECT_EQ(rejection, "Eintrag fehlerhaft: house*0w*Geb\x84ude");
}

}  // namespace
