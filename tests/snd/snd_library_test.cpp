/*
 * Exercises the sound library on top of the mixer: volume and pan conversion, opening files,
 * record lookup and slots, cloning, playback control and behaviour without a device. The fixture
 * supplies small WAV files and a clock, and each cSound record reaches the mixer through the
 * buffer of its variant. Tests change a record through the snd functions, then read the result
 * from that buffer or from its flags. Streamed variants also own a decoder and are marked for
 * updates while they play.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "snd/snd_support.h"

namespace {

using sndtest::SoundLibrary;

// Input outside 0 to 1 is clamped. The curve is not the exact decibel law: 0.5 maps to -512, which
// the mixer turns into a gain of about 0.55, where the exact value would be -602.
TEST(SoundLaws, VolumeToAttenuation) {
  struct Case { float volume; int attenuation; };
  for (Case c : {Case{1.0f, 0}, Case{0.5f, -512}, Case{0.1f, -1973}, Case{0.0f, -10000}, Case{2.0f, 0},
                 Case{-1.0f, -10000}})
    EXPECT_EQ(sndVolumeToAttenuation(c.volume), c.attenuation) << c.volume;
}

// The cases match the attenuation of 1 - |pan| with the sign of the pan: 0.5 leaves 0.5 on the far
// side, hence 512. Values beyond 1 are clamped.
TEST(SoundLaws, PanToMixer) {
  struct Case { float pan; int mixer; };
  for (Case c : {Case{-1.0f, -10000}, Case{1.0f, 10000}, Case{0.0f, 0}, Case{0.5f, 512}, Case{-0.5f, -512},
                 Case{3.0f, 10000}})
    EXPECT_EQ(sndPanToMixer(c.pan), c.mixer) << c.pan;
}

TEST_F(SoundLibrary, StaticOrStreamedBySizeAndCategory) {
  struct Case { int bytes; int category; bool streams; };
  // An effect streams only above 0x100000 bytes (1048576), so exactly that size is still static.
  // Music streams even at 400 bytes. The files have 4 bytes a frame, hence the division by 4
  // below.
  for (Case c : {Case{900000, 0, false}, Case{0x100000, 0, false}, Case{1200000, 0, true}, Case{400, 1, true},
                 Case{400, 2, false}}) {
    cSound* sound = record(numberedWav("size.wav", c.bytes / 4), c.category);
    const cSoundVariant& v = sound->variants[0];
    ASSERT_TRUE(v.buffer) << c.bytes;
    EXPECT_EQ(v.decoder != nullptr, c.streams) << c.bytes;
    // A static buffer is as large as its samples, while a stream has a ring of fixed size whatever
    // the length of the file.
    EXPECT_EQ(v.buffer->size(), c.streams ? kSndRingSize : static_cast<u32>(c.bytes)) << c.bytes;
    sndStart(sound, 0);
    EXPECT_EQ((sound->flags & kSndNeedsUpdate) != 0, c.streams) << c.bytes;
    sndDelete(sound);
  }
}

TEST_F(SoundLibrary, MissingOrBadFilesLeaveSilentVariants) {
  cSound* sound = sndCreate("x", 0);
  sound->variants[0].fileName = "nothing.wav";
  EXPECT_EQ(sound->variants[0].Open(0, false), 1);
  sound->variants[0].fileName = "";
  EXPECT_EQ(sound->variants[0].Open(0, false), 1);
  sound->variants[0].fileName = writeFile("bad.wav", "RIFF");
  EXPECT_EQ(sound->variants[0].Open(0, false), 1);
  std::string fast = sndtest::wav(2, 44100, sndtest::numberedFrames(100));
  // Bytes 24 to 27 of a plain WAV header hold the sample rate. The file itself is well formed, so
  // the failure comes from creating the buffer, not from reading the header.
  fast.replace(24, 4, "\xFF\xFF\xFF\xFF");  // a rate the mixer cannot play
  sound->variants[0].fileName = writeFile("fast.wav", fast);
  EXPECT_EQ(sound->variants[0].Open(0, false), 1);
  EXPECT_FALSE(sound->variants[0].buffer);
  // Starting a record whose variant has no buffer does nothing and leaves it not playing.
  sndStart(sound, 1);
  EXPECT_FALSE(sndIsPlaying(sound));
}

TEST_F(SoundLibrary, FindIgnoresCaseAndSlashesButNotCopies) {
  cSound* a = sndCreate("Sounds/Click", 0);
  cSound* copy = sndClone(a, 0);
  EXPECT_EQ(sndFind("sounds\\CLICK"), a);
  sndDelete(a);
  // The clone is still in the library under the same name, yet the lookup fails: only originals
  // are found by name. The clone keeps its own name after the original is deleted.
  EXPECT_EQ(sndFind("sounds/click"), nullptr);
  EXPECT_STREQ(sndGetName(copy), "Sounds/Click");
  EXPECT_STREQ(sndGetName(nullptr), "");
  EXPECT_EQ(sndFind(""), nullptr);
  EXPECT_EQ(sndFind(nullptr), nullptr);
}

TEST_F(SoundLibrary, FreeSlotsAreReused) {
  cSound* a = sndCreate("a", 0);
  cSound* b = sndCreate("b", 0);
  // Deleting leaves a null slot instead of moving later records, so code that walks the library
  // must skip null entries. The next record created takes the first free slot.
  sndDelete(a);
  cSound* c = sndCreate("c", 0);
  ASSERT_GE(sndState().library.size(), 2u);
  EXPECT_EQ(sndState().library[0], c);
  EXPECT_EQ(sndState().library[1], b);
}

TEST_F(SoundLibrary, ClonesShareStaticPcmAndOpenTheirOwnStreams) {
  cSound* effect = record(numberedWav("fx.wav", 1000), 0);
  effect->level = 0.5f;
  effect->setFlag(kSndOnce, true);
  cSound* copy = sndClone(effect, 2);
  EXPECT_EQ(copy->category(), 2);
  EXPECT_EQ(copy->level, 0.5f);
  EXPECT_TRUE(copy->flags & kSndOnce);
  ASSERT_TRUE(copy->variants[0].buffer);
  // The clone has a buffer of its own, and so its own cursor and volume, over the same samples.
  // The marker written through the original below is heard from the clone.
  EXPECT_NE(copy->variants[0].buffer.get(), effect->variants[0].buffer.get());
  EXPECT_FALSE(copy->variants[0].decoder);

  void* first;
  void* second;
  u32 firstBytes;
  u32 secondBytes;
  ASSERT_TRUE(effect->variants[0].buffer->lock(0, 4, &first, &firstBytes, &second, &secondBytes));
  const std::int16_t marker[2] = {1234, -1234};
  std::memcpy(first, marker, 4);
  effect->variants[0].buffer->unlock(first, firstBytes, second, secondBytes);
  // The clone took over level 0.5, which would scale the marker; full level lets 1234 and -1234
  // through unchanged.
  sndSetLevel(copy, 1.0f);
  sndStart(copy, 0);
  pass(10);
  auto out = captured();
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(out[0], 1234);
  EXPECT_EQ(out[1], -1234);
  EXPECT_EQ(sndIsPlaying(effect), false);

  cSound* music = record(numberedWav("music.wav", 1000), 1);
  cSound* musicCopy = sndClone(music, 1);
  ASSERT_TRUE(musicCopy->variants[0].decoder);
  // A decoder has a reading position, so two copies of a stream cannot share one; each gets its
  // own decoder and ring.
  EXPECT_NE(musicCopy->variants[0].decoder.get(), music->variants[0].decoder.get());
  EXPECT_EQ(musicCopy->variants[0].buffer->size(), kSndRingSize);
}

TEST_F(SoundLibrary, StartStopPauseAndStatus) {
  cSound* sound = record(numberedWav("fx.wav", 44100), 0);
  sndStart(sound, 1);
  EXPECT_TRUE(sndIsPlaying(sound));
  EXPECT_TRUE(sound->loops());
  pass(100);
  u32 play = 0;
  // Pausing keeps the cursor: 100 ms is 4410 frames of 4 bytes. Stopping, further down, rewinds it
  // to 0.
  sndPause(sound);
  sound->variants[0].buffer->cursors(&play, nullptr);
  EXPECT_EQ(play, 4410u * 4);
  EXPECT_FALSE(sndIsPlaying(sound));
  // A loop argument of -1 keeps the record's present loop setting, and playback continues from the
  // paused position.
  sndStart(sound, -1);
  EXPECT_TRUE(sound->loops());
  pass(100);
  sound->variants[0].buffer->cursors(&play, nullptr);
  EXPECT_EQ(play, 8820u * 4);
  sndStop(sound);
  sound->variants[0].buffer->cursors(&play, nullptr);
  EXPECT_EQ(play, 0u);
  EXPECT_FALSE(sndIsPlaying(sound));

  sndStart(sound, 0);
  EXPECT_FALSE(sound->loops());
  // The file lasts exactly one second, so 1100 ms runs past its end.
  pass(1100);
  EXPECT_FALSE(sndIsPlaying(sound));
}

TEST_F(SoundLibrary, LevelPanFrequencyAndCategoryVolume) {
  cSound* sound = record(numberedWav("fx.wav", 100), 0);
  plat::AudioBuffer& buffer = *sound->variants[0].buffer;
  sndSetLevel(sound, 0.5f);
  EXPECT_EQ(buffer.volume(), -512);
  sound->variants[0].minvolume = 0.2f;
  sound->variants[0].maxvolume = 0.6f;
  // The level is scaled into the variant's range: 0.2 + (0.6 - 0.2) * 0.5 = 0.4. The category
  // volume then multiplies it, so 0.5 gives 0.2, and the buffer changes at once without another
  // sndSetLevel.
  sndSetLevel(sound, 0.5f);
  EXPECT_EQ(buffer.volume(), sndVolumeToAttenuation(0.4f));
  sndSetCategoryVolume(0.5f, 0);
  EXPECT_EQ(buffer.volume(), sndVolumeToAttenuation(0.2f));
  sndSetCategoryVolume(3.0f, 0);
  EXPECT_EQ(sndState().categoryVolume[0], 1.0f);

  struct PanCase { float variantPan; float pan; int mixer; };
  // The variant's pan multiplies the requested one, and the product is clamped: a variant pan of 0
  // keeps the sound centred, and 1 * -2 ends at -10000.
  for (PanCase c : {PanCase{0.0f, 1.0f, 0}, PanCase{1.0f, 0.5f, 512}, PanCase{1.0f, -2.0f, -10000},
                    PanCase{0.5f, 1.0f, 512}}) {
    sound->variants[0].pan = c.variantPan;
    sndSetPan(sound, c.pan);
    EXPECT_EQ(buffer.pan(), c.mixer) << c.variantPan << " " << c.pan;
  }
  struct FrequencyCase { float factor; int hz; };
  // The factor applies to the file's own rate, not to the previous setting, so 1.0 after 0.5
  // returns to 44100. A factor of 10 asks for 441000 and is held at 200000.
  for (FrequencyCase c : {FrequencyCase{10.0f, 200000}, FrequencyCase{0.001f, 100}, FrequencyCase{0.5f, 22050},
                          FrequencyCase{1.0f, 44100}}) {
    sndSetFrequency(sound, c.factor);
    EXPECT_EQ(buffer.frequency(), c.hz) << c.factor;
  }
}

TEST_F(SoundLibrary, PauseAllResumesOnlyWhatPlayedWithItsOwnLoop) {
  cSound* looping = record(numberedWav("a.wav", 44100), 0);
  cSound* once = record(numberedWav("b.wav", 44100), 0);
  cSound* idle = record(numberedWav("c.wav", 44100), 0);
  cSound* stream = record(numberedWav("d.wav", 44100), 1);
  sndStart(looping, 1);
  sndStart(once, 0);
  sndStart(stream, 1);
  sndPauseAll(0);
  for (cSound* s : {looping, once, idle, stream}) EXPECT_FALSE(sndIsPlaying(s));
  // The flag marks the records that were playing when everything was paused. Resuming starts only
  // those, each with its earlier loop mode, and clears the flag, so the idle record stays silent.
  EXPECT_TRUE(looping->flags & kSndPausedByDeactivation);
  EXPECT_FALSE(idle->flags & kSndPausedByDeactivation);
  EXPECT_FALSE(stream->flags & kSndNeedsUpdate);
  sndPauseAll(1);
  EXPECT_TRUE(sndIsPlaying(looping));
  EXPECT_TRUE(sndIsPlaying(once));
  EXPECT_TRUE(sndIsPlaying(stream));
  EXPECT_FALSE(sndIsPlaying(idle));
  EXPECT_EQ(looping->variants[0].buffer->status(), plat::kAudioStatusPlaying | plat::kAudioStatusLooping);
  EXPECT_EQ(once->variants[0].buffer->status(), plat::kAudioStatusPlaying);
  EXPECT_TRUE(stream->flags & kSndNeedsUpdate);
  EXPECT_FALSE(looping->flags & kSndPausedByDeactivation);
}

TEST_F(SoundLibrary, StopCategoryStopsOnlyThatCategory) {
  cSound* effect = record(numberedWav("a.wav", 44100), 0);
  cSound* music = record(numberedWav("b.wav", 44100), 1);
  sndStart(effect, 1);
  sndStart(music, 1);
  sndStopCategory(0);
  EXPECT_FALSE(sndIsPlaying(effect));
  EXPECT_TRUE(sndIsPlaying(music));
}

TEST_F(SoundLibrary, WithoutADeviceEverythingIsSilent) {
  sndDone();
  EXPECT_FALSE(sndIsInit());
  cSound* sound = sndCreate("x", 0);
  sound->variants[0].fileName = numberedWav("a.wav", 100);
  // Without a device, opening reports success but creates no buffer, so callers cannot take a 0
  // result as proof that one exists.
  EXPECT_EQ(sound->variants[0].Open(0, false), 0);
  EXPECT_FALSE(sound->variants[0].buffer);
  sndStart(sound, 1);
  sndSetLevel(sound, 0.3f);
  sndSetPan(sound, 0.3f);
  sndFade(sound, kSndFadeOutTimed, nullptr);
  sndUpdatePass();
  EXPECT_FALSE(sndIsPlaying(sound));
  // Shutting down twice in a row has to be harmless, and it also removes records created while no
  // device was open.
  sndDone();
  sndDone();
  EXPECT_EQ(sndFind("x"), nullptr);
}

TEST_F(SoundLibrary, NullRecordsAreIgnored) {
  sndStart(nullptr, 1);
  sndStop(nullptr);
  sndPause(nullptr);
  sndSetLevel(nullptr, 1.0f);
  sndSetPan(nullptr, 1.0f);
  sndSetFrequency(nullptr, 1.0f);
  sndFade(nullptr, 8, nullptr);
  sndDelete(nullptr);
  sndRelease(nullptr);
  // Queries on null give the neutral answer: not playing, no fade, no clone.
  EXPECT_FALSE(sndIsPlaying(nullptr));
  EXPECT_EQ(sndGetFade(nullptr), 0);
  EXPECT_EQ(sndClone(nullptr, 0), nullptr);
}

// Shutdown must cope with a record that is still playing and with one that has no opened file. The
// library ends up empty, not filled with null slots.
TEST_F(SoundLibrary, DoneDeletesEveryRecordAndInitWorksAgain) {
  sndStart(record(numberedWav("a.wav", 100), 0), 1);
  sndCreateMulti("multi", 0);
  sndDone();
  EXPECT_TRUE(sndState().library.empty());
  sndInit(nullptr);
  EXPECT_TRUE(sndIsInit());
}

}  // namespace
