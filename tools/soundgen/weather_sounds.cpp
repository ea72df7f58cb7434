// The weather's sounds: a steady rain loop of overlapping hiss with scattered drips.
#include <cmath>

#include "content.h"
#include "synth.h"

namespace {

constexpr double kLoop = 3.0;

Pcm rain() {
  Pcm pcm = silence(2, kLoop);
  // Overlapping bursts keep the hiss level; the first and last half-bursts meet at the loop.
  for (int i = 0; i < 11; ++i) {
    const double start = i * 0.25;
    addNoise(pcm, start, 0.5, 0.5, 2500.0 + 400.0 * std::sin(i * 1.3), 2200.0, i % 2 ? -0.6 : 0.6, i % 2 ? 0.4 : -0.4);
  }
  for (int i = 0; i < 40; ++i) {
    const double at = std::fmod(i * 0.737, kLoop - 0.05);
    addNoise(pcm, at, 0.02, 0.35, 7000.0, 3000.0, std::sin(i * 2.1), std::sin(i * 2.1));
  }
  normalise(pcm, 0.5f);
  return pcm;
}

}  // namespace

std::vector<Effect> weatherEffects() { return {{"rain.wav", rain()}}; }
