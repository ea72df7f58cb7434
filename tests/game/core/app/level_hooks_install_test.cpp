// The program's start-up fills every level hook slot except those listed as pending, and the
// start-up check counts the slots that are neither.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/util/app_flow.h"
#include "game/core/app/game_flow_install.h"
#include "game/core/app/screen_flow.h"
#include "game/core/events/hint_queries.h"
#include "game/core/events/level_hooks.h"
#include "game/ui/interface/interface_root.h"

namespace {

// Installs as the program does, on a table emptied first; everything is put back afterwards.
class ProgramHooks : public ::testing::Test {
protected:
  void SetUp() override {
    Game::LevelHooks() = Game::cLevelHooks{};
    InstallGameFlow();       // the entry
    InstallPartHooks();      // GameInit
    InstallInterfaceHooks(); // the interface root, made by a start-up stage
  }
  void TearDown() override {
    Game::LevelHooks() = saved_;
    SetAppFlow(savedFlow_);
    SetScreenCreators(savedScreens_);
  }

  const Game::cLevelHooks saved_ = Game::LevelHooks();
  const cAppFlow savedFlow_ = GetAppFlow();
  const cScreenCreators savedScreens_ = GetScreenCreators();
};

TEST_F(ProgramHooks, EverySlotIsFilledExceptThePendingOnes) {
  for (const Game::cLevelHookSlot& s : Game::LevelHookSlots()) {
    SCOPED_TRACE(std::string(s.slot) + " (" + s.filler + ")");
    // A pending slot that is filled now comes off the pending list.
    EXPECT_EQ(s.isSet(Game::LevelHooks()), !s.pending);
  }
  EXPECT_EQ(Game::LogLevelHooks(Game::LevelHooks()), 0);
}

TEST_F(ProgramHooks, TheObjectKindsFillEveryHintQuery) {
  const Game::cHintQueries saved = Game::HintQueries();
  Game::HintQueries() = Game::cHintQueries{};
  InstallPartHooks();
  const Game::cHintQueries& q = Game::HintQueries();
  EXPECT_NE(q.moneyChangerOffers, nullptr);
  EXPECT_NE(q.harvestOptionResource, nullptr);
  EXPECT_NE(q.unfilledAltarWell, nullptr);
  EXPECT_NE(q.requestArrow, nullptr);
  Game::HintQueries() = saved;
}

TEST(LevelHookSlots, NameEverySlotOnceWithWhatFillsIt) {
  std::set<std::string> names;
  for (const Game::cLevelHookSlot& s : Game::LevelHookSlots()) {
    SCOPED_TRACE(s.slot);
    EXPECT_TRUE(names.insert(s.slot).second);
    EXPECT_NE(std::string(s.filler), "");
  }
  EXPECT_EQ(names.size(), sizeof(Game::cLevelHooks) / sizeof(void (*)()));
}

TEST(LevelHookSlots, TheStartUpCheckCountsEachUnfilledSlotThatIsNotPending) {
  Game::cLevelHooks hooks;
  i32 expected = 0;
  for (const Game::cLevelHookSlot& s : Game::LevelHookSlots()) expected += s.pending ? 0 : 1;
  EXPECT_EQ(Game::LogLevelHooks(hooks), expected);
  hooks.view.create = [](Game::cGameModel*, Game::cLevelPlayback*) {};
  hooks.tips.draw = [] {};  // pending: not counted either way
  EXPECT_EQ(Game::LogLevelHooks(hooks), expected - 1);
}

}  // namespace
