// trainer/trainer.h — the vocabulary trainer: the user translates dictionary entries and
// the trainer counts the right answers. It reads the dictionary and never changes it.
#pragma once

#include <cstdint>

namespace trainer {

// Random keys of the current direction that pass the selection masks; every key missed is
// kept in the missed-words file ("deutsch.txt" or "englisch.txt").
void TrainDictionaryWords();
// The dictionary's entries for the words of a text file (a missed-words file too), each
// asked once in random order; missed keys are kept as in TrainDictionaryWords.
void TrainFileWords();
// The idioms (area 3) of the current direction, each shown with its translation on a key.
void TrainIdioms();
// The irregular verbs of the English→German dictionary: the user types the stem forms.
void TrainIrregularVerbs();

// The seed of the draws of the next training runs (tests); without one, each run seeds
// its generator from the clock once at its start.
void SetTrainerSeed(uint32_t seed);

}  // namespace trainer
