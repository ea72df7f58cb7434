// The menu benchmarks, in this process on the run folder's content with a fresh user folder: one
// frame of the main menu (update and draw) over menu map 52, the longest gap between two frames
// of the level-loading screen while lesson 1 loads on its thread, and one frame of the
// achievements book in the middle of a page turn.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "bench_paths.h"
#include "engine/sys/file.h"
#include "engine/sys/sys.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/app/app.h"
#include "game/core/app/game_flow_install.h"
#include "game/core/app/screen_flow.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_loading.h"
#include "game/core/util/app_screen.h"
#include "game/core/players/player_list.h"
#include "game/ui/menu/book.h"
#include "game/ui/menu/main_menu.h"
#include "tools/levelrun/runner/level_check.h"

namespace {

namespace fs = std::filesystem;

// The program started in a fresh run folder with every start-up stage run and the main menu over
// map 52 (Game_Map_Menu 3) as its screen; the folder stays current until End.
class cMenuSession {
public:
  bool Start(const char* name) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("HV_HEADLESS", "1", 1);
    const char* base = std::getenv("TMPDIR");
    folder_ = fs::path(base != nullptr && *base ? base : "/tmp") / ("hvmenubench-" + std::to_string(getpid()) + name);
    levelrun::cCheckOptions o;
    o.content = HV_RUN_FOLDER;
    o.levels = HV_TEST_LEVELS;
    if (!levelrun::MakeRunFolder(o, folder_.string(), "menubench-" + std::to_string(getpid()) + name)) return false;
    previous_ = fs::current_path();
    if (chdir(folder_.c_str()) != 0) return false;
    const std::string switches = "[main]\nGame_Map_Menu=3\n";
    std::error_code e;
    fs::remove("data/test.ini", e);
    if (fileWriteAll("data/test.ini", switches.data(), switches.size()) != switches.size()) return false;
    setenv("XDG_DATA_HOME", (folder_ / "home").c_str(), 1);
    InstallGameFlow();
    if (sysInit() != 0) return false;
    started_ = true;
    GameInit();
    if (GetAppFlow().onAppInit) GetAppFlow().onAppInit();  // every stage, and the player "Test"
    SetCurrentScreen(Menu::CreateMainMenuScreen());
    DeleteRetiredWindows();
    return GetCurrentScreen() != nullptr;
  }
  void End() {
    if (started_) {
      GameShutdown();
      sysDone();
    }
    started_ = false;
    std::error_code e;
    fs::current_path(previous_, e);
    fs::remove_all(folder_, e);
  }

private:
  fs::path folder_;
  fs::path previous_;
  bool started_ = false;
};

// One frame as the frame loop makes it: one 25 ms update, then the drawing (under the render
// lock while the loading thread runs).
void Frame() {
  if (UIWnd* root = GetScreenRoot()) root->Update(25);
  DeleteRetiredWindows();
  if (GetScreenRoot() == nullptr) return;
  cLoadingThreadSync& sync = LoadingThreadSync();
  if (!sync.running) {
    RenderFrame();
    return;
  }
  std::lock_guard<std::recursive_mutex> lock(sync.renderMutex);
  RenderFrame();
}

void main_menu_frame(benchmark::State& state) {
  cMenuSession session;
  if (!session.Start("menu")) {
    state.SkipWithError("the main menu did not start");
    session.End();
    return;
  }
  double totalMs = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Frame();
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["ms/frame"] = benchmark::Counter(totalMs / double(state.iterations()));
  session.End();
}
BENCHMARK(main_menu_frame)->Unit(benchmark::kMillisecond);

void level_loading_max_frame(benchmark::State& state) {
  cMenuSession session;
  if (!session.Start("loading")) {
    state.SkipWithError("the main menu did not start");
    session.End();
    return;
  }
  double longestMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    LeaveLevel();
    ShowLevelLoading();  // the current level, lesson 1
    DeleteRetiredWindows();
    cLoadingThreadSync& sync = LoadingThreadSync();
    // The fade-in, then the frames from the thread's start until the load has ended.
    for (int i = 0; i < 41 && !sync.running; ++i) Frame();
    state.ResumeTiming();
    auto last = std::chrono::steady_clock::now();
    while (sync.running) {
      Frame();
      const auto now = std::chrono::steady_clock::now();
      longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    }
  }
  state.counters["ms"] = benchmark::Counter(longestMs);
  session.End();
}
BENCHMARK(level_loading_max_frame)->Unit(benchmark::kMillisecond)->Iterations(3);

// One update and draw of the book in a turn to the next page, a quarter in (the pages and medals
// blended at alpha 63; at the middle they would not be drawn): the pages, the medals, the
// sparkles' particles and the turning page.
void book_turn_frame(benchmark::State& state) {
  cMenuSession session;
  if (!session.Start("book")) {
    state.SkipWithError("the main menu did not start");
    session.End();
    return;
  }
  auto* book = Menu::CreateBook(gPlayerList.Profile().achievements, Menu::UIBook::kFromMap);
  SetCurrentScreen(book);
  DeleteRetiredWindows();
  if (book == nullptr || !book->rightArrow) {
    state.SkipWithError("the book did not open");
    session.End();
    return;
  }
  const u32 arrow = uiPoint(book->rightArrow->x + 10, book->rightArrow->y + 10);
  book->OnMouseMove(0, arrow);
  Frame();
  book->OnKeyDown(kUIKeyLeftButton, arrow);
  constexpr i32 kInTurn = 100;
  for (int i = 0; i < 12; ++i) {
    book->turn.clock.SetTime(kInTurn - 25);
    Frame();
  }
  double totalMs = 0.0;
  for (auto _ : state) {
    book->turn.clock.SetTime(kInTurn - 25);  // this frame's update brings it there
    const auto start = std::chrono::steady_clock::now();
    Frame();
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  if (book->turning == 0) state.SkipWithError("the turn ended");
  state.counters["ms/frame"] = benchmark::Counter(totalMs / double(state.iterations()));
  session.End();
}
BENCHMARK(book_turn_frame)->Unit(benchmark::kMillisecond);

}  // namespace
