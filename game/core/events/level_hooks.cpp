/*
 * Holds the one shared table of level hooks and a parallel list, kSlots, that names each slot and
 * can test it. Parts set their function pointers through LevelHooks(); LogLevelHooks walks kSlots
 * over a given table and reports the slots still null, so its result is meaningful once the parts
 * have set theirs. The static_assert compares the table's size with the list's length, which works
 * as long as cLevelHooks contains nothing but function pointers: with 8-byte pointers, 81 slots
 * make 648 bytes on both sides.
 */
#include "game/core/events/level_hooks.h"

#include <cstring>
#include <iterator>
#include <string>

#include "engine/sys/log.h"

namespace Game {

namespace {

// This value goes into the pending field of a slot: an unset slot marked kFilled is logged and
// counted as unfilled, while one marked kPending just has its part named in the summary.
constexpr bool kFilled = false;
// No slot waits for its part today; a slot added before its part lands is marked so.
[[maybe_unused]] constexpr bool kPending = true;

// Builds one row from a member path. #slot turns view.create into the text "view.create", and the
// same path is compiled inside the lambda, so a misspelt slot fails to build and the logged name
// matches the member tested. The lambda captures nothing, which lets it convert to the plain
// function pointer isSet and be used in a constexpr array.
#define HOOK(slot, filler, pending) \
  cLevelHookSlot { #slot, filler, pending, [](const cLevelHooks& h) { return h.slot != nullptr; } }

// Every slot, in the table's order, with what fills it; the pending ones wait for their part.
constexpr cLevelHookSlot kSlots[] = {
    HOOK(view.create, "level screen", kFilled),
    HOOK(view.destroy, "level screen", kFilled),
    HOOK(view.window, "level screen", kFilled),
    HOOK(view.observer, "level screen", kFilled),
    HOOK(view.showTips, "level screen", kFilled),
    HOOK(tips.create, "tips", kFilled),
    HOOK(tips.destroy, "tips", kFilled),
    HOOK(tips.showing, "tips", kFilled),
    HOOK(tips.keyDown, "tips", kFilled),
    HOOK(tips.keyUp, "tips", kFilled),
    HOOK(tips.mouseMove, "tips", kFilled),
    HOOK(tips.setEnabled, "tips", kFilled),
    HOOK(tips.show, "tips", kFilled),
    HOOK(tips.update, "tips", kFilled),
    HOOK(tips.draw, "tips", kFilled),
    HOOK(tips.onEvent, "tips", kFilled),
    HOOK(ui.observer, "in-level interface", kFilled),
    HOOK(ui.isModal, "in-level interface", kFilled),
    HOOK(ui.clearKeyQuestFlags, "in-level interface", kFilled),
    HOOK(ui.buildTaskPanels, "in-level interface", kFilled),
    HOOK(ui.clearTaskPanels, "in-level interface", kFilled),
    HOOK(ui.statisticsShown, "in-level interface", kFilled),
    HOOK(ui.openGameMenu, "in-level interface", kFilled),
    HOOK(ui.showQuest, "in-level interface", kFilled),
    HOOK(ui.showStatistics, "in-level interface", kFilled),
    HOOK(ui.taskDotPoint, "in-level interface", kFilled),
    HOOK(ui.fillBuildWindow, "in-level interface", kFilled),
    HOOK(ui.showBuildMenu, "in-level interface", kFilled),
    HOOK(ui.buildChoice, "in-level interface", kFilled),
    HOOK(ui.closeModal, "in-level interface", kFilled),
    HOOK(workers.create, "workers controller", kFilled),
    HOOK(workers.destroy, "workers controller", kFilled),
    HOOK(workers.observer, "workers controller", kFilled),
    HOOK(workers.update, "workers controller", kFilled),
    HOOK(workers.startLevel, "workers controller", kFilled),
    HOOK(queue.create, "operations queue", kFilled),
    HOOK(queue.destroy, "operations queue", kFilled),
    HOOK(queue.observer, "operations queue", kFilled),
    HOOK(queue.update, "operations queue", kFilled),
    HOOK(queue.add, "operations queue", kFilled),
    HOOK(queue.remove, "operations queue", kFilled),
    HOOK(thunder.create, "thunder and meteors", kFilled),
    HOOK(thunder.destroy, "thunder and meteors", kFilled),
    HOOK(thunder.observer, "thunder and meteors", kFilled),
    HOOK(thunder.update, "thunder and meteors", kFilled),
    HOOK(allTasks.create, "all-tasks-completed controller", kFilled),
    HOOK(allTasks.destroy, "all-tasks-completed controller", kFilled),
    HOOK(allTasks.observer, "all-tasks-completed controller", kFilled),
    HOOK(allTasks.update, "all-tasks-completed controller", kFilled),
    HOOK(allTasks.canFinish, "all-tasks-completed controller", kFilled),
    HOOK(allTasks.baloonBuilt, "all-tasks-completed controller", kFilled),
    HOOK(allTasks.sledgeBuilt, "all-tasks-completed controller", kFilled),
    HOOK(allTasks.shipBuilt, "all-tasks-completed controller", kFilled),
    HOOK(sounds.create, "level sounds", kFilled),
    HOOK(sounds.destroy, "level sounds", kFilled),
    HOOK(sounds.observer, "level sounds", kFilled),
    HOOK(sounds.update, "level sounds", kFilled),
    HOOK(sounds.setEnabled, "level sounds", kFilled),
    HOOK(tasks.reload, "level task list", kFilled),
    HOOK(tasks.subscribe, "level task list", kFilled),
    HOOK(tasks.free, "level task list", kFilled),
    HOOK(tasks.exists, "level task list", kFilled),
    HOOK(tasks.check, "level task list", kFilled),
    HOOK(tasks.completedBefore, "level task list", kFilled),
    HOOK(tasks.setAllDone, "level task list", kFilled),
    HOOK(dark.observer, "darkness", kFilled),
    HOOK(dark.startNightfall, "darkness", kFilled),
    HOOK(dark.setCursorLight, "darkness", kFilled),
    HOOK(effects.update, "effects", kFilled),
    HOOK(effects.startFireworks, "effects", kFilled),
    HOOK(effects.fireworksRunning, "effects", kFilled),
    HOOK(effects.walkingFireTotemsLit, "effects", kFilled),
    HOOK(effects.flyingMessage, "flying messages", kFilled),
    HOOK(effects.draw, "effects", kFilled),
    HOOK(effects.drawTaskFlyers, "effects", kFilled),
    HOOK(effects.startTaskFlyer, "effects", kFilled),
    HOOK(achievements.setProgress, "achievements", kFilled),
    HOOK(achievements.countProgress, "achievements", kFilled),
    HOOK(hints.show, "hints for refused orders", kFilled),
    HOOK(fogCovers, "fog of war", kFilled),
    HOOK(setObjectSounds, "object-sound switch", kFilled),
};

#undef HOOK

// A slot added to the table without its line here fails to build.
static_assert(sizeof(cLevelHooks) == std::size(kSlots) * sizeof(void (*)()));

}  // namespace

// The local static is made on the first call with its hooks null, so parts can set theirs in any
// order at start-up. Callers share this one table and must test a hook for null before calling it.
cLevelHooks& LevelHooks() {
  static cLevelHooks hooks;
  return hooks;
}

// The span points into the constant array, so it stays valid for the whole run.
std::span<const cLevelHookSlot> LevelHookSlots() { return kSlots; }

// With 79 of the 81 slots set and none pending, this logs two slot lines and then "79 of 81
// filled; pending: none", and returns 2.
i32 LogLevelHooks(const cLevelHooks& hooks) {
  i32 filled = 0;
  i32 unfilled = 0;
  std::string pending;
  const char* lastPending = nullptr;
  for (const cLevelHookSlot& s : kSlots) {
    const bool set = s.isSet(hooks);
    // A set slot counts as filled even when it is marked pending.
    if (set) ++filled;
    if (s.pending) {
      // The name is compared with the last one added, so neighbouring slots of one part name it
      // once: three pending tips slots in a row add "tips" a single time.
      if (lastPending == nullptr || std::strcmp(lastPending, s.filler) != 0) {
        pending += pending.empty() ? "" : ", ";
        pending += s.filler;
        lastPending = s.filler;
      }
    } else if (!set) {
      ++unfilled;
      logPrintf("level hooks: %s (%s) is not filled\n", s.slot, s.filler);
    }
  }
  logPrintf("level hooks: %d of %d filled; pending: %s\n", filled, i32(std::size(kSlots)),
            pending.empty() ? "none" : pending.c_str());
  return unfilled;
}

}  // namespace Game
