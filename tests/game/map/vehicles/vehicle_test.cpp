// The vehicles: the ship's stages, rocking, departure and sail; the sledge hidden until the crew
// boards, its curves and its end (and its loop with the test switch); the balloon's launch, rise,
// drift and sway; each built event on the last stage only; both record forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/debug/debug_switches.h"
#include "game/core/events/game_event.h"
#include "game/map/vehicles/baloon.h"
#include "game/map/vehicles/ship.h"
#include "game/map/vehicles/sledge.h"
#include "tests/game/map/creatures/creature_world.h"

namespace {

using creaturetest::Keys;
using creaturetest::Meadow;

// Only the type and the value are set here; the other fields keep what InitGameEvent gives them. A
// value of 1 marks the last building stage, 0 any stage before it.
cGameEvent StageDone(bool last) {
  cGameEvent event;
  InitGameEvent(event, EventPlantStageDone);
  event.value = last ? 1 : 0;
  return event;
}

cGameEvent Boarded() {
  cGameEvent event;
  InitGameEvent(event, EventAllWorkersBoarded);
  return event;
}

// One model step of the object as the level map runs it.
void StepObject(Map::cObject& object, int n = 1) {
  // The object is stepped directly, without the map. The animation goes first so that Update sees
  // a clip that ended in this same 25 ms, which the step counts below rely on.
  for (int i = 0; i < n; ++i) {
    object.UpdateAnimation(25);
    object.Update(25);
  }
}

// The departure and launch animations play once in 500 ms.
constexpr const char* kOnce = "BonusEffectADD";

// The target lies 400 - 100 = 300 px to the right at the same height, so the sail moves along x
// only and its step count can be read as pixels.
Keys Ship() {
  return {{"type", "ship"},  {"x", "100"},     {"y", "100"},     {"anim0", "CIdle"},   {"anim1", "CAct"},
          {"anim2", "CAct2"}, {"anim3", "CWalk"}, {"anim4", kOnce}, {"targetX", "400"}, {"targetY", "100"}};
}

// The points zigzag: x grows by 30 and y alternates between 50 and 90, giving (20, 50), (50, 90),
// (80, 50) and so on. At most 20 points get keys while pathLen still states the full count, so a
// longer path has points without keys. A count of -1 writes no point at all.
Keys Sledge(i32 points) {
  Keys keys{{"type", "sledge"}, {"x", "10"}, {"y", "10"}, {"anim0", kOnce}, {"anim1", "CSlide"},
            {"pathLen", std::to_string(points)}};
  for (i32 i = 0; i < points && i < 20; ++i) {
    keys["path" + std::to_string(i) + "x"] = std::to_string(20 + 30 * i);
    keys["path" + std::to_string(i) + "y"] = std::to_string(50 + (i % 2) * 40);
  }
  return keys;
}

// All three launch clips are the 500 ms one, so each launch stage ends by itself and the states
// can be followed in order.
Keys Baloon() {
  return {{"type", "baloon"}, {"x", "100"}, {"y", "300"}, {"anim0", kOnce}, {"anim1", kOnce}, {"anim2", kOnce}};
}

TEST(Vehicles, EachBuiltEventComesOnTheLastStageOnly) {
  Meadow meadow;
  meadow.WriteMap(creaturetest::Section("Ship", Ship()) + creaturetest::Section("Sledge", Sledge(3)) +
                  creaturetest::Section("Baloon", Baloon()));
  Map::cObject* vehicles[] = {meadow.Load("Ship"), meadow.Load("Sledge"), meadow.Load("Baloon")};
  const i32 built[] = {EventShipBuilt, EventSledgeBuilt, EventBaloonBuilt};
  // The three vehicles share one map and one event list, so the list is cleared in each round
  // before the stages are reported.
  for (int v = 0; v < 3; ++v) {
    SCOPED_TRACE(v);
    ASSERT_NE(vehicles[v], nullptr);
    EXPECT_FALSE(vehicles[v]->Has(Map::ObjectFlags::Operable));
    meadow.ClearEvents();
    vehicles[v]->OnEvent(StageDone(false));
    vehicles[v]->OnEvent(StageDone(false));
    // Two stages that are not the last must stay silent, so that a vehicle is not announced while
    // it is still being built.
    EXPECT_TRUE(meadow.EventsOf(built[v]).empty());
    vehicles[v]->OnEvent(StageDone(true));
    const std::vector<cGameEvent> events = meadow.EventsOf(built[v]);
    ASSERT_EQ(events.size(), 1u);
    // The event names no object, no second object and no resource, and its x is 0. A listener has
    // to tell the vehicles apart by the event type alone.
    EXPECT_EQ((std::vector<i32>{events[0].objectId, events[0].secondId, events[0].resource, events[0].x}),
              (std::vector<i32>{-1, -1, kNoResource, 0}));
  }
}

TEST(Vehicles, TheShipRocksFromItsFourthLookDepartsAndSails300PxIn300Steps) {
  Meadow meadow;
  auto* ship = meadow.LoadSection<Map::cShip>("Ship", Ship());
  ASSERT_NE(ship, nullptr);
  ship->OnEvent(StageDone(false));
  ship->OnEvent(StageDone(false));
  // Each stage that is not the last moves the look on by one, so two of them lead from slot 0 to
  // slot 2.
  EXPECT_EQ(ship->currentAnimation, 2u);
  EXPECT_FALSE(ship->IsRocking());
  ship->OnEvent(StageDone(true));
  EXPECT_EQ(ship->currentAnimation, 2u) << "the last stage only reports";
  ship->OnEvent(StageDone(false));
  EXPECT_EQ(ship->currentAnimation, 3u);
  ASSERT_TRUE(ship->IsRocking());
  // The amplitude is in radians: 0.017453292 is pi / 180, one degree.
  EXPECT_NEAR(ship->rocking.amplitude, 0.017453292f, 1e-9);
  meadow.Step(100);
  // 100 steps of 25 ms are 2500 ms, half of the 5000 ms period, so the phase stands at half of
  // 6.28.
  EXPECT_NEAR(ship->rocking.phase.current, 6.28f * 2500.0f / 5000.0f, 1e-3);
  meadow.Step(120);
  EXPECT_TRUE(ship->IsRocking()) << "the rocking never stops";
  // 220 steps are 5500 ms. The phase wraps at the period, so 500 ms of the second swing are left:
  // 6.28 * 0.1 = 0.628.
  EXPECT_NEAR(ship->rocking.phase.current, 6.28f * 500.0f / 5000.0f, 1e-3);
  meadow.ClearEvents();
  ship->OnEvent(Boarded());
  EXPECT_EQ(ship->currentAnimation, 4u);
  EXPECT_EQ(ship->state, Map::ShipLeaving);
  EXPECT_EQ(ship->departure.period, 500);
  const int toSail = meadow.StepUntil([&] { return ship->state == Map::ShipSailing; });
  EXPECT_EQ(toSail, 20) << "the departure's 500 ms";
  EXPECT_EQ(meadow.EventsOf(EventShipLeft).size(), 1u);
  int steps = 0;
  // The cap of 1000 steps ends the loop if the ship never gets there; the count check below then
  // fails instead of the test hanging.
  while (ship->RoundedPosition().x != 400 && steps < 1000) {
    meadow.Step();
    ++steps;
  }
  // 300 px in 300 steps is 1 px for each 25 ms step.
  EXPECT_EQ(steps, 300);
  meadow.Step(10);
  EXPECT_EQ(ship->RoundedPosition(), (Point{400, 100})) << "at the target it stays";
  // The event belongs to the start of the sail, so reaching the target must not post it a second
  // time.
  EXPECT_EQ(meadow.EventsOf(EventShipLeft).size(), 1u);
  Map::cShip back;
  // A ship saved in the middle of its life must still know where it sails, so the target has to
  // survive writing and reading the block.
  ASSERT_TRUE(creaturetest::LoadBlock(back, creaturetest::BlockOf(*ship)));
  EXPECT_EQ((std::vector<i32>{back.targetX, back.targetY}), (std::vector<i32>{400, 100}));
}

TEST(Vehicles, TheSledgeSlidesItsSevenPointsInThreeCurvesAndHides) {
  Meadow meadow;
  auto* sledge = meadow.LoadSection<Map::cSledge>("Sledge", Sledge(7));
  ASSERT_NE(sledge, nullptr);
  EXPECT_TRUE(sledge->Has(Map::ObjectFlags::Hidden));
  EXPECT_EQ(sledge->path.Count(), 7);
  // 40 steps are 1000 ms, twice the length of the departure clip, so a sledge that started by
  // itself would show it here.
  StepObject(*sledge, 40);
  EXPECT_EQ(sledge->state, Map::SledgeHidden) << "nothing before the crew boards";
  sledge->OnEvent(Boarded());
  EXPECT_FALSE(sledge->Has(Map::ObjectFlags::Hidden));
  EXPECT_EQ(sledge->state, Map::SledgeDeparting);
  int steps = 0;
  while (sledge->state == Map::SledgeDeparting && steps < 100) {
    StepObject(*sledge);
    ++steps;
  }
  EXPECT_EQ(steps, 20) << "the departure plays once";
  const std::vector<cGameEvent> left = meadow.EventsOf(EventSledgeLeft);
  ASSERT_EQ(left.size(), 1u);
  // The event carries the first point of the path, not the sledge's own place (10, 10), because
  // the slide begins there.
  EXPECT_EQ((std::vector<i32>{left[0].x, left[0].y}), (std::vector<i32>{20, 50}));
  EXPECT_EQ(sledge->currentAnimation, u32(Map::cSledge::kSlotSlide));
  steps = 0;
  while (sledge->state == Map::SledgeSliding && steps < 1000) {
    StepObject(*sledge);
    ++steps;
    if (steps == 15) {
      // A curve takes three points and shares its last one with the next curve, so the segment
      // moves on by 2. Seven points give the curves 0-1-2, 2-3-4 and 4-5-6.
      EXPECT_EQ(sledge->segment, 2u) << "15 steps a curve";
    }
  }
  // Three curves of 15 steps each.
  EXPECT_EQ(steps, 45);
  EXPECT_TRUE(sledge->Has(Map::ObjectFlags::Hidden));
  // The last step overshoots to t = 1.05 of the last curve.
  EXPECT_NEAR(sledge->position.x, 200.0f, 5.0f);
  // The path ends at point 6, which is (20 + 30 * 6, 50) = (200, 50). The 5 px tolerance leaves
  // room for the overshoot.
  EXPECT_NEAR(sledge->position.y, 50.0f, 5.0f);
  // A second boarding departs again.
  sledge->OnEvent(Boarded());
  EXPECT_EQ(sledge->state, Map::SledgeDeparting);
}

TEST(Vehicles, WithTheTestSwitchTheSledgeStartsAtLoadAndLoops) {
  Meadow meadow;
  // The switch has to be on before the section is loaded, since the sledge is expected to be
  // departing right after the load.
  SetDebugSwitch(DebugSwitch::Game_Sledge_Test, 1);
  auto* sledge = meadow.LoadSection<Map::cSledge>("Sledge", Sledge(3));
  ASSERT_NE(sledge, nullptr);
  EXPECT_EQ(sledge->state, Map::SledgeDeparting);
  // 20 steps play the departure, then three points make one curve of 15 steps, which is run three
  // times.
  StepObject(*sledge, 20 + 15 * 3);
  // The switch is not part of the meadow, so it is turned off here to keep it from reaching later
  // tests.
  SetDebugSwitch(DebugSwitch::Game_Sledge_Test, 0);
  EXPECT_EQ(sledge->state, Map::SledgeSliding);
  // One event comes when the departure ends and one at each of the three slide ends, so 1 + 3 = 4.
  // The loop goes back to the slide and not to the departure, which is why the state is still
  // sliding.
  EXPECT_EQ(meadow.EventsOf(EventSledgeLeft).size(), 4u) << "a new slide at each end";
}

TEST(Vehicles, TheSledgePathFormsAndTheirLimits) {
  struct Case {
    const char* what;
    i32 points;
    bool loads;
    // For a path that is refused this is not looked at, as the loop moves on before comparing it.
    i32 count;
  } cases[] = {{"200 points", 200, false, 0}, {"127 points", 127, true, 127}, {"2 points", 2, true, 2},
               {"-1 points", -1, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Meadow meadow;
    auto* sledge = meadow.LoadSection<Map::cSledge>("Sledge", Sledge(c.points));
    ASSERT_EQ(sledge != nullptr, c.loads);
    if (sledge == nullptr) continue;
    // The 127 point case has keys for its first 20 points only, yet the full stated count is kept.
    // A negative length loads as an empty path.
    EXPECT_EQ(sledge->path.Count(), c.count);
    Map::cSledge back;
    bool atEnd = false;
    ASSERT_TRUE(creaturetest::LoadBlock(back, creaturetest::BlockOf(*sledge), &atEnd));
    // Reading must use up the whole block. A count that disagreed with the points written would
    // leave bytes over or run short.
    EXPECT_TRUE(atEnd);
    ASSERT_EQ(back.path.Count(), c.count);
    for (i32 i = 0; i < c.count; ++i) EXPECT_EQ(back.path.At(i), sledge->path.At(i));
  }
  // Past 127 points the binary count still matches the points written.
  Map::cSledge longPath;
  // Appending directly goes round the limit of the section loader, which refuses a path of 200
  // points, so the writer meets more points than it may store.
  for (i32 i = 0; i < 130; ++i) longPath.path.Append({i, i});
  Map::cSledge back;
  bool atEnd = false;
  ASSERT_TRUE(creaturetest::LoadBlock(back, creaturetest::BlockOf(longPath), &atEnd));
  // If all 130 points were written behind a count of 127, three points would be left unread and
  // the end would not be reached.
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(back.path.Count(), 127);
}

TEST(Vehicles, TheBaloonLaunchesRisesAndDrifts) {
  Meadow meadow;
  auto* baloon = meadow.LoadSection<Map::cBaloon>("Baloon", Baloon());
  ASSERT_NE(baloon, nullptr);
  EXPECT_TRUE(baloon->Has(Map::ObjectFlags::Hidden));
  baloon->OnEvent(Boarded());
  EXPECT_FALSE(baloon->Has(Map::ObjectFlags::Hidden));
  // The list starts with the state right after boarding; the loop adds a state only when it
  // changes, so each one appears once however many steps it lasts.
  std::vector<i32> states{baloon->state};
  int steps = 0;
  while (baloon->state != Map::BaloonRising && steps < 1000) {
    StepObject(*baloon);
    ++steps;
    if (baloon->state != states.back()) states.push_back(baloon->state);
  }
  EXPECT_EQ(states, (std::vector<i32>{1, 2, 3, 4}));
  const std::vector<cGameEvent> left = meadow.EventsOf(EventBaloonLeft);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ((std::vector<i32>{left[0].x, left[0].y}), (std::vector<i32>{100, 300}));
  // The step that starts the rise also takes its first 25 ms.
  StepObject(*baloon, 99);
  // The rise covers 200 px, from y 300 to y 100, in 5000 ms. After 100 steps, counting the one
  // that started it, half is done.
  EXPECT_EQ(baloon->RoundedPosition(), (Point{100, 200})) << "half way up after 2500 ms";
  StepObject(*baloon, 100);
  EXPECT_EQ(baloon->state, Map::BaloonDrifting);
  EXPECT_EQ(baloon->RoundedPosition(), (Point{100, 100}));
  EXPECT_EQ(baloon->sway.amplitude, 3.0f);
  f32 low = 0.0f, high = 0.0f;
  for (int i = 0; i < 400; ++i) {
    StepObject(*baloon);
    // The swing is worked out here from phase and amplitude, because the sway does not show in the
    // position: y stays at 100 during the drift.
    const f32 swing = std::sin(baloon->sway.phase.current) * baloon->sway.amplitude;
    low = std::min(low, swing);
    high = std::max(high, swing);
  }
  // 400 steps of 25 ms are 10000 ms, so the drift makes 1.25 px a step.
  EXPECT_EQ(baloon->RoundedPosition(), (Point{600, 100})) << "500 px right in 10000 ms";
  // The swing is sampled once a step and may miss its exact peak, hence the tolerance.
  EXPECT_NEAR(low, -3.0f, 0.05f);
  EXPECT_NEAR(high, 3.0f, 0.05f);
  StepObject(*baloon, 40);
  EXPECT_EQ(baloon->RoundedPosition(), (Point{600, 100})) << "it stays where it ended";
  // A second boarding restarts the launch.
  baloon->OnEvent(Boarded());
  EXPECT_EQ(baloon->state, Map::BaloonLaunch0);
  // The launch begins again from its first clip even though the drift had already ended.
  EXPECT_EQ(baloon->currentAnimation, 0u);
}

}  // namespace
