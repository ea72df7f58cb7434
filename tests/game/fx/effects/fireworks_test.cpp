/*
 * Checks the firework show and the small flyers of a finished task. A show starts its twins, each
 * a cascade, one after another at a fixed delay, repeats that for a number of rounds, and sends up
 * rockets along with some of them. The fixture writes the ini text and gives every show one seeded
 * generator, so the tests can also count random draws. The flyers are stepped by hand through
 * their way out, their swing back and their return to the free ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/fx/effects/cascade_effect.h"
#include "game/fx/effects/fireworks.h"
#include "game/fx/effects/moving_effect.h"
#include "game/fx/effects/task_effect.h"
#include "game/fx/particles/particle_emitter.h"
#include "tests/game/fx/fx_fixture.h"

namespace fxtest {
namespace {

using FxManager::cFireWorks;
using FxManager::cTaskEffect;

// All shows loaded in one test draw from the same generator, so their draws add up.
class FireWorks : public FxTest {
protected:
  int files_ = 0;
  // A show of `twins` twin cascades of one burst child each and a rocket section.
  std::unique_ptr<cFireWorks> Load(const std::string& keys, int twins) {
    // The burst emits for 0.2 s and the rocket's trail for 1 s.
    const std::string burst = Particles("burst.prt", StillParticles(200, 0.2f));
    const std::string trail = Particles("trail.prt", StillParticles(40, 1.0f));
    // Twin i is read from "showTwinFx<i>" and its only child from "showTwinFx<i>Fx0"; the rocket
    // section is shared by all rockets.
    std::string text = "[show]\n" + keys + "[rocket]\npath=" + trail + "\ny=-1000\namplitude=10\nfrequency=2\n";
    for (int i = 0; i < twins; ++i)
      text += "[showTwinFx" + std::to_string(i) + "]\nfxCount=1\n[showTwinFx" + std::to_string(i) + "Fx0]\npath=" +
              burst + "\ndelay=-1\n";
    auto f = std::make_unique<cFireWorks>();
    f->SetRandom(&generator);
    f->Load(Ini("f" + std::to_string(files_++) + ".ini", text).c_str(), "show");
    return f;
  }
  // The seed is repeated as 77 in the DrawsSince calls, which count from it; the two must stay
  // equal.
  cRandomLcg generator{77};
  // The index of the twin that is running (the last one started), or -1.
  static int Running(const cFireWorks& f) {
    int found = -1;
    for (i32 i = 0; i < f.TwinCount(); ++i)
      if (f.Twin(i)->IsRunning()) found = i;
    return found;
  }
  // The sound timer stands at 0 without being finished only in the step that has just restarted
  // it, which is the step of a boom.
  static bool BoomedNow(const cFireWorks& f) {
    return !f.SoundTimer().Has(kTimerFinished) && f.SoundTimer().value == 0;
  }
};

// Three twins times the multiplier 2 make six, and two rounds of them give twelve bursts. With a
// delay of 0.5 s a burst falls on every 20th step of 0.025 s.
TEST_F(FireWorks, TwinsBurstInTurnForTheRoundsWanted) {
  auto f = Load("delay=0.5\neffectsCount=3\nmultiplier=2\niterationsCount=2\nrocketsCount=1\n", 3);
  ASSERT_EQ(f->TwinCount(), 6);
  EXPECT_FALSE(f->IsRunning());
  f->Start();
  EXPECT_TRUE(f->IsRunning());
  EXPECT_EQ(DrawsSince(77, generator), 2 + 4) << "the burst point, then the rocket's line";
  // Start itself sets off the first twin, so it is noted before the first update.
  std::vector<int> order{Running(*f)};
  std::vector<int> rounds{f->Rounds()};
  bool ended = false;
  for (int step = 1; step <= 400 && !ended; ++step) {
    const int before = f->TwinIndex();
    f->Update(0.025f);
    // The end is looked for before the index, because the show sets its index back to 0 when it
    // finishes and that would be noted as a thirteenth burst.
    if (!f->IsRunning()) {
      ended = true;
      break;
    }
    if (f->TwinIndex() != before) {
      order.push_back(f->TwinIndex());
      rounds.push_back(f->Rounds());
      EXPECT_EQ(step % 20, 0) << "a burst every 0.5 s";
    }
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(rounds, (std::vector<int>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(f->Rounds(), 0);
  EXPECT_EQ(f->TwinIndex(), 0);
  for (i32 i = 0; i < f->TwinCount(); ++i) EXPECT_FALSE(f->Twin(i)->Child(0)->HasParticles()) << "cleared";
  EXPECT_FALSE(f->Update(0.025f));
}

// A twin bursts every 0.25 s, but the boom waits for 1.5 s, which is 60 steps, so only every sixth
// burst is heard. The show has 4 * 10 bursts and lasts longer than the 240 steps tested.
TEST_F(FireWorks, TheBoomIsHeardAtMostOnceInOneAndAHalfSeconds) {
  auto f = Load("delay=0.25\neffectsCount=4\niterationsCount=10\n", 4);
  f->Start();
  std::vector<int> booms{0};
  EXPECT_TRUE(BoomedNow(*f));
  for (int step = 1; step <= 240; ++step) {
    f->Update(0.025f);
    if (BoomedNow(*f)) booms.push_back(step);
  }
  EXPECT_EQ(booms, (std::vector<int>{0, 60, 120, 180, 240}));
}

// A rocket goes up with every k-th twin, k being twins / rockets but at least 1. Six twins and two
// rockets give k = 3, hence twins 0 and 3; 3 / 5 would be 0 in whole numbers, so k is 1 and two
// rockets find no twin.
TEST_F(FireWorks, RocketsRiseWithEveryKthTwin) {
  struct Case {
    int twins, rockets;
    std::vector<int> rocketAt;  // the twin index with which each rocket starts, -1 never
  };
  const Case cases[] = {
      {6, 2, {0, 3}},          // k = 3
      {3, 5, {0, 1, 2, -1, -1}},  // more rockets than twins: k = 1
      {4, 0, {}},              // no rockets: none started
  };
  for (const Case& c : cases) {
    auto f = Load("delay=0.5\niterationsCount=5\neffectsCount=" + std::to_string(c.twins) +
                      "\nrocketsCount=" + std::to_string(c.rockets) + "\n",
                  c.twins);
    ASSERT_EQ(f->RocketCount(), c.rockets);
    std::vector<int> startedAt(size_t(c.rockets), -1);
    f->Start();
    // At 20 steps per twin this covers the whole first round and the first burst of the next,
    // which must not send up the rockets left over. Step 0 looks at the state straight after
    // Start.
    for (int step = 0; step <= 20 * c.twins; ++step) {
      if (step > 0) f->Update(0.025f);
      for (int r = 0; r < c.rockets; ++r)
        if (startedAt[size_t(r)] < 0 && f->Rocket(r)->IsMoving()) startedAt[size_t(r)] = f->TwinIndex();
    }
    EXPECT_EQ(startedAt, c.rocketAt) << c.twins << " twins, " << c.rockets << " rockets";
  }
}

// A show without twins neither runs nor draws, even with rockets wanted. A second Start during the
// show draws nothing either, so the first one's burst point stays; after Stop it can be started
// again.
TEST_F(FireWorks, StartNeedsTwinsAndAnIdleShow) {
  auto none = Load("delay=0.5\neffectsCount=0\nrocketsCount=2\niterationsCount=1\n", 0);
  none->Start();
  EXPECT_FALSE(none->IsRunning());
  EXPECT_EQ(DrawsSince(77, generator), 0);
  auto f = Load("delay=0.5\neffectsCount=2\niterationsCount=3\n", 2);
  f->Start();
  const int draws = DrawsSince(77, generator);
  f->Start();
  EXPECT_EQ(DrawsSince(77, generator), draws);
  f->Stop(false);
  EXPECT_FALSE(f->IsRunning());
  f->Start();
  EXPECT_TRUE(f->IsRunning());
}

// 40 * 3 would be 120 twins, but 64 is the most for twins and for rockets alike. Negative counts
// become 0.
TEST_F(FireWorks, CountsAreBounded) {
  auto f = Load("delay=0.5\neffectsCount=40\nmultiplier=3\nrocketsCount=-4\niterationsCount=-1\n", 40);
  EXPECT_EQ(f->TwinCount(), 64);
  EXPECT_EQ(f->RocketCount(), 0);
  EXPECT_EQ(f->RoundsWanted(), 0);
  auto many = Load("effectsCount=1\nrocketsCount=500\n", 1);
  EXPECT_EQ(many->RocketCount(), 64);
}

// Gives the flyer tests a name of their own while using the common fixture unchanged.
class TaskFlyers : public FxTest {};

TEST_F(TaskFlyers, FiveFlyersGoOutAndSwingBack) {
  cTaskEffect task;
  // The trail emits for 3.2 s with particles living 0.3 s, so it outlasts the way out and is gone
  // about 3.5 s after the start.
  cParticleParams p = StillParticles(60, 3.2f);
  p.lifeTimeMin = p.lifeTimeMax = 0.3f;
  const std::string trail = Particles("trail.prt", p);
  task.CreateFlyers(Ini("t.ini", "[taskCompleted]\npath=" + trail + "\ny=-1000\n").c_str(), "taskCompleted");
  for (i32 i = 0; i < FxManager::kTaskFlyers; ++i) {
    ASSERT_TRUE(task.Flyer(i));
    EXPECT_EQ(task.Stage(i), -1);
  }
  const f32 from[2] = {100, 600}, to[2] = {500, 100};
  // A start takes a flyer that has no particles. Without the update in between, the one just
  // started would still look free and be taken again.
  for (int n = 0; n < 6; ++n) {
    task.StartFlyer(from, to);
    task.UpdateFlyers(0.025f);  // particles appear, so the next call takes the next flyer
  }
  for (i32 i = 0; i < FxManager::kTaskFlyers; ++i) EXPECT_EQ(task.Stage(i), 0) << i;
  FxManager::cBezierEffect* first = task.Flyer(0);
  EXPECT_FLOAT_EQ(first->Emitter()->Params().direction, 3.14f);
  EXPECT_EQ(first->TargetX(), 500.0f);
  int updates = 0;
  // Stage 0 is the way out; it has to end in fewer than 60 updates, or 1.5 s.
  while (task.Stage(0) == 0) {
    task.UpdateFlyers(0.025f);
    ASSERT_LT(++updates, 60);
  }
  // The way back begins where the way out ended. Its control point lies 600 px to the right at the
  // same height, which makes the path swing outwards.
  EXPECT_EQ(first->StartX(), 500.0f);
  EXPECT_EQ(first->ControlX(), 1100.0f);
  EXPECT_EQ(first->ControlY(), 100.0f);
  EXPECT_EQ(first->Speed(), 0.5f);
  EXPECT_FLOAT_EQ(first->Emitter()->Params().direction, 1.57f);
  // The trail runs out and the last particles die: the flyer is free again.
  for (int i = 0; i < 400; ++i) task.UpdateFlyers(0.025f);
  EXPECT_FALSE(first->HasParticles());
  task.StartFlyer(to, from);
  // The ends are swapped in this start, so a target of 100 proves that the first flyer was taken
  // again.
  EXPECT_EQ(first->TargetX(), 100.0f);
}

}  // namespace
}  // namespace fxtest
