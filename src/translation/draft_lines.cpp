#include "translation/draft_lines.h"

#include <vector>

#include "memory/memory_file.h"
#include "memory/segments.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/settings.h"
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

void ResetDraft() { draft = Draft{}; }
[[maybe_unused]] const bool registered = platform::RegisterStateReset(ResetDraft);

// The draft's lines, the last one too when it was written without a line end.
std::vector<DraftLine> AllLines() {
  std::vector<DraftLine> lines = draft.lines;
  if (!draft.pending.text.empty()) lines.push_back(draft.pending);
  return lines;
}

}  // namespace

void BeginDraft() {
  draft = Draft{};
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

void ResumeDraft(size_t lines) {
  // The output line in progress comes back whole into OutputLine.
  draft.pending.text.clear();
  if (draft.lines.size() != lines) draft.usable = false;
}

bool LineFromMemory(size_t n, std::string_view text) {
  if (!draft.usable) return false;
  const DraftLine* line = n < draft.lines.size()    ? &draft.lines[n]
                          : n == draft.lines.size() ? &draft.pending
                                                    : nullptr;
  return line && line->fromMemory && line->text == text;
}

std::optional<SimilarOffer> SimilarTranslationOf(size_t n, size_t lines) {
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
