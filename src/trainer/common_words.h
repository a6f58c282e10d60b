// trainer/common_words.h — inside the trainer: which new words the random words take, by
// how common they are.
//
// The frequency lists "haeufig.dic" (German keys) and "haeufig.lex" (English keys) in the
// program directory are made by `wb_files --haeufigkeit` from the word list: its words by
// how often the list's own phrases and examples use them, most common first. They are
// UTF-8, one word a line after its class: 1 for the core vocabulary, 2 for the words that
// build on it. The level is the line "Niveau: …" of "trainer.cfg" in the program
// directory: Grundwortschatz (class 1), Aufbau (classes 1 and 2) or alle (classes 1 and
// 2, then every other word of the dictionary, drawn at random); the commoner class comes
// first.
#pragma once

#include <string>
#include <vector>

namespace trainer {

enum class Level { Core = 1, Building = 2, All = 3 };

struct LevelSetting {
  Level level = Level::Core;
  bool stated = false;  // the file names a level (a missing file gets the default)
};

// The level of "trainer.cfg"; a missing file is written with the default level, so that
// the user finds the setting.
LevelSetting ReadLevel();
std::string LevelPath();

// The words of the classes up to the level, by class, of the list of the current
// direction's keys (CP437); false when there is no such list.
bool LoadCommonWords(Level level, std::vector<std::vector<std::string>>& classes);
std::string CommonWordsPath();

}  // namespace trainer
