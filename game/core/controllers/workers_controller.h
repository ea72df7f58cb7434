#pragma once
// The level's crew of workers and every decision about who goes where: the crew made in the
// barn, the nearest free worker picked for an operation, walks planned out (reserving boats on
// the way) and home, the fog cleared around each worker, and the end-of-level celebrations.
// Workers belong to the level map; the controller keeps only their ids.
#include "engine/sys/types.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/events/observer.h"
#include "game/core/util/fixed_string.h"
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"
#include "game/core/controllers/worker_paths.h"

namespace Map {
class cObject;
class cPerson;
}  // namespace Map

namespace Game {

class cWorkersController final : public cObserver, public cOperationWorkers {
public:
  static constexpr const char* kPersonsFile = "data/person/persons.ini";
  static constexpr const char* kSkinPrefix = "Worker";
  static constexpr i32 kEndSkin = 2;
  static constexpr i32 kFogRadius = 75;
  static constexpr i32 kCelebrationAttempts = 10;
  static constexpr i32 kCelebrationSpreadX = 50;
  static constexpr i32 kCelebrationSpreadY = 100;
  static constexpr i32 kRecallSpread = 20;

  cWorkersController() = default;
  cWorkersController(const cWorkersController&) = delete;
  cWorkersController& operator=(const cWorkersController&) = delete;

  // EventWorkerArrived: a celebrant that has arrived celebrates.
  void OnEvent(const cGameEvent& event) override;

  // The section of "data/person/persons.ini" new workers are built from; a name of 100 bytes
  // or more is refused (logged) and leaves the skin empty.
  void SetSkin(const char* section);
  const char* Skin() const { return skinSection_.Text(); }
  void SetLevelNumber(i32 level) { levelNumber_ = level; }
  i32 LevelNumber() const { return levelNumber_; }
  bool IsLocked() const { return locked_; }
  void SetReturnIdleWorkers(bool on) { returnIdleWorkers_ = on; }

  i32 GetWorkerCount() const override { return workers_.Count(); }
  i32 GetWorkerId(i32 i) const override { return workers_.At(i); }
  // Crew member i, null when gone.
  Map::cPerson* GetWorker(i32 i) const;
  // The id as a worker of the level map, null otherwise.
  static Map::cPerson* FindPerson(i32 id);
  // The level map's first building "barn".
  static Map::cObject* FindBarn();
  // Idle, in a timed stay, or walking home on an idle return outside a boat.
  static bool IsWorkerFree(const Map::cPerson& worker);

  // A hidden worker of the current skin at the point, added to the map with its child icons;
  // registered ones join the crew in the barn. Null without a map, a factory or a worker.
  Map::cPerson* CreateWorker(Point position, bool registered);
  // A registered worker at the barn's entrance.
  void SpawnWorkerAtBarn() override;
  i32 CreateWorkerAt(Point position, bool registered) override;
  i32 CountFreeWorkers(bool onlyAtBarn) const override;
  bool IsReachableFromBarn(i32 objectId, bool requireFreeBoats) const override;

  // End of the level.
  void SendWorkerOutToCelebrate(i32 workerId);
  void CelebrateAll();
  void SendAllWorkersTo(i32 targetId);
  void ChangeWorkerSkin(i32 workerId);

  void Update(i32 dt);

  // What the operation records ask.
  i32 DispatchNearestWorker(i32 objectId, i32 walkAction, bool onlyAtBarn) override;
  i32 DispatchBoatWorker(i32 objectId, i32 walkAction) override;
  bool IsPerson(i32 workerId) override { return FindPerson(workerId) != nullptr; }
  void StartWork(i32 workerId, i32 workAction, i32 duration) override;
  void SetAction(i32 workerId, i32 action) override;
  cResourceAmount GetCargo(i32 workerId) override;
  void SetCargo(i32 workerId, const cResourceAmount& cargo) override;
  FloatPoint GetPosition(i32 workerId) override;
  bool SendWorker(i32 workerId, i32 targetId, i32 walkAction, f32 speed) override;
  bool SendWorkerHome(i32 workerId, i32 walkAction, bool idleReturn) override;
  void StayFor(i32 workerId, i32 ms) override;

private:
  // Celebrating where it stands: WorkerCelebrating, a joy row drawn, shown.
  static void CelebrateInPlace(Map::cPerson& worker);
  bool IsCelebrant(i32 id) const { return celebrants_.IndexOf(id) >= 0; }

  bool locked_ = false;
  bool returnIdleWorkers_ = true;
  cSmallVector<i32, 10> workers_;
  cSmallVector<i32, 10> boatWorkers_;
  cSmallVector<i32, 5> celebrants_;
  cFixedString<100> skinSection_;
  i32 levelNumber_ = 0;
};

// The level's controller: null outside a level. While it lives it is also gOperationWorkers.
extern cWorkersController* gWorkersController;
// "Worker" followed by skin + 1: the skin section of a level's balance value.
cFixedString<100> WorkerSkinSection(i32 skin);
// Level-load stage 1: a new controller building its workers from the skin section.
void CreateWorkersController(const char* skinSection);
void DeleteWorkersController();

}  // namespace Game
