#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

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
  cBinaryStream stream;
  stream.SetData(bytes.data(), u32(bytes.size()));
  read->LoadFromStream(stream);
  for (i32 r = 0; r < fog->Rows(); ++r) {
    for (i32 i = 0; i < 2 * fog->Columns(); ++i) ASSERT_EQ(read->VertexAlpha(r, i), fog->VertexAlpha(r, i)) << r << "," << i;
  }
  EXPECT_TRUE(stream.AtEnd());
  EXPECT_EQ((std::vector<i32>{read->litTotems, read->areTotemsDone, read->isFading}), (std::vector<i32>{0, 0, 0}));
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

}  // namespace
