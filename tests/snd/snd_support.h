#pragma once
// Fixtures of the sound tests: RIFF WAVE bytes, recognisable PCM patterns and a library test
// base with a headless device, a manual clock and no sound thread.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/snd/sound.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

namespace sndtest {

std::string chunk(const char* id, const std::string& body);
std::string fmtBody(int tag, int channels, int rate, int bits);
// "RIFF" <size + sizeAdjust> "WAVE" chunks.
std::string riff(const std::string& chunks, int sizeAdjust = 0);
std::string pcmBytes(const std::vector<std::int16_t>& samples);
// A 16-bit PCM WAV file of samples.
std::string wav(int channels, int rate, const std::vector<std::int16_t>& samples);
// Stereo frames whose left sample is frame % 32749 and right sample frame / 32749 + 1: each frame unique.
std::vector<std::int16_t> numberedFrames(int frames);
// The frame number of a numbered frame.
int frameNumber(std::int16_t left, std::int16_t right);

// The Ogg fixture with its audio page scrambled: the headers open, the data decodes to nothing.
std::string scrambledOgg();

class SoundLibrary : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Writes a numbered stereo 44,100 Hz WAV file of frames and returns its path.
  std::string numberedWav(const std::string& name, int frames);
  std::string writeFile(const std::string& name, const std::string& bytes) { return dir.write(name, bytes); }
  // A new single record playing the file.
  cSound* record(const std::string& path, int category, bool loop = false);
  // Advances the clock by ms and runs one streaming pass.
  void pass(int ms = 100);
  // Frames captured since the last call (interleaved stereo).
  std::vector<std::int16_t> captured();

  plat::ManualClock clock;
  testsupport::TempDir dir;
};

}  // namespace sndtest
