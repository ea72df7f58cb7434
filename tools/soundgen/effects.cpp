// The sample sound effects: short clicks, blips, chimes, whooshes and cracks.
#include "content.h"
#include "synth.h"

namespace {

// The note's 0.04 s plus its 0.1 s tail runs past this 0.05 s buffer and is cut there; with an 8
// ms decay it has almost died by then.
Pcm click(double hz) {
  Pcm pcm = silence(1, 0.05);
  addNoise(pcm, 0.0, 0.006, 0.6, 9000.0, 3000.0);
  addNote(pcm, Note{0.0, 0.04, hz, 0.6, 0.0005, 0.008, 0.0}, {1.0, 0.3});
  normalise(pcm, 0.7f);
  return pcm;
}

// The second note is 1.5 times the first, a fifth higher, and starts at 0.06 s, just as the first
// begins its release.
Pcm blip() {
  Pcm pcm = silence(1, 0.2);
  addNote(pcm, Note{0.0, 0.06, 880.0, 0.5, 0.002, 0.05, 0.0}, {1.0, 0.2});
  addNote(pcm, Note{0.06, 0.08, 1320.0, 0.5, 0.002, 0.06, 0.0}, {1.0, 0.2});
  normalise(pcm, 0.6f);
  return pcm;
}

// Two bells a major third apart, one on each side; the later one ends at 0.12 + 1.4 = 1.52 s,
// inside the buffer.
Pcm chime() {
  Pcm pcm = silence(2, 1.6);
  addBell(pcm, Note{0.0, 1.5, midiHz(84), 0.5, 0.002, 0.8, -0.3});
  addBell(pcm, Note{0.12, 1.4, midiHz(88), 0.4, 0.002, 0.7, 0.3});
  normalise(pcm, 0.7f);
  return pcm;
}

Pcm fanfare() {
  Pcm pcm = silence(2, 2.0);
  const int notes[] = {72, 76, 79, 84};
  // Each bell starts 0.15 s later and is that much shorter, so all four end together at 1.6 s; the
  // pan steps through -0.45, -0.15, 0.15 and 0.45.
  for (int i = 0; i < 4; ++i)
    addBell(pcm, Note{i * 0.15, 1.6 - i * 0.15, midiHz(notes[i]), 0.4, 0.002, 0.7, -0.45 + i * 0.3});
  normalise(pcm, 0.75f);
  return pcm;
}

Pcm tick() {
  Pcm pcm = silence(1, 0.08);
  // The 0.0 holds the second harmonic's place, so 0.4 weights the third, at 3000 Hz.
  addNote(pcm, Note{0.0, 0.06, 1000.0, 0.6, 0.0005, 0.012, 0.0}, {1.0, 0.0, 0.4});
  normalise(pcm, 0.6f);
  return pcm;
}

Pcm whoosh() {
  Pcm pcm = silence(2, 0.9);
  // The cutoff rises while the pan crosses from left to right, and addNoise's own half-sine shape
  // supplies the swell and fade.
  addNoise(pcm, 0.0, 0.9, 0.9, 300.0, 3500.0, -0.8, 0.8);
  normalise(pcm, 0.6f);
  return pcm;
}

Pcm crack() {
  Pcm pcm = silence(2, 1.4);
  addNoise(pcm, 0.0, 0.05, 1.0, 8000.0, 4000.0);
  addNoise(pcm, 0.02, 1.35, 0.8, 2500.0, 150.0, 0.2, -0.2);
  normalise(pcm, 0.8f);
  return pcm;
}

// Notes start 0.35 s apart but last 0.45 s, so neighbours overlap by 0.1 s.
Pcm fall() {
  Pcm pcm = silence(1, 1.5);
  const int notes[] = {67, 64, 60};
  for (int i = 0; i < 3; ++i) addNote(pcm, Note{i * 0.35, 0.45, midiHz(notes[i]), 0.5, 0.01, 0.5, 0.0}, {1.0, 0.4, 0.2});
  normalise(pcm, 0.6f);
  return pcm;
}

Pcm hammer() {
  Pcm pcm = silence(1, 0.35);
  for (int i = 0; i < 2; ++i) {
    addNote(pcm, Note{i * 0.16, 0.1, 180.0, 0.6, 0.001, 0.04, 0.0}, {1.0, 0.6, 0.3});
    addNoise(pcm, i * 0.16, 0.03, 0.5, 4000.0, 1000.0);
  }
  normalise(pcm, 0.7f);
  return pcm;
}

}  // namespace

// The braced list is evaluated left to right, and the sounds with noise draw from one shared
// generator, so reordering entries changes their samples.
std::vector<Effect> sampleEffects() {
  return {
      {"click.wav", click(1800.0)}, {"click2.wav", click(1400.0)}, {"blip.wav", blip()},
      {"chime.wav", chime()},       {"fanfare.wav", fanfare()},    {"tick.wav", tick()},
      {"whoosh.wav", whoosh()},     {"crack.wav", crack()},        {"fall.wav", fall()},
      {"hammer.wav", hammer()},
  };
}
