#pragma once
// Worker tests: a small level of their own in a temporary folder made current. A path grid
// drawn as text, the level map with its path finder, a recording dispatcher, the stock, the
// factory, the animation registry on a fake sprite layer and a fake sound port, the workers
// controller and the operations queue; a barn that takes its workers in, and a site that
// workers operate on. Step runs the level's model step over the map, the controller and the
// queue.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/controllers/operations_queue.h"
#include "game/core/controllers/workers_controller.h"
#include "game/core/economy/resource_store.h"
#include "game/map/core/subject_object.h"
#include "game/map/paths/path_finder.h"
#include "game/map/workers/person.h"
#include "support/temp_dir.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/game/map/core/map_fixture.h"

namespace workertest {

// Frames and periods of the test animations.
constexpr i32 kMovePeriod = 700;
constexpr i32 kMoveFrames = 4;
constexpr i32 kRepairFrames = 10;
constexpr i32 kRepairPeriod = 1000;
constexpr i32 kSignPeriod = 400;

// The animations file's elements: the signs, the dust and the workers' rows.
std::vector<std::string> WorldAnimations();

// 30 x 20 free cells (300 x 200 px).
std::vector<std::string> OpenGrid();
// The open grid with a walled pocket of 5 x 5 cells whose first free cell is (left, top): its
// inside cannot be reached from outside.
std::vector<std::string> GridWithPocket(i32 left, i32 top);

// Takes in the workers that arrive at it, as the barn does.
class TestBarn : public Map::cObject {
public:
  void OnEvent(const cGameEvent& event) override;
};

// A site with one operation: the order pays the type's cost and waits for a worker.
class TestSite : public Map::cSubjectObject {
public:
  i32 RequestOperation(bool add) override;
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  bool CanOperate() override { return canOperate; }
  bool NeedsBarnWorker() override { return needsBarnWorker; }
  bool OnOperationDone() override;

  i32 operation = OperationRepair;
  bool canOperate = true;
  bool needsBarnWorker = false;
  int done = 0;
};

class World {
public:
  // The grid's rows; the barn, when placed, at (barnX, barnY) with its entrance 20 px below.
  explicit World(std::vector<std::string> grid = OpenGrid());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Puts an object on the map with the next id, subscribed as map objects of its kind are.
  template <class T>
  T* Add(std::unique_ptr<T> object, Point at) {
    T* raw = object.release();
    Place(raw, at);
    return raw;
  }
  TestBarn* AddBarn(Point at);
  TestSite* AddSite(Point at, i32 woodCost = 0);
  // A worker of the crew in the barn.
  Map::cPerson* SpawnWorker();
  // A worker outside the crew, shown, idle and out of the barn at the point.
  Map::cPerson* LooseWorker(Point at);
  // n model steps of 25 ms.
  void Step(int n = 1);
  // Steps until the predicate holds (at most limit steps); the steps taken, or -1.
  template <class F>
  int StepUntil(F done, int limit = 4000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Step();
    }
    return done() ? limit : -1;
  }
  // The ids of the recorded events, in order, of the ids given (all when empty).
  std::vector<i32> EventIds(std::vector<i32> only = {}) const;
  std::vector<cGameEvent> EventsOf(i32 id) const;
  void ClearEvents() { events.events.clear(); }

  testsupport::TempDir dir;
  animtest::FakeSpriteLayer sprites;
  animtest::FakeSoundPort sounds;
  maptest::LevelEvents events;
  maptest::ScopedFactory factory;
  cResourceStore store;
  cMap* map = nullptr;
  cPathFinder* finder = nullptr;
  TestBarn* barn = nullptr;

private:
  void Place(Map::cObject* object, Point at);
  std::unique_ptr<maptest::ScopedFolder> folder_;
  cResourceStore* savedStore_ = nullptr;
};

}  // namespace workertest
