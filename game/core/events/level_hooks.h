#pragma once
// What a level calls in the parts that other subsystems make: the level screen and its
// interface, the controllers, the task list, the darkness, the effects, the achievements and the
// hints. Each part sets the hooks it provides at start-up; an unset hook is skipped, exactly as
// a missing object is (the level then loads and plays without that part). LevelHookSlots()
// lists every slot with the part that fills it; the pending ones wait for parts still to come.
#include <span>

#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

class UIWnd;
class cBuildingOptionList;
struct cGameEvent;
struct cLevelResult;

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

  // The level screen's tips box, made and deleted with the view.
  struct Tips {
    void (*create)() = nullptr;
    void (*destroy)() = nullptr;
    bool (*showing)() = nullptr;  // a tip is shown
    bool (*keyDown)(u32 key, u32 data) = nullptr;  // true when the box takes the key
    void (*keyUp)(u32 key, u32 data) = nullptr;
    void (*mouseMove)(u32 buttons, u32 position) = nullptr;
    void (*setEnabled)(bool on) = nullptr;
    void (*show)(i32 level) = nullptr;
    void (*update)(i32 dt) = nullptr;
    void (*draw)() = nullptr;
    void (*onEvent)(const cGameEvent& event) = nullptr;
  } tips;

  // The in-level interface root (lives for the whole run).
  struct Interface {
    cObserver* (*observer)() = nullptr;
    bool (*isModal)() = nullptr;  // a modal window or the game menu is open
    void (*clearKeyQuestFlags)() = nullptr;
    void (*buildTaskPanels)() = nullptr;  // task panels built, time panel values 0
    void (*clearTaskPanels)() = nullptr;
    bool (*statisticsShown)() = nullptr;
    void (*openGameMenu)() = nullptr;  // unless a modal window, the menu or the statistics is open
    void (*showQuest)(i32 questType) = nullptr;
    void (*showStatistics)(i32 level, const wchar16* player, const cLevelResult& result) = nullptr;
    // The screen point of a task's dot on its panel and the panel's anchor; false for none.
    bool (*taskDotPoint)(u32 taskKey, Point& dot, Point& anchor) = nullptr;
    // The build window of the place takes the offers; false when there is no build window.
    bool (*fillBuildWindow)(i32 placeId, const cBuildingOptionList& offers) = nullptr;
    void (*showBuildMenu)() = nullptr;  // modal, with the level dimmed
    // The place the build window was opened for and the kind chosen there; false for none.
    bool (*buildChoice)(i32& placeId, const char*& kind) = nullptr;
    void (*closeModal)() = nullptr;  // the modal flag cleared and the dimming taken away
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
    // Whether the task of the id key has completed before (an EventTaskCompleted naming it scores once).
    bool (*completedBefore)(u32 idKey) = nullptr;
    // The list counts as done: EventAllTasksCompleted is not sent again.
    void (*setAllDone)() = nullptr;
  } tasks;

  // The level's darkness.
  struct Dark {
    cObserver* (*observer)() = nullptr;
    void (*startNightfall)(i32 ms) = nullptr;
    void (*setCursorLight)(Point at) = nullptr;  // a light circle at the pointer in overtime
  } dark;

  // The effects.
  struct Effects {
    void (*update)(f32 seconds) = nullptr;
    void (*startFireworks)() = nullptr;
    bool (*fireworksRunning)() = nullptr;
    bool (*walkingFireTotemsLit)() = nullptr;
    // A rising message at point: text, and the animation shown with it (null: none).
    void (*flyingMessage)(Point at, const wchar16* text, const char* animation) = nullptr;
    void (*draw)() = nullptr;  // the program-wide effects, under the interface
    void (*drawTaskFlyers)() = nullptr;  // over the interface
    void (*startTaskFlyer)(Point from, Point to) = nullptr;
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

  // Whether the fog covers a screen point.
  bool (*fogCovers)(Point at) = nullptr;

  // The object-sound switch of the map objects.
  void (*setObjectSounds)(bool on) = nullptr;
};

cLevelHooks& LevelHooks();

// One slot of cLevelHooks: its name ("group.slot"), the part that fills it, whether that part is
// still to come, and whether the slot is set in a table.
struct cLevelHookSlot {
  const char* slot;
  const char* filler;
  bool pending;
  bool (*isSet)(const cLevelHooks& hooks);
};

// Every slot, in the table's order.
std::span<const cLevelHookSlot> LevelHookSlots();
// Logs a line per slot that is neither set nor pending, then the count filled and the parts
// pending; returns the count of those unset slots.
i32 LogLevelHooks(const cLevelHooks& hooks);

}  // namespace Game
