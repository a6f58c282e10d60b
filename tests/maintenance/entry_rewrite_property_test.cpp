// Random letter files and random additions, changes and deletions through the entry
// dialog, against a model of the sorted set of entries.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "maintenance/entries/entry_dialog.h"
#include "maintenance/maintenance_fixture.h"
#include "store/folding.h"
#include "ui/events.h"

namespace {

using namespace maintenance_test;

// Joining text and end of all segments in order gives the file's bytes back, so nothing about its
// line ends is lost.
struct Segment {
  std::string text, end;  // a line and the line end after it ("" for the last)
};

// CR, LF and CR LF may be mixed: "a\r\nb\r" gives {a, CR LF} and {b, CR}. A line end that closes
// the file adds no empty segment after it, but two CRs in a row do give one, which the test below
// refuses. Empty input gives no segments.
std::vector<Segment> Segments(const std::string& bytes) {
  std::vector<Segment> segments;
  for (size_t at = 0; at < bytes.size();) {
    size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string::npos) {
      segments.push_back({bytes.substr(at), ""});
      break;
    }
    // compare() clamps its range to the string, so a CR as the very last byte counts as a single
    // line end.
    size_t next = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    segments.push_back({bytes.substr(at, end - at), bytes.substr(end, next - end)});
    at = next;
  }
  return segments;
}

// Serves as the identity of an entry: two spellings that fold alike are one entry in the model.
std::string Folded(const std::string& key) {
  std::string folded;
  for (char c : key) folded += static_cast<char>(store::FoldedByte(c));
  return folded;
}

// Keys of the letter h: word groups, hyphens, apostrophes, one-letter keys.
std::string RandomKey(std::mt19937& random) {
  static const std::string kTail = "aaoouuesz -'";
  // The first letter is fixed so that every key falls into the one letter file under test. It also
  // stops the trimming below, so a key never becomes empty.
  std::string key(1, random() % 2 ? 'h' : 'H');
  size_t length = random() % 6;
  for (size_t i = 0; i < length; ++i) key += kTail[random() % kTail.size()];
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

// The seed is fixed, so each run replays the same 40 rounds and a failure can be repeated.
TEST(EntryRewriteProperty, TheFileIsAlwaysTheSortedSetOfItsEntries) {
  std::mt19937 random(16);
  for (int round = 0; round < 40; ++round) {
    Session s;
    ui::MousePresent = true;
    BuildDictionaries(s, {}, {});
    state::Settings.OfferReverseEntries = false;
    state::Settings.ShowAreaPanel = false;
    // The model: folded key → line.
    std::map<std::string, std::string> model;
    for (int i = 0, n = random() % 8; i < n; ++i) {
      std::string key = RandomKey(random);
      // emplace keeps the first line when two keys fold alike, so the file may start with fewer
      // lines than were drawn.
      model.emplace(Folded(key), key + "*0s*T" + std::to_string(i));
    }
    std::vector<std::string> lines;
    for (auto& [folded, line] : model) lines.push_back(line);
    // The map is ordered by folded key, which need not be the file's order.
    std::sort(lines.begin(), lines.end(), translation_test::SortsAbove);
    const char* ends[] = {"\r", "\n", "\r\n"};
    std::string end = ends[random() % 3];
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i) bytes += (i ? end : "") + lines[i];
    if (!bytes.empty() && random() % 2) bytes += end;
    s.Dir().Write(LetterFileName(kEnglish, "h"), bytes);
    // The letter file was written directly, so its index record must be rebuilt before the dialog
    // looks anything up.
    ASSERT_FALSE(dictionary::RebuildIndexRecord("C:\\wb\\lex.h", "C:\\wb\\").Failed());
    // Lines no operation names. They must come through with their text and line end unchanged.
    std::map<std::string, Segment> untouched;
    for (const Segment& segment : Segments(bytes))
      untouched[Folded(std::string(segment.text.substr(0, segment.text.find('*'))))] = segment;

    std::string script;
    for (int op = 0, n = 1 + random() % 8; op < n; ++op) {
      std::string key = RandomKey(random);
      std::string folded = Folded(key);
      untouched.erase(folded);
      // Unique for each operation, such as "N3x0" for the first one of round 3, so a stale line
      // can't pass for the new one.
      std::string translation = "N" + std::to_string(round) + "x" + std::to_string(op);
      s.Type(key).Press(keys::Enter);
      // The model is updated while the keys are queued, so a later operation on the same key
      // already counts on the earlier one.
      if (model.count(folded) == 0) {
        s.Type(translation).Press(keys::Enter).Type("s").Press(keys::Enter);
        model[folded] = key + "*0s*" + translation;
        script += " add " + key;
      } else if (random() % 2) {
        s.Press(keys::CtrlY).Type(translation).Press(keys::Enter).Press(keys::Enter);
        // A change stores the key as typed now, so its spelling may differ from the old line's.
        model[folded] = key + "*0s*" + translation;
        script += " change " + key;
      } else {
        s.Press(keys::CtrlY).Press(keys::Enter).Type("j");  // "Eintrag löschen ?"
        model.erase(folded);
        script += " delete " + key;
      }
    }
    s.Press(keys::Esc);
    ASSERT_TRUE(s.Run([] { maintenance::EditEntries(std::nullopt); })) << script;
    ASSERT_TRUE(s.ScriptDone()) << script;

    std::string after = s.Dir().Read(LetterFileName(kEnglish, "h"));
    std::vector<std::string> expected;
    for (auto& [folded, line] : model) expected.push_back(line);
    std::sort(expected.begin(), expected.end(), translation_test::SortsAbove);
    std::vector<Segment> segments = Segments(after);
    std::vector<std::string> actual;
    for (const Segment& segment : segments) actual.push_back(segment.text);
    EXPECT_EQ(actual, expected) << "before: " << bytes << "\nops:" << script;
    bool finalLineEnd = !bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n');
    // With no bytes before or after, there is no closing line end to compare.
    if (!bytes.empty() && !after.empty()) {
      EXPECT_EQ(after.back() == '\r' || after.back() == '\n', finalLineEnd) << script;
    }
    for (size_t i = 0; i < segments.size(); ++i) {
      const Segment& segment = segments[i];
      EXPECT_FALSE(segment.text.empty()) << "an empty line in " << after;
      auto kept = untouched.find(Folded(segment.text.substr(0, segment.text.find('*'))));
      if (kept == untouched.end()) continue;
      EXPECT_EQ(segment.text, kept->second.text);
      // Only the line end that closes the file may have moved: a line that became the
      // last one lost it, or the old last line gained a CR before a new one.
      bool last = i + 1 == segments.size();
      // Deleting "hu" from "ha\rhu" leaves "ha" last, and its CR must go.
      if (last && !finalLineEnd) {
        EXPECT_EQ(segment.end, "") << script;
      } else if (!(kept->second.end.empty() && segment.end == "\r")) {
        EXPECT_EQ(segment.end, kept->second.end) << segment.text << "\nops:" << script;
      }
    }
    for (auto& [folded, line] : model) {
      std::string key = line.substr(0, line.find('*'));
      EXPECT_EQ(LookedUp(kEnglish, key), key) << after << "\nops:" << script;
    }
  }
}

}  // namespace
