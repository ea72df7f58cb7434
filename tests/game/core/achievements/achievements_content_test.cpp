// The sample achievements: every icon and medal is an animation of the registry, every text is
// translated, the thresholds rise (the bears' row is left out on purpose), and the book's page
// of 2 x 3 cells and its hint window lie on the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sys/ini.h"
#include "game/core/achievements/achievements.h"
#include "game/core/achievements/hint_wnd.h"
#include "test_paths.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

// Loads the sample animations and achievement files from HV_RUN_DIR into a registry and a manager
// and checks what came out. SetUp enters that folder before anything is loaded, because the paths
// are relative, and loads the registry before Init looks up its medals. One test then reads the
// manager's tables, the other takes the book through LayoutBook, UpdateBook and DrawBook.
class AchievementContent : public animtest::AnimDrawTest {
protected:
  void SetUp() override {
    AnimDrawTest::SetUp();
    // Drops ini files cached by an earlier test under the same relative names.
    iniFreeAll();
    folder_ = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    ASSERT_TRUE(registry.Load("data/animations.xml"));
    manager.Init();
  }
  void TearDown() override {
    // The manager is a member and outlives TearDown, so its hint window is released here, while
    // the base fixture still stands.
    manager.hint.reset();
    folder_.reset();
    iniFreeAll();
    AnimDrawTest::TearDown();
  }
  std::unique_ptr<maptest::ScopedFolder> folder_;
  Game::cAchievements manager;
};

TEST_F(AchievementContent, EveryAchievementHasItsPicturesTextsAndThresholds) {
  for (i32 m = 0; m < Game::kMedalKinds; ++m) {
    ASSERT_NE(manager.medalAnims[m], nullptr) << m;
    EXPECT_NE(manager.medalAnims[m]->sprite, nullptr) << m;
    EXPECT_FALSE(manager.medalNames[m].empty()) << m;
  }
  for (i32 a = 0; a < Game::kAchievementCount; ++a) {
    SCOPED_TRACE(a);
    // Has to come before the first Icon(a), which fills this slot.
    EXPECT_EQ(manager.iconAnims[size_t(a)], nullptr) << "loaded when first shown";
    ASSERT_NE(manager.Icon(a), nullptr);
    EXPECT_NE(manager.Icon(a)->sprite, nullptr);
    EXPECT_FALSE(manager.typeTexts[size_t(a)].empty());
    EXPECT_FALSE(manager.nameTexts[size_t(a)].empty());
    if (a == 16) {
      EXPECT_TRUE(manager.thresholds[size_t(a)].empty()) << "the row left out";
      continue;
    }
    ASSERT_EQ(manager.thresholds[size_t(a)].size(), 3u);
    EXPECT_GT(manager.Threshold(a, 0), 0);
    EXPECT_LT(manager.Threshold(a, 0), manager.Threshold(a, 1));
    EXPECT_LT(manager.Threshold(a, 1), manager.Threshold(a, 2));
  }
  // The second argument is the medal, 0 to 2, so this is achievement 2 at silver.
  EXPECT_EQ(manager.MessageText(2, 1), u"Gather 250 wood");
  EXPECT_EQ(manager.MessageText(0, 0), u"Gain 10 workers");
  EXPECT_EQ(manager.MessageText(22, 2), u"Light 50 totems");
}

TEST_F(AchievementContent, TheBookPageAndItsHintLieOnTheScreen) {
  EXPECT_EQ(manager.book.colsCount, 2);
  EXPECT_EQ(manager.book.rowsCount, 3);
  i32 counters[Game::kAchievementCount] = {};
  manager.LayoutBook(counters);
  // 23 achievements with 3 medals each.
  ASSERT_EQ(manager.bookItems.size(), 69u);
  EXPECT_GT(manager.bookItems[0].radius, 10.0f);
  for (i32 c = 0; c < 2; ++c) {
    for (i32 r = 0; r < 3; ++r) {
      for (i32 m = 0; m < 3; ++m) {
        const Point p = manager.MedalPoint(c, r, m);
        // Keeps a 40 px margin inside the 1024 x 768 screen.
        EXPECT_TRUE(p.x >= 40 && p.x < 984 && p.y >= 40 && p.y < 728) << c << " " << r << " " << m;
      }
    }
  }
  Game::cHintWnd& hint = *manager.hint;
  EXPECT_NE(hint.FindChild("MedalKind"), nullptr);
  EXPECT_NE(hint.FindChild("MedalInfo"), nullptr);
  manager.pointer = manager.MedalPoint(1, 2, 2);
  manager.UpdateBook(0, 25);
  // Column 1, row 2 on page 0 is achievement 1 * 3 + 2 = 5, and gold is medal 2, giving item 17.
  EXPECT_EQ(manager.hovered, 5 * 3 + 2);
  EXPECT_FALSE(hint.IsHidden());
  EXPECT_GE(hint.x, 0);
  EXPECT_LE(hint.x + hint.xs, 1024);
  EXPECT_GE(hint.y, 0);
  EXPECT_EQ(std::u16string(hint.FindChild("MedalInfo")->text), u"Gather 1000 cotton");
  manager.DrawBook(0);
}

}  // namespace
