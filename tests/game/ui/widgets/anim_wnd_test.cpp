// The animation player: its first frame until the reset, one period, then hidden; the loop
// rewound but left hidden; its draw.
#include <gtest/gtest.h>

#include <string>

#include "engine/gr/gr.h"
#include "game/ui/widgets/anim_wnd.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

using animtest::AnimationsXml;

// Steps Core::UIAnimWnd by hand in 25 ms updates and checks its clock, its hidden flag and the
// registry's reference count. SetUp registers a one-shot and a looping animation of period 100,
// then writes an ini whose sections refer to them by name. Playback needs LoadFromIni first and
// Reset second, since a loaded window starts with its clock already finished.
class AnimPlayer : public animtest::RegistryTest {
protected:
  void SetUp() override {
    RegistryTest::SetUp();
    ASSERT_TRUE(LoadXml(AnimationsXml({"<Animation id=\"Once\" path=\"once.tga\" period=\"100\" frames=\"4\"/>",
                                       "<Animation id=\"Loop\" path=\"loop.tga\" period=\"100\" isLoop=\"1\"/>"})));
    file = dir.write("w.ini", "[Once]\nanim=Once\n[Loop]\nanim=Loop\n[Unknown]\nanim=Nothing\n");
  }
  std::string file;
};

TEST_F(AnimPlayer, PlaysOnePeriodAfterItsResetThenHides) {
  struct Case {
    const char* section;
    bool rewound;  // the clock starts again at the end
  } cases[] = {{"Once", false}, {"Loop", true}};
  for (const Case& c : cases) {
    Core::UIAnimWnd w;
    w.LoadFromIni(file.c_str(), c.section);
    ASSERT_NE(w.animation.sprite, nullptr) << c.section;
    EXPECT_TRUE(w.animation.clock.Has(kTimerFinished)) << c.section;
    // 8 x 25 = 200 is two whole periods, so a clock that ran without the reset would show up here.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w.Update(25), 0);
    EXPECT_EQ(w.animation.GetTime(), 0) << c.section << ": the first frame until the reset";
    EXPECT_FALSE(w.IsHidden());
    w.Reset();
    // 3 x 25 = 75 stays short of the period; the fourth update reaches 100 and hides the window.
    for (int i = 0; i < 3; ++i) w.Update(25);
    EXPECT_EQ(w.animation.clock.value, 75) << c.section;
    EXPECT_FALSE(w.IsHidden()) << c.section;
    w.Update(25);
    EXPECT_TRUE(w.IsHidden()) << c.section;
    EXPECT_EQ(!w.animation.clock.Has(kTimerFinished), c.rewound) << c.section;
    w.Reset();  // the reset leaves the hidden flag to the owner
    EXPECT_TRUE(w.IsHidden()) << c.section;
    // The window's own time counts updates before the reset too, 200 + 100 = 300, and neither
    // Reset call clears it.
    EXPECT_EQ(w.time, 8 * 25 + 4 * 25) << c.section;
  }
}

TEST_F(AnimPlayer, AnUnknownNameLeavesTheDefaultAnimation) {
  Core::UIAnimWnd w;
  w.LoadFromIni(file.c_str(), "Unknown");
  EXPECT_EQ(w.animation.sprite, nullptr);
  EXPECT_EQ(w.animation.idKey, 0u);
  EXPECT_TRUE(w.animation.Has(kAnimCentred));
}

TEST_F(AnimPlayer, HoldsOneReferenceWhileItLives) {
  // Taken before the window exists, so the same record can be read again after its destruction.
  const i32 record = registry.FindIndex(registry.Get("Once")->idKey);
  {
    Core::UIAnimWnd w;
    w.LoadFromIni(file.c_str(), "Once");
    EXPECT_EQ(registry.Record(record).refCount, 1);
  }
  EXPECT_EQ(registry.Record(record).refCount, 0);
}

class AnimPlayerDraw : public animtest::AnimDrawTest {};

TEST_F(AnimPlayerDraw, DrawsUnlessHidden) {
  ASSERT_TRUE(LoadXml({"<Animation id=\"Strip\" path=\"@strip.tga\" period=\"100\" frames=\"2\"/>"}));
  Strip("strip.tga", 8, 8, 2);
  const std::string file = text("d.ini", "[D]\nx=50\ny=40\nxsSpr=16\nysSpr=4\nanim=Strip\n");
  Core::UIAnimWnd w;
  w.LoadFromIni(file.c_str(), "D");
  ASSERT_NE(w.animation.sprite, nullptr);
  // The counter is cumulative, so both checks compare against this starting value.
  const u32 before = grStats.drawPrimitive;
  EXPECT_EQ(w.Draw(), 0);
  EXPECT_EQ(grStats.drawPrimitive - before, 1u);
  w.SetHidden(true);
  EXPECT_EQ(w.Draw(), 0);
  EXPECT_EQ(grStats.drawPrimitive - before, 1u);
}

}  // namespace
