/*
 * Brings the game up in numbered stages and takes it down again. AppInitStage maps a stage number
 * to its work and marks it in gStageDone, so the loading screen can call it once per update while
 * OnAppInit runs the whole range in one loop. The same flags steer the shutdown: they decide
 * whether the player list is saved and whether the core tables are released. ShutdownGameFlow
 * clears them at the end, after which the stages can run afresh.
 */
#include "game/core/app/startup_stages.h"

#include <cstdio>
#include <string>

#include "engine/gr/font.h"
#include "engine/gr/sprite_list.h"
#include "engine/snd/snd.h"
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/util/app_loading.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/frame_profiler.h"
#include "game/core/debug/heap_statistics.h"
#include "game/core/economy/level_balance.h"
#include "game/core/economy/resource_building_table.h"
#include "game/core/economy/resource_names.h"
#include "game/core/economy/score_bonus_spawner.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/score_values.h"
#include "game/core/players/player_list.h"
#include "game/core/tasks/level_task_factory.h"
#include "game/map/core/map_globals.h"
#include "game/ui/cursor/game_interface.h"

namespace {

bool gStageDone[kStartupStageCount] = {};
CGraphFont* gFlyingTextFont = nullptr;

void Call(void (*hook)()) {
  if (hook != nullptr) hook();
}

bool DumpingMemory() { return DebugSwitchOn(DebugSwitch::Game_Dump_Memory_Statistics); }

void LoadFlyingTextFont() {
  WithLoaderRenderLock([] {
    const std::string name = iniGetString(kFontsFile, "FlyingFont", "name", "");
    if (name.empty()) {
      logPrintf("%s: section FlyingFont names no font\n", kFontsFile);
      return;
    }
    // A font already held is kept, so calling this again does not leak a second one.
    if (gFlyingTextFont == nullptr) gFlyingTextFont = grLoadFont(name.c_str(), nullptr);
  });
}

void ReleaseFlyingTextFont() {
  grReleaseFont(gFlyingTextFont);
  gFlyingTextFont = nullptr;
}

// Frees the old object and takes ownership of the new one. The new value is built by the caller
// before the old one is deleted, and a null value simply releases the global.
template <class T>
void Replace(T*& global, T* value) {
  delete global;
  global = value;
}

// RunStartupStage has no run-once guard of its own, so the owned globals go through Replace and
// the building table is destroyed before it is filled again.
void CreateCoreTables() {
  grLoadSpriteList(kFontsFile);
  CreateResourceNameTable();
  cResourceBuildingTable::Destroy();
  cResourceBuildingTable::Fill();
  Replace(gLevelBalance, new cLevelBalance);
  Task::CreateLevelTaskFactory();
  Replace(gScoreValues, new cScoreValues);
  gScoreValues->Read();
  Replace(gScoreBonusSpawner, new cScoreBonusSpawner);
  Call(StartupHooks().createAchievements);
}

void LoadAnimations() {
  Core::cAnimationManager& registry = Core::AnimationManager();
  const bool dump = DebugSwitchOn(DebugSwitch::Game_Dump_Animations);
  registry.Load();
  if (dump) registry.Dump();
  // With the delay switch on, the group "always" is not loaded here. The dumps on either side show
  // the registry before and after this step.
  if (!DebugSwitchOn(DebugSwitch::Game_Delay_Load_Animations)) registry.LoadGroup("always");
  if (dump) registry.Dump();
}

bool ValidStage(i32 stage) { return stage >= 0 && stage < kStartupStageCount; }

}  // namespace

// A function-local static is constructed on first use, so a part may set its hooks at any point of
// start-up.
cStartupHooks& StartupHooks() {
  static cStartupHooks hooks;
  return hooks;
}

// The range test comes first and keeps a bad number from indexing the array. The answer is already
// true while the stage is still running, because the flag is set before the work.
bool StartupStageDone(i32 stage) { return ValidStage(stage) && gStageDone[stage]; }

CGraphFont* GetFlyingTextFont() { return gFlyingTextFont; }

void RunStartupStage(i32 stage) {
  if (stage == 0) LoadAnimations();
  if (stage == 1) CreateCoreTables();
}

void AppInitStage(i32 stage) {
  if (!ValidStage(stage) || gStageDone[stage]) return;
  // Marked before the work starts, so a nested call for the same stage returns at once and a stage
  // that fails is not retried.
  gStageDone[stage] = true;
  if (stage == 0) {
    if (DumpingMemory()) DumpHeapStatistics("[OnAppInit:Start]", false);
    LoadFlyingTextFont();
    gPlayerList.Load();
  } else if (stage <= 2) {
    // Each group counts from 0: stage 2 runs core stage 1, and stages 3 to 9 become map stages 0
    // to 6.
    RunStartupStage(stage - 1);
  } else if (stage <= 9) {
    AppInitMapStage(stage - 3);
  } else {
    CreateGameInterface();
  }
}

void OnAppInit() {
  cProfileScope block("APPINIT");
  if (DumpingMemory()) DumpHeapStatistics("OnAppInit:Start", false);
  for (i32 stage = 0; stage < kStartupStageCount; ++stage) {
    AppInitStage(stage);
    if (DumpingMemory()) {
      char label[32];
      std::snprintf(label, sizeof label, "[OnAppInit:Stage%d", stage);
      DumpHeapStatistics(label, true);
    }
  }
  // Every part has filled its level hooks by now (the interface with its root).
  Game::LogLevelHooks(Game::LevelHooks());
  // A stored "Test" player is left alone and the current selection stays. Otherwise the list is
  // searched again after Add, because a full list takes no new player.
  if (gPlayerList.Find(u"Test") < 0) {
    gPlayerList.Add(u"Test");
    const i32 test = gPlayerList.Find(u"Test");
    if (test >= 0) gPlayerList.Select(test);
    else logPrintf("OnAppInit: the player list is full; the current player plays instead of \"Test\"\n");
  }
  const i32 testLevel = GetDebugSwitch(DebugSwitch::Game_Test_Level);
  if (testLevel != 0) gPlayerList.Profile().PlayTestLevel(testLevel);
  if (DumpingMemory()) DumpHeapStatistics("[OnAppInit:Fin]", false);
  if (DebugSwitchOn(DebugSwitch::Game_Dump_Animations)) Core::AnimationManager().Dump();
}

void ReleaseStartupGlobals() {
  // Stage 2 is the one that ran CreateCoreTables, so without it there is nothing here to undo.
  if (!gStageDone[2]) return;
  // The cast is needed because Replace deduces T from both arguments, and a bare nullptr has no
  // pointer type to deduce from.
  Replace(gLevelBalance, static_cast<cLevelBalance*>(nullptr));
  Task::DeleteLevelTaskFactory();
  Replace(gScoreValues, static_cast<cScoreValues*>(nullptr));
  Replace(gScoreBonusSpawner, static_cast<cScoreBonusSpawner*>(nullptr));
  Call(StartupHooks().releaseAchievements);
  cResourceBuildingTable::Destroy();
  DestroyResourceNameTable();
  sndUnloadScript(kGameSoundsScript);
  grReleaseSpriteList(kFontsFile);
}

void ShutdownGameFlow() {
  sndStopMusic(8);
  // A list never loaded is not written: that would empty the stored one.
  if (gStageDone[0]) gPlayerList.Save();
  LeaveLevel();
  ReleaseStartupGlobals();
  DestroyGameInterface();
  ReleaseMapGlobals();
  ReleaseFlyingTextFont();
  // Cleared last: the save above reads the flag of stage 0 and ReleaseStartupGlobals that of stage
  // 2.
  for (bool& done : gStageDone) done = false;
}
