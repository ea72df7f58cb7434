// The sample music: a few bars of pad, bass and plucked arpeggios over a chord loop.
#include "content.h"
#include "synth.h"

namespace {

// chords and minor run in parallel, one entry a bar. render takes the bar count from chords and
// indexes minor with it, so minor must be at least as long.
struct Track {
  int root;                // MIDI note of the key
  double beat;             // s
  std::vector<int> chords;  // semitone offsets of each bar's chord root; minor when negative... see below
  std::vector<bool> minor;
};

Pcm render(const Track& track) {
  const double bar = track.beat * 4.0;
  // For the menu track a bar is 0.6 * 4 = 2.4 s, and five bars make 12 s.
  Pcm pcm = silence(2, bar * static_cast<double>(track.chords.size()));
  // Indexes into tones, one for each half beat of the bar.
  const int arpeggio[] = {0, 1, 2, 1, 3, 2, 1, 2};
  for (size_t b = 0; b < track.chords.size(); ++b) {
    const double at = bar * static_cast<double>(b);
    const int root = track.root + track.chords[b];
    const int third = track.minor[b] ? 3 : 4;
    // The menu's second bar has root 60 + 9 = 69 and is minor, which gives 69, 72, 76 and 81.
    const int tones[] = {root, root + third, root + 7, root + 12};
    // The pad uses the first three tones, spread left, centre and right; the octave is left to the
    // arpeggio.
    for (int i = 0; i < 3; ++i)
      addNote(pcm, Note{at, bar - 0.05, midiHz(tones[i]), 0.10, 0.25, 4.0, -0.5 + i * 0.5}, {1.0, 0.35, 0.1});
    // Bass on the first and third beats, two octaves down; 1.8 beats leaves a short gap before the
    // next note.
    for (int beat = 0; beat < 4; beat += 2)
      addNote(pcm, Note{at + beat * track.beat, track.beat * 1.8, midiHz(root - 24), 0.30, 0.01, 0.8, 0.0},
              {1.0, 0.5, 0.2});
    // Plucked notes an octave above the pad, alternating left and right.
    for (int e = 0; e < 8; ++e)
      addNote(pcm, Note{at + e * track.beat / 2.0, track.beat / 2.0, midiHz(tones[arpeggio[e]] + 12), 0.16, 0.004,
                        0.22, (e % 2) ? 0.35 : -0.35},
              {1.0, 0.25});
  }
  normalise(pcm, 0.6f);
  return pcm;
}

// The bells start 0.2 s apart and all end at 3.5 s; the pad enters at 1.0 s and ends at 3.8 s,
// just inside the 4 s buffer.
Pcm finale() {
  Pcm pcm = silence(2, 4.0);
  const int notes[] = {60, 64, 67, 72, 76};
  for (int i = 0; i < 5; ++i)
    addBell(pcm, Note{i * 0.2, 3.5 - i * 0.2, midiHz(notes[i]), 0.35, 0.003, 1.2, -0.5 + i * 0.25});
  for (int n : {48, 55, 64}) addNote(pcm, Note{1.0, 2.8, midiHz(n), 0.12, 0.3, 3.0, 0.0}, {1.0, 0.3});
  normalise(pcm, 0.6f);
  return pcm;
}

}  // namespace

std::vector<Effect> sampleMusic() {
  const Track menu{60, 0.6, {0, 9, 5, 7, 0}, {false, true, false, false, false}};
  const Track level{57, 0.55, {0, 8, 3, 10, 0, 8}, {true, false, false, false, true, false}};
  return {{"menu.ogg", render(menu)}, {"level.ogg", render(level)}, {"done.ogg", finale()}};
}

// The 100 s decay keeps the tones almost level, and with no normalising they peak near their
// amplitude of 0.5.
std::vector<Effect> testFixtures() {
  Pcm tone = silence(2, 1.0);
  addNote(tone, Note{0.0, 1.0, 440.0, 0.5, 0.01, 100.0, 0.0});
  Pcm mono = silence(1, 0.5, 22050);
  addNote(mono, Note{0.0, 0.5, 330.0, 0.5, 0.01, 100.0, 0.0});
  return {{"tone_stereo_1s.ogg", tone}, {"silence_stereo_10s.ogg", silence(2, 10.0)}, {"mono_22050.ogg", mono}};
}
