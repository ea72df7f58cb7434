// The end of a level for the crew: celebrating in and before the barn, the walk to the
// vehicle, and the end-of-level skin.
#include "game/core/controllers/workers_controller.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/workers/person.h"

namespace Game {

namespace {

// 0..n-1 from one draw of the game generator: (v x n) / 32768.
i32 DrawBelow(i32 n) { return RandomLcgNext() * n / 32768; }

// Of the 100 values 0 to 99, the 49 from 51 up choose ActionHappy2.
i32 DrawJoyRow() { return DrawBelow(100) >= 51 ? Map::ActionHappy2 : Map::ActionHappy; }

}  // namespace

void cWorkersController::CelebrateInPlace(Map::cPerson& worker) {
  worker.state = Map::WorkerCelebrating;
  worker.action = DrawJoyRow();
  worker.SetHidden(false);
  // The joy row runs from its first frame (an arrival restarts it again).
  worker.SetAction(0, 0);
}

// Second half of SendWorkerOutToCelebrate: a worker it put on the celebrants list starts the joy
// row when he arrives. The base class handles the event first.
void cWorkersController::OnEvent(const cGameEvent& event) {
  cObserver::OnEvent(event);
  if (event.id != EventWorkerArrived || !IsCelebrant(event.objectId)) return;
  if (Map::cPerson* worker = FindPerson(event.objectId)) CelebrateInPlace(*worker);
}

// Tries random points beside the barn entrance until one has a path, with two draws per try.
// Points lie at or right of the entrance in x, and to either side of it in y. Without a barn or a
// path the worker celebrates where he is and still counts as in the barn.
void cWorkersController::SendWorkerOutToCelebrate(i32 workerId) {
  Map::cPerson* worker = FindPerson(workerId);
  const Map::cObject* barn = FindBarn();
  if (worker == nullptr || worker->state != Map::WorkerIdle || worker->atBarn == 0) return;
  worker->SetHidden(false);
  const Point entrance = barn != nullptr ? GetSupportPointPosition(barn->position, barn->supports, 0) : Point{};
  for (i32 attempt = 0; attempt < kCelebrationAttempts && barn != nullptr; ++attempt) {
    const i32 dx = DrawBelow(kCelebrationSpreadX);
    const i32 dy = RandRange(-kCelebrationSpreadY, kCelebrationSpreadY);
    Path path;
    PlanWorkerPath(path, entrance, {entrance.x + dx, entrance.y + dy});
    if (path.Count() == 0) continue;
    worker->atBarn = 0;
    worker->SelectAction(Map::ActionMove);
    worker->MoveTo(path, false, 0.0f, -1);
    celebrants_.Append(worker->id);
    return;
  }
  worker->Celebrate(0);
}

void cWorkersController::CelebrateAll() {
  for (i32 i = 0; i < workers_.Count(); ++i) {
    Map::cPerson* worker = GetWorker(i);
    if (worker == nullptr) continue;
    if (worker->state == Map::WorkerIdle && worker->atBarn != 0) {
      SendWorkerOutToCelebrate(worker->id);
    } else if (worker->state != Map::WorkerWorking) {
      // Workers still working are passed over; once locked_ is set, SendWorkerHome makes them
      // celebrate instead of walking back.
      CelebrateInPlace(*worker);
    }
  }
  // From here on CountFreeWorkers reports 0.
  locked_ = true;
}

void cWorkersController::SendAllWorkersTo(i32 targetId) {
  const Map::cObject* target = gLevelMap != nullptr ? gLevelMap->FindObject(targetId) : nullptr;
  if (target == nullptr || !LevelPathFinderExists()) return;
  for (i32 i = 0; i < workers_.Count(); ++i) {
    Map::cPerson* worker = GetWorker(i);
    if (worker == nullptr) continue;
    Path path;
    PlanWorkerPathToObject(path, *worker, *target);
    // A worker without a path stays as he is, and no recall event is sent for him.
    if (path.Count() == 0) continue;
    cGameEvent recalled;
    InitGameEvent(recalled, EventWorkerRecalled);
    recalled.objectId = worker->id;
    SendGameEvent(recalled);
    // Shifts only the first point of the finished path, by 0 to kRecallSpread - 1 on each axis, so
    // that workers at the same spot start apart.
    Point& start = path.At(0);
    start.x += DrawBelow(kRecallSpread);
    start.y += DrawBelow(kRecallSpread);
    worker->atBarn = 0;
    worker->SelectAction(Map::ActionMove);
    worker->MoveTo(path, false, 0.0f, targetId);
    worker->SetHidden(false);
  }
}

// The end skin replaces the controller's own section name, so workers created afterwards use it
// too, even if this worker was not found.
void cWorkersController::ChangeWorkerSkin(i32 workerId) {
  skinSection_.Clear();
  skinSection_.AppendFormat("%s%d", kSkinPrefix, kEndSkin);
  if (Map::cPerson* worker = FindPerson(workerId)) worker->LoadAnimsIni(kPersonsFile, skinSection_.Text());
}

}  // namespace Game
