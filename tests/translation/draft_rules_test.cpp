// What makes a word-by-word draft fit to work on: capitals only where a sentence begins,
// one output line per line of the file, the file's own encoding, addresses and layout
// kept, and none of the small faults that a translator would have to mend on every page.
#include <gtest/gtest.h>

#include "translation/text_translation.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;

// The German side of each draft: source word or phrase, type field and translation, divided by
// asterisks. Where a slash offers several translations the draft takes the first, so "es" gives
// "it" and "an" gives "on". The cases depend on single entries: "listet" stands beside "auflisten"
// so that "lists" and "list" show whether the particle was joined, and "ca.", "z. B." and the
// whole sentences are keys that end in a full stop.
const std::vector<std::string> kGerman = {
    "das*0t*the",          "Haus*0s*house",      "ist*0v*is",
    "alt*0a*old",          "und*0k*and",         "groß*0a*big",
    "gut*0a*good",         "Garten*0s*garden",   "es*0psssssssssss*it/E/id/E sharp/infantile ego",
    "dauert*0v*takes",     "ca.*0w*approx.",     "Minuten*0s*minutes",
    "Lektion*0s*lesson",   "die*0t*the",         "Tür*0s*door",
    "kostet*0v*costs",     "kurz*0a*short",      "Langform*0s*long form",
    "wir*0p*we",           "benutzen*0v*to use sth.", "zu*0r*to",
    "erklären*0v*to explain sth./to account for sth.", "Ente*0s*duck",
    "wegbringen*0v*etw. oder jdn. wegbringen",
    "wie die Mutter, so die Tochter.*0r*like mother, like daughter.",
    "z. B.*0r*e.g.",       "wie geht's?*0r*how are you?",
    "Prozessgruppen*0s*process groups", "beziehen*0v*to obtain", "Angabe*0s*statement", "er hat einen Vogel.*0r*he has bats in the belfry.",
    "er*0p*he", "listet*0w*lists", "auflisten*0v*to list", "Dateien*0s*files",
    "kommt*0v*comes", "um*0r*about", "helfen*0v*to help", "geben*0v*to give",
    "angeben*0v*to indicate", "Sie*0p*you", "dies*0p*this", "dann*0d*then", "an*0rrrrrs*on/at/by/upon/to/Netherlands Antilles", "auf*0r*on", "dem*0t*the"};

// The English side, with the same layout. "Kinder-" ends in a hyphen because it is the first part
// of a compound, "house of cards" is a key of several words beside plain "house", and "etw." and
// "etw. oder jdn." are placeholders that must not reach the draft.
const std::vector<std::string> kEnglish = {
    "the*0t*der/die/das", "house*0s*Haus/Gebäude", "house of cards*0s*Kartenhaus",
    "car*0s*Auto",        "is*0v*ist",             "big*0a*groß",
    "old*0a*alt",         "my*0p*mein",            "father*0s*Vater",
    "kinder*0s*Kinder-",  "garden*0s*Garten",      "small*0a*klein",
    "see*0v*sehen",       "we*0p*wir",             "license*0v*etw. lizenzieren",
    "it*0p*es",           "take*0v*etw. oder jdn. mitnehmen"};

// One case: a file goes in, and both the draft and the list of unknown words are compared with
// what is given here. Default options translate from English to German.
struct Draft {
  const char* name;
  Options options;
  std::string file;  // the bytes of the source file
  std::string translation;
  // Left out by the cases that expect no entry in the word list. The default stands in for it in
  // their braces.
  std::string unknown = "";
};

// `inflected`: with the inflection allowance, which joins a separable verb with its particle.
void ExpectDraft(const Draft& d, bool inflected = false) {
  // Many drafts share one loop and the checks below do not stop it, so the name has to tell which
  // draft failed.
  SCOPED_TRACE(d.name);
  Session s;
  Configure(d.options);
  // This setting is held outside the session, so it is written for each draft, on or off, and no
  // draft depends on what an earlier one chose.
  state::Settings.InflectedForms = inflected;
  // The dictionary follows the direction in the options. A case with an English text but German()
  // would look its words up in the wrong list.
  BuildDictionary(s, d.options.germanToEnglish ? kGerman : kEnglish);
  s.Dir().Write("text.txt", d.file);
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), d.translation);
  // Compared for every draft, also where no unknown word is expected: a change in what is listed
  // fails the case even if the translation stays the same.
  EXPECT_EQ(UnknownWords(s), WordList(d.options, d.unknown));
}

// The blank at the end of the piece is repeated too, so callers remove the last one where the text
// must end in a word. Zero times gives an empty text, which the first round of the shift loop
// uses.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

Options German() {
  Options o;
  o.germanToEnglish = true;
  return o;
}

// A capital needs both a sentence beginning and a capital in the source. "Haus" alone on the last
// line of the first draft gives "house", since no sentence begins there, and "das Haus" after a
// line break stays "the house". The full stops in "1.1", "2.", "ca." and "z. B." end no sentence,
// but the one in "Tür." does, and so does a dictionary sentence with its own closing mark.
TEST(DraftRules, CapitalsOnlyWhereTheSourceBeginsASentenceWithOne) {
  // The list's type is written out because nested braces alone give the loop no type to deduce.
  for (const Draft& d : std::initializer_list<Draft>{
           {"a sentence broken across lines", German(), "Das Haus ist\r\nalt und gut. Es ist\r\nHaus",
            "The house is\r\nold and good. It is\r\nhouse"},
           {"a paragraph break", German(), "das Haus\r\n\r\nDas Haus\r\ndas Haus",
            "the house\r\n\r\nThe house\r\nthe house"},
           {"an abbreviation the dictionary knows", German(), "Es dauert ca. 25 Minuten.",
            "It takes approx. 25 minutes."},
           {"numbers and ordinals", German(), "Lektion 1.1 Die Tür, die 2. Tür. Die Tür",
            "Lesson 1.1 the door, the 2. door. The door"},
           {"a sentence in the dictionary ends one", German(),
            "Wie die Mutter, so die Tochter. Das Haus ist alt. Wie geht's? Das Haus",
            "Like mother, like daughter. The house is old. How are you? The house"},
           {"an abbreviation of two words does not", German(), "z. B. Das Haus",
            "e.g. the house"},
       })
    ExpectDraft(d);
}

// Long lines must not be broken, whatever parts they are read or shown in. The one draft with
// fewer lines is "The house of / cards / is old": the group "house of cards" is translated on the
// first line, nothing is left of the second, and three source lines become two.
TEST(DraftRules, OneOutputLinePerLineOfTheFile) {
  std::string paragraph = Repeat("das Haus ist alt, ", 39);  // 702 characters
  paragraph.pop_back();
  std::string translated = Repeat("the house is old, ", 39);
  translated.pop_back();
  // The break of the 152 characters falls on the blank after "Haus-".
  std::string hyphen = Repeat("das Haus ist gut ", 8) + "Haus- und Garten";
  std::string cars = Repeat("car ", 17000);  // 68,000 bytes, read in two parts
  cars.pop_back();
  // The address is built from "house" and "car", which are both in the dictionary, so any piece of
  // it taken for text would show up as "Haus" or "Auto".
  std::string address = "https://example.org/" + Repeat("house/car/", 20);  // 220 characters
  std::string autos = Repeat("Auto ", 17000);
  autos.pop_back();
  for (const Draft& d : std::initializer_list<Draft>{
           {"a paragraph of 700 characters in one line", German(), paragraph + "\r\nalt",
            translated + "\r\nold"},
           {"a line break after a word ending in a hyphen", German(), hyphen,
            Repeat("the house is good ", 8) + "house- and garden"},
           {"a line longer than 65,536 bytes", {}, cars, autos},
           {"a line all carried with the word before", {}, "The house of\r\ncards\r\nis old",
            "Der Kartenhaus\r\nist alt"},
           {"an address longer than the two rows of the screen", {},
            "the car " + address + " the car", "der Auto " + address + " der Auto"},
           {"the same after a line of two rows", {}, Repeat("the car ", 9) + address + " car",
            Repeat("der Auto ", 9) + address + " Auto"},
       })
    ExpectDraft(d);
}

// The screen shows a long line in source lines of two rows; a word group or a sentence
// key is found wherever such a source line ends in it.
TEST(DraftRules, TheScreensSourceLinesDoNotChangeTheTranslation) {
  // Each round moves the sentence key four characters on. It starts after 135 characters in the
  // first round and after 171 in the last and is 19 long, so a row boundary in that stretch meets
  // it at different places. "he" stays small because "ist" or "Haus" before it ends no sentence.
  for (int shift = 0; shift < 10; ++shift) {
    std::string before = Repeat("das Haus ", 15) + Repeat("ist ", shift);
    std::string translated = Repeat("the house ", 15) + Repeat("is ", shift);
    ExpectDraft({"a sentence key", German(), before + "Er hat einen Vogel. Das Haus",
                 translated + "he has bats in the belfry. The house"});
  }
}

TEST(DraftRules, EachFileInItsEncodingWithTransliterations) {
  // The same word is spelt with different bytes: "ü" is FC in Latin-1 and Windows-1252 but 81 in
  // CP437, and "ß" is DF or E1. A wrong guess at the encoding leaves "Tür" or "groß" unmatched. A
  // hexadecimal escape swallows every hexadecimal digit after it, so a letter from a to f directly
  // behind one needs a split literal.
  for (const Draft& d : std::initializer_list<Draft>{
           {"Latin-1", German(), "Die T\xFCr ist gro\xDF.", "The door is big."},
           {"Windows-1252 with the euro sign and quotes", German(),
            "Die T\xFCr kostet 5 \x80 \x96 \x84gut\x93\x85", "The door costs 5 € – „good“…"},
           {"CP437", German(), "Die T\x81r ist gro\xE1.", "The door is big."},
           {"UTF-8", German(), "Die Tür – „gut“…", "The door – „good“…"},
       })
    ExpectDraft(d);
}

TEST(DraftRules, AddressesPathsAndLayoutStayAsTheyAre) {
  // Words inside an address or path are left alone even if the dictionary has them, like "car" in
  // the second draft. Layout is kept by width, not by byte: the tab before the last list item
  // comes out as eight blanks.
  for (const Draft& d : std::initializer_list<Draft>{
           {"a web address, a path and an e-mail address", {},
            "See https://www.gnu.org/licenses/ or /var/mail, <info@example.org>.",
            "Sehen https://www.gnu.org/licenses/ or /var/mail, <info@example.org>."},
           {"an address between typeset angle brackets", {}, "See ⟨https://www.example.org/car/⟩.",
            "Sehen ⟨https://www.example.org/car/⟩."},
           {"an indented list", {}, "The car:\r\n  - the house\r\n\t- the car",
            "Der Auto:\r\n  - der Haus\r\n        - der Auto"},
           {"a suspended hyphen", German(), "die kurz-\r\nund Langform", "the short-\r\nand long form"},
       })
    ExpectDraft(d);
}

TEST(DraftRules, NoPlaceholdersDoubledWordsOrBrokenCompounds) {
  Options wrapped;
  wrapped.wrap = true;
  // Twenty characters may be filled exactly, not exceeded. "der groß Kindergarten" would be 21, so
  // the compound moves down whole, and "Kindergarten ist alt." would be 21 as well, which sends
  // "alt." to a third line.
  wrapped.width = 20;
  wrapped.paragraph = 10;
  // "zu erklären" has a "to" from each word and must keep one. The genitive goes on the first
  // translation: "Vater" takes an "s", while "Haus" already ends in one and takes only the
  // apostrophe. Without wrapping, the line end between "kinder" and "garden" is kept, so "Kinder-"
  // keeps its hyphen instead of joining.
  for (const Draft& d : std::initializer_list<Draft>{
           {"etw. and etw. oder jdn.", {}, "We license it, we take it.",
            "Wir lizenzieren es, wir mitnehmen es."},
           {"sth.", German(), "Wir benutzen es.", "We to use it."},
           {"to to", German(), "Es ist zu erklären.", "It is to explain."},
           {"a genitive before a word", {}, "My father'scar is big.", "Mein VatersAuto ist groß."},
           {"the genitive of the first translation", {}, "The house's car.", "Der Haus' Auto."},
           {"a compound joined across a line end is not broken", wrapped,
            "the big kinder\r\ngarden is old.", "der groß\r\nKindergarten ist\r\nalt."},
           {"a compound at the end of a line keeps its hyphen", {}, "the kinder\r\ngarden",
            "der Kinder-\r\nGarten"},
       })
    ExpectDraft(d);
}

// A word the draft leaves out (the particle of a separable verb, the "um" of "um … zu")
// takes the blank before it along: no blank is left before the punctuation after it and
// no two blanks where it stood.
TEST(DraftRules, AWordLeftOutLeavesNoBlankBehind) {
  // In "Er listet die Dateien auf." verb and particle are found together as "auflisten": "list"
  // replaces "lists", and "auf" goes with its blank, giving "files." and not "files .". The
  // counterexample is "auf" followed by "dem Haus" on the next line: there it is a preposition, so
  // "lists" and "on" both stay.
  for (const Draft& d : std::initializer_list<Draft>{
           {"a particle before a comma", German(), "Er listet die Dateien auf, und das ist gut.",
            "He list the files, and the is good."},
           {"a particle before a full stop", German(), "Er listet die Dateien auf.",
            "He list the files."},
           {"a particle at a line end before a comma", German(),
            "Er listet die Dateien auf\r\n, und das ist gut.", "He list the files\r\n, and the is good."},
           {"a particle after a verb at the sentence's start", German(),
            "Geben Sie dies an, dann ist es gut.", "Indicate you this, then is it good."},
           {"a particle after a short word", German(), "Geben Sie es an, dann.",
            "Indicate you it, then."},
           {"a particle the draft reaches before the look-ahead has taken it", German(),
            "Geben Sie es an, dann.\r\nEr listet es auf.\r\nEs ist gut.",
            "Indicate you it, then.\r\nHe list it.\r\nIt is good."},
           {"a particle at a line end with its clause going on", German(),
            "Er listet es auf\r\ndem Haus.\r\nEs ist gut.", "He lists it on\r\nthe house.\r\nIt is good."},
           {"um ... zu after a comma", German(), "Er kommt, um zu helfen.", "He comes, to help."},
           {"um ... zu inside a sentence", German(), "Er kommt um zu helfen.", "He comes to help."},
       })
    ExpectDraft(d, true);
}

// Every man page and most e-mails indent their lines: a word divided at the end of one,
// or a word group running over it, goes on after the next line's indentation, and the
// output line keeps that indentation.
TEST(DraftRules, WordsGoOnAfterTheIndentationOfTheNextLine) {
  Options wrapped;
  wrapped.wrap = true;
  wrapped.width = 20;
  wrapped.paragraph = 10;
  // Copied after the width is set, so both directions wrap alike.
  Options germanWrapped = wrapped;
  germanWrapped.germanToEnglish = true;
  // A joined word normally goes on the line where it began, and the rest of the next line keeps
  // its indentation. If the word, with its marks, is all the next line holds, it goes there
  // instead, so that line does not vanish. When wrapping, a translation of two words moves as one:
  // "is old, the process" would fit in 20 characters, but "process groups" goes down together.
  for (const Draft& d : std::initializer_list<Draft>{
           {"a divided word", German(), "   Die Prozess-\r\n   gruppen ist alt",
            "   The process groups\r\n   is old"},
           {"a divided short word", German(), "Wir be-\r\n    ziehen es.",
            "We to obtain\r\n    it."},
           {"the typesetter's hyphen, as man prints it", German(),
            "       die An\u2010\r\n       gabe ist gut", "       the statement\r\n       is good"},
           {"a tab as indentation, Windows-1252", German(),
            "Die Prozess-\r\n\tgruppen ist gro\xDF.", "The process groups\r\n        is big."},
           {"CP437", German(), "Die T\x81r be-\r\n  ziehen gut", "The door to obtain\r\n  good"},
           {"an unknown word", {}, "  the xyz-\r\n  abc is old", "  der xyzabc\r\n  ist alt",
            "xyzabc"},
           {"a word group", {}, "   the house of\r\n   cards is old",
            "   der Kartenhaus\r\n   ist alt"},
           {"a word group that takes all of the line", {}, "   the house of\r\n   cards\r\n   the car",
            "   der\r\n   Kartenhaus\r\n   der Auto"},
           {"a divided word that is all of the next line goes there", German(),
            "   Die Prozess-\r\n   gruppen.\r\n   Das Haus",
            "   The\r\n   process groups.\r\n   The house"},
           {"a name on the next line keeps the hyphen", German(), "das Haus\u2010\r\n   conv(1) ist alt",
            "the house\u2010\r\n   conv(1) is old"},
           {"the marks after a divided word go with it", German(),
            "   Die Tür (An\u2010\r\n   gabe), das ist gut.", "   The door (statement),\r\n   the is good."},
           {"the marks after an unknown divided word go with it", {},
            "  the (xyz-\r\n  abc), the car", "  der (xyzabc),\r\n  der Auto", "xyzabc"},
           {"a divided word with marks that are all of the next line goes there", German(),
            "   Die Prozess-\r\n   gruppen).\r\n   Das Haus", "   The\r\n   process groups).\r\n   The house"},
           {"a dash after the indentation stays a dash", German(), "Die Tür-\r\n   - gut",
            "The door-\r\n   - good"},
           {"wrapped: the indentation does not end a join", wrapped, "  the kinder\r\n  garden",
            "  der Kindergarten"},
           {"wrapped: a divided word", germanWrapped, "  Die Prozess-\r\n  gruppen ist alt.",
            "  The process groups\r\nis old."},
           {"wrapped: a divided word in a paragraph", germanWrapped,
            "  Die Prozess-\r\n  gruppen ist alt, die Prozess-\r\n  gruppen ist alt.",
            "  The process groups\r\nis old, the\r\nprocess groups is\r\nold."},
           {"wrapped: no line of blanks before a long word", wrapped,
            "   xyzzyxyzzyxyzzyxyzzy car", "   xyzzyxyzzyxyzzyxyzzy\r\nAuto", "xyzzyxyzzyxyzzyxyzzy"},
       })
    ExpectDraft(d);
}

// "Enten" is "Ente" with "n" and "Hauses" is "Haus" with "es", so both are found. "ENTER" also
// begins with the letters of "Ente", but the remaining "R" is not accepted as an ending: the word
// stays as written and is the only one listed as unknown.
TEST(DraftRules, TheInflectionAllowanceTakesOnlyEndings) {
  Options inflecting = German();
  Session s;
  Configure(inflecting);
  state::Settings.InflectedForms = true;
  BuildDictionary(s, kGerman);
  s.Dir().Write("text.txt", "ENTER Enten Hauses");
  TranslateToEnd(s, "text.txt");
  EXPECT_EQ(TranslationText(s), "ENTER duck house");
  EXPECT_EQ(UnknownWords(s), WordList(inflecting, "ENTER"));
}

}  // namespace
