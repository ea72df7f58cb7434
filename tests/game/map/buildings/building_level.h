/*
 * Runs a whole level inside a gtest fixture. Setup links the content folders into the run folder
 * and prepares the global state. Load enters a level and subscribes the recorder, after which
 * Command and StepUntil drive the model while the recorder gathers events to compare. Load has to
 * come first, because the other helpers use the model and map globals it sets up.
 */
#pragma once
// A sample test level loaded as the game loads it, from the source tree's data/ and dataTest/,
// every event recorded, and played through the model's commands and steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/controllers/controller_hooks.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/game_model.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/level/player_command.h"
#include "game/core/players/player_list.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/work_sound_list.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "test_paths.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/game/core/level/level_fixture.h"

namespace leveltest {

// Every event of the level during play.
class LevelRecorder : public Game::cObserver {
public:
  void OnEvent(const cGameEvent& event) override { events.push_back(event); }
  // Keeps the order in which the events arrived, not the order of the wanted ids, so a test can
  // compare sequences.
  std::vector<i32> Ids(const std::vector<i32>& only) const {
    std::vector<i32> ids;
    for (const cGameEvent& e : events) {
      for (i32 id : only) {
        if (e.id == id) ids.push_back(e.id);
      }
    }
    return ids;
  }
  std::vector<cGameEvent> events;
};

class BuildingLevel : public LevelTest {
protected:
  void SetUp() override {
    LevelTest::SetUp();
    const std::filesystem::path source = std::filesystem::path(HV_CONTENT_DIR).parent_path();
    // A directory symlink cannot be created over an existing path, so the old entry goes first;
    // remove_all deletes a link itself, not its target.
    std::filesystem::remove_all(run_->file("data"));
    std::filesystem::remove_all(run_->file("dataTest"));
    std::filesystem::create_directory_symlink(source / "data", run_->file("data"));
    std::filesystem::create_directory_symlink(source / "dataTest", run_->file("dataTest"));
    iniFreeAll();
    WorkSoundList().Clear();
    Core::SetAnimationSpriteLayer(&sprites_);
    ASSERT_TRUE(Core::AnimationManager().Load("data/animations.xml"));
    AppInitMapStage(0);
    AppInitMapStage(1);
    SetDebugSwitch(DebugSwitch::Game_No_Binary_Load, 1);
    Game::InstallControllerHooks();
  }
  void TearDown() override {
    LeaveLevel();
    ReleaseMapGlobals();
    WorkSoundList().Clear();
    SetCurrentWorkersSkin(0);
    Core::AnimationManager().Clear();
    Core::SetAnimationSpriteLayer(nullptr);
    LevelTest::TearDown();
  }

  void Load(i32 level) {
    gPlayerList.Profile().level = level;
    LoadLevelNow();
    ASSERT_NE(gEventDispatcher, nullptr);
    // Subscribing needs the dispatcher asserted above, so events sent during loading are not
    // recorded, while those of the start command are.
    for (i32 id = 0; id < kGameEventCount; ++id) gEventDispatcher->Subscribe(id, &recorder_);
    Command(kCommandStart, -1);
  }
  void Command(i32 type, i32 objectId, u32 key = 0) {
    cPlayerCommand c;
    c.Init(type);
    c.objectId = objectId;
    c.flag = 1;
    c.nameKey = key;
    ExecutePlayerCommand(c, Game::gGameModel);
  }
  // Returns the updates made before done held: 0 if it held at once, -1 if it still fails after
  // the limit.
  template <class F>
  int StepUntil(F done, int limit = 4000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Game::gGameModel->Update(25);
    }
    return done() ? limit : -1;
  }
  template <class T>
  T* Named(const char* name) {
    return dynamic_cast<T*>(gLevelMap->FindObjectByTag(HashString(name)));
  }

  animtest::FakeSpriteLayer sprites_;
  LevelRecorder recorder_;
};

}  // namespace leveltest
