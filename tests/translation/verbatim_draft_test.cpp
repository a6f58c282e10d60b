// A draft leaves alone what is not running text: options, file names, identifiers,
// variables, manual page references, package names and letters that stand alone come
// back as they were, and none of them is collected as an unknown word.
#include <gtest/gtest.h>

#include "translation/text_translation.h"
#include "translation/verbatim_text.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;

// Each entry is what a fragment of a copied token would be looked up as.
const std::vector<std::string> kEnglish = {
    "l*0s*Liter",         "p*0s*Phosphor",     "a*0t*ein",          "c*0s*C",
    "g*0s*G",             "almost*0r*fast",    "all*0r*alle",       "space*0s*Raum",
    "foad*0s*Beleidigung", "sh*0s*Selbstverletzung", "sa*0s*Samstag", "si*0s*Silizium",
    "value*0s*Wert",      "t*0s*Tonne",        "tr*0s*Stäbchen",    "system*0s*System",
    "man*0s*man",         "ng*0s*Nigeria",     "echo*0s*Echo",      "e*0s*E",
    "show*0v*zeigen",     "w*0s*Watt",         "the*0t*der/die/das", "option*0s*Option",
    "use*0v*benutzen",    "file*0s*Datei",     "see*0v*siehe",      "size*0s*Größe",
    "sort*0v*sortieren",  "time*0s*Zeit",      "i*0p*ich",          "camel*0s*Kamel",
    "case*0s*Fall",       "is*0v*ist",         "set*0v*setzen",     "home*0s*Zuhause",
    "x*0s*X",             "read*0v*lesen",     "d*0s*D",            "it*0p*es",
    "download*0v*herunterladen", "app*0s*App",   "app.*0s*Anhang",    "ch.*0s*Kapitel",
    "first*0r*zuerst",   "m*0s*Meter",
    "kinder*0s*Kinder-",  "car*0s*Auto"};

// Several entries are here as pairs or variants, so removing one weakens a test elsewhere. "Art"
// and "Art." give kind and article, which shows whether a stop was read as part of the word. "Dr."
// has no entry without its stop. "z. B." and "u. a." are stored with a blank but "d.h." without
// one, so that both spellings can be looked up from either side. "z." alone competes with the
// longer "z. B.".
const std::vector<std::string> kGerman = {
    "Datei*0s*file",      "die*0t*the",        "sh*0s*shell",       "l*0s*litre",
    "zeigt*0v*shows",     "Größe*0s*size",     "an*0r*on",
    "w*0s*watt",          "benutzen*0v*to use", "Sie*0p*you",       "Option*0s*option",
    "siehe*0v*see",       "und*0k*and",        "x*0s*x",            "e*0s*e",
    "ist*0v*is",          "z.*0r*z.",          "z. B.*0r*e.g.",     "Fehler*0s*mistake",
    "dieser*0p*this",     "Art*0s*kind",       "Art.*0s*article",   "das*0t*the",
    "gut*0a*good",        "Dr.*0s*Dr.",        "Bach*0s*brook",     "d.h.*0r*i.e.",
    "Haus*0s*house",      "u. a.*0r*among others"};

struct Case {
  const char* name;
  // Sets the direction in the options and also picks kGerman or kEnglish, so the two cannot
  // disagree within a row.
  bool germanToEnglish;
  std::string file;
  std::string translation;
  // A row that leaves this out still has its unknown words compared, so a copied token that is
  // wrongly collected fails the row.
  std::string unknown = "";
};

// Runs each row as a whole translation of its own, with new options, a new session and a newly
// built dictionary, so no row depends on its neighbours or their order. The checks are EXPECT, not
// ASSERT, so one failing row does not hide the rows after it.
void ExpectCases(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // Lasts to the end of this pass of the loop, so a failure of either check below names its row.
    SCOPED_TRACE(c.name);
    Options o;
    o.germanToEnglish = c.germanToEnglish;
    Session s;
    Configure(o);
    BuildDictionary(s, c.germanToEnglish ? kGerman : kEnglish);
    // The name must be the one given to TranslateToEnd, and the file has to be there before that
    // call.
    s.Dir().Write("text.txt", c.file);
    TranslateToEnd(s, "text.txt");
    EXPECT_EQ(TranslationText(s), c.translation);
    EXPECT_EQ(UnknownWords(s), WordList(o, c.unknown));
  }
}

// The dictionary knows l, p, a, sort, time and almost, so an option taken apart would show up as
// German words. The value after = is the exception: SIZE is looked up and comes back as GRÖSSE,
// while the lower-case time and the single capital M are copied, although m is in the dictionary
// as Meter. A dash with blanks around it starts no option, so the words after it are translated.
TEST(VerbatimDraft, OptionsStayAsTheyAre) {
  ExpectCases({
      {"single options", false, "use -l, -p or -a", "benutzen -l, -p or -a"},
      {"a cluster and long names", false, "use -cg or --almost-all", "benutzen -cg or --almost-all"},
      {"a long option with a value", false, "use --sort=time", "benutzen --sort=time"},
      {"a placeholder value is translated", false, "use --size=SIZE", "benutzen --size=GRÖSSE"},
      {"a value of one capital is no placeholder", false, "use --size=M", "benutzen --size=M"},
      {"an option after a command", false, "echo -e", "Echo -e"},
      {"in German text", true, "benutzen Sie -l und --size=GRÖSSE",
       "to use you -l and --size=SIZE"},
      {"dashes that are punctuation", false, "the file - the file -- the file",
       "der Datei - der Datei -- der Datei"},
  });
}

// A token is copied whole, even where a part of it is a known word: the file in ${HOME}/file does
// not become Datei. A hyphen alone does not make a name: both halves of Option-Datei are in the
// dictionary and give option-file, whereas procps has no entry and procps-ng stays.
TEST(VerbatimDraft, NamesIdentifiersAndReferencesStayAsTheyAre) {
  ExpectCases({
      {"a file name with an extension", false, "see foad1.sh.", "siehe foad1.sh."},
      {"a file name in German text", true, "die Datei x.sh", "the file x.sh"},
      {"identifiers with an underscore", false, "set SA_SIGINFO, si_value (siginfo_t) or tr_TR",
       "setzen SA_SIGINFO, si_value (siginfo_t) or tr_TR"},
      {"inner capitals and digits", false, "the camelCase is x86_64 or i386",
       "der camelCase ist x86_64 or i386"},
      {"variables", false, "set $SYSTEM or ${HOME}/file", "setzen $SYSTEM or ${HOME}/file"},
      {"a manual page reference", false, "see man(1), signal(7).", "siehe man(1), signal(7)."},
      {"a manual page reference with - or . in its name", false,
       "see man-pages(7) or systemd.unit(5)", "siehe man-pages(7) or systemd.unit(5)"},
      {"an escaped variable", false, "the \\$home or \\$MAN_PN", "der \\$home or \\$MAN_PN"},
      {"a package name", false, "see procps-ng", "siehe procps-ng"},
      {"a hyphenated word is still translated", true, "die Option-Datei", "the option-file"},
  });
}

TEST(VerbatimDraft, LettersStandingAloneAreCopiedButWordsAreNot) {
  ExpectCases({
      {"a letter after a word", false, "show w", "zeigen w"},
      {"the English one-letter words", false, "I read a file", "Ich lesen ein Datei"},
      {"no German one-letter words", true, "die Datei e und x", "the file e and x"},
      {"a letter beginning an abbreviation", true, "z. B. die Datei", "e.g. the file"},
      {"letters inside a word", false, "it's the d-file", "es' der D-Datei"},
  });
}

// Both app and app. have entries. Before "It" the stop ends the sentence, so app gives App and the
// stop stays; before a number, as in "ch. 5", the entry with the stop is used and the stop goes
// with it. "Dr. Bach" also has a capital after the stop, but without an entry for Dr the
// abbreviation is kept.
TEST(VerbatimDraft, TheFullStopOfASentenceWinsOverAnAbbreviation) {
  ExpectCases({
      {"before the next sentence", false, "Download the app. It is the app.",
       "Herunterladen der App. Es ist der App."},
      {"in German", true, "Fehler dieser Art. Das ist gut.", "Mistake this kind. The is good."},
      {"an abbreviation inside a sentence", false, "Read ch. 5 first", "Lesen Kapitel 5 zuerst"},
      {"before a number", true, "die Art. 5", "the article 5"},
      {"an abbreviation the dictionary has only with its stop", true, "Dr. Bach ist gut.",
       "Dr. brook is good."},
  });
}

TEST(VerbatimDraft, AbbreviationsAreFoundWithAndWithoutBlanks) {
  ExpectCases({
      {"written without the dictionary's blanks", true, "z.B. das Haus, u.a. die Datei",
       "e.g. the house, among others the file"},
      {"written with blanks the dictionary has not", true, "d. h. das Haus", "i.e. the house"},
      {"both ways in one text", true, "z. B. das Haus, z.B. die d.h. Datei",
       "e.g. the house, e.g. the i.e. file"},
  });
}

// Capitals are matched against the ordinary entry and put back on the translation, with ß written
// as SS: size gives Größe and SIZE gives GRÖSSE. GRÖSSEN has no entry, so it stays and is the one
// word here expected in the unknown list. One capital at the start gives File, not FILE.
TEST(VerbatimDraft, WordsInCapitalsComeOutInCapitals) {
  ExpectCases({
      {"placeholders of a manual page", true, "die DATEI und GRÖSSE", "the FILE and SIZE"},
      {"a translation with a sharp s", false, "the SIZE", "der GRÖSSE"},
      {"an unknown word in capitals", true, "die GRÖSSEN", "the GRÖSSEN", "GRÖSSEN"},
      {"a capital at a sentence's start only", true, "Datei ist gut.", "File is good."},
  });
}

// CP437 shows these at the positions of control codes: the draft keeps the characters
// themselves, never a control code.
TEST(VerbatimDraft, ArrowsAndSignsAreKeptWithoutControlCodes) {
  // In CP437 ← has position 27, the code of Esc, and ¶ and § have 20 and 21, so a draft passed
  // through that code page could end up with control codes.
  ExpectCases({
      {"arrows of a UTF-8 text", true, "die Datei ↑ und ↓, → ←", "the file ↑ and ↓, → ←"},
      {"signs CP437 shows at control positions", true, "die Datei § ¶ ▲ ↔", "the file § ¶ ▲ ↔"},
  });
}

// The translation "Kinder-" ends in a hyphen and joins the next word: with car it becomes
// Kinderauto. A copied token must not be drawn into that, or the address would lose the blank
// before it and no longer stand alone.
TEST(VerbatimDraft, ACopiedTokenKeepsTheBlankAfterATranslationThatJoins) {
  ExpectCases({
      {"an address", false, "the kinder https://x.org car", "der Kinder- https://x.org Auto"},
      {"an option", false, "the kinder -l car", "der Kinder- -l Auto"},
      {"a word is still joined", false, "the kinder car", "der Kinderauto"},
      {"a path ending a line with a hyphen", false, "see /var/house-\r\ncar",
       "siehe /var/house-\r\ncar"},
      {"a word divided at a line end", false, "the kin-\r\nder car", "der Kinder-\r\nAuto"},
  });
}

// An address, a path or a URL divided by a hyphen at a line end is copied in both of its
// parts as it stands, line end and hyphen included: no part of it is looked up.
TEST(VerbatimDraft, AnAddressDividedAtALineEndIsCopiedInBothParts) {
  // Only the piece up to the next blank belongs to the divided token: after "the-" and the line
  // end, car is copied but file becomes Datei. The hyphen of an address is kept as the character
  // it was, U+2010 or a soft hyphen. A divided word is put together for its look-up instead, so
  // kin and der give "Kinder-" with the hyphen of the translation.
  ExpectCases({
      {"an e-mail address divided by the typesetter's hyphen in indented text", false,
       "   see <ng@sh\u2010\r\n   car.org> the car", "   siehe <ng@sh\u2010\r\n   car.org> der Auto"},
      {"a web address", false, "see https://x.org/the-\r\ncar file",
       "siehe https://x.org/the-\r\ncar Datei"},
      {"a path", false, "see /usr/share/doc-\r\n  file car", "siehe /usr/share/doc-\r\n  file Auto"},
      {"a path divided by a soft hyphen", false, "see /usr/the\u00AD\r\ncar.", "siehe /usr/the\u00AD\r\ncar."},
      {"a word before a hyphen is still joined", false, "the kin\u2010\r\n   der car",
       "der Kinder-\r\n   Auto"},
  });
}

// A token is copied from its beginning only: a position inside it begins nothing, so no
// piece of it is copied or looked up a second time.
TEST(VerbatimDraft, ATokenBeginsOnlyWhereAWordCould) {
  const std::string line = "use --almost-all";
  // The option starts after "use " at offset 4 and runs to the end of the line: 2 + 6 + 1 + 3 = 12
  // characters. A result of 0 means that nothing is to be copied from that position.
  EXPECT_EQ(translation::VerbatimLength(line, 4, true), 12u);
  EXPECT_EQ(translation::VerbatimLength(line, 5, true), 0u);  // inside the option
  EXPECT_EQ(translation::VerbatimLength("x.sh", 0, false), 4u);
}

}  // namespace
