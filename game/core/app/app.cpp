// The game's entry points called by the engine shell: start-up, one frame, input, shutdown.
#include <cstdlib>

#include "engine/gr/gr.h"
#include "engine/snd/snd.h"
#include "engine/sys/ini.h"
#include "engine/sys/sys.h"
#include "engine/sys/timer.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/app/app.h"
#include "game/core/util/app_cursor.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/game_sound.h"
#include "game/core/app/app_icon.h"
#include "game/core/util/app_loading.h"
#include "game/core/util/app_screen.h"
#include "game/core/app/game_flow_install.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/game_log.h"
#include "game/core/players/profile.h"
#include "game/core/util/random_lcg.h"

namespace {

void callFlow(void (*step)()) {
  if (step) step();
}

// The engine hooks this game fills: typed debug keywords, full-screen requests of profiles.
void connectEngine() {
  uiUseDebugKeywords();
  cProfileOutputs outputs = GetProfileOutputs();
  outputs.requestFullscreenSwitch = RequestFullscreenSwitch;
  SetProfileOutputs(outputs);
}

}  // namespace

void GameInit() {
  connectEngine();
  sysSetIcon(AppIcon(), 1);
  // The graphics layer has shown and logged why it could not start; a game without a device
  // cannot show anything, so the start fails.
  if (grInit(1024, 768, 32, sysIsFullScreen(), nullptr) != 0) std::exit(EXIT_FAILURE);
  ReadDebugSwitches(nullptr);
  InstallPartHooks();
  if (DebugSwitchOn(DebugSwitch::Game_Dump_Memory_Statistics) || DebugSwitchOn(DebugSwitch::Game_Dump_Animations) ||
      DebugSwitchOn(DebugSwitch::Game_Log_On_Playback))
    GameLogOpen(nullptr);
  CreateScreenRoot();
  callFlow(GetAppFlow().initGameSound);
  const u32 now = static_cast<u32>(timerGetTime());
  RandomLcgSeed(now);
  PresentationRandom().Seed(~now);
  sysShowCursor(0);
  if (DebugSwitchOn(DebugSwitch::Game_No_Menu)) {
    callFlow(GetAppFlow().onAppInit);
    callFlow(GetAppFlow().loadLevelNow);
  } else {
    callFlow(GetAppFlow().showStartScreens);
  }
  DeleteRetiredWindows();
}

bool GameFrame() {
  cAppFrameState& s = AppFrameState();
  float dt = timerGetDelta();
  if (dt > kAppMaxFrameMs) dt = kAppMaxFrameMs;
  s.accumulator += dt;
  while (s.accumulator >= 0.0f) {
    if (UIWnd* root = GetScreenRoot()) {
      root->Update(static_cast<int>(kAppStepMs));
      DeleteRetiredWindows();
      if (gAppCursor) gAppCursor->Update();
    }
    s.accumulator -= kAppStepMs;
  }
  if (!GetCurrentScreen()) return true;
  cLoadingThreadSync& sync = LoadingThreadSync();
  if (sync.running) {
    std::lock_guard<std::recursive_mutex> lock(sync.renderMutex);
    RenderFrame();
  } else {
    RenderFrame();
  }
  return false;
}

void OnWindowMessage(u32 code, uintptr_t wParam, intptr_t lParam) {
  if (GetScreenRoot()) ForwardWindowMessage(code, wParam, lParam);
  DeleteRetiredWindows();
}

void GameShutdown() {
  StopLoadingThread();
  callFlow(GetAppFlow().shutdownGameFlow);
  DeleteScreenRoot();
  sndReleaseMusic();
  sndUnloadScript(kGameSoundScript);
  sndUnloadScript(kGameMusicScript);
  sndDone();
  GameLogFlush();
  iniFreeAll();
  // grDone deletes every sprite: the registry lets go of its own first, so that nothing at exit
  // releases them again.
  if (Core::cAnimationManager* registry = Core::cAnimationManager::Live()) registry->DropSprites();
  grDone();
  AppFrameState().profilerFont = nullptr;
}
