// "Übersetzung drucken": whole lines, never the continuation record, one message on a
// printer error, Esc between lines, the source's encoding.
#include "filemanager/print_translation.h"

#include <gtest/gtest.h>

#include <string>

#include "harness/session.h"
#include "platform/cp437.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "store/line_list.h"

namespace {

using testing_support::Session;
namespace keys = testing_support::keys;

// The literal is split after \x1b because a hex escape takes every hex digit that follows, and the
// 1 would otherwise become part of it.
const std::string kRecord =
    "\x1b" "1\r\nC:\\t.txt\r\nFALSE\r\nTRUE\r\n is red\r\nthe car is red\r\n\r\n\r\n \r\n"
    "8\r\n14\r\n \r\ncar\r\n\r\nis\r\nist\r\nred\r\nrot\r\n";

// Each comparison adds 0 or 1, so tones of other pitches leave the count alone.
int ErrorTones(const Session& s) {
  int errors = 0;
  for (const auto& tone : s.Tones()) errors += tone.hz == 2000;
  return errors;
}

TEST(PrintTranslation, WholeLinesWithoutTheRecordInTheSourcesEncoding) {
  Session s;
  // 700 characters in one line show that a long line comes out whole, neither wrapped nor cut.
  const std::string longLine(700, 'w');
  // The text goes to disk as CP437 while TranslationEncoding is Utf8, so the umlauts reach the
  // printer correctly only if they are converted back.
  s.Dir().Write("varomik.tmp", platform::Utf8ToCp437("Grüße\r\n") + longLine + "\r\n" + kRecord);
  state::TranslationExists = true;
  state::TranslationEncoding = platform::TextEncoding::Utf8;
  state::Settings.PrintMargin = 3;
  s.Type("x");
  EXPECT_TRUE(s.Run([] { filemanager::PrintTranslation(); }));
  // PrintMargin 3 puts three blanks before each line, and one form feed ends a complete print.
  EXPECT_EQ(s.Devices().printed, "   Grüße\r\n   " + longLine + "\r\n\f");
  EXPECT_FALSE(state::FailureFlag);

  // Esc before printing prints nothing.
  s.Devices().printed.clear();
  s.Press(keys::Esc);
  EXPECT_TRUE(s.Run([] { filemanager::PrintTranslation(); }));
  EXPECT_EQ(s.Devices().printed, "");
}

TEST(PrintTranslation, AnErrorStopsWithOneMessage) {
  Session s;
  std::string text;
  for (int i = 0; i < 20; ++i) text += "Zeile\r\n";
  s.Dir().Write("varomik.tmp", text);
  // With 20 lines waiting, a message for each line would give 20 tones instead of 1.
  s.Devices().printerFails = true;
  s.Type("x");
  EXPECT_TRUE(s.Run([] { filemanager::PrintTranslation(); }));
  EXPECT_EQ(ErrorTones(s), 1);
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_EQ(s.Devices().printed.find('\f'), std::string::npos);
}

TEST(PrintTranslation, EscBetweenLinesStopsWithoutFormFeed) {
  Session s;
  std::string text;
  for (int i = 0; i < 50; ++i) text += "Zeile\r\n";
  s.Dir().Write("varomik.tmp", text);
  // The x answers the first wait; Esc is held back for three polls so that it lands while lines
  // are being printed.
  s.Type("x").PressAfterPolls(3, keys::Esc);
  EXPECT_TRUE(s.Run([] { filemanager::PrintTranslation(); }));
  const std::string& printed = s.Devices().printed;
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_FALSE(printed.empty());
  // The whole text is 50 times 7 bytes, so a complete print could not stay below 350.
  EXPECT_LT(printed.size(), text.size());
  EXPECT_EQ(printed.find('\f'), std::string::npos);
}

TEST(PrintTranslation, TheFileMissing) {
  Session s;
  s.Type("x").CheckDuringPause([] {
    EXPECT_NE(Session::Row(24).find("Temporäre Datei nicht auffindbar !"), std::string::npos);
  });
  EXPECT_TRUE(s.Run([] { filemanager::PrintTranslation(); }));
  EXPECT_TRUE(state::FailureFlag);
  EXPECT_EQ(s.Devices().printed, "");
}

}  // namespace
