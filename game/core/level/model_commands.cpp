// The player commands applied to the model and the level map.
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/level_map.h"
#include "game/core/level/player_command.h"

namespace Game {

namespace {

// A hook that is set can still return null, so both the hook and its result are tested.
bool QueueExists() {
  const cLevelHooks::Queue& queue = LevelHooks().queue;
  return queue.observer != nullptr && queue.observer() != nullptr;
}

// Flag 0 takes the object's id out of the queue; any other value clicks the object and queues the
// id only if the click is accepted. Without a queue the object is not even clicked.
void Operate(const cPlayerCommand& c, bool visibleOnly) {
  if (!LevelObjectExists(c.objectId) || !QueueExists()) return;
  const cLevelHooks::Queue& queue = LevelHooks().queue;
  if (c.flag == 0) {
    if (queue.remove != nullptr) queue.remove(c.objectId);
    return;
  }
  // visibleOnly affects the click alone; the removal above also works for an object flagged
  // RemoveMe.
  if (ClickLevelObject(c.objectId, visibleOnly) && queue.add != nullptr) queue.add(c.objectId);
}

void Build(const cPlayerCommand& c) {
  // The place is asked to build even when no add hook is set; -1 means there is nothing to queue.
  const i32 id = BuildAtPlace(c.objectId, c.nameKey);
  const cLevelHooks::Queue& queue = LevelHooks().queue;
  if (id != -1 && queue.add != nullptr) queue.add(id);
}

// The task list counts as done, so that it never sends EventAllTasksCompleted after this one.
void CompleteLevel() {
  void (*setAllDone)() = LevelHooks().tasks.setAllDone;
  if (setAllDone != nullptr) setAllDone();
  cGameEvent event;
  InitGameEvent(event, EventAllTasksCompleted);
  event.value = 1;
  SendGameEvent(event);
}

}  // namespace

// Live input and playback both come through here, so a command takes the same route in either
// case. A model is required even for commands that touch only the map.
void ExecutePlayerCommand(const cPlayerCommand& c, cGameModel* model) {
  if (model == nullptr) return;
  switch (c.type) {
    case kCommandStart: model->StartClock(); break;
    case kCommandOperateObject: Operate(c, false); break;
    case kCommandOperateVisibleObject: Operate(c, true); break;
    case kCommandBuild: Build(c); break;
    case kCommandHoverObject: HoverLevelObject(c.objectId, Point{c.x, c.y}); break;
    case kCommandMoveMouse: UnfocusLevelObjects(Point{c.x, c.y}); break;
    case kCommandCompleteLevel: CompleteLevel(); break;
    default: break;  // ClickEmpty and unknown types change nothing
  }
}

}  // namespace Game
