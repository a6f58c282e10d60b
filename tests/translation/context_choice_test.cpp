// Which translation the draft takes first where a key has several: the letter case of the
// word and its place in the sentence, the part of speech its neighbours call for, the
// polite address, the passive with "werden", "als" after a comparative and "a"/"an".
#include <gtest/gtest.h>

#include "translation/text_translation.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;

// Translates short sentences with small dictionaries and compares the whole draft, so a single
// wrongly chosen translation fails its case. The sentence tests list Case rows and pass them to
// ExpectTranslation, which picks one of the two shared word lists by direction; the later tests
// bring their own entries. An entry reads key*code*translations, and the letters in the code are
// parts of speech, either one for all translations or one for each: Leben*0svv*life/live/dwell is
// a noun and two verbs. The expected sentences are word-by-word drafts, so "Can you the see?" is
// right here.
const std::vector<std::string> kGerman = {"Neue*0s*new member/newcomer",
                                          "neu*0a*new",
                                          "Version*0s*version",
                                          "die*0t*the",
                                          "das*0t*the",
                                          "Leben*0svv*life/live/dwell",
                                          "wir*0p*we",
                                          "hier*0d*here",
                                          "ist*0v*is",
                                          "kurz*0a*short",
                                          "sie*0p*she/they/you",
                                          "können*0v*can",
                                          "kann*0v*can",
                                          "sehen*0v*see",
                                          "Datei*0s*file",
                                          "wird*0v*will/becomes",
                                          "werden*0v*will/become",
                                          "angezeigt*0v*displayed",
                                          "kommen*0v*come",
                                          "er*0p*he",
                                          "älter*0a*older",
                                          "als*0k*as/when/than",
                                          "alt*0a*old",
                                          "ein*0t*a/one",
                                          "Apfel*0s*apple",
                                          "Benutzer*0s*user",
                                          "verglichen*0v*compared",
                                          "vergleichen*0v*to compare",
                                          "Eingaben*0s*entries",
                                          "Stunde*0s*hour",
                                          "Ihr*0p*her/your",
                                          "System*0s*system",
                                          "in einem*0w*in one move",
                                          "in*0r*in",
                                          "einem*0t*a",
                                          "es*0p*it",
                                          "geht um*0w*skirted",
                                          "geht*0v*goes",
                                          "um*0r*about",
                                          "Geld*0s*money",
                                          "gibt an*0w*indicates",
                                          "gibt*0v*gives",
                                          "an*0rs*at/Netherlands Antilles",
                                          "auf einmal*3w*all at once",
                                          "auf*0r*on",
                                          "einmal*0d*once",
                                          "kam*0v*came",
                                          "listet*0w*lists",
                                          "auflisten*0v*to list",
                                          "Dateien*0s*files",
                                          "dem*0t*the",
                                          "Tisch*0s*table",
                                          "weder*0k*neither",
                                          "noch*0d*still/nor",
                                          "was*0p*what",
                                          "Werkzeug*0s*tool",
                                          "Pakete*0s*packages",
                                          "zu*0r*at/to",
                                          "installieren*0v*to install",
                                          "Haus*0s*house",
                                          "gewöhnlich*0ad*usual/usually"};

// The order of the translations matters: the polite forms stand last in "you", "your" and "to
// your", so a draft that simply took the first translation would give "ihr" and "dein" and fail.
// "the" has "der" first, which is why "Der Haus" and "Der Akte" are expected below.
const std::vector<std::string> kEnglish = {"you*0p*ihr/du/Sie",
                                           "your*0p*dein/euer/Ihr",
                                           "can*0vs*können/Dose",
                                           "see*0v*sehen",
                                           "system*0s*System",
                                           "want*0v*wollen",
                                           "to*0r*zu",
                                           "file*0sv*Akte/ablegen",
                                           "the*0t*der/die/das",
                                           "is*0v*ist",
                                           "old*0a*alt",
                                           "it*0p*es",
                                           "in that*0w*insofern ... als",
                                           "in*0r*in",
                                           "that*0p*das",
                                           "house*0s*Haus",
                                           "of the*0w*des",
                                           "of*0r*von",
                                           "car*0s*Auto",
                                           "to your*0w*zu deinem/zu Ihrem"};

// `german` selects both the direction and the word list. `inflected` stands last with a default,
// so a row names it only when it needs the inflection allowance.
struct Case {
  const char* name;
  bool german;
  std::string text, translation;
  bool inflected = false;
};

// Each case gets a fresh Session and a newly built dictionary, so no row depends on the one before
// it. The source is written in CP437, while the expected translation is compared as it stands in
// the row.
void ExpectTranslation(const Case& c) {
  SCOPED_TRACE(c.name);
  Session s;
  Options o;
  o.germanToEnglish = c.german;
  Configure(o);
  // Set after Configure, so that the row's own value is the one in force when the translation
  // runs.
  state::Settings.InflectedForms = c.inflected;
  BuildDictionary(s, c.german ? kGerman : kEnglish);
  s.Dir().Write("text.txt", Cp437(c.text));
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), c.translation);
}

// "neue" matches the key "Neue" only as a noun, so the draft goes to the base form "neu" and gives
// "new", not "new member". "Leben" has its noun first: "leben" must skip to "live", while "das
// Leben" gives "life". At the start of a sentence the capital says nothing, so the first
// translation stands. "An" after the colon is capitalised too, but must not become "Netherlands
// Antilles", the noun of its entry. "gewöhnlich" gives "usually" before "ein" and "usual" directly
// before "Haus".
TEST(ContextChoice, GermanLetterCaseTellsNounFromOtherWords) {
  for (const Case& c : std::initializer_list<Case>{
           {"a small word found only as a noun takes its base form", true,
            "Die neue Version ist kurz.", "The new version is short.", true},
           {"a small word prefers its verb", true, "Wir leben hier.", "We live here."},
           {"a capital inside a sentence prefers the noun", true, "Wir sehen das Leben.",
            "We see the life."},
           {"at the start of a sentence the order stays", true, "Leben ist kurz.",
            "Life is short."},
           {"a capitalised function word inside a sentence is no noun", true,
            "Er kam: An dem Tisch.", "He came: at the table."},
           {"an adjective without ending before a small word is an adverb", true,
            "Es ist gewöhnlich ein Haus.", "It is usually a house."},
           {"before a noun it stays an adjective", true, "Es ist gewöhnlich Haus.",
            "It is usual house."},
       })
    ExpectTranslation(c);
}

// A capital "Sie" or "Ihr" means the polite address only inside a sentence; at the start it could
// be any sense, so "Sie kann" keeps the first translation, "She". In the other direction "you" and
// "your" skip two translations each to reach "Sie" and "Ihr", and the group "to your" takes its
// second, "zu Ihrem".
TEST(ContextChoice, ThePoliteAddress) {
  for (const Case& c : std::initializer_list<Case>{
           {"Sie inside a sentence", true, "Können Sie das sehen?", "Can you the see?"},
           {"sie at the start of a sentence stays", true, "Sie kann sehen.", "She can see."},
           {"Ihr inside a sentence", true, "Wir sehen Ihr System.", "We see your system."},
           {"you and your", false, "You can see your system.", "Sie können sehen Ihr System."},
           {"a word group with your", false, "It is to your system.", "Es ist zu Ihrem System."},
       })
    ExpectTranslation(c);
}

// The entries of "wird" and "werden" hold only will/becomes and will/become, so "is", "are" and
// "be" come from the passive rule. "verglichen" and "vergleichen" are both coded as verbs; the
// form of the word must tell the passive "are compared" from the future "will". "als" takes its
// third translation, "than", after "älter" but its first after "alt". "um" vanishes before "zu"
// with an infinitive, and "zu installieren" yields one "to", not two. The article follows the
// sound, not the letter: "a user", but "an hour".
TEST(ContextChoice, FunctionWordsByTheirNeighbours) {
  for (const Case& c : std::initializer_list<Case>{
           {"werden with a participle at the end of the clause", true, "Die Datei wird angezeigt.",
            "The file is displayed."},
           {"werden after its participle", true, "Die Datei kann angezeigt werden.",
            "The file can displayed be."},
           {"a strong participle, not the infinitive", true, "Eingaben werden verglichen.",
            "Entries are compared."},
           {"werden with an infinitive is the future", true, "Er wird vergleichen.",
            "He will to compare."},
           {"als after a comparative", true, "Er ist älter als sie.", "He is older than she."},
           {"als elsewhere", true, "Er ist alt als sie.", "He is old as she."},
           {"um ... zu with an infinitive", true,
            "Es ist ein Werkzeug, um Pakete zu installieren.", "It is a tool, packages to install."},
           {"um ... zu beginning an indented sentence", true,
            "   Um  Pakete zu installieren.", "   Packages to install."},
           {"zu before a noun", true, "Er kam zu dem Haus.", "He came at the house."},
           {"an before a vowel sound", true, "Das ist ein Apfel, ein Benutzer, ein Stunde.",
            "The is an apple, a user, an hour."},
       })
    ExpectTranslation(c);
}

// "file" is coded sv, noun then verb. After "to" the draft must pass over "Akte" for "ablegen";
// after "The" the noun is wanted and also comes first.
TEST(ContextChoice, PartOfSpeechAfterArticlesAndTo) {
  for (const Case& c : std::initializer_list<Case>{
           {"a verb after to", false, "Want to file it.", "Wollen zu ablegen es."},
           {"a noun after an article", false, "The file is old.", "Der Akte ist alt."},
       })
    ExpectTranslation(c);
}

// The longest matching group does not win by itself. "in einem" (in one move) and "geht um"
// (skirted) must give way to their single words, whereas "auf einmal" and "of the" keep their
// group. "gibt an" counts because the comma after "an" ends the clause. "insofern ... als" is a
// translation in two parts, so "in that" is translated word by word as "in das".
TEST(ContextChoice, AWordGroupMustEarnItsPlace) {
  for (const Case& c : std::initializer_list<Case>{
           {"German function words side by side", true, "Es ist in einem System.",
            "It is in a system."},
           {"a German group ending in a preposition", true, "Es geht um Geld.",
            "It goes about money."},
           {"the particle of a separable verb at the end of its clause", true,
            "Es gibt an, was es ist.", "It indicates, what it is."},
           {"an idiom", true, "Es kam auf einmal.", "It came all at once."},
           {"an English group of function words", false, "The house of the car.",
            "Der Haus des Auto."},
           {"a translation in parts", false, "It is in that house.", "Es ist in das Haus."},
       })
    ExpectTranslation(c);
}

// "auf" at the end of the clause joins "listet" to the key "auflisten": the draft has "list", from
// "to list", and no separate "on". In "listet auf dem Tisch" more words follow "auf", so it stays
// a preposition and "listet" gives its own "lists". "noch" takes its second translation, "nor",
// only with "weder" before it.
TEST(ContextChoice, SeparableVerbsAndConjunctionsInTwoParts) {
  for (const Case& c : std::initializer_list<Case>{
           {"a particle ending the clause joins its verb", true, "Er listet die Dateien auf.",
            "He list the files.", true},
           {"a preposition inside the clause does not", true, "Er listet auf dem Tisch.",
            "He lists on the table.", true},
           {"weder ... noch", true, "Er ist weder alt noch kurz.", "He is neither old nor short."},
           {"noch alone", true, "Er ist noch alt.", "He is still old."},
       })
    ExpectTranslation(c);
}

// `text` translated from German with the inflection allowance, the subject area `area`,
// the German `entries` and the English `english` beside them; `subjects` is the German
// subject file.
std::string GermanTranslated(const std::string& text, const std::vector<std::string>& entries,
                             std::string_view area = state::kNoSubjectArea,
                             const std::vector<std::string>& english = {},
                             const std::string& subjects = "") {
  // `text` is written as it stands, without the conversion to CP437 that ExpectTranslation makes.
  Session s;
  Options o;
  Configure(o);
  // Built while the direction is still English to German, so that these entries go to that
  // dictionary; the German ones follow after the switch below.
  if (!english.empty()) BuildDictionary(s, english);
  o.germanToEnglish = true;
  Configure(o);
  // Both settings come after the last Configure, so that it cannot replace them.
  state::Settings.InflectedForms = true;
  state::Settings.SubjectArea = area;
  BuildDictionary(s, entries);
  if (!subjects.empty()) s.Dir().Write("wb/fachgeb.dic", subjects);
  s.Dir().Write("text.txt", text);
  TranslateToEnd(s, "text.txt");
  return TranslationText(s);
}

// The chosen subject area's translations come first also for a word the dictionary has
// only in another form: an inflected one or a base form finds the key.
TEST(ContextChoice, TheSubjectAreaReachesInflectedForms) {
  // "command" is second in the entry and comes first only through the subject file's line for EDV.
  // "Befehle" is no key and reaches that line through "Befehl". "Der" is not among the entries, so
  // it stays as it is in the source.
  EXPECT_EQ(GermanTranslated("Der Befehl ist kurz, die Befehle ist kurz.",
                             {"Befehl*0ss*order/command", "die*0t*the", "ist*0v*is",
                              "kurz*0a*short"},
                             "EDV", {}, "EDV*Befehl*command"),
            "Der command is short, the command is short.");
}

// The rules name the usual sense in an area of a word the word list labels no sense of
// (data/context_rules.txt: "Speicher" is "memory" and "Befehl" "command" in EDV), also
// for the parts of a compound; without the area the order stays.
TEST(ContextChoice, TheAreaRulesNameTheUsualSenseOfUnlabelledWords) {
  struct AreaCase {
    const char *text, *withArea, *without;
  };
  for (const AreaCase& c : std::initializer_list<AreaCase>{
           {"Die Speicher ist voll.", "The memory is full.", "The reservoir is full."},
           {"Die Befehlszeile ist voll.", "The command line is full.", "The order line is full."},
       }) {
    SCOPED_TRACE(c.text);
    // "Befehlszeile" is no key: it is put together from "Befehl" and "Zeile", and the area must
    // change the first part from "order" to "command".
    const std::vector<std::string> entries = {"Speicher*0s*reservoir/memory",
                                              "Befehl*0s*order/command", "Zeile*0s*line",
                                              "die*0t*the", "ist*0v*is", "voll*0a*full"};
    // No subject file is passed here, so the sense for EDV can come only from the rules.
    EXPECT_EQ(GermanTranslated(c.text, entries, "EDV"), c.withArea);
    EXPECT_EQ(GermanTranslated(c.text, entries), c.without);
  }
}

// The area's usual sense gives way to the part of speech the context expects: after
// "can" the verb, after an article the area's noun.
TEST(ContextChoice, TheAreaSenseGivesWayToThePartOfSpeech) {
  // One sentence holds both uses of "display", so the choice must be made anew at each word: the
  // article calls for the second translation, "Anzeige", and "can" for the first, "zeigen".
  Session s;
  Options o;
  Configure(o);
  state::Settings.SubjectArea = "EDV";
  BuildDictionary(s, {"display*0vs*zeigen/Anzeige", "can*0v*können", "the*0t*der/die/das"});
  s.Dir().Write("text.txt", "The display can display.");
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "Der Anzeige können zeigen.");
}

// A German form of a verb taken from English that the German word list lacks: the English
// word list has the verb and the English form, which translates it. A word that is no
// English verb, or whose English form the list lacks, stays unknown.
TEST(ContextChoice, GermanFormsOfEnglishVerbsTakeTheEnglishForm) {
  // "gekillt" and "killt" lead to "killed" and "kills", both listed beside the verb "kill". The
  // last two words each lack one condition: "mailed" is listed but "mail" is only a noun, and
  // "ping" is a verb but "pinged" is not listed. The German translations in the English entries
  // never show in the result.
  EXPECT_EQ(GermanTranslated("Er hat es gekillt und killt es, gemailt und gepingt.",
                             {"er*0p*he", "hat*0v*has", "es*0p*it", "und*0k*and"},
                             state::kNoSubjectArea,
                             {"kill*0v*töten", "killed*0w*getötet", "kills*0w*tötet",
                              "mail*0s*Post", "mailed*0w*gemailt", "ping*0v*anpingen"}),
            "He has it killed and kills it, gemailt and gepingt.");
}

}  // namespace
