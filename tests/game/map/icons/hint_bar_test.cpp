// The hint window's progress bar: its back centred on the point, the green fill growing from
// the left and the other fill shrinking from the left.
#include <gtest/gtest.h>

#include "game/map/icons/hint_info.h"
#include "tests/game/map/icons/marker_quads.h"

namespace {

class HintBar : public animtest::AnimDrawTest {
protected:
  void SetUp() override {
    AnimDrawTest::SetUp();
    ASSERT_TRUE(LoadXml({R"(<Animation id="back" path="@back.tga"/>)", R"(<Animation id="fill" path="@fill.tga"/>)"}));
    Strip("back.tga", 64, 12, 1);
    Strip("fill.tga", 60, 8, 1);
    // The two fills share one 60 px picture, so a difference between the cases comes from the
    // progress arithmetic and not from the art.
    window.bar[Icon::cHintInfo::kBarBack].Assign(*registry.Get("back"));
    window.bar[Icon::cHintInfo::kBarFull].Assign(*registry.Get("fill"));
    window.bar[Icon::cHintInfo::kBarGreen].Assign(*registry.Get("fill"));
  }
  Icon::cHintInfo window;
};

TEST_F(HintBar, TheGreenFillGrowsAndTheOtherShrinksFromTheLeft) {
  // The 60 px fill spans 70 to 130 around x 100. At 0.25 the green one keeps its left edge and is
  // 15 px wide; the other loses those 15 px on the left, so it starts at 85 and is 45 wide. At 0
  // it is still whole.
  struct Case {
    bool variant;
    f32 fraction;
    f32 left, width;
  } cases[] = {{false, 0.25f, 70.0f, 15.0f}, {false, 1.0f, 70.0f, 60.0f}, {true, 0.25f, 85.0f, 45.0f},
               {true, 0.0f, 70.0f, 60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "variant " << c.variant << " at " << c.fraction);
    window.SetProgress(true, c.fraction, c.variant);
    const auto quads = markertest::QuadsOf([&] { window.DrawProgressBar({100, 50}, 255); });
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[0].centreX(), 100.0f);
    EXPECT_FLOAT_EQ(quads[0].width(), 64.0f);
    EXPECT_FLOAT_EQ(quads[1].left, c.left);
    // The fill is 8 px high and centred on y 50, so its top is 46 whatever the fraction.
    EXPECT_FLOAT_EQ(quads[1].top, 46.0f);
    EXPECT_FLOAT_EQ(quads[1].width(), c.width);
  }
}

}  // namespace
