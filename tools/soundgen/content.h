#pragma once
// The sample content: named effects (WAV) and music tracks (Ogg Vorbis).
#include <string>
#include <vector>

#include "pcm.h"

struct Effect {
  std::string file;
  Pcm pcm;
};

std::vector<Effect> sampleEffects();
// The workers' gathering and digging sounds.
std::vector<Effect> workerEffects();
// The buildings' work sounds.
std::vector<Effect> buildingEffects();
// The sample lessons' ambience and the quarry's work sound.
std::vector<Effect> lessonEffects();
// The weather's sounds: the rain loop.
std::vector<Effect> weatherEffects();
std::vector<Effect> sampleMusic();
// Small Ogg Vorbis files for the unit tests.
std::vector<Effect> testFixtures();
