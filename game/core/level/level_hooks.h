#pragma once
// What a level calls in the parts that other subsystems make: the level screen and its
// interface, the controllers, the task list, the darkness, the effects, the achievements and the
// hints. Each part sets the hooks it provides at start-up; an unset hook is skipped, exactly as
// a missing object is (the level then loads and plays without that part).
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

class UIWnd;
struct cGameEvent;
namespace Map {
class cObject;
}

namespace Game {

class cObserver;
class cGameModel;
class cLevelPlayback;

struct cLevelHooks {
  // The level screen: made in load stage 1 (1024 x 768, the interface root as its child), holding
  // the model and the playback; deleted at unload.
  struct View {
    void (*create)(cGameModel* model, cLevelPlayback* playback) = nullptr;
    void (*destroy)() = nullptr;
    UIWnd* (*window)() = nullptr;
    cObserver* (*observer)() = nullptr;
    void (*showTips)(i32 level) = nullptr;
  } view;

  // The in-level interface root (lives for the whole run).
  struct Interface {
    cObserver* (*observer)() = nullptr;
    bool (*isModal)() = nullptr;  // a modal window or the game menu is open
    void (*clearKeyQuestFlags)() = nullptr;
    void (*buildTaskPanels)() = nullptr;  // task panels built, time panel values 0
    void (*clearTaskPanels)() = nullptr;
  } ui;

  // The workers controller.
  struct Workers {
    void (*create)(const char* skinName) = nullptr;
    void (*destroy)() = nullptr;
    cObserver* (*observer)() = nullptr;
    void (*update)(i32 dt) = nullptr;
    void (*startLevel)(i32 level, i32 workers) = nullptr;  // spawns the crew at the barn
  } workers;

  // The operations queue.
  struct Queue {
    void (*create)() = nullptr;
    void (*destroy)() = nullptr;
    cObserver* (*observer)() = nullptr;
    void (*update)(i32 dt) = nullptr;
    void (*add)(i32 objectId) = nullptr;
    void (*remove)(i32 objectId) = nullptr;
  } queue;

  // The thunder and meteor controller, given the five (number, chance) pairs of the balance.
  struct Thunder {
    void (*create)(const i32 (&chances)[5]) = nullptr;
    void (*destroy)() = nullptr;
    cObserver* (*observer)() = nullptr;
    void (*update)(i32 dt) = nullptr;
  } thunder;

  // The all-tasks-completed controller.
  struct AllTasks {
    void (*create)() = nullptr;
    void (*destroy)() = nullptr;
    cObserver* (*observer)() = nullptr;
    void (*update)(i32 dt) = nullptr;
    bool (*canFinish)() = nullptr;
    bool (*baloonBuilt)() = nullptr;
    bool (*sledgeBuilt)() = nullptr;
    bool (*shipBuilt)() = nullptr;
  } allTasks;

  // The sounds controller; enabled off stops its output, never its timers.
  struct Sounds {
    void (*create)(const char* ambientSoundsFile) = nullptr;
    void (*destroy)() = nullptr;
    cObserver* (*observer)() = nullptr;
    void (*update)(i32 dt) = nullptr;
    void (*setEnabled)(bool on) = nullptr;
  } sounds;

  // The level task list.
  struct Tasks {
    void (*reload)(const char* taskFile) = nullptr;  // a new list from the file
    void (*subscribe)() = nullptr;                   // each task to its events, in list order
    void (*free)() = nullptr;
    bool (*exists)() = nullptr;
    void (*check)(i32 dt) = nullptr;
    // Whether the task of the id key has completed before (an event 2 naming it scores once).
    bool (*completedBefore)(u32 idKey) = nullptr;
    // The list counts as done: event 5 is not sent again.
    void (*setAllDone)() = nullptr;
  } tasks;

  // The level's darkness.
  struct Dark {
    cObserver* (*observer)() = nullptr;
    void (*startNightfall)(i32 ms) = nullptr;
  } dark;

  // The effects.
  struct Effects {
    void (*update)(f32 seconds) = nullptr;
    void (*startFireworks)() = nullptr;
    bool (*fireworksRunning)() = nullptr;
    bool (*walkingFireTotemsLit)() = nullptr;
    // A rising message at point: text, and the animation shown with it (null: none).
    void (*flyingMessage)(Point at, const wchar16* text, const char* animation) = nullptr;
  } effects;

  // The achievements manager.
  struct Achievements {
    void (*setProgress)(const i32* counters) = nullptr;
    void (*countProgress)(i32 index, i32 value, Point at) = nullptr;
  } achievements;

  // The hints for refused orders, given the event that asks for one.
  struct Hints {
    void (*show)(const cGameEvent& event) = nullptr;
  } hints;

  // The building place's choice: the id of the object to queue, or -1 (also when the object is
  // no building place).
  struct Buildings {
    i32 (*buildChosen)(Map::cObject* place, u32 kindKey) = nullptr;
  } buildings;

  // Whether the fog covers a screen point.
  bool (*fogCovers)(Point at) = nullptr;

  // The object-sound switch of the map objects.
  void (*setObjectSounds)(bool on) = nullptr;
};

cLevelHooks& LevelHooks();

}  // namespace Game
