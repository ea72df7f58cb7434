// A level's own files: the fuzzer's bytes hold balance.ini and task.ini, cut at the line
// "#####". The program is started once per process in a run folder of its own whose test level
// 101 has these two files; each input loads the level as the game does, checks what the level
// made of them (the clock, the stock, the crew), starts its clock, steps its model 200 times and
// leaves the level. The animations' sprites are counted records without pixels and the game's
// sound script is empty: a level's images and sounds are not what these files decide, and
// decoding them on every load would take most of the time.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "anim_exercise.h"
#include "engine/sys/ini.h"
#include "engine/sys/sys.h"
#include "fuzz_support.h"
#include "held_pictures.h"
#include "game/core/util/app_screen.h"
#include "game/core/app/game_flow_install.h"
#include "game/core/controllers/workers_controller.h"
#include "game/core/economy/level_balance.h"
#include "game/core/economy/resource_store.h"
#include "game/core/level/game_model.h"
#include "game/core/level/game_view.h"
#include "game/core/level/level_lifecycle.h"
#include "tools/levelrun/runner/level_check.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevel = "101";
constexpr int kSteps = 200;
constexpr i32 kStepMs = 25;

// The run folder below the target's folder; its test level's files other than the two fuzzed
// ones are the run folder's own.
const std::string& RunFolder() {
  static const std::string* folder = new std::string(fuzzsupport::folder() + "/run");
  return *folder;
}

std::string LevelFile(const char* name) { return RunFolder() + "/dataTest/maps/" + kLevel + "/" + name; }

// The run folder's link to a content folder made a folder of links to its files, all but the
// one file, which is written empty.
void EmptyContentFile(const fs::path& folder, const char* name) {
  const fs::path content = fs::read_symlink(folder);
  fs::remove(folder);
  fs::create_directory(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(content)) {
    if (entry.path().filename() != name) fs::create_symlink(entry.path(), folder / entry.path().filename());
  }
  std::FILE* file = std::fopen((folder / name).c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fclose(file);
}

void MakeRunFolder() {
  levelrun::cCheckOptions options;
  options.content = HV_RUN_DIR;
  if (!levelrun::MakeRunFolder(options, RunFolder(), "levelfilesfuzz-" + std::to_string(getpid()))) std::abort();
  const fs::path levels = fs::path(RunFolder()) / "dataTest";
  fs::remove(levels);
  const fs::path level = levels / "maps" / kLevel;
  fs::create_directories(level);
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(HV_RUN_DIR) / "dataTest" / "maps" / kLevel)) {
    if (entry.path().filename() != "balance.ini" && entry.path().filename() != "task.ini")
      fs::create_symlink(entry.path(), level / entry.path().filename());
  }
  fs::copy_file(fs::path(HV_RUN_DIR) / "dataTest" / "maps" / kLevel / "balance.ini", LevelFile("balance.ini"));
  fs::copy_file(fs::path(HV_RUN_DIR) / "dataTest" / "maps" / kLevel / "task.ini", LevelFile("task.ini"));
  EmptyContentFile(fs::path(RunFolder()) / "data" / "snd", "gameSounds.ini");
  const std::string switches = std::string("[main]\nGame_No_Menu=1\nGame_Test_Level=") + kLevel + "\n";
  fuzzsupport::writeFile("run/data/test.ini", switches.data(), switches.size());
  setenv("XDG_DATA_HOME", (RunFolder() + "/home").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", RunFolder().c_str(), 1);
}

// The pictures of the level shown at the start (the task panels', the interface's), held so that
// each load finds them loaded.
fuzzsupport::cHeldPictures& HeldPictures() {
  static auto* held = new fuzzsupport::cHeldPictures;
  return *held;
}

bool LevelShown() {
  return Game::gGameModel != nullptr && Game::gGameView != nullptr && GetCurrentScreen() == Game::gGameView;
}

void WriteLevelFile(const char* name, std::string_view bytes) {
  std::FILE* file = std::fopen(LevelFile(name).c_str(), "wb");
  if (file == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
}

// What the level made of its balance.
void CheckLevel() {
  const Game::cGameModel& model = *Game::gGameModel;
  fuzzsupport::check(model.clock.period >= 0 && model.clock.period <= 2 * kMaxBalanceTime, "a clock within two days");
  fuzzsupport::check(model.RemainingTime() <= model.clock.period, "no more time left than the clock holds");
  for (i32 i = 0; i < kResourceCount; ++i) {
    const i32 amount = gResourceStore->Amount(i);
    fuzzsupport::check(amount >= -cResourceStore::kMaxAmount && amount <= cResourceStore::kMaxAmount,
                       "a stock within the store's bound");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeRunFolder();
  static fuzzanim::CountingSprites sprites;
  Core::SetAnimationSpriteLayer(&sprites);
  fuzzsupport::inFolder(RunFolder(), [] {
    InstallGameFlow();
    if (sysInit() != 0) std::abort();
    GameInit();
  });
  fuzzsupport::check(LevelShown(), "the level shown after the start");
  HeldPictures().AllLoaded();
  fuzzsupport::inFolder(RunFolder(), [] {
    LeaveLevel();
    DeleteRetiredWindows();
  });
  // The program's end before the leak check at exit.
  std::atexit([] {
    HeldPictures().LetGo();
    fuzzsupport::inFolder(RunFolder(), [] {
      GameShutdown();
      sysDone();
      DeleteRetiredWindows();
    });
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size) {
  auto parts = fuzzsupport::split(data, size, "\n#####\n", 2);
  WriteLevelFile("balance.ini", parts[0]);
  WriteLevelFile("task.ini", parts.size() > 1 ? parts[1] : std::string_view());
  iniFreeAll();
  fuzzsupport::inFolder(RunFolder(), [] {
    LoadLevelNow();
    fuzzsupport::check(LevelShown(), "the level shown after its load");
    const i32 crew = Game::gWorkersController != nullptr ? Game::gWorkersController->GetWorkerCount() : 0;
    fuzzsupport::check(crew <= kMaxStartingWorkers, "a crew within its bound");
    fuzzsupport::check(crew == gLevelBalance->startingStock.At(ResourceWorker), "the crew of the balance");
    CheckLevel();
    Game::gGameModel->StartClock();
    for (int step = 0; step < kSteps; ++step) {
      Game::gGameModel->Update(kStepMs);
      CheckLevel();
    }
    LeaveLevel();
    // The level's windows go as the next frame would begin.
    DeleteRetiredWindows();
  });
  HeldPictures().Restore();
  // The files' texts go with the level, so that an input keeps no memory it took.
  iniFreeAll();
  return 0;
}
