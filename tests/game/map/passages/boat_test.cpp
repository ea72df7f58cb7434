// The boat: nothing before the shaman leaves, the 2000 ms fade of event 29, boarding and landing
// at each dock (the hidden flag, the draw point, the state only at the Left dock), a zero dock
// direction, the Right dock crossing and the controller's reservation, the boat row of the
// workers, and both record forms.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/controllers/worker_paths.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/events/game_event.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/passages/boat.h"
#include "tests/game/map/passages/passage_world.h"
#include "tests/game/map/paths/ascii_grid.h"

namespace {

using creaturetest::Meadow;
using Map::cBoat;
using Map::cPerson;
using passagetest::Keys;
using passagetest::PutWalking;
using testsupport::PathOf;

// At (150, 100): the Left dock 50 px left of it heading right, the Right dock 50 px right of it
// heading left, each 20 x 20.
Keys Boat(const char* leftDx = "1") {
  // Dock offsets count from the boat and the sizes are half extents: the Left dock is centred on
  // 150 - 50 = 100 and spans 90 to 110 on both axes, the Right dock spans 190 to 210 in x. Rightdx
  // is -3 so that a test can see the direction brought to length 1; leftDx is open so that a test
  // can pass a zero direction.
  return {{"type", "boat"},   {"x", "150"},        {"y", "100"},      {"anim0", "CIdle"},  {"Leftx", "-50"},
          {"Lefty", "0"},     {"Leftxs", "10"},    {"Leftys", "10"},  {"Leftdx", leftDx},  {"Leftdy", "0"},
          {"Rightx", "50"},   {"Righty", "0"},     {"Rightxs", "10"}, {"Rightys", "10"},   {"Rightdx", "-3"},
          {"Rightdy", "0"}};
}

// The first worker of the operation list, so a barn with at least one worker must have been added
// before. Null when the map has no such person, which the callers check or rule out by their
// setup.
cPerson* Crew(Meadow& meadow) {
  return dynamic_cast<cPerson*>(meadow.map->FindObject(gOperationWorkers->GetWorkerId(0)));
}

cGameEvent ShamanLeft() {
  cGameEvent event;
  InitGameEvent(event, EventShamanLeft);
  return event;
}

// A freshly loaded boat is hidden, not operable and unavailable. The worker stands in the middle
// of the Left dock and heads once each way, so both a landing and a boarding would have been
// possible with an available boat.
TEST(Boat, NothingIsFerriedBeforeTheShamanLeaves) {
  Meadow meadow;
  meadow.AddRealBarn(1);
  cBoat* boat = meadow.LoadSection<cBoat>("Boat", Boat());
  ASSERT_NE(boat, nullptr);
  EXPECT_TRUE(boat->Has(Map::ObjectFlags::Hidden));
  EXPECT_FALSE(boat->Has(Map::ObjectFlags::Operable));
  cPerson* worker = Crew(meadow);
  ASSERT_NE(worker, nullptr);
  // Inland through the Left dock, and into the water from it.
  for (Point to : {Point{20, 100}, Point{150, 100}}) {
    PutWalking(*worker, {{100, 100}, to});
    boat->Update(25);
    EXPECT_TRUE(boat->Has(Map::ObjectFlags::Hidden));
    EXPECT_EQ(boat->state, Map::BoatUnavailable);
    EXPECT_EQ(worker->inBoat, 0);
  }
  EXPECT_FALSE(BoatsOnPathAreFree(PathOf({{150, 100}, {250, 100}}))) << "the Right dock is closed";
}

// The fade is driven by UpdateAnimation alone, without map steps: 1000 of 2000 ms gives 255 / 2 =
// 127.5, the next 1000 ms gives 255.
TEST(Boat, TheShamansLeaveFadesItInOver2000Ms) {
  Meadow meadow;
  cBoat* boat = meadow.LoadSection<cBoat>("Boat", Boat());
  ASSERT_NE(boat, nullptr);
  // The event makes the boat visible and free at once, while its alpha still starts from 0.
  boat->OnEvent(ShamanLeft());
  EXPECT_FALSE(boat->Has(Map::ObjectFlags::Hidden));
  EXPECT_EQ(boat->state, Map::BoatFree);
  EXPECT_EQ(boat->alpha.current, 0.0f);
  boat->UpdateAnimation(1000);
  EXPECT_NEAR(boat->alpha.current, 127.5f, 1e-3);
  EXPECT_FALSE(boat->alpha.timer.Has(kTimerFinished));
  boat->UpdateAnimation(1000);
  EXPECT_TRUE(boat->alpha.timer.Has(kTimerFinished));
  EXPECT_NEAR(boat->alpha.current, 255.0f, 1e-3);
  // Time past the end must leave the finished timer and the full alpha as they are.
  boat->UpdateAnimation(1000);
  EXPECT_NEAR(boat->alpha.current, 255.0f, 1e-3) << "not started over";
}

// A worker inside a dock boards when his walk follows the dock's direction and lands when he is in
// the boat and walks against it. Both docks hide the boat on boarding and show it on landing,
// where it is drawn at the dock's centre. The state follows the Left dock only: boarding there
// makes it in use and landing there frees it, while at the Right dock it stays what it was. The
// point (90, 100) lies exactly on the Left dock's border and does not count as inside.
TEST(Boat, WorkersBoardAndLandAtEitherDock) {
  struct Case {
    const char* what;
    std::vector<Point> walk;
    u8 inBoatBefore;
    i32 stateBefore;
    u8 inBoat;
    bool hidden;
    i32 state;
    Point draw;
  } cases[] = {
      {"boards at the Left dock", {{100, 100}, {150, 100}}, 0, Map::BoatReserved, 1, true, Map::BoatInUse, {150, 100}},
      {"lands at the Left dock", {{100, 100}, {20, 100}}, 1, Map::BoatInUse, 0, false, Map::BoatFree, {100, 100}},
      {"stands in the Left dock", {{100, 100}}, 0, Map::BoatFree, 0, false, Map::BoatFree, {150, 100}},
      {"boards at the Right dock", {{200, 100}, {150, 100}}, 0, Map::BoatReserved, 1, true, Map::BoatReserved,
       {150, 100}},
      {"lands at the Right dock", {{200, 100}, {290, 100}}, 1, Map::BoatInUse, 0, false, Map::BoatInUse, {200, 100}},
      {"on the Left dock's edge", {{90, 100}, {150, 100}}, 0, Map::BoatFree, 0, false, Map::BoatFree, {150, 100}},
      {"away from the docks", {{150, 150}, {150, 190}}, 0, Map::BoatFree, 0, false, Map::BoatFree, {150, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Meadow meadow;
    meadow.AddRealBarn(1);
    cBoat* boat = meadow.LoadSection<cBoat>("Boat", Boat());
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ((std::vector<i32>{boat->drawX, boat->drawY}), (std::vector<i32>{150, 100}));
    // Appear makes the boat visible and sets it free, so the state a case starts from has to be
    // written after it.
    boat->Appear();
    boat->state = c.stateBefore;
    cPerson* worker = Crew(meadow);
    ASSERT_NE(worker, nullptr);
    // A walk of a single point has no heading, so the worker in the dock neither boards nor lands.
    if (c.walk.size() == 1) {
      PutWalking(*worker, {c.walk[0]});
    } else {
      PutWalking(*worker, {c.walk[0], c.walk[1]});
    }
    // Set after the walk is placed and before the one update whose result is checked.
    worker->inBoat = c.inBoatBefore;
    EXPECT_FALSE(boat->Update(25));
    EXPECT_EQ(worker->inBoat, c.inBoat);
    EXPECT_EQ(boat->Has(Map::ObjectFlags::Hidden), c.hidden);
    EXPECT_EQ(boat->state, c.state);
    EXPECT_EQ((std::vector<i32>{boat->drawX, boat->drawY}), (std::vector<i32>{c.draw.x, c.draw.y}));
  }
}

// A direction of length 0 cannot be scaled to 1 and stays (0, 0), while the Right dock's (-3, 0)
// becomes (-1, 0).
TEST(Boat, AZeroDockDirectionBoardsNobody) {
  Meadow meadow;
  meadow.AddRealBarn(1);
  cBoat* boat = meadow.LoadSection<cBoat>("Boat", Boat("0"));
  ASSERT_NE(boat, nullptr);
  EXPECT_EQ((std::vector<f32>{boat->docks.Left.dx, boat->docks.Left.dy}), (std::vector<f32>{0.0f, 0.0f}));
  EXPECT_EQ((std::vector<f32>{boat->docks.Right.dx, boat->docks.Right.dy}), (std::vector<f32>{-1.0f, 0.0f}));
  boat->Appear();
  cPerson* worker = Crew(meadow);
  // Heads right, left and down from the dock's centre; none of the three may match a zero
  // direction.
  for (Point to : {Point{150, 100}, Point{20, 100}, Point{100, 190}}) {
    PutWalking(*worker, {{100, 100}, to});
    boat->Update(25);
    EXPECT_EQ(worker->inBoat, 0);
    EXPECT_EQ(boat->state, Map::BoatFree);
  }
}

// A path crosses the dock when one of its segments cuts the dock's border. From (195, 95) to (205,
// 105) it stays within 190 to 210 and so does not cross, and a single point has no segment at all.
// Each segment is tested: the last case misses the dock along y = 150 and then passes through it
// down x = 200.
TEST(Boat, ARightDockCrossingIsReservedAndThenUnusable) {
  Meadow meadow;
  cBoat* boat = meadow.LoadSection<cBoat>("Boat", Boat());
  ASSERT_NE(boat, nullptr);
  struct Case {
    const char* what;
    Path path;
    bool crosses;
  } cases[] = {
      {"through the dock", PathOf({{150, 100}, {250, 100}}), true},
      {"ending inside", PathOf({{150, 100}, {200, 100}}), true},
      {"wholly inside", PathOf({{195, 95}, {205, 105}}), false},
      {"beside it", PathOf({{150, 150}, {250, 150}}), false},
      {"one point", PathOf({{200, 100}}), false},
      {"the second segment", PathOf({{150, 150}, {200, 150}, {200, 50}}), true},
  };
  // The crossing test is pure geometry and works while the boat is still unavailable.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(boat->IsPathCrossingDock(c.path), c.crosses);
  }
  const Path across = PathOf({{150, 100}, {250, 100}});
  const Path beside = PathOf({{150, 150}, {250, 150}});
  boat->Appear();
  EXPECT_TRUE(BoatsOnPathAreFree(across));
  // Reserving along a path that misses the dock must leave the boat free for others.
  ReserveBoatsOnPath(beside);
  EXPECT_EQ(boat->state, Map::BoatFree);
  // Once reserved, the boat closes only the paths that cross its Right dock; the path beside it
  // stays open.
  ReserveBoatsOnPath(across);
  EXPECT_EQ(boat->state, Map::BoatReserved);
  EXPECT_FALSE(BoatsOnPathAreFree(across));
  EXPECT_TRUE(BoatsOnPathAreFree(beside));
}

TEST(Boat, BothRecordFormsKeepTheDocks) {
  Meadow meadow;
  cBoat* boat = meadow.LoadSection<cBoat>("Boat", Boat());
  ASSERT_NE(boat, nullptr);
  // A default boat has not seen the section's keys, so docks equal to the source can only come
  // from the record.
  cBoat back;
  ASSERT_TRUE(creaturetest::LoadBlock(back, creaturetest::BlockOf(*boat)));
  for (const Map::cDockArea* d : {&back.docks.Left, &back.docks.Right}) {
    // Picks the source dock on the same side by comparing addresses, so swapped docks would show
    // up as a difference.
    const Map::cDockArea& from = d == &back.docks.Left ? boat->docks.Left : boat->docks.Right;
    EXPECT_EQ((std::vector<i32>{d->x, d->y, d->xs, d->ys}), (std::vector<i32>{from.x, from.y, from.xs, from.ys}));
    EXPECT_EQ((std::vector<f32>{d->dx, d->dy}), (std::vector<f32>{from.dx, from.dy}));
  }
  cBoat shortRecord;
  // A record cut to its first 20 bytes has to be reported as a failed load.
  EXPECT_FALSE(creaturetest::LoadBlock(shortRecord, creaturetest::BlockOf(*boat).substr(0, 20)));
}

// Level 8 loads the row even without a boat on the map; on another level, here 125, it takes a
// boat.
TEST(Boat, TheWorkersBoatRowLoadsOnLevel8AndOnALevelWithABoat) {
  struct Case {
    const char* what;
    i32 level;
    bool boat;
    bool loaded;
  } cases[] = {{"level 8", 8, false, true}, {"a boat level", 125, true, true}, {"neither", 125, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Meadow meadow;
    if (c.boat) {
      ASSERT_NE(meadow.LoadSection<cBoat>("Boat", Boat()), nullptr);
    }
    cPerson* worker = meadow.LooseWorker({10, 10});
    // The row is emptied first, so a key found afterwards comes from this load; 0 means that
    // nothing was loaded.
    for (auto& row : worker->actions[Map::ActionBoat]) row = cAnimation{};
    worker->LoadOperationAnims(c.level, "Worker1");
    EXPECT_EQ(worker->Anim(Map::ActionBoat, 0).idKey, c.loaded ? HashString("WBoat") : 0u);
  }
}

}  // namespace
