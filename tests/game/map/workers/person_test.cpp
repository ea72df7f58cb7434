// Workers on a small level: walks and their speeds, arrival, turns, the action rows, work,
// celebrating, stays, illness, fades, boats, the walking total and the repair dust.
#include <gtest/gtest.h>

#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "test_paths.h"
#include "tests/game/map/workers/worker_world.h"

namespace {

using Map::cPerson;
using workertest::World;

// Lets the tests write a path as a list of points, in walking order.
Path PathOf(std::initializer_list<Point> points) {
  Path path;
  for (const Point& p : points) path.Append(p);
  return path;
}

// The speeds are 0.18, 0.245 and 0.1 px a ms, which over 25 ms give 4.5, 6.125 and 2.5 px. The
// walking clip is slowed in proportion on an idle return: 700 * 0.245 / 0.18 is 952.8, rounded to
// 953. Strolling counts only on the way home, so a strolling worker sent to a job still walks at
// the full speed.
TEST(Person, StepLengthsOfTheWalks) {
  struct Case {
    const char* what;
    bool homeward, strolling, boat;
    f32 step;
    i32 movePeriod;
  };
  const Case cases[] = {
      {"home on an idle return", true, true, false, 4.5f, 953},
      {"home from a job", true, false, false, 6.125f, 700},
      {"to a job", false, true, false, 6.125f, 700},
      {"in a boat", false, false, true, 2.5f, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    cPerson* worker = world.LooseWorker({0, 0});
    worker->strolling = c.strolling;
    worker->SelectAction(Map::ActionMove);
    worker->MoveTo(PathOf({{10, 100}, {290, 100}}), c.homeward, 0.0f, -1);
    // The boat is entered after the walk has begun, because it changes the speed of a walk that is
    // already under way.
    if (c.boat) worker->SetInBoat(true);
    world.Step();
    EXPECT_NEAR(worker->position.x, 10.0f + c.step, 1e-3);
    EXPECT_NEAR(worker->position.y, 95.0f, 1e-4) << "5 px above its path";
    world.Step();
    // A second step of the same length shows that the first one is not special, for example
    // shortened by the start.
    EXPECT_NEAR(worker->position.x, 10.0f + 2 * c.step, 1e-3);
    for (int d = 0; d < 8; ++d) EXPECT_EQ(worker->Anim(Map::ActionMove, d).Period(), c.movePeriod);
    EXPECT_TRUE(worker->Anim(Map::ActionMove, 4).Has(kAnimSpriteTime));
  }
}

TEST(Person, WalkPostsSentThenArrivedWithItsWords) {
  World world;
  cPerson* worker = world.LooseWorker({0, 0});
  worker->carriedResource = ResourceStone;
  worker->carriedAmount = 4;
  worker->SelectAction(Map::ActionMove);
  // Both points are the same, so the path has no length and the first step already ends it. The 42
  // is the target id, which comes back as the second id of the arrival.
  worker->MoveTo(PathOf({{105, 105}, {105, 105}}), false, 0.0f, 42);
  EXPECT_EQ(world.EventIds({EventWorkerSent, EventWorkerArrived}), (std::vector<i32>{EventWorkerSent}));
  EXPECT_EQ(world.EventsOf(EventWorkerSent)[0].objectId, worker->id);
  world.Step();
  EXPECT_EQ(world.EventIds({EventWorkerSent, EventWorkerArrived}),
            (std::vector<i32>{EventWorkerSent, EventWorkerArrived}));
  const cGameEvent arrived = world.EventsOf(EventWorkerArrived)[0];
  // The event still names the load, though the worker's own resource is already cleared when the
  // test looks at it. A listener must take the load from the event.
  EXPECT_EQ((std::vector<i32>{arrived.objectId, arrived.secondId, arrived.resource, arrived.amount}),
            (std::vector<i32>{worker->id, 42, ResourceStone, 4}));
  EXPECT_EQ(worker->carriedResource, ResourceNone);
  EXPECT_EQ(worker->carriedAmount, 4) << "the amount is left";
  EXPECT_EQ(worker->state, Map::WorkerIdle);
  EXPECT_EQ(worker->action, Map::ActionHidden);
  EXPECT_TRUE(worker->Has(Map::ObjectFlags::Hidden)) << "an arrival nobody handles leaves it hidden";
  // The worker stands 5 px above its path, so 105 becomes 100 here as well.
  EXPECT_EQ(worker->position, (FloatPoint{105.0f, 100.0f}));
}

TEST(Person, TurningAtACornerKeepsTheFrame) {
  World world;
  cPerson* worker = world.LooseWorker({0, 0});
  worker->SelectAction(Map::ActionMove);
  // 37 px right (7 steps), then down.
  worker->MoveTo(PathOf({{20, 20}, {57, 20}, {57, 150}}), false, 0.0f, -1);
  // Direction 2 faces right and 4 faces down.
  EXPECT_EQ(worker->direction, 2);
  // Six steps of 6.125 px are 36.75 px, just short of the corner at 37; the seventh step passes
  // it.
  world.Step(6);
  // The step's animation update comes before its walk: the turn sees the clock 25 ms on.
  const cAnimation& right = worker->Anim(Map::ActionMove, 2);
  // This has to be worked out before the next step, since the turn changes the row in use. With
  // four frames in 700 ms, a clock at 150 gives (150 + 25) * 4 / 700 = 1.
  const i32 frame = (right.clock.value + 25) * workertest::kMoveFrames / workertest::kMovePeriod;
  world.Step();
  EXPECT_EQ(worker->follower.segment, 1);
  EXPECT_EQ(worker->direction, 4);
  const cAnimation& down = worker->Anim(Map::ActionMove, 4);
  EXPECT_EQ(down.clock.value, frame * workertest::kMovePeriod / workertest::kMoveFrames) << "the frame the walk was at";
  // At frame 0 a row that was simply started over would look the same, so the check above needs a
  // later frame to mean anything.
  EXPECT_GT(frame, 0);
  // The walking direction is a unit vector along the current segment, not one of the eight facing
  // numbers.
  const FloatPoint d = worker->GetWalkDirection();
  EXPECT_EQ(d, (FloatPoint{0.0f, 1.0f}));
}

TEST(Person, SetActionStartTimes) {
  struct Case {
    i32 row;
    i32 frame;
    i32 duration;
    i32 time;
    i32 period;
  };
  const Case cases[] = {
      {Map::ActionRepair, 0, 0, 0, 1000},        {Map::ActionRepair, 3, 0, 300, 1000},
      {Map::ActionRepair, 10, 0, 990, 1000},     {Map::ActionMove, 1, 0, 175, 700},
      {Map::ActionMove, 4, 0, 690, 700},         {Map::ActionPutOutFire, 0, 5000, 0, 5000},
      {Map::ActionPutOutFire, 2, 5000, 400, 5000}, {Map::ActionRepair, 0, 5000, 0, 1000},
  };
  for (const Case& c : cases) {
    World world;
    cPerson* worker = world.LooseWorker({0, 0});
    worker->SelectAction(c.row);
    // The frame is turned into a time on the clip: repair has ten frames in 1000 ms, so frame 3
    // starts at 300. A frame past the end is held 10 ms before it, at 990 or 690. The duration
    // stretches the fire row's period to 5000 but leaves the repair row at 1000.
    worker->SetAction(c.frame, c.duration);
    const cAnimation& a = worker->CurrentAnim();
    EXPECT_EQ(a.clock.value, c.time) << c.row << " " << c.frame;
    EXPECT_EQ(a.Period(), c.period) << c.row << " " << c.frame;
    // Setting an action also starts the clip running and shows the worker.
    EXPECT_FALSE(a.clock.Has(kTimerFinished));
    EXPECT_FALSE(worker->Has(Map::ObjectFlags::Hidden));
  }
}

TEST(Person, BadRowsAndDirectionsWriteNothing) {
  World world;
  cPerson* worker = world.LooseWorker({0, 0});
  worker->SelectAction(Map::ActionStay);
  // 21 is refused just like -1, and a refused row leaves the current one in place.
  EXPECT_FALSE(worker->SelectAction(21));
  EXPECT_FALSE(worker->SelectAction(-1));
  EXPECT_EQ(worker->action, Map::ActionStay);
  EXPECT_FALSE(worker->SelectDirection(8));
  EXPECT_EQ(worker->direction, 4);
  // The fields are written directly, because the selecting methods would refuse these values.
  // First the row is bad, then the direction alone.
  worker->action = 21;
  worker->SetAction(2, 0);
  worker->action = Map::ActionStay;
  worker->direction = 8;
  worker->SetAction(2, 0);
  // A lookup out of range gives a shared empty animation. Had SetAction written to it, its clock
  // would be running and the change would be seen by each later bad lookup.
  const cAnimation& shared = worker->Anim(21, 0);
  EXPECT_EQ(shared.idKey, 0u);
  EXPECT_TRUE(shared.clock.Has(kTimerFinished));
  EXPECT_EQ(&worker->Anim(0, 8), &worker->Anim(25, -1)) << "one shared empty animation";
}

TEST(Person, StartWorkFacesTheTargetAndPostsItsStart) {
  struct Case {
    i32 action;
    const char* sound;  // null: none
  };
  for (const Case& c : {Case{Map::ActionGather, "Gather"}, Case{Map::ActionDig, "Dig"}, Case{Map::ActionRepair, nullptr}}) {
    World world;
    // The site is straight below the worker, so the facing must become 4.
    workertest::TestSite* site = world.AddSite({100, 150});
    cPerson* worker = world.LooseWorker({100, 50});
    worker->sounds.Load("data/person/sounds.ini", "Collect");
    worker->targetId = site->id;
    worker->SelectAction(c.action);
    worker->StartWork(2000);
    EXPECT_EQ(worker->state, Map::WorkerWorking);
    EXPECT_EQ(worker->direction, 4);
    // The event carries the length of the work, so a listener can follow it without asking the
    // worker.
    const cGameEvent started = world.EventsOf(EventWorkStarted).at(0);
    EXPECT_EQ((std::vector<i32>{started.objectId, started.secondId, started.value}),
              (std::vector<i32>{worker->id, site->id, 2000}));
    // The sound is looked for after one step, when the working worker has been updated.
    world.Step();
    const int plays = c.sound != nullptr ? 1 : 0;
    EXPECT_EQ(int(world.sounds.autoPlays.size()), plays) << c.action;
    if (plays > 0) {
      EXPECT_EQ(world.sounds.autoPlays[0].name, c.sound);
    }
  }
  World world;
  cPerson* worker = world.LooseWorker({100, 50});
  worker->direction = 1;
  // No object has this id, so there is nothing to turn to; the work must start all the same.
  worker->targetId = 999;
  worker->StartWork(1000);
  EXPECT_EQ(worker->direction, 1) << "a target that is gone keeps the facing";
}

TEST(Person, CelebrationRowByTheDrawAndItsEnd) {
  for (u32 seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    World world;
    cPerson* worker = world.LooseWorker({100, 50});
    // Hidden first, so that the later check proves that celebrating shows the worker.
    worker->SetHidden(true);
    RandomLcgSeed(seed);
    // A second generator with the same seed foretells the one draw. It is scaled to 0..99: up to
    // 50 gives the first row, from 51 on the second, so a draw of 16711 still gives ActionHappy
    // and 16712 gives ActionHappy2.
    cRandomLcg mirror(seed);
    const i32 expected = mirror.Next() * 100 / 32768 >= 51 ? Map::ActionHappy2 : Map::ActionHappy;
    // Even seeds celebrate for 3000 ms. Odd seeds pass 0, which sets no end, so no event may ever
    // come.
    worker->Celebrate(seed % 2 == 0 ? 3000 : 0);
    EXPECT_EQ(worker->action, expected) << seed;
    EXPECT_EQ(worker->state, Map::WorkerCelebrating);
    EXPECT_FALSE(worker->Has(Map::ObjectFlags::Hidden));
    // 119 steps are 2975 ms, one step before the end.
    world.Step(119);
    EXPECT_TRUE(world.EventsOf(EventCelebrationEnded).empty());
    world.Step();
    EXPECT_EQ(world.EventsOf(EventCelebrationEnded).size(), seed % 2 == 0 ? 1u : 0u);
    EXPECT_EQ(worker->state, Map::WorkerCelebrating) << "stays until someone changes it";
    world.Step(200);
    // The state does not change at the end, so this shows that the event is posted once and not on
    // each further step.
    EXPECT_EQ(world.EventsOf(EventCelebrationEnded).size(), seed % 2 == 0 ? 1u : 0u);
  }
}

TEST(Person, StayForFacesDownAndEndsIdle) {
  World world;
  cPerson* worker = world.LooseWorker({100, 50});
  worker->direction = 6;
  worker->SelectAction(Map::ActionRepair);
  worker->StayFor(500);
  EXPECT_EQ(worker->state, Map::WorkerStaying);
  EXPECT_EQ((std::vector<i32>{worker->action, worker->direction}), (std::vector<i32>{Map::ActionStay, 4}));
  // 19 steps are 475 of the 500 ms; the twentieth ends the stay.
  world.Step(19);
  EXPECT_EQ(worker->state, Map::WorkerStaying);
  world.Step();
  EXPECT_EQ(worker->state, Map::WorkerIdle);
  // Only the state goes back to idle; the worker keeps the standing row and stays as it was.
  EXPECT_EQ(worker->action, Map::ActionStay);
}

TEST(Person, IllnessAndTheIllWorkersClick) {
  World world;
  cPerson* worker = world.LooseWorker({100, 50});
  EXPECT_EQ(worker->RequestOperation(true), Map::RequestNothingToDo);
  EXPECT_FALSE(worker->OnClick(true)) << "a healthy worker is inactive";
  EXPECT_TRUE(world.EventsOf(EventIllWorkerClicked).empty());
  EXPECT_STREQ(worker->GetOperationHint(), "");

  worker->BecomeIll();
  // Illness also clears the inactive field, which is what lets the click through from now on.
  EXPECT_EQ((std::vector<i32>{worker->state, worker->action, worker->inactive}),
            (std::vector<i32>{Map::WorkerIll, Map::ActionIll, 0}));
  EXPECT_EQ(world.EventsOf(EventWorkerBitten).at(0).objectId, worker->id);
  EXPECT_STREQ(worker->GetOperationHint(), "#PERSON_HINT_ILL");
  // The click returns false although it was noticed; the event is the only sign of it.
  EXPECT_FALSE(worker->OnClick(true));
  ASSERT_EQ(world.EventsOf(EventIllWorkerClicked).size(), 1u);
  EXPECT_EQ(world.EventsOf(EventIllWorkerClicked)[0].objectId, worker->id);
  // The same answer with false as the argument posts nothing, so the count of click events stays
  // at one.
  EXPECT_EQ(worker->RequestOperation(false), Map::RequestNothingToDo);
  EXPECT_EQ(world.EventsOf(EventIllWorkerClicked).size(), 1u);
}

TEST(Person, IllWorkerFocusPlacesItsMarkers) {
  World world;
  cPerson* worker = world.LooseWorker({100, 80});
  std::vector<Map::cObject*> children;
  for (const char* subType : {"hint", "focusMarker"}) {
    auto made = std::make_unique<Map::cObject>();
    made->subType.Append(subType);
    made->subTypeKey = HashString(subType);
    // The parent id is what ties a marker to its worker; the subtype tells which of the two
    // markers it is.
    made->parentId = worker->id;
    made->SetHidden(true);
    children.push_back(world.Add(std::move(made), {0, 0}));
  }
  EXPECT_TRUE(worker->OnFocus({100, 80})) << "a healthy worker takes the focus and does nothing";
  EXPECT_EQ(children[0]->position, (FloatPoint{0.0f, 0.0f}));
  worker->BecomeIll();
  EXPECT_TRUE(worker->OnFocus({100, 80}));
  // For a worker at (100, 80) the hint stands 70 px above it and the focus marker 10 px below.
  EXPECT_EQ(children[0]->position, (FloatPoint{100.0f, 10.0f}));
  EXPECT_EQ(children[1]->position, (FloatPoint{100.0f, 90.0f}));
  EXPECT_FALSE(children[0]->Has(Map::ObjectFlags::Hidden));
}

TEST(Person, FadesOutAndIn) {
  World world;
  cPerson* worker = world.LooseWorker({100, 80});
  worker->SetFadedOut(true);
  world.Step(5);
  // The fade runs from 255 to 0 in 250 ms. After 125 ms half is left, 127.5, and the worker must
  // still be drawn.
  EXPECT_NEAR(worker->fade.current, 255.0f - 125.0f * 255.0f / 250.0f, 1e-3);
  EXPECT_FALSE(worker->Has(Map::ObjectFlags::Hidden));
  world.Step(5);
  EXPECT_TRUE(worker->Has(Map::ObjectFlags::Hidden)) << "hidden when the fade ends";

  // Showing has to come at the start of fading in, hiding only at the end of fading out; otherwise
  // neither fade could be seen.
  worker->SetFadedOut(false);
  EXPECT_FALSE(worker->Has(Map::ObjectFlags::Hidden)) << "shown at once";
  // A fade is turned round halfway, twice: out after 2 steps of fading in, then in again after 3
  // steps of fading out.
  world.Step(2);
  worker->SetFadedOut(true);
  world.Step(3);
  worker->SetFadedOut(false);
  EXPECT_FALSE(worker->Has(Map::ObjectFlags::Hidden));
  EXPECT_EQ(worker->fade.current, 0.0f) << "fades in from 0";
  // The ten steps let the new fade run to its end, where the earlier fade out must not hide the
  // worker after all.
  world.Step(10);
  EXPECT_FALSE(worker->Has(Map::ObjectFlags::Hidden));
  EXPECT_EQ(worker->fadedOut, 0);
  // The worker is already shown, so asking again must not restart the fade and make it blink.
  worker->SetFadedOut(false);
  EXPECT_TRUE(worker->fade.timer.Has(kTimerFinished)) << "no change, no fade";
}

TEST(Person, BoatRideRescalesTheStepAndRestoresTheWalk) {
  World world;
  cPerson* worker = world.LooseWorker({0, 0});
  worker->SelectAction(Map::ActionMoveWithBag);
  worker->MoveTo(PathOf({{0, 100}, {200, 100}}), false, 0.0f, -1);
  world.Step(4);
  // Four steps of 6.125 px are 24.5 of 200 px, so the fraction is 0.1225.
  const f32 fraction = worker->follower.fraction;
  EXPECT_TRUE(worker->SetInBoat(true));
  // The return value tells whether anything changed, so entering twice is refused.
  EXPECT_FALSE(worker->SetInBoat(true));
  EXPECT_EQ(worker->follower.fraction, fraction);
  // The step is the part of the segment covered in one ms, speed over length. It has to be worked
  // out again when the speed changes, while the fraction stays so that the worker does not jump.
  EXPECT_NEAR(worker->follower.step, 0.1f / 200.0f, 1e-7);
  EXPECT_EQ(worker->action, Map::ActionBoat);
  world.Step();
  // From 24.5 px one boat step leads to 27 px.
  EXPECT_NEAR(worker->position.x, 200.0f * fraction + 2.5f, 1e-3);
  EXPECT_FALSE(Game::cWorkersController::IsWorkerFree(*worker));
  EXPECT_TRUE(worker->SetInBoat(false));
  // The boat replaces the carrying row, so the row in use before has to be remembered and put back
  // on leaving.
  EXPECT_EQ(worker->action, Map::ActionMoveWithBag);
  EXPECT_EQ(worker->follower.speed, cPerson::kWalkSpeed);
  const f32 x = worker->position.x;
  world.Step();
  EXPECT_NEAR(worker->position.x, x + 6.125f, 1e-3);
  EXPECT_FALSE(worker->SetInBoat(false));
}

TEST(Person, WalkingTotalAddsTheSpeedOfEachWalkingStep) {
  World world;
  cPerson* a = world.LooseWorker({0, 0});
  cPerson* b = world.LooseWorker({0, 0});
  a->SelectAction(Map::ActionMove);
  b->SelectAction(Map::ActionMove);
  // Strolling together with the homeward walk gives the slow speed of 0.18; the other worker goes
  // at 0.245.
  a->strolling = 1;
  a->MoveTo(PathOf({{0, 100}, {250, 100}}), true, 0.0f, -1);
  b->MoveTo(PathOf({{0, 150}, {250, 150}}), false, 0.0f, -1);
  world.Step(8);
  // The total adds the speed and not the distance: 1.44 + 1.96 = 3.4. Times 25 ms this is 85 px,
  // the 36 px of one and the 49 px of the other.
  EXPECT_NEAR(Map::gWalkingTotal, 8 * 0.18f + 8 * 0.245f, 1e-4);
  EXPECT_NEAR(Map::gWalkingTotal * 25.0f, a->position.x + b->position.x, 1e-2) << "1/25 of the pixels walked";
  b->StayFor(1000);
  // The standing worker adds nothing more, so only 4 * 0.18 come on top.
  world.Step(4);
  EXPECT_NEAR(Map::gWalkingTotal, 12 * 0.18f + 8 * 0.245f, 1e-4);
}

TEST(Person, RepairDustRisesNearTheStrokesEnd) {
  World world;
  workertest::TestSite* site = world.AddSite({100, 150});
  cPerson* worker = world.LooseWorker({100, 50});
  worker->LoadAnimsIni("data/person/persons.ini", "Worker1");
  worker->targetId = site->id;
  worker->SelectAction(Map::ActionRepair);
  worker->StartWork(5000);
  // Ten frames over 1000 ms: the dust starts once the stroke reaches frame 5.
  const int steps = world.StepUntil([&] { return !worker->dust.clock.Has(kTimerFinished); });
  // 20 steps of 25 ms are 500 ms, where frame 5 begins.
  EXPECT_EQ(steps, 20);
  EXPECT_EQ(worker->CurrentAnim().clock.value, 500);
  world.Step(24);
  EXPECT_TRUE(worker->dust.clock.Has(kTimerFinished)) << "one puff of 600 ms";
  // Strokes repeat each 1000 ms, so the next puff is due at 1500 ms, which is step 60. 20 + 24
  // steps are gone, and 16 remain.
  EXPECT_EQ(world.StepUntil([&] { return !worker->dust.clock.Has(kTimerFinished); }), 16) << "the next stroke";
  worker->SelectAction(Map::ActionGather);
  worker->StartWork(5000);
  // The puff from the repair has to run out first, or its clock would be taken for new dust.
  world.Step(24);
  // The limit of 80 steps is 2000 ms, long enough for two repair strokes; -1 means that the
  // condition was never met.
  EXPECT_EQ(world.StepUntil([&] { return !worker->dust.clock.Has(kTimerFinished); }, 80), -1)
      << "only a repair raises dust";
}

TEST(Person, SkinSectionRowsDustAndTheBaseWalkPeriod) {
  World world;
  cPerson* worker = world.LooseWorker({100, 50});
  // A value that no skin here would give, so the change to 700 must come from the load.
  Map::gBaseWalkPeriod = 1;
  worker->SetHidden(true);
  worker->LoadAnimsIni("data/person/persons.ini", "Worker1");
  EXPECT_TRUE(worker->Has(Map::ObjectFlags::Hidden)) << "loading shows nobody";
  // Loading replaces the clip the worker is showing, so its clock has to run again, yet without
  // making a hidden worker appear.
  EXPECT_FALSE(worker->CurrentAnim().clock.Has(kTimerFinished)) << "the current row starts over";
  EXPECT_EQ(Map::gBaseWalkPeriod, 700);
  EXPECT_EQ(worker->Anim(Map::ActionStay, 0).idKey, HashString("WStay"));
  EXPECT_EQ(worker->Anim(Map::ActionPutOutFire, 7).idKey, HashString("WFire"));
  EXPECT_EQ(worker->Anim(Map::ActionPour, 0).idKey, 0u) << "rows 13 and 15 wait for their levels";
  EXPECT_EQ(worker->Anim(Map::ActionBoat, 0).idKey, 0u);
  EXPECT_EQ(worker->dustOffsets[4], (Point{3, -2}));
  EXPECT_EQ(worker->dust.idKey, HashString("Dust"));
  // This call fills the boat row only; the pouring row must remain empty after it.
  worker->LoadOperationAnims(8, "Worker1");
  EXPECT_EQ(worker->Anim(Map::ActionBoat, 5).idKey, HashString("WBoat"));
  EXPECT_EQ(worker->Anim(Map::ActionPour, 5).idKey, 0u);

  // "null", empty and unknown names leave their slots as they were.
  const std::string fixture = std::string(HV_TEST_DATA) + "/map/skin_section.ini";
  // Loaded over the first skin on purpose: a slot that still reads WStay was skipped by this
  // section, while 0, 4 and 7 were replaced.
  worker->LoadAnimsIni(fixture.c_str(), "Worker9");
  const std::vector<u32> stay{HashString("WStay2"), HashString("WStay"), HashString("WStay"), HashString("WStay"),
                              HashString("WStay2"), HashString("WStay"), HashString("WStay"), HashString("WStay2")};
  for (int d = 0; d < 8; ++d) EXPECT_EQ(worker->Anim(Map::ActionStay, d).idKey, stay[size_t(d)]) << d;
  // The base period follows the latest skin loaded, and it is taken from the walking row's
  // downward direction.
  EXPECT_EQ(Map::gBaseWalkPeriod, 800) << "its move row faces down with the 800 ms strip";
}

}  // namespace
