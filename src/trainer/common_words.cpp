/*
 * Settles which new words a round may take. ReadLevel gets the level from the settings file,
 * writes that file if it is missing, and falls back to the default level when it can't be read or
 * names no known level; `stated` tells these cases from a real choice. LoadCommonWords then sorts
 * the words of the frequency list into one vector per class, and leaves a missing list to its
 * caller.
 */
#include "trainer/common_words.h"

#include "platform/cp437.h"
#include "platform/files.h"
#include "state/run_state.h"
#include "state/settings.h"
#include "trainer/trainer_parts.h"

namespace trainer {

namespace {

// "trainer.cfg" as it is first written.
constexpr const char* kDefaultLevelFile =
    "# Vokabeltrainer, W\xC3\xB6rter aus WB: welche neuen W\xC3\xB6rter gefragt werden\n"
    "#   Grundwortschatz  die h\xC3\xA4ufigsten W\xC3\xB6rter\n"
    "#   Aufbau           dazu die n\xC3\xA4\x63hsth\xC3\xA4ufigen, die h\xC3\xA4ufigeren zuerst\n"
    "#   alle             alle W\xC3\xB6rter des W\xC3\xB6rterbuchs\n"
    "Niveau: Grundwortschatz\n";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(platform::LowerLetter(static_cast<uint8_t>(c)));
  return text;
}

}  // namespace

std::string LevelPath() { return state::ProgramDirectory + "trainer.cfg"; }

std::string CommonWordsPath() {
  return state::ProgramDirectory + (state::GermanToEnglish() ? "haeufig.dic" : "haeufig.lex");
}

LevelSetting ReadLevel() {
  LevelSetting setting;
  std::string bytes;
  if (!platform::FileExists(LevelPath())) {
    if (!platform::ReplaceFileContents(LevelPath(), kDefaultLevelFile))
      platform::IOResult();  // the default holds all the same
    return setting;
  }
  if (!platform::ReadFileContents(LevelPath(), bytes)) {
    platform::IOResult();  // the default holds
    return setting;
  }
  ForEachLine(bytes, [&](std::string_view text) {
    std::string line = Lower(std::string(text));
    // Only a line that starts with the word counts, so the "#" lines are passed over. "niveau:"
    // has 7 characters, hence substr(7): "Niveau: Aufbau" gives "aufbau". An unknown value changes
    // nothing, and of several valid lines the last one holds.
    if (line.rfind("niveau:", 0) != 0) return;
    std::string value = Trimmed(std::string_view(line).substr(7));
    if (value == "grundwortschatz") setting = {Level::Core, true};
    if (value == "aufbau") setting = {Level::Building, true};
    if (value == "alle") setting = {Level::All, true};
  });
  return setting;
}

bool LoadCommonWords(Level level, std::vector<std::vector<std::string>>& classes) {
  // Runs before the file is read, so earlier contents are gone even on failure.
  classes.assign(static_cast<size_t>(level), {});
  std::string bytes;
  if (!platform::ReadFileContents(CommonWordsPath(), bytes)) {
    platform::IOResult();  // the caller tells the user
    return false;
  }
  ForEachLine(bytes, [&](std::string_view text) {
    std::string line = Trimmed(text);
    // The upper bound keeps the index inside `classes`: at Building, "2 haus" goes into classes[1]
    // and "3 haus" is skipped.
    if (line.size() < 3 || line[1] != ' ' || line[0] < '1' || line[0] > '0' + static_cast<int>(level))
      return;
    classes[static_cast<size_t>(line[0] - '1')].push_back(platform::Utf8ToCp437(line.substr(2)));
  });
  return true;
}

}  // namespace trainer
