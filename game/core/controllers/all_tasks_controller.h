#pragma once
// The end of a won level: when the last task is done the operations queue stops and one of three
// closing scenes runs: the workers celebrate while the buildings play their joy, the workers
// change into new clothes first (a level with a clothes task), or they walk to the factory to
// board the vehicle that ended the level. It tells the model which vehicle ended the level and
// holds the model's end back until the clothes celebration has run.
#include "engine/sys/types.h"
#include "game/core/events/observer.h"
#include "game/core/util/timer_counter.h"

namespace Game {

class cAllTaskCompletedController final : public cObserver {
public:
  static constexpr i32 kClothesSkin = 1;
  static constexpr i32 kClothesTimeMs = 20000;
  static constexpr i32 kJoyMs = 1000000;

  cAllTaskCompletedController() = default;
  cAllTaskCompletedController(const cAllTaskCompletedController&) = delete;
  cAllTaskCompletedController& operator=(const cAllTaskCompletedController&) = delete;

  // EventTaskCompleted, EventAllTasksCompleted, EventGameOver, EventBaloonBuilt, EventSledgeBuilt
  // and EventShipBuilt; every other id is ignored.
  void OnEvent(const cGameEvent& event) override;
  // Once per model step: the closing scene, once EventAllTasksCompleted has come.
  void Update(i32 dt);
  // Whether the model may end the level: always without a clothes task, else once every worker
  // of the crew celebrates or the clothes timer has run out.
  bool CanFinish() const;

  bool clothesTask = false;
  bool baloonBuilt = false;
  bool sledgeBuilt = false;
  bool shipBuilt = false;
  bool allDone = false;
  cTimerCounter clothesTimer{0, 0, kTimerFinished};

private:
  bool VehicleBuilt() const { return baloonBuilt || sledgeBuilt || shipBuilt; }
  void OnTaskCompleted(const cGameEvent& event);
  void OnAllTasksDone();
  void BoardVehicle();
  // Every ready building plays its joy silently, after reloading its animations when asked.
  static void CelebrateBuildings(bool reloadAnims);
  // Workers idle in the barn change and come out; other free workers walk home first.
  static void ChangeCrewClothes();
};

// The level's controller: null outside a level.
extern cAllTaskCompletedController* gAllTaskCompletedController;
// Load stage 2: a new controller.
void CreateAllTaskCompletedController();
// Unsubscribed from the level's dispatcher and deleted.
void DeleteAllTaskCompletedController();

}  // namespace Game
