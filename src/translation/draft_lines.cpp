#include "translation/draft_lines.h"

#include <vector>

#include "memory/memory_file.h"
#include "memory/segments.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/settings.h"
#include "state/translation_file.h"
#include "translation/finished_translation.h"
#include "translation/memory_use.h"
#include "ui/errors.h"

namespace translation {

namespace {

struct DraftLine {
  std::string text;
  bool fromMemory = false;
};
struct SourceLine {
  std::string text;
  bool tangled = false;
};

struct Draft {
  bool usable = false;
  state::Direction direction = state::Direction::EnglishToGerman;
  std::vector<DraftLine> lines;  // complete lines of the translation file
  DraftLine pending;             // the line being written
  std::vector<SourceLine> sources;
  SourceLine source;  // the line of the file being read, piece by piece
  bool nextTangled = false;
};
Draft draft;
// The record of this run's translation, or of the one beside "varomik.tmp" once read.
bool draftKnown = false;

void ResetDraft() {
  draft = Draft{};
  draftKnown = false;
}
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetDraft);

// The draft's lines, the last one too when it was written without a line end.
std::vector<DraftLine> AllLines() {
  std::vector<DraftLine> lines = draft.lines;
  if (!draft.pending.text.empty()) lines.push_back(draft.pending);
  return lines;
}

// The record's file: a first line, then a line per field and per line of the draft, each
// tagged by its first character and a flag; the text (UTF-8) after a blank, with "\\",
// CR and LF escaped.
constexpr std::string_view kRecordStart = "varomik draft 1";

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '\r' || c == '\n') out += '\\';
    out += c == '\r' ? 'r' : c == '\n' ? 'n' : c;
  }
  return out;
}

bool Unescaped(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return false;
    char c = text[i];
    if (c != '\\' && c != 'r' && c != 'n') return false;
    out += c == 'r' ? '\r' : c == 'n' ? '\n' : '\\';
  }
  return true;
}

void AppendField(std::string& out, char tag, bool flag, std::string_view text = {}) {
  out += tag;
  out += flag ? '1' : '0';
  out += ' ';
  out += Escaped(text);
  out += '\n';
}

std::string RecordText() {
  std::string out(kRecordStart);
  out += '\n';
  AppendField(out, 'U', draft.usable);
  AppendField(out, 'E', draft.direction == state::Direction::EnglishToGerman);
  AppendField(out, 'N', draft.nextTangled);
  for (const DraftLine& line : draft.lines) AppendField(out, 'L', line.fromMemory, line.text);
  AppendField(out, 'P', draft.pending.fromMemory, draft.pending.text);
  for (const SourceLine& line : draft.sources) AppendField(out, 'S', line.tangled, line.text);
  AppendField(out, 'C', draft.source.tangled, draft.source.text);
  return out;
}

// The record in `text`; none (an unusable one) when it is not a whole record.
Draft ParsedRecord(std::string_view text) {
  Draft read;
  if (text.substr(0, kRecordStart.size()) != kRecordStart || text.back() != '\n') return {};
  for (size_t at = kRecordStart.size() + 1; at < text.size();) {
    size_t end = text.find('\n', at);
    std::string_view field = text.substr(at, end - at);
    at = end + 1;
    std::string value;
    if (field.size() < 3 || (field[1] != '0' && field[1] != '1') || field[2] != ' ' ||
        !Unescaped(field.substr(3), value))
      return {};
    bool flag = field[1] == '1';
    switch (field[0]) {
      case 'U':
        read.usable = flag;
        break;
      case 'E':
        read.direction =
            flag ? state::Direction::EnglishToGerman : state::Direction::GermanToEnglish;
        break;
      case 'N':
        read.nextTangled = flag;
        break;
      case 'L':
        read.lines.push_back({std::move(value), flag});
        break;
      case 'P':
        read.pending = {std::move(value), flag};
        break;
      case 'S':
        read.sources.push_back({std::move(value), flag});
        break;
      case 'C':
        read.source = {std::move(value), flag};
        break;
      default:
        return {};
    }
  }
  return read;
}

// The record kept beside "varomik.tmp"; none when there is none or it cannot be read.
Draft KeptRecord() {
  std::string text;
  if (!platform::FileExists(state::DraftFilePath()) ||
      !platform::ReadFileContents(state::DraftFilePath(), text)) {
    platform::IOResult();  // no record: nothing pairs
    return {};
  }
  return ParsedRecord(text);
}

// The draft of this run's translation, or else the one kept beside "varomik.tmp" from an
// earlier run.
void KnownDraft() {
  if (!draftKnown) draft = KeptRecord();
  draftKnown = true;
}

}  // namespace

void BeginDraft() {
  draft = Draft{};
  draftKnown = true;
  // A wrapped paragraph gives output lines of its own length, which pair with nothing.
  draft.usable = !state::Settings.WrapOutput;
  draft.direction = state::Settings.TranslationDirection;
}

void NoteDraftText(std::string_view text, bool lineEnd) {
  draft.pending.text += text;
  if (!lineEnd) return;
  draft.lines.push_back(std::move(draft.pending));
  draft.pending = {};
}

void NoteMemoryText() { draft.pending.fromMemory = true; }

void NoteSourceLineEnd(const std::string& line, bool goesOn, bool tangled) {
  draft.source.text += line;
  draft.source.tangled = draft.source.tangled || tangled || draft.nextTangled;
  draft.nextTangled = tangled;
  if (goesOn) return;
  draft.sources.push_back(std::move(draft.source));
  draft.source = {};
}

void KeepDraftRecord() {
  if (platform::ReplaceFileContents(state::DraftFilePath(), RecordText())) return;
  platform::IOResult();
  // An older record would pair this translation with the source of another.
  if (!platform::EraseFile(state::DraftFilePath())) platform::IOResult();
}

void ResumeDraft(size_t lines) {
  draft = KeptRecord();
  draftKnown = true;
  // The output line in progress comes back whole into OutputLine.
  draft.pending.text.clear();
  if (draft.lines.size() != lines) draft.usable = false;
}

bool LineFromMemory(size_t n, std::string_view text) {
  KnownDraft();
  if (!draft.usable) return false;
  const DraftLine* line = n < draft.lines.size()    ? &draft.lines[n]
                          : n == draft.lines.size() ? &draft.pending
                                                    : nullptr;
  return line && line->fromMemory && line->text == text;
}

std::optional<SimilarOffer> SimilarTranslationOf(size_t n, size_t lines) {
  KnownDraft();
  if (!draft.usable || lines != AllLines().size() || lines != draft.sources.size()) return {};
  memory::MemoryLoad load;
  const memory::TranslationMemory& tm = memory::ProgramMemory(load);
  const std::string& source = draft.sources[n].text;
  std::vector<std::string_view> segments = memory::SplitSentences(source);
  segments.insert(segments.begin(), source);
  for (size_t i = 0; i < segments.size(); ++i) {
    if (auto similar = tm.FindSimilar(SourceLanguageOf(draft.direction), segments[i]))
      return SimilarOffer{similar->percent, i == 0, similar->unit->target};
  }
  return {};
}

size_t KeepFinishedTranslation(const std::vector<std::string>& lines) {
  KnownDraft();
  std::vector<DraftLine> drafted = AllLines();
  if (!draft.usable || drafted.size() != draft.sources.size() || lines.size() != drafted.size())
    return 0;
  memory::MemoryLoad load;
  memory::TranslationMemory& tm = memory::ProgramMemory(load);
  if (!load.Usable()) {
    ui::ShowErrorText(platform::Utf8ToCp437(memory::MemoryFaultMessage(load, "varomik.tmx")));
    return 0;
  }
  // Lines the user left as they came are either the draft, which is not stored, or
  // from the memory, whose units are stored again as confirmed now.
  std::vector<std::string> sources, finished, drafts, keptSources, kept;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (draft.sources[i].tangled) continue;
    sources.push_back(draft.sources[i].text);
    finished.push_back(lines[i]);
    drafts.push_back(drafted[i].text);
    if (drafted[i].fromMemory && drafted[i].text == lines[i]) {
      keptSources.push_back(draft.sources[i].text);
      kept.push_back(lines[i]);
    }
  }
  memory::Language language = SourceLanguageOf(draft.direction);
  int64_t now = memory::CurrentTime();
  size_t stored = memory::AddFinishedLines(tm, language, sources, finished, drafts, now) +
                  memory::ConfirmKeptLines(tm, language, keptSources, kept, now);
  if (stored > 0 && !memory::SaveProgramMemory()) {
    platform::IOResult();  // reported as message 8
    ui::ShowError(ui::error::WriteFailed);
    return 0;
  }
  return stored;
}

}  // namespace translation
