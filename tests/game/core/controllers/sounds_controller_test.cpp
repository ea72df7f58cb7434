// The sounds controller: the event table with its silent and rested rules, the ambient sounds'
// pauses drawn from the game generator, the level file's includes and faults, and the switch
// that silences fast playback while the timers and the draws go on as in a heard run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sys/log.h"
#include "game/core/controllers/sounds_controller.h"
#include "game/core/util/random_lcg.h"
#include "support/temp_dir.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using Game::cSoundsController;

// Replaces the sound output with functions that write each request into one shared list, then
// compares that list with what an event or a stretch of time should have played. Events are
// answered within OnEvent, while ambient sounds come from timers that Update advances. The list is
// static and outlives a test, so it is cleared before each measurement. The pauses are drawn from
// the global game generator, so a test that checks them seeds it before the level file is loaded.
struct Played {
  std::string name;
  bool atX;
  i32 x;
  bool operator==(const Played&) const = default;
};

std::vector<Played>& Plays() {
  static std::vector<Played> plays;
  return plays;
}

// The lambdas capture nothing and reach the list through Plays. A sound without a place is noted
// with atX false and x 0, so a comparison also shows which of the two functions was called.
Game::cSoundOutput TestOutput() {
  Game::cSoundOutput out;
  out.play = [](const char* name) { Plays().push_back({name, false, 0}); };
  out.playAt = [](const char* name, i32 x) { Plays().push_back({name, true, x}); };
  return out;
}

// The two x values differ so that a test can tell which one a sound was placed at.
cGameEvent Event(i32 id, i32 value = 0) {
  cGameEvent e;
  InitGameEvent(e, id);
  e.x = 300;
  e.x2 = 700;
  e.value = value;
  return e;
}

class Sounds : public ::testing::Test {
protected:
  void SetUp() override {
    Plays().clear();
    controller.output = TestOutput();
  }
  // The plays of each step of 25 ms, as the time each happened at.
  std::vector<std::pair<i32, std::string>> Run(cSoundsController& c, i32 ms) {
    std::vector<std::pair<i32, std::string>> at;
    // t is the time at the end of the step, so a pause of 5000 ms is reported at 5000, the 200th
    // step. The list is emptied before each Update to tie every play to its own step.
    for (i32 t = 25; t <= ms; t += 25) {
      Plays().clear();
      c.Update(25);
      for (const Played& p : Plays()) at.emplace_back(t, p.name);
    }
    return at;
  }

  testsupport::TempDir dir;
  cSoundsController controller;
};

TEST_F(Sounds, EachEventPlaysItsSound) {
  struct Case {
    i32 id;
    i32 value;
    std::vector<Played> plays;
  };
  // An empty list means the event must stay silent. For upgraded and broken buildings a value of 1
  // silences the sound, while a worker leaving the barn is heard only with a value of 1.
  const Case cases[] = {
      {EventTaskCompleted, 0, {{"TaskCompleted", false, 0}}},
      {EventTaskProgress, 0, {{"TaskCompleted", false, 0}}},
      {EventAllTasksCompleted, 0, {{"AllTasksCompleted", false, 0}}},
      {EventOvertimeStarted, 0, {{"LevelClock", false, 0}}},
      {EventBonusTimeEnded, 0, {{"LevelClock", false, 0}}},
      {EventGameOver, 0, {{"GameOver", false, 0}}},
      {EventFireFightStarted, 0, {{"PutOutFire", true, 300}}},
      {EventUpgradeStarted, 0, {{"ObjectPlanUpgrade", true, 300}}},
      {EventBuildingUpgraded, 0, {{"ObjectUpgraded", true, 300}}},
      {EventBuildingUpgraded, 1, {}},  // silent
      {EventBuildingBroken, 0, {{"ObjectBroken", true, 300}}},
      {EventBuildingBroken, 1, {}},
      {EventLightningStrike, 0, {{"Lightning", true, 300}}},
      {EventMeteorLaunched, 0, {{"MeteorStart", true, 700}}},  // where the meteor starts
      {EventMeteorImpact, 0, {}},
      {EventLightningHit, 0, {}},
      {EventWarmingStarted, 0, {{"WorkerWarm", true, 300}}},
      {EventWorkerLeftBarn, 1, {{"WorkerOut", true, 300}}},
      {EventWorkerLeftBarn, 0, {}},  // out again before it rested
      {EventLevelStarted, 0, {{"LevelStart", false, 0}}},
      {EventBonusResourcePicked, 0, {{"PickBonus", true, 300}}},
      {EventBonusScorePicked, 0, {{"PickBonus", true, 300}}},
      {EventShopBuilt, 0, {{"ShopBuild", false, 0}}},
      {EventLevelBegun, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "event " << c.id << " w12 " << c.value);
    Plays().clear();
    controller.OnEvent(Event(c.id, c.value));
    EXPECT_EQ(Plays(), c.plays);
    Plays().clear();
    // The same event is sent again with the switch off. The switch is set back at once because all
    // the cases share one controller.
    controller.enabled = false;
    controller.OnEvent(Event(c.id, c.value));
    controller.enabled = true;
    EXPECT_TRUE(Plays().empty()) << "switched off";
  }
}

TEST_F(Sounds, AmbientSoundsPlayAfterTheirPauses) {
  const std::string file = dir.write("sounds.ini",
                                     "[Birds]\nsound=ambient_birds\nperiodMin=5000\nperiodMax=5000\n"
                                     "[Tick]\nsound=tick\n"
                                     "[Wind]\nsound=wind\nperiodMin=1000\nperiodMax=3000\n");
  const u32 seed = 99;
  // Seeded before loading, because the first pauses are drawn while the file is read.
  RandomLcgSeed(seed);
  controller.LoadAmbientSounds(file.c_str());
  ASSERT_EQ(controller.ambient.size(), 3u);
  EXPECT_EQ(controller.ambient[0].name, "Birds");
  EXPECT_EQ(controller.ambient[2].sound, "wind");
  cRandomLcg reference(seed);
  // Each section takes one draw, even with equal bounds or no period at all, so the third number
  // belongs to Wind. A braced list is evaluated from left to right, which fixes the order of the
  // calls.
  const i32 first[3] = {reference.Next(), reference.Next(), reference.Next()};
  EXPECT_EQ(controller.ambient[0].timer.period, 5000);
  EXPECT_EQ(controller.ambient[1].timer.period, 0);
  // A draw from 0 to 32767 is spread over the 2000 ms between the bounds: 0 gives 1000, 32767
  // gives 3000, and 16384 gives 1000 + 1000 = 2000.
  EXPECT_EQ(controller.ambient[2].timer.period, 1000 + i32(std::nearbyint(first[2] / 32767.0 * 2000)));
  // Equal states show that loading took exactly three draws, no more and no fewer.
  EXPECT_EQ(RandomLcgState(), reference.State());

  const auto plays = Run(controller, 15000);
  std::vector<i32> birds;
  i32 ticks = 0;
  for (const auto& [t, name] : plays) {
    if (name == "ambient_birds") birds.push_back(t);
    if (name == "tick") ++ticks;
  }
  EXPECT_EQ(birds, (std::vector<i32>{5000, 10000, 15000}));
  // 15000 ms in steps of 25 ms are 600 steps.
  EXPECT_EQ(ticks, 600) << "a pause of 0 plays on every step";
}

// In a child process of its own log, in its folder: a level file with an include, a section
// whose periodMax lies below its periodMin and an unknown sound. The bits of what went wrong.
int LoadFaultyFile(void*) {
  logOpen();
  testsupport::TempDir dir;
  const std::string more = dir.write("more.ini", "[Stream]\nsound=stream\nperiodMin=2000\nperiodMax=2000\n");
  const std::string file = dir.write("sounds.ini", "[Include]\n0=" + more +
                                                       "\n[Backwards]\nsound=owl\nperiodMin=4000\nperiodMax=1000\n"
                                                       "[Unknown]\nsound=no_such_sound\nperiodMin=100\nperiodMax=100\n");
  RandomLcgSeed(5);
  cSoundsController c;
  c.output = TestOutput();
  c.LoadAmbientSounds(file.c_str());
  // A second load adds to the list instead of replacing it: three sounds from each load make the
  // six checked below.
  c.LoadAmbientSounds(file.c_str());
  int wrong = 0;
  // Returned at once because the checks below index the list; 255 cannot be mistaken for a sum of
  // the bits 1, 2 and 4.
  if (c.ambient.size() != 6u) return 255;  // the include list is no sound
  // The file's own sections come first, at 0 and 1, and the included one follows at 2, although
  // the include is written at the top.
  if (c.ambient[0].name != "Backwards" || c.ambient[2].name != "Stream") wrong |= 1;
  if (c.ambient[2].timer.period != 2000) wrong |= 2;  // read from the included file
  const i32 backwards = c.ambient[0].timer.period;
  // With the bounds the wrong way round the pause must still lie between the two numbers.
  if (backwards < 1000 || backwards > 4000) wrong |= 4;
  for (int i = 0; i < 40; ++i) c.Update(25);  // the unknown sound is asked for and plays nothing
  return wrong;
}

TEST(SoundsFile, IncludedSectionsFollowAndFaultsAreNoted) {
  testsupport::TempDir dir;
  EXPECT_EQ(maptest::InChild(dir.path(), LoadFaultyFile, nullptr), 0);
  // One line is expected although the child loads the file twice.
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "[Backwards] periodMax: below periodMin"), 1);
}

TEST_F(Sounds, SwitchedOffNothingPlaysButTheDrawsGoOn) {
  const std::string file = dir.write("sounds.ini",
                                     "[Birds]\nsound=birds\nperiodMin=500\nperiodMax=3000\n"
                                     "[Wind]\nsound=wind\nperiodMin=200\nperiodMax=900\n");
  RandomLcgSeed(31337);
  cSoundsController heard;
  heard.output = TestOutput();
  heard.LoadAmbientSounds(file.c_str());
  // The heard run is finished and its generator state kept before the second run, because both use
  // the same global generator.
  const auto plays = Run(heard, 20000);
  const u32 heardState = RandomLcgState();
  // Guards against comparing two empty runs. Even with the longest pauses, Birds plays 6 times and
  // Wind 22 times in 20000 ms, 28 in all.
  EXPECT_GT(plays.size(), 20u);

  RandomLcgSeed(31337);
  cSoundsController silent;
  silent.output = TestOutput();
  // Switched off before loading, so the draws made while reading the file are compared as well.
  silent.enabled = false;
  silent.LoadAmbientSounds(file.c_str());
  EXPECT_TRUE(Run(silent, 20000).empty());
  EXPECT_EQ(RandomLcgState(), heardState) << "a fast replay draws what the recording drew";
  // Equal generator states alone would not show a timer that had drifted, so each sound's elapsed
  // time and current pause are compared too.
  for (size_t i = 0; i < heard.ambient.size(); ++i) {
    EXPECT_EQ(silent.ambient[i].timer.value, heard.ambient[i].timer.value);
    EXPECT_EQ(silent.ambient[i].timer.period, heard.ambient[i].timer.period);
  }
}

}  // namespace
