// RIFF WAVE files.
#include "sound_exercise.h"

// Runs each fuzz input whole through the sound exerciser, as "fuzz.wav".
extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  fuzzsound::exercise("fuzz.wav", data, size);
  return 0;
}
