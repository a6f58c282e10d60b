// The text translation attacked: full disks, kills and signals, damaged records, missing
// and strange sources. Each probe shows its message and leaves the user's translation and
// word list as they were; the interrupted translation then still goes on to the same end
// as one that was never disturbed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "harness/disk_full.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "platform/termination.h"
#include "translation_fixture.h"

namespace {

using namespace translation_test;
using platform::headless::HeadlessDevices;

const std::vector<std::string> kDictionary = {
    "the*0t*der/die/das", "car*0s*Auto/Wagen", "is*0v*ist",  "red*0a*rot",
    "old*0a*alt",         "house*0s*Haus",     "and*0k*und", "big*0a*groß/dick"};
const std::vector<std::string> kText = {"the car is red", "the zebra is old",
                                        "and the big house is red", "xylophones and the car"};

using testing_support::DiskFullAfter;

void Prepare(Session& s, const Options& o = {}) {
  Configure(o);
  BuildDictionary(s, kDictionary);
  WriteSource(s, "text.txt", kText);
}

// A signal that arrives while the translation polls the keyboard.
void SignalAfterPolls(Session& s, int polls) {
  platform::headless::ScriptStep step;
  step.kind = platform::headless::ScriptStep::Check;
  step.arrival = platform::headless::Arrival::AfterPolls;
  step.polls = polls;
  step.check = [] { platform::RequestTermination(SIGTERM); };
  step.label = "SIGTERM";
  s.Devices().Queue(std::move(step));
}

// The uninterrupted translation and word list, every question answered with Enter.
struct Files {
  std::string translation, unknown;
};
Files Whole(const Options& o = {}) {
  Session s;
  Prepare(s, o);
  s.Devices().SetWhenEmpty(HeadlessDevices::WhenEmpty::PressEnter);
  s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
  return {s.Dir().Read("varomik.tmp"), s.Dir().Read("unbek.lst")};
}

// An interrupted translation: Esc after `polls` keyboard polls.
void Interrupt(Session& s, const std::string& name = "text.txt", int polls = 3) {
  s.PressAfterPolls(polls, keys::Esc);
  s.Run([&] { translation::TranslateText(name, std::nullopt); });
  ASSERT_TRUE(state::TranslationResumable);
}

// As in a new run of the program: the state from start-up, "varomik.tmp" found.
void Restart(const Options& o = {}) {
  platform::ResetProgramState();
  Configure(o);
  platform::ChangeDirectory("C:\\");
  platform::IOResult();
  state::TranslationExists = state::TranslationResumable = true;
}

// "Übersetzung forts." until the translation is finished, every question answered with
// Enter.
void ContinueToTheEnd(Session& s) {
  s.Devices().SetWhenEmpty(HeadlessDevices::WhenEmpty::PressEnter);
  s.Run([] { translation::TranslateText(translation::kContinuationName, std::nullopt); });
  s.Devices().SetWhenEmpty(HeadlessDevices::WhenEmpty::Throw);
}

std::string StatusLine() { return Session::Row(24); }

struct Probe {
  const char* name;
  std::function<void(Session&)> setUp;  // the state before the attack
  std::function<void(Session&)> attack;
  const char* message;  // on the status line afterwards; empty: none expected
  bool untouched;       // "varomik.tmp" and "unbek.lst" are byte for byte as before
};

TEST(FailureProbes, NothingIsLostAndEachFailureIsReported) {
  const Files whole = Whole();
  const auto interrupted = [](Session& s) { Interrupt(s); };
  const std::vector<Probe> probes = {
      {"a full disk at the end of a new translation", interrupted,
       [](Session& s) {
         DiskFullAfter full(0);
         s.Press(keys::Enter);  // yes, the interrupted translation may go
         s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
       },
       "ERROR: Fehler beim Schreiben !", true},
      {"a full disk at an interruption", interrupted,
       [](Session& s) {
         DiskFullAfter full(0);
         s.Press(keys::Enter).PressAfterPolls(2, keys::Esc);
         s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
       },
       "ERROR: Fehler beim Schreiben !", true},
      {"a full disk at a continuation",
       [](Session& s) {
         Interrupt(s);
         Restart();
       },
       [](Session& s) {
         DiskFullAfter full(0);
         ContinueToTheEnd(s);
       },
       "ERROR: Fehler beim Schreiben !", true},
      {"a disk that fills in the middle of a long translation",
       [](Session& s) {
         Interrupt(s);
         std::string many;
         for (int i = 0; i < 3000; ++i) many += "the car is red and the house is old\r\n";
         s.Dir().Write("long.txt", many);
       },
       [](Session& s) {
         DiskFullAfter full(60000);
         s.Press(keys::Enter);
         s.Run([] { translation::TranslateText("long.txt", std::nullopt); });
       },
       "ERROR: Fehler beim Schreiben !", true},
      {"a signal during a translation", nullptr,
       [](Session& s) {
         SignalAfterPolls(s, 4);
         s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
         EXPECT_TRUE(state::TranslationResumable);
         Restart();
       },
       "", false},
      {"a signal during a continuation",
       [](Session& s) {
         Interrupt(s);
         Restart();
       },
       [](Session& s) {
         SignalAfterPolls(s, 3);
         s.Run([] { translation::TranslateText(translation::kContinuationName, std::nullopt); });
         EXPECT_TRUE(state::TranslationResumable);
         Restart();
       },
       "", false},
      {"an empty source with a pending translation", interrupted,
       [](Session& s) {
         s.Dir().Write("empty.txt", "");
         s.Run([] { translation::TranslateText("empty.txt", std::nullopt); });
       },
       "ERROR: Textdatei ist leer !", true},
      {"a missing source with a pending translation", interrupted,
       [](Session& s) { s.Run([] { translation::TranslateText("missing.txt", std::nullopt); }); },
       "ERROR: Textdatei nicht auffindbar !", true},
      {"a source that fails to read (/proc/self/mem fails with EIO)", interrupted,
       [](Session& s) {
         ASSERT_EQ(symlink("/proc/self/mem", (s.Dir().path() + "/mem.txt").c_str()), 0);
         s.Run([] { translation::TranslateText("mem.txt", std::nullopt); });
       },
       "ERROR: Textdatei nicht auffindbar !", true},
      {"a FIFO as the source", interrupted,
       [](Session& s) {
         ASSERT_EQ(mkfifo((s.Dir().path() + "/fifo.txt").c_str(), 0600), 0);
         s.Run([] { translation::TranslateText("fifo.txt", std::nullopt); });
       },
       "ERROR: Textdatei ist keine gewöhnliche Datei !", true},
      // In the program a held stream is its own terminal, which the screen reads.
      {"a stream the program holds as the source", interrupted,
       [](Session& s) {
         int fds[2];
         ASSERT_EQ(pipe(fds), 0);
         ASSERT_EQ(write(fds[1], "the car", 7), 7);
         close(fds[1]);
         s.Run([&] {
           translation::TranslateText("Z:\\dev\\fd\\" + std::to_string(fds[0]), std::nullopt);
         });
         close(fds[0]);
       },
       "ERROR: Textdatei ist keine gewöhnliche Datei !", true},
      {"a new translation not wanted", interrupted,
       [](Session& s) {
         s.Check([] {
           EXPECT_NE(Session::Row(10).find("Unterbrochene Übersetzung verwerfen ?"),
                     std::string::npos);
         });
         s.Press(keys::Esc);  // no, keep the interrupted one
         s.Run([] { translation::TranslateText("text.txt", std::nullopt); });
       },
       "", true},
      {"the source gone at a continuation, and back again",
       [](Session& s) {
         Interrupt(s);
         std::rename((s.Dir().path() + "/text.txt").c_str(), (s.Dir().path() + "/x").c_str());
       },
       [](Session& s) {
         s.Run([] { translation::TranslateText(translation::kContinuationName, std::nullopt); });
         EXPECT_TRUE(state::TranslationResumable);
         std::rename((s.Dir().path() + "/x").c_str(), (s.Dir().path() + "/text.txt").c_str());
       },
       "ERROR: Textdatei nicht auffindbar !", true},
      {"a source outside the program directory, after a restart",
       [](Session& s) {
         s.Dir().Write("texte/text.txt", s.Dir().Read("text.txt"));
         std::remove((s.Dir().path() + "/text.txt").c_str());
         ASSERT_TRUE(platform::ChangeDirectory("C:\\texte"));
         Interrupt(s);
       },
       [](Session&) { Restart(); }, "", false},
      {"a kill at the first choice of a continuation",
       [](Session& s) {
         Interrupt(s);
         Restart();
       },
       [](Session& s) {
         EXPECT_EXIT(
             {
               state::Settings.SelectionMode = state::selection::Ask;
               s.Check([] { raise(SIGKILL); }, "kill");
               s.Run([] {
                 translation::TranslateText(translation::kContinuationName, std::nullopt);
               });
               _exit(0);
             },
             ::testing::KilledBySignal(SIGKILL), "");
       },
       "", true},
      {"a kill while an earlier version copied the translation into varomik.xxx",
       [](Session& s) {
         Interrupt(s);
         std::string interrupted = s.Dir().Read("varomik.tmp");
         s.Dir().Write("varomik.xxx", interrupted);
         s.Dir().Write("varomik.tmp", interrupted.substr(0, 4));
         Restart();
       },
       nullptr, "", false},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.name);
    Session s;
    Prepare(s);
    if (p.setUp) p.setUp(s);
    std::string translation = s.Dir().Read("varomik.tmp");
    std::string unknown = s.Dir().Read("unbek.lst");
    if (p.attack) p.attack(s);
    if (*p.message) {
      EXPECT_NE(StatusLine().find(p.message), std::string::npos) << StatusLine();
    }
    if (p.untouched) {
      EXPECT_EQ(s.Dir().Read("varomik.tmp"), translation);
      EXPECT_EQ(s.Dir().Read("unbek.lst"), unknown);
      EXPECT_TRUE(state::TranslationExists);
      EXPECT_TRUE(state::TranslationResumable);
    }
    // Nothing lost: the translation goes on to the end it would have had.
    platform::ClearTerminationRequest();
    ContinueToTheEnd(s);
    EXPECT_FALSE(state::TranslationResumable);
    EXPECT_EQ(s.Dir().Read("varomik.tmp"), whole.translation);
    EXPECT_EQ(s.Dir().Read("unbek.lst"), whole.unknown);
    EXPECT_FALSE(s.Dir().Exists("varomik.xxx"));
    // Not even a killed run's temporaries are left.
    for (const auto& entry : std::filesystem::directory_iterator(s.Dir().path()))
      EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
  }
}

// A finished translation not yet saved is not replaced without a question; after a new
// start of the program it counts as saved, as at quitting.
TEST(FailureProbes, AFinishedUnsavedTranslationIsAskedAbout) {
  Session s;
  Prepare(s);
  TranslateToEnd(s, "text.txt");
  const std::string finished = s.Dir().Read("varomik.tmp");
  s.Dir().Write("other.txt", "the car");
  s.Check([] {
    EXPECT_NE(Session::Row(10).find("Übersetzung wurde nicht gespeichert. Trotzdem übersetzen ?"),
              std::string::npos);
  });
  s.Press(keys::Esc);
  s.Run([] { translation::TranslateText("other.txt", std::nullopt); });
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), finished);
  EXPECT_TRUE(state::TranslationExists);
  EXPECT_FALSE(state::TranslationResumable);
  s.Press(keys::Enter);  // yes
  TranslateToEnd(s, "other.txt");
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), "der Auto");
}

// The record of an interruption after "the car", line by line (the source's path on
// line 2, the stored position on line 11).
std::vector<std::string> RecordLines(const std::string& file) {
  size_t start = file.find("\r\n\x1b");
  std::vector<std::string> lines;
  for (size_t at = start + 2; at < file.size();) {
    size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// A record cut short or with a value out of place is refused with a message; a source
// changed since the interruption too. The file stays as it is.
TEST(FailureProbes, ADamagedRecordOrAChangedSourceIsRefused) {
  const Files whole = Whole();
  Session s;
  Prepare(s);
  Interrupt(s);
  const std::string interrupted = s.Dir().Read("varomik.tmp");
  const std::string text = interrupted.substr(0, interrupted.find("\r\n\x1b") + 2);
  const std::vector<std::string> record = RecordLines(interrupted);
  ASSERT_EQ(record.size(), 20u);
  const std::string damaged = "ERROR: Fortsetzungsdaten in varomik.tmp beschädigt !";

  struct Case {
    std::string name, file, source, message;
  };
  std::vector<Case> cases;
  // Cut after line 18 or 19 it is an older record, without its direction (which asks) or
  // without the mark of its UTF-8 texts.
  for (size_t cut = 1; cut < 18; ++cut)
    cases.push_back({"cut after line " + std::to_string(cut),
                     text + Join({record.begin(), record.begin() + cut}), "", damaged});
  auto with = [&](size_t line, const std::string& value) {
    std::vector<std::string> r = record;
    r[line] = value;
    return text + Join(r);
  };
  cases.push_back({"a position that does not parse", with(10, "12x"), "", damaged});
  cases.push_back({"a negative position", with(10, "-5"), "", damaged});
  cases.push_back({"a line number that does not parse", with(0, "\x1b"), "", damaged});
  cases.push_back({"a line position beyond the line", with(9, "99"), "", damaged});
  cases.push_back({"a rest that is not the line's", with(4, " is blue"), "", damaged});
  cases.push_back({"a position past the source's end", with(10, "999"), "",
                   "ERROR: Textdatei ist kürzer als bei der Unterbrechung !"});
  cases.push_back({"a source replaced by another text", interrupted,
                   "a bus is blue\r\nthe zebra is old\r\nand more",
                   "ERROR: Textdatei wurde seit der Unterbrechung verändert !"});
  cases.push_back({"a source cut short", interrupted, "the car is red",
                   "ERROR: Textdatei ist kürzer als bei der Unterbrechung !"});
  const std::string source = s.Dir().Read("text.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.Dir().Write("varomik.tmp", c.file);
    s.Dir().Write("text.txt", c.source.empty() ? source : c.source);
    Restart();
    s.Run([] { translation::TranslateText(translation::kContinuationName, std::nullopt); });
    EXPECT_TRUE(state::FailureFlag);
    EXPECT_TRUE(state::TranslationResumable);
    EXPECT_EQ(Session::Text(2, 24, static_cast<int>(Cp437(c.message).size())), c.message);
    EXPECT_EQ(s.Dir().Read("varomik.tmp"), c.file);
  }

  // An older record names its source without a path: it is found as before.
  s.Dir().Write("text.txt", source);
  s.Dir().Write("varomik.tmp", with(1, "text.txt"));
  Restart();
  ContinueToTheEnd(s);
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), whole.translation);
}

// ESC and "←" (character 27) at the start of source lines are text, in the translation,
// in its continuation and in what is saved of it.
TEST(FailureProbes, CharacterTwentySevenAtALineStartIsText) {
  const std::vector<std::string> text = {"the car", "\x1b[31mred", "←1 the car",
                                         "\x1b"
                                         "1",
                                         "is red"};
  auto prepare = [&](Session& s) {
    Configure({});
    BuildDictionary(s, kDictionary);
    WriteSource(s, "text.txt", text);
  };
  std::string whole;
  {
    Session s;
    prepare(s);
    TranslateToEnd(s, "text.txt");
    whole = s.Dir().Read("varomik.tmp");
    EXPECT_EQ(whole,
              "der Auto\r\n\x1b[31mred\r\n\x1b"
              "1 der Auto\r\n\x1b"
              "1\r\nist rot");
  }
  Session s;
  prepare(s);
  std::string name = "text.txt";
  for (int runs = 0; runs < 20; ++runs) {
    s.PressAfterPolls(1, keys::Esc);
    s.Devices().SetWhenEmpty(HeadlessDevices::WhenEmpty::PressEnter);
    s.Run([&] { translation::TranslateText(name, std::nullopt); });
    if (!state::TranslationResumable) break;
    name = translation::kContinuationName;
  }
  EXPECT_EQ(s.Dir().Read("varomik.tmp"), whole);
}

}  // namespace
