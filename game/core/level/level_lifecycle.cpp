/*
 * Builds a level in numbered steps, shows it and takes it down again. PrepareLevelLoad has to run
 * first, since it sets the map step count on which LevelLoadStepTotal and LevelLoadStep rely.
 * LoadLevelNow runs the whole sequence at once, while OnLevelLoaded only joins the loading thread
 * and shows the result. LeaveLevel undoes the work, and RestartLevel leaves before loading again.
 * The level number is read from the current player's profile, and other subsystems are reached
 * through hooks that may be unset.
 */
#include "game/core/level/level_lifecycle.h"

#include <cstdio>

#include "engine/snd/snd.h"
#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/controllers/workers_controller.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/file_notes.h"
#include "game/core/economy/level_balance.h"
#include "game/core/economy/resource_store.h"
#include "game/core/economy/score_bonus_spawner.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/events/level_hooks.h"
#include "game/core/events/level_subscriptions.h"
#include "game/core/level/game_model.h"
#include "game/core/level/level_loading_thread.h"
#include "game/core/level/level_map.h"
#include "game/core/level/level_paths.h"
#include "game/core/level/level_playback.h"
#include "game/core/players/player_list.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_loading.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "game/ui/widgets/layout.h"

using Game::cLevelHooks;
using Game::LevelHooks;

namespace {

// Starts at the value for a map that adds no steps of its own; PrepareLevelLoad replaces it.
i32 gMapStepCount = 3;     // M
// Holds -1 until a first group is loaded. UnloadLevel leaves it alone, so the next level with the
// same skin loads nothing.
i32 gLoadedSkinGroup = -1;  // kept across levels

Game::cObserver* Observer(Game::cObserver* (*get)()) { return get != nullptr ? get() : nullptr; }

void Call(void (*hook)()) {
  if (hook != nullptr) hook();
}

// "skin1" for skin 0.
void SkinGroupName(i32 skin, char (&name)[24]) { std::snprintf(name, sizeof name, "skin%d", skin + 1); }

void SwapSkinGroup(i32 skin) {
  if (skin == gLoadedSkinGroup) return;
  char name[24];
  // Going from skin 0 to skin 2 releases "skin1" and then loads "skin3". The first load has
  // nothing to release.
  if (gLoadedSkinGroup != -1) {
    SkinGroupName(gLoadedSkinGroup, name);
    Core::AnimationManager().ReleaseGroup(name);
  }
  SkinGroupName(skin, name);
  Core::AnimationManager().LoadGroup(name);
  gLoadedSkinGroup = skin;
}

// A skin the persons file has no workers of, while it has the first skin's, would leave the level
// without a crew: the first skin stands in, noted once against the balance file.
i32 PlayableWorkersSkin(i32 skin, const char* balanceFile) {
  const char* persons = Game::cWorkersController::kPersonsFile;
  auto hasWorkers = [&](i32 s) {
    // A missing section or key yields the empty default, so a skin counts as present only when its
    // type has text.
    const char* type = iniGetString(persons, Game::WorkerSkinSection(s).Text(), "type", "");
    return type != nullptr && type[0] != '\0';
  };
  // The skin is kept when it is the first one, when it has workers, or when the first has none
  // either, as a swap would then gain nothing.
  if (skin == 0 || hasWorkers(skin) || !hasWorkers(0)) return skin;
  LogFileNoteOnce(balanceFile, "Main", "iWorkersSkin", "skin %d has no section %s in %s: the first skin is used", skin,
                  Game::WorkerSkinSection(skin).Text(), persons);
  return 0;
}

// Makes the dispatcher and the stock anew and reads the balance, on which later stages depend for
// stock, thunder chances and bonus periods. Old objects are deleted first, so the stage can run
// again without leaking them.
void LoadCoreStage(i32 level) {
  delete gEventDispatcher;
  gEventDispatcher = new cEventDispatcher;
  delete gResourceStore;
  gResourceStore = new cResourceStore;
  if (gLevelBalance != nullptr) {
    const auto balanceFile = GetLevelBalancePath(level);
    gLevelBalance->Read(balanceFile.Text());
    // The current skin must be set before SwapSkinGroup reads it below.
    SetCurrentWorkersSkin(PlayableWorkersSkin(gLevelBalance->workersSkin, balanceFile.Text()));
  }
  const cLevelHooks& hooks = LevelHooks();
  if (hooks.achievements.setProgress != nullptr) hooks.achievements.setProgress(gPlayerList.Profile().achievements);
  if (gLevelBalance != nullptr) SwapSkinGroup(CurrentWorkersSkin());
}

void CreateControllers() {
  const cLevelHooks& hooks = LevelHooks();
  if (hooks.workers.create != nullptr) {
    char skin[24];
    // Names count from 1, so skin 0 asks for "Worker1".
    std::snprintf(skin, sizeof skin, "Worker%d", CurrentWorkersSkin() + 1);
    hooks.workers.create(skin);
  }
  Call(hooks.queue.create);
  if (hooks.thunder.create != nullptr && gLevelBalance != nullptr) {
    const cLevelBalance& b = *gLevelBalance;
    const i32 chances[5] = {b.thunderChance1, b.thunderChance2, b.thunderChance3, b.thunderChance4, b.thunderChance5};
    hooks.thunder.create(chances);
  }
  if (gScoreBonusSpawner != nullptr && gLevelBalance != nullptr)
    gScoreBonusSpawner->SetPeriod(gLevelBalance->tScoreBonusPeriodMin, gLevelBalance->tScoreBonusPeriodMax);
}

void LoadModelStage() {
  const cLevelHooks& hooks = LevelHooks();
  // Needs both the store and the balance from the core stage; without either the stock stays as it
  // was made.
  if (gResourceStore != nullptr && gLevelBalance != nullptr) gResourceStore->ApplyStartingStock(*gLevelBalance);
  delete Game::gGameModel;
  Game::gGameModel = new Game::cGameModel;
  delete Game::gLevelPlayback;
  // The playback takes the model's pointer and the view takes both, which fixes the order model,
  // playback, view.
  Game::gLevelPlayback = new Game::cLevelPlayback(Game::gGameModel, &gRecordingStream);
  if (hooks.view.create != nullptr) hooks.view.create(Game::gGameModel, Game::gLevelPlayback);
  Game::gLevelPlayback->Open();
  Call(hooks.ui.clearKeyQuestFlags);
  CreateControllers();
}

void LoadTasksStage() {
  const cLevelHooks& hooks = LevelHooks();
  // The list has to be there already: LoadLevelNow reads it through ReloadLevelTasks before the
  // first step.
  Call(hooks.tasks.subscribe);
  Call(hooks.allTasks.create);
}

void LoadSoundsStage(i32 level) {
  const cLevelHooks& hooks = LevelHooks();
  if (hooks.sounds.create != nullptr) hooks.sounds.create(GetLevelSoundsPath(level).Text());
  sndLoadScript(kGameSoundsScript);
}

// Runs after the stages that create the observers, because it takes their pointers as they are
// now. An unset hook leaves a null entry, which is passed on.
void SubscribeStage() {
  if (gEventDispatcher == nullptr) return;
  const cLevelHooks& hooks = LevelHooks();
  cLevelObservers o;
  o.model = Game::gGameModel;
  o.allTasks = Observer(hooks.allTasks.observer);
  o.workers = Observer(hooks.workers.observer);
  o.operationsQueue = Observer(hooks.queue.observer);
  o.fog = Game::LevelFogObserver();
  o.dark = Observer(hooks.dark.observer);
  o.sounds = Observer(hooks.sounds.observer);
  o.thunder = Observer(hooks.thunder.observer);
  o.view = Observer(hooks.view.observer);
  o.interfaceRoot = Observer(hooks.ui.observer);
  SubscribeLevelObservers(*gEventDispatcher, o);
}

void ShowLevelScreen() {
  UIWnd* (*window)() = LevelHooks().view.window;
  // Without the view hook the current screen becomes null.
  SetCurrentScreen(window != nullptr ? window() : nullptr);
}

void RemoveLevelScreen() {
  UIWnd* (*window)() = LevelHooks().view.window;
  if (window != nullptr) RemoveFromScreen(window());
}

bool ExpertPlay() { return DebugSwitchOn(DebugSwitch::Game_Expert) || gPlayerList.Profile().expert != 0; }

}  // namespace

i32 CurrentLevelNumber() { return gPlayerList.Profile().level; }


i32 LoadedSkinGroup() { return gLoadedSkinGroup; }

void PrepareLevelLoad() {
  const i32 level = CurrentLevelNumber();
  const cLevelPath testIni = GetLevelTestIniPath(level);
  // The level's test file is read before the binary switch is asked, so it can decide how this
  // level's map is loaded.
  if (fileExists(testIni.Text())) ReadDebugSwitches(testIni.Text());
  const bool binary = !DebugSwitchOn(DebugSwitch::Game_No_Binary_Load);
  // A result of 5 from PrepareLevelMap gives 8 map steps and 16 steps in all.
  gMapStepCount = PrepareLevelMap(binary, GetLevelMapPath(level, true).Text(), GetLevelMapPath(level, false).Text()) + 3;
}

i32 LevelMapStepCount() { return gMapStepCount; }

// The eight extra steps are the map start, six stages and the final start of the level. With 3 map
// steps the total is 11: step 0, stages in 1 to 6, map in 7 to 9, start in 10.
i32 LevelLoadStepTotal() { return gMapStepCount + 8; }

void LevelLoadStep(i32 i) {
  const i32 level = CurrentLevelNumber();
  if (i == 0) {
    StartLevelMap();
  } else if (i <= 6) {
    // Steps 1 to 6 become stages 0 to 5.
    LoadLevelStage(i - 1, level);
  } else if (i < gMapStepCount + 7) {
    // The map step counts from 0 up to gMapStepCount - 1.
    cMap::LoadMapStep(i - 7, !DebugSwitchOn(DebugSwitch::Game_No_Binary_Load), GetLevelMapPath(level, false).Text());
  } else {
    // Every index past the map steps lands here, so a caller must stop at LevelLoadStepTotal or
    // the level is started twice.
    StartLevel(ExpertPlay(), level);
    // The counters are attached after StartLevel, so BeginLevel runs before the model has them.
    if (Game::gGameModel != nullptr) Game::gGameModel->achievementCounters = gPlayerList.Profile().achievements;
    ReleaseLevelMapFile();
  }
}

void LoadLevelStage(i32 stage, i32 level) {
  // Six stage numbers arrive from LevelLoadStep and five are handled; a number without a case does
  // nothing but still counts as a step.
  switch (stage) {
    case kLoadStageCore: LoadCoreStage(level); break;
    case kLoadStageModelAndControllers: LoadModelStage(); break;
    case kLoadStageTasks: LoadTasksStage(); break;
    case kLoadStageSounds: LoadSoundsStage(level); break;
    case kLoadStageSubscribe: SubscribeStage(); break;
    default: break;
  }
}

void StartLevel(bool expert, i32 level) {
  const cLevelHooks& hooks = LevelHooks();
  if (gLevelBalance != nullptr && hooks.workers.startLevel != nullptr)
    hooks.workers.startLevel(level, gLevelBalance->startingStock.At(ResourceWorker));
  Call(hooks.ui.buildTaskPanels);
  const cPlayerProfile& profile = gPlayerList.Profile();
  // Tips need the player's general switch and a level whose tips are not yet marked as shown.
  if (profile.tipsOn && !profile.GetTipsShown(level) && hooks.view.showTips != nullptr) hooks.view.showTips(level);
  if (Game::gGameModel != nullptr) Game::gGameModel->BeginLevel(level, expert);
  // Playback begins last, once the crew, the task panels and the model are ready for its commands.
  if (Game::gLevelPlayback != nullptr) Game::gLevelPlayback->BeginPlayback();
}

// Takes the level apart in a fixed order and nulls each global it deletes, so that later null
// tests hold. The balance and the loaded skin group are kept for the next level.
void UnloadLevel() {
  const cLevelHooks& hooks = LevelHooks();
  gRecordingStream.Close();
  Call(hooks.sounds.destroy);
  Call(hooks.allTasks.destroy);
  Call(hooks.tasks.free);
  delete gResourceStore;
  gResourceStore = nullptr;
  delete Game::gGameModel;
  Game::gGameModel = nullptr;
  // The model is already deleted, so the view's destroy hook must not use it. The playback is
  // still alive and goes only after the view has let go of it.
  Call(hooks.view.destroy);
  delete Game::gLevelPlayback;
  Game::gLevelPlayback = nullptr;
  Call(hooks.workers.destroy);
  Call(hooks.thunder.destroy);
  Call(hooks.queue.destroy);
  // The dispatcher outlives the controllers and the view, so they can still reach it while they
  // are destroyed.
  delete gEventDispatcher;
  gEventDispatcher = nullptr;
  // Sounds are stopped before the script they may come from is unloaded.
  sndStopCategory(0);
  sndUnloadScript(kGameSoundsScript);
}

void ReloadLevelTasks() {
  void (*reload)(const char*) = LevelHooks().tasks.reload;
  if (reload != nullptr) reload(GetLevelTaskPath(CurrentLevelNumber()).Text());
}

bool LevelCanLoad(i32 level) {
  const cLevelPath files[] = {GetLevelMapPath(level, true), GetLevelMapPath(level, false), GetLevelBalancePath(level),
                              GetLevelTaskPath(level)};
  for (const cLevelPath& file : files) {
    // One existing file out of the four is enough; the level is refused only when all are missing.
    if (fileExists(file.Text())) return true;
  }
  logProblem("Level %d cannot be played: %s holds no map, balance.ini or task.ini\n", level,
             GetLevelFolderPath(level).Text());
  return false;
}

void LoadLevelNow() {
  // A load still running in the thread must end first, since both would write the same globals.
  JoinLevelLoadingThread();
  if (!LevelCanLoad(CurrentLevelNumber())) {
    // The refusal comes before anything is reloaded, so it leaves the present state untouched.
    Call(GetAppFlow().levelRefused);
    return;
  }
  ReloadLevelTasks();
  PrepareLevelLoad();
  // Asked only after PrepareLevelLoad, which changes the count.
  const i32 total = LevelLoadStepTotal();
  for (i32 i = 0; i < total; ++i) LevelLoadStep(i);
  PlayLevelMusic();
  ShowLevelScreen();
}

void RestartLevel() {
  LeaveLevel();
  // Without a menu the level is loaded here and now; otherwise the flow shows its loading screen.
  if (DebugSwitchOn(DebugSwitch::Game_No_Menu)) {
    LoadLevelNow();
    return;
  }
  void (*show)() = GetAppFlow().showLevelLoading;
  if (show != nullptr) show();
}

void OnLevelLoaded() {
  // Waiting for the thread makes sure that loading has ended before the screen uses the level.
  JoinLevelLoadingThread();
  PlayLevelMusic();
  ShowLevelScreen();
}

void PlayLevelMusic() {
  char name[16];
  // Values from 0 to 32767 are spread over the numbers 1 to 4: 20000 * 4 / 32768 is 2, which gives
  // "music3".
  std::snprintf(name, sizeof name, "music%d", PresentationRandom().Next() * 4 / 32768 + 1);
  sndPlayMusic(name, 1, 1, nullptr);
}

void LeaveLevel() {
  // The thread is stopped before anything it may still be loading is torn down.
  StopLoadingThread();
  // The screen has to go before UnloadLevel, as the window hook returns the view that UnloadLevel
  // destroys.
  RemoveLevelScreen();
  EndLevelMap();
  Call(LevelHooks().ui.clearTaskPanels);
  ReleaseLevelMapFile();
  UnloadLevel();
}
