// Flying messages: opaque for a second, fading for two, gone after three having risen 180 px;
// an empty text keeps the old one; a long text is kept whole; the level's hook makes one at the
// point with its icon.
#include <gtest/gtest.h>

#include <string>

#include "game/core/anim/animation_manager.h"
#include "game/fx/ambient/flying_message.h"
#include "game/fx/registry/effect_hooks.h"
#include "game/map/core/map.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using Fx::cFlyingMessage;

// 255 over the 2000 ms of fading is 0.1275 per ms, and 180 px over 3000 ms is 1.5 px per step of
// 25 ms. Update returns true in the step that ends the message, here the 120th.
TEST(FlyingMessage, OpaqueForASecondFadingForTwoGoneAtThreeAfterRising180) {
  cFlyingMessage message;
  EXPECT_EQ(message.layer, 100);
  EXPECT_FALSE(message.Has(Map::ObjectFlags::Operable));
  EXPECT_FALSE(message.Has(Map::ObjectFlags::Pickable));
  message.position = {200.0f, 400.0f};
  message.SetText(u"+5", nullptr);
  i32 t = 0;
  bool removed = false;
  while (!removed && t < 10000) {
    removed = message.Update(25);
    t += 25;
    // This is the last step before the fade begins at 1000 ms.
    if (t == 975) {
      EXPECT_EQ(message.Alpha(), 255);
    }
    if (t == 2000) {
      // After 1000 ms of fading 127.5 is left.
      EXPECT_NEAR(message.alpha, 255.0f - 0.1275f * 1000.0f, 0.01f);
    }
  }
  EXPECT_EQ(t, 3000);
  EXPECT_TRUE(message.Has(Map::ObjectFlags::RemoveMe));
  EXPECT_FLOAT_EQ(message.position.y, 400.0f - 180.0f);
}

TEST(FlyingMessage, AnEmptyTextKeepsTheOldOneWithoutIconAndALongOneIsKeptWhole) {
  cFlyingMessage message;
  cAnimation icon;
  message.SetText(u"+1", &icon);
  EXPECT_EQ(message.Icon(), &icon);
  // An empty or null text leaves the old words but still clears the icon, even though one is
  // passed along.
  message.SetText(u"", &icon);
  EXPECT_EQ(message.Text(), u"+1");
  EXPECT_EQ(message.Icon(), nullptr);
  message.SetText(nullptr, &icon);
  EXPECT_EQ(message.Text(), u"+1");
  const std::u16string sixty(60, u'x');
  message.SetText(sixty.c_str(), nullptr);
  EXPECT_EQ(message.Text().size(), 60u);
  // Loading reports success even for this file name and section.
  EXPECT_FALSE(message.LoadIni("none.ini", "x") == false);
}

TEST(FlyingMessage, TheHookMakesOneAtThePointWithTheIconAndAddsItToTheLevel) {
  maptest::Animations animations;
  maptest::ScopedFactory factory;
  cMap map;
  cMap* saved = gLevelMap;
  // The hook adds its messages to the map in gLevelMap, so a local map stands in for the level
  // during the two calls.
  gLevelMap = &map;
  FxManager::ShowFlyingMessage({120, 340}, u"+3", "MapB");
  FxManager::ShowFlyingMessage({10, 20}, u"+1", nullptr);
  // The old map is put back before the first assertion, as a failing ASSERT returns at once and
  // would leave the global pointing at a destroyed local.
  gLevelMap = saved;
  ASSERT_EQ(map.Count(), 2);
  auto* first = dynamic_cast<cFlyingMessage*>(map.At(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->RoundedPosition(), (Point{120, 340}));
  EXPECT_EQ(first->Text(), u"+3");
  EXPECT_EQ(first->Icon(), Core::AnimationManager().Get("MapB"));
  auto* second = dynamic_cast<cFlyingMessage*>(map.At(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Icon(), nullptr);
  EXPECT_LT(first->id, second->id) << "later messages take later ids";
}

}  // namespace
