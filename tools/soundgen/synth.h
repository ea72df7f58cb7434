#pragma once
// Small synthesis blocks that add into a Pcm: enveloped partials, filtered noise, normalising.
#include "pcm.h"

Pcm silence(int channels, double seconds, int rate = kRate);

struct Note {
  double start = 0.0;    // s
  double length = 0.5;   // s, the decay runs past it only by the release
  double frequency = 440.0;
  double amplitude = 0.5;
  double attack = 0.005;  // s
  double decay = 0.3;     // s, exponential time constant
  double pan = 0.0;       // -1 left .. 1 right (stereo only)
};

// A sine voice with harmonics weighted by partials (1.0 = the fundamental alone).
void addNote(Pcm& pcm, const Note& note, const std::vector<double>& partials = {1.0});
// A bell: inharmonic partials with shorter decays for the higher ones.
void addBell(Pcm& pcm, Note note);
// Noise through a one-pole low-pass whose cutoff moves from fromHz to toHz.
void addNoise(Pcm& pcm, double start, double length, double amplitude, double fromHz, double toHz,
              double panFrom = 0.0, double panTo = 0.0);
// Scales so that the loudest sample is peak.
void normalise(Pcm& pcm, float peak);
// The equal-tempered frequency of a MIDI note number.
double midiHz(int note);
