/*
 * Flies effects along a straight line, a Bezier curve and a decaying sine in steps of 25 ms, and
 * compares path, arrival and random draws with values worked out in the test. The fixture loads an
 * effect from freshly written files; a test then sets a seeded generator or fixed points, calls
 * Start, and updates until the arrival.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/fx/effects/moving_effect.h"
#include "game/fx/particles/particle_emitter.h"
#include "tests/game/fx/fx_fixture.h"

namespace fxtest {
namespace {

using FxManager::cBezierEffect;
using FxManager::cDecreaseSinEffect;
using FxManager::cMovingEffect;

class MovingEffect : public FxTest {
protected:
  template <class T>
  std::unique_ptr<T> Load(const std::string& keys = "") {
    auto e = std::make_unique<T>();
    const std::string path = Particles("p.prt", StillParticles(40));
    e->Load(Ini("e" + std::to_string(files_++) + ".ini", "[e]\npath=" + path + "\n" + keys).c_str(), "e");
    return e;
  }
  int files_ = 0;
};

TEST_F(MovingEffect, FliesBetweenRandomPointsInHalfASecond) {
  auto e = Load<cMovingEffect>();
  EXPECT_EQ(e->Speed(), 1.0f);
  EXPECT_FALSE(e->IsMoving());
  EXPECT_FALSE(e->Update(0.025f));
  cRandomLcg g(99);
  e->SetRandom(&g);
  e->Start(500, 500);
  const std::vector<i32> r = ValuesOf(99, 4);
  EXPECT_EQ(DrawsSince(99, g), 4);
  // Draws come y first, then x, each scaled from 0..32767: the start lands at x 50 to below 974
  // and y 718 to above 443, the target at y 50 to below 325, so the flight goes upwards.
  EXPECT_FLOAT_EQ(e->StartX(), 50 + f32(r[1]) * 924 / 32768);
  EXPECT_FLOAT_EQ(e->StartY(), 718 - f32(r[0]) * 275 / 32768);
  EXPECT_FLOAT_EQ(e->TargetX(), 50 + f32(r[3]) * 924 / 32768);
  EXPECT_FLOAT_EQ(e->TargetY(), 50 + f32(r[2]) * 275 / 32768);
  EXPECT_EQ(e->X(), e->StartX());
  EXPECT_TRUE(e->IsMoving());
  int updates = 0;
  while (e->IsMoving()) {
    EXPECT_TRUE(e->Update(0.025f));
    // 0.5 s at 25 ms is 20 updates; one more or less allows for float rounding.
    ASSERT_LE(++updates, 21);
  }
  EXPECT_GE(updates, 19);
  EXPECT_EQ(e->X(), e->TargetX());
  EXPECT_EQ(e->Y(), e->TargetY());
  EXPECT_EQ(e->Emitter()->OriginX(), e->TargetX());
  EXPECT_FALSE(e->Update(0.025f));
  EXPECT_EQ(DrawsSince(99, g), 4);
}

TEST_F(MovingEffect, AStartOnItsTargetArrivesAtOnce) {
  auto e = Load<cMovingEffect>();
  e->Start(0, 0);
  // The fixed points replace the ones Start picked. With a distance of zero the first update must
  // arrive, and the comparison with 300 would fail on a NaN position.
  const f32 p[2] = {300, 300};
  e->SetStart(p);
  e->SetTarget(p);
  e->MoveTo(p[0], p[1]);
  EXPECT_TRUE(e->Update(0.025f));
  EXPECT_FALSE(e->IsMoving());
  EXPECT_EQ(e->X(), 300.0f);
}

TEST_F(MovingEffect, ABezierTripReportsItsArrivalOnce) {
  struct Case {
    f32 speed;
    int minUpdates, maxUpdates;
  };
  for (const Case& c : {Case{1.0f, 38, 41}, Case{0.5f, 78, 81}}) {
    auto e = Load<cBezierEffect>("y=-1000\n");
    const f32 start[2] = {100, 600}, control[2] = {400, 100}, target[2] = {900, 600};
    e->SetStart(start);
    e->SetControlPoint(control);
    e->SetTarget(target);
    e->SetSpeed(c.speed);
    cRandomLcg g(5);
    e->SetRandom(&g);
    e->Start(0, -1000);
    EXPECT_EQ(DrawsSince(5, g), 0);
    int updates = 0, arrivals = 0;
    // Runs on past the arrival, at about update 40 or 80, so that a second report would be
    // counted.
    for (int i = 0; i < 120; ++i) {
      if (e->Update(0.025f)) {
        ++arrivals;
        updates = i + 1;
        EXPECT_NEAR(e->X(), 900.0f, 3.0f);
      }
      if (i == 10) {
        // Eleven updates are done at i == 10: at speed 1, t = 0.275 and x = 52.5625 + 159.5 +
        // 68.0625 = 280.125.
        const f32 t = 11 * 0.025f * c.speed, u = 1 - t;
        EXPECT_NEAR(e->Emitter()->OriginX(), 100 * u * u + 400 * 2 * t * u + 900 * t * t, 0.01f);
      }
    }
    EXPECT_EQ(arrivals, 1) << c.speed;
    EXPECT_GE(updates, c.minUpdates) << c.speed;
    EXPECT_LE(updates, c.maxUpdates) << c.speed;
    EXPECT_EQ(e->CurveT(), 0.0f);
  }
}

TEST_F(MovingEffect, ADecayingSineCrossesItsLineAndEndsOnTheTarget) {
  auto e = Load<cDecreaseSinEffect>("amplitude=20\nfrequency=4\n");
  EXPECT_EQ(e->Amplitude(), 20.0f);
  EXPECT_EQ(e->Frequency(), 4.0f);
  cRandomLcg g(2024);
  e->SetRandom(&g);
  e->Start(0, -1000);
  ASSERT_EQ(DrawsSince(2024, g), 4);
  const f32 sx = e->StartX(), sy = e->StartY(), tx = e->TargetX(), ty = e->TargetY();
  const f32 length = std::hypot(tx - sx, ty - sy);
  EXPECT_FLOAT_EQ(e->Length(), length);
  // acos yields 0 to pi, so the minus sign gives the true direction just when the target lies
  // above the start, y growing downwards.
  EXPECT_FLOAT_EQ(e->Angle(), -std::acos((tx - sx) / length));
  e->Start(0, -1000);  // in flight: changes nothing and draws nothing
  EXPECT_EQ(DrawsSince(2024, g), 4);
  // The signed distance of the emitter's origin from the line.
  const f32 nx = -(ty - sy) / length, ny = (tx - sx) / length;
  auto side = [&] { return (e->Emitter()->OriginX() - sx) * nx + (e->Emitter()->OriginY() - sy) * ny; };
  int updates = 0, crossings = 0;
  f32 last = 0;
  while (!e->Update(0.025f)) {
    const f32 now = side();
    // The wave leaves the line at its full amplitude, so the first distance is already about 20.
    if (updates == 0) {
      EXPECT_NEAR(std::fabs(now), 20.0f, 2.0f);
    }
    if (std::fabs(now) > 0.01f) {  // on the line it is neither side
      // last stays 0 until a side is known, so the first one is no crossing.
      if (last != 0 && (now > 0) != (last > 0)) ++crossings;
      last = now;
    }
    ASSERT_LT(++updates, 60);
  }
  // The loop counts the updates that returned false, so the arrival itself is the 41st.
  EXPECT_EQ(updates, 40);
  EXPECT_EQ(crossings, 4);
  EXPECT_NEAR(e->Emitter()->OriginX(), tx, 1.0f);
  EXPECT_NEAR(e->Emitter()->OriginY(), ty, 1.0f);
  EXPECT_FALSE(e->IsMoving());
  EXPECT_FALSE(e->Update(0.025f));
}

}  // namespace
}  // namespace fxtest
