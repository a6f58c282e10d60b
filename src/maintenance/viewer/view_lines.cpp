// Formatting an entry into display lines, and drawing and printing them.
#include "maintenance/viewer/view_lines.h"

#include <algorithm>

#include "dictionary/entry.h"
#include "ui/screen.h"

namespace maintenance {

namespace {

constexpr char kBlack = '0', kBlue = '1', kDarkGray = '8';
constexpr size_t kNoteShown = 70;
// A line too wide is broken at its last blank among the columns 41 to 71, or after
// column 39 when there is none there.
constexpr size_t kFirstBreakColumn = 41, kHardBreakColumn = 40;

struct Segment {
  char colour;
  std::string text;
};

// Texts go into segments without the mark, a line end or a NUL, which become blanks.
bool IsNoText(char c) { return c == kSegmentMark || c == '\n' || c == '\0'; }

// The line under construction: segments of one colour each and the columns they take.
class LineBuilder {
 public:
  explicit LineBuilder(std::vector<std::string>& lines) : lines_(lines) {}

  void Add(char colour, std::string_view text) {
    if (text.empty()) return;
    if (segments_.empty() || segments_.back().colour != colour) segments_.push_back({colour, {}});
    std::string& into = segments_.back().text;
    size_t from = into.size();
    into += text;
    std::replace_if(into.begin() + static_cast<std::ptrdiff_t>(from), into.end(), IsNoText, ' ');
    width_ += text.size();
  }

  size_t Width() const { return width_; }
  bool Empty() const { return segments_.empty(); }
  char Colour() const { return segments_.empty() ? kBlack : segments_.back().colour; }

  // The line becomes a display line; the next one starts empty.
  void Close() {
    std::string line;
    // Only a key line begins blue: the rest of a broken key starts with an empty black
    // segment.
    if (!keyLineOpen_ && !segments_.empty() && segments_.front().colour == kBlue)
      line.append({kSegmentMark, kBlack});
    for (const Segment& s : segments_) {
      line.append({kSegmentMark, s.colour});
      line += s.text;
    }
    lines_.push_back(std::move(line));
    segments_.clear();
    width_ = 0;
    keyLineOpen_ = false;
  }

  // Breaks the line until what is left of it takes at most `limit` columns; the rest keeps
  // its colours.
  void BreakToFit(size_t limit) {
    while (width_ > limit) {
      std::string visible;
      for (const Segment& s : segments_) visible += s.text;
      size_t at = visible.find_last_of(' ', limit - 1);
      if (at == std::string::npos || at < kFirstBreakColumn - 1) at = kHardBreakColumn - 1;
      std::vector<Segment> rest = SplitAt(at);
      Close();
      for (Segment& s : rest) Add(s.colour, s.text);
    }
  }

 private:
  // Keeps the first `columns` columns and returns the segments after them.
  std::vector<Segment> SplitAt(size_t columns) {
    std::vector<Segment> kept, rest;
    size_t seen = 0;
    for (Segment& s : segments_) {
      size_t size = s.text.size();
      if (seen >= columns) {
        rest.push_back(std::move(s));
      } else if (seen + size > columns) {
        size_t keep = columns - seen;
        kept.push_back({s.colour, s.text.substr(0, keep)});
        rest.push_back({s.colour, s.text.substr(keep)});
      } else {
        kept.push_back(std::move(s));
      }
      seen += size;
    }
    segments_ = std::move(kept);
    width_ = columns;
    return rest;
  }

  std::vector<std::string>& lines_;
  std::vector<Segment> segments_;
  size_t width_ = 0;
  bool keyLineOpen_ = true;
};

// What goes before a translation: the number of its group and the name of its word type
// when a new group begins.
struct Prefix {
  bool newGroup = false;
  std::string number;  // "2. ", or empty
  std::string_view name;
  size_t Width() const { return newGroup ? number.size() + name.size() + 1 : 0; }
};

// The word types pair up with the translations in their order; a single type belongs to
// all of them. A group is a run of translations of the same type.
class TypeGroups {
 public:
  explicit TypeGroups(const std::string& types) : types_(types) {}

  Prefix Next() {
    Prefix prefix;
    if (next_ >= types_.size()) return prefix;
    char letter = types_[next_++];
    if (letter == current_) return prefix;
    current_ = letter;
    ++group_;
    prefix.newGroup = true;
    if (group_ > 1 || next_ < types_.size()) prefix.number = std::to_string(group_) + ". ";
    name_ = dictionary::WordTypeName(letter);
    prefix.name = name_;
    return prefix;
  }

 private:
  const std::string& types_;
  size_t next_ = 0;
  char current_ = 'w';  // no name: entries of type w show none
  int group_ = 0;
  std::string name_;
};

std::string_view TranslationsOf(std::string_view line) {
  size_t first = line.find('*');
  size_t second = first == std::string_view::npos ? first : line.find('*', first + 1);
  return second == std::string_view::npos ? std::string_view() : line.substr(second + 1);
}

}  // namespace

void FormatEntryLines(const std::string& entryLine, std::vector<std::string>& lines) {
  lines.clear();
  const dictionary::DictionaryEntry& entry = dictionary::CurrentEntry;
  LineBuilder line(lines);
  line.Add(kBlue, " ");
  line.Add(kBlue, entry.EntryKey);
  line.Add(kBlue, " ");
  line.BreakToFit(kViewLineWidth);
  bool onlyKey = true;
  TypeGroups groups(entry.EntryTypes);
  std::string_view rest = TranslationsOf(entryLine);
  for (bool more = !rest.empty(); more;) {
    size_t slash = rest.find('/');
    std::string_view translation = rest.substr(0, slash);
    more = slash != std::string_view::npos;
    if (more) rest.remove_prefix(slash + 1);

    Prefix prefix = groups.Next();
    if (!onlyKey) line.Add(kBlack, prefix.newGroup ? ";" : ",");
    // A translation in black, its remark after "#" in dark grey after a blank.
    size_t hash = translation.find('#');
    std::string_view text = translation.substr(0, hash);
    std::string_view remark =
        hash == std::string_view::npos ? std::string_view() : translation.substr(hash + 1);
    size_t width = 1 + prefix.Width() + translation.size();
    // A separator may follow the piece: it must fit too.
    size_t limit = more ? kViewLineWidth - 1 : kViewLineWidth;
    if (line.Width() + width > limit) {
      line.Close();
      line.Add(kBlack, " ");
    } else {
      line.Add(line.Colour(), " ");
    }
    if (prefix.newGroup) {
      line.Add(kBlack, prefix.number);
      line.Add(kDarkGray, prefix.name);
      line.Add(kDarkGray, " ");
    }
    line.Add(kBlack, text);
    if (hash != std::string_view::npos) {
      line.Add(kDarkGray, " ");
      line.Add(kDarkGray, remark);
    }
    line.BreakToFit(limit);
    onlyKey = false;
  }
  if (!line.Empty()) line.Close();
  if (!entry.EntryNote.empty()) {
    line.Add(kDarkGray, " ");
    line.Add(kDarkGray, std::string_view(entry.EntryNote).substr(0, kNoteShown));
    line.Close();
  }
}

std::string PlainText(std::string_view displayLine) {
  std::string text;
  text.reserve(displayLine.size());
  for (size_t i = 0; i < displayLine.size(); ++i) {
    if (displayLine[i] == kSegmentMark)
      ++i;
    else
      text += displayLine[i];
  }
  return text;
}

bool IsKeyLine(std::string_view displayLine) {
  return displayLine.size() >= 2 && displayLine[0] == kSegmentMark && displayLine[1] == kBlue;
}

void DrawDisplayLine(std::string_view displayLine, int column, int row) {
  int used = 0;
  uint8_t attr = ui::kBarAttr;
  size_t i = 0;
  while (i < displayLine.size() && used < kViewColumns) {
    if (displayLine[i] == kSegmentMark) {
      if (i + 1 < displayLine.size())
        attr = static_cast<uint8_t>(0x70 | (displayLine[i + 1] - '0'));
      i += 2;
      continue;
    }
    size_t end = displayLine.find(kSegmentMark, i);
    if (end == std::string_view::npos) end = displayLine.size();
    int count = std::min<int>(static_cast<int>(end - i), kViewColumns - used);
    ui::WriteAt(std::string(displayLine.substr(i, count)), count, column + used, row, attr);
    used += count;
    i = end;
  }
  if (used < kViewColumns) ui::WriteAt("", kViewColumns - used, column + used, row, ui::kBarAttr);
}

}  // namespace maintenance
