/*
 * Checks how a cMap keeps its objects: draw order, picking, lookups, removal, obstacle blocking,
 * the end of a load, clearing and the shock wave. Probes log or count the calls the map makes on
 * them, while the fixture's event collector and recording path finder capture what the map tells
 * the outside. A test hands probes to a map, drives it with Update, Draw or a single call, and
 * compares ids in array order. That order is insertion order until a sort happens, so expected
 * lists depend on which calls came before. The free query functions take no map and read
 * gLevelMap, so tests using them install their own map first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/core/util/object_type_keys.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/util/allocator.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/core/map_queries.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

namespace F = Map::ObjectFlags;
using Map::cObject;

// An object that records what the container asks of it.
struct Probe : cObject {
  // Every hook is optional: with a null log, an empty onUpdate or a null destroyed pointer, that
  // piece of recording is simply skipped.
  std::vector<std::string>* log = nullptr;
  std::function<bool(Probe&)> onUpdate;
  f32 height = 0.0f;
  // Points at a counter owned by the test. The destructor writes through it, so the counter has to
  // outlive the probe.
  int* destroyed = nullptr;
  cMapDrawContext lastDraw;
  int draws = 0, debugDraws = 0;

  ~Probe() override {
    if (destroyed != nullptr) ++*destroyed;
  }
  bool Update(i32 dt) override {
    if (log != nullptr) log->push_back("update " + std::to_string(id));
    const bool ask = onUpdate ? onUpdate(*this) : false;
    // The base call stands on the left of || so that it runs even when the hook asks for removal;
    // swapped round, short-circuiting would skip it. A true result from either side asks the map
    // to remove the object.
    return cObject::Update(dt) || ask;
  }
  void PostLoadInit() override {
    if (log != nullptr) log->push_back("post " + std::to_string(id));
  }
  void Draw(const cMapDrawContext* c) override {
    // Copied by value, so a test can read the offsets after the map's Draw has returned.
    lastDraw = *c;
    ++draws;
  }
  void DrawDebug(const cMapDrawContext*) override { ++debugDraws; }
  f32 GetSurfaceHeight(Point) override { return height; }
};

// Makes a heap object with its flags untouched. Once added it belongs to the map, which deletes it
// on removal, so a test must not use the pointer after a purge or a Clear.
Probe* MakeProbe(i32 id, f32 x, f32 y, i32 layer = 0) {
  auto* p = new Probe();
  p->id = id;
  p->position = {x, y};
  p->layer = layer;
  return p;
}

// Reads the ids in array order, which makes a sort or a removal visible as a plain list.
std::vector<i32> Ids(const cMap& map) {
  std::vector<i32> ids;
  for (i32 i = 0; i < map.Count(); ++i) ids.push_back(map.At(i)->id);
  return ids;
}

// Sets each word together with its hash, since lookups may go by either one; the two must stay in
// step.
void SetWords(cObject* o, const char* type, const char* subType) {
  o->type.Append(type);
  o->typeKey = HashString(type);
  o->subType.Append(subType);
  o->subTypeKey = HashString(subType);
}

// The level map while it lives.
struct ScopedLevelMap {
  cMap map;
  // Member initialisers run before the constructor body, so this holds the previous pointer and
  // not the address of map.
  cMap* saved = gLevelMap;
  ScopedLevelMap() { gLevelMap = &map; }
  // The destructor body runs before map itself is destroyed, so the global stops pointing at it in
  // time.
  ~ScopedLevelMap() { gLevelMap = saved; }
};

TEST(MapContainer, DrawOrderIsVisibleFirstThenLayerYXAndId) {
  cMap map;
  map.AddObject(MakeProbe(1, 50, 10.6f));        // y 11
  map.AddObject(MakeProbe(2, 50, 10.4f));        // y 10
  map.AddObject(MakeProbe(3, 40, 10.4f));        // same y, lower x
  map.AddObject(MakeProbe(9, 40, 10.4f));        // same y and x: by id
  map.AddObject(MakeProbe(4, 0, 0, 5));          // higher layer
  map.AddObject(MakeProbe(5, 0, 0, -3));         // lower layer
  cObject* hidden = MakeProbe(6, 0, 0, -9);
  hidden->SetHidden(true);
  map.AddObject(hidden);
  map.AddObject(MakeProbe(7, 40, 10.4f));
  map.SortDrawOrder();
  EXPECT_EQ(Ids(map), (std::vector<i32>{5, 3, 7, 9, 2, 1, 4, 6}));
}

// Both objects cover the picked point, and the one on layer 10 is later in draw order, so it wins
// unless the filter rejects it. An expected id of 0 stands for no object found.
TEST(MapContainer, PickTakesTheTopmostThatPassesTheFilter) {
  cMap map;
  cObject* below = MakeProbe(1, 100, 100, 0);
  cObject* above = MakeProbe(2, 100, 100, 10);
  for (cObject* o : {below, above}) {
    o->boundXS = 20;
    o->boundYS = 20;
    map.AddObject(o);
  }
  map.SortDrawOrder();
  // Filter bits combine as requirements. With filter 0 even a hidden object is picked; with
  // Operable alone and no operable object, nothing is.
  struct Case {
    u32 hiddenAbove, operableBelow, pickableAbove;
    u32 filter;
    i32 expect;
  } cases[] = {
      {0, 0, 1, 0, 2}, {1, 0, 1, 0, 2}, {1, 0, 1, PickFilter::SkipHidden, 1},
      {0, 1, 1, PickFilter::Operable, 1}, {0, 0, 1, PickFilter::Operable, 0},
      {0, 0, 0, PickFilter::Pickable, 1}, {0, 1, 0, PickFilter::Operable | PickFilter::Pickable | 1, 1},
  };
  for (const Case& c : cases) {
    above->SetFlag(F::Hidden, c.hiddenAbove != 0);
    below->SetFlag(F::Operable, c.operableBelow != 0);
    above->SetFlag(F::Pickable, c.pickableAbove != 0);
    below->SetFlag(F::Pickable, true);
    const cObject* picked = map.Pick({105, 95}, c.filter);
    EXPECT_EQ(picked != nullptr ? picked->id : 0, c.expect) << "filter " << c.filter;
  }
  // The bound reaches 20 px to each side of x = 100, and 120 itself is already outside.
  EXPECT_EQ(map.Pick({120, 100}, 0), nullptr);  // on the edge
}

TEST(MapContainer, AddSendsItsEventAndTakesTheDebugSwitches) {
  maptest::LevelEvents level({EventObjectAdded});
  cMap map;
  // A null object yields -1 and sends no event, as the count of one event below confirms.
  EXPECT_EQ(map.AddObject(nullptr), -1);
  SetDebugSwitch(DebugSwitch::Game_Map_Show_Object_Bound, 1);
  SetDebugSwitch(DebugSwitch::Game_Map_Show_Object_Id, 1);
  cObject* o = MakeProbe(12, 0, 0);
  o->debugBits = 2;
  EXPECT_EQ(map.AddObject(o), 12);
  // Turning the switches off before checking shows that the bits were taken at the moment of
  // adding, and keeps the switches from affecting later tests.
  SetDebugSwitch(DebugSwitch::Game_Map_Show_Object_Bound, 0);
  SetDebugSwitch(DebugSwitch::Game_Map_Show_Object_Id, 0);
  EXPECT_EQ(o->debugBits, Map::ObjectDebugBits::ShowBound | Map::ObjectDebugBits::ShowId);
  ASSERT_EQ(level.events.size(), 1u);
  EXPECT_EQ((std::vector<i32>{level.events[0].objectId, level.events[0].secondId, level.events[0].resource}),
            (std::vector<i32>{12, -1, 12}));
}

TEST(MapContainer, RemovalTakesTheChildrenAndEndsAtACycle) {
  maptest::LevelEvents level({EventObjectRemoved});
  maptest::RecordingFinder finder;
  cMap map;
  map.SetPathFinder(&finder);
  int destroyed = 0;
  // Rising y values keep the sorted order equal to the order of adding, which the expected event
  // list relies on.
  auto add = [&](i32 id, i32 parent, f32 y) {
    Probe* p = MakeProbe(id, 0, y);
    p->parentId = parent;
    p->destroyed = &destroyed;
    map.AddObject(p);
    return p;
  };
  Probe* parent = add(1, -1, 0);
  add(2, 1, 1);
  add(3, 2, 2);
  // Objects 4 and 5 name each other as parent, so a walk down the children would not end without a
  // check for those already marked.
  Probe* x = add(4, 5, 10);
  add(5, 4, 20);
  Probe* keep = add(6, -1, 30);
  parent->SetFlag(F::Obstacle, true);
  parent->obstacleXS = 5;
  parent->obstacleYS = 5;

  parent->Kill();
  x->Kill();
  map.Update(25);
  std::vector<i32> removed;
  for (const cGameEvent& e : level.events) removed.push_back(e.objectId);
  // 1 takes 2 and 3 with it, 4 marks 5 and stops at the cycle; each child reached again later
  // in the pass reports once more.
  EXPECT_EQ(removed, (std::vector<i32>{1, 2, 3, 2, 3, 4, 5, 5}));
  EXPECT_EQ(Ids(map), (std::vector<i32>{6}));
  // Eight events but five destructions: a repeated report doesn't destroy an object twice.
  EXPECT_EQ(destroyed, 5);
  // Only object 1 carries the Obstacle flag, so its cells alone are released. Its square of 5 px
  // to each side of (0, 0) is cut at the map's edge to 0..5.
  ASSERT_EQ(finder.blocks.size(), 1u);
  EXPECT_EQ(finder.blocks[0].id, 1);
  EXPECT_FALSE(finder.blocks[0].block);
  EXPECT_EQ(finder.blocks[0].rect, (cMapRect{0, 0, 5, 5}));

  map.RemoveObject(77);  // not in the map: the event only
  EXPECT_EQ(level.events.back().objectId, 77);
  EXPECT_FALSE(keep->Has(F::RemoveMe));
}

// The pass must cope with the array growing under it. Object 9 is appended while object 1 updates,
// so it runs after object 2 in the same pass; its y of -50 puts it first only once the array is
// sorted. Object 2 is gone by the end because its Update returned true.
TEST(MapContainer, ObjectsAddedDuringThePassAreUpdatedInIt) {
  cMap map;
  std::vector<std::string> log;
  Probe* spawner = MakeProbe(1, 0, 0);
  spawner->log = &log;
  spawner->onUpdate = [&map, &log](Probe& self) {
    // Without this check the spawner would add another object 9 on each further update.
    if (map.FindObject(9) == nullptr) {
      Probe* late = MakeProbe(9, 0, -50);  // drawn first once sorted
      late->log = &log;
      map.AddObject(late);
    }
    (void)self;
    return false;
  };
  Probe* second = MakeProbe(2, 0, 10);
  second->log = &log;
  second->onUpdate = [](Probe&) { return true; };  // asks to be removed
  map.AddObject(spawner);
  map.AddObject(second);
  map.Update(25);
  EXPECT_EQ(log, (std::vector<std::string>{"update 1", "update 2", "update 9"}));
  EXPECT_EQ(Ids(map), (std::vector<i32>{9, 1}));
}

TEST(MapContainer, AnimationsAndIdleSkipObjectsMarkedForRemoval) {
  struct Counter : cObject {
    int animations = 0, idles = 0;
    void UpdateAnimation(i32) override { ++animations; }
    void UpdateIdle(i32) override { ++idles; }
  };
  cMap map;
  auto* live = new Counter();
  auto* gone = new Counter();
  gone->SetFlag(F::RemoveMe, true);
  map.AddObject(live);
  map.AddObject(gone);
  map.UpdateAnimations(25);
  map.UpdateIdle(25);
  EXPECT_EQ((std::vector<int>{live->animations, live->idles, gone->animations, gone->idles}),
            (std::vector<int>{1, 1, 0, 0}));
}

// The map's own lookups and the resumable queries are checked on the same four buildings. A query
// remembers its position, so calling the same function again continues behind the last hit and
// ends with null.
TEST(MapContainer, LookupsByIdTypeAndTag) {
  ScopedLevelMap level;
  cMap& map = level.map;
  cObject* barn = MakeProbe(1, 0, 0);
  SetWords(barn, "building", "barn");
  barn->SetName("Barn");
  cObject* mill = MakeProbe(2, 0, 0);
  SetWords(mill, "building", "sawMill");
  cObject* school = MakeProbe(3, 0, 0);
  SetWords(school, "building", "school");
  cObject* farm = MakeProbe(4, 0, 0);
  SetWords(farm, "building", "cowFarm");
  farm->parentId = 1;
  for (cObject* o : {barn, mill, school, farm}) map.AddObject(o);

  EXPECT_EQ(map.FindObject(-1), nullptr);
  EXPECT_EQ(map.FindObject(3), school);
  EXPECT_EQ(map.FindObject(30), nullptr);
  EXPECT_EQ(map.FindObjectOfType("building", "sawMill"), mill);
  EXPECT_EQ(map.FindObjectOfType("building", ""), nullptr);
  EXPECT_EQ(map.FindObjectOfType("", "barn"), nullptr);
  EXPECT_EQ(map.FindObjectByTag(HashString("Barn")), barn);
  EXPECT_EQ(map.FindObjectByTag(HashString("Nobody")), nullptr);

  std::vector<i32> all, ordinary, children;
  cMapObjectQuery q = MakeTypeQuery("building", "");
  for (cObject* o = FindNextObjectOfType(q); o != nullptr; o = FindNextObjectOfType(q)) all.push_back(o->id);
  // An exhausted query stands at the end of the array, so further calls keep finding nothing.
  EXPECT_EQ(q.next, map.Count());
  q = MakeTypeQuery("building", nullptr);
  // The barn and the school are passed over, leaving the saw mill and the cow farm.
  for (cObject* o = FindNextOrdinaryBuilding(q); o != nullptr; o = FindNextOrdinaryBuilding(q)) ordinary.push_back(o->id);
  cMapChildQuery c{1, 0};
  for (cObject* o = FindNextChildObject(c); o != nullptr; o = FindNextChildObject(c)) children.push_back(o->id);
  EXPECT_EQ(all, (std::vector<i32>{1, 2, 3, 4}));
  EXPECT_EQ(ordinary, (std::vector<i32>{2, 4}));
  EXPECT_EQ(children, (std::vector<i32>{4}));
  cMapObjectQuery farms = MakeTypeQuery("building", "cowFarm");
  EXPECT_EQ(FindNextObjectOfType(farms), farm);
  EXPECT_EQ(FindNextObjectOfType(farms), nullptr);
}

// The look-up by id follows every way into and out of the array; an id that two objects hold
// finds the first of them in the array's order, as a search would.
TEST(MapContainer, FindObjectFollowsAddsPurgesDetachesAndSharedIds) {
  maptest::LevelEvents level;
  cMap map;
  Probe* one = MakeProbe(1, 0, 0);
  Probe* two = MakeProbe(2, 0, 0);
  Probe* lower = MakeProbe(5, 0, 10);
  Probe* upper = MakeProbe(5, 0, 0);
  for (Probe* o : {one, two, lower, upper}) map.AddObject(o);
  // Allocated while two is still alive, so the addresses differ and a stale entry for id 2 can't
  // pass for the new object.
  Probe* again = MakeProbe(2, 0, 0);
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::pair<i32, const cObject*>> found;
  };
  // The steps build on each other and must run in this order. Adding leaves lower ahead of upper,
  // and sorting reverses them because y 0 comes before y 10. A removed object can still be found
  // until the purge, and detaching one holder of id 5 exposes the other.
  const Step steps[] = {
      {"added", [] {}, {{1, one}, {2, two}, {5, lower}, {3, nullptr}, {-1, nullptr}}},
      {"sorted: the upper one first", [&] { map.SortDrawOrder(); }, {{5, upper}, {1, one}}},
      {"marked for removal", [&] { map.RemoveObject(2); }, {{2, two}}},
      {"purged", [&] { map.PurgeRemoved(); }, {{2, nullptr}, {1, one}, {5, upper}}},
      {"the id again", [&] { map.AddObject(again); }, {{2, again}}},
      {"the first holder of 5 detached", [&] { map.DetachObject(5); }, {{5, lower}, {1, one}}},
      {"the last holder of 5 detached", [&] { map.DetachObject(5); }, {{5, nullptr}, {2, again}}},
      {"cleared", [&] { map.Clear(); }, {{1, nullptr}, {2, nullptr}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    for (const auto& [id, object] : step.found) EXPECT_EQ(map.FindObject(id), object) << "id " << id;
  }
}

// The rectangle is position plus offset, extended by the size to each side, then clamped to 1024 x
// 768. For the third case x gives 100 + 3 - 6 = 97 and 100 + 3 + 6 = 109. An object wholly outside
// collapses to an empty rectangle on the border, as the last case shows.
TEST(MapContainer, ObstacleRectanglesAreClampedToTheMap) {
  struct Case {
    FloatPoint at;
    i32 dx, dy, xs, ys;
    cMapRect rect;
  } cases[] = {
      {{5, 760}, 0, 0, 20, 20, {0, 740, 25, 768}},
      {{1030, -10}, 0, 0, 10, 10, {1020, 0, 1024, 0}},
      {{100.5f, 200.5f}, 3, -4, 6, 7, {97, 189, 109, 203}},
      {{-50, 900}, 0, 0, 5, 5, {0, 768, 0, 768}},
  };
  maptest::RecordingFinder finder;
  cMap map;
  map.SetPathFinder(&finder);
  i32 id = 1;
  for (const Case& c : cases) {
    cObject* o = MakeProbe(id, c.at.x, c.at.y);
    o->obstacleX = c.dx;
    o->obstacleY = c.dy;
    o->obstacleXS = c.xs;
    o->obstacleYS = c.ys;
    map.AddObject(o);
    map.SetObstacleCells(id, true);
    ASSERT_EQ(finder.blocks.size(), size_t(id));
    EXPECT_EQ(finder.blocks.back().rect, c.rect) << "case " << id;
    EXPECT_TRUE(finder.blocks.back().block);
    ++id;
  }
  // Neither the id -1 nor an unknown id reaches the path finder, so the count stays at four.
  map.SetObstacleCells(-1, true);
  map.SetObstacleCells(99, true);
  EXPECT_EQ(finder.blocks.size(), 4u);
  cMap noFinder;
  cObject* o = MakeProbe(1, 0, 0);
  noFinder.AddObject(o);
  noFinder.SetObstacleCells(1, true);  // nothing to block
}

// FinishLoad sorts first, so the blocking, the post-load calls and the waiting list all follow y:
// 5, 2, 3, 1, 4. The rock is blocked but isn't handed over as a building.
TEST(MapContainer, FinishingALoadBlocksInitialisesAndHandsTheBuildingsOver) {
  ScopedLevelMap level;
  maptest::RecordingFinder finder;
  cMap& map = level.map;
  map.SetPathFinder(&finder);
  std::vector<std::string> log;
  auto add = [&](i32 id, f32 y, const char* type, const char* subType, bool obstacle) {
    Probe* p = MakeProbe(id, 0, y);
    SetWords(p, type, subType);
    p->SetFlag(F::Obstacle, obstacle);
    p->log = &log;
    map.AddObject(p);
  };
  add(1, 30, "building", "sawMill", true);
  add(2, 10, "building", "barn", false);
  add(3, 20, "simple", "rock", true);
  add(4, 40, "building", "barn", false);
  add(5, 5, "building", "quarry", false);
  map.FinishLoad();
  std::vector<i32> blocked;
  for (const auto& b : finder.blocks) blocked.push_back(b.id);
  EXPECT_EQ(blocked, (std::vector<i32>{3, 1}));  // in draw order
  EXPECT_EQ(log, (std::vector<std::string>{"post 5", "post 2", "post 3", "post 1", "post 4"}));
  // Barns 2 and 4 both qualify as the base; the later one in draw order replaces the earlier.
  EXPECT_EQ(finder.baseId, 4);  // the last barn
  // Buildings other than barns go on the waiting list, whether they are obstacles or not.
  EXPECT_EQ(finder.waiting, (std::vector<i32>{5, 1}));
  EXPECT_EQ(finder.rechecks, 1);

  cMap alone;  // no finder: post-load only
  alone.AddObject(MakeProbe(1, 0, 0));
  alone.FinishLoad();
}

// The removal flags decide how an object ends: deleted from the heap, destructed where it lies, or
// left alone. Deleting an object placed in the arena would hand the heap memory it didn't
// allocate.
TEST(MapContainer, ClearDestroysArenaObjectsInPlaceAndDeletesHeapOnes) {
  maptest::LevelEvents level;
  int destroyed = 0;
  cArenaAllocator arena(cArenaAllocator::kLevelBlockSize, 16);
  cMap map;
  auto* onArena = new (arena.Alloc(sizeof(Probe))) Probe();
  onArena->SetFlag(F::DeleteOnRemove, false);
  onArena->destroyed = &destroyed;
  auto* onHeap = MakeProbe(2, 0, 0);
  onHeap->destroyed = &destroyed;
  level.dispatcher.Subscribe(EventGameOver, onHeap);
  level.dispatcher.Subscribe(EventGameOver, onArena);
  auto* kept = new Probe();  // neither bit: the fog's way
  kept->SetFlag(F::DeleteOnRemove | F::DestructOnRemove, false);
  kept->destroyed = &destroyed;
  map.AddObject(onArena);
  map.AddObject(onHeap);
  map.AddObject(kept);
  EXPECT_EQ(map.DetachObject(-1), -1);
  EXPECT_EQ(map.DetachObject(55), -1);
  map.Clear();
  // The arena and heap probes are destroyed, while kept survives and remains the test's to delete.
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(map.Count(), 0);
  // Both subscribers are gone from the list, so a later event can't reach a destroyed object.
  EXPECT_EQ(level.dispatcher.GetList(EventGameOver).Count(), 0);
  delete kept;
}

// The returned index lets a forward loop step on to the element that moved into the gap. Object 2
// sits at index 1 and gives 0; object 1 at index 0 gives -1, the same value as for an id that
// isn't found.
TEST(MapContainer, DetachGivesTheIndexBeforeTheObject) {
  cMap map;
  for (i32 id = 1; id <= 3; ++id) map.AddObject(MakeProbe(id, 0, f32(id)));
  EXPECT_EQ(map.DetachObject(2), 0);
  EXPECT_EQ(map.DetachObject(1), -1);
  EXPECT_EQ(Ids(map), (std::vector<i32>{3}));
}

TEST(MapContainer, SurfaceHeightComesFromTheFirstVisibleBrokenPath) {
  ScopedLevelMap level;
  auto add = [&](i32 id, f32 height, bool hidden) {
    Probe* p = MakeProbe(id, 100, 100);
    SetWords(p, "brokenPath", "");
    p->boundXS = 10;
    p->boundYS = 10;
    p->height = height;
    p->SetHidden(hidden);
    level.map.AddObject(p);
  };
  // Covers the point and comes first in the array, but isn't a broken path, so its height of 99
  // must not be used.
  Probe* other = MakeProbe(9, 100, 100);
  other->boundXS = other->boundYS = 10;
  other->height = 99.0f;
  level.map.AddObject(other);
  add(1, 7.0f, true);
  add(2, 3.5f, false);
  add(3, 1.0f, false);
  EXPECT_EQ(GetSurfaceHeightAt({100, 100}), 3.5f);
  // The bound ends at 110 exclusive, so the point on its edge has no surface and the height falls
  // back to 0.
  EXPECT_EQ(GetSurfaceHeightAt({110, 100}), 0.0f);
  gLevelMap = nullptr;
  EXPECT_EQ(GetSurfaceHeightAt({100, 100}), 0.0f);
}

TEST(MapContainer, ShockWaveShakesFromThePresentationGeneratorAndRipplesLowLayers) {
  cMap map;
  Probe* near = MakeProbe(1, 100 + 300, 100, 0);       // 300 px from the centre
  Probe* high = MakeProbe(2, 100 + 300, 100, 50);      // same place, layer 50
  Probe* onRing = MakeProbe(3, 100, 100 + 320, 10);    // exactly on the ring at 320 px
  Probe* centre = MakeProbe(4, 100, 100, 0);           // at the centre
  Probe* hidden = MakeProbe(5, 0, 0, 0);
  hidden->SetHidden(true);
  for (Probe* p : {near, high, onRing, centre, hidden}) map.AddObject(p);
  map.StartShockWave({100, 100});
  for (int i = 0; i < 15; ++i) map.Update(25);  // 375 ms: radius 1024 / 1200 x 375 = 320
  // Checked within a tolerance because the radius is a floating-point value.
  EXPECT_NEAR(map.ShockWave().current, 320.0f, 0.01f);
  EXPECT_TRUE(map.ShakeTimer().Has(kTimerFinished));

  map.StartShockWave({100, 100});
  for (int i = 0; i < 14; ++i) map.Update(20);  // 280 ms: radius 238.9, the shake still runs
  // Two generators with the same seed let the test predict the shake. Draw must take y before x,
  // as done here, or the expected pair comes out swapped.
  PresentationRandom().Seed(1234);
  cRandomLcg expect(1234u);
  const u32 game = RandomLcgState();
  map.Draw();
  const i32 dy = expect.RandInt(10) - 5;
  const i32 dx = expect.RandInt(10) - 5;
  // Drawing must leave the game's own random state untouched, so that how often a frame is drawn
  // can't change the simulation.
  EXPECT_EQ(RandomLcgState(), game);
  // d = 300 - 239 = 61: outside the 40 px band, only the shake.
  EXPECT_EQ((std::vector<i32>{near->lastDraw.offsetX, near->lastDraw.offsetY}), (std::vector<i32>{dx, dy}));
  EXPECT_EQ(near->lastDraw.target, &map);

  // With the shake off, whatever offset remains comes from the ripple alone.
  map.SetShakeEnabled(false);
  for (int i = 0; i < 3; ++i) map.Update(20);  // 340 ms: radius 290, d = 300 - 290 = 10
  map.Draw();
  // The object lies to the right of the centre, and the ring has yet to reach it, so it's drawn 1
  // px towards the centre.
  EXPECT_EQ((std::vector<i32>{near->lastDraw.offsetX, near->lastDraw.offsetY}), (std::vector<i32>{-1, 0}));
  // Same place as near, but on layer 50, which the ripple leaves alone.
  EXPECT_EQ((std::vector<i32>{high->lastDraw.offsetX, high->lastDraw.offsetY}), (std::vector<i32>{0, 0}));
  // At distance 0 the ring is 290 px away, far outside the 40 px band.
  EXPECT_EQ((std::vector<i32>{centre->lastDraw.offsetX, centre->lastDraw.offsetY}), (std::vector<i32>{0, 0}));
  EXPECT_EQ(hidden->draws, 0);
  // Debug drawing still reaches a hidden object, once for each of the two Draw calls so far.
  EXPECT_EQ(hidden->debugDraws, 2);

  map.Update(35);  // 375 ms: radius 320, the ring object has d = 0, the near one d = -20
  map.Draw();
  EXPECT_EQ((std::vector<i32>{onRing->lastDraw.offsetX, onRing->lastDraw.offsetY}), (std::vector<i32>{0, 0}));
  // The ring has now passed by 20 px, so the shift turns outward and grows to 2 px.
  EXPECT_EQ((std::vector<i32>{near->lastDraw.offsetX, near->lastDraw.offsetY}), (std::vector<i32>{2, 0}));
}

}  // namespace
