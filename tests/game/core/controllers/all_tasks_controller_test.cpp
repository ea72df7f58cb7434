// The all-tasks-completed controller with the real workers controller and operations queue on a
// small level: the three closing scenes, the end held back by the clothes scene, game over, and
// levels that lack a factory, a barn or a workers controller.
#include <gtest/gtest.h>

#include "game/core/controllers/all_tasks_controller.h"
#include "game/core/controllers/controller_hooks.h"
#include "game/core/level/game_model.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/tasks/collect_resource.h"
#include "game/core/tasks/level_task_list.h"
#include "game/core/tasks/task_hooks.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/building.h"
#include "tests/game/map/workers/worker_world.h"

namespace {

using Game::cAllTaskCompletedController;
using Game::gWorkersController;
using workertest::World;

// Drives the all-tasks controller by sending numbered game events through the dispatcher and
// stepping it by 25 ms, then checks workers, buildings, queue and CanFinish. Scene puts the level
// together in its constructor and restores the globals in its destructor, so a test adds only its
// own buildings and workers. Order matters: a completed clothes task is sent before event 5,
// because that is how the controller learns which ending is due. Buildings are checked after the
// Update that follows event 5. The last test leaves the stepping to the model and measures when
// the level ends.
constexpr const char* kSkin1Script = "anims_skin1.ini";
constexpr const char* kSkin2Script = "anims_skin2.ini";

// Type and subtype are held both as text and as hash, so all four fields are written together;
// otherwise a key could disagree with its word. Clear comes first because Append adds to the text
// already there.
void SetWords(Map::cObject& object, const char* type, const char* subType) {
  object.type.Clear();
  object.type.Append(type);
  object.subType.Clear();
  object.subType.Append(subType);
  object.typeKey = HashString(type);
  object.subTypeKey = HashString(subType);
}

cGameEvent Event(i32 id) {
  cGameEvent e;
  InitGameEvent(e, id);
  return e;
}

// The level's parts the controller reaches: the world's map, crew and queue, a model, a task
// list with a clothes task and a wood task, the controller subscribed as stage 5 does.
class Scene {
public:
  // The ini files are written before any building loads its animations, and the controller exists
  // before it is subscribed. A Scene starts in skin 0 whatever skin was set before it.
  Scene() {
    world_.dir.write("data/buildings/buildings.ini",
                     std::string("[sawMill]\nanimScript=") + kSkin1Script + "\nanimScript2=" + kSkin2Script + "\n");
    for (const char* script : {kSkin1Script, kSkin2Script}) {
      // Both scripts have the same sections and periods, so only the file name kept in an
      // animation set tells which skin it was loaded from.
      world_.dir.write(script, "[Idle]\nperiod=500\n[WorkerOperation]\nperiod=500\n[WorkerJoy]\nperiod=500\n");
    }
    world_.AddBarn({150, 20});
    // The current skin is global and outlives the Scene, so the old value is read before it is
    // overwritten and put back in the destructor.
    savedSkin_ = CurrentWorkersSkin();
    SetCurrentWorkersSkin(0);
    Game::gGameModel = &model_;
    Task::gLevelTaskList = new Task::cLevelTaskList();
    AddCollectTask("Clothes", ResourceClothes);
    AddCollectTask("Wood", ResourceWood);
    Game::CreateAllTaskCompletedController();
    controller_ = Game::gAllTaskCompletedController;
    // An id missing from this list would never reach the controller, and a test sending it would
    // then check nothing.
    for (i32 id : {2, 5, 8, 43, 45, 47}) world_.events.dispatcher.Subscribe(id, controller_);
  }
  // This body runs before the members are destroyed, so the controller is deleted while the world,
  // its dispatcher and the model still exist. The task list, made with new, goes here together
  // with its tasks.
  ~Scene() {
    Game::DeleteAllTaskCompletedController();
    Task::FreeLevelTasks(Task::gLevelTaskList);
    Game::gGameModel = nullptr;
    SetCurrentWorkersSkin(savedSkin_);
  }

  void AddCollectTask(const char* name, i32 resource) {
    auto* task = new Task::cCollectResource();
    task->name.Append(name);
    // The key is the hash of the name, the same number Completed sends, so the event can be
    // matched to this task and its resource read from there.
    task->idKey = HashString(name);
    task->resource = resource;
    task->amount = 1;
    Task::gLevelTaskList->tasks.Append(task);
  }
  // Event 2 naming the task, with a type word in another case in w14.
  void Completed(const char* task) {
    cGameEvent e = Event(EventTaskCompleted);
    e.value = i32(HashString(task));
    e.extra[0] = e.value;
    e.extra[1] = i32(HashString("CollectResource"));
    SendGameEvent(e);
  }
  // The words are set before LoadAnims because the subtype names the section in buildings.ini. The
  // world takes ownership and the returned pointer is borrowed. WorkerOperation is started so that
  // a test can later see whether the work was stopped.
  Map::cBuilding* AddBuilding(const char* subType, Point at, i32 state = Map::BuildingNormal) {
    auto made = std::make_unique<Map::cBuilding>();
    SetWords(*made, "building", subType);
    made->state = state;
    Map::cBuilding* building = world_.Add(std::move(made), at);
    building->LoadAnims(false);
    building->workSet.Play("WorkerOperation", 0);
    return building;
  }
  // A spawned worker starts in the barn, so the barn flag, the position and the hidden flag are
  // changed together to put it outside. It stays idle; a test that needs a busy worker sets the
  // state itself.
  Map::cPerson* OutsideWorker(Point at) {
    Map::cPerson* worker = world_.SpawnWorker();
    worker->atBarn = 0;
    worker->SetPosition(at);
    worker->SetHidden(false);
    return worker;
  }
  // True for an empty crew as well, so it means something only after workers were spawned.
  bool AllCelebrate() const {
    for (i32 i = 0; i < gWorkersController->GetWorkerCount(); ++i) {
      if (gWorkersController->GetWorker(i)->state != Map::WorkerCelebrating) return false;
    }
    return true;
  }

  World world_;
  Game::cGameModel model_;
  // Borrowed: the object belongs to the global and is deleted through it.
  cAllTaskCompletedController* controller_ = nullptr;

private:
  i32 savedSkin_ = 0;
};

// The test framework makes a new fixture for each test, so no flag, timer or worker carries over.
// Tests that loop over cases build a Scene per case instead.
class ClosingScene : public ::testing::Test, public Scene {};

TEST_F(ClosingScene, OrdinaryEndWorkersCelebrateAndReadyBuildingsPlayTheirJoy) {
  Map::cBuilding* mill = AddBuilding("sawMill", {250, 100});
  // Differs from the mill only in its state and place, so a missing joy here can only come from
  // the state check.
  Map::cBuilding* broken = AddBuilding("sawMill", {250, 160}, Map::BuildingBroken);
  Map::cPerson* inBarn = world_.SpawnWorker();
  Map::cPerson* outside = OutsideWorker({200, 150});
  Game::gOperationsQueue->Enqueue(mill->id);
  Completed("Wood");
  controller_->Update(25);
  EXPECT_EQ(mill->celebrating, 0) << "nothing before event 5";
  SendGameEvent(Event(EventAllTasksCompleted));
  EXPECT_TRUE(controller_->allDone);
  EXPECT_FALSE(controller_->clothesTask);
  EXPECT_EQ(Game::gOperationsQueue->Count(), 0);
  EXPECT_TRUE(gWorkersController->IsLocked()) << "every worker celebrates";
  EXPECT_EQ(outside->state, Map::WorkerCelebrating);
  EXPECT_EQ(inBarn->state, Map::WorkerWalking) << "out of the barn to celebrate";
  controller_->Update(25);
  EXPECT_EQ(mill->celebrating, 1);
  EXPECT_EQ(mill->joySet.stateKey, HashString("WorkerJoy"));
  EXPECT_EQ(mill->joySet.clock.period, cAllTaskCompletedController::kJoyMs);
  EXPECT_EQ(broken->celebrating, 0) << "only a building in its normal state";
  EXPECT_EQ(mill->joySet.file, kSkin1Script) << "no reload";
  EXPECT_EQ(CurrentWorkersSkin(), 0);
  EXPECT_TRUE(controller_->CanFinish());
}

TEST_F(ClosingScene, ClothesEndChangesTheCrewInTheBarnFirst) {
  Map::cBuilding* mill = AddBuilding("sawMill", {250, 100});
  Map::cPerson* inBarn = world_.SpawnWorker();
  Map::cPerson* outside = OutsideWorker({200, 150});
  Map::cPerson* working = OutsideWorker({100, 150});
  // A working worker can neither be sent home nor celebrate, which keeps the clothes scene open
  // until the test frees it.
  working->state = Map::WorkerWorking;
  Completed("Clothes");
  EXPECT_TRUE(controller_->clothesTask) << "found through the task, whatever w14 holds";
  EXPECT_TRUE(controller_->CanFinish()) << "before event 5 the timer stands finished";
  SendGameEvent(Event(EventAllTasksCompleted));
  // The skin index changes within the event call, while the buildings and the crew are checked for
  // the new look after the next Update.
  EXPECT_EQ(CurrentWorkersSkin(), 1);
  EXPECT_FALSE(gWorkersController->IsLocked()) << "no celebration of everyone at once";
  EXPECT_EQ(controller_->clothesTimer.period, cAllTaskCompletedController::kClothesTimeMs);
  EXPECT_FALSE(controller_->clothesTimer.Has(kTimerFinished));
  EXPECT_FALSE(controller_->CanFinish());

  controller_->Update(25);
  EXPECT_EQ(mill->joySet.file, kSkin2Script) << "the animations reloaded in the new skin";
  EXPECT_EQ(mill->celebrating, 1);
  EXPECT_STREQ(gWorkersController->Skin(), "Worker2");
  EXPECT_EQ(inBarn->state, Map::WorkerWalking) << "changed and out to celebrate";
  EXPECT_EQ(outside->state, Map::WorkerWalkingHome) << "home first, to change there";
  EXPECT_EQ(outside->targetId, world_.barn->id);
  EXPECT_EQ(working->state, Map::WorkerWorking) << "a busy worker is left alone";

  // Once idle, this worker can be sent to the barn like the others, and the loop waits for it too.
  working->state = Map::WorkerIdle;
  int steps = 0;
  // The bound is 2000 * 25 = 50000 ms, well past the 20 s limit, so a crew that never gets out
  // ends the loop and fails the test instead of hanging it.
  for (; steps < 2000 && !AllCelebrate(); ++steps) {
    controller_->Update(25);
    world_.Step();
  }
  ASSERT_TRUE(AllCelebrate()) << "every worker came out in the new clothes";
  EXPECT_LT(steps * 25, cAllTaskCompletedController::kClothesTimeMs);
  EXPECT_FALSE(controller_->clothesTimer.Has(kTimerFinished));
  // The timer is still running here, so the permission comes from the celebrating crew and not
  // from the time.
  EXPECT_TRUE(controller_->CanFinish()) << "all celebrate before the 20 s";
}

TEST_F(ClosingScene, ClothesEndFinishesTwentySecondsAfterEventFive) {
  Map::cPerson* working = OutsideWorker({100, 150});
  // This worker never celebrates, so only the timer can let the level finish.
  working->state = Map::WorkerWorking;
  Completed("Clothes");
  SendGameEvent(Event(EventAllTasksCompleted));
  // 20000 / 25 = 800 steps: after 799 of them 25 ms are left and the end is still held back, and
  // the 800th releases it.
  const int limit = cAllTaskCompletedController::kClothesTimeMs / 25;
  for (int i = 0; i < limit - 1; ++i) controller_->Update(25);
  EXPECT_FALSE(controller_->CanFinish());
  controller_->Update(25);
  EXPECT_TRUE(controller_->CanFinish());
}

TEST(ClosingSceneVehicle, BoardsTheCrewAndALaterEventFiveStartsNoCelebration) {
  struct Case {
    i32 id;
    // A pointer to member lets one loop check the flag that belongs to each event.
    bool cAllTaskCompletedController::*flag;
  };
  const Case cases[] = {{EventBaloonBuilt, &cAllTaskCompletedController::baloonBuilt},
                        {EventSledgeBuilt, &cAllTaskCompletedController::sledgeBuilt},
                        {EventShipBuilt, &cAllTaskCompletedController::shipBuilt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A new Scene for each case, destroyed at the end of the pass, so a flag set by one vehicle
    // cannot satisfy the check for the next.
    Scene s;
    auto counter = std::make_unique<Map::cObject>();
    SetWords(*counter, "icon", "barnWorkers");
    // The counter is tied to the barn through its parent id, and the vehicle scene has to hide it.
    counter->parentId = s.world_.barn->id;
    Map::cObject* barnCounter = s.world_.Add(std::move(counter), {150, 0});
    Map::cBuilding* factory = s.AddBuilding("factory", {250, 150}, Map::BuildingUnset);
    Map::cBuilding* mill = s.AddBuilding("sawMill", {100, 100});
    Map::cPerson* worker = s.world_.SpawnWorker();
    Map::cPerson* idle = s.world_.LooseWorker({50, 150});
    Game::gOperationsQueue->Enqueue(mill->id);

    SendGameEvent(Event(c.id));
    EXPECT_TRUE(s.controller_->*c.flag);
    EXPECT_EQ(Game::gOperationsQueue->Count(), 0);
    EXPECT_EQ(worker->state, Map::WorkerWalking);
    EXPECT_EQ(worker->targetId, factory->id);
    EXPECT_TRUE(barnCounter->Has(Map::ObjectFlags::Hidden));
    EXPECT_TRUE(mill->workSet.clock.Has(kTimerFinished)) << "the buildings stop their work";
    EXPECT_EQ(s.model_.inputEnabled, 0);
    EXPECT_FALSE(s.controller_->allDone);

    // The states are set by hand instead of walking the way to the factory, so a change seen
    // afterwards comes from event 5 or from the steps below.
    worker->state = Map::WorkerIdle;  // arrived
    idle->state = Map::WorkerIdle;
    SendGameEvent(Event(EventAllTasksCompleted));
    EXPECT_TRUE(s.controller_->allDone);
    EXPECT_FALSE(gWorkersController->IsLocked()) << "no celebration";
    EXPECT_EQ(worker->state, Map::WorkerIdle);
    s.controller_->Update(25);
    s.world_.Step();
    EXPECT_EQ(mill->celebrating, 0) << "no joy";
    EXPECT_NE(idle->state, Map::WorkerWalkingHome) << "idle workers are no longer sent home";
    EXPECT_TRUE(s.controller_->CanFinish());
  }
}

TEST_F(ClosingScene, GameOverEmptiesTheQueueOnly) {
  Map::cBuilding* mill = AddBuilding("sawMill", {250, 100});
  Map::cPerson* outside = OutsideWorker({200, 150});
  Game::gOperationsQueue->Enqueue(mill->id);
  SendGameEvent(Event(EventGameOver));
  EXPECT_EQ(Game::gOperationsQueue->Count(), 0);
  // Game over does not count as all tasks done, which is why the Update below starts no joy.
  EXPECT_FALSE(controller_->allDone);
  controller_->Update(25);
  EXPECT_EQ(mill->celebrating, 0);
  EXPECT_NE(outside->state, Map::WorkerCelebrating);
}

TEST_F(ClosingScene, MissingFactoryBarnOrWorkersAreSkipped) {
  Map::cPerson* worker = OutsideWorker({200, 150});
  SendGameEvent(Event(EventBaloonBuilt));
  EXPECT_EQ(worker->state, Map::WorkerIdle) << "no factory: nobody walks";
  EXPECT_EQ(model_.inputEnabled, 0);
  // With the clothes task noted, CanFinish would normally wait for the crew or for 20 s. Only 25
  // ms pass below, so the true result must come from the missing workers controller.
  Completed("Clothes");
  Game::DeleteOperationsQueue();
  Game::DeleteWorkersController();
  SendGameEvent(Event(EventShipBuilt));
  SendGameEvent(Event(EventAllTasksCompleted));
  SendGameEvent(Event(EventGameOver));
  controller_->Update(25);
  EXPECT_TRUE(controller_->CanFinish()) << "no crew to wait for";
  // The world was set up with a controller and a queue, so both are put back before the fixture is
  // torn down, in the reverse order of their deletion.
  Game::CreateWorkersController("Worker1");
  Game::CreateOperationsQueue();
}

TEST(ClosingSceneEnd, TheModelEndsAfterItsDelayOnceTheClothesSceneAllowsIt) {
  struct Case {
    const char* what;
    bool clothes;
    bool busyWorker;  // one worker never gets free to change
    i32 endMs;        // from the step of event 5
  };
  const Case cases[] = {
      {"no clothes: the done delay", false, true, 5000},
      {"clothes, the crew out in time: the done delay", true, false, 5000},
      {"clothes, a worker never free: 20 s", true, true, cAllTaskCompletedController::kClothesTimeMs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    // The hooks connect the model to the controller, so the loop below calls nothing but the
    // model's Update.
    Game::InstallControllerHooks();
    Task::InstallLevelTaskHooks();
    // The model needs event 5 as well as the controller: it moves to its done state on it, and the
    // end delay counts from there.
    s.world_.events.dispatcher.Subscribe(EventAllTasksCompleted, &s.model_);
    s.model_.BeginLevel(1, false);
    s.world_.SpawnWorker();
    if (c.busyWorker) s.OutsideWorker({100, 150})->state = Map::WorkerWorking;
    if (c.clothes) s.Completed("Clothes");
    SendGameEvent(Event(EventAllTasksCompleted));
    ASSERT_EQ(s.model_.state, Game::kModelLevelDone);
    i32 ms = 0;
    while (ms < 60000) {
      // The time is added before the step, so ms includes the step that ends the level: 5000 is
      // the 200th step and 20000 the 800th. The 60000 bound stops a level that never ends.
      ms += 25;
      if (s.model_.Update(25) != 0) break;
    }
    EXPECT_EQ(ms, c.endMs);
    EXPECT_EQ(s.model_.result.won, 1);
    // The hooks are global, so they are emptied again before the next case or test.
    Game::LevelHooks() = Game::cLevelHooks{};
  }
}

}  // namespace
