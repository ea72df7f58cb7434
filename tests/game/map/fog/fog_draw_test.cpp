// The fog and the darkness draw on the software device exactly what their whole strips draw.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/gr/gr.h"
#include "engine/gr/grprim.h"
#include "game/map/fog/dark.h"
#include "game/map/fog/fog.h"
#include "game/map/fog/fog_tables.h"
#include "tests/sprites/sprite_fixture.h"

namespace {

// Draws a fog or a darkness through its own Draw, then paints the same vertices again as one full
// polygon strip per grid row, and requires the two pictures to match pixel for pixel. Draw may
// leave out or join cells, so the full strips act as the reference. Picture gives each drawing the
// same fresh ground and reads the whole back buffer, and Differing counts the unequal pixels. A
// third picture of bare ground shows that something was painted at all.
class FogDraw : public sprtest::SpriteSoftTest {
protected:
  // The grey ground, then what draw paints over it; the back buffer afterwards.
  template <class F>
  std::vector<u32> Picture(F draw) {
    grFillRect(0, 0, 1024, 768, 0xFF808080);
    draw();
    std::vector<u32> pixels;
    pixels.reserve(1024 * 768);
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) pixels.push_back(at(x, y));
    return pixels;
  }
  // Both pictures must be equally long, since the loop runs to the size of a and indexes b without
  // a check.
  static size_t Differing(const std::vector<u32>& a, const std::vector<u32>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  }
  const int target_ = 1;
  const cMapDrawContext context_{&target_};
};

TEST_F(FogDraw, TheFogLeavesOutItsClearCellsOnly) {
  auto fog = std::make_unique<Map::cFog>();
  fog->Resize(1024, 768);
  for (i32 r = 0; r < fog->Rows(); ++r) {
    // A row has two vertices per column, so with 104 columns the vertices 0 to 103 are columns 0
    // to 51, left clear, and the rest get full fog.
    for (i32 i = 0; i < 2 * fog->Columns(); ++i) fog->SetVertexAlpha(r, i, i < fog->Columns() ? 0.0f : 1.0f, false);
  }
  fog->ClearEllipse({700, 300}, 120, 80, true);
  // A hard ellipse covers instead of thinning, and ry 0 takes the value of rx, so this puts a
  // round patch of fog into the clear half.
  fog->ClearEllipse({100, 600}, 90, 0, false);
  fog->UpdateAnimation(25);
  const std::vector<u32> drawn = Picture([&] { fog->Draw(&context_); });
  const std::vector<u32> whole = Picture([&] {
    const Map::cFogTables& tables = Map::FogTables();
    for (i32 r = 0; r < fog->Rows(); ++r)
      grDrawPolygon(grModeTinted, 2 * fog->Columns(), &tables.vertexPositions[r][0][0], fog->colourGrid[r], 0, nullptr);
  });
  const std::vector<u32> ground = Picture([] {});
  EXPECT_EQ(Differing(drawn, whole), 0u);
  EXPECT_GT(Differing(drawn, ground), 100000u);
  EXPECT_EQ(fog->wasDrawn, 1);
}

// A clear fog skips its look after drawn frames; drawn again once covered, it shows the look a
// fog that never was clear has at the same moment.
TEST_F(FogDraw, AFogCoveredAgainShowsTheLookOfItsMoment) {
  auto coverHalf = [](Map::cFog& fog, f32 alpha) {
    for (i32 r = 0; r < fog.Rows(); ++r) {
      for (i32 i = 0; i < 2 * fog.Columns(); ++i) fog.SetVertexAlpha(r, i, i < fog.Columns() ? 0.0f : alpha, false);
    }
  };
  auto cleared = std::make_unique<Map::cFog>();
  auto covered = std::make_unique<Map::cFog>();
  // The order matters: each Resize refills the noise table both fogs share. The covered fog comes
  // last, so its colours and the late ones of the cleared fog use the same noise.
  for (Map::cFog* fog : {cleared.get(), covered.get()}) {
    fog->Resize(1024, 768);
    fog->timeSpeed = 0.01f;
    fog->lightnessMax = 200;
    coverHalf(*fog, fog == covered.get() ? 1.0f : 0.0f);
    for (int frame = 0; frame < 3; ++frame) {
      fog->UpdateAnimation(25);
      // The picture is thrown away, but Draw must run because UpdateAnimation renews the colours
      // only after a drawn frame.
      Picture([&] { fog->Draw(&context_); });
    }
  }
  EXPECT_EQ(cleared->areColoursStale, 1);
  coverHalf(*cleared, 1.0f);
  const std::vector<u32> again = Picture([&] { cleared->Draw(&context_); });
  EXPECT_EQ(cleared->areColoursStale, 0);
  EXPECT_EQ(Differing(again, Picture([&] { covered->Draw(&context_); })), 0u);
}

TEST_F(FogDraw, TheNightJoinsItsCellsOfOneColour) {
  struct Case {
    const char* what;
    i32 elapsed;
  } cases[] = {{"falling", 600}, {"full", 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dark = std::make_unique<Map::cDark>();
    dark->Resize(1024, 768);
    dark->AddLight({300, 300}, 120);
    dark->StartNightfall(1000);
    dark->Update(c.elapsed);
    // Added after Update, close to the top right corner, so the strips are also compared near the
    // edge of the grid.
    dark->AddLight({1010, 20}, 60);
    dark->SetCursorLight({700, 500});
    dark->UpdateAnimation(25);
    const std::vector<u32> drawn = Picture([&] { dark->Draw(&context_); });
    const std::vector<u32> whole = Picture([&] {
      for (i32 r = 0; r < dark->Rows(); ++r)
        grDrawPolygon(grModeTinted, 2 * dark->Columns(), dark->RowPositions(r), dark->RowColours(r), 0, nullptr);
    });
    const std::vector<u32> ground = Picture([] {});
    EXPECT_EQ(Differing(drawn, whole), 0u);
    EXPECT_GT(Differing(drawn, ground), 500000u);
  }
  // Without StartNightfall the darkness stays hidden, and its Draw must leave the ground
  // untouched.
  auto hidden = std::make_unique<Map::cDark>();
  hidden->Resize(1024, 768);
  const std::vector<u32> ground = Picture([] {});
  EXPECT_EQ(Differing(Picture([&] { hidden->Draw(&context_); }), ground), 0u);
}

}  // namespace
