// The animation handle: clock to blit time, frames to times, the draw family on recorded
// vertices, and the references a handle holds.
#include <cmath>
#include <numbers>

#include "engine/gr/gr.h"
#include "game/core/anim/animation.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

using plat::gr::SpriteVertex;

// Checks cAnimation against values worked out by hand. The first tests use a handle alone, for its
// defaults and the sums that turn clock into time, time into frame and alpha into colour. The draw
// tests share a fixture that assigns a four-frame strip to one handle: each sets flags and clock,
// calls a draw form, then reads the quad back from the sprite stream and the mode from the render
// cache. The last test follows the registry's reference count while handles are copied, assigned
// and cleared.
TEST(Animation, NewHandleIsStoppedLoopingAndCentred) {
  cAnimation a;
  EXPECT_EQ(a.idKey, 0u);
  EXPECT_EQ(a.sprite, nullptr);
  EXPECT_EQ(a.flags, kAnimCentred | kAnimLoop);
  EXPECT_EQ(a.Period(), 1000);
  EXPECT_EQ(a.clock.flags, kTimerFinished);
  EXPECT_EQ(a.FrameCount(), 1);
  EXPECT_EQ(a.GetTime(), 0);
  a.Draw({10, 10});  // no sprite: nothing, no failure
}

// The sprite-time cases scale the clock from the handle's period to the sprite's and round to the
// nearest: 501 * 300 / 1000 = 150.3 gives 150, and 502 gives 150.6, so 151. Reversed at 0 gives
// 999 rather than 1000, which keeps the time inside the period. A finished clock gives 0 whatever
// the flags.
TEST(Animation, GetTimeFollowsTheClock) {
  CSpriteExt sprite;
  sprite.animTime = 300;
  struct Case {
    const char* what;
    u8 flags;
    i32 value;
    u8 timer;
    i32 expected;
  } cases[] = {
      {"plain", 0, 420, 0, 420},
      {"plain finished", 0, 420, kTimerFinished, 0},
      {"reversed at 0", kAnimReverse, 0, 0, 999},
      {"reversed", kAnimReverse, 250, 0, 750},
      {"reversed finished", kAnimReverse, 250, kTimerFinished, 0},
      {"sprite time", kAnimSpriteTime, 500, 0, 150},
      {"sprite time rounds down", kAnimSpriteTime, 501, 0, 150},
      {"sprite time rounds up", kAnimSpriteTime, 502, 0, 151},
      {"sprite time finished", kAnimSpriteTime, 502, kTimerFinished, 0},
  };
  for (const Case& c : cases) {
    cAnimation a;
    a.sprite = &sprite;
    a.flags = c.flags;
    a.clock = {c.value, 1000, c.timer};
    EXPECT_EQ(a.GetTime(), c.expected) << c.what;
    // The sprite is a local of this test, so the handle must let go of the pointer before its
    // destructor runs.
    a.sprite = nullptr;
  }
}

TEST(Animation, SetTimeCountsFromTheEndWhenCountingDown) {
  cAnimation a;
  a.SetTime(300);
  EXPECT_EQ(a.clock.value, 300);
  EXPECT_FALSE(a.clock.Has(kTimerFinished));
  a.clock.Set(kTimerCountDown, true);
  // Setting the period of a clock that counts down also moves it to its start, 800; time 300 is
  // then stored as 800 - 300 = 500.
  a.SetPeriod(800);
  EXPECT_EQ(a.clock.value, 800);
  a.SetTime(300);
  EXPECT_EQ(a.clock.value, 500);
}

// Frame starts round up: frame 1 of 3 in 1000 ms begins at 333.3, and 333 would still show frame
// 0, so the answer is 334. A frame equal to the count means the end of the animation, 10 ms before
// the period. With a period of 8 that would fall below zero, so the start of the last frame is
// given instead: 3 * 8 / 4 = 6.
TEST(Animation, GivenFramesPassTimesTheBlitShowsAsThoseFrames) {
  struct Case {
    i32 frames, period, frame, time;
  } cases[] = {
      {4, 1000, 0, 0},   {4, 1000, 1, 250}, {4, 1000, 3, 750}, {4, 1000, 4, 990},
      {3, 1000, 1, 334}, {3, 1000, 2, 667}, {3, 1000, 3, 990}, {4, 8, 4, 6},  // short: still the last frame
      {1, 1000, 1, 990},
  };
  for (const Case& c : cases) {
    cAnimation a;
    a.SetFrameCount(c.frames);
    a.SetPeriod(c.period);
    EXPECT_EQ(a.FrameTime(c.frame), c.time) << c.frames << " frames, frame " << c.frame;
    const i32 shown = c.frame < c.frames ? c.frame : c.frames - 1;
    // The blit and the handle each turn the time back into a frame; both must agree, or a frame
    // asked for by number would be drawn as its neighbour.
    CPlaneAnim blit;
    blit.animTime = c.period;
    blit.frameCount = static_cast<i16>(c.frames);
    EXPECT_EQ(blit.GetFrame(c.time), shown) << c.frames << " frames, frame " << c.frame;
    EXPECT_EQ(a.FrameAt(c.time), shown) << c.frames << " frames, frame " << c.frame;
  }
  cAnimation a;
  a.SetFrameCount(4);
  a.clock = {370, 1000, 0};
  EXPECT_EQ(a.FrameTime(-1), 370);  // the current frame
  // 1370 is one period past 370, and 370 * 4 / 1000 = 1.48 gives frame 1. A period of 0 gives
  // frame 0 instead of a division by zero.
  EXPECT_EQ(a.FrameAt(1370), 1);
  a.clock.period = 0;
  EXPECT_EQ(a.FrameAt(500), 0);
}

TEST(Animation, AlphaWordRepeatsTheAlphaByte) {
  EXPECT_EQ(AnimAlphaColour(128), 0x80808080u);
  EXPECT_EQ(AnimAlphaColour(0), 0u);
  EXPECT_EQ(AnimAlphaColour(255), 0xFFFFFFFFu);
  // Values above 255 are clamped; keeping just the low byte of 300 would give 0x2C, nearly
  // transparent.
  EXPECT_EQ(AnimAlphaColour(300), 0xFFFFFFFFu);
}

// The last quad written to the sprite stream.
std::vector<SpriteVertex> LastQuad() {
  // next is the index after the last vertex written, so the quad starts four before it and at
  // least one quad must have been drawn. lock takes bytes, hence the stride, and the vertices are
  // copied out because the pointer holds only until unlock.
  grVertexStream& s = grSpriteStream;
  void* p = nullptr;
  s.vertices->lock(static_cast<u32>(s.next - 4) * s.stride, 4 * s.stride, &p, 0);
  std::vector<SpriteVertex> out(static_cast<SpriteVertex*>(p), static_cast<SpriteVertex*>(p) + 4);
  s.vertices->unlock();
  return out;
}

class AnimationDraw : public animtest::AnimDrawTest {
protected:
  cAnimation anim;
  const grTile* tile = nullptr;

  // A 40 x 20 strip of four frames as the handle's sprite.
  void SetUp() override {
    AnimDrawTest::SetUp();
    ASSERT_TRUE(LoadXml({"<Animation id=\"strip\" path=\"@strip.tga\" frames=\"4\" period=\"1000\" isLoop=\"1\"/>"}));
    Strip("strip.tga", 40, 20, 4);
    anim.Assign(*registry.Get("strip"));
    // Stops here on a failed load, since the next line reads through the sprite.
    ASSERT_NE(anim.sprite, nullptr);
    tile = &ext(anim.sprite)->tiles[0];
  }
  void TearDown() override {
    // Gives the reference back while the registry is still set up; as a member, the handle would
    // otherwise be destroyed only after the base TearDown.
    anim = cAnimation();
    AnimDrawTest::TearDown();
  }
};

TEST_F(AnimationDraw, EachFormPlacesSizesTintsAndPicksItsFrame) {
  // One frame is 40 x 20, so centring on (100, 50) gives 80..120 by 40..60. DrawScaledEx centres
  // the scaled size: 2.0 by 0.5 makes 80 x 10, so 60..140 by 45..55. DrawScaledFrame moves back by
  // half the unscaled size, so its corner stays at (80, 40) while the far one goes to (160, 80).
  struct Case {
    const char* what;
    u8 flags;
    std::function<void(const cAnimation&)> draw;
    float left, top, right, bottom;  // the rectangle's corners as drawn
    bool mirrored;
    u32 mode, colour;
    int frame;
  } cases[] = {
      {"centred, flipped", kAnimCentred | kAnimFlipX, [](const cAnimation& a) { a.Draw({100, 50}); }, 80, 40, 120,
       60, true, kAnimModeNormal, 0xFFFFFFFF, 0},
      {"corner", 0, [](const cAnimation& a) { a.Draw({100, 50}); }, 100, 50, 140, 70, false, kAnimModeNormal,
       0xFFFFFFFF, 0},
      {"additive", kAnimAdd, [](const cAnimation& a) { a.Draw({100, 50}); }, 100, 50, 140, 70, false, kAnimModeAdd,
       0xFFFFFFFF, 0},
      {"given frame", kAnimCentred, [](const cAnimation& a) { a.DrawFrame({100, 50}, 2); }, 80, 40, 120, 60, false,
       kAnimModeNormal, 0xFFFFFFFF, 2},
      {"frame = count is the last", kAnimCentred, [](const cAnimation& a) { a.DrawFrame({100, 50}, 4); }, 80, 40,
       120, 60, false, kAnimModeNormal, 0xFFFFFFFF, 3},
      {"scaled, given mode", kAnimCentred,
       [](const cAnimation& a) { a.DrawScaledEx({100, 50}, 2.0f, 0.5f, 0x1E010404, 0x80FF0000, 1); }, 60, 45, 140,
       55, false, 0x1E010404, 0x80FF0000, 1},
      {"scaled, flipped both", kAnimCentred | kAnimFlipX | kAnimFlipY,
       [](const cAnimation& a) { a.DrawScaledEx({100, 50}, 1.5f, 1.5f, kAnimModeNormal, 0xFFFFFFFF, -1); }, 70, 35,
       130, 65, true, kAnimModeNormal, 0xFFFFFFFF, 0},
      {"scaled frame, centred unscaled", kAnimCentred,
       [](const cAnimation& a) { a.DrawScaledFrame({100, 50}, 2.0f, 2.0f, 3); }, 80, 40, 160, 80, false,
       kAnimModeNormal, 0xFFFFFFFF, 3},
      {"alpha 128", kAnimCentred, [](const cAnimation& a) { a.DrawScaledAlpha({100, 50}, 128, 1.0f); }, 80, 40, 120,
       60, false, kAnimModeAlpha, 0x80808080, 0},
      {"alpha 300, additive", kAnimCentred | kAnimAdd,
       [](const cAnimation& a) { a.DrawScaledAlpha({100, 50}, 300, 0.5f); }, 90, 45, 110, 55, false,
       kAnimModeAlphaAdd, 0xFFFFFFFF, 0},
      {"alpha xy", kAnimCentred, [](const cAnimation& a) { a.DrawScaledXYAlpha({100, 50}, 0.5f, 2.0f, 64); }, 90, 30,
       110, 70, false, kAnimModeAlpha, 0x40404040, 0},
  };
  for (const Case& c : cases) {
    anim.flags = c.flags;
    // A finished clock reads as time 0, so the forms that take the current frame, and frame -1,
    // show frame 0.
    anim.clock = {0, 1000, kTimerFinished};
    c.draw(anim);
    auto v = LastQuad();
    SCOPED_TRACE(c.what);
    // Drawn corners lie half a pixel up and left of the whole-pixel rectangle.
    EXPECT_FLOAT_EQ(v[0].x, c.left - 0.5f);
    EXPECT_FLOAT_EQ(v[0].y, c.top - 0.5f);
    EXPECT_FLOAT_EQ(v[3].x, c.right - 0.5f);
    EXPECT_FLOAT_EQ(v[3].y, c.bottom - 0.5f);
    EXPECT_EQ(v[0].u * 256 > v[3].u * 256, c.mirrored);
    EXPECT_EQ(grCachedRenderMode(), c.mode);
    EXPECT_EQ(v[0].diffuse, c.colour);
    // The smaller v is the frame's top edge even when the quad is flipped vertically. The page is
    // 256 texels high and frames lie 20 apart, so frame 2 starts 40 below pageY.
    const float top = std::fmin(v[0].v, v[1].v) * 256 - tile->pageY;
    EXPECT_NEAR(top, 20.0f * c.frame, 0.5f);
  }
}

TEST_F(AnimationDraw, CurrentFrameComesFromTheClock) {
  anim.flags = 0;
  anim.clock = {600, 1000, 0};
  anim.Draw({0, 0});
  // 600 * 4 / 1000 = 2.4 picks frame 2, 40 pixels down; reversed, 400 gives 1.6 and frame 1.
  EXPECT_NEAR(std::fmin(LastQuad()[0].v, LastQuad()[1].v) * 256 - tile->pageY, 40.0f, 0.5f);
  anim.SetFlag(kAnimReverse, true);  // 1000 - 600 = 400
  anim.Draw({0, 0});
  EXPECT_NEAR(std::fmin(LastQuad()[0].v, LastQuad()[1].v) * 256 - tile->pageY, 20.0f, 0.5f);
}

TEST_F(AnimationDraw, FloatFormKeepsTheSubPixelPoint) {
  anim.flags = kAnimCentred;
  anim.DrawF({100.25f, 50.75f});
  auto v = LastQuad();
  EXPECT_EQ(grCachedRenderMode(), kAnimModeNormal);
  EXPECT_NEAR(v[3].x - v[0].x, 40.0f, 0.01f);
  EXPECT_NEAR(v[3].y - v[0].y, 20.0f, 0.01f);
  EXPECT_EQ(v[0].specular, 0u);
}

TEST_F(AnimationDraw, RotatedFormsTurnTheCornersAboutTheCentre) {
  const float quarter = std::numbers::pi_v<float> / 2;
  anim.flags = kAnimCentred;
  // A positive quarter turn takes an offset (x, y) from the centre to (y, -x), with y pointing
  // down the screen. These corners have no half-pixel shift.
  anim.DrawRotated({100, 50}, quarter, 0x1E000404, 0x80FFFFFF, 0x11223344);
  auto v = LastQuad();  // strip order: corners 0, 1, 3, 2
  // Corner (-20, -10) goes to (100 - 10, 50 + 20).
  EXPECT_NEAR(v[0].x, 90, 1e-4);
  EXPECT_NEAR(v[0].y, 70, 1e-4);
  EXPECT_NEAR(v[1].x, 90, 1e-4);  // (20, -10)
  EXPECT_NEAR(v[1].y, 30, 1e-4);
  EXPECT_NEAR(v[3].x, 110, 1e-4);  // (20, 10)
  EXPECT_NEAR(v[3].y, 30, 1e-4);
  EXPECT_EQ(grCachedRenderMode(), 0x1E000404u);  // a given mode
  EXPECT_EQ(v[0].diffuse, 0x80FFFFFFu);
  EXPECT_EQ(v[0].specular, 0x11223344u);

  anim.DrawRotated({100, 50}, 0, 0x1E000104, ~0u, 0);  // second byte 1: the own mode
  EXPECT_EQ(grCachedRenderMode(), kAnimModeNormal);

  anim.DrawScaledRotated({100, 50}, 2.0f, 1.0f, 0, -1);
  v = LastQuad();
  EXPECT_NEAR(v[0].x, 60, 1e-4);
  EXPECT_NEAR(v[3].x, 140, 1e-4);
  EXPECT_NEAR(v[0].u * 256, tile->pageX, 1e-3);
  EXPECT_NEAR(v[3].u * 256, tile->pageX + 40, 1e-3);
  // The inset reads from 1 pixel inside the near edges to 2 pixels before the far ones, so 1..38
  // of 40 and 1..18 of 20; the drawn size does not depend on it. Frame 2 adds 40 to v.
  anim.SetInset(true);
  anim.DrawScaledRotated({100, 50}, 2.0f, 1.0f, 0, 2);
  v = LastQuad();
  EXPECT_NEAR(v[0].u * 256, tile->pageX + 1, 1e-3);
  EXPECT_NEAR(v[3].u * 256, tile->pageX + 38, 1e-3);
  EXPECT_NEAR(v[0].v * 256, tile->pageY + 40 + 1, 1e-3);
  EXPECT_NEAR(v[3].v * 256, tile->pageY + 40 + 18, 1e-3);
}

TEST_F(AnimationDraw, HandlesHoldOneReferenceEach) {
  auto count = [&] { return registry.Record(registry.FindIndex(anim.idKey)).refCount.load(); };
  EXPECT_EQ(count(), 1);
  {
    cAnimation copy(anim);
    EXPECT_EQ(count(), 2);
    // Assigning a handle to itself must neither drop its reference nor take a second one.
    copy.Assign(copy);
    EXPECT_EQ(count(), 2);
    cAnimation other;
    other = copy;
    EXPECT_EQ(count(), 3);
    other.SetInset(true);
    // other already holds this sprite, so one reference goes and one comes: the count stays at 3.
    other.Assign(anim);
    EXPECT_TRUE(other.Inset());  // its own inset bit stays
    EXPECT_EQ(count(), 3);
  }
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(spriteCount(), 1);
  anim = cAnimation();  // the last holder lets go: the sprite goes
  EXPECT_EQ(count(), 0);
  EXPECT_EQ(spriteCount(), 0);
  // The registry's own pointer must be cleared with the sprite, or the next handle made from this
  // record would get a deleted one.
  EXPECT_EQ(registry.Record(0).prototype.sprite, nullptr);
}

}  // namespace
