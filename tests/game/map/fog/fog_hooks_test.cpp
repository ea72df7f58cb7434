// The level hooks the fog and the darkness fill reach the program's fog and the level's darkness.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/events/level_hooks.h"
#include "game/map/core/map_globals.h"
#include "game/map/fog/dark.h"
#include "game/map/fog/fog.h"
#include "game/map/fog/fog_hooks.h"

namespace {

// Checks that the installed level hooks act on whatever gFog and gLevelDark point to at the moment
// of the call. SetUp starts from empty hooks, so what the test calls comes from InstallFogHooks.
// TearDown puts the hooks and both globals back before the fixture's fog and darkness are
// destroyed.
class FogHooks : public ::testing::Test {
protected:
  void SetUp() override {
    Game::LevelHooks() = Game::cLevelHooks{};
    Map::InstallFogHooks();
    fog->Resize(1024, 768);
    dark->Resize(1024, 768);
  }
  void TearDown() override {
    Game::LevelHooks() = saved_;
    Map::gFog = savedFog_;
    gLevelDark = savedDark_;
  }

  std::unique_ptr<Map::cFog> fog = std::make_unique<Map::cFog>();
  std::unique_ptr<Map::cDark> dark = std::make_unique<Map::cDark>();

private:
  // These members are initialised before SetUp runs, so they hold the state from before the test.
  const Game::cLevelHooks saved_ = Game::LevelHooks();
  Map::cFog* const savedFog_ = Map::gFog;
  Map::cObject* const savedDark_ = gLevelDark;
};

TEST_F(FogHooks, AskTheFogAndTheLevelsDarkness) {
  const Game::cLevelHooks& hooks = Game::LevelHooks();
  Map::gFog = nullptr;
  gLevelDark = nullptr;
  EXPECT_FALSE(hooks.fogCovers({-50, 0}));  // no fog, no darkness: nothing happens
  EXPECT_EQ(hooks.dark.observer(), nullptr);
  hooks.dark.startNightfall(1000);
  hooks.dark.setCursorLight({5, 5});

  Map::gFog = fog.get();
  fog->SetVertexAlpha(10, 20, 1.0f, false);
  // Vertices start opaque, so column 20 must be cleared explicitly for the point (205, 105) to
  // count as uncovered.
  fog->SetVertexAlpha(10, 40, 0.0f, false);
  EXPECT_TRUE(hooks.fogCovers({105, 105}));
  EXPECT_FALSE(hooks.fogCovers({205, 105}));
  gLevelDark = dark.get();
  EXPECT_EQ(hooks.dark.observer(), dark.get());
  hooks.dark.startNightfall(1000);
  EXPECT_EQ(dark->running, 1);
  EXPECT_FALSE(dark->Has(Map::ObjectFlags::Hidden));
  hooks.dark.setCursorLight({503, 407});
  EXPECT_EQ(dark->pointer, (Point{503, 407}));
}

}  // namespace
