/*
 * Draws a sprite with pivot, scale, angle and flip and counts the lit pixels, then checks how an
 * instance packs its colour, guards its source rectangle and shares its sprite. A copy holds one
 * more reference on the same engine sprite, and while a level is loading it is made under the
 * render mutex. The last two tests therefore copy on a second thread while the first holds that
 * mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <memory>
#include <thread>

#include "engine/gr/sprite_load.h"
#include "game/core/util/app_loading.h"
#include "game/fx/effects/sprite_instance.h"
#include "tests/game/fx/fx_fixture.h"

namespace fxtest {
namespace {

class SpriteInstanceTest : public FxTest {};
class SpriteInstanceDraw : public FxSoftTest {};

TEST_F(SpriteInstanceDraw, PivotScaleAndCornersPlaceTheQuad) {
  cSpriteInstance s(WhiteSprite("w.tga").c_str());
  ASSERT_NE(s.Sprite(), nullptr);
  s.renderMode = grModeTinted;
  s.pivotX = s.pivotY = 16;
  s.Draw(100, 100, 0.0f, 2.0f, 2.0f);
  // 32 x 32 at scale 2 is 64 x 64, and the pivot at 16 shifts it by 32 to the left and up: 100 -
  // 32 = 68, reaching to 132. The wider count rules out stray pixels around it.
  EXPECT_EQ(Lit(68, 68, 132, 132), 64 * 64);
  EXPECT_EQ(Lit(0, 0, 300, 300), 64 * 64);
}

TEST_F(SpriteInstanceDraw, APositiveAngleTurnsClockwise) {
  cSpriteInstance s(WhiteSprite("bar.tga", 32, 8).c_str());
  s.renderMode = grModeTinted;
  s.Draw(200, 200, 3.14159265f / 2.0f, 1.0f, 1.0f);  // the bar pivots on its top-left corner
  // The bar's length of 32 now runs down from the pivot and its height of 8 to the left. Turned
  // the other way it would light both areas checked below.
  EXPECT_EQ(Lit(192, 200, 200, 232), 8 * 32);
  EXPECT_EQ(Lit(150, 150, 250, 200), 0);
  EXPECT_EQ(Lit(200, 150, 250, 250), 0);
}

TEST_F(SpriteInstanceDraw, FlipsMirrorAboutThePivot) {
  cSpriteInstance s(WhiteSprite("bar.tga", 32, 8).c_str());
  s.renderMode = grModeTinted;
  s.flipX = true;
  s.Draw(200, 200, 0.0f, 1.0f, 1.0f);
  // The pivot stays at 200, so the bar covers 168 to 200 instead of 200 to 232.
  EXPECT_EQ(Lit(168, 200, 200, 208), 32 * 8);
  EXPECT_EQ(Lit(200, 190, 260, 220), 0);
}

TEST_F(SpriteInstanceDraw, CornersThatAreNotNumbersDrawNothing) {
  cSpriteInstance s(WhiteSprite("w.tga").c_str());
  s.renderMode = grModeTinted;
  s.Draw(std::numeric_limits<f32>::quiet_NaN(), 100, 0.0f, 1.0f, 1.0f);
  s.Draw(100, 100, 0.0f, std::numeric_limits<f32>::infinity(), 1.0f);
  EXPECT_EQ(Lit(0, 0, 1024, 768), 0);
}

TEST_F(SpriteInstanceTest, ColourFactorsPackClamped) {
  struct Case {
    f32 r, g, b, a;
    u32 argb;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Factors are clamped to 0..1, multiplied by 255 and cut, not rounded: 0.5 gives 127 (7F), 0.999
  // gives 254 (FE). NaN packs as 0.
  const Case cases[] = {
      {1.5f, 1.5f, 1.5f, 1.5f, 0xFFFFFFFFu}, {1.0f, 0.5f, 0.0f, 1.0f, 0xFFFF7F00u},
      {-0.5f, 0.0f, 0.0f, 1.0f, 0xFF000000u}, {0.0f, -3.0f, 0.0f, -1.0f, 0x00000000u},
      {nan, 1.0f, nan, 0.5f, 0x7F00FF00u},    {0.999f, 0.002f, 0.5f, 0.25f, 0x3FFE007Fu},
  };
  cSpriteInstance s(nullptr);
  for (const Case& c : cases) {
    s.red = c.r;
    s.green = c.g;
    s.blue = c.b;
    s.alpha = c.a;
    EXPECT_EQ(s.GetArgb(), c.argb) << c.r << " " << c.g << " " << c.b << " " << c.a;
  }
}

TEST_F(SpriteInstanceTest, WithoutASpriteNothingIsLoadedOrDrawn) {
  const std::string missing = dir.file("missing.tga");
  // The cast is needed: a bare nullptr has a type of its own, and the list could not be deduced as
  // const char*.
  for (const char* name : {static_cast<const char*>(nullptr), "", missing.c_str()}) {
    cSpriteInstance s(name);
    // A file that fails to load leaves the engine's empty record, 0 x 0.
    if (name == nullptr || *name == '\0') {
      EXPECT_EQ(s.Sprite(), nullptr);
    }
    EXPECT_EQ(s.SourceWidth(), 0.0f);
    EXPECT_EQ(s.SourceHeight(), 0.0f);
    // Forgets the calls made by loading, so that the count is of this Draw.
    rec->clear();
    s.Draw(10, 10, 0, 1, 1);
    EXPECT_EQ(rec->count("DrawPrimitive"), 0);
  }
  EXPECT_EQ(spriteCount(), 0);
  EXPECT_TRUE(hasMessage("file not found: " + missing));
}

TEST_F(SpriteInstanceTest, SourceRectChangesOnlyWithNoNegativeValue) {
  cSpriteInstance s(WhiteSprite("w.tga", 32, 16).c_str());
  EXPECT_EQ(s.SourceWidth(), 32.0f);
  EXPECT_EQ(s.SourceHeight(), 16.0f);
  s.SetSourceRect(4, 5, 6, 7);
  // One negative value is enough to refuse all four, so the rectangle set above stays; zeros are
  // accepted.
  for (const auto& bad : {std::array<f32, 4>{-1, 0, 1, 1}, {0, -1, 1, 1}, {0, 0, -1, 1}, {0, 0, 1, -0.5f}}) {
    s.SetSourceRect(bad[0], bad[1], bad[2], bad[3]);
    EXPECT_EQ(s.SourceX(), 4.0f);
    EXPECT_EQ(s.SourceHeight(), 7.0f);
  }
  s.SetSourceRect(0, 0, 0, 0);
  EXPECT_EQ(s.SourceWidth(), 0.0f);
}

TEST_F(SpriteInstanceTest, CopiesShareOneSprite) {
  auto original = std::make_unique<cSpriteInstance>(WhiteSprite("w.tga").c_str());
  original->renderMode = 0x1F010404;
  original->red = 0.25f;
  original->pivotX = 3;
  original->SetSourceRect(1, 2, 3, 4);
  const int refs = ext(original->Sprite())->refCount;
  cSpriteInstance copy(*original);
  EXPECT_EQ(copy.Sprite(), original->Sprite());
  EXPECT_EQ(ext(copy.Sprite())->refCount, refs + 1);
  EXPECT_EQ(copy.renderMode, 0x1F010404u);
  EXPECT_EQ(copy.red, 0.25f);
  EXPECT_EQ(copy.pivotX, 3.0f);
  EXPECT_EQ(copy.SourceHeight(), 4.0f);
  EXPECT_EQ(spriteCount(), 1);
  original.reset();
  EXPECT_EQ(ext(copy.Sprite())->refCount, refs);
  EXPECT_EQ(spriteCount(), 1);
}

TEST_F(SpriteInstanceTest, ACopyMadeWhileALevelLoadsTakesTheRenderMutex) {
  cSpriteInstance original(WhiteSprite("w.tga").c_str());
  cLoadingThreadSync& sync = LoadingThreadSync();
  sync.running = true;
  std::unique_ptr<cSpriteInstance> copy;
  std::atomic<bool> started{false};
  std::future<void> done;
  {
    // The mutex is recursive, so the copy has to be made on another thread: this one could lock it
    // again. The block ends before done.get(), which would otherwise wait for a copy that waits
    // for the mutex.
    std::unique_lock<std::recursive_mutex> held(sync.renderMutex);
    done = std::async(std::launch::async, [&] {
      // Set before the copy, so that the 200 ms are not spent on waiting for the thread to start.
      started = true;
      copy = std::make_unique<cSpriteInstance>(original);
    });
    while (!started) std::this_thread::yield();
    // Held here, the copy cannot finish its load.
    EXPECT_EQ(done.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
  }
  done.get();
  // Cleared after the copy is finished, since the object is shared with code outside this test.
  sync.running = false;
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Sprite(), original.Sprite());
}

TEST_F(SpriteInstanceTest, WithoutALoadingLevelTheLoadTakesNoLock) {
  cSpriteInstance original(WhiteSprite("w.tga").c_str());
  cLoadingThreadSync& sync = LoadingThreadSync();
  std::unique_ptr<cSpriteInstance> copy;
  // This test leaves running alone, so the copy must finish although the mutex stays held. The 20
  // s are an upper limit: wait_for returns as soon as the copy is ready.
  std::unique_lock<std::recursive_mutex> held(sync.renderMutex);
  auto done = std::async(std::launch::async, [&] { copy = std::make_unique<cSpriteInstance>(original); });
  ASSERT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(copy->Sprite(), original.Sprite());
}

}  // namespace
}  // namespace fxtest
