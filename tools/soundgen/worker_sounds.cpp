// The workers' sounds: a rustle while gathering and a thud of earth while digging.
#include "content.h"
#include "synth.h"

namespace {

Pcm rustle() {
  Pcm pcm = silence(1, 0.3);
  addNoise(pcm, 0.0, 0.12, 0.5, 6000.0, 2500.0);
  addNoise(pcm, 0.12, 0.15, 0.4, 5000.0, 1800.0);
  normalise(pcm, 0.5f);
  return pcm;
}

Pcm dig() {
  Pcm pcm = silence(1, 0.35);
  addNote(pcm, Note{0.0, 0.12, 95.0, 0.7, 0.002, 0.06, 0.0}, {1.0, 0.5, 0.2});
  addNoise(pcm, 0.0, 0.25, 0.6, 1500.0, 300.0);
  normalise(pcm, 0.7f);
  return pcm;
}

}  // namespace

std::vector<Effect> workerEffects() { return {{"rustle.wav", rustle()}, {"dig.wav", dig()}}; }
