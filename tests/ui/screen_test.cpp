/*
 * Checks the text helpers that write straight to the screen: the status line, labels with a red
 * hotkey letter, lower-casing and error messages. An error message is a status line with a tone
 * and a pause, after which waiting keys are discarded.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include "harness/session.h"
#include "platform/cp437_literal.h"
#include "platform/crt.h"
#include "ui/errors.h"
#include "ui/events.h"

namespace {

using platform::literals::operator""_cp;
using testing_support::Session;
namespace keys = testing_support::keys;

TEST(Screen, StatusLineIsExactly77Characters) {
  Session s;
  // Of the 90 characters 77 are kept, 70 a and 7 b, in columns 2 to 78. A shorter text is padded
  // to the same length, so nothing of the old one remains.
  ui::ShowStatus(std::string(70, 'a') + std::string(20, 'b'));
  EXPECT_EQ(Session::Text(0, 24, 80), "  " + std::string(70, 'a') + "bbbbbbb ");
  EXPECT_EQ(Session::Attr(78, 24), 0x70);
  ui::ShowStatus("kurz");
  EXPECT_EQ(Session::Text(2, 24, 77), "kurz" + std::string(73, ' '));
}

TEST(Screen, HotkeyTextShowsTheLetterInRed) {
  Session s;
  crt::Window(11, 5, 60, 10);
  crt::TextBackground(crt::LightGray);
  // The tilde marks the letter after it and takes no cell itself.
  ui::ShowHotkeyText("~Verzeichnis:");
  EXPECT_EQ(Session::Text(10, 4, 12), "Verzeichnis:");
  EXPECT_EQ(Session::Attr(10, 4), 0x74);
  EXPECT_EQ(Session::Attr(11, 4), 0x70);
  EXPECT_EQ(crt::WhereY(), 2);
  EXPECT_EQ(crt::TextAttr(), 0x70);
}

TEST(Screen, LowerCaseNameKeepsSharpSDigitsAndPunctuation) {
  // In CP437 the umlauts have no common distance between capital and small letter (Ä 8E to ä 84, Ü
  // 9A to ü 81), so the offset of 32 for A to Z does not serve them.
  EXPECT_EQ(ui::LowerCaseName("ÄRGER_ÖL-Übung.TXT ß1"_cp), "ärger_öl-übung.txt ß1"_cp);
}

TEST(ShowError, RedTextToneAndPauseThenTheTypeAheadIsGone) {
  Session s;
  // The Enter arrives while the message is paused, the Esc only afterwards, so the first event
  // read must be the Esc.
  s.PressDuringPause(keys::Enter).Press(keys::Esc);
  s.Run([] {
    ui::ShowError(8);
    EXPECT_FALSE(ui::KeyAvailable());
    ui::WaitEvent();
    EXPECT_EQ(ui::EventCode, 1);  // the Enter typed during the pause is lost
  });
  EXPECT_EQ(Session::Text(2, 24, 31), "ERROR: Fehler beim Schreiben ! ");
  EXPECT_EQ(Session::Attr(2, 24), 0x74);
  EXPECT_EQ(Session::Attr(30, 24), 0x74);
  ASSERT_EQ(s.Tones().size(), 1u);
  EXPECT_EQ(s.Tones()[0].hz, 2000);
  EXPECT_EQ(s.Tones()[0].ms, 100);
  EXPECT_EQ(s.Devices().now, 1800);
}

TEST(ShowError, AnUnknownNumberShowsOnlyTheWordError) {
  Session s;
  ui::ShowError(42);
  EXPECT_EQ(Session::Text(2, 24, 77), "ERROR:" + std::string(71, ' '));
  EXPECT_EQ(s.Tones().size(), 1u);
}

TEST(ShowError, CatalogueTexts) {
  EXPECT_EQ(ui::ErrorText(5), "Speichergrenze erreicht !");
  // 17 is the last number with a text; 0 and 18 lie just outside and give an empty one.
  EXPECT_EQ(ui::ErrorText(17), "Umbenennung nicht möglich !"_cp);
  EXPECT_EQ(ui::ErrorText(0), "");
  EXPECT_EQ(ui::ErrorText(18), "");
}

}  // namespace
