// What the scenery draws, as the blits and quads reach the recording device: the tree's corners,
// sway, size, mirror and modes; the smoke's scrolled rows, wrap, mirrored layer and opacities;
// the water's fade and cycle of pictures; the wave's rotation, scale and inset.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/gr/gr.h"
#include "game/map/scenery/tree.h"
#include "game/map/scenery/volcano_smoke.h"
#include "game/map/scenery/water.h"
#include "game/map/scenery/wave.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

using plat::gr::SpriteVertex;
using namespace Map;

constexpr f32 kPi = 3.14159265f;

// One quad as drawn: its corners in drawing order (top-left, top-right, bottom-left,
// bottom-right), the page rows it shows, whether it runs mirrored, its alpha byte.
struct Drawn {
  f32 x[4], y[4];
  f32 rowFirst, rowEnd;
  f32 u[4];
  bool mirrored;
  u32 alpha;
  // The bounds come from two opposite corners, and the smaller and larger are chosen so that a
  // flipped quad also gives them in order. They hold for upright rectangles; the bent tree and the
  // turned wave are checked corner by corner instead.
  f32 Left() const { return std::fmin(x[0], x[3]); }
  f32 Top() const { return std::fmin(y[0], y[3]); }
  f32 Right() const { return std::fmax(x[0], x[3]); }
  f32 Bottom() const { return std::fmax(y[0], y[3]); }
};

class SceneryDraw : public animtest::AnimDrawTest {
protected:
  void SetUp() override {
    AnimDrawTest::SetUp();
    ASSERT_TRUE(LoadXml({
        R"(<Animation id="Tree" path="@tree.tga"/>)",
        R"(<Animation id="TreeOdd" path="@odd.tga"/>)",
        R"(<Animation id="TreeGlow" path="@tree.tga" isAdd="1"/>)",
        R"(<Animation id="Smoke" path="@smoke.tga"/>)",
        R"(<Animation id="Crater" path="@crater.tga"/>)",
        R"(<Animation id="Water0" path="@w0.tga"/>)",
        R"(<Animation id="Water1" path="@w1.tga"/>)",
        R"(<Animation id="Water2" path="@w2.tga"/>)",
        R"(<Animation id="Wave" path="@wave.tga"/>)",
    }));
    const struct {
      const char* name;
      int w, h;
    } strips[] = {{"tree.tga", 40, 30}, {"odd.tga", 41, 31}, {"smoke.tga", 40, 20}, {"crater.tga", 10, 10},
                  {"w0.tga", 10, 8},    {"w1.tga", 12, 8},  {"w2.tga", 14, 8},     {"wave.tga", 20, 10}};
    for (const auto& s : strips) Strip(s.name, s.w, s.h, 1);
    // The offsets are nonzero and differ in size and sign, so one that is left out, applied twice
    // or swapped between the axes changes the result.
    context.target = this;
    context.offsetX = 5;
    context.offsetY = -3;
  }

  std::vector<Drawn> Capture(const std::function<void()>& draw) {
    // Drawing appends vertices to one shared stream. The position before the call marks where the
    // new quads begin, so only what draw adds is returned, and a call that draws nothing gives an
    // empty list.
    grVertexStream& s = grSpriteStream;
    const i32 before = i32(s.next);
    draw();
    std::vector<Drawn> quads;
    // A quad takes four vertices, and the bound leaves out an incomplete one. The lock below is
    // given in bytes, hence the product with the stride.
    for (i32 q = before; q + 4 <= i32(s.next); q += 4) {
      void* p = nullptr;
      s.vertices->lock(u32(q) * s.stride, 4 * s.stride, &p, 0);
      const SpriteVertex* v = static_cast<const SpriteVertex*>(p);
      Drawn d{};
      for (int i = 0; i < 4; ++i) {
        d.x[i] = v[i].x;
        d.y[i] = v[i].y;
        // Texture coordinates run from 0 to 1 over a page of 256 pixels, so the product gives page
        // pixels.
        d.u[i] = v[i].u * 256.0f;
      }
      d.rowFirst = std::fmin(v[0].v, v[3].v) * 256.0f;
      d.rowEnd = std::fmax(v[0].v, v[3].v) * 256.0f;
      // Only the texture runs backwards in a mirrored quad; its corners keep their places.
      d.mirrored = v[0].u > v[3].u;
      // Alpha is the top byte of the 32-bit colour: 0x80FFFFFF gives 128.
      d.alpha = v[0].diffuse >> 24;
      quads.push_back(d);
      s.vertices->unlock();
    }
    return quads;
  }
  // A picture can lie anywhere on its page. Its place there is needed to turn page rows and
  // columns back into rows and columns of the picture.
  int PageTop(const char* name) { return ext(registry.Get(name)->sprite)->tiles[0].pageY; }
  int PageLeft(const char* name) { return ext(registry.Get(name)->sprite)->tiles[0].pageX; }

  cMapDrawContext context;
};

// A tree of the animation at (100, 100), its sway set and started.
void SetUpTree(cTree& tree, Core::cAnimationManager& registry, const char* anim, f32 ampl, i32 period, f32 phase,
               f32 scale, bool flip) {
  tree.anims[0].Assign(*registry.Get(anim));
  tree.position = {100.0f, 100.0f};
  tree.sway.amplitude = ampl;
  tree.period = period;
  tree.phase = phase;
  tree.scale = scale;
  tree.isFlipX = flip;
  // Amplitude, period, phase and scale are all set before this call, so the sway starts from the
  // values of the case.
  tree.StartSway();
  tree.PostLoadInit();
}

TEST_F(SceneryDraw, ATreeIsAQuadOfItsHalvedSizeTimesScaleBentAtTheTop) {
  // Drawn at (105, 97): the context's offset added to the rounded position.
  struct Case {
    // The 40 x 30 picture has half sizes 20 and 15, which around (105, 97) gives 85, 82, 125, 112.
    // For 41 x 31 the halves are cut to the same 20 and 15. Scale 2 doubles them to 40 and 30: 65,
    // 67, 145, 127. The bend is amplitude x sin (phase) x scale, so 4 x 1 x 2 = 8.
    const char* what;
    const char* anim;
    f32 ampl, phase, scale;
    bool flip;
    f32 left, top, right, bottom, bend;
  } cases[] = {
      {"still", "Tree", 0.0f, 0.0f, 1.0f, false, 85, 82, 125, 112, 0},
      {"odd size halves down", "TreeOdd", 0.0f, 0.0f, 1.0f, false, 85, 82, 125, 112, 0},
      {"scale 2", "Tree", 0.0f, 0.0f, 2.0f, false, 65, 67, 145, 127, 0},
      {"scale 0 is 1", "Tree", 0.0f, 0.0f, 0.0f, false, 85, 82, 125, 112, 0},
      {"bent by the amplitude", "Tree", 4.0f, kPi / 2, 1.0f, false, 85, 82, 125, 112, 4},
      {"bent twice as far at scale 2", "Tree", 4.0f, kPi / 2, 2.0f, false, 65, 67, 145, 127, 8},
      {"bent the other way", "Tree", 4.0f, -kPi / 2, 1.0f, false, 85, 82, 125, 112, -4},
      {"mirrored", "Tree", 0.0f, 0.0f, 1.0f, true, 85, 82, 125, 112, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cTree tree;
    SetUpTree(tree, registry, c.anim, c.ampl, 1000, c.phase, c.scale, c.flip);
    const std::vector<Drawn> drawn = Capture([&] { tree.Draw(&context); });
    ASSERT_EQ(drawn.size(), 1u);
    const Drawn& q = drawn[0];
    // Bottom corners stand; the top ones move sideways.
    EXPECT_NEAR(q.x[2], c.left, 1e-3);
    EXPECT_NEAR(q.x[3], c.right, 1e-3);
    EXPECT_NEAR(q.y[2], c.bottom, 1e-3);
    EXPECT_NEAR(q.y[3], c.bottom, 1e-3);
    EXPECT_NEAR(q.y[0], c.top, 1e-3);
    EXPECT_NEAR(q.y[1], c.top, 1e-3);
    // Both top corners move by the same amount, so the tree leans without changing its width.
    EXPECT_NEAR(q.x[0], c.left + c.bend, 1e-3);
    EXPECT_NEAR(q.x[1], c.right + c.bend, 1e-3);
    EXPECT_EQ(q.mirrored, c.flip);
    // The texture covers the full width even where the quad does not: the odd picture shows 41
    // columns on a quad 40 wide.
    const f32 w = f32(registry.Get(c.anim)->sprite->width);
    EXPECT_NEAR(std::fabs(q.u[1] - q.u[0]), w, 1e-3) << "the whole frame";
    EXPECT_EQ(grCachedRenderMode(), cTree::kModeNormal);
  }
}

TEST_F(SceneryDraw, AnAdditiveTreeDrawsInTheAdditiveMode) {
  cTree tree;
  SetUpTree(tree, registry, "TreeGlow", 0.0f, 1000, 0.0f, 1.0f, false);
  ASSERT_EQ(Capture([&] { tree.Draw(&context); }).size(), 1u);
  // The mode last set is still in the cache after drawing, which lets the test read which one the
  // tree chose.
  EXPECT_EQ(grCachedRenderMode(), cTree::kModeAdd);
}

TEST_F(SceneryDraw, TheSwayRunsWithThePeriodFasterForALargerTreeAndNeverStops) {
  // Phase 0 to 6.28 over the period; the bend is sin (phase) x 4 x scale.
  struct Case {
    // Worked rows: at scale 2 the period of 1000 acts as 500, so 125 ms are a quarter and the bend
    // is 4 x 2 = 8. 1250 ms are one period and a quarter, the same as 250 ms. A negative period
    // runs the phase downwards, so a quarter gives -4.
    const char* what;
    i32 period;
    f32 scale;
    std::vector<i32> steps;
    f32 bend;
  } cases[] = {
      {"a quarter period", 1000, 1.0f, {125, 125}, 4.0f},
      {"three quarters", 1000, 1.0f, {250, 250, 250}, -4.0f},
      {"twice as fast at scale 2", 1000, 2.0f, {125}, 8.0f},
      {"a negative period sways back", -1000, 1.0f, {250}, -4.0f},
      {"a period later it starts over", 1000, 1.0f, {500, 500, 250}, 4.0f},
      {"period 0 stays at its phase", 0, 1.0f, {250, 250, 700}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cTree tree;
    SetUpTree(tree, registry, "Tree", 4.0f, c.period, 0.0f, c.scale, false);
    for (i32 dt : c.steps) tree.UpdateAnimation(dt);
    const std::vector<Drawn> drawn = Capture([&] { tree.Draw(&context); });
    ASSERT_EQ(drawn.size(), 1u);
    // Top left minus bottom left leaves the bend alone, because position and size cancel out. The
    // tolerance is wider than elsewhere because the phase ends at 6.28, a little short of a full
    // turn.
    EXPECT_NEAR(drawn[0].x[0] - drawn[0].x[2], c.bend, 0.05f);
  }
}

TEST_F(SceneryDraw, NothingIsDrawnWithoutAContextATargetOrAPicture) {
  cTree tree;
  cVolcanoSmoke smoke;
  cWater water;
  cWave wave;
  for (cObject* o : std::vector<cObject*>{&tree, &smoke, &water, &wave}) {
    // Every object gets its pictures first, so that in the loop below only the missing context or
    // target can keep it from drawing.
    o->anims[0].Assign(*registry.Get("Smoke"));
    o->anims[1].Assign(*registry.Get("Crater"));
  }
  // A context left as constructed, with no target set.
  cMapDrawContext off;
  for (cObject* o : std::vector<cObject*>{&tree, &smoke, &water, &wave}) {
    EXPECT_TRUE(Capture([&] { o->Draw(nullptr); }).empty());
    EXPECT_TRUE(Capture([&] { o->Draw(&off); }).empty());
  }
  // The opposite case: the context is complete and the tree has no picture.
  cTree bare;
  EXPECT_TRUE(Capture([&] { bare.Draw(&context); }).empty());
}

class SmokeDraw : public SceneryDraw {
protected:
  void SetUp() override {
    SceneryDraw::SetUp();
    smoke.anims[0].Assign(*registry.Get("Smoke"));
    smoke.anims[1].Assign(*registry.Get("Crater"));
    smoke.position = {200.0f, 150.0f};
    // With a picture 20 rows high the first layer moves one row in 50 ms and the second one in 100
    // ms. The two opacities differ, so each quad can be told apart by its alpha.
    smoke.period1 = 1000;
    smoke.period2 = 2000;
    smoke.alpha1 = 255;
    smoke.alpha2 = 100;
    smoke.PostLoadInit();
  }
  // The smoke's pieces with their rows counted from the smoke picture's top.
  std::vector<Drawn> DrawSmoke() {
    std::vector<Drawn> drawn = Capture([&] { smoke.Draw(&context); });
    // The last quad is the crater, which is another picture, so its rows are left as they are.
    // Writing the bound as i + 1 also keeps an empty list from wrapping below zero.
    for (size_t i = 0; i + 1 < drawn.size(); ++i) {
      drawn[i].rowFirst -= f32(PageTop("Smoke"));
      drawn[i].rowEnd -= f32(PageTop("Smoke"));
    }
    return drawn;
  }
  cVolcanoSmoke smoke;
};

TEST_F(SmokeDraw, EachLayerScrollsUpAndWrapsTheSecondMirroredThenTheCraterOnTop) {
  // The picture 40 x 20 at (200, 150), its top left (180, 140), without the context's offset.
  struct Piece {
    f32 left, top, right, bottom, rowFirst, rowEnd;
    bool mirrored;
    u32 alpha;
  };
  struct Case {
    // After 250 ms the first layer is up 20 x 250 / 1000 = 5 rows. Rows 5 to 20 then fill the top,
    // 140 to 155, and rows 0 to 5 follow below, to 160; the wrapped part is drawn first. The
    // second is up 2.5, drawn as 3. A layer with no shift is a single quad.
    const char* what;
    i32 elapsed;
    std::vector<Piece> pieces;
  } cases[] = {
      {"at the start, whole", 0, {{180, 140, 220, 160, 0, 20, false, 255}, {180, 140, 220, 160, 0, 20, true, 100}}},
      {"250 ms: 5 and 3 rows up (2.5 rounded up)",
       250,
       {{180, 155, 220, 160, 0, 5, false, 255},
        {180, 140, 220, 155, 5, 20, false, 255},
        {180, 157, 220, 160, 0, 3, true, 100},
        {180, 140, 220, 157, 3, 20, true, 100}}},
      {"1000 ms: the first wrapped, the second half way",
       1000,
       {{180, 140, 220, 160, 0, 20, false, 255},
        {180, 150, 220, 160, 0, 10, true, 100},
        {180, 140, 220, 150, 10, 20, true, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This starts both scrolls again, so no case depends on the time passed in the one before.
    smoke.PostLoadInit();
    if (c.elapsed > 0) smoke.UpdateAnimation(c.elapsed);
    const std::vector<Drawn> drawn = DrawSmoke();
    ASSERT_EQ(drawn.size(), c.pieces.size() + 1);
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      SCOPED_TRACE(i);
      const Piece& p = c.pieces[i];
      // The smoke's and crater's corners lie half a pixel up and left of the whole pixel, so the
      // half is added back before comparing. The trees and waves in this file are compared without
      // it.
      EXPECT_NEAR(drawn[i].Left() + 0.5f, p.left, 1e-3);
      EXPECT_NEAR(drawn[i].Top() + 0.5f, p.top, 1e-3);
      EXPECT_NEAR(drawn[i].Right() + 0.5f, p.right, 1e-3);
      EXPECT_NEAR(drawn[i].Bottom() + 0.5f, p.bottom, 1e-3);
      EXPECT_NEAR(drawn[i].rowFirst, p.rowFirst, 1e-3);
      EXPECT_NEAR(drawn[i].rowEnd, p.rowEnd, 1e-3);
      EXPECT_EQ(drawn[i].mirrored, p.mirrored);
      EXPECT_EQ(drawn[i].alpha, p.alpha);
    }
    // The crater, 10 x 10, centred at (205, 147) with the context's offset.
    const Drawn& top = drawn.back();
    EXPECT_NEAR(top.Left() + 0.5f, 200, 1e-3);
    EXPECT_NEAR(top.Top() + 0.5f, 142, 1e-3);
    EXPECT_EQ(top.alpha, 255u);
  }
}

TEST_F(SmokeDraw, TheCratersClockStandsWhileTheSmokeScrolls) {
  // The clock is given a period of its own, so it would have moved with the 400 ms if the smoke
  // had passed them on to the crater.
  smoke.anims[1].SetTime(0);
  smoke.anims[1].clock.period = 1000;
  smoke.UpdateAnimation(400);
  EXPECT_EQ(smoke.anims[1].clock.value, 0);
  EXPECT_EQ(smoke.currentAnimation, 1u);
}

TEST_F(SmokeDraw, OpacitiesDrawAsKeptAndAScrollStaysWithinThePicture) {
  smoke.alpha1 = 0;
  smoke.alpha2 = 255;
  const std::vector<Drawn> drawn = DrawSmoke();
  // Two whole layers and the crater. A layer with opacity 0 still sends its quad, so the number of
  // quads does not depend on the opacities.
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].alpha, 0u);
  EXPECT_EQ(drawn[1].alpha, 255u);
  EXPECT_EQ(drawn[2].alpha, 255u) << "the crater is drawn whatever the layers' opacities";
  struct Case {
    f32 current;
    i32 rows;
  } cases[] = {{0.0f, 0}, {0.2f, 1}, {19.5f, 20}, {20.4f, 20}, {-0.3f, 0}, {-5.0f, 0}, {NAN, 0}};
  // Part rows round up and the result is held between 0 and the height: 0.2 gives 1, 20.4 would
  // give 21 but stays at 20, and -5 gives 0. NaN, which compares false with everything, must also
  // give 0, so no row outside the picture is ever asked for.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    cFloatRamp ramp;
    ramp.current = c.current;
    EXPECT_EQ(cVolcanoSmoke::ScrollRows(ramp, 20), c.rows);
  }
}

class WaterDraw : public SceneryDraw {
protected:
  void SetUp() override {
    SceneryDraw::SetUp();
    water.position = {60.0f, 50.0f};
    water.period = 2000;
    // The pulse starts after the period is set, so it runs over 2000 ms.
    water.StartPulse();
  }
  // The width of the picture drawn and its alpha.
  std::pair<i32, u32> Shown() {
    const std::vector<Drawn> drawn = Capture([&] { water.Draw(&context); });
    // Anything but exactly one quad gives -1, a width no picture has, so a missing or doubled quad
    // fails the comparison.
    if (drawn.size() != 1) return {-1, 0};
    return {i32(std::lround(drawn[0].Right() - drawn[0].Left())), drawn[0].alpha};
  }
  cWater water;
};

TEST_F(WaterDraw, EachPictureFadesInAndOutOverOnePeriodThenTheFirstComesAgain) {
  // The three pictures are 10, 12 and 14 wide, so the width drawn tells which slot is showing.
  for (i32 slot = 0; slot < 3; ++slot) water.anims[slot].Assign(*registry.Get(slot == 0 ? "Water0" : slot == 1 ? "Water1" : "Water2"));
  const std::pair<i32, u32> expected[] = {{10, 0},   {10, 128}, {10, 255}, {10, 128}, {12, 0},   {12, 128},
                                          {12, 255}, {12, 128}, {14, 0},   {14, 128}, {14, 255}, {14, 128},
                                          {10, 0},   {10, 128}};
  // A sample is taken every 500 ms, a quarter of the period: alpha 0, half, full, half. At 2000 ms
  // the alpha is back at 0 and the next slot is shown, so the change itself is never visible.
  // Samples 13 and 14 show the first picture again.
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i * 500);
    EXPECT_EQ(Shown(), expected[i]);
    for (int s = 0; s < 20; ++s) water.UpdateAnimation(25);
  }
}

TEST_F(WaterDraw, AfterItsLastPicturedSlotTheWaterReturnsToSlotZero) {
  // In the first row slot 2 is empty, so the water goes from slot 1 back to 0 and slot 3 is never
  // reached. Slot 11 has no next one, and slot 40 is outside the array, so both also lead to 0.
  struct Case {
    const char* what;
    std::vector<i32> pictured;
    i32 start;
    i32 next;
  } cases[] = {
      {"a gap ends the cycle", {0, 1, 3}, 1, 0},
      {"the last slot of twelve", {0, 11}, 11, 0},
      {"one picture", {0}, 0, 0},
      {"a slot past the twelve", {0, 1}, 40, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cWater w;
    for (i32 slot : c.pictured) w.anims[slot].Assign(*registry.Get("Water1"));
    w.currentAnimation = u32(c.start);
    w.period = 100;
    w.StartPulse();
    // One step as long as the whole period ends the pulse and makes a single change of slot.
    w.UpdateAnimation(100);
    EXPECT_EQ(w.currentAnimation, u32(c.next));
  }
  cWater past;
  past.anims[0].Assign(*registry.Get("Water1"));
  // Drawing with a slot outside the array must draw nothing instead of reading past it, since an
  // update may not have corrected the slot yet.
  past.currentAnimation = 40;
  EXPECT_TRUE(Capture([&] { past.Draw(&context); }).empty());
}

TEST_F(SceneryDraw, AWaveIsDrawnRotatedAndScaledAboutItsPositionFromAnInsetSource) {
  struct Case {
    // The half sizes 10 and 5 give 95, 92 and 115, 102. Scaled by 2 and 0.5 they are 20 and 2.5.
    // The quarter turn takes an offset (x, y) to (y, -x): the first corner's (-10, -5) becomes
    // (-5, 10), which is (100, 107), so the wave turns counterclockwise on the screen.
    const char* what;
    f32 angle, sx, sy;
    f32 x0, y0, x3, y3;  // the first and last corners drawn
  } cases[] = {
      // At (105, 97); the picture 20 x 10.
      {"plain", 0.0f, 1.0f, 1.0f, 95, 92, 115, 102},
      {"scaled", 0.0f, 2.0f, 0.5f, 85, 94.5f, 125, 99.5f},
      {"a quarter turn", kPi / 2, 1.0f, 1.0f, 100, 107, 110, 87},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cWave wave;
    wave.anims[0].Assign(*registry.Get("Wave"));
    wave.position = {100.0f, 100.0f};
    wave.angle = c.angle;
    wave.scaleX = c.sx;
    wave.scaleY = c.sy;
    const std::vector<Drawn> drawn = Capture([&] { wave.Draw(&context); });
    ASSERT_EQ(drawn.size(), 1u);
    // The first and last corners are opposite each other, so together they fix position, angle and
    // both scales.
    EXPECT_NEAR(drawn[0].x[0], c.x0, 1e-3);
    EXPECT_NEAR(drawn[0].y[0], c.y0, 1e-3);
    EXPECT_NEAR(drawn[0].x[3], c.x3, 1e-3);
    EXPECT_NEAR(drawn[0].y[3], c.y3, 1e-3);
    EXPECT_TRUE(wave.anims[0].Inset());
    // The source begins one pixel inside the picture, while the corners above are still those of
    // the full 20 x 10 size.
    EXPECT_NEAR(drawn[0].u[0] - f32(PageLeft("Wave")), 1.0f, 1e-3) << "inset by a pixel";
  }
}

}  // namespace
