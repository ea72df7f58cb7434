#pragma once
// A level's life: the preparation that counts the load steps, the steps themselves (start of the
// map, six stages of core objects, one step per map object, the grid, darkness and fog, and the
// start of play), the synchronous load, leaving and unloading in a fixed order.
#include "engine/sys/types.h"
#include "game/core/economy/workers_skin.h"  // the current workers skin, set by the load

enum LevelLoadStage : i32 {
  kLoadStageCore = 0,
  kLoadStageModelAndControllers = 1,
  kLoadStageTasks = 2,
  kLoadStageSounds = 3,
  kLoadStageReserved = 4,
  kLoadStageSubscribe = 5,
};

constexpr const char* kGameSoundsScript = "data/snd/gameSounds.ini";

// The current level (the profile's).
i32 CurrentLevelNumber();

// The level's own test.ini (when present) replaces the debug switches; the map file is read
// and its objects counted. Runs before step 0.
void PrepareLevelLoad();
// M = objects + 3 after the preparation.
i32 LevelMapStepCount();
// M + 8: step 0, stages 1 to 6, the map steps and the last step.
i32 LevelLoadStepTotal();
// Step i of the current level, 0 <= i < LevelLoadStepTotal().
void LevelLoadStep(i32 i);
void LoadLevelStage(i32 stage, i32 level);
// The last step's work: workers spawned, task panels built, tips, the model begun, playback.
void StartLevel(bool expert, i32 level);
// Deletes the level's parts, in a fixed order; each one missing is skipped.
void UnloadLevel();
// A new task list from the current level's task.ini.
void ReloadLevelTasks();

// False for a level number without content: its folder holds no map (map.bin or map.ini), no
// balance.ini and no task.ini. The refusal names the folder on stderr and in gerr.log.
bool LevelCanLoad(i32 level);

// Tasks, preparation and every step on the calling thread, then the music and the level screen.
// A level that cannot load (LevelCanLoad) is not begun: the flow's levelRefused hook runs.
void LoadLevelNow();
// Leaves the level and loads it again (at once with Game_No_Menu, else through the loading screen).
void RestartLevel();
// The loading screen has closed: the finished thread joined, the music, the level screen.
void OnLevelLoaded();
// "music1" to "music4", chosen by one draw.
void PlayLevelMusic();
// The screen detached, the map ended, the task panels cleared, the level unloaded; safe after
// any load step and without a level.
void LeaveLevel();

// The skin whose animation group is loaded; -1 before the first level. Kept across levels.
i32 LoadedSkinGroup();
