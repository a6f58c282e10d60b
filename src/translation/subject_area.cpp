/*
 * Reorders an entry's "/"-separated translations so that those the subject file labels with the
 * chosen area come first, and the usual sense from the context rules before them. The first lookup
 * loads the area's lines of that file into one shared table, keyed by folded word, which later
 * lookups reuse. CheckSubjectFile has to run at the start of a translation, because a lookup
 * compares only area and path, not the file's stamp. Compound parts reach the same ordering
 * through a hook set during static initialisation.
 */
#include "translation/subject_area.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "dictionary/compound_words.h"
#include "dictionary/subject_areas.h"
#include "platform/files.h"
#include "platform/reset.h"
#include "state/settings.h"
#include "translation/context_rules.h"
#include "translation/look_ahead.h"

namespace translation {

namespace {

// The labelled translations of one area of one dictionary, by folded key; loaded again
// when the area, the direction, the dictionary or its file changes.
struct AreaTranslations {
  std::string area, file;
  platform::FileStamp stamp;
  std::unordered_map<std::string, std::vector<std::string>> byKey;
};

AreaTranslations& Loaded() {
  static AreaTranslations loaded;
  return loaded;
}

void Forget() { Loaded() = {}; }
[[maybe_unused]] const bool registered = platform::RegisterStateReset(Forget);

std::string SubjectFile() {
  const auto& s = state::Settings;
  return s.DictionaryDirectory + std::string(dictionary::SubjectFileName(s.TranslationDirection));
}

// Direction and dictionary directory count through the path built from them, so a change of either
// path or area loads the table again.
const AreaTranslations& TranslationsOfArea() {
  AreaTranslations& loaded = Loaded();
  const auto& s = state::Settings;
  std::string file = SubjectFile();
  if (loaded.area == s.SubjectArea && loaded.file == file) return loaded;
  platform::FileStamp stamp;
  if (!platform::StampOfPath(file, stamp)) stamp = {};
  // Set before the read, so a missing file is remembered too, as an empty table, and is not tried
  // again for the next word.
  loaded = {s.SubjectArea, file, stamp, {}};
  std::string bytes;
  if (!platform::ReadFileContents(file, bytes)) {
    platform::IOResult();  // a dictionary without the file has no labelled translations
    return loaded;
  }
  // For an area "X" the line "X*haus*house" adds "house" under the folded "haus". The star in the
  // prefix keeps lines of an area "XY" out.
  std::string prefix = s.SubjectArea + "*";
  for (size_t start = 0; start < bytes.size();) {
    size_t end = std::min(bytes.find("\r\n", start), bytes.size());
    std::string_view line = std::string_view(bytes).substr(start, end - start);
    // After a last line without CR LF this lies beyond the end, which ends the loop.
    start = end + 2;
    if (line.substr(0, prefix.size()) != prefix) continue;
    line.remove_prefix(prefix.size());
    size_t star = line.find('*');
    if (star == std::string_view::npos) continue;
    loaded.byKey[FoldedWord(line.substr(0, star))].emplace_back(line.substr(star + 1));
  }
  return loaded;
}

// The area's usual sense of `key` that the context rules name, first.
std::string WithAreaSenseFirst(std::string_view key, const std::string& translations) {
  std::string sense = AreaSense(state::Settings.SubjectArea, key, state::GermanToEnglish());
  return sense.empty() ? translations : WithFirst(translations, sense);
}

// The parts of a compound take the area's translations too.
std::string AreaOrderedPart(std::string_view key, const std::string& translations) {
  // Remarks go first, because the labelled translations are compared with whole pieces of the
  // entry.
  return WithSubjectAreaFirst(key, WithoutRemarks(translations));
}
[[maybe_unused]] const bool partsOrdered =
    (dictionary::SetCompoundPartOrder(AreaOrderedPart), true);

}  // namespace

void CheckSubjectFile() {
  AreaTranslations& loaded = Loaded();
  platform::FileStamp stamp;
  if (!platform::StampOfPath(SubjectFile(), stamp)) stamp = {};
  if (loaded.file != SubjectFile() || loaded.stamp != stamp) loaded = {};
}

std::string WithSubjectAreaFirst(std::string_view key, const std::string& translations,
                                 bool withAreaSense) {
  if (state::Settings.SubjectArea == state::kNoSubjectArea) return translations;
  auto sensed = [&](const std::string& ordered) {
    return withAreaSense ? WithAreaSenseFirst(key, ordered) : ordered;
  };
  const AreaTranslations& area = TranslationsOfArea();
  auto labelled = area.byKey.find(FoldedWord(key));
  if (labelled == area.byKey.end()) return sensed(translations);
  // The labelled ones first, in the entry's order, which puts the everyday one first.
  std::vector<std::string_view> first, rest;
  // With "a/b/c" and labels for c and a, `first` gets a and c, `rest` gets b, and the result is
  // "a/c/b".
  for (size_t start = 0; start <= translations.size();) {
    size_t slash = std::min(translations.find('/', start), translations.size());
    std::string_view t = std::string_view(translations).substr(start, slash - start);
    const std::vector<std::string>& area = labelled->second;
    (std::find(area.begin(), area.end(), t) != area.end() ? first : rest).push_back(t);
    start = slash + 1;
  }
  if (first.empty()) return sensed(translations);
  std::string result;
  for (const auto* part : {&first, &rest})
    for (std::string_view t : *part) result += (result.empty() ? "" : "/") + std::string(t);
  return sensed(result);
}

}  // namespace translation
