/*
 * Plays streamed records on the headless device in steps of 100 ms and checks the captured
 * samples, the buffer volumes and the fade callbacks. Each pass moves the clock and yields 4410
 * frames at 44,100 Hz, so positions and fade levels can be worked out by counting passes. The WAV
 * files hold numbered frames, which lets expectFrames name the exact frame that was lost, repeated
 * or silent. The sound thread is off except in the last test, so streaming advances just when a
 * test asks for it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/sys/timer.h"
#include "snd/snd_support.h"

namespace {

using sndtest::frameNumber;
using sndtest::SoundLibrary;

// Frame k of the output carries the number expected(k), for every captured frame.
template <typename Expected>
void expectFrames(const std::vector<std::int16_t>& out, size_t frames, Expected expected) {
  // A failed ASSERT leaves only this helper, not the calling test. Here it also keeps the loop
  // from reading past a short capture.
  ASSERT_GE(out.size(), frames * 2);
  for (size_t k = 0; k < frames; ++k) {
    const int want = expected(static_cast<int>(k));
    // A negative expectation means silence. The two samples are then OR-ed, which is 0 only if
    // both are 0; a numbered frame cannot pass for silence because its right sample is at least 1.
    const int got = want < 0 ? (out[k * 2] | out[k * 2 + 1]) : frameNumber(out[k * 2], out[k * 2 + 1]);
    ASSERT_EQ(got, want < 0 ? 0 : want) << "frame " << k;
  }
}

// Fade callbacks are plain functions and cannot capture, so they report through these two
// variables. SetUp clears them for each test.
int g_callbacks = 0;
cSound* g_lastCallback = nullptr;
void countCallback(cSound* sound) {
  ++g_callbacks;
  g_lastCallback = sound;
}

class SoundStream : public SoundLibrary {
protected:
  void SetUp() override {
    SoundLibrary::SetUp();
    g_callbacks = 0;
    g_lastCallback = nullptr;
  }
  // Runs passes until the record stops (at most limit); returns how many ran.
  int passesUntilStopped(cSound* sound, int limit) {
    int n = 0;
    // A result equal to limit can mean that the record was still playing.
    while (n < limit && sndIsPlaying(sound)) {
      pass();
      ++n;
    }
    return n;
  }
};

// None of the lengths is a multiple of 4410, so frames / 4410 + 1 rounds up: 100000 frames need 23
// passes, or 101430 frames, and the last 1430 must be silent. The record stops in the same pass
// that reaches the end.
TEST_F(SoundStream, NonLoopingStreamPlaysEveryFrameOnceThenStops) {
  for (int frames : {100000, 10000, 32768}) {
    cSound* music = record(numberedWav("long.wav", frames), 1);
    sndStart(music, 0);
    const int passes = passesUntilStopped(music, 100);
    EXPECT_EQ(passes, frames / 4410 + 1) << frames;
    auto out = captured();
    expectFrames(out, out.size() / 2, [frames](int k) { return k < frames ? k : -1; });
    EXPECT_FALSE(music->flags & kSndNeedsUpdate);
    // Starts at 1 so that the 0 below must have been written by cursors(): a stopped stream is
    // back at its beginning.
    u32 play = 1;
    music->variants[0].buffer->cursors(&play, nullptr);
    EXPECT_EQ(play, 0u);
    sndDelete(music);
  }
}

// 40 passes are 176400 frames, so the file of 40000 wraps four times, the one of 10000 seventeen
// times and the one of 65536 twice. Frame k must then be k % frames across every seam.
TEST_F(SoundStream, LoopingStreamWrapsWithoutGapOrRepeat) {
  for (int frames : {40000, 10000, 65536}) {
    cSound* music = record(numberedWav("loop.wav", frames), 1, true);
    sndStart(music, 1);
    for (int i = 0; i < 40; ++i) pass();
    EXPECT_TRUE(sndIsPlaying(music));
    auto out = captured();
    EXPECT_EQ(out.size(), 40u * 4410 * 2);
    expectFrames(out, out.size() / 2, [frames](int k) { return k % frames; });
    sndDelete(music);
  }
}

// A looping record without data keeps playing silence, while a non-looping one stops by itself
// within three passes. The fades on the looping one must cope with a stream that never delivers a
// sample.
TEST_F(SoundStream, StreamsWithoutDataPlaySilenceAndEnd) {
  const std::string broken = writeFile("broken.ogg", sndtest::scrambledOgg());
  const std::string empty = writeFile("empty.wav", sndtest::wav(2, 44100, {}));
  for (const std::string& path : {broken, empty}) {
    cSound* looping = record(path, 1, true);
    cSound* once = record(path, 1, false);
    sndFade(looping, kSndFadeIn | kSndFadeOutAtEnd, nullptr);
    sndStart(looping, 1);
    sndStart(once, 0);
    for (int i = 0; i < 3; ++i) pass();
    EXPECT_TRUE(sndIsPlaying(looping)) << path;
    EXPECT_FALSE(sndIsPlaying(once)) << path;
    for (std::int16_t s : captured()) ASSERT_EQ(s, 0) << path;
    sndDelete(looping);
    sndDelete(once);
  }
}

// Twelve passes take the stream to frame 52920. After a stop it must begin at frame 0 again, with
// nothing of the old data left in the buffer.
TEST_F(SoundStream, StopRewindsTheStreamAndRefillsTheRing) {
  cSound* music = record(numberedWav("long.wav", 100000), 1, true);
  sndStart(music, 1);
  for (int i = 0; i < 12; ++i) pass();
  sndStop(music);
  // Drops what was played before the stop, so that index 0 of the next capture is the first frame
  // after the restart.
  captured();
  sndStart(music, 1);
  for (int i = 0; i < 3; ++i) pass();
  auto out = captured();
  expectFrames(out, out.size() / 2, [](int k) { return k; });
}

// The device keeps running during a pause, so the capture holds 13230 frames of sound, 8820 of
// silence and then the rest. Output frame 22050 must carry number 13230, the first one not yet
// played.
TEST_F(SoundStream, PausedStreamResumesWhereItWas) {
  cSound* music = record(numberedWav("long.wav", 100000), 1);
  sndStart(music, 0);
  for (int i = 0; i < 3; ++i) pass();
  sndPause(music);
  pass();
  pass();
  sndStart(music, -1);
  for (int i = 0; i < 3; ++i) pass();
  auto out = captured();
  expectFrames(out, out.size() / 2, [](int k) { return k < 3 * 4410 ? k : (k < 5 * 4410 ? -1 : k - 2 * 4410); });
}

// The fade moves one tenth per pass from the record's own level: after pass 3 it is 0.8 * 7 / 10 =
// 0.56. The tenth pass stops the record, clears the fade and calls back.
TEST_F(SoundStream, TimedFadeOutSpansTenPassesThenStopsAndCallsBack) {
  cSound* music = record(numberedWav("long.wav", 200000), 1, true);
  sndSetLevel(music, 0.8f);
  sndFade(music, kSndFadeOutTimed, countCallback);
  sndStart(music, 1);
  plat::AudioBuffer& buffer = *music->variants[0].buffer;
  EXPECT_EQ(buffer.volume(), sndVolumeToAttenuation(0.8f));
  for (int i = 1; i <= 9; ++i) {
    pass(i == 5 ? 300 : 100);  // counted per pass, whatever the time
    EXPECT_EQ(buffer.volume(), sndVolumeToAttenuation(0.8f * (10 - i) / 10.0f)) << i;
    EXPECT_TRUE(sndIsPlaying(music)) << i;
  }
  pass();
  EXPECT_FALSE(sndIsPlaying(music));
  EXPECT_EQ(g_callbacks, 1);
  EXPECT_EQ(g_lastCallback, music);
  EXPECT_EQ(sndGetFade(music), 0);
  // One more pass shows that a finished fade does not call back again.
  pass();
  EXPECT_EQ(g_callbacks, 1);
}

TEST_F(SoundStream, TimedFadeInRisesFromSilence) {
  cSound* music = record(numberedWav("long.wav", 200000), 1, true);
  sndFade(music, kSndFadeInTimed | kSndFadeIn, countCallback);
  plat::AudioBuffer& buffer = *music->variants[0].buffer;
  // The volume drops when the fade is set, before the start, so no loud moment is heard at the
  // beginning.
  EXPECT_EQ(buffer.volume(), -10000);
  sndStart(music, 1);
  EXPECT_EQ(buffer.volume(), -10000);
  for (int i = 1; i <= 9; ++i) {
    pass();
    EXPECT_EQ(buffer.volume(), sndVolumeToAttenuation(i / 10.0f)) << i;
  }
  pass();
  EXPECT_EQ(g_callbacks, 1);
  // Only the timed kind ends after ten passes; kSndFadeIn was set along with it and stays.
  EXPECT_EQ(sndGetFade(music), kSndFadeIn);
  EXPECT_EQ(buffer.volume(), 0);
  EXPECT_TRUE(sndIsPlaying(music));
  EXPECT_TRUE(music->flags & kSndNeedsUpdate);
}

// This kind follows the position in the data and not a counter: 10 passes are 44100 frames, the
// first second. The flag stays set afterwards while the volume holds at full.
TEST_F(SoundStream, FadeInOverTheFirstSecondReachesTheFullLevel) {
  cSound* music = record(numberedWav("long.wav", 200000), 1, true);
  sndFade(music, kSndFadeIn, nullptr);
  sndStart(music, 1);
  plat::AudioBuffer& buffer = *music->variants[0].buffer;
  for (int i = 1; i <= 12; ++i) {
    pass();
    EXPECT_EQ(buffer.volume(), sndVolumeToAttenuation(i < 10 ? i / 10.0f : 1.0f)) << i;
  }
  EXPECT_EQ(sndGetFade(music), kSndFadeIn);
}

TEST_F(SoundStream, FadeOutOverTheLastSecond) {
  const int frames = 88200;  // 2 s
  cSound* music = record(numberedWav("long.wav", frames), 1, true);
  sndFade(music, kSndFadeOutAtEnd, nullptr);
  sndStart(music, 1);
  plat::AudioBuffer& buffer = *music->variants[0].buffer;
  // Up to 1 s the level is full, then it is the time left: at pass 15 it is 2.0 - 1.5 = 0.5. The
  // loop ends at pass 19, one short of the point where the data wraps.
  for (int i = 1; i <= 19; ++i) {
    pass();
    const double t = i / 10.0;
    EXPECT_EQ(buffer.volume(), sndVolumeToAttenuation(static_cast<float>(t > 1.0 ? 2.0 - t : 1.0))) << i;
  }
}

// The counter kind calls back on the eleventh pass, one later than the timed kinds, and leaves
// kSndFadeIn set. The data-end kind waits for the end of the file: 11 passes are 48510 of 50000
// frames, so the twelfth crosses it, and the record plays on.
TEST_F(SoundStream, CounterAndDataEndKindsEndTheFade) {
  cSound* counted = record(numberedWav("a.wav", 200000), 1, true);
  sndFade(counted, kSndFadeEndOnCounter | kSndFadeIn, countCallback);
  sndStart(counted, 1);
  for (int i = 0; i < 10; ++i) pass();
  EXPECT_EQ(g_callbacks, 0);
  pass();
  EXPECT_EQ(g_callbacks, 1);
  EXPECT_EQ(sndGetFade(counted), kSndFadeIn);
  sndDelete(counted);

  cSound* ended = record(numberedWav("b.wav", 50000), 1, true);
  sndFade(ended, kSndFadeEndAtDataEnd, countCallback);
  sndStart(ended, 1);
  for (int i = 0; i < 11; ++i) pass();
  EXPECT_EQ(g_callbacks, 1);
  pass();
  EXPECT_EQ(g_callbacks, 2);
  EXPECT_EQ(g_lastCallback, ended);
  EXPECT_TRUE(sndIsPlaying(ended));
}

// Deletes the record whose fade is being handled and then enters the library once more, so the
// pass that called it must not rely on either staying as it was.
void deleteItself(cSound* sound) {
  ++g_callbacks;
  sndDelete(sound);
  sndPlay("no-such-sound", 0);
}

// Both fades end in the tenth pass, so the first record is deleted while the same pass still has
// the second to handle.
TEST_F(SoundStream, CallbacksMayChangeTheLibrary) {
  cSound* first = record(numberedWav("a.wav", 200000), 1, true);
  cSound* second = record(numberedWav("b.wav", 200000), 1, true);
  sndFade(first, kSndFadeOutTimed, deleteItself);
  sndFade(second, kSndFadeOutTimed, deleteItself);
  sndStart(first, 1);
  sndStart(second, 1);
  for (int i = 0; i < 11; ++i) pass();
  EXPECT_EQ(g_callbacks, 2);
  // Records are named by their path. Writing the file again is just a way to get that path.
  EXPECT_EQ(sndFind(numberedWav("a.wav", 1).c_str()), nullptr);
}

// Each end of data draws the next variant from the library's random state. A round of 5 passes is
// 22050 frames against a length of 20000; even run together, six rounds are 132300 frames and hold
// exactly six ends.
TEST_F(SoundStream, MultiRecordPicksAVariantAtEachDataEnd) {
  for (bool loop : {true, false}) {
    cSound* sound = sndCreateMulti("multi", 1);
    sound->setFlag(kSndLoop, loop);
    for (int i = 0; i < 3; ++i) {
      cSoundVariant& v = sound->variants[static_cast<size_t>(i)];
      v.fileName = numberedWav("v" + std::to_string(i) + ".wav", 20000);
      ASSERT_EQ(v.Open(1, loop), 0);
    }
    sound->setVariantCount(3);
    sound->PickVariant();
    // Copied after PickVariant() has made its own draw, so next() starts with the draw made at the
    // first data end.
    u32 state = sndState().randomState;
    auto next = [&state] {
      state = state * 214013u + 2531011u;
      // Scales a 15-bit number to 0..2 without a division: 20000 * 3 >> 15 is 1, and the largest,
      // 32767, gives 2.
      return static_cast<int>((((state >> 16) & 0x7FFFu) * 3u) >> 15);
    };
    sndStart(sound, loop ? 1 : 0);
    for (int end = 0; end < 6; ++end) {
      for (int i = 0; i < 5; ++i) pass();  // 22,050 frames: past the data's end
      EXPECT_EQ(sound->variantIndex(), next()) << loop << " " << end;
      EXPECT_EQ(sndIsPlaying(sound), loop) << end;
      EXPECT_EQ(sound->loops(), loop);
      // A non-looping record has stopped at the end of its data and needs a new start for the next
      // round.
      if (!loop) sndStart(sound, 0);
    }
    sndDelete(sound);
  }
}

// fadeCounter drops by 100 with each pass, so it shows whether sndUpdate ran one. At 60 ms the
// call for the thread does nothing, and the ordinary call at the same moment does run a pass.
TEST_F(SoundStream, UpdatePassRunsAfter50MsOrForTheThreadAfter100Ms) {
  cSound* music = record(numberedWav("long.wav", 200000), 1, true);
  sndFade(music, kSndFadeOutTimed, nullptr);
  sndStart(music, 1);
  struct Step { int ms; int fromThread; int counter; };
  for (Step s : {Step{40, 0, 1000}, Step{10, 0, 900}, Step{60, 1, 900}, Step{0, 0, 800}, Step{99, 1, 800},
                 Step{1, 1, 700}}) {
    clock.now += static_cast<std::uint64_t>(s.ms);
    sndUpdate(s.fromThread);
    EXPECT_EQ(music->fadeCounter, s.counter) << s.ms << " " << s.fromThread;
  }
}

// Uses no fixture, since SoundLibrary turns the thread off. The second sndInit must leave the
// running thread alone: one sndDone is enough to end it, and replacing a joinable std::thread
// would terminate the process.
TEST(SoundThread, StartsWithInitAndStopsWithDone) {
  setenv("HV_HEADLESS", "1", 1);
  sndSetThreadEnabled(true);
  sndInit(nullptr);
  ASSERT_TRUE(sndIsInit());
  EXPECT_TRUE(sndState().thread.joinable());
  sndInit(nullptr);
  sndDone();
  EXPECT_FALSE(sndState().thread.joinable());
  EXPECT_FALSE(sndIsInit());
}

}  // namespace
