/*
 * Builds sounds by adding into a buffer whose length silence fixes at the start. addNote and
 * addNoise compute one value a frame and pass it to addFrame, so overlapping sounds sum and
 * nothing lengthens the buffer. Sums may leave -1..1 until normalise scales them, so it belongs
 * after the last add. Noise comes from one generator shared by all calls, so the samples repeat
 * only while the order of calls stays the same.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kTwoPi = 6.283185307179586;

void addFrame(Pcm& pcm, size_t frame, double value, double pan) {
  // Tails that run past the buffer are dropped here, so callers need not trim their notes.
  if (frame >= pcm.frames()) return;
  const size_t at = frame * static_cast<size_t>(pcm.channels);
  if (pcm.channels == 1) {
    pcm.samples[at] += static_cast<float>(value);
    return;
  }
  // Pan -1..1 becomes an angle of 0 to a quarter turn. At the centre cos and sin are both 0.707,
  // and the root of 2 brings each channel back to the full value; hard left gives 1.414 and 0.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kTwoPi / 8.0;  // constant power
  pcm.samples[at] += static_cast<float>(value * std::cos(angle) * std::sqrt(2.0));
  pcm.samples[at + 1] += static_cast<float>(value * std::sin(angle) * std::sqrt(2.0));
}

double envelope(double t, double attack, double decay, double length) {
  if (t < 0.0) return 0.0;
  const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
  const double fall = std::exp(-t / decay);
  // The release has a time constant of 20 ms and multiplies the decay, which keeps running.
  const double release = t > length ? std::exp(-(t - length) / 0.02) : 1.0;
  return rise * fall * release;
}

std::uint32_t g_noise = 0x12345678u;

double noise() {
  g_noise = g_noise * 1664525u + 1013904223u;
  // The top 24 bits, 0 to 16777215, are mapped to -1 up to just below 1.
  return static_cast<double>(g_noise >> 8) / 8388608.0 - 1.0;
}

}  // namespace

Pcm silence(int channels, double seconds, int rate) {
  Pcm pcm;
  pcm.channels = channels;
  pcm.rate = rate;
  // Rounded to whole frames before multiplying by the channels, so no frame is left partial.
  pcm.samples.assign(static_cast<size_t>(std::lround(seconds * rate)) * static_cast<size_t>(channels), 0.0f);
  return pcm;
}

void addNote(Pcm& pcm, const Note& note, const std::vector<double>& partials) {
  const size_t first = static_cast<size_t>(std::lround(note.start * pcm.rate));
  // The extra 0.1 s is five release time constants, after which under 1 % of the level is left.
  const size_t count = static_cast<size_t>(std::lround((note.length + 0.1) * pcm.rate));
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / pcm.rate;
    double value = 0.0;
    for (size_t h = 0; h < partials.size(); ++h)
      value += partials[h] * std::sin(kTwoPi * note.frequency * static_cast<double>(h + 1) * t);
    addFrame(pcm, first + i, value * note.amplitude * envelope(t, note.attack, note.decay, note.length), note.pan);
  }
}

// note is a copy, reused for each partial. For 1000 Hz the second one has 2760 Hz, half the
// amplitude and half the decay time.
void addBell(Pcm& pcm, Note note) {
  const double ratios[] = {1.0, 2.76, 5.40, 8.93};
  const double weights[] = {1.0, 0.5, 0.25, 0.12};
  const double base = note.frequency;
  const double decay = note.decay;
  const double amplitude = note.amplitude;
  for (int p = 0; p < 4; ++p) {
    note.frequency = base * ratios[p];
    note.decay = decay / (1.0 + p);
    note.amplitude = amplitude * weights[p];
    addNote(pcm, note);
  }
}

void addNoise(Pcm& pcm, double start, double length, double amplitude, double fromHz, double toHz, double panFrom,
              double panTo) {
  const size_t first = static_cast<size_t>(std::lround(start * pcm.rate));
  const size_t count = static_cast<size_t>(std::lround(length * pcm.rate));
  double state = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(count);
    const double cutoff = fromHz + (toHz - fromHz) * u;
    // The filter's step towards each new noise value: at 44100 Hz a 300 Hz cutoff gives about
    // 0.04, a dull sound, and 9000 Hz about 0.72, a bright one.
    const double k = 1.0 - std::exp(-kTwoPi * cutoff / pcm.rate);
    state += k * (noise() - state);
    // Half a sine, from 0 up to 1 midway and back, so the noise starts and ends without a click.
    const double shape = std::sin(u * kTwoPi / 2.0);
    addFrame(pcm, first + i, state * amplitude * shape, panFrom + (panTo - panFrom) * u);
  }
}

void normalise(Pcm& pcm, float peak) {
  float loudest = 0.0f;
  for (float s : pcm.samples) loudest = std::max(loudest, std::fabs(s));
  // A silent buffer has no peak to scale from and would divide by zero.
  if (loudest <= 0.0f) return;
  for (float& s : pcm.samples) s *= peak / loudest;
}

// Twelve notes double the frequency: 69 gives 440 Hz, 81 gives 880 Hz.
double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
