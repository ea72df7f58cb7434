/*
 * Joins the finder to a map with objects and checks walks between buildings, the list of buildings
 * waiting to be reached, and the obstacle cells that objects leave behind. A wall splits the grid
 * and a gate object closes its only gap, so buildings on the right cannot be reached from the barn
 * until the gate is removed. Removing an obstacle through the map frees its cells and makes the
 * finder check its waiting list again. Each building found reachable gets OnReachable and leaves
 * the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/util/object_type_keys.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/map/paths/path_finder.h"
#include "tests/support/path_test_grid.h"

namespace {

using Map::ObjectFlags::Obstacle;
using Map::ObjectFlags::RemoveMe;

// Counts the calls, so a test can tell a building reached once from one that is told again at
// every check.
class Building : public Map::cObject {
public:
  void OnReachable() override { ++reached; }
  int reached = 0;
};

// A full level grid with a terrain wall down column 50, open only at rows 30 to 32, where a gate
// object stands; the barn left of the wall.
class PathObjects : public ::testing::Test {
protected:
  void SetUp() override {
    std::vector<i32> values(103 * 77, 0);
    // Rows 0 and 76 need no wall because border cells cannot be entered.
    for (i32 y = 1; y < 76; ++y) {
      if (y < 30 || y > 32) values[size_t(y * 103 + 50)] = CellFlagTerrain;
    }
    const std::string bytes = testsupport::PathGridBytes(values);
    cBinaryStream stream;
    stream.SetData(bytes.data(), u32(bytes.size()));
    finder.ReadGrid(stream, 1024, 768);
    map.SetPathFinder(&finder);
    barn = Add<Building>("barn", {200, 300}, {{0, 20}});
    gate = Add<Building>("gate", {505, 315}, {{0, 0}});
    // These are half sizes: the gate spans x 495 to 515 and y 295 to 335, which blocks columns 49
    // to 51 in rows 29 to 33 and so covers the whole gap.
    gate->obstacleXS = 10;
    gate->obstacleYS = 20;
    gate->SetFlag(Obstacle, true);
    map.SetObstacleCells(gate->id, true);
    finder.SetBaseObject(barn);
  }

  // Support points are offsets from the object's position, and supportsAmount has to match the
  // number filled in. The tests go on reading an object after map.RemoveObject, so removal must
  // not free it at once.
  template <class T>
  T* Add(const char* subType, Point at, std::vector<Point> supports) {
    T* o = new T();
    o->id = nextId_++;
    o->typeKey = ObjectTypeKey::building;
    o->subTypeKey = HashString(subType);
    o->position = {f32(at.x), f32(at.y)};
    o->supportsAmount = i32(supports.size());
    for (size_t i = 0; i < supports.size(); ++i) o->supports[i] = supports[i];
    map.AddObject(o);
    return o;
  }

  Map::cObject* AddObstacle(Point centre, Point half) {
    Map::cObject* o = Add<Map::cObject>("rock", centre, {{0, 0}});
    o->obstacleXS = half.x;
    o->obstacleYS = half.y;
    o->SetFlag(Obstacle, true);
    map.SetObstacleCells(o->id, true);
    return o;
  }

  // The map is declared before the finder, which takes its address, and is therefore also
  // destroyed after it.
  cMap map;
  cPathFinder finder{&map};
  Building* barn = nullptr;
  Building* gate = nullptr;
  i32 nextId_ = 1;
};

TEST_F(PathObjects, BestSupportPointIsNearestByPath) {
  // Support 0 lies beyond the wall's far side, support 1 is farther as the crow flies but
  // near by path, support 2 is on the terrain.
  Building* mill = Add<Building>("sawMill", {300, 100}, {{230, 20}, {-60, 80}, {205, 0}});
  EXPECT_EQ(finder.FindBestSupportPoint(mill, barn, kPathMaskAll), 1);
  Path path;
  finder.FindPathToObject(path, barn, mill);
  ASSERT_GT(path.Count(), 1);
  EXPECT_EQ(path.At(0), (Point{205, 325}));
  // Support 1 lies at (300 - 60, 100 + 80) = (240, 180), in cell (24, 18), whose centre is (245,
  // 185).
  EXPECT_EQ(path.At(path.Count() - 1), (Point{245, 185}));
  // Measured from the barn's position, not from its support point.
  EXPECT_EQ(finder.PathLengthToObject(barn, mill, kPathMaskAll), finder.PathLength({200, 300}, {240, 180}, 3));
  // The barn's support point is two cells below its position, so a length measured from there
  // comes out different.
  EXPECT_NE(finder.PathLengthToObject(barn, mill, kPathMaskAll), finder.PathLength({200, 320}, {240, 180}, 3));
}

TEST_F(PathObjects, MissingOrUnreachableObjects) {
  Building* far = Add<Building>("sawMill", {800, 300}, {{0, 0}, {0, 30}});
  map.SetObstacleCells(gate->id, true);
  EXPECT_EQ(finder.FindBestSupportPoint(far, barn, kPathMaskAll), -1);
  EXPECT_EQ(finder.PathLengthToObject(barn, far, kPathMaskAll), -1);
  EXPECT_EQ(finder.PathLengthToObject(nullptr, far, kPathMaskAll), -1);
  EXPECT_EQ(finder.PathLengthToObject(barn, nullptr, kPathMaskAll), -1);
  EXPECT_EQ(finder.FindBestSupportPoint(far, nullptr, kPathMaskAll), -1);
  Path path;
  // A point is put in first to show that a failed search empties the path it was given.
  path.Append({1, 1});
  EXPECT_EQ(finder.FindPathToObject(path, barn, far).Count(), 0);
  // With a mask of terrain alone, obstacle cells can be walked through. Both supports are then in
  // reach, and the first is the nearer one.
  EXPECT_EQ(finder.FindBestSupportPoint(far, barn, CellFlagTerrain), 0);  // the gate is no wall
}

TEST_F(PathObjects, BlockersOfTheWayToAnObject) {
  Building* far = Add<Building>("sawMill", {800, 300}, {{0, 0}, {0, 30}});
  Map::cObject* rock = AddObstacle({150, 300}, {15, 15});
  BlockerList blockers;
  finder.FindPathsToSupportPoints(barn, far, &blockers);
  // Each id appears once, although each obstacle covers many cells, and the order of the list is
  // checked as well.
  EXPECT_EQ(std::vector<i32>(blockers.begin(), blockers.end()), (std::vector<i32>{rock->id, gate->id}));
  // A null start object or a null list is ignored, and the blockers found before stay as they
  // were.
  finder.FindPathsToSupportPoints(nullptr, far, &blockers);
  finder.FindPathsToSupportPoints(barn, far, nullptr);
  EXPECT_EQ(blockers.Count(), 2);
}

TEST_F(PathObjects, WaitingBuildingsBecomeReachableWhenTheGateGoes) {
  Building* mill = Add<Building>("sawMill", {800, 300}, {{0, 30}});
  Building* farm = Add<Building>("grainFarm", {700, 600}, {{0, 30}, {30, 0}});
  Building* near = Add<Building>("weavery", {100, 600}, {{0, 30}});
  Building* gone = Add<Building>("quarry", {900, 100}, {{0, 30}});
  for (Map::cObject* o : std::vector<Map::cObject*>{mill, farm, near, gone}) finder.AddWaiting(o);
  finder.WaitingList().Append(99);  // no such object
  map.RemoveObject(gone->id);
  finder.RecheckWaiting();
  EXPECT_EQ(near->reached, 1);
  EXPECT_EQ(gone->reached, 0);
  // Of five entries, near was reached, while gone and the unknown id 99 were dropped. mill and
  // farm are still behind the gate.
  EXPECT_EQ(finder.WaitingList().Count(), 2);
  // Clearing an unrelated obstacle re-checks too, and still nothing is reached.
  Map::cObject* rock = AddObstacle({150, 600}, {8, 8});
  map.RemoveObject(rock->id);
  EXPECT_EQ(finder.WaitingList().Count(), 2);
  // No RecheckWaiting call follows: removing the obstacle triggers the check by itself.
  map.RemoveObject(gate->id);
  EXPECT_EQ(mill->reached, 1);
  EXPECT_EQ(farm->reached, 1);
  EXPECT_EQ(near->reached, 1);
  EXPECT_EQ(finder.WaitingList().Count(), 0);
}

TEST_F(PathObjects, NoBaseObjectChecksNothing) {
  Building* near = Add<Building>("weavery", {100, 600}, {{0, 30}});
  finder.AddWaiting(near);
  finder.SetBaseObject(nullptr);
  finder.RecheckWaiting();
  EXPECT_EQ(near->reached, 0);
  finder.SetBaseObject(barn);
  map.RemoveObject(barn->id);  // a base on its way out is none
  finder.RecheckWaiting();
  EXPECT_EQ(near->reached, 0);
  // Without a usable base the check leaves the list alone, so the building can still be reached
  // later.
  EXPECT_EQ(finder.WaitingList().Count(), 1);
}

TEST_F(PathObjects, FinishLoadNamesTheBarnAndChecksTheOthers) {
  cMap loaded;
  cPathFinder grid{&loaded};
  cBinaryStream none;
  grid.ReadGrid(none, 1024, 768);
  loaded.SetPathFinder(&grid);
  auto add = [&](const char* subType, i32 id, Point at) {
    Building* o = new Building();
    o->id = id;
    o->typeKey = ObjectTypeKey::building;
    o->subTypeKey = HashString(subType);
    o->position = {f32(at.x), f32(at.y)};
    loaded.AddObject(o);
    return o;
  };
  // The mill is added before the barn, when there is no base to measure from, so reachability can
  // only be settled once loading finishes.
  Building* mill = add("sawMill", 1, {600, 300});
  Building* barnObject = add("barn", 2, {100, 100});
  Building* walled = add("school", 3, {500, 500});
  Map::cObject* ring = new Map::cObject();
  ring->id = 4;
  ring->position = {500.0f, 500.0f};
  ring->obstacleXS = 30;
  ring->obstacleYS = 30;
  // SetObstacleCells is not called for this object; loading has to block its cells before the
  // buildings are checked.
  ring->SetFlag(Obstacle, true);
  loaded.AddObject(ring);
  loaded.FinishLoad();
  EXPECT_EQ(grid.BaseObjectId(), barnObject->id);
  EXPECT_EQ(mill->reached, 1);
  EXPECT_EQ(barnObject->reached, 0);
  EXPECT_EQ(walled->reached, 0);  // stands on the obstacle's cells
  ASSERT_EQ(grid.WaitingList().Count(), 1);
  EXPECT_EQ(grid.WaitingList().At(0), walled->id);
}

// Removing a frees the cells 29 to 31 of row 40, and every remaining obstacle that touches them
// must then be blocked again. The neighbours have to be found by shared cells, not by shared
// pixels: a ends at x = 318, where c begins, yet both stand in cell 31. Had c been passed over,
// that cell would have gone to b or become free.
TEST_F(PathObjects, OverlappingObstaclesStayBlocked) {
  // a covers cells 29 to 31 of row 40; b overlaps it; c shares cell 31 with it without sharing
  // a pixel; d overlaps it but is on its way out; e stands apart.
  Map::cObject* a = AddObstacle({304, 405}, {14, 5});
  Map::cObject* b = AddObstacle({310, 410}, {5, 5});
  Map::cObject* c = AddObstacle({324, 405}, {6, 5});
  Map::cObject* d = AddObstacle({295, 405}, {5, 5});
  Map::cObject* e = AddObstacle({600, 600}, {10, 10});
  d->SetFlag(RemoveMe, true);
  // c was added last of those covering this cell, so it is the owner.
  EXPECT_EQ(finder.CellBlockingId(31, 40), c->id);
  map.RemoveObject(a->id);
  EXPECT_EQ(finder.CellFlags(29, 40), 0);  // only a and the leaving d stood here
  EXPECT_EQ(finder.CellBlockingId(29, 40), -1);
  EXPECT_EQ(finder.CellBlockingId(30, 40), b->id);
  EXPECT_EQ(finder.CellBlockingId(31, 40), c->id);
  EXPECT_EQ(finder.CellBlockingId(32, 40), c->id);
  EXPECT_EQ(finder.CellBlockingId(31, 41), b->id);
  EXPECT_EQ(finder.CellFlags(31, 41), CellFlagObstacle);
  EXPECT_EQ(finder.CellBlockingId(60, 60), e->id);
  // The walks are searched anew: through the freed cell, and not onto b.
  Path path;
  EXPECT_GT(finder.FindPath(path, {200, 405}, {295, 405}, kPathMaskAll, nullptr).Count(), 0);
  // The goal lies in cell (31, 41), which b still blocks.
  EXPECT_EQ(finder.FindPath(path, {200, 405}, {312, 412}, kPathMaskAll, nullptr).Count(), 0);
}

struct OrdinaryCase {
  const char* subType;
  bool ordinary;
};

// The whole name is compared, with case: "Barn" and "barnWorkers" do not match "barn" and count as
// ordinary. A null object does not.
TEST(IsOrdinaryBuilding, Table) {
  const OrdinaryCase cases[] = {{"barn", false},    {"school", false}, {"factory", false}, {"hospital", false},
                                {"sawMill", true},  {"Barn", true},    {"", true},         {"barnWorkers", true}};
  for (const OrdinaryCase& c : cases) {
    Map::cObject o;
    o.subTypeKey = HashString(c.subType);
    EXPECT_EQ(IsOrdinaryBuilding(&o), c.ordinary) << c.subType;
  }
  EXPECT_FALSE(IsOrdinaryBuilding(nullptr));
}

}  // namespace
