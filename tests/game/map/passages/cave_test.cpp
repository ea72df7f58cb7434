// The cave: a crew worker strictly inside its box walking along its direction fades out, one
// standing or walking back fades in, a zero direction hides nobody, the edge is outside.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/economy/operation_workers.h"
#include "game/map/core/map.h"
#include "game/map/passages/cave.h"
#include "tests/game/map/passages/passage_world.h"

namespace {

using creaturetest::Meadow;
using Map::cCave;
using Map::cPerson;
using passagetest::Keys;
using passagetest::PutWalking;

// The box the cases probe follows from these numbers: the left edge lies at 150 + 5 - 20 = 135 and
// the bottom edge at 100 + 10 = 110, so boundXS and boundYS reach that far to each side of the
// middle.
Keys Cave(const char* dirX, const char* dirY) {
  return {{"type", "cave"}, {"x", "150"},     {"y", "100"},   {"boundX", "5"}, {"boundXS", "20"},
          {"boundYS", "10"}, {"anim0", "CIdle"}, {"dirX", dirX}, {"dirY", dirY}};
}

// Null when there is no such object or it is not a cPerson, so callers assert the result before
// using it.
cPerson* Crew(Meadow& meadow) {
  return dynamic_cast<cPerson*>(meadow.map->FindObject(gOperationWorkers->GetWorkerId(0)));
}

TEST(Cave, WalkersAlongItsDirectionFadeOutAndOthersFadeIn) {
  struct Case {
    const char* what;
    const char* dirX;
    const char* dirY;
    // One point means standing there, two mean walking from the first to the second.
    std::vector<Point> walk;
    // Where a change is expected this starts as the opposite of fadedAfter, so an Update that does
    // nothing fails the case.
    u8 fadedBefore;
    u8 fadedAfter;
  } cases[] = {
      {"walking in", "2", "0", {{150, 100}, {250, 100}}, 0, 1},
      {"walking out", "2", "0", {{150, 100}, {50, 100}}, 1, 0},
      {"standing inside", "1", "0", {{150, 100}}, 1, 0},
      {"across the direction", "1", "0", {{150, 100}, {150, 300}}, 1, 0},
      {"zero direction", "0", "0", {{150, 100}, {250, 100}}, 0, 0},
      {"on the left edge", "1", "0", {{135, 100}, {250, 100}}, 0, 0},
      {"just inside the left edge", "1", "0", {{136, 100}, {250, 100}}, 0, 1},
      {"on the bottom edge", "1", "0", {{150, 110}, {250, 110}}, 0, 0},
      {"outside", "1", "0", {{250, 100}, {290, 100}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so no fade or walk carries over from the one before.
    Meadow meadow;
    meadow.AddRealBarn(1);
    cCave* cave = meadow.LoadSection<cCave>("Cave", Cave(c.dirX, c.dirY));
    ASSERT_NE(cave, nullptr);
    EXPECT_FALSE(cave->Has(Map::ObjectFlags::Operable));
    cPerson* worker = Crew(meadow);
    ASSERT_NE(worker, nullptr);
    if (c.walk.size() == 1) {
      // The points are spelled out because an initializer_list cannot be made from a vector at run
      // time.
      PutWalking(*worker, {c.walk[0]});
    } else {
      PutWalking(*worker, {c.walk[0], c.walk[1]});
    }
    // Set last, so the value checked below comes from this one Update and not from placing the
    // worker.
    worker->fadedOut = c.fadedBefore;
    EXPECT_FALSE(cave->Update(25)) << "never removed";
    EXPECT_EQ(worker->fadedOut, c.fadedAfter);
  }
}

TEST(Cave, TheDirectionIsScaledToOneInBothForms) {
  Meadow meadow;
  cCave* cave = meadow.LoadSection<cCave>("Cave", Cave("3", "4"));
  ASSERT_NE(cave, nullptr);
  // (3, 4) has length 5, which gives 3 / 5 = 0.6 and 4 / 5 = 0.8.
  EXPECT_NEAR(cave->dirX, 0.6f, 1e-6);
  EXPECT_NEAR(cave->dirY, 0.8f, 1e-6);
  cCave back;
  ASSERT_TRUE(creaturetest::LoadBlock(back, creaturetest::BlockOf(*cave)));
  EXPECT_NEAR(back.dirX, 0.6f, 1e-6);
  EXPECT_NEAR(back.dirY, 0.8f, 1e-6);
  // A zero direction has no length to divide by; it must stay exactly zero, as a NaN would fail
  // both comparisons.
  cCave* none = meadow.LoadSection<cCave>("Flat", Cave("0", "0"));
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->dirX, 0.0f);
  EXPECT_EQ(none->dirY, 0.0f);
}

}  // namespace
