#include "maintenance/entries/entry_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "dictionary/dictionary_fixture.h"
#include "maintenance/maintenance_fixture.h"
#include "platform/file_staging.h"
#include "translation/text_translation.h"
#include "translation/unknown_words.h"
#include "ui/events.h"

namespace {

using namespace maintenance_test;

class EntryDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::MousePresent = true;
    // Both extras are off by default: with reverse entries on, further fields would open after an
    // entry and the plain scripts would no longer fit.
    state::Settings.OfferReverseEntries = false;
    state::Settings.ShowAreaPanel = false;
    // This leaves English to German current, so Entry works on the lex files until a test changes
    // the direction.
    BuildDictionaries(s,
                      {"house wren*0s*Zaunkönig", "house address*0s*Hausanschrift",
                       "house*0s*Haus", "home*0s*Heim", "hand*0s*Hand", "run*0v*laufen/rennen"},
                      {"Haus*0s*house", "laufen*0v*run", "Heim*0s*home"});
  }

  // A new entry or a change: the key, then the translations (replacing what is offered
  // when `replace`), then the codes.
  void Entry(const std::string& key, const std::string& translations,
             const std::string& codes = "", bool replace = true) {
    s.Type(key).Press(keys::Enter);
    // Ctrl-Y empties the field first; without it the typed text would be added to what the dialog
    // offers.
    if (replace) s.Press(keys::CtrlY);
    s.Type(translations).Press(keys::Enter);
    if (translations.empty() && replace) return;  // no codes field after emptied translations
    if (replace) s.Press(keys::CtrlY);
    s.Type(codes).Press(keys::Enter);
  }

  // An existing entry emptied, and its deletion confirmed.
  void Delete(const std::string& key) {
    s.Type(key).Press(keys::Enter).Press(keys::CtrlY).Press(keys::Enter);
    s.Check([] { EXPECT_NE(Session::Dump().find("Eintrag löschen ?"), std::string::npos); });
    s.Type("j");
  }

  void RunDialog() {
    s.Press(keys::Esc);  // in the next key field
    ASSERT_TRUE(s.Run([] { maintenance::EditEntries(std::nullopt); }));
    EXPECT_TRUE(s.ScriptDone());
  }
  // The dialog started for the word a translation asked for: what it gives back.
  std::optional<std::string> RunDialogFor(const translation::EntryRequest& request) {
    s.Press(keys::Esc);
    std::optional<std::string> changed;
    EXPECT_TRUE(s.Run([&] { changed = maintenance::EditEntries(request); }));
    EXPECT_TRUE(s.ScriptDone());
    return changed;
  }

  Session s;
};

// The place of a new key follows the file's order also when it runs on beyond its first
// word, so that every key keeps being found as itself.
TEST_F(EntryDialogTest, NewKeysGoWhereTheFileOrderPutsThem) {
  // The file runs downwards, with a longer key above the one it begins with: house zebra stands
  // above house wren because z comes after w, and hand alphabet stands above hand. hzz and hx go
  // to the very top.
  Entry("house zebra", "Zebrahaus", "s");
  Entry("hand alphabet", "Fingeralphabet", "");
  Entry("hx", "Test", "");
  Entry("hzz", "Ende", "");
  RunDialog();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"hzz*0w*Ende", "hx*0w*Test", "house zebra*0s*Zebrahaus",
                                      "house wren*0s*Zaunkönig", "house address*0s*Hausanschrift",
                                      "house*0s*Haus", "home*0s*Heim", "hand alphabet*0w*Fingeralphabet",
                                      "hand*0s*Hand"}));
  // Keys that share a beginning are the hard case: house must find its own line although three
  // longer keys starting with it stand above.
  for (const char* key : {"house zebra", "house wren", "house address", "house", "home",
                          "hand alphabet", "hand", "hx", "hzz"})
    EXPECT_EQ(LookedUp(kEnglish, key), key);
}

TEST_F(EntryDialogTest, ChangingDeletingAndConfirmingUnchanged) {
  std::string before = LetterBytes(s, kEnglish, "h");
  auto stamp = std::filesystem::last_write_time(s.Dir().path() + "/" + LetterFileName(kEnglish, "h"));
  Entry("home", "", "", false);  // both fields confirmed as offered
  RunDialog();
  EXPECT_EQ(LetterBytes(s, kEnglish, "h"), before);
  EXPECT_EQ(std::filesystem::last_write_time(s.Dir().path() + "/" + LetterFileName(kEnglish, "h")),
            stamp);

  Entry("HOUSE", "Haus/Gebäude", "0ss");  // the key is stored as typed
  Delete("home");                          // emptied: the line goes
  Entry("hand", "Hand", "#fig.");
  RunDialog();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"house wren*0s*Zaunkönig", "house address*0s*Hausanschrift",
                                      "HOUSE*0ss*Haus/Gebäude", "hand*0w#fig.*Hand"}));
  EXPECT_EQ(LookedUp(kEnglish, "home"), "");
  EXPECT_EQ(LookedUp(kEnglish, "house"), "HOUSE");
}

// Ctrl+Z in a field of the dialog takes back its last change, step by step, and Ctrl+R
// makes it again; Esc still ends the dialog, and the status line names the keys.
TEST_F(EntryDialogTest, CtrlZAndCtrlRUndoAndRedoInAField) {
  const platform::KeyEvent kCtrlZ{21, 26}, kCtrlR{19, 18};
  s.Type("home").Press(keys::Enter);
  s.Check([] {
    EXPECT_NE(Session::Row(24).find("Strg+Z: r\u00FCckg\u00E4ngig  Strg+R: wieder"), std::string::npos);
  });
  // Heim, emptied, Zuhause typed; back to Heim, forward to Zuhause, and on from there.
  s.Press(keys::CtrlY).Type("Zuhause").Press(kCtrlZ).Press(kCtrlZ);
  s.Press(kCtrlR).Press(kCtrlR).Type("/Heim").Press(keys::Enter);
  s.Press(keys::Backspace).Press(kCtrlZ).Press(keys::Enter);  // the codes as offered
  RunDialog();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"house wren*0s*Zaunkönig", "house address*0s*Hausanschrift",
                                      "house*0s*Haus", "home*0s*Zuhause/Heim", "hand*0s*Hand"}));
}

// The first and the last line go without leaving an empty line or a final CR behind.
TEST_F(EntryDialogTest, TheFileKeepsItsShapeAtBothEnds) {
  Delete("house wren");
  Delete("hand");
  RunDialog();
  EXPECT_EQ(LetterBytes(s, kEnglish, "h"),
            Cp("house address*0s*Hausanschrift\rhouse*0s*Haus\rhome*0s*Heim"));
  Entry("ha", "ha", "j");
  Entry("hz", "hz", "");
  RunDialog();
  EXPECT_EQ(LetterBytes(s, kEnglish, "h"),
            Cp("hz*0w*hz\rhouse address*0s*Hausanschrift\rhouse*0s*Haus\rhome*0s*Heim\rha*0j*ha"));
}

// A letter file with CR LF line ends: the line is spliced at its start, nothing empty is
// left between the lines, and every entry after it is still found.
TEST_F(EntryDialogTest, ALetterFileWithCrLfLineEnds) {
  std::string crlf = "house wren*0s*Zaunkönig\r\nhouse*0s*Haus\r\nhome*0s*Heim\r\nhand*0s*Hand";
  s.Dir().Write(LetterFileName(kEnglish, "h"), Cp(crlf));
  ASSERT_FALSE(dictionary::RebuildIndexRecord("C:\\wb\\lex.h", "C:\\wb\\").Failed());
  Entry("house", "Gebäude", "s");
  Entry("hog", "Schwein", "s");
  RunDialog();
  EXPECT_EQ(Utf(LetterBytes(s, kEnglish, "h")),
            "house wren*0s*Zaunkönig\r\nhouse*0s*Gebäude\rhome*0s*Heim\r\nhog*0s*Schwein\rhand*0s*Hand");
  for (const char* key : {"house wren", "house", "home", "hog", "hand"})
    EXPECT_EQ(LookedUp(kEnglish, key), key);
}

TEST_F(EntryDialogTest, KeysAndCodesRefuseTheStarAndLoseTheirBlanks) {
  // The key field drops the star and the outer blanks, so this changes the existing home, the
  // fourth line. The codes lose their star and become 0s, but a star within the translations is
  // kept.
  Entry("  ho*me  ", "Heim*Zuhause", "*s");
  RunDialog();
  EXPECT_EQ(LetterLines(s, kEnglish, "h")[3], "home*0s*Heim*Zuhause");
}

// The dictionary holds CP437 only: a character it lacks is named as it is typed and
// stays out of the entry, never replaced by a look-alike.
TEST_F(EntryDialogTest, ACharacterTheDictionaryCannotHoldIsNamed) {
  s.Type("hovercraft").Press(keys::Enter).Press(keys::CtrlY).Type("Luftkissenboot \u2013");
  s.Check([] {
    EXPECT_NE(Session::Row(24).find("\"\u2013\" (U+2013) nicht darstellbar !"),
              std::string::npos)
        << Session::Dump();
  });
  s.Type(" Br\u00FCcke").Press(keys::Enter).Press(keys::CtrlY).Type("s").Press(keys::Enter);
  RunDialog();
  EXPECT_EQ(LetterLines(s, kEnglish, "h")[0], "hovercraft*0s*Luftkissenboot  Brücke");
  EXPECT_EQ(s.Tones().size(), 1u);
}

TEST_F(EntryDialogTest, AKeyThatBeginsWithoutALetterEndsTheDialog) {
  s.Type("3 houses").Press(keys::Enter);
  ASSERT_TRUE(s.Run([] { maintenance::EditEntries(std::nullopt); }));
  EXPECT_TRUE(s.ScriptDone());
}

TEST_F(EntryDialogTest, InflectedFormsAreOffWhileItRuns) {
  // Were the forms still on during the dialog, houses could lead to the line of house and change
  // it. Afterwards the setting is back on, and houses still finds its own entry.
  state::Settings.InflectedForms = true;
  Entry("houses", "Häuser", "s");  // not taken for house
  RunDialog();
  EXPECT_TRUE(state::Settings.InflectedForms);
  EXPECT_EQ(LookedUp(kEnglish, "houses"), "houses");
}

// Another program changed the letter file after the lookup: its change stays.
TEST_F(EntryDialogTest, AChangeMadeMeanwhileByAnotherProgramStays) {
  s.Type("home").Press(keys::Enter);
  // This runs between the lookup of home and the writing of its line. The new content puts home at
  // another offset, so the change must be placed by the file as it is now, and the index must then
  // know hut as well.
  s.Check([this] {
    s.Dir().Write(LetterFileName(kEnglish, "h"),
                  Cp("hut*0s*Hütte\rhouse*0s*Haus\rhome*0s*Heim\rhand*0s*Hand"));
  });
  s.Press(keys::CtrlY).Type("Zuhause").Press(keys::Enter).Press(keys::Enter);
  RunDialog();
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"hut*0s*Hütte", "house*0s*Haus", "home*0s*Zuhause",
                                      "hand*0s*Hand"}));
  EXPECT_EQ(LookedUp(kEnglish, "hut"), "hut");
}

TEST_F(EntryDialogTest, AReadOnlyLetterFileOrIndexIsNotReplaced) {
  namespace fs = std::filesystem;
  for (const std::string& name : {LetterFileName(kEnglish, "h"), std::string("wb/lex.idx")}) {
    fs::path path = s.Dir().path() + "/" + name;
    std::string letters = LetterBytes(s, kEnglish, "h"), index = s.Dir().Read("wb/lex.idx");
    fs::permissions(path, fs::perms::owner_read);
    Entry("hog", "Schwein", "s");
    ASSERT_TRUE(s.Run([] { maintenance::EditEntries(std::nullopt); })) << name;
    EXPECT_TRUE(s.ScriptDone()) << name;
    EXPECT_EQ(Session::Text(2, 24, 29), "ERROR: Datei nicht anlegbar !") << name;
    EXPECT_EQ(LetterBytes(s, kEnglish, "h"), letters) << name;
    EXPECT_EQ(s.Dir().Read("wb/lex.idx"), index) << name;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  }
}

// A full disk: message 8, and the letter file is as it was.
TEST_F(EntryDialogTest, AFailedWriteLeavesTheLetterFile) {
  std::string before = LetterBytes(s, kEnglish, "h");
  Entry("hog", "Schwein", "s");
  dictionary_test::WithFileSizeLimit(
      64, [this] { ASSERT_TRUE(s.Run([] { maintenance::EditEntries(std::nullopt); })); });
  EXPECT_TRUE(s.ScriptDone());
  EXPECT_EQ(Session::Text(2, 24, 30), "ERROR: Fehler beim Schreiben !");
  EXPECT_EQ(LetterBytes(s, kEnglish, "h"), before);
  EXPECT_EQ(LookedUp(kEnglish, "hog"), "");
}

// Another program holds the dictionary's lock while an entry is written: nothing is
// written, the user is told, and the entry comes again with what was typed, so that
// confirming it once the other program is done writes it.
TEST_F(EntryDialogTest, AnEntryThatFindsTheDictionaryBusyComesAgainWithWhatWasTyped) {
  struct Case {
    const char* what;
    std::function<void()> typed;  // the entry, up to its write
    std::function<void()> again;  // confirming it when it comes again
    std::vector<std::string> h;
  } cases[] = {
      {"new entry", [&] { Entry("hog", "Schwein", "s"); },
       [&] { s.Press(keys::Enter).Press(keys::Enter); },
       {"house wren*0s*Zaunkönig", "house address*0s*Hausanschrift", "house*0s*Haus",
        "home*0s*Heim", "hog*0s*Schwein", "hand*0s*Hand"}},
      {"changed entry", [&] { Entry("home", "Zuhause", "5s"); },
       [&] { s.Press(keys::Enter).Press(keys::Enter); },
       {"house wren*0s*Zaunkönig", "house address*0s*Hausanschrift", "house*0s*Haus",
        "home*5s*Zuhause", "hand*0s*Hand"}},
      {"deleted entry", [&] { Delete("hand"); },
       [&] {
         s.Press(keys::Enter);
         s.Check([] { EXPECT_NE(Session::Dump().find("Eintrag löschen ?"), std::string::npos); });
         s.Type("j");
       },
       {"house wren*0s*Zaunkönig", "house address*0s*Hausanschrift", "house*0s*Haus",
        "home*0s*Heim"}},
  };
  for (const Case& c : cases) {
    SetUp();
    const std::string letters = LetterBytes(s, kEnglish, "h"), index = s.Dir().Read("wb/lex.idx");
    platform::DirectoryLock other;
    ASSERT_TRUE(other.Take("C:\\wb\\")) << c.what;
    c.typed();
    s.CheckDuringPause([&] {
      EXPECT_NE(Session::Row(24).find("Wörterbuch wird von einem anderen Programm bearbeitet"),
                std::string::npos)
          << c.what << Session::Row(24);
    });
    // The entry is offered again, with the user's text, and nothing was written.
    s.Check([&] {
      EXPECT_EQ(LetterBytes(s, kEnglish, "h"), letters) << c.what;
      EXPECT_EQ(s.Dir().Read("wb/lex.idx"), index) << c.what;
      other.Release();
    });
    c.again();
    RunDialog();
    EXPECT_EQ(LetterLines(s, kEnglish, "h"), c.h) << c.what << Session::Dump();
  }
  // What comes again is the typed text, not the stored one.
  SetUp();
  platform::DirectoryLock other;
  ASSERT_TRUE(other.Take("C:\\wb\\"));
  Entry("home", "Zuhause", "5s");
  s.Check([] {
    std::string screen = Session::Dump();
    EXPECT_NE(screen.find("Zuhause"), screen.rfind("Zuhause")) << screen;  // twice
  });
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { maintenance::EditEntries(std::nullopt); }));
  EXPECT_EQ(LookedUp(kEnglish, "home"), "home");
  EXPECT_EQ(dictionary::CurrentEntry.EntryTranslations, "Heim");
}

TEST_F(EntryDialogTest, ALinkedLetterFileIsWrittenThrough) {
  namespace fs = std::filesystem;
  fs::path dir = s.Dir().path();
  fs::rename(dir / LetterFileName(kEnglish, "h"), dir / "lex.h.real");
  // A save that put a new file in place of the old name would turn the link into a plain file and
  // leave the target without hog.
  fs::create_symlink(dir / "lex.h.real", dir / LetterFileName(kEnglish, "h"));
  Entry("hog", "Schwein", "s");
  RunDialog();
  EXPECT_TRUE(fs::is_symlink(dir / LetterFileName(kEnglish, "h")));
  EXPECT_NE(s.Dir().Read("lex.h.real").find("hog*0s*Schwein"), std::string::npos);
}

TEST_F(EntryDialogTest, NormalisedCodes) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  for (auto c : std::initializer_list<Case>{{"", "0w"}, {"s", "0s"}, {"5", "5w"},
                                            {"#x", "0w#x"}, {"3#x", "3w#x"}, {"#", "0w"},
                                            {"0vs#unregelm.", "0vs#unregelm."}}) {
    Entry("hog", "Schwein", c.typed);
    RunDialog();
    EXPECT_EQ(LetterLines(s, kEnglish, "h")[4], std::string("hog*") + c.stored + "*Schwein")
        << c.typed;
    Delete("hog");
    RunDialog();
  }
}

// Reverse entries: one per translation, in the other direction, prefilled; the direction
// comes back after the last one.
TEST_F(EntryDialogTest, ReverseEntriesOfANewEntry) {
  state::Settings.OfferReverseEntries = true;
  state::Settings.TranslationDirection = kGerman;
  Entry("rennen", "run/race", "0v");
  // By the time the first reverse entry is shown, the direction has already changed and the key
  // field holds the translation run.
  s.Check([] {
    EXPECT_FALSE(state::GermanToEnglish());
    EXPECT_EQ(Session::Text(4, 9, 17), "englisch······run");
  });
  s.Press(keys::Enter).Press(keys::Enter);  // run: laufen/rennen stays as it is
  s.Press(keys::Enter).Press(keys::Enter);  // race: new, rennen and 0v offered
  RunDialog();
  EXPECT_TRUE(state::GermanToEnglish());
  EXPECT_EQ(LetterLines(s, kGerman, "r"), (std::vector<std::string>{"rennen*0v*run/race"}));
  EXPECT_EQ(LetterLines(s, kEnglish, "r"),
            (std::vector<std::string>{"run*0v*laufen/rennen", "race*0v*rennen"}));
}

TEST_F(EntryDialogTest, ReverseTranslationsJoinAnExistingEntry) {
  state::Settings.OfferReverseEntries = true;
  state::Settings.TranslationDirection = kGerman;
  BuildDictionaries(s,
                    {"house*0s*Haus", "home*0s*Heim/Zuhause", "hut*0s*Hütte#ugs.",
                     "hall*0s*" + std::string(250, 'x')},
                    {});
  // BuildDictionaries leaves English to German current, so the direction has to be set again
  // before Hütte is entered.
  state::Settings.TranslationDirection = kGerman;
  Entry("Hütte", "hut/house/home/hall", "0sv");
  for (int i = 0; i < 4; ++i) s.Press(keys::Enter).Press(keys::Enter);
  RunDialog();
  // hut already has Hütte, so its remark does not make it a different translation. For house, the
  // v of the second translation joins s to 0sv. For home, 0s is first widened to one letter for
  // each of its two translations, then v is added: 0ssv. hall, with 250 characters, takes nothing
  // more.
  EXPECT_EQ(LetterLines(s, kEnglish, "h"),
            (std::vector<std::string>{"hut*0s*Hütte#ugs.", "house*0sv*Haus/Hütte",
                                      "home*0ssv*Heim/Zuhause/Hütte",
                                      "hall*0s*" + std::string(250, 'x')}));
}

// Emptied translations delete an existing entry only when the user confirms it; "N" gives
// the field back with the entry as it is stored, so that a reverse translation offered is
// declined and the entry stays byte for byte, its codes too.
// A row of the dialog area that shows exactly `text` (UTF-8), blanks after it.
bool DialogShows(const std::string& text) {
  for (int row = 4; row <= 20; ++row) {
    std::string shown = Session::Text(4, row, 70);
    if (shown.substr(0, shown.find_last_not_of(' ') + 1) == text) return true;
  }
  return false;
}

TEST_F(EntryDialogTest, AnEmptiedEntryIsDeletedOnlyAfterAskingAndADeclinedOfferLeavesIt) {
  state::Settings.OfferReverseEntries = true;
  BuildDictionaries(s, {"both*0p*beide/beides#zwei Sachen", "bread*0s*Brot"}, {});
  std::string before = LetterBytes(s, kEnglish, "b");
  state::Settings.TranslationDirection = kGerman;
  Entry("sowohl", "both/as well", "0k");
  s.Check([] {
    EXPECT_TRUE(DialogShows("deutsch·······beide/beides#zwei Sachen/sowohl")) << Session::Dump();
  });
  s.Press(keys::CtrlY).Press(keys::Enter);
  s.Check([] { EXPECT_NE(Session::Dump().find("Eintrag löschen ?"), std::string::npos); });
  s.Type("n");
  s.Check([] {
    EXPECT_EQ(Session::Dump().find("Eintrag löschen ?"), std::string::npos);
    EXPECT_TRUE(DialogShows("deutsch·······beide/beides#zwei Sachen")) << Session::Dump();
  });
  s.Press(keys::Enter);
  s.Check([] {
    EXPECT_TRUE(DialogShows("Ber.+Wortart··0p")) << Session::Dump();
  });
  s.Press(keys::Enter);
  s.Press(keys::Enter);  // "as well": nothing added
  RunDialog();
  EXPECT_EQ(LetterBytes(s, kEnglish, "b"), before);
  EXPECT_EQ(LookedUp(kEnglish, "both"), "both");

  // Esc at the question is "N"; the field is then left with Esc: nothing is written.
  state::Settings.OfferReverseEntries = false;
  state::Settings.TranslationDirection = kEnglish;
  s.Type("bread").Press(keys::Enter).Press(keys::CtrlY).Press(keys::Enter).Press(keys::Esc);
  s.Press(keys::Esc);
  ASSERT_TRUE(s.Run([] { maintenance::EditEntries(std::nullopt); }));
  EXPECT_TRUE(s.ScriptDone());
  EXPECT_EQ(LetterBytes(s, kEnglish, "b"), before);
  Delete("bread");
  RunDialog();
  EXPECT_EQ(LetterLines(s, kEnglish, "b"),
            (std::vector<std::string>{"both*0p*beide/beides#zwei Sachen"}));
}

// Translations that give no reverse entry are passed over without ending the dialog.
TEST_F(EntryDialogTest, ReverseEntriesFromUntidyTranslations) {
  state::Settings.OfferReverseEntries = true;
  state::Settings.TranslationDirection = kGerman;
  // Only walker, freed of its blanks, and goer give entries; the bracket, the hyphen, the empty
  // part, the 81 characters and the ü are passed over. Passed translations still count for the
  // codes 0sv: (to) walk takes the s, so walker as the second gets v, and goer repeats that last
  // letter.
  Entry("Gänger", "(to) walk/ walker / -gänger//" + std::string(81, 'w') + "/über/goer", "0sv");
  s.Check([] {
    bool shown = false;
    for (int row = 4; row <= 20; ++row) shown |= Session::Text(4, row, 20) == "englisch······walker";
    EXPECT_TRUE(shown) << Session::Dump();
  });
  s.Press(keys::Enter).Press(keys::Enter);
  s.Press(keys::Enter).Press(keys::Enter);  // goer
  RunDialog();
  EXPECT_EQ(LetterLines(s, kEnglish, "w"), (std::vector<std::string>{"walker*0v*Gänger"}));
  EXPECT_EQ(LetterLines(s, kEnglish, "g"), (std::vector<std::string>{"goer*0v*Gänger"}));
}

// A reverse entry longer than a word-list item keeps its codes.
TEST_F(EntryDialogTest, ALongReverseEntryIsNotCut) {
  state::Settings.OfferReverseEntries = true;
  state::Settings.TranslationDirection = kGerman;
  // The key has 74 characters and the translation 73, so the reverse line with its codes is 151
  // long and must arrive whole, with the digit 3 kept.
  std::string key = "Haus" + std::string(70, 'e'), translation = "hut" + std::string(70, 't');
  Entry(key, translation, "3v");
  s.Press(keys::Enter).Press(keys::Enter);
  RunDialog();
  EXPECT_EQ(LetterLines(s, kEnglish, "h")[0], translation + "*3v*" + key);
}

TEST_F(EntryDialogTest, TheWordTypesOfReverseEntriesFollowTheTranslations) {
  state::Settings.OfferReverseEntries = true;
  state::Settings.TranslationDirection = kGerman;
  // Each translation takes the letter at its own place and the last letter serves for the rest: go
  // gets v, walk and leave get s. The remark after # is not carried over.
  Entry("gehen", "go/walk/leave", "0vs#unregelm.");
  for (int i = 0; i < 3; ++i) s.Press(keys::Enter).Press(keys::Enter);
  RunDialog();
  EXPECT_EQ(LetterLines(s, kEnglish, "g"), (std::vector<std::string>{"go*0v*gehen"}));
  EXPECT_EQ(LetterLines(s, kEnglish, "w"), (std::vector<std::string>{"walk*0s*gehen"}));
  EXPECT_EQ(LetterLines(s, kEnglish, "l"), (std::vector<std::string>{"leave*0s*gehen"}));
}

// The word at which a translation stopped: its changed entry goes back to the
// translation, and only that one.
TEST_F(EntryDialogTest, TheWordATranslationAskedFor) {
  s.Press(keys::CtrlY).Type("Gebäude").Press(keys::Enter).Press(keys::Enter);
  Entry("home", "Zuhause", "s");
  std::optional<std::string> changed = RunDialogFor({"house", kEnglish});
  ASSERT_TRUE(changed);
  EXPECT_EQ(Utf(*changed), "Gebäude");

  // Left from a choice, then the word list: the listed words come first, and none of them
  // is the word the translation asked for.
  translation::AppendUnknownWord("home");
  translation::UnknownWordList.current = &translation::UnknownWordList.words.front();
  maintenance::WordListMode = true;
  s.Press(keys::CtrlY).Type("Heim").Press(keys::Enter).Press(keys::Enter);
  ASSERT_TRUE(s.Run([&] {
    changed = maintenance::EditEntries(translation::EntryRequest{"house", kEnglish});
  }));
  maintenance::WordListMode = false;
  EXPECT_FALSE(changed);
}

// A continuation goes on in the direction of its translation, which may not be the
// current one: the word it asked for is changed in that direction's dictionary.
TEST_F(EntryDialogTest, TheWordATranslationAskedForIsOfTheTranslationsDirection) {
  const std::vector<std::string> english = LetterLines(s, kEnglish, "h");
  s.Press(keys::CtrlY).Type("building").Press(keys::Enter).Press(keys::Enter);
  std::optional<std::string> changed = RunDialogFor({"Haus", kGerman});
  EXPECT_EQ(changed, "building");
  EXPECT_EQ(LetterLines(s, kGerman, "h"),
            (std::vector<std::string>{"Heim*0s*home", "Haus*0s*building"}));
  EXPECT_EQ(LetterLines(s, kEnglish, "h"), english);
  EXPECT_EQ(state::Settings.TranslationDirection, kEnglish);
}

TEST_F(EntryDialogTest, TheScreenWithAndWithoutThePanel) {
  s.Dir().Write("bereiche.def",
                "1: Technik, Verkehr\r\n2: Umgangssprache\n3: Redewendungen\r4: Wirtschaft, "
                "Recht\r\n5: Natur\r\n6: Medizin\r\n7: Tiere\r\n8: Kultur\r\n9: eine "
                "Überschrift, die weit über den Rand hinausreicht\r\n");
  for (bool panel : {false, true}) {
    state::Settings.ShowAreaPanel = panel;
    s.Type("house").Press(keys::Enter).Press(keys::Enter).Press(keys::Enter);
    s.Type("hog").Press(keys::Enter).Type("Schwein");
    s.Check([panel] {
      testing_support::ExpectScreen(panel ? "entry_dialog_panel" : "entry_dialog");
    });
    s.Press(keys::Esc);
    ASSERT_TRUE(s.Run([] { maintenance::EditEntries(std::nullopt); }));
  }
}

}  // namespace
