// Object sound sets: entries from an ini section, their timings, the object-sound switch and
// the fade; and the stepped value kept with them.
#include <string>
#include <vector>

#include "game/core/anim/object_sound_set.h"
#include "game/core/anim/sound_port.h"
#include "game/core/util/game_sound.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

const char* const kSounds =
    "[once]\nsound0=Saw\nphase0=0.5\n"
    "[repeat]\nsound0=Saw\nphase0=0.25\nperiod0=0.25\nisRepeat0=1\n"
    "[second]\nsound0=Saw\nphase0=0.5\nperiod0=0.25\nisRepeat0=1\n"
    "[noPeriod]\nsound0=Saw\nisRepeat0=1\n"
    "[huge]\nsound0=Saw\nphase0=1e30\n"
    "[other]\nsound0=Chop\nsound3=Thud\nphase3=0.1\n";

class ObjectSoundSetTest : public ::testing::Test {
protected:
  testsupport::TempDir dir;
  animtest::FakeSoundPort sounds;
  std::string file;

  void SetUp() override {
    Core::SetAnimationSoundPort(&sounds);
    file = dir.write("sounds.ini", kSounds);
  }
  void TearDown() override {
    SetObjectSoundsOn(true);
    Core::SetAnimationSoundPort(nullptr);
  }
  // The ms after the start at which entry 0 played, over n steps of 25 ms.
  std::vector<i32> PlaysOver(cObjectSoundSet& set, int n) {
    std::vector<i32> at;
    for (int i = 1; i <= n; ++i) {
      const size_t before = sounds.autoPlays.size();
      set.Update(25);
      if (sounds.autoPlays.size() != before) at.push_back(25 * i);
    }
    return at;
  }
};

TEST_F(ObjectSoundSetTest, EntriesPlayAfterTheirPhaseRepeatAndStopWithTheDuration) {
  struct Case {
    const char* section;
    i32 duration;
    std::vector<i32> plays;
  } cases[] = {
      {"once", 4000, {2000}},
      {"repeat", 4000, {1000, 2000, 3000}},        // the play due at 4000 comes after the end
      {"second", 0, {500, 750, 1000, 1250}},        // silence from 1500 on
      {"noPeriod", 1000, {25}},                     // a repeat without a period plays once
      {"huge", 1000, {}},                           // a phase beyond 32 bits never comes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    cObjectSoundSet set;
    set.Load(file.c_str(), c.section);
    set.Start(0, 300, c.duration);
    EXPECT_EQ(PlaysOver(set, 240), c.plays);
    // A new start plays the entry again.
    set.Start(0, 300, c.duration);
    EXPECT_EQ(PlaysOver(set, 240), c.plays);
  }
  ASSERT_FALSE(sounds.autoPlays.empty());
  EXPECT_EQ(sounds.autoPlays[0].name, "Saw");
  EXPECT_EQ(sounds.autoPlays[0].x, 300);
  EXPECT_EQ(sounds.autoPlays[0].level, 1.0f);
}

TEST_F(ObjectSoundSetTest, TheSwitchSilencesPlaysWhileTimersRun) {
  cObjectSoundSet set;
  set.Load(file.c_str(), "repeat");
  set.Start(0, kSoundNoPosition, 4000);
  SetObjectSoundsOn(false);
  EXPECT_EQ(PlaysOver(set, 60), (std::vector<i32>{}));  // to 1500 ms: the play at 1000 is lost
  SetObjectSoundsOn(true);
  EXPECT_EQ(PlaysOver(set, 60), (std::vector<i32>{500, 1500}));  // at 2000 and 3000 ms
  EXPECT_EQ(sounds.autoPlays[0].x, kSoundNoPosition);
}

TEST_F(ObjectSoundSetTest, AFadeLowersTheLevelOfLaterPlays) {
  cObjectSoundSet set;
  set.Load(file.c_str(), "repeat");
  set.fading = 1;
  set.Start(0, 512, 4000);
  int steps = 0;
  while (set.volume > 0.0f && steps < 200) {
    set.Update(25);
    ++steps;
  }
  EXPECT_GE(steps, 99);
  EXPECT_LE(steps, 101);
  for (int i = 0; i < 10; ++i) set.Update(25);
  EXPECT_EQ(set.volume, 0.0f);
  std::vector<f32> levels;
  for (const auto& p : sounds.autoPlays) levels.push_back(p.level);
  ASSERT_EQ(levels.size(), 2u);  // at 1000 and 2000 ms of the 2750 run
  EXPECT_NEAR(levels[0], 0.6f, 0.011f);
  EXPECT_NEAR(levels[1], 0.2f, 0.011f);
}

TEST_F(ObjectSoundSetTest, LoadReplacesEntriesAndBadIndexesDoNothing) {
  cObjectSoundSet set;
  set.Load(file.c_str(), "once");
  set.Load(file.c_str(), "other");
  EXPECT_EQ(set.section, "other");
  EXPECT_EQ(set.Entry(0).sound, "Chop");
  EXPECT_EQ(set.Entry(3).sound, "Thud");
  EXPECT_EQ(set.Entry(0).phase, 0.0f);
  EXPECT_EQ(set.Entry(1).sound, "");
  set.Load(dir.file("missing.ini").c_str(), "once");
  set.Load(file.c_str(), "");
  set.Load(nullptr, "once");
  EXPECT_EQ(set.section, "other");
  for (i32 i : {10, 11, -1}) {
    set.Start(i, 0, 100);
    EXPECT_EQ(set.Entry(i).sound, "");
  }
  set.Start(1, 0, 100);  // no sound: ignored
  EXPECT_EQ(set.x, 0);
  set.Start(3, 77, 0);
  EXPECT_EQ(set.x, 77);
  EXPECT_EQ(set.Entry(3).phaseTimer.period, 100);
  EXPECT_EQ(set.Entry(3).length.period, 1100);
  for (int i = 0; i < 60; ++i) set.Update(25);
  ASSERT_EQ(sounds.autoPlays.size(), 1u);
  EXPECT_EQ(sounds.autoPlays[0].name, "Thud");
}

TEST(StepTowards, MovesByTheStepAndLandsOnTheTarget) {
  struct Case {
    f32 from, target, step;
    std::vector<f32> path;  // current after each call; the last call answers true
  } cases[] = {
      {0.0f, 1.0f, 0.3f, {0.3f, 0.6f, 0.9f, 1.0f}},
      {1.0f, 0.0f, 0.4f, {0.6f, 0.2f, 0.0f}},
      {0.0f, 1.0f, -0.5f, {0.5f, 1.0f}},  // a negative step still moves towards the target
      {2.0f, 2.0f, 0.0f, {2.0f}},
  };
  for (const Case& c : cases) {
    cSteppedValue v{c.from, c.target, c.step};
    for (size_t i = 0; i < c.path.size(); ++i) {
      const bool done = StepTowards(v);
      EXPECT_NEAR(v.current, c.path[i], 1e-6) << c.from << " to " << c.target << ", call " << i;
      EXPECT_EQ(done, i + 1 == c.path.size()) << c.from << " to " << c.target << ", call " << i;
    }
    EXPECT_EQ(v.current, c.target);
  }
}

}  // namespace
