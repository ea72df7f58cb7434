// The game's sound helpers: pan by screen x, playing at a position, the start-up sound set-up
// and the looped sound.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/snd/sound.h"
#include "game/core/util/game_sound.h"
#include "game/core/debug/debug_switches.h"
#include "snd/snd_support.h"
#include "support/child_report.h"
#include "support/temp_dir.h"

namespace {

using sndtest::SoundLibrary;

// A content folder with the sound and music scripts; one short sound "Blip" and one track.
void writeSoundContent(const testsupport::TempDir& dir, const std::string& mainKeys) {
  // 4410 frames at 44100 per second last a tenth of a second.
  dir.write("data/snd/blip.wav", sndtest::wav(2, 44100, sndtest::numberedFrames(4410)));
  // The extra keys go in before the [Blip] header, so they belong to [main].
  dir.write("data/snd/sounds.ini", "[main]\r\nmaxvolume=1.0\r\npan=1.0\r\n" + mainKeys +
                                       "\r\n[Blip]\r\nname=data/snd/blip.wav\r\n");
  dir.write("data/snd/music.ini", "[main]\r\nmode=1\r\nloop=1\r\n[Tune]\r\nname=data/snd/blip.wav\r\n");
}

// One line per mismatch, so a body that returns an empty string has passed. std::to_string prints
// six decimals; a smaller difference shows as two equal numbers.
std::string describe(const char* what, double got, double want) {
  return std::string(what) + ": " + std::to_string(got) + " instead of " + std::to_string(want) + "\n";
}

// The pan is (x - 512) / 512 * factor, limited to -1..1. For example x = 256 with factor 0.8 gives
// -0.5 * 0.8 = -0.4, and a negative factor swaps the sides.
TEST(GameSound, PanOfScreenX) {
  struct Case {
    i32 x;
    f32 factor;
    f32 pan;
  };
  // A NaN factor must come out as the centre, 0. The INT32_MIN case covers an x from which 512
  // cannot be subtracted in 32 bits.
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Case cases[] = {
      {0, 1.0f, -1.0f},      {512, 1.0f, 0.0f},      {1024, 1.0f, 1.0f},   {768, 2.0f, 1.0f},
      {256, 0.8f, -0.4f},    {640, 0.5f, 0.125f},    {2000, 1.0f, 1.0f},   {-700, 1.0f, -1.0f},
      {300, 0.0f, 0.0f},     {INT32_MIN, 1.0f, -1.0f}, {INT32_MAX, 1.0f, 1.0f}, {512, nan, 0.0f},
      {100, -1.0f, 0.8046875f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(SoundPanAt(c.x, c.factor), c.pan) << c.x << " factor " << c.factor;
}

// GetSoundPan reads pan_factor once: a later change of the file is not seen.
std::string panFactorReadOnce() {
  std::string report;
  // This first call fixes the factor at 2, so it has to come before the folder changes: (640 -
  // 512) / 512 * 2 = 0.5. With the second folder's 4.0 the result would be 1.
  if (GetSoundPan(640) != 0.5f) report += describe("pan at 640", GetSoundPan(640), 0.5);
  testsupport::TempDir other;
  writeSoundContent(other, "pan_factor=4.0");
  if (chdir(other.path().c_str()) != 0) return "cannot enter the second folder";
  if (GetSoundPan(640) != 0.5f) report += describe("pan after the change", GetSoundPan(640), 0.5);
  return report;
}

std::string panFactorMissing() {
  // Without the key the factor is 0, so even the left edge, which would be -1 with factor 1, is
  // centred.
  return GetSoundPan(0) == 0.0f ? "" : describe("pan without pan_factor", GetSoundPan(0), 0.0);
}

TEST(GameSound, PanFactorFromTheSoundScriptReadOnce) {
  testsupport::TempDir dir;
  writeSoundContent(dir, "pan_factor=2.0");
  // The factor is kept for the life of the process, so each script needs a child process of its
  // own.
  EXPECT_EQ(testsupport::childReport(dir.path(), panFactorReadOnce), "");
  testsupport::TempDir bare;
  writeSoundContent(bare, "");
  EXPECT_EQ(testsupport::childReport(bare.path(), panFactorMissing), "");
}

// The record that the last play created.
cSound* newRecord(const std::set<cSound*>& before) {
  // Compares pointers with the snapshot taken before the play and skips empty slots; null means
  // that the play added no record.
  for (cSound* s : sndState().library)
    if (s && !before.count(s)) return s;
  return nullptr;
}

std::string playAtX() {
  struct Case {
    i32 x;
    f32 level;
    // Differs from level in the case without a position: the 0.3 passed in is not applied there,
    // and the sound keeps the script's level of 1.
    f32 wantLevel;
    f32 wantPan;
  };
  // The script's level is 1; sndPlay leaves the pan centred.
  const Case cases[] = {
      {kSoundNoPosition, 0.3f, 1.0f, 0.0f},
      {0, 0.3f, 0.3f, -1.0f},
      {1024, 0.5f, 0.5f, 1.0f},
      {512, 0.7f, 0.7f, 0.0f},
      {256, 1.0f, 1.0f, -0.5f},
  };
  // Set before sndInit, so that the system already starts with this choice.
  sndSetThreadEnabled(false);
  sndInit(nullptr);
  sndLoadScript(kGameSoundScript);
  std::string report;
  for (const Case& c : cases) {
    // Taken anew for each case, since the records of earlier cases stay in the library and would
    // otherwise be mistaken for the new one.
    const std::set<cSound*> before(sndState().library.begin(), sndState().library.end());
    PlaySoundAtX("Blip", c.x, c.level);
    cSound* played = newRecord(before);
    const std::string at = " at " + std::to_string(c.x);
    if (!played || !sndIsPlaying(played)) {
      report += "nothing plays" + at + "\n";
      continue;
    }
    if (played->level != c.wantLevel) report += describe(("level" + at).c_str(), played->level, c.wantLevel);
    const int pan = played->current().buffer->pan();
    // The buffer holds the pan in mixer units, so the wanted pan goes through the same conversion.
    // This checks which pan was applied, not the conversion itself.
    if (pan != sndPanToMixer(c.wantPan)) report += describe(("mixer pan" + at).c_str(), pan, sndPanToMixer(c.wantPan));
  }
  // A play by name adds a record, so an unchanged count shows that the two calls without a name
  // did nothing.
  const size_t records = sndState().library.size();
  PlaySoundAtX(nullptr, 100, 1.0f);
  PlaySoundAtX("", 100, 1.0f);
  if (sndState().library.size() != records) report += "a null or empty name played something\n";
  sndDone();
  return report;
}

TEST(GameSound, PlaySoundAtXPansByPositionAndPlaysUnpannedWithoutOne) {
  testsupport::TempDir dir;
  // With factor 1 the expected pans are plain positions: x = 256 gives (256 - 512) / 512 = -0.5.
  writeSoundContent(dir, "pan_factor=1.0");
  EXPECT_EQ(testsupport::childReport(dir.path(), playAtX), "");
}

std::string initVolumes(bool noSound, f32 wantSound, f32 wantMusic) {
  // The switch has to be set before InitGameSound, whose resulting volumes depend on it.
  SetDebugSwitch(DebugSwitch::Game_No_Sound, noSound ? 1 : 0);
  sndSetThreadEnabled(false);
  InitGameSound();
  std::string report;
  if (!sndIsInit()) report += "no sound device\n";
  // Must hold with the no-sound switch too: it silences the volumes but still loads both scripts.
  if (!sndFind("Blip") || !sndFind("Tune")) report += "the scripts were not loaded\n";
  // Category 0 is sound and category 1 is music.
  const f32* volume = sndState().categoryVolume;
  if (volume[0] != wantSound) report += describe("sound volume", volume[0], wantSound);
  if (volume[1] != wantMusic) report += describe("music volume", volume[1], wantMusic);
  sndDone();
  return report;
}

TEST(GameSound, InitGameSoundSetsTheDefaultVolumesOrSilence) {
  struct Case {
    const char* mainKeys;
    // A plain function pointer; the lambdas below capture nothing, so they convert to it and carry
    // their arguments in their bodies.
    std::string (*body)();
  };
  // The script's defaults apply, then the switch overrides the same defaults with 0, and last,
  // missing keys also give 0.
  const Case cases[] = {
      {"defaultSoundVolume=0.8\r\ndefaultMusicVolume=0.6", [] { return initVolumes(false, 0.8f, 0.6f); }},
      {"defaultSoundVolume=0.8\r\ndefaultMusicVolume=0.6", [] { return initVolumes(true, 0.0f, 0.0f); }},
      {"", [] { return initVolumes(false, 0.0f, 0.0f); }},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    writeSoundContent(dir, c.mainKeys);
    EXPECT_EQ(testsupport::childReport(dir.path(), c.body), "") << c.mainKeys;
  }
}

TEST_F(SoundLibrary, LoopedSoundStartsOnceAndKeepsItsTimerWhilePlaying) {
  cLoopedSound looped;
  looped.Start();  // no sound: nothing to do
  EXPECT_EQ(looped.timer.period, 0);
  looped.sound = record(numberedWav("fire.wav", 44100), 0);
  // A leftover time and a finished flag, so that the reset done by Start can be seen.
  looped.timer.value = 700;
  looped.timer.flags = kTimerFinished;
  looped.Start();
  EXPECT_TRUE(sndIsPlaying(looped.sound));
  EXPECT_TRUE(looped.sound->loops());
  EXPECT_EQ(looped.timer.period, 3000);
  EXPECT_EQ(looped.timer.value, 0);
  EXPECT_FALSE(looped.timer.Has(kTimerFinished));
  // These values differ from what Start sets, 0 and 3000. They must survive the next Start because
  // the sound is still playing.
  looped.timer.Update(1200);
  looped.timer.period = 5000;
  looped.Start();
  EXPECT_TRUE(sndIsPlaying(looped.sound));
  EXPECT_EQ(looped.timer.value, 1200);
  EXPECT_EQ(looped.timer.period, 5000);
  sndStop(looped.sound);
  // Once stopped, the sound starts afresh: the timer returns to 0 and the changed period of 5000
  // is replaced by 3000.
  looped.Start();
  EXPECT_TRUE(sndIsPlaying(looped.sound));
  EXPECT_EQ(looped.timer.value, 0);
  EXPECT_EQ(looped.timer.period, 3000);
  sndDelete(looped.sound);
}

}  // namespace
