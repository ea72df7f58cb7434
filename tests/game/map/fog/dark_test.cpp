#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/events/game_event.h"
#include "game/map/fog/dark.h"

namespace {

namespace F = Map::ObjectFlags;
using Map::cDark;
using Mode = Map::cDark::Mode;

// A 1024 x 768 darkness whose nightfall of 1000 ms has run to full night.
std::unique_ptr<cDark> FullNight(Point pointer = {0, 0}) {
  auto dark = std::make_unique<cDark>();
  dark->Resize(1024, 768);
  dark->pointer = pointer;
  dark->StartNightfall(1000);
  for (int step = 0; step < 40; ++step) {
    dark->UpdateAnimation(25);
    dark->Update(25);
  }
  dark->UpdateAnimation(25);
  dark->Update(25);  // elapsed 1025 passes the period
  return dark;
}

cGameEvent LightEvent(Point at, i32 radius) {
  cGameEvent e;
  InitGameEvent(e, EventDarknessLight);
  e.x = at.x;
  e.y = at.y;
  e.value = radius;
  return e;
}

// The alpha of the vertex at (x, y): a top vertex of row y / 10.
u8 AlphaAt(const cDark& dark, i32 x, i32 y) { return dark.VertexAlpha(y / 10, 2 * (x / 10)); }
u32 TargetAt(const cDark& dark, i32 x, i32 y) { return dark.VertexTarget(y / 10, 2 * (x / 10)); }

TEST(Dark, HiddenUntilNightfallAndSizedForTheView) {
  auto dark = std::make_unique<cDark>();
  EXPECT_EQ(dark->id, 10001);
  EXPECT_EQ(dark->layer, 91);
  EXPECT_TRUE(dark->Has(F::Hidden) && dark->Has(F::DestructOnRemove));
  EXPECT_FALSE(dark->Has(F::Operable) || dark->Has(F::Pickable) || dark->Has(F::DeleteOnRemove));
  struct Size {
    i32 w, h, columns, rows;
  } sizes[] = {{1024, 768, 104, 78}, {640, 480, 68, 50}, {0, 0, 4, 2}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.w);
    dark->Resize(s.w, s.h);
    EXPECT_EQ((std::vector<i32>{dark->Columns(), dark->Rows()}), (std::vector<i32>{s.columns, s.rows}));
  }
  dark->Resize(1024, 768);
  const f32* row3 = dark->RowPositions(3);
  EXPECT_EQ((std::vector<f32>{row3[2 * 10], row3[2 * 10 + 1], row3[2 * 11], row3[2 * 11 + 1]}),
            (std::vector<f32>{50.0f, 30.0f, 50.0f, 40.0f}));
  EXPECT_EQ(dark->VertexTarget(77, 207), 0u);
  EXPECT_EQ(dark->VertexAlpha(77, 207), 0);
  EXPECT_EQ(dark->VertexAlpha(78, 0), 0);  // a bad row reads the spare
  dark->SetVertex(-1, 500, 1.0f, Mode::Restore, true);  // and writes it
}

TEST(Dark, NightDeepensOverThePeriod) {
  auto dark = std::make_unique<cDark>();
  dark->Resize(1024, 768);
  dark->pointer = {-500, -500};  // the pointer light far away
  struct Case {
    i32 period;
    bool starts;
  } refused[] = {{0, false}, {-25, false}};
  for (const Case& c : refused) {
    dark->StartNightfall(c.period);
    EXPECT_EQ(dark->running, 0);
    EXPECT_TRUE(dark->Has(F::Hidden));
    EXPECT_EQ(dark->VertexTarget(40, 100), 0u);
  }
  dark->StartNightfall(1000);
  EXPECT_FALSE(dark->Has(F::Hidden));
  EXPECT_EQ(dark->VertexTarget(40, 100), 120u);
  struct Step {
    i32 elapsed;
    i32 alpha;   // of the whole night
    u8 vertex;   // drawn at the next animation step
    u8 running;
  } steps[] = {{0, 0, 0, 1}, {250, 30, 30, 1}, {500, 60, 60, 1}, {975, 117, 117, 1}, {1000, 120, 120, 1},
               {1025, 120, 120, 0}, {1100, 120, 120, 0}};
  i32 t = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.elapsed);
    while (t < s.elapsed) {
      EXPECT_FALSE(dark->Update(25));
      t += 25;
    }
    EXPECT_EQ(dark->alpha, s.alpha);
    EXPECT_EQ(dark->running, s.running);
    if (s.running != 0) dark->UpdateAnimation(0);
    EXPECT_EQ(dark->VertexAlpha(40, 100), s.vertex);
    EXPECT_EQ(dark->VertexAlpha(40, 101), s.vertex);  // the bottom vertex follows its top
  }
  // A period long enough that 120 x elapsed passes 32 bits.
  auto slow = std::make_unique<cDark>();
  slow->Resize(1024, 768);
  slow->pointer = {-500, -500};
  slow->StartNightfall(1 << 30);
  slow->Update(1 << 29);
  slow->UpdateAnimation(0);
  EXPECT_EQ(slow->alpha, 60);
  EXPECT_EQ(slow->VertexAlpha(40, 100), 60);
}

TEST(Dark, LightFallsOffTowardsItsRim) {
  // Centre (503, 407) snaps to (505, 405); radius 80 (q = distance squared / 6400).
  struct Case {
    const char* what;
    i32 x, y;  // the vertex
    u8 alpha;
  } cases[] = {
      {"distance 35.4, q 0.195: fully lit", 540, 410, 0},
      {"q 0.32", 550, 410, 16},
      {"distance 79.1, q 0.977: most of the night", 580, 430, 105},
      {"distance 82.8: untouched", 580, 440, 120},
      {"bottom side, q 0.883", 500, 480, 92},
  };
  auto dark = FullNight({-500, -500});
  dark->Reveal({503, 407}, 80, Mode::Light, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AlphaAt(*dark, c.x, c.y), c.alpha);
    EXPECT_EQ(TargetAt(*dark, c.x, c.y), 120u);  // not permanent
  }
  // The point (123, 47) lights around the centre (125, 45): its four corners alike.
  auto small = FullNight({-500, -500});
  small->Reveal({123, 47}, 8, Mode::Light, false);
  const u8 corner = AlphaAt(*small, 120, 40);
  EXPECT_LT(corner, 120);
  EXPECT_EQ(AlphaAt(*small, 130, 40), corner);
  EXPECT_EQ(AlphaAt(*small, 120, 50), corner);
  EXPECT_EQ(AlphaAt(*small, 130, 50), corner);
  EXPECT_EQ(AlphaAt(*small, 110, 40), 120);
  // A radius 0, and lights beyond the view, change nothing.
  small->Reveal({503, 407}, 0, Mode::Light, true);
  small->Reveal({-2000, 407}, 80, Mode::Light, true);
  small->Reveal({1 << 30, 1 << 30}, 1 << 30, Mode::Light, true);
  EXPECT_EQ(AlphaAt(*small, 500, 400), 120);
}

TEST(Dark, LightsBeforeAndAfterNightfallStayForGood) {
  auto dark = std::make_unique<cDark>();
  dark->Resize(1024, 768);
  dark->pointer = {-500, -500};
  dark->OnEvent(LightEvent({203, 207}, 60));  // remembered
  EXPECT_EQ(dark->lights.Count(), 1);
  EXPECT_EQ(TargetAt(*dark, 200, 200), 0u);
  dark->SetCursorLight({700, 500});  // before the night: nothing to see
  EXPECT_EQ(AlphaAt(*dark, 700, 500), 0);
  dark->StartNightfall(1000);
  EXPECT_EQ(TargetAt(*dark, 200, 200), 0u);
  EXPECT_EQ(TargetAt(*dark, 500, 200), 120u);
  dark->OnEvent(LightEvent({503, 207}, 60));  // applied at once
  EXPECT_EQ(dark->lights.Count(), 1);
  EXPECT_EQ(TargetAt(*dark, 500, 200), 0u);
  dark->SetCursorLight({-500, -500});
  for (int step = 0; step < 42; ++step) {
    dark->UpdateAnimation(25);
    dark->Update(25);
  }
  struct Case {
    i32 x, y;
    u8 alpha;
  } cases[] = {{200, 200, 0}, {500, 200, 0}, {800, 200, 120}, {200, 500, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(AlphaAt(*dark, c.x, c.y), c.alpha);
  }
}

TEST(Dark, PointerLightMovesAndRestoresBehindIt) {
  auto dark = FullNight({-500, -500});
  dark->OnEvent(LightEvent({303, 307}, 40));  // a lasting light inside the pointer's circle
  const u32 lasting = TargetAt(*dark, 330, 300);
  ASSERT_LT(lasting, 120u);
  dark->SetCursorLight({303, 307});
  EXPECT_EQ(AlphaAt(*dark, 300, 300), 0);
  EXPECT_EQ(AlphaAt(*dark, 360, 300), 37);  // q 0.48 of radius 80
  dark->SetCursorLight({803, 507});
  EXPECT_EQ(AlphaAt(*dark, 360, 300), 120);  // the night is back behind the pointer
  EXPECT_EQ(AlphaAt(*dark, 330, 300), lasting);  // down to the lasting light only
  EXPECT_EQ(AlphaAt(*dark, 800, 500), 0);
  // While the night falls the pointer light follows without restoring: the nightfall step
  // redraws every vertex.
  auto falling = std::make_unique<cDark>();
  falling->Resize(1024, 768);
  falling->StartNightfall(1000);
  falling->Update(1000);
  falling->SetCursorLight({303, 307});
  falling->UpdateAnimation(25);
  EXPECT_EQ(AlphaAt(*falling, 300, 300), 0);
  EXPECT_EQ(AlphaAt(*falling, 500, 300), 120);
}

}  // namespace
