/*
 * Checks the audio device's mixing arithmetic and buffer rules by writing known 16-bit samples,
 * rendering and comparing the output. The fixture installs a manual clock and opens a headless
 * device with a 44100 Hz stereo primary format. A test then fills a buffer through lock and
 * unlock, sets its controls and starts it. Output is either pulled directly with render or
 * produced by moving the clock, after which a cursor or capture call shows the progress. The last
 * test mixes six voices and compares each output sample with a scalar reference that uses the same
 * gains and steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/clock.h"

namespace {

using plat::AudioBuffer;
using plat::AudioDevice;
using plat::AudioFormat;

constexpr std::uint32_t kControls = plat::kAudioCtrlVolume | plat::kAudioCtrlPan | plat::kAudioCtrlFrequency;

// Leaves bitsPerSample at its default; two bytes per sample are assumed in blockAlign, so stereo
// at 44100 Hz gives 4 bytes a frame and 176400 bytes a second.
AudioFormat pcmFormat(int channels, int rate = 44100) {
  AudioFormat f;
  f.channels = static_cast<std::uint16_t>(channels);
  f.samplesPerSec = static_cast<std::uint32_t>(rate);
  f.blockAlign = static_cast<std::uint16_t>(channels * 2);
  f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
  return f;
}

// Copies only the first locked piece. That is enough because the lock starts at offset 0 and so
// does not wrap as long as the samples fit in the buffer. A failed ASSERT here leaves only this
// helper, and the calling test carries on.
void writeSamples(AudioBuffer& buffer, const std::vector<std::int16_t>& samples) {
  void* a;
  void* b;
  std::uint32_t na;
  std::uint32_t nb;
  ASSERT_TRUE(buffer.lock(0, static_cast<std::uint32_t>(samples.size() * 2), &a, &na, &b, &nb));
  std::memcpy(a, samples.data(), na);
  buffer.unlock(a, na, b, nb);
}

// Output is interleaved stereo: frame i has its left sample at 2 * i and its right one at 2 * i +
// 1.
std::vector<std::int16_t> render(AudioDevice& device, int frames) {
  std::vector<std::int16_t> out(static_cast<size_t>(frames) * 2);
  device.render(out.data(), frames);
  return out;
}

class Mixer : public ::testing::Test {
protected:
  void SetUp() override {
    clock.now = 5000;
    // The clock source points at a member of the fixture, so TearDown has to clear it before the
    // fixture is destroyed. The device goes first, while the clock is still there.
    plat::clockSetSource(&clock);
    device = AudioDevice::openHeadless();
    ASSERT_TRUE(device->setPrimaryFormat(pcmFormat(2)));
  }
  void TearDown() override {
    device.reset();
    plat::clockSetSource(nullptr);
  }
  // A constant signal makes the expected output independent of the playing position, so a test can
  // look at whichever frame it likes. Each mono frame takes two bytes.
  std::unique_ptr<AudioBuffer> constantMono(std::int16_t value, int frames = 1000) {
    auto buffer = device->createBuffer(pcmFormat(1), static_cast<std::uint32_t>(frames * 2), kControls);
    writeSamples(*buffer, std::vector<std::int16_t>(static_cast<size_t>(frames), value));
    return buffer;
  }
  plat::ManualClock clock;
  std::unique_ptr<AudioDevice> device;
};

// Attenuation is in hundredths of a decibel and the cases fit 10^(db / 2000): -600 gives 10^-0.3,
// or 0.501187. The lower limit of -10000 is expected as silence.
TEST(MixerLaws, GainOfAttenuation) {
  struct Case { int db; float gain; };
  for (Case c : {Case{0, 1.0f}, Case{-600, 0.501187f}, Case{-2000, 0.1f}, Case{-6000, 0.001f}, Case{-10000, 0.0f}})
    EXPECT_NEAR(plat::audioGain(c.db), c.gain, 1e-5f) << c.db;
}

TEST_F(Mixer, VolumeScalesBothChannels) {
  struct Case { int volume; int expected; };
  for (Case c : {Case{0, 20000}, Case{-600, 10024}, Case{-2000, 2000}, Case{-4000, 200}, Case{-10000, 0}}) {
    // The buffer dies at the end of each iteration, so its looping voice does not add to the next
    // case. At -600 the result is 20000 * 0.501187, about 10024.
    auto buffer = constantMono(20000);
    ASSERT_TRUE(buffer->setVolume(c.volume));
    buffer->play(true);
    auto out = render(*device, 64);
    EXPECT_NEAR(out[10], c.expected, 1) << c.volume;
    EXPECT_NEAR(out[11], c.expected, 1) << c.volume;
  }
}

// Pan only attenuates: a positive value lowers the left channel, a negative one the right, and the
// other side stays at full level. Pan 600 therefore gives 10024 on the left and 20000 on the
// right.
TEST_F(Mixer, PanAttenuatesTheFarChannel) {
  struct Case { int pan; int left; int right; };
  for (Case c : {Case{0, 20000, 20000}, Case{2000, 2000, 20000}, Case{-2000, 20000, 2000}, Case{-10000, 20000, 0},
                 Case{10000, 0, 20000}, Case{600, 10024, 20000}}) {
    auto buffer = constantMono(20000);
    ASSERT_TRUE(buffer->setPan(c.pan));
    buffer->play(true);
    auto out = render(*device, 16);
    EXPECT_NEAR(out[0], c.left, 1) << c.pan;
    EXPECT_NEAR(out[1], c.right, 1) << c.pan;
  }
}

// Setting a volume below the range succeeds and stores the limit. The two gains multiply: volume
// -2000 leaves 2000 on the left, and pan -2000 takes the right down by another factor of ten to
// 200.
TEST_F(Mixer, VolumeAndPanCombineAndClampToTheControlRange) {
  auto buffer = constantMono(20000);
  ASSERT_TRUE(buffer->setVolume(-2000));
  ASSERT_TRUE(buffer->setPan(-2000));
  ASSERT_TRUE(buffer->setVolume(-20000));
  EXPECT_EQ(buffer->volume(), -10000);
  ASSERT_TRUE(buffer->setVolume(-2000));
  buffer->play(true);
  auto out = render(*device, 4);
  EXPECT_NEAR(out[0], 2000, 1);
  EXPECT_NEAR(out[1], 200, 1);
}

// Each setter depends on its own flag given at creation; this buffer has volume control only.
TEST_F(Mixer, MissingControlIsRefused) {
  auto buffer = device->createBuffer(pcmFormat(1), 200, plat::kAudioCtrlVolume);
  EXPECT_TRUE(buffer->setVolume(-100));
  EXPECT_FALSE(buffer->setPan(100));
  EXPECT_FALSE(buffer->setFrequency(22050));
}

TEST_F(Mixer, FrequencySetsTheStepWithLinearInterpolation) {
  struct Case { int hz; double step; };
  for (Case c : {Case{44100, 1.0}, Case{22050, 0.5}, Case{88200, 2.0}, Case{11025, 0.25}}) {
    std::vector<std::int16_t> ramp(400);
    // The ramp rises by 10 a frame, so a sample shows the fractional position it was read from. At
    // 22050 Hz output frame 3 reads position 1.5 and gives 15, a value that exists only through
    // interpolation.
    for (int i = 0; i < 400; ++i) ramp[static_cast<size_t>(i)] = static_cast<std::int16_t>(i * 10);
    auto buffer = device->createBuffer(pcmFormat(1), 800, kControls);
    writeSamples(*buffer, ramp);
    ASSERT_TRUE(buffer->setFrequency(c.hz));
    buffer->play(false);
    auto out = render(*device, 100);
    for (int i : {0, 1, 3, 50, 99}) EXPECT_NEAR(out[static_cast<size_t>(i) * 2], i * c.step * 10, 1) << c.hz;
    std::uint32_t play = 0;
    buffer->cursors(&play, nullptr);
    // The cursor counts bytes of the source, not output frames: 100 output frames at step 0.25 use
    // 25 mono frames, or 50 bytes.
    EXPECT_EQ(play, static_cast<std::uint32_t>(100 * c.step) * 2) << c.hz;
  }
}

TEST_F(Mixer, FrequencyIsClampedToItsLimits) {
  auto buffer = constantMono(1);
  buffer->setFrequency(1);
  EXPECT_EQ(buffer->frequency(), 100);
  buffer->setFrequency(500000);
  EXPECT_EQ(buffer->frequency(), 200000);
}

// Clipping happens on the sum and per channel: 30000 + 30000 is held at 32767, while -1000 - 1000
// passes unchanged as -2000.
TEST_F(Mixer, StereoVoicesSumAndClip) {
  auto a = device->createBuffer(pcmFormat(2), 400, kControls);
  auto b = device->createBuffer(pcmFormat(2), 400, kControls);
  std::vector<std::int16_t> left(200);
  for (size_t i = 0; i < left.size(); i += 2) { left[i] = 30000; left[i + 1] = -1000; }
  writeSamples(*a, left);
  writeSamples(*b, left);
  a->play(true);
  b->play(true);
  auto out = render(*device, 8);
  EXPECT_EQ(out[0], 32767);
  EXPECT_EQ(out[1], -2000);
}

TEST_F(Mixer, NonLoopingBufferStopsAtItsEndAndRewinds) {
  auto buffer = constantMono(1000, 100);
  buffer->play(false);
  auto out = render(*device, 150);
  EXPECT_EQ(out[99 * 2], 1000);
  EXPECT_EQ(out[100 * 2], 0);
  EXPECT_EQ(buffer->status(), 0u);
  // Starts at 1 so that the zero below must have been written by cursors.
  std::uint32_t play = 1;
  buffer->cursors(&play, nullptr);
  EXPECT_EQ(play, 0u);
}

TEST_F(Mixer, ClockDrivesTheCursorOfALoopingRing) {
  auto ring = device->createBuffer(pcmFormat(2), 0x20000, kControls | plat::kAudioAccurateCursor);
  ring->play(true);
  EXPECT_EQ(ring->status(), plat::kAudioStatusPlaying | plat::kAudioStatusLooping);
  std::uint32_t play = 0;
  std::uint32_t write = 0;
  for (int pass = 1; pass <= 10; ++pass) {
    clock.now += 100;
    ring->cursors(&play, &write);
    // 100 ms is 4410 frames of 4 bytes, or 17640 bytes a pass. The eighth pass reaches 141120 and
    // wraps in the 131072-byte ring to 10048.
    EXPECT_EQ(play, static_cast<std::uint32_t>(pass * 4410 * 4) % 0x20000) << pass;
    EXPECT_EQ(write, play);
  }
  ring->stop();
  // Time that passes after stop must not move the cursor, and stopping a buffer does not rewind
  // it.
  clock.now += 100;
  std::uint32_t stopped = 0;
  ring->cursors(&stopped, nullptr);
  EXPECT_EQ(stopped, play);
  ring->setPosition(4000);
  ring->cursors(&play, nullptr);
  EXPECT_EQ(play, 4000u);
}

TEST_F(Mixer, CaptureHoldsWhatTheClockPlayed) {
  device->setCapture(true);
  auto buffer = constantMono(1234);
  buffer->play(true);
  clock.now += 10;
  auto captured = device->takeCaptured();
  // 10 ms at 44100 Hz is 441 stereo frames. Taking the capture also empties it, so a second call
  // with the clock unmoved returns nothing.
  ASSERT_EQ(captured.size(), 441u * 2);
  EXPECT_EQ(captured[0], 1234);
  EXPECT_EQ(captured.back(), 1234);
  EXPECT_TRUE(device->takeCaptured().empty());
}

TEST_F(Mixer, LockWrapsInTwoPieces) {
  auto ring = device->createBuffer(pcmFormat(2), 1000, kControls);
  void* a;
  void* b;
  std::uint32_t na;
  std::uint32_t nb;
  // Sixteen bytes from offset 992 of a 1000-byte ring split into the last 8 bytes and the first 8.
  // A range that does not wrap has a null second piece, and an offset equal to the size or a
  // length above it is refused.
  ASSERT_TRUE(ring->lock(992, 16, &a, &na, &b, &nb));
  EXPECT_EQ(na, 8u);
  EXPECT_EQ(nb, 8u);
  ASSERT_TRUE(ring->lock(100, 200, &a, &na, &b, &nb));
  EXPECT_EQ(na, 200u);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(nb, 0u);
  EXPECT_FALSE(ring->lock(1000, 4, &a, &na, &b, &nb));
  EXPECT_FALSE(ring->lock(0, 1004, &a, &na, &b, &nb));
}

// A lock shows what the buffer holds, whatever the buffer keeps between locks; a part written
// again leaves the rest as it was, and the voice plays what was written.
TEST_F(Mixer, LockShowsWhatWasWritten) {
  struct Case {
    const char* name;
    std::uint32_t flags;
  };
  const Case cases[] = {{"static", kControls | plat::kAudioStatic}, {"ring", kControls}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto buffer = device->createBuffer(pcmFormat(1), 200, c.flags);
    std::vector<std::int16_t> written(100);
    // The subtraction is unsigned and wraps for small i; narrowing to 16 bits brings back the
    // negative value. The ramp runs from -32768 to 32077.
    for (size_t i = 0; i < written.size(); ++i) written[i] = static_cast<std::int16_t>(i * 655 - 32768);
    writeSamples(*buffer, written);
    void* a;
    void* b;
    std::uint32_t na;
    std::uint32_t nb;
    ASSERT_TRUE(buffer->lock(40, 20, &a, &na, &b, &nb));
    ASSERT_EQ(na, 20u);
    // Byte offset 40 is sample 20, and 20 bytes cover samples 20 to 29, the same range cleared in
    // the expected data below.
    EXPECT_EQ(std::memcmp(a, written.data() + 20, 20), 0);
    std::memset(a, 0, 20);
    buffer->unlock(a, na, b, nb);
    std::fill(written.begin() + 20, written.begin() + 30, std::int16_t{0});
    ASSERT_TRUE(buffer->lock(0, 200, &a, &na, &b, &nb));
    EXPECT_EQ(std::memcmp(a, written.data(), 200), 0);
    buffer->unlock(a, na, b, nb);
    buffer->play(false);
    const auto out = render(*device, 100);
    for (size_t i = 0; i < written.size(); ++i) ASSERT_EQ(out[2 * i], written[i]) << i;
  }
}

TEST_F(Mixer, DuplicatesSharePcmButNotCursors) {
  auto source = constantMono(500, 100);
  auto copy = device->duplicate(*source);
  // Written after the duplicate was made, so hearing 700 from the copy shows shared samples rather
  // than a copy taken at that moment.
  writeSamples(*source, std::vector<std::int16_t>(100, 700));
  copy->play(false);
  auto out = render(*device, 10);
  EXPECT_EQ(out[0], 700);
  EXPECT_EQ(source->status(), 0u);
  std::uint32_t play = 0;
  source->cursors(&play, nullptr);
  EXPECT_EQ(play, 0u);
  // The copy keeps the shared samples alive when the source goes, and continues with frames 10 to
  // 19.
  source.reset();
  out = render(*device, 10);
  EXPECT_EQ(out[0], 700);
}

TEST_F(Mixer, RefusesFormatsItCannotPlay) {
  AudioFormat eight = pcmFormat(1);
  eight.bitsPerSample = 8;
  eight.blockAlign = 1;
  EXPECT_EQ(device->createBuffer(eight, 100, kControls), nullptr);
  // Six bytes are not a whole number of 4-byte stereo frames. The next case uses 120 bytes, a
  // multiple of its 12-byte frame, so only the channel count is wrong there.
  EXPECT_EQ(device->createBuffer(pcmFormat(2), 6, kControls), nullptr);
  EXPECT_EQ(device->createBuffer(pcmFormat(6), 120, kControls), nullptr);
  EXPECT_FALSE(device->setPrimaryFormat(eight));
  // Sample rates outside the frequency limits, a wrapped 32-bit rate among them.
  struct RateCase { std::uint32_t rate; bool made; };
  for (RateCase c : {RateCase{99, false}, RateCase{100, true}, RateCase{200000, true}, RateCase{200001, false},
                     RateCase{0xFFFFFFFFu, false}, RateCase{0x80000000u, false}}) {
    AudioFormat f = pcmFormat(2);
    f.samplesPerSec = c.rate;
    EXPECT_EQ(device->createBuffer(f, 400, kControls) != nullptr, c.made) << c.rate;
  }
}

}  // namespace

// The mix of several voices, sample for sample, against a plain one-frame-at-a-time reference of
// the same arithmetic: the vector runs, their tails, the last frame and the loop's wrap.
struct ReferenceVoice {
  std::vector<float> pcm;
  int channels;
  bool looping;
  float gainLeft, gainRight;
  // Fixed point with the frame number in the upper 32 bits and the fraction in the lower 32. A
  // step of 1 << 32 plays at the source rate, 1 << 31 at half of it.
  std::uint64_t step, position = 0;
  bool playing = true;

  void add(float* out) {
    const std::uint32_t frames = static_cast<std::uint32_t>(pcm.size()) / static_cast<std::uint32_t>(channels);
    const std::uint64_t end = static_cast<std::uint64_t>(frames) << 32;
    if (!playing) return;
    // The end is tested before a frame is read, not after stepping. The remainder keeps the
    // fraction: in a 7-frame loop, position 7.98 continues at 0.98.
    if (position >= end) {
      if (!looping) {
        playing = false;
        return;
      }
      position %= end;
    }
    const std::uint32_t frame = static_cast<std::uint32_t>(position >> 32);
    // The last frame blends towards frame 0 in a loop. Without a loop it blends with itself, which
    // holds the last value and keeps the index inside pcm.
    const std::uint32_t next = frame + 1 < frames ? frame + 1 : (looping ? 0 : frame);
    // Only the top 16 bits of the fraction are used; a reference with the full fraction could
    // round to different samples.
    const float t = static_cast<float>(static_cast<std::int32_t>(static_cast<std::uint32_t>(position) >> 16)) / 65536.0f;
    const auto at = [&](std::uint32_t f, int c) { return pcm[f * static_cast<std::uint32_t>(channels) + static_cast<std::uint32_t>(c)]; };
    // In a mono voice channels - 1 is 0, so both sides read the same sample.
    const float l0 = at(frame, 0), r0 = at(frame, channels - 1);
    const float left = l0 + (at(next, 0) - l0) * t;
    const float right = r0 + (at(next, channels - 1) - r0) * t;
    out[0] += left * gainLeft;
    out[1] += right * gainRight;
    position += step;
  }
};

TEST_F(Mixer, VoicesMixToTheSamplesOfAOneFrameReference) {
  // The non-looping voices end within the rendered span: 500 frames at step 1, and 333 frames at
  // about 0.385 after 864 output frames. The 7-frame loop wraps many times.
  struct Case { int channels, frames, hz, volume, pan; bool looping; };
  const Case cases[] = {{1, 997, 30011, -300, 1200, true}, {2, 1013, 51234, -50, -3000, true},
                        {1, 500, 44100, 0, 0, false},      {2, 333, 17000, -1000, 400, false},
                        {2, 7, 88000, 0, -100, true},       {1, 64, 12345, -200, 9000, true}};
  std::vector<std::unique_ptr<AudioBuffer>> buffers;
  std::vector<ReferenceVoice> reference;
  std::uint32_t seed = 1;
  for (const Case& c : cases) {
    std::vector<std::int16_t> samples(static_cast<size_t>(c.frames * c.channels));
    // A fixed seed and unsigned wraparound make the noise the same on each run; the sample is
    // taken from the upper half of the seed.
    for (auto& s : samples) s = static_cast<std::int16_t>((seed = seed * 1103515245u + 12345u) >> 16);
    auto buffer = device->createBuffer(pcmFormat(c.channels), static_cast<std::uint32_t>(samples.size() * 2), kControls);
    writeSamples(*buffer, samples);
    buffer->setVolume(c.volume);
    buffer->setPan(c.pan);
    buffer->setFrequency(c.hz);
    buffer->play(c.looping);
    buffers.push_back(std::move(buffer));
    ReferenceVoice v{{samples.begin(), samples.end()}, c.channels, c.looping, 0, 0,
                     static_cast<std::uint64_t>(std::llround(static_cast<double>(c.hz) / 44100 * 4294967296.0))};
    float left, right;
    plat::audioPanGains(c.pan, &left, &right);
    v.gainLeft = plat::audioGain(c.volume) * left;
    v.gainRight = plat::audioGain(c.volume) * right;
    // Float addition rounds, so the order of adding can change a sum. The reference voices stay in
    // the order in which the buffers were created and started.
    reference.push_back(v);
  }
  constexpr int kFrames = 3001;
  const std::vector<std::int16_t> mixed = render(*device, kFrames);
  for (int i = 0; i < kFrames; ++i) {
    float out[2] = {0, 0};
    for (ReferenceVoice& v : reference) v.add(out);
    for (int c = 0; c < 2; ++c) {
      // Rounds to the nearest integer first, then clamps, because converting an out-of-range float
      // to int16 is undefined.
      const auto expected = static_cast<std::int16_t>(std::clamp(std::nearbyint(out[c]), -32768.0f, 32767.0f));
      ASSERT_EQ(mixed[static_cast<size_t>(i * 2 + c)], expected) << "frame " << i << " channel " << c;
    }
  }
}
