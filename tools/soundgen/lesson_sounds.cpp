// The sample lessons' sounds: birdsong and a murmuring stream for the levels' ambience, and the
// quarry's pick striking stone.
#include "content.h"
#include "synth.h"

namespace {

Pcm birds() {
  Pcm pcm = silence(2, 1.6);
  // Each row holds a start in seconds, a frequency in Hz and a pan.
  const double chirps[][3] = {{0.0, 2600.0, -0.4}, {0.18, 3100.0, -0.4}, {0.7, 2800.0, 0.5}, {0.86, 3300.0, 0.5},
                              {1.0, 2500.0, 0.5}};
  for (const auto& c : chirps) {
    addNote(pcm, Note{c[0], 0.09, c[1], 0.35, 0.005, 0.05, c[2]}, {1.0, 0.2});
    // Overlaps the first note 0.05 s in and 12 % higher, so 2600 Hz is joined by 2912 Hz and the
    // chirp seems to rise.
    addNote(pcm, Note{c[0] + 0.05, 0.06, c[1] * 1.12, 0.25, 0.004, 0.04, c[2]});
  }
  normalise(pcm, 0.5f);
  return pcm;
}

// The long noise bed fades to nothing at both ends and the last short burst is over by 1.76 s, so
// a repeat joins without a step.
Pcm stream() {
  Pcm pcm = silence(2, 2.0);
  addNoise(pcm, 0.0, 2.0, 0.3, 1200.0, 900.0, -0.3, 0.3);
  for (int i = 0; i < 8; ++i) addNoise(pcm, i * 0.24, 0.08, 0.25, 3000.0, 1500.0, 0.4 - i * 0.1, 0.4 - i * 0.1);
  normalise(pcm, 0.4f);
  return pcm;
}

Pcm pick() {
  Pcm pcm = silence(1, 0.4);
  addNoise(pcm, 0.0, 0.05, 0.8, 7000.0, 2500.0);
  addNote(pcm, Note{0.0, 0.2, 1800.0, 0.4, 0.001, 0.05, 0.0}, {1.0, 0.3, 0.2});
  normalise(pcm, 0.6f);
  return pcm;
}

}  // namespace

std::vector<Effect> lessonEffects() {
  return {{"birds.wav", birds()}, {"stream.wav", stream()}, {"pick.wav", pick()}};
}
