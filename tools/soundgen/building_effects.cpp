// The buildings' work sounds: the water tower's pump and the crackle of a building being
// warmed.
#include "content.h"
#include "synth.h"

namespace {

Pcm pump() {
  Pcm pcm = silence(1, 0.6);
  for (int i = 0; i < 3; ++i) {
    addNote(pcm, Note{i * 0.18, 0.15, 110.0 + i * 20.0, 0.5, 0.01, 0.08, 0.0}, {1.0, 0.5});
    addNoise(pcm, i * 0.18 + 0.04, 0.1, 0.3, 900.0, 300.0);
  }
  normalise(pcm, 0.6f);
  return pcm;
}

Pcm crackle() {
  Pcm pcm = silence(2, 0.8);
  for (int i = 0; i < 6; ++i) addNoise(pcm, i * 0.12, 0.03, 0.7, 6000.0, 2000.0, -0.5 + i * 0.2, -0.5 + i * 0.2);
  addNoise(pcm, 0.0, 0.8, 0.25, 600.0, 400.0);
  normalise(pcm, 0.6f);
  return pcm;
}

}  // namespace

std::vector<Effect> buildingEffects() { return {{"pump.wav", pump()}, {"crackle.wav", crackle()}}; }
