// What the bonuses draw, as the blits reach the recording device: the wasps (at most 30, at the
// flock's point plus their offsets), the harvest sign's post and bobbing board, and the bonus
// chest that gives way to its diamond.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/gr/gr.h"
#include "game/map/bonuses/bonus_chest.h"
#include "game/map/bonuses/harvest_option.h"
#include "game/map/bonuses/wasp_flock.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

using plat::gr::SpriteVertex;

// A blit's top-left corner and width.
struct Quad {
  // Whole pixels make the comparison exact. The height is not kept, so a wrong height would pass
  // these tests.
  int left, top, width;
  bool operator==(const Quad&) const = default;
};

// gtest prints a Quad with this when a comparison fails; without it the message would show raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Quad& q) {
  return out << "(" << q.left << "," << q.top << " w" << q.width << ")";
}

class BonusDraw : public animtest::AnimDrawTest {
protected:
  void SetUp() override {
    AnimDrawTest::SetUp();
    ASSERT_TRUE(LoadXml({R"(<Animation id="Wasp" path="@wasp.tga"/>)", R"(<Animation id="Post" path="@post.tga"/>)",
                         R"(<Animation id="Board" path="@board.tga"/>)", R"(<Animation id="Gem" path="@gem.tga"/>)",
                         R"(<Animation id="Chest" path="@chest.tga"/>)"}));
    // Each call gives a width and a height. Sprites are drawn centred, so the tests subtract half
    // of these: a post of 6 by 20 starts 3 px left of its point and 10 px above it.
    Strip("wasp.tga", 4, 4, 1);
    Strip("post.tga", 6, 20, 1);
    Strip("board.tga", 10, 8, 1);
    Strip("gem.tga", 8, 8, 1);
    Strip("chest.tga", 20, 16, 1);
    context.target = this;
    // The two offsets differ and are not zero, so a draw that leaves them out, swaps them or adds
    // them twice lands in the wrong place.
    context.offsetX = 7;
    context.offsetY = 3;
  }

  // Runs the draw and reads back the vertices it added to the sprite stream, four for each blit
  // and in the order drawn. The stream must not start over during the draw: the end would then lie
  // before the start and the result would be empty.
  std::vector<Quad> Drawn(const std::function<void()>& draw) {
    grVertexStream& s = grSpriteStream;
    const i32 before = i32(s.next);
    draw();
    std::vector<Quad> quads;
    for (i32 q = before; q + 4 <= i32(s.next); q += 4) {
      void* p = nullptr;
      // The lock takes bytes, so the index of the vertex is multiplied by the stride.
      s.vertices->lock(u32(q) * s.stride, 4 * s.stride, &p, 0);
      const SpriteVertex* v = static_cast<const SpriteVertex*>(p);
      // The vertices lie half a pixel up and left of the pixel they cover, so a corner at 99.5
      // stands for 100. The width is a difference of two vertices and needs no such shift.
      quads.push_back({int(std::lround(v[0].x + 0.5f)), int(std::lround(v[0].y + 0.5f)),
                       int(std::lround(v[3].x - v[0].x))});
      s.vertices->unlock();
    }
    return quads;
  }

  cMapDrawContext context;
};

TEST_F(BonusDraw, AtMostThirtyWaspsAtTheFlocksPointWithoutTheViewOffset) {
  // 45 is above the limit and shows 30 wasps, 3 shows all of them, and 0 must draw nothing.
  for (i32 amount : {45, 3, 0}) {
    SCOPED_TRACE(amount);
    Map::cWaspFlock flock;
    flock.position = {200.0f, 150.0f};
    flock.anims[0].Assign(*registry.Get("Wasp"));
    flock.amount = amount;
    // Every slot gets its own offset, so the check also proves which wasp is drawn when. Wasp 4 is
    // at 204, 148 and its corner at 202, 146.
    for (i32 i = 0; i < Map::cWaspFlock::kMaxWasps; ++i) flock.offsets[i] = {f32(i), -f32(i) / 2.0f};
    const std::vector<Quad> quads = Drawn([&] { flock.Draw(&context); });
    ASSERT_EQ(quads.size(), size_t(flock.Shown()));
    for (size_t i = 0; i < quads.size(); ++i) {
      // The expected point starts from 200 and not 207, because the flock leaves out the view
      // offset that the sign and the chest add.
      const Point at = RoundToPoint(200.0f + f32(i), 150.0f - f32(i) / 2.0f);
      EXPECT_EQ(quads[i], (Quad{at.x - 2, at.y - 2, 4})) << i;
    }
    // Scattering: the same wasps, fading.
    flock.OnCollected();
    EXPECT_EQ(Drawn([&] { flock.Draw(&context); }).size(), size_t(flock.Shown()));
  }
}

TEST_F(BonusDraw, TheSignShowsItsBobbingBoardWhileActiveAndThenOnlyItsPost) {
  Map::cHarvestOptionBonus sign;
  sign.position = {100.0f, 100.0f};
  sign.anims[0].Assign(*registry.Get("Post"));
  sign.anims[1].Assign(*registry.Get("Board"));
  sign.PostLoadInit();
  const Quad post{107 - 3, 103 - 10, 6};
  EXPECT_EQ(Drawn([&] { sign.Draw(&context); }), (std::vector<Quad>{post, {107 - 5, 103 - 4, 10}}));
  sign.UpdateAnimation(500);  // a quarter turn: 2 px down
  EXPECT_EQ(Drawn([&] { sign.Draw(&context); }), (std::vector<Quad>{post, {107 - 5, 103 - 4 + 2, 10}}));
  EXPECT_EQ(sign.currentAnimation, 1u);
  sign.SetFlag(Map::ObjectFlags::Focused, true);
  EXPECT_EQ(Drawn([&] { sign.Draw(&context); }).size(), 3u);  // with the highlight overlay
  // The sign is still focused here, so being inactive must hide the highlight as well as the
  // board.
  sign.inactive = 1;
  EXPECT_EQ(Drawn([&] { sign.Draw(&context); }), (std::vector<Quad>{post}));
}

TEST_F(BonusDraw, TheOpenChestGivesWayToItsRisingDiamond) {
  Map::cBonusChest chest;
  chest.position = {300.0f, 200.0f};
  chest.anims[0].Assign(*registry.Get("Chest"));
  chest.animDeltas[0] = {1, -2};
  // The corner is the position plus the view offset plus the animation's delta, less half the
  // sprite: 300 + 7 + 1 - 10 = 298 and 200 + 3 - 2 - 8 = 193.
  const Quad box{307 + 1 - 10, 203 - 2 - 8, 20};
  EXPECT_EQ(Drawn([&] { chest.Draw(&context); }), (std::vector<Quad>{box}));
  chest.diamond.Assign(*registry.Get("Gem"));
  // The ramps and the phase are set by hand and no update follows, so the diamond is drawn with
  // exactly these values.
  chest.riseRamp.current = 12.4f;
  chest.alphaRamp.current = 100.0f;
  chest.phase = Map::cBonusChest::PhaseOpening;
  // The rise of 12.4 lifts the diamond 12 whole pixels. It shares the chest's delta but uses its
  // own half size of 4, which puts its corner at 304, 185.
  const Quad gem{307 + 1 - 4, 203 - 12 - 2 - 4, 8};
  EXPECT_EQ(Drawn([&] { chest.Draw(&context); }), (std::vector<Quad>{box, gem}));
  // While opening, the chest is drawn first and the diamond over it; in this phase the chest is
  // gone.
  chest.phase = Map::cBonusChest::PhaseShowing;
  EXPECT_EQ(Drawn([&] { chest.Draw(&context); }), (std::vector<Quad>{gem}));
  chest.Draw(nullptr);  // no view: nothing
}

}  // namespace
