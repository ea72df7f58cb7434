// The workers controller on a small level: the crew, the nearest worker, the free-worker rule,
// leaving the barn, boats and reach, sending home, and the end-of-level draws.
#include <gtest/gtest.h>

#include "game/core/controllers/workers_controller.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map_globals.h"
#include "game/map/core/boat_dock.h"
#include "tests/game/map/workers/worker_world.h"

namespace {

using Game::gWorkersController;
using workertest::TestSite;
using workertest::World;

// Walls around cells 20..24 x 12..16.
std::vector<std::string> GridWithPocket() { return workertest::GridWithPocket(20, 12); }
// Cells are 10 units wide, so this is cell (22, 14), in the middle of the walled area and without
// a way out.
constexpr Point kInPocket{220, 140};

// A crew worker standing idle outside the barn.
Map::cPerson* OutsideWorker(World& world, Point at) {
  // SpawnWorker puts a crew member into the barn, hidden. The fields are changed by hand here, so
  // no event reports that the worker left.
  Map::cPerson* worker = world.SpawnWorker();
  worker->atBarn = 0;
  worker->SetPosition(at);
  worker->SetHidden(false);
  return worker;
}

// Choosing and sending are separate steps: the lengths are compared first, then the chosen worker
// gets a path of its own. The pocket cases make the two give different answers.
TEST(WorkersController, NearestFreeWorkerByPathLength) {
  struct Case {
    const char* what;
    Point a, b;
    bool aOnlyFromOutside, bOnlyFromOutside;  // measured from the pocket, sent from outside it
    bool expectB;
  };
  // The site is at (150, 100). In the first case a is 130 units away and b 50, so b goes. In the
  // second both are 50 away, and a equal length does not replace the worker found first.
  const Case cases[] = {
      {"the first strictly shorter", {20, 100}, {100, 100}, false, false, true},
      {"ties go to crew order", {100, 100}, {200, 100}, false, false, false},
      {"no length is passed over", kInPocket, {20, 100}, true, false, true},
      {"every length -1 takes the first", kInPocket, kInPocket, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world(GridWithPocket());
    world.AddBarn({50, 20});
    TestSite* site = world.AddSite({150, 100});
    Map::cPerson* a = OutsideWorker(world, c.a);
    Map::cPerson* b = OutsideWorker(world, c.b);
    for (auto [worker, outside] : {std::pair{a, c.aOnlyFromOutside}, std::pair{b, c.bOnlyFromOutside}}) {
      // Moves the point from x 220 to 150, left of the wall at x 200, so the worker can still be
      // sent although no length was found from where it stands.
      if (outside) worker->supports[0] = {-70, 0};  // support point 0 lies outside the walls
    }
    // The last argument would limit the choice to workers in the barn; these two stand outside.
    const i32 sent = gWorkersController->DispatchNearestWorker(site->id, Map::ActionMove, false);
    Map::cPerson* expected = c.expectB ? b : a;
    EXPECT_EQ(sent, expected->id);
    EXPECT_EQ(expected->state, Map::WorkerWalking);
    EXPECT_EQ(expected->targetId, site->id);
  }
}

TEST(WorkersController, NoCandidateOrNoPathFinderSendsNobody) {
  World world;
  world.AddBarn({50, 20});
  TestSite* site = world.AddSite({150, 100});
  // The crew is still empty at this point.
  EXPECT_EQ(gWorkersController->DispatchNearestWorker(site->id, Map::ActionMove, false), -1);
  Map::cPerson* a = OutsideWorker(world, {20, 100});
  // By the free-worker rule this worker is free, so it is the limit to the barn that rules it out.
  a->state = Map::WorkerWalkingHome;
  a->strolling = 1;
  EXPECT_EQ(gWorkersController->DispatchNearestWorker(site->id, Map::ActionMove, true), -1)
      << "with only at the barn, a worker strolling home is no candidate";
  OutsideWorker(world, {100, 100});
  // A free worker is at hand now, so the -1 comes from the absent path finder alone.
  gLevelPathFinder = nullptr;
  EXPECT_EQ(gWorkersController->DispatchNearestWorker(site->id, Map::ActionMove, false), -1);
  // Put back at once, because the global is used by more than this check.
  gLevelPathFinder = world.finder;
}

TEST(WorkersController, FreeWorkerRuleAndTheLock) {
  struct Case {
    Map::WorkerState state;
    bool strolling, inBoat, free;
  };
  // Idle and staying workers are free. One walking home is free only while strolling and not in a
  // boat, and the strolling flag changes nothing for a worker who walks on an order.
  const Case cases[] = {
      {Map::WorkerIdle, false, false, true},         {Map::WorkerStaying, false, false, true},
      {Map::WorkerWalkingHome, true, false, true},   {Map::WorkerWalkingHome, false, false, false},
      {Map::WorkerWalkingHome, true, true, false},   {Map::WorkerWalking, true, false, false},
      {Map::WorkerWorking, false, false, false},     {Map::WorkerCelebrating, false, false, false},
      {Map::WorkerIll, false, false, false},
  };
  World world;
  world.AddBarn({50, 20});
  Map::cPerson* worker = world.SpawnWorker();
  for (const Case& c : cases) {
    // The fields are set directly, so no rule for changing state gets in the way and combinations
    // such as strolling in a boat can be tested.
    worker->state = c.state;
    worker->strolling = c.strolling;
    worker->inBoat = c.inBoat;
    EXPECT_EQ(Game::cWorkersController::IsWorkerFree(*worker), c.free) << c.state << c.strolling << c.inBoat;
    EXPECT_EQ(gWorkersController->CountFreeWorkers(false), c.free ? 1 : 0);
    // The barn count is narrower than the free-worker rule: a staying worker is free and in the
    // barn, yet is not counted.
    EXPECT_EQ(gWorkersController->CountFreeWorkers(true), c.state == Map::WorkerIdle ? 1 : 0);
  }
  worker->state = Map::WorkerIdle;
  // Idle alone is not enough for the barn count; the worker must be inside as well.
  worker->atBarn = 0;
  EXPECT_EQ(gWorkersController->CountFreeWorkers(true), 0);
  worker->atBarn = 1;
  // Celebrating locks the controller, and after that neither count finds a free worker.
  gWorkersController->CelebrateAll();
  EXPECT_TRUE(gWorkersController->IsLocked());
  EXPECT_EQ(gWorkersController->CountFreeWorkers(false), 0);
  EXPECT_EQ(gWorkersController->CountFreeWorkers(true), 0);
}

TEST(WorkersController, LeavingTheBarnTellsWhetherTheWorkerRested) {
  World world;
  world.AddBarn({50, 20});
  TestSite* site = world.AddSite({150, 100});
  Map::cPerson* worker = world.SpawnWorker();
  // The worker was only just created, so its stay timer is still running when it leaves.
  ASSERT_TRUE(gWorkersController->SendWorker(worker->id, site->id, Map::ActionMove, 0.0f));
  ASSERT_EQ(world.EventsOf(EventWorkerLeftBarn).size(), 1u);
  EXPECT_EQ(world.EventsOf(EventWorkerLeftBarn)[0].value, 0) << "left before its 2000 ms";
  // The event carries the barn's own position, not the entrance where the worker appears.
  EXPECT_EQ(world.EventsOf(EventWorkerLeftBarn)[0].x, 50);
  EXPECT_EQ(world.EventsOf(EventWorkerLeftBarn)[0].y, 20);
  EXPECT_EQ(worker->atBarn, 0);
  EXPECT_FALSE(worker->Has(Map::ObjectFlags::Hidden));

  world.ClearEvents();
  ASSERT_TRUE(gWorkersController->SendWorker(worker->id, site->id, Map::ActionMove, 0.0f));
  EXPECT_TRUE(world.EventsOf(EventWorkerLeftBarn).empty()) << "not from the barn";

  world.ClearEvents();
  // Puts the worker back by hand. The timer must be started again, as the rest is measured anew
  // for each stay.
  worker->atBarn = 1;
  worker->StartStayTimer();
  world.Step(80);
  // The orders before left the worker with another state, so idle is set again before the next
  // one.
  worker->state = Map::WorkerIdle;
  ASSERT_TRUE(gWorkersController->SendWorker(worker->id, site->id, Map::ActionMove, 0.0f));
  ASSERT_EQ(world.EventsOf(EventWorkerLeftBarn).size(), 1u);
  EXPECT_EQ(world.EventsOf(EventWorkerLeftBarn)[0].value, 1);
}

// A boat whose Right dock is the segment (dockA, dockB).
class FakeBoat : public Map::cObject, public Map::cBoatDock {
public:
  // Looks at each leg of the path in turn; a path with a single point or none can't cross the
  // dock.
  bool IsPathCrossingDock(const Path& path) const override {
    for (i32 i = 0; i + 1 < path.Count(); ++i) {
      const Point p = path.At(i), q = path.At(i + 1);
      if (SegmentsIntersect(p.x, p.y, q.x, q.y, dockA.x, dockA.y, dockB.x, dockB.y)) return true;
    }
    return false;
  }
  // State 1 is a free boat and state 2 a reserved one. The change from 1 to 2 lets a test see that
  // the controller made the reservation.
  bool IsFreeAtLeftDock() const override { return state == 1; }
  void ReserveForWorker() override { state = 2; }
  Point dockA, dockB;
  // A new boat is neither free nor reserved, so it blocks the way until a test sets it to 1.
  i32 state = 0;
};

TEST(WorkersController, BoatsOnTheWayDecideReachAndAreReserved) {
  World world;
  world.AddBarn({50, 20});
  TestSite* site = world.AddSite({250, 150});
  auto boat = std::make_unique<FakeBoat>();
  boat->type.Append("boat");
  boat->typeKey = HashString("boat");
  // The barn lies at y 20 and the site at y 150, so the way between them has to cross this line at
  // y 100.
  boat->dockA = {0, 100};
  boat->dockB = {290, 100};
  FakeBoat* dock = world.Add(std::move(boat), {140, 100});
  // An object of type boat that is no cBoatDock. It must be passed over without blocking the way
  // or being asked for a dock.
  auto plain = std::make_unique<Map::cObject>();
  plain->type.Append("boat");
  plain->typeKey = HashString("boat");
  world.Add(std::move(plain), {150, 100});

  struct Case {
    i32 state;
    bool reachableWithBoats;
  };
  // The path exists in all three cases, so the answer without boats stays true. When boats count,
  // a dock on the way must be free, and a reserved one is as bad as one that is away.
  for (const Case& c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
    dock->state = c.state;
    EXPECT_TRUE(gWorkersController->IsReachableFromBarn(site->id, false));
    EXPECT_EQ(gWorkersController->IsReachableFromBarn(site->id, true), c.reachableWithBoats) << c.state;
  }
  EXPECT_TRUE(gWorkersController->IsReachableFromBarn(world.barn->id, true)) << "the barn itself";
  // An id with no object behind it is unreachable and not an error.
  EXPECT_FALSE(gWorkersController->IsReachableFromBarn(999, false));

  Map::cPerson* worker = world.SpawnWorker();
  dock->state = 1;
  // Sending the worker across the dock reserves the boat at once, before the worker has walked
  // there.
  ASSERT_TRUE(gWorkersController->SendWorker(worker->id, site->id, Map::ActionMove, 0.0f));
  EXPECT_EQ(dock->state, 2);
  // The dock shrinks to one unit in the map's corner. The way from (260, 180) to the site at (250,
  // 150) is nowhere near it, so the free boat must not be reserved.
  dock->dockA = {0, 0};
  dock->dockB = {0, 1};
  dock->state = 1;
  worker->SetPosition({260, 180});
  ASSERT_TRUE(gWorkersController->SendWorker(worker->id, site->id, Map::ActionMove, 0.0f));
  EXPECT_EQ(dock->state, 1) << "a dock off the way is left alone";
}

TEST(WorkersController, SendingHomeReportsTheCargoAndCelebratesWhileLocked) {
  World world;
  world.AddBarn({50, 20});
  // The uneven position shows that the event carries the worker's exact place and not that of a
  // grid cell.
  Map::cPerson* worker = OutsideWorker(world, {203, 151});
  worker->carriedResource = ResourceWood;
  worker->carriedAmount = 3;
  // False asks for a normal walk home, which is why the speed below is kWalkSpeed and not the
  // strolling one.
  ASSERT_TRUE(gWorkersController->SendWorkerHome(worker->id, Map::ActionMoveWithBag, false));
  EXPECT_EQ(worker->state, Map::WorkerWalkingHome);
  EXPECT_EQ(worker->action, Map::ActionMoveWithBag);
  EXPECT_EQ(worker->targetId, world.barn->id);
  EXPECT_EQ(worker->walkingSpeed, Map::cPerson::kWalkSpeed);
  ASSERT_EQ(world.EventsOf(EventWorkerSentHome).size(), 1u);
  // A copy, so the event can still be read after the list it came from is gone.
  const cGameEvent home = world.EventsOf(EventWorkerSentHome)[0];
  EXPECT_EQ((std::vector<i32>{home.objectId, home.x, home.y, home.resource, home.amount}),
            (std::vector<i32>{worker->id, 203, 151, ResourceWood, 3}));

  world.ClearEvents();
  gWorkersController->CelebrateAll();
  // Idle is set by hand because the first order left the worker walking home.
  worker->state = Map::WorkerIdle;
  const FloatPoint at = worker->position;
  // True although the worker goes nowhere: while the controller is locked, the order is carried
  // out by celebrating on the spot, and no event reports a way home.
  EXPECT_TRUE(gWorkersController->SendWorkerHome(worker->id, Map::ActionMove, false));
  EXPECT_EQ(worker->state, Map::WorkerCelebrating);
  world.Step(10);
  EXPECT_EQ(worker->position, at) << "celebrates where it stands";
  EXPECT_TRUE(world.EventsOf(EventWorkerSentHome).empty());
  EXPECT_TRUE(world.EventsOf(EventCelebrationEnded).empty()) << "without a time limit";
}

TEST(WorkersController, SendingHomeFailsWithoutWayOrBarn) {
  World world(GridWithPocket());
  // This worker exists before any barn does, so the first call has no goal to send it to.
  Map::cPerson* worker = world.LooseWorker({100, 100});
  EXPECT_FALSE(gWorkersController->SendWorkerHome(worker->id, Map::ActionMove, false)) << "no barn";
  world.AddBarn({50, 20});
  // There is a barn now but no path out of the walls. A failed order must leave the worker idle
  // and post no event.
  worker->SetPosition(kInPocket);
  EXPECT_FALSE(gWorkersController->SendWorkerHome(worker->id, Map::ActionMove, true));
  EXPECT_EQ(worker->state, Map::WorkerIdle);
  EXPECT_TRUE(world.EventsOf(EventWorkerSentHome).empty());
  // An unknown worker id is answered with false.
  EXPECT_FALSE(gWorkersController->SendWorkerHome(12345, Map::ActionMove, false));
}

TEST(WorkersController, IdleWorkersOutsideTheBarnAreSentHomeStrolling) {
  World world;
  world.AddBarn({50, 20});
  Map::cPerson* outside = OutsideWorker(world, {200, 150});
  Map::cPerson* inside = world.SpawnWorker();
  // With the setting off, an idle worker stays where it is; the same worker then reacts in the
  // first step after it is turned on.
  gWorkersController->SetReturnIdleWorkers(false);
  world.Step();
  EXPECT_EQ(outside->state, Map::WorkerIdle);
  gWorkersController->SetReturnIdleWorkers(true);
  world.Step();
  EXPECT_EQ(outside->state, Map::WorkerWalkingHome);
  EXPECT_EQ(outside->strolling, 1);
  EXPECT_EQ(outside->walkingSpeed, Map::cPerson::kStrollSpeed);
  EXPECT_TRUE(Game::cWorkersController::IsWorkerFree(*outside)) << "free on its idle way home";
  // A worker already in the barn is not sent, although it is idle too.
  EXPECT_EQ(inside->state, Map::WorkerIdle);
  // On arrival the worker turns idle again and is hidden, the same state a new crew member starts
  // in.
  ASSERT_GE(world.StepUntil([&] { return outside->atBarn != 0; }), 0);
  EXPECT_EQ(outside->state, Map::WorkerIdle);
  EXPECT_TRUE(outside->Has(Map::ObjectFlags::Hidden)) << "gone into the barn";
}

TEST(WorkersController, CreatedWorkersAndSkinsThatMakeNone) {
  World world;
  world.AddBarn({50, 20});
  // Has to come before the worker is made, since the level decides which animation rows are
  // loaded. A key of 0 marks a row that was left out.
  gWorkersController->SetLevelNumber(6);
  Map::cPerson* worker = world.SpawnWorker();
  ASSERT_NE(worker, nullptr);
  // The barn is at (50, 20), and its entrance lies 20 units below that.
  EXPECT_EQ(worker->position, (FloatPoint{50.0f, 40.0f})) << "at the barn's entrance";
  EXPECT_TRUE(worker->Has(Map::ObjectFlags::Hidden));
  EXPECT_EQ(worker->atBarn, 1);
  EXPECT_FALSE(worker->barnStayTimer.Has(kTimerFinished));
  EXPECT_NE(worker->Anim(Map::ActionPour, 3).idKey, 0u) << "level 6 loads the pour row";
  EXPECT_EQ(worker->Anim(Map::ActionBoat, 3).idKey, 0u);
  EXPECT_EQ(gWorkersController->GetWorkerCount(), 1);

  // False makes a worker outside the crew: it is on the map but not in the barn and not in the
  // count.
  Map::cPerson* loose = gWorkersController->CreateWorker({10, 10}, false);
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(gWorkersController->GetWorkerCount(), 1);
  EXPECT_EQ(loose->atBarn, 0);

  // Taken before the failing skins, to show that a refused worker leaves no object on the map and
  // no entry in the crew.
  const i32 objects = world.map->Count();
  for (const char* skin : {"Empty", "NotAWorker", "Missing", ""}) {
    gWorkersController->SetSkin(skin);
    EXPECT_EQ(gWorkersController->CreateWorker({10, 10}, true), nullptr) << skin;
  }
  EXPECT_EQ(world.map->Count(), objects);
  EXPECT_EQ(gWorkersController->GetWorkerCount(), 1);

  const std::string longName(100, 'W');
  gWorkersController->SetSkin(longName.c_str());
  EXPECT_STREQ(gWorkersController->Skin(), "") << "refused whole, never cut";
  // Picks the next skin and reloads the worker's animations with it, as the changed key of the
  // stay row shows.
  gWorkersController->ChangeWorkerSkin(worker->id);
  EXPECT_STREQ(gWorkersController->Skin(), "Worker2");
  EXPECT_EQ(worker->Anim(Map::ActionStay, 4).idKey, HashString("WStay2"));
}

TEST(WorkersController, BoatWorkersAreMadeApartAndReused) {
  World world;
  world.AddBarn({50, 20});
  TestSite* site = world.AddSite({150, 100});
  TestSite* other = world.AddSite({200, 120});
  const i32 first = gWorkersController->DispatchBoatWorker(site->id, Map::ActionMove);
  ASSERT_NE(first, -1);
  // Looked up by id, because a boat worker is not in the crew list that the counts go through.
  Map::cPerson* boatWorker = Game::cWorkersController::FindPerson(first);
  EXPECT_EQ(boatWorker->targetId, site->id);
  EXPECT_EQ(gWorkersController->GetWorkerCount(), 0) << "not part of the crew";
  EXPECT_EQ(gWorkersController->CountFreeWorkers(false), 0);
  // The first worker is still walking to its site, so a second one is made.
  EXPECT_NE(gWorkersController->DispatchBoatWorker(other->id, Map::ActionMove), first) << "the first is busy";
  boatWorker->state = Map::WorkerIdle;
  EXPECT_EQ(gWorkersController->DispatchBoatWorker(other->id, Map::ActionMove), first) << "idle again: reused";
  // Without a target nobody is sent, even though boat workers exist.
  EXPECT_EQ(gWorkersController->DispatchBoatWorker(777, Map::ActionMove), -1);
  world.Step();
  EXPECT_NE(boatWorker->state, Map::WorkerWalkingHome) << "never sent home";
}

TEST(WorkersController, CelebrationsDrawInTheirOrder) {
  World world;
  world.AddBarn({150, 20});
  // Crew order decides the order of the draws: first the goal for this worker, then the joy of the
  // one outside. The working one takes no part and draws nothing.
  Map::cPerson* inBarn = world.SpawnWorker();
  Map::cPerson* outside = OutsideWorker(world, {200, 150});
  Map::cPerson* working = OutsideWorker(world, {100, 150});
  working->state = Map::WorkerWorking;

  // Each attempt draws dx, then dy; the first goal on open ground is walked to (a goal off the
  // grid or in its outer ring has no path and costs another attempt).
  RandomLcgSeed(1234);
  // Runs through the same draws from the same seed, so the test can work out the goal and the joys
  // before the controller picks them.
  cRandomLcg mirror(1234);
  Point goal{};
  int attempts = 0;
  for (bool open = false; !open; ++attempts) {
    const i32 dx = mirror.Next() * 50 / 32768;
    const i32 dy = mirror.RandRange(-100, 100);
    // The offsets start from the barn's entrance at (150, 40). dx is 0 to 49, so the goal is never
    // left of it, while dy can lead off the grid: -41 already gives y -1.
    goal = {150 + dx, 40 + dy};
    // The sign is tested first because division rounds toward zero: y -5 would become row 0 and
    // look like a cell of the grid.
    open = goal.y >= 0 && world.finder->IsCellEnterable({goal.x / 10, goal.y / 10}, kPathMaskAll);
  }
  // Keeps the retry covered. A seed whose first goal is open would leave that part untested.
  EXPECT_GT(attempts, 1) << "the seed makes the first attempt fail";
  const i32 outsideJoy = mirror.Next() * 100 / 32768 >= 51 ? Map::ActionHappy2 : Map::ActionHappy;
  gWorkersController->CelebrateAll();
  // Equal states show that the barn worker has not drawn a joy yet; that draw comes only on
  // arrival.
  EXPECT_EQ(RandomLcgState(), mirror.State());

  EXPECT_EQ(inBarn->state, Map::WorkerWalking);
  const Path& walk = inBarn->follower.path;
  // The path ends in the middle of the goal's cell and not at the goal itself: x 173 lies in cell
  // 17 and becomes 175.
  EXPECT_EQ(walk.At(walk.Count() - 1), (Point{goal.x / 10 * 10 + 5, goal.y / 10 * 10 + 5}));
  EXPECT_EQ(outside->state, Map::WorkerCelebrating);
  EXPECT_EQ(outside->action, outsideJoy);
  EXPECT_EQ(working->state, Map::WorkerWorking);

  ASSERT_GE(world.StepUntil([&] { return inBarn->state != Map::WorkerWalking; }), 0);
  // The mirror goes on from where it stood, so this also shows that the walk itself draws nothing.
  const i32 arrivalJoy = mirror.Next() * 100 / 32768 >= 51 ? Map::ActionHappy2 : Map::ActionHappy;
  EXPECT_EQ(inBarn->state, Map::WorkerCelebrating);
  EXPECT_EQ(inBarn->action, arrivalJoy);
  EXPECT_FALSE(inBarn->Has(Map::ObjectFlags::Hidden));
  EXPECT_EQ(RandomLcgState(), mirror.State());
}

TEST(WorkersController, AllWorkersWalkToTheVehicleFromShiftedStarts) {
  // The grid has walls so that one crew member, between the other two in crew order, has no path
  // to the vehicle.
  World world(GridWithPocket());
  world.AddBarn({50, 20});
  TestSite* vehicle = world.AddSite({150, 150});
  Map::cPerson* a = OutsideWorker(world, {100, 100});
  Map::cPerson* walledIn = OutsideWorker(world, kInPocket);
  Map::cPerson* b = world.SpawnWorker();

  RandomLcgSeed(99);
  cRandomLcg mirror(99);
  // The unshifted paths are worked out before the order is given, while the workers still stand at
  // their starts.
  Path expectedA;
  world.finder->FindPathToObject(expectedA, a, vehicle);
  Path expectedB;
  world.finder->FindPathToObject(expectedB, b, vehicle);
  gWorkersController->SendAllWorkersTo(vehicle->id);

  std::vector<i32> recalled;
  for (const cGameEvent& e : world.EventsOf(EventWorkerRecalled)) recalled.push_back(e.objectId);
  EXPECT_EQ(recalled, (std::vector<i32>{a->id, b->id})) << "the walled-in worker is skipped";
  // Checked in crew order, because the two draws for a are made before those for b. A different
  // order would pair the shifts with the wrong workers.
  for (auto [worker, expected] : {std::pair{a, &expectedA}, std::pair{b, &expectedB}}) {
    // Gives 0 to 19, as the highest draw, 32767, times 20 is still below 20 * 32768. The shift
    // applies to the start of the path and keeps the workers from walking in one line.
    const i32 sx = mirror.Next() * 20 / 32768;
    const i32 sy = mirror.Next() * 20 / 32768;
    const Point start = expected->At(0);
    EXPECT_EQ(worker->follower.path.At(0), (Point{start.x + sx, start.y + sy}));
    EXPECT_EQ(worker->state, Map::WorkerWalking);
    EXPECT_EQ(worker->targetId, vehicle->id);
    EXPECT_FALSE(worker->Has(Map::ObjectFlags::Hidden));
  }
  EXPECT_EQ(walledIn->state, Map::WorkerIdle);
  // The walled-in worker used up no draws; two for each worker sent account for the whole change
  // of state.
  EXPECT_EQ(RandomLcgState(), mirror.State());
}

}  // namespace
