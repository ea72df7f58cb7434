// The loading screens in the program itself, on the run folder's content: the level-loading
// screen of test level 110 (no map objects) counts 11 steps, lists the tasks that are not hidden
// and runs the load on its thread to the prompt and into the level; and the program shuts down
// cleanly whenever it is closed while the start-up stages or a level load run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/sys/file.h"
#include "engine/sys/sys.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/app/game_flow_install.h"
#include "game/core/app/screen_flow.h"
#include "game/core/level/game_view.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/util/app_loading.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/ui/menu/game_loading.h"
#include "game/ui/menu/level_loading.h"
#include "game/ui/menu/loading_tasks.h"
#include "support/temp_dir.h"
#include "test_paths.h"
#include "tools/levelrun/runner/level_check.h"

namespace {

namespace fs = std::filesystem;

// A fresh run folder over the build's content with the switches, current until the test ends.
class LoadingProgram : public ::testing::Test {
public:
  void SetUp() override { previous_ = fs::current_path(); }
  void TearDown() override {
    if (started_) {
      GameShutdown();
      sysDone();
    }
    std::error_code e;
    fs::current_path(previous_, e);
  }
  // The program started in the folder; false when it did not start.
  bool start(const std::string& switches) {
    const std::string folder = dir_.file("run");
    levelrun::cCheckOptions o;
    o.content = HV_RUN_DIR;
    if (!levelrun::MakeRunFolder(o, folder, "loading-" + std::to_string(getpid()))) return false;
    if (chdir(folder.c_str()) != 0) return false;
    std::error_code e;
    fs::remove("data/test.ini", e);
    const std::string text = "[main]\n" + switches;
    if (fileWriteAll("data/test.ini", text.data(), text.size()) != text.size()) return false;
    setenv("XDG_DATA_HOME", (folder + "/home").c_str(), 1);
    InstallGameFlow();
    if (sysInit() != 0) return false;
    started_ = true;
    GameInit();
    return true;
  }
  static void update() {
    if (UIWnd* root = GetScreenRoot()) root->Update(25);
    DeleteRetiredWindows();
  }

  testsupport::TempDir dir_;
  fs::path previous_;
  bool started_ = false;
};

TEST_F(LoadingProgram, LevelOneHundredTenLoadsInElevenStepsOnItsThreadIntoTheLevel) {
  ASSERT_TRUE(start("Game_No_Menu=1\nGame_Test_Level=110\n"));
  ASSERT_EQ(GetCurrentScreen(), Game::gGameView) << "level 110 did not load";
  LeaveLevel();
  ShowLevelLoading();
  auto* screen = dynamic_cast<Menu::UILevelLoading*>(GetCurrentScreen());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->stepTotal, 11);
  EXPECT_EQ(LoadingThreadSync().stepCount.load(), 11);
  const Menu::UILoadingTasks* tasks = nullptr;
  for (int i = 0; i < screen->ChildCount() && tasks == nullptr; ++i)
    tasks = dynamic_cast<const Menu::UILoadingTasks*>(screen->Child(i));
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(tasks->tasks.size(), 3u);
  EXPECT_EQ(tasks->ChildCount(), 3);  // the box and the two tasks that are not hidden
  UIWnd* bar = FindChildByName(screen, "Bar");
  ASSERT_NE(bar, nullptr);
  for (int i = 0; i < 40; ++i) update();
  EXPECT_FALSE(LoadingThreadSync().running.load());  // nothing started in the fade-in
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
  float last = 0.0f;
  for (int i = 0; i < 20000 && screen->phase == Menu::UILoadingMenu::kLoading; ++i) {
    update();
    const float v = bar->GetValue();
    EXPECT_GE(v, last);
    EXPECT_NEAR(v * 11.0f, std::round(v * 11.0f), 1e-4f) << v;
    last = v;
    if (LoadingThreadSync().running) usleep(200);
  }
  ASSERT_EQ(screen->phase, Menu::UILoadingMenu::kWaiting);
  EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
  for (int i = 0; i < 100; ++i) update();  // the prompt waits
  EXPECT_EQ(GetCurrentScreen(), screen);
  screen->OnKeyDown(1, 0);
  for (int i = 0; i < 40 && GetCurrentScreen() == screen; ++i) update();
  EXPECT_EQ(GetCurrentScreen(), Game::gGameView);
}

// Closed after k start-up stages, before the level's thread starts, and while it loads.
TEST_F(LoadingProgram, ClosingWhileLoadingShutsDownCleanly) {
  struct Case {
    const char* what;
    int stages;     // start-up stages run before the close; 11 goes on into the level load
    int loadSteps;  // -1: closed before the thread starts
  } cases[] = {{"before any stage", 0, -1}, {"after stage 3", 3, -1}, {"after stage 10", 10, -1},
               {"before the thread", 11, -1}, {"in the level load", 11, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct Run {
      LoadingProgram* test;
      Case c;
    } run{this, c};
    const int status = testsupport::runInChild(
        [](void* argument) -> int {
          auto& r = *static_cast<Run*>(argument);
          if (!r.test->start("Game_Test_Level=0\n")) return 2;
          ShowAppLoading();
          auto* screen = dynamic_cast<Menu::UIGameLoading*>(GetCurrentScreen());
          if (screen == nullptr) return 3;
          for (int i = 0; i < 40 + r.c.stages; ++i) update();
          if (screen->stepsDone != r.c.stages) return 4;
          if (r.c.stages == 11) {
            ShowLevelLoading();
            if (dynamic_cast<Menu::UILevelLoading*>(GetCurrentScreen()) == nullptr) return 5;
            for (int i = 0; i < 40; ++i) update();
            if (r.c.loadSteps >= 0) {
              update();  // the thread starts
              while (LoadingThreadSync().progress < r.c.loadSteps && LoadingThreadSync().running) usleep(100);
            }
          }
          GameShutdown();
          sysDone();
          r.test->started_ = false;
          return LoadingThreadSync().running ? 6 : 0;
        },
        &run);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

}  // namespace
