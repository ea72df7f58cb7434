#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "game/core/debug/debug_switches.h"
#include "game/core/events/game_event.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"
#include "game/map/fog/fog.h"
#include "game/map/fog/fog_tables.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

namespace F = Map::ObjectFlags;
using Map::cFog;

TEST(Fog, NeverPickedDeletedOrDestroyedByAMap) {
  auto fog = std::make_unique<cFog>();
  EXPECT_EQ(fog->id, 10000);
  EXPECT_EQ(fog->layer, 90);
  EXPECT_FALSE(fog->Has(F::Operable) || fog->Has(F::Pickable) || fog->Has(F::DeleteOnRemove) ||
               fog->Has(F::DestructOnRemove));
  EXPECT_EQ(fog->alphaScale, 245.0f);
  EXPECT_EQ(fog->VertexColour(77, 207), 0xFF000000u);
  EXPECT_EQ(fog->wasDrawn, 1);
  EXPECT_EQ(fog->columns, 0);
}

TEST(Fog, ResizeSizesTheGridAndFillsTheNoiseFromTheGameGenerator) {
  auto fog = std::make_unique<cFog>();
  RandomLcgSeed(4321);
  cRandomLcg expect(4321u);
  fog->Resize(1024, 768);
  const Map::cFogTables& tables = Map::FogTables();
  const f32 first = f32(expect.Next()) * (1.0f / 32768.0f);
  const f32 second = f32(expect.Next()) * (1.0f / 32768.0f);
  for (int i = 2; i < 64 * 64 * 64; ++i) expect.Next();
  EXPECT_EQ(RandomLcgState(), expect.State());  // 262,144 draws
  EXPECT_EQ(tables.noise[0][0][0], first);
  EXPECT_EQ(tables.noise[0][0][1], second);
  EXPECT_EQ((std::vector<i32>{fog->Columns(), fog->Rows()}), (std::vector<i32>{104, 78}));
  EXPECT_EQ(fog->alphaScale, 241.0f);
  EXPECT_EQ(fog->timeSpeed, 0.0025f);
  EXPECT_EQ((std::vector<i32>{fog->hueMin, fog->hueMax, fog->saturationMin, fog->saturationMax, fog->lightnessMin,
                              fog->lightnessMax}),
            (std::vector<i32>{0, 0, 0, 0, 125, 255}));
  EXPECT_EQ(tables.vertexPositions[3][2 * 5][0], 50.0f);
  EXPECT_EQ(tables.vertexPositions[3][2 * 5][1], 30.0f);
  EXPECT_EQ(tables.vertexPositions[3][2 * 5 + 1][1], 40.0f);

  struct Size {
    i32 w, h, columns, rows;
  } sizes[] = {{640, 480, 68, 50}, {1010, 10, 104, 3}, {4000, 4000, 104, 78}};
  for (const Size& s : sizes) {
    fog->Resize(s.w, s.h);
    EXPECT_EQ((std::vector<i32>{fog->Columns(), fog->Rows()}), (std::vector<i32>{s.columns, s.rows})) << s.w;
  }
}

TEST(Fog, OctaveWeightsInterpolateBetweenNeighbouringEntries) {
  struct Case {
    i32 index, octave;
    f32 frac;
    u16 i0, i1;
  } cases[] = {{0, 0, 0.0f, 0, 63}, {5, 1, 0.5f, 2, 1}, {7, 2, 0.75f, 1, 0}, {103, 4, 0.4375f, 6, 5}, {64, 0, 0.0f, 0, 63}};
  for (const Case& c : cases) {
    const Map::cFogWeight w = Map::FogWeight(c.index, c.octave);
    EXPECT_EQ(w.frac, c.frac) << c.index;
    EXPECT_EQ(w.rest, 1.0f - c.frac);
    EXPECT_EQ(w.i0, c.i0);
    EXPECT_EQ(w.i1, c.i1);
  }
}

TEST(Fog, VertexAlphaIsClampedAndOnlyThinsWhenAsked) {
  auto fog = std::make_unique<cFog>();
  fog->Resize(1024, 768);
  struct Case {
    f32 value;
    bool onlyLower;
    u8 before, after;
  } cases[] = {
      {0.5f, false, 0, 120},   // 120.5 rounds to even
      {1.5f, false, 0, 241},   {-1.0f, false, 200, 0}, {std::numeric_limits<f32>::quiet_NaN(), false, 200, 0},
      {0.2f, true, 10, 10},    {0.2f, true, 100, 48},  {1.0f, true, 241, 241},
  };
  for (const Case& c : cases) {
    fog->SetVertexAlpha(5, 7, f32(c.before) / 241.0f, false);
    ASSERT_EQ(fog->VertexAlpha(5, 7), c.before);
    fog->SetVertexAlpha(5, 7, c.value, c.onlyLower);
    EXPECT_EQ(fog->VertexAlpha(5, 7), c.after) << c.value;
    EXPECT_EQ(fog->VertexColour(5, 7) & 0xFFFFFF, 0u);
  }
  fog->SetVertexAlpha(78, 0, 1.0f, false);  // a bad row or vertex touches nothing
  fog->SetVertexAlpha(0, 208, 1.0f, false);
  fog->SetVertexAlpha(-1, -1, 1.0f, false);
  EXPECT_EQ(fog->VertexAlpha(78, 0), 0);
  EXPECT_EQ(fog->VertexAlpha(0, 207), 255);  // as constructed
}

TEST(Fog, BlockIsEveryVertexDensityInRowOrder) {
  auto fog = std::make_unique<cFog>();
  fog->Resize(1024, 768);
  for (i32 r = 0; r < fog->Rows(); ++r) {
    for (i32 i = 0; i < 2 * fog->Columns(); ++i) fog->SetVertexAlpha(r, i, f32((r * 7 + i) % 10) / 9.0f, false);
  }
  const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { fog->SaveBinary(s); });
  ASSERT_EQ(bytes.size(), size_t(cFog::kBlockBytes));
  ASSERT_EQ(cFog::kBlockBytes, 64896u);
  maptest::Bytes head;
  head.F32(f32(fog->VertexAlpha(0, 0)) / 241.0f).F32(f32(fog->VertexAlpha(0, 1)) / 241.0f);
  EXPECT_EQ(bytes.substr(0, 8), head.str());

  auto read = std::make_unique<cFog>();
  read->Resize(1024, 768);
  read->litTotems = 3;
  read->areTotemsDone = 1;
  read->isFading = 1;
  read->StartReveal(Point{500, 400}, 300, 300, 850, 50);  // one of the level before
  cBinaryStream stream;
  stream.SetData(bytes.data(), u32(bytes.size()));
  read->LoadFromStream(stream);
  for (i32 r = 0; r < fog->Rows(); ++r) {
    for (i32 i = 0; i < 2 * fog->Columns(); ++i) ASSERT_EQ(read->VertexAlpha(r, i), fog->VertexAlpha(r, i)) << r << "," << i;
  }
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ((std::vector<i32>{read->litTotems, read->areTotemsDone, read->isFading}), (std::vector<i32>{0, 0, 0}));
  EXPECT_EQ(read->reveals.Count(), 0);
  for (int step = 0; step < 40; ++step) read->Update(25);  // nothing left to clear this level's fog
  EXPECT_EQ(read->VertexAlpha(40, 100), fog->VertexAlpha(40, 100));
}

TEST(Fog, MissingOrShortBlockLeavesTheFogClear) {
  auto fog = std::make_unique<cFog>();
  fog->Resize(1024, 768);
  const std::string shortBlock(cFog::kBlockBytes - 1, '\x40');
  cBinaryStream stream;
  stream.SetData(shortBlock.data(), u32(shortBlock.size()));
  fog->LoadFromStream(stream);
  EXPECT_EQ(fog->VertexAlpha(0, 0), 0);
  EXPECT_EQ(fog->VertexAlpha(77, 207), 0);
  fog->SetVertexAlpha(3, 3, 1.0f, false);
  cBinaryStream none;
  fog->LoadFromStream(none);
  EXPECT_EQ(fog->VertexAlpha(3, 3), 0);
  // Values beyond 0..1 in a block are clamped.
  maptest::Bytes odd;
  odd.F32(7.0f).F32(-3.0f);
  std::string block = odd.str() + std::string(cFog::kBlockBytes - 8, '\0');
  stream.SetData(block.data(), u32(block.size()));
  fog->LoadFromStream(stream);
  EXPECT_EQ(fog->VertexAlpha(0, 0), 241);
  EXPECT_EQ(fog->VertexAlpha(0, 1), 0);
}

// A 1024 x 768 fog with every vertex at the density.
std::unique_ptr<cFog> FogAt(f32 density) {
  auto fog = std::make_unique<cFog>();
  fog->Resize(1024, 768);
  for (i32 r = 0; r < fog->Rows(); ++r) {
    for (i32 i = 0; i < 2 * fog->Columns(); ++i) fog->SetVertexAlpha(r, i, density, false);
  }
  return fog;
}

cGameEvent FogEvent(i32 id, Point at, i32 rx, i32 ry, i32 duration, i32 delay) {
  cGameEvent e;
  InitGameEvent(e, id);
  e.x = at.x;
  e.y = at.y;
  e.value = rx;
  e.extra[0] = ry;
  e.extra[1] = duration;
  e.extra[2] = delay;
  return e;
}

TEST(Fog, ClearEllipseThinsSoftlyOrCoversHard) {
  // Centre (503, 407) snaps to (505, 405); a vertex is named by its offset from there, top or
  // bottom of its row by its y.
  struct Case {
    const char* what;
    Point at;
    i32 rx, ry;
    bool soft;
    u8 before;
    i32 dx, dy;
    u8 after;
  } cases[] = {
      {"soft centre", {503, 407}, 100, 0, true, 241, -5, -5, 0},
      {"soft d 0.185", {503, 407}, 100, 0, true, 241, 35, 25, 0},
      {"soft d 0.205", {503, 407}, 100, 0, true, 241, 45, 5, 1},
      {"soft d 0.965", {503, 407}, 100, 0, true, 241, 95, 25, 207},
      {"soft d 1.025 outside", {503, 407}, 100, 0, true, 241, 95, 35, 241},
      {"soft never thickens", {503, 407}, 100, 0, true, 100, 95, 25, 100},
      {"soft bottom vertex", {503, 407}, 100, 0, true, 241, -5, 5, 0},
      {"snapped from the cell's corner", {500, 400}, 100, 0, true, 241, 45, 5, 1},
      {"snapped from the far corner", {509, 409}, 100, 0, true, 241, 45, 5, 1},
      {"ry apart from rx", {503, 407}, 100, 20, true, 241, 5, 25, 241},
      {"hard inside", {503, 407}, 100, 0, false, 0, 95, 25, 241},
      {"hard outside", {503, 407}, 100, 0, false, 0, 95, 35, 0},
      {"rx 0", {503, 407}, 0, 50, false, 0, -5, -5, 0},
  };
  auto fog = std::make_unique<cFog>();
  fog->Resize(1024, 768);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const i32 k = (505 + c.dx) / 10;
    const i32 y = 405 + c.dy;
    const i32 r = y / 10;
    for (i32 row = 0; row < fog->Rows(); ++row) {
      for (i32 i = 0; i < 2 * fog->Columns(); ++i) fog->SetVertexAlpha(row, i, f32(c.before) / 241.0f, false);
    }
    fog->ClearEllipse(c.at, c.rx, c.ry, c.soft);
    EXPECT_EQ(fog->VertexAlpha(r, 2 * k), c.after);  // the top vertex of row r lies at y
    if (r > 0) {
      EXPECT_EQ(fog->VertexAlpha(r - 1, 2 * k + 1), c.after);  // and the bottom one of the row above
    }
  }
  // A soft clear over clear fog still thins the one fogged vertex of a row, top or bottom.
  for (i32 bottom = 0; bottom < 2; ++bottom) {
    SCOPED_TRACE(bottom);
    auto clear = FogAt(0.0f);
    clear->SetVertexAlpha(42, 2 * 54 + bottom, 1.0f, false);
    clear->ClearEllipse({503, 407}, 100, 0, true);
    EXPECT_EQ(clear->VertexAlpha(42, 2 * 54 + bottom), 0);
    EXPECT_EQ(clear->VertexAlpha(42, 2 * 53 + bottom), 0);
  }
  // Tall: the last row visited still covers both its vertices.
  auto tall = FogAt(0.0f);
  tall->ClearEllipse({503, 407}, 20, 200, false);
  EXPECT_EQ(tall->VertexAlpha(48, 2 * 50 + 1), 241);
  EXPECT_EQ(tall->VertexAlpha(49, 2 * 50), 0);
  // Beyond the edges of the grid, and a radius whose square passes 32 bits.
  auto edge = FogAt(0.0f);
  edge->ClearEllipse({-5, -5}, 30, 0, false);
  EXPECT_EQ(edge->VertexAlpha(0, 0), 241);
  edge->ClearEllipse({1030, 760}, 100000, 0, false);
  EXPECT_EQ(edge->VertexAlpha(77, 207), 241);
  EXPECT_EQ(edge->VertexAlpha(0, 0), 241);
}

// A soft clear passes over the clear columns at either end of a row: the fog left anywhere in
// the row, a top or a bottom vertex, the first or the last column inside, is still thinned.
TEST(Fog, SoftClearThinsFogAmongClearColumns) {
  struct Case {
    const char* what;
    std::vector<i32> raised;    // top (2k) or bottom (2k + 1) vertices of row 40 with full fog
    std::vector<u8> expected;  // their alphas after the clear
  } cases[] = {
      // The box spans columns 40 to 61; the ellipse (505, 405), radius 100, columns 41 to 60.
      {"the first column inside, top", {82}, {191}},  // d 0.905 on the rim
      {"the first column inside, bottom", {83}, {191}},
      {"the last column inside, top", {120}, {191}},
      {"the last column inside, bottom", {121}, {191}},
      {"the middle", {100}, {0}},
      {"both ends", {83, 120}, {191, 191}},
      {"both ends and the middle", {82, 101, 121}, {191, 0, 191}},
      {"the box's first column, outside the ellipse", {80}, {241}},
      {"just beyond the ellipse", {122}, {241}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fog = FogAt(0.0f);
    for (i32 i : c.raised) fog->SetVertexAlpha(40, i, 1.0f, false);
    fog->ClearEllipse({503, 407}, 100, 0, true);
    for (size_t n = 0; n < c.raised.size(); ++n) EXPECT_EQ(fog->VertexAlpha(40, c.raised[n]), c.expected[n]) << c.raised[n];
  }
}

TEST(Fog, IsCoveredReadsTheTopVertexOfThePointsCell) {
  struct Case {
    const char* what;
    Point at;
    u8 alpha;  // of the top vertex of the cell the point falls in, when inside the grid
    bool covered;
  } cases[] = {
      {"x -10 is outside", {-10, 100}, 0, true},     {"x -1 is column 0", {-1, 100}, 0, false},
      {"x -9 on full fog", {-9, 100}, 241, true},     {"x 1040 is outside", {1040, 100}, 0, true},
      {"x 1039 is column 103", {1039, 100}, 0, false}, {"y 780 is outside", {100, 780}, 0, true},
      {"alpha 231", {55, 55}, 231, false},            {"alpha 232", {55, 55}, 232, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fog = FogAt(0.0f);
    const i32 k = c.at.x / 10, r = c.at.y / 10;
    fog->SetVertexAlpha(r, 2 * k, f32(c.alpha) / 241.0f, false);
    ASSERT_TRUE(r < 0 || r >= 78 || k < 0 || k >= 104 || fog->VertexAlpha(r, 2 * k) == c.alpha);
    EXPECT_EQ(fog->IsCovered(c.at), c.covered);
    // The cell's other vertices do not count.
    fog->SetVertexAlpha(r, 2 * k + 1, 1.0f, false);
    fog->SetVertexAlpha(r, 2 * k + 2, 1.0f, false);
    EXPECT_EQ(fog->IsCovered(c.at), c.covered);
  }
  auto full = FogAt(1.0f);
  SetDebugSwitch(DebugSwitch::Game_Map_Hide_Fog, 1);
  EXPECT_FALSE(full->IsCovered({55, 55}));
  EXPECT_FALSE(full->IsCovered({-10, 55}));
  SetDebugSwitch(DebugSwitch::Game_Map_Hide_Fog, 0);
  EXPECT_TRUE(full->IsCovered({55, 55}));
}

TEST(Fog, RevealEventClearsAtOnceOrGrowsAfterItsDelay) {
  auto now = FogAt(1.0f);
  now->OnEvent(FogEvent(EventFogReveal, {503, 407}, 100, 0, 0, 0));
  EXPECT_EQ(now->VertexAlpha(40, 100), 0);
  EXPECT_EQ(now->reveals.Count(), 0);

  // A totem's reveal: 850 ms after a delay of 50 ms. The radius grows by 1 px per ms.
  auto fog = FogAt(1.0f);
  fog->OnEvent(FogEvent(EventFogReveal, {503, 407}, 850, 850, 850, 50));
  ASSERT_EQ(fog->reveals.Count(), 1);
  struct Step {
    i32 at;                // ms after the event, after that step
    u8 centre, farRight;   // vertices (500, 400) and (700, 400)
    i32 reveals;
  } steps[] = {{25, 241, 241, 1}, {50, 241, 241, 1}, {75, 241, 241, 1}, {100, 0, 241, 1},
               {875, 0, 0, 1},    {900, 0, 0, 0},     {925, 0, 0, 0}};
  i32 t = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    while (t < s.at) {
      EXPECT_FALSE(fog->Update(25));
      t += 25;
    }
    EXPECT_EQ(fog->VertexAlpha(40, 100), s.centre);
    EXPECT_EQ(fog->VertexAlpha(40, 140), s.farRight);
    EXPECT_EQ(fog->reveals.Count(), s.reveals);
  }

  // Two reveals: the first one ending lets the second run in the same pass.
  auto two = FogAt(1.0f);
  two->StartReveal({105, 105}, 40, 40, 25, 0);
  two->StartReveal({905, 605}, 40, 40, 25, 0);
  two->Update(25);  // both delays end
  two->Update(25);  // both clear with radius 0 and end
  EXPECT_EQ(two->reveals.Count(), 0);
  // A negative duration shrinks from the radius.
  auto shrink = FogAt(1.0f);
  shrink->StartReveal({503, 407}, 100, 100, -100, 0);
  shrink->Update(25);
  shrink->Update(25);
  EXPECT_EQ(shrink->VertexAlpha(40, 100), 0);
}

TEST(Fog, CoverEventRestoresFullFogInsideOnly) {
  auto fog = FogAt(0.3f);
  fog->OnEvent(FogEvent(EventFogReveal, {503, 407}, 200, 0, 0, 0));
  ASSERT_EQ(fog->VertexAlpha(40, 100), 0);
  const u8 outside = fog->VertexAlpha(40, 2 * 61);  // (610, 400)
  fog->OnEvent(FogEvent(EventFogCover, {503, 407}, 100, 0, 0, 0));
  EXPECT_EQ(fog->VertexAlpha(40, 100), 241);
  EXPECT_EQ(fog->VertexAlpha(40, 2 * 60), 241);  // (600, 400): d 0.905
  EXPECT_EQ(fog->VertexAlpha(40, 2 * 61), outside);
  EXPECT_EQ(fog->VertexAlpha(10, 20), u8(std::nearbyint(0.3f * 241.0f)));  // far away, untouched
}

TEST(Fog, TotemsCountUpToTheExpectedNumber) {
  struct Case {
    i32 expected, events;
    i32 doneAfter;  // the event that sets areTotemsDone, 0 for none
  } cases[] = {{0, 3, 0}, {1, 2, 1}, {3, 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto fog = FogAt(1.0f);
    fog->expectedTotems = c.expected;
    for (i32 e = 1; e <= c.events; ++e) {
      fog->OnEvent(FogEvent(EventTotemLit, {0, 0}, 0, 0, 0, 0));
      EXPECT_EQ(fog->litTotems, e);
      EXPECT_EQ(fog->areTotemsDone, c.doneAfter != 0 && e >= c.doneAfter ? 1 : 0) << e;
    }
    // Unasked events change nothing.
    fog->OnEvent(FogEvent(EventDarknessLight, {503, 407}, 100, 0, 0, 0));
    EXPECT_EQ(fog->VertexAlpha(40, 100), 241);
  }
}

TEST(Fog, HslToRgbKeepsAlpha) {
  struct Case {
    i32 h, s, l;
    u32 rgb;
  } cases[] = {
      {0, 0, 0, 0x000000},     {0, 0, 200, 0xC8C8C8},   {0, 255, 128, 0xFF0101},  {85, 255, 128, 0x03FF01},
      {128, 255, 64, 0x017F7F}, {256, 255, 90, 0x5A5A5A}, {0, 0, 300, 0x2C2C2C},  // H 256: grey; L 300 wraps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << "," << c.s << "," << c.l);
    u32 colour = 0x7F123456;
    cFog::HslToRgb(c.h, c.s, c.l, colour);
    EXPECT_EQ(colour >> 24, 0x7Fu);
    EXPECT_EQ(colour & 0xFFFFFF, c.rgb);
  }
}

TEST(Fog, FadeRunsOnEveryStepDrawnOrNot) {
  struct Case {
    const char* what;
    i32 expected, lit;
    u8 done;
    bool fades;
  } cases[] = {{"every totem lit", 2, 2, 1, true},
               {"level done, no totems", 0, 0, 1, true},
               {"a totem short", 2, 1, 1, false},
               {"not done", 0, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto drawn = FogAt(1.0f);
    auto undrawn = FogAt(1.0f);
    for (cFog* fog : {drawn.get(), undrawn.get()}) {
      fog->expectedTotems = c.expected;
      fog->litTotems = c.lit;
      fog->areTotemsDone = c.done;
    }
    undrawn->wasDrawn = 0;
    for (int step = 0; step < 12; ++step) {
      drawn->wasDrawn = 1;  // as Draw leaves it
      drawn->UpdateAnimation(25);
      undrawn->UpdateAnimation(25);
    }
    EXPECT_EQ(drawn->isFading, c.fades ? 1 : 0);
    EXPECT_EQ(undrawn->isFading, c.fades ? 1 : 0);
    for (i32 r = 0; r < drawn->Rows(); ++r) {
      for (i32 k = 0; k < drawn->Columns(); ++k) ASSERT_EQ(drawn->VertexAlpha(r, 2 * k), undrawn->VertexAlpha(r, 2 * k)) << r;
    }
    // 241 x 0.95, truncated, twelve times: 126. Row 0 never fades.
    EXPECT_EQ(undrawn->VertexAlpha(1, 0), c.fades ? 126 : 241);
    EXPECT_EQ(undrawn->VertexAlpha(77, 207), c.fades ? 126 : 241);
    EXPECT_EQ(undrawn->VertexAlpha(0, 0), 241);
    EXPECT_TRUE(undrawn->IsCovered({55, 5}));
    EXPECT_EQ(undrawn->IsCovered({55, 15}), !c.fades);
  }
}

// Each step of the fade scales a vertex's alpha by 0.95 and truncates it.
TEST(Fog, FadeScalesEachAlphaAndTruncates) {
  struct Case {
    u8 alpha, once, twice;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {20, 19, 18}, {39, 37, 35}, {100, 95, 90}, {127, 120, 114}, {241, 228, 216}};
  auto fog = FogAt(0.0f);
  fog->areTotemsDone = 1;
  fog->wasDrawn = 0;
  for (size_t n = 0; n < std::size(cases); ++n) fog->SetVertexAlpha(1 + i32(n), 2 * i32(n) + 1, f32(cases[n].alpha) / 241.0f, false);
  for (int step = 1; step <= 2; ++step) {
    fog->UpdateAnimation(25);
    for (size_t n = 0; n < std::size(cases); ++n) {
      SCOPED_TRACE(int(cases[n].alpha));
      EXPECT_EQ(fog->VertexAlpha(1 + i32(n), 2 * i32(n) + 1), step == 1 ? cases[n].once : cases[n].twice);
    }
  }
}

// Once the fade has thinned every vertex below row 0 to nothing it has no work, until fog is
// raised again anywhere in the grid: that fog thins as before.
TEST(Fog, FadeThinsFogRaisedAfterEverythingFaded) {
  struct Case {
    const char* what;
    i32 row, index;  // the vertex watched
    bool cover;      // raised by a cover event around it, else by SetVertexAlpha
    u8 raised, after;
  } cases[] = {{"a vertex in the middle", 40, 100, false, 241, 126},
               {"the last vertex of the last row", 77, 207, false, 241, 126},
               {"the first vertex of row 1", 1, 0, false, 241, 126},
               {"a little fog", 30, 51, false, 24, 10},
               {"a cover event", 40, 100, true, 241, 126},
               {"nothing raised", 40, 100, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto fog = FogAt(1.0f);
    fog->areTotemsDone = 1;
    fog->wasDrawn = 0;
    for (int step = 0; step < 150; ++step) fog->UpdateAnimation(25);
    for (i32 r = 1; r < fog->Rows(); ++r) {
      for (i32 i = 0; i < 2 * fog->Columns(); ++i) ASSERT_EQ(fog->VertexAlpha(r, i), 0) << r << " " << i;
    }
    if (c.cover) {
      fog->OnEvent(FogEvent(EventFogCover, {503, 407}, 100, 0, 0, 0));
    } else if (c.raised != 0) {
      fog->SetVertexAlpha(c.row, c.index, f32(c.raised) / 241.0f, false);
    }
    ASSERT_EQ(fog->VertexAlpha(c.row, c.index), c.raised);
    for (int step = 0; step < 12; ++step) fog->UpdateAnimation(25);
    EXPECT_EQ(fog->VertexAlpha(c.row, c.index), c.after);
    EXPECT_EQ(fog->VertexAlpha(0, 0), 241);  // row 0 never fades
  }
}

// The summed noise of a top vertex as the eight table corners of each octave give it.
f32 ReferenceNoise(f32 time, i32 r, i32 k) {
  const Map::cFogTables& t = Map::FogTables();
  f32 sum = 0.0f;
  for (i32 c = 4; c >= 0; --c) {
    const f32 tz = time / f32(1 << c);
    const f32 fz = tz - std::floor(tz);
    const i32 z[2] = {i32(std::floor(tz)) & 63, (i32(std::floor(tz)) - 1) & 63};
    const f32 wz[2] = {fz, 1.0f - fz};
    const Map::cFogWeight& wy = t.rowWeights[c][r];
    const Map::cFogWeight& wx = t.columnWeights[c][k];
    const i32 y[2] = {wy.i0, wy.i1}, x[2] = {wx.i0, wx.i1};
    const f32 fy[2] = {wy.frac, wy.rest}, fx[2] = {wx.frac, wx.rest};
    for (int a = 0; a < 2; ++a)
      for (int b = 0; b < 2; ++b)
        for (int d = 0; d < 2; ++d) sum += f32(1 << c) * wz[a] * fy[b] * fx[d] * t.noise[z[a]][y[b]][x[d]];
  }
  return sum;
}

TEST(Fog, ColoursChurnAfterDrawnFramesOnly) {
  RandomLcgSeed(99);
  auto fog = FogAt(0.5f);
  fog->UpdateAnimation(400);  // drawn at construction
  const f32 time = 400 * 0.0025f;
  EXPECT_FLOAT_EQ(fog->noiseTime, time);
  struct Vertex {
    i32 r, k;
  } vertices[] = {{0, 0}, {13, 57}, {40, 100}, {77, 103}};
  for (const Vertex& v : vertices) {
    SCOPED_TRACE(testing::Message() << v.r << "," << v.k);
    EXPECT_NEAR(fog->noiseGrid[v.r][v.k], ReferenceNoise(time, v.r, v.k), 1e-4f);
    const u32 colour = fog->VertexColour(v.r, 2 * v.k);
    const i32 grey = i32(colour & 0xFF);
    EXPECT_EQ(colour >> 24, 120u);  // the density stays
    EXPECT_EQ((colour >> 8) & 0xFF, u32(grey));
    EXPECT_EQ((colour >> 16) & 0xFF, u32(grey));
    EXPECT_EQ(grey, std::min(255, 125 + i32(std::lrint(130.0f * fog->noiseGrid[v.r][v.k] / 29.0f))));
  }
  // Rows 1 to 76 take their bottom vertices from the next row; row 0 and the last keep theirs.
  EXPECT_EQ(fog->VertexColour(13, 2 * 57 + 1), fog->VertexColour(14, 2 * 57));
  EXPECT_EQ(fog->VertexColour(76, 1), fog->VertexColour(77, 0));
  EXPECT_EQ(fog->VertexColour(0, 1) & 0xFFFFFF, 0u);
  EXPECT_EQ(fog->VertexColour(77, 1) & 0xFFFFFF, 0u);

  // Not drawn since: the time runs on, the colours stay.
  const u32 before = fog->VertexColour(40, 200);
  fog->UpdateAnimation(4000);
  EXPECT_EQ(fog->VertexColour(40, 200), before);
  EXPECT_EQ(fog->wasDrawn, 0);
  // Hidden: drawn or not, the colours stay.
  fog->SetHidden(true);
  fog->wasDrawn = 1;
  fog->UpdateAnimation(25);
  EXPECT_EQ(fog->VertexColour(40, 200), before);
  // The time wraps past 10000.
  fog->noiseTime = 9999.99f;
  fog->UpdateAnimation(25);
  EXPECT_EQ(fog->noiseTime, 0.0f);
}

TEST(Fog, BrightestNoiseStaysWhite) {
  auto fog = FogAt(1.0f);
  for (auto& plane : Map::FogTables().noise) {
    for (auto& line : plane) {
      for (f32& value : line) value = 0.999f;  // sums near 31, past the 29 of the colour range
    }
  }
  fog->lightnessMax = 300;  // the maxima are clamped to 255 too
  fog->UpdateAnimation(25);
  EXPECT_EQ(fog->lightnessMax, 255);
  EXPECT_EQ(fog->VertexColour(40, 100), 0xF1FFFFFFu);
  fog->Resize(1024, 768);  // a fresh table for the other tests
}

}  // namespace
