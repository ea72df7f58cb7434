// The mouse cursor: its slots by state, the shared default of other states, the 25 ms step of
// the current slot alone, the saved state, and the game interface that makes and ends it.
#include <gtest/gtest.h>

#include "engine/sys/sys.h"
#include "engine/sys/sys_main.h"
#include "game/core/util/app_cursor.h"
#include "game/ui/cursor/game_interface.h"
#include "game/ui/cursor/mouse_cursor.h"
#include "game/ui/interface/interface.h"
#include "platform/video/video.h"
#include "tests/game/core/anim/anim_fixture.h"
#include "tests/sprites/sprite_fixture.h"

namespace {

using animtest::AnimationsXml;

// Loads one looping animation of 100 ms for the cursor's slots. TearDown ends any game interface
// before the registry goes, so the slots can still give back their references; tests that made no
// interface are unaffected.
class MouseCursor : public animtest::RegistryTest {
protected:
  void SetUp() override {
    RegistryTest::SetUp();
    ASSERT_TRUE(LoadXml(AnimationsXml(
        {"<Animation id=\"Cursor_Normal\" path=\"cursor.tga\" period=\"100\" frames=\"4\" isLoop=\"1\"/>"})));
  }
  void TearDown() override {
    DestroyGameInterface();
    RegistryTest::TearDown();
  }
};

TEST_F(MouseCursor, EverySlotTakesItsAnimationFromItsCorner) {
  cMouseCursor cursor;
  for (cAnimation& a : cursor.animations) {
    EXPECT_NE(a.sprite, nullptr);
    EXPECT_FALSE(a.Has(kAnimCentred));
    EXPECT_FALSE(a.clock.Has(kTimerFinished));
    EXPECT_EQ(a.clock.value, 0);
  }
  // Five slots hold one reference each to the same record.
  EXPECT_EQ(registry.Record(registry.FindIndex(cursor.animations[0].idKey)).refCount, 5);
  EXPECT_EQ(cursor.state, 0);
  EXPECT_EQ(cursor.hidden, 0);
}

// States 0, 2 and 4 cover the first, middle and last of the five slots, while 7 and -1 lie beyond
// either end.
TEST_F(MouseCursor, StatesChooseTheirSlotOrTheSharedDefault) {
  cMouseCursor cursor;
  struct Case {
    i32 state;
    cAnimation* expected;
  } cases[] = {{0, &cursor.animations[0]}, {2, &cursor.animations[2]}, {4, &cursor.animations[4]}, {7, nullptr}, {-1, nullptr}};
  // Remembers the address given for the first state outside the range; the next such state must
  // yield the same object, not merely an equal one.
  cAnimation* shared = nullptr;
  for (const Case& c : cases) {
    cursor.SetState(c.state);
    cAnimation& a = cursor.Current();
    if (c.expected) {
      EXPECT_EQ(&a, c.expected) << c.state;
      continue;
    }
    if (!shared) shared = &a;
    EXPECT_EQ(&a, shared) << c.state << " shares the default";
    EXPECT_EQ(a.sprite, nullptr);
    EXPECT_TRUE(a.Has(kAnimCentred));
  }
}

TEST_F(MouseCursor, OnlyTheCurrentSlotAdvances) {
  cMouseCursor cursor;
  cursor.SetState(2);
  // Three updates of 25 ms give 75, still short of the 100 ms period; the fourth reaches it and
  // the clock wraps to 0.
  for (int i = 0; i < 3; ++i) cursor.Update();
  EXPECT_EQ(cursor.animations[2].clock.value, 75);
  EXPECT_EQ(cursor.animations[0].clock.value, 0);
  cursor.Update();  // the period ends: the looping clock starts again
  EXPECT_EQ(cursor.animations[2].clock.value, 0);
  EXPECT_FALSE(cursor.animations[2].clock.Has(kTimerFinished));
  cursor.SetState(7);
  cAnimation& shared = cursor.Current();
  // The default is shared between states, so it is rewound first and the 25 below counts from a
  // known start.
  shared.clock.Rewind();
  cursor.Update();
  EXPECT_EQ(shared.clock.value, 25);
  EXPECT_EQ(cursor.animations[2].clock.value, 0);
  cursor.animations[3].SetFlag(kAnimLoop, false);  // a clock that does not loop stops at its end
  cursor.SetState(3);
  // Four updates make up the full 100 ms. Without the loop flag the clock is marked finished
  // instead of starting over, and GetTime is then expected to be 0.
  for (int i = 0; i < 4; ++i) cursor.Update();
  EXPECT_TRUE(cursor.animations[3].clock.Has(kTimerFinished));
  EXPECT_EQ(cursor.animations[3].GetTime(), 0);
}

TEST_F(MouseCursor, SaveHoldsZeroAndRestoreBringsTheStateBack) {
  cMouseCursor cursor;
  cursor.SetState(4);
  // Saving also switches the cursor to state 0, so the old state survives only in savedState until
  // it is restored.
  cursor.SaveState();
  EXPECT_EQ(cursor.state, 0);
  EXPECT_EQ(cursor.savedState, 4);
  cursor.RestoreState();
  EXPECT_EQ(cursor.state, 4);
}

TEST_F(MouseCursor, AMissingAnimationLeavesEmptySlots) {
  // This load must replace what SetUp loaded: were Cursor_Normal still registered, the slots would
  // get sprites. The cursor is made afterwards because its slots take their animations on
  // construction.
  ASSERT_TRUE(LoadXml(AnimationsXml({"<Animation id=\"Other\" path=\"other.tga\"/>"})));
  cMouseCursor cursor;
  for (cAnimation& a : cursor.animations) EXPECT_EQ(a.sprite, nullptr);
}

TEST_F(MouseCursor, TheGameInterfaceOwnsTheCursorAndThePointerFollows) {
  // The system pointer is shown first, so finding it hidden below is the work of
  // CreateGameInterface.
  sysShowCursor(1);
  CreateGameInterface();
  ASSERT_NE(GetMouseCursor(), nullptr);
  EXPECT_EQ(gAppCursor, GetMouseCursor());
  EXPECT_EQ(GetMouseCursor()->hidden, 0);
  EXPECT_FALSE(plat::cursorIsShown());
  EXPECT_NE(GetGameInterfaceSentinel(), nullptr);
  EXPECT_NE(dynamic_cast<Interface::UIInterface*>(GetInterfaceRoot()), nullptr);
  // Record 0 is Cursor_Normal, the only animation SetUp loads, and the interface's cursor holds it
  // once per slot.
  EXPECT_EQ(registry.Record(0).refCount, 5);
  DestroyGameInterface();
  EXPECT_EQ(GetMouseCursor(), nullptr);
  EXPECT_EQ(gAppCursor, nullptr);
  EXPECT_TRUE(plat::cursorIsShown());
  EXPECT_EQ(GetGameInterfaceSentinel(), nullptr);
  EXPECT_EQ(registry.Record(0).refCount, 0);  // every slot gave its reference back
  DestroyGameInterface();  // nothing left: nothing happens
  EXPECT_TRUE(plat::cursorIsShown());
}

}  // namespace

namespace {

// The cursor on the software device: its picture's top-left corner at the drawing point.
class MouseCursorDraw : public sprtest::SpriteSoftTest {
protected:
  // The registry is emptied before the base class takes down the device its sprites were made on.
  void TearDown() override {
    Core::AnimationManager().Clear();
    sprtest::SpriteSoftTest::TearDown();
  }
};

TEST_F(MouseCursorDraw, TheCornerLiesAtThePoint) {
  // One red pixel in the top-left corner of a green square makes a shifted or mirrored picture
  // visible.
  const std::string picture = tga32("c.tga", 8, 8, [](int x, int y) { return x == 0 && y == 0 ? 0xFFFF0000u : 0xFF00FF00u; });
  const std::string xml = AnimationsXml({"<Animation id=\"Cursor_Normal\" path=\"" + picture + "\" isLoop=\"1\"/>"});
  ASSERT_TRUE(Core::AnimationManager().Load(text("animations.xml", xml).c_str()));
  cMouseCursor cursor;
  cursor.DrawShape(100, 50);
  // Drawn at (100, 50), the 8 x 8 picture covers x 100 to 107 and y 50 to 57. The red corner must
  // fall on the point itself, and columns 99 and 108 must stay black.
  EXPECT_EQ(at(100, 50), 0xFF0000u);
  EXPECT_EQ(at(107, 57), 0x00FF00u);
  EXPECT_EQ(at(99, 50), 0u);
  EXPECT_EQ(at(108, 50), 0u);
  // A new frame clears the red pixel left by the first drawing, which would otherwise fail the
  // last check.
  grBeginFrame();
  cursor.SetState(9);  // the shared default has no picture: nothing is drawn
  cursor.DrawShape(100, 50);
  EXPECT_EQ(at(100, 50), 0u);
}

}  // namespace
