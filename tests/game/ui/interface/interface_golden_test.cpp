// The in-level interface as a player sees it: the program started straight into test level 106
// on the software device with the sample content, played through window messages (or shown the
// level's windows as the level would), one frame drawn and compared with a golden picture.
// HV_UPDATE_GOLDEN=1 writes the pictures instead.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gr/gr.h"
#include "engine/sys/sys.h"
#include "engine/sys/wndproc.h"
#include "engine/ui/ui_wnd.h"
#include "game/core/app/app.h"
#include "game/core/util/app_cursor.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/core/app/game_flow_install.h"
#include "game/core/util/name_hash.h"
#include "game/fx/particles/random_mt.h"
#include "game/core/economy/level_result.h"
#include "game/core/events/level_hooks.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/ui/interface/build_building_wnd.h"
#include "game/ui/interface/interface.h"
#include "platform/clock.h"
#include "support/debug_switch_text.h"
#include "support/temp_dir.h"
#include "test_paths.h"
#include "tests/gr/gr_fixture.h"
#include "tests/ui/sample_run.h"

namespace interfacetest {
namespace {

namespace fs = std::filesystem;

enum Result { kMatch = uitest::kGoldenMatch, kNoLevel = 3, kNoWindow = 4 };

// Time that moves only when the test steps: every run starts from the same clock.
class StepClock final : public plat::ClockSource {
public:
  std::uint64_t millis() override { return now; }
  void sleepMillis(std::uint32_t ms) override { now += ms; }
  std::uint64_t now = 1000;
};

StepClock gClock;

void Step(int n) {
  for (int i = 0; i < n; ++i) {
    gClock.now += 25;
    if (UIWnd* root = GetScreenRoot()) root->Update(25);
    DeleteRetiredWindows();
    if (gAppCursor != nullptr) gAppCursor->Update();
  }
}

void Send(u32 code, uintptr_t key, Point at) { OnWindowMessage(code, key, intptr_t(uiPoint(at.x, at.y))); }

void MoveTo(Point at) { Send(kSysCodeMouseMove, 0, at); }

void ClickAt(Point at) {
  MoveTo(at);
  Send(kSysCodeKeyDown, 1, at);
  Send(kSysCodeKeyUp, 1, at);
}

Point CentreOf(const UIWnd& w) { return {w.x + w.xs / 2, w.y + w.ys / 2}; }

Point Where(const char* tag) {
  const Map::cObject* o = gLevelMap != nullptr ? gLevelMap->FindObjectByTag(HashString(tag)) : nullptr;
  return o != nullptr ? Point{o->RoundedPosition().x + o->boundX, o->RoundedPosition().y + o->boundY} : Point{};
}

UIWnd* BuyButtonOf(const char* kind) {
  Interface::UIInterface* root = Interface::GetInterface();
  UIWnd* menu = root != nullptr ? root->BuildMenu() : nullptr;
  UIWnd* row = menu != nullptr ? FindChildByName(menu, kind) : nullptr;
  return row != nullptr ? FindChildByName(row, "BuyButton") : nullptr;
}

// Playing: a sawmill bought on the plot and being built, the walled-in mill ordered twice (the
// arrow at the rock), the pointer over the barn (its frame and its upgrade button).
int PlayThroughTheMenu() {
  ClickAt(Where("Plot"));
  UIWnd* buy = BuyButtonOf("sawMill");
  if (buy == nullptr) return kNoWindow;
  ClickAt(CentreOf(*buy));
  Step(40);
  ClickAt(Where("Mill"));
  Step(10);
  ClickAt(Where("Mill"));
  Step(4);
  MoveTo(Where("Barn"));
  Step(4);
  return kMatch;
}

// The build menu open over the dimmed level, the pointer on a glowing buy button.
int OpenTheMenu() {
  ClickAt(Where("Plot"));
  UIWnd* buy = BuyButtonOf("waterTower");
  if (buy == nullptr) return kNoWindow;
  MoveTo(CentreOf(*buy));
  Step(12);
  return kMatch;
}

// A won level's statistics counted to their end, the gold seal landed with its star.
int CountTheStatistics() {
  Interface::UIInterface* root = Interface::GetInterface();
  cLevelResult result;
  result.won = 1;
  result.inBonusTime = 1;
  result.tasksScore = 300;
  result.resourcesScore = 120;
  result.walkScore = 35;
  result.timeBonus = 150;
  result.eventScore = 605;
  result.previousTotal = 1200;
  result.newTotal = 1805;
  result.resourceSeen[ResourceStone] = 1;
  root->ShowStatistics(106, u"Ada", result);
  Step(420);
  UIWnd* star = FindChildByName(FindChildByName(root, "Statistics"), "GoldSealStar");
  return star != nullptr && !star->IsHidden() ? kMatch : kNoWindow;
}

// The school's scene after the slide-in, its first text half typed in the open cloud.
int TalkAtTheSchool() {
  Interface::UIInterface* root = Interface::GetInterface();
  root->ShowQuest(8);
  Step(30 + 24);
  return root->modal ? kMatch : kNoWindow;
}

// A medal earned in the level (the first shop: bronze at once) half-way on its flight to its pad,
// through the level's achievement counting.
int EarnAMedal() {
  void (*count)(i32, i32, Point) = Game::LevelHooks().achievements.countProgress;
  if (count == nullptr) return kNoWindow;
  RandomMT::SeedByValue(44u);  // the sparkle's particles
  count(21, 1, Where("Barn"));
  Step(20);
  return kMatch;
}

struct GoldenRun {
  std::string folder;
  std::string golden;
  int (*play)() = nullptr;
};

int RunInProgram(void* argument) {
  GoldenRun& run = *static_cast<GoldenRun*>(argument);
  if (chdir(run.folder.c_str()) != 0) return kNoWindow;
  fs::create_directories(run.folder + "/home/Hearthvale");
  setenv("XDG_DATA_HOME", (run.folder + "/home").c_str(), 1);
  plat::clockSetSource(&gClock);
  InstallGameFlow();
  GameInit();
  if (Interface::GetInterface() == nullptr || gLevelMap == nullptr) return kNoLevel;
  Send(kSysCodeKeyDown, ' ', Point{});
  Send(kSysCodeKeyUp, ' ', Point{});
  Step(4);
  const int played = run.play();
  if (played != kMatch) return played;
  grBeginFrame();
  RenderFrame();
  const int result = uitest::compareWithGolden(std::string(HV_TEST_DATA) + "/ui/" + run.golden, run.folder);
  GameShutdown();
  return result;
}

class InterfaceGolden : public grtest::GrTest {
protected:
  void SetUp() override {
    software = true;
    install();
  }
  void check(const char* golden, int (*play)()) {
    testsupport::TempDir dir;
    fs::copy(HV_RUN_DIR, dir.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::string switches = testsupport::readFile(dir.file("data/test.ini"));
    switches = testsupport::WithSwitch(switches, "Game_No_Menu", 1);
    switches = testsupport::WithSwitch(switches, "Game_No_Sound", 1);
    switches = testsupport::WithSwitch(switches, "Game_Test_Level", 106);
    dir.write("data/test.ini", switches);
    GoldenRun run{dir.path(), golden, play};
    const int status = testsupport::runInChild(RunInProgram, &run);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kMatch);
  }
};

TEST_F(InterfaceGolden, PlayingWithThePanelsTheMarkersAndAnArrow) { check("interface_playing.png", PlayThroughTheMenu); }

TEST_F(InterfaceGolden, TheBuildMenuOpenOverTheDimmedLevel) { check("interface_build_menu.png", OpenTheMenu); }

TEST_F(InterfaceGolden, TheStatisticsOfAWonLevelWithTheGoldSeal) { check("statistics_gold.png", CountTheStatistics); }

TEST_F(InterfaceGolden, TheSchoolSceneMidDialogue) { check("quest_school.png", TalkAtTheSchool); }

TEST_F(InterfaceGolden, AMedalFliesOntoItsPad) { check("achievement_pad.png", EarnAMedal); }

}  // namespace
}  // namespace interfacetest
