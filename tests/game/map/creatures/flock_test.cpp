// The flock: its herd made from the creatures file and placed by the seed, the walk to the
// target, the count of finished fields, the split towards the flee points and the settling.
#include <gtest/gtest.h>

#include <string>

#include "engine/sys/ini.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map.h"
#include "game/map/creatures/creatures_flock.h"
#include "game/map/creatures/moving_creature.h"
#include "tests/game/map/creatures/creature_world.h"

namespace {

using creaturetest::Keys;
using creaturetest::Meadow;
using Map::cCreaturesFlock;

// The idle range 200 to 900 of the moving sections is the one the seed test repeats in its
// expected draws, so the two change together. Pair adds a childScript, which lets one section make
// two objects.
const char* const kCreatures =
    "[MovingRabbit]\ntype=creature\nsubType=moving\nanim0=CIdle\nanim1=CAct\nanim4=CWalk\n"
    "idlePeriodMin=200\nidlePeriodMax=900\nactionPeriodMin=100\nactionPeriodMax=300\nactivityFactor=3\n"
    "[Pair]\ntype=creature\nsubType=moving\nidlePeriodMin=200\nidlePeriodMax=900\nchildScript=data/creatures/icons.ini\n"
    "[Owl]\ntype=creature\nsubType=simple\nidlePeriodMin=100\nidlePeriodMax=200\n";

// A flock at (100, 100) walking to (200, 100), fleeing to (100, 0) and (100, 190).
Keys Flock(Keys extra = {}) {
  // A key in extra replaces the value given here or is added to the others, so a test names just
  // what differs.
  Keys keys{{"type", "creature"}, {"subType", "flock"}, {"x", "100"}, {"y", "100"}, {"targetX", "200"},
            {"targetY", "100"}, {"flee1X", "100"}, {"flee1Y", "0"}, {"flee2X", "100"}, {"flee2Y", "190"},
            {"areaX", "20"}, {"areaY", "10"}, {"creatures", "4"}, {"activityFactor", "1"}};
  for (const auto& [k, v] : extra) keys[k] = v;
  return keys;
}

// Loads the flock as a level does: added, then FinishLoad.
struct Pasture {
  Meadow meadow;
  cCreaturesFlock* flock = nullptr;
  explicit Pasture(Keys extra = {}, u32 seed = 1) {
    // The creatures file and the child templates have to be in place before the map loads, since
    // the herd is made from them.
    meadow.dir.write(cCreaturesFlock::kCreaturesFile, kCreatures);
    meadow.dir.write("data/creatures/icons.ini", "[moving]\nisList=1\n1=Tag\n[Tag]\ntype=icon\nsubType=hint\n");
    meadow.factory->Templates()->Load("data/creatures/icons.ini");
    meadow.WriteMap(creaturetest::Section("Herd", Flock(extra)));
    // Seeded as the last step before the load, so the first draw after the seed already belongs to
    // the herd.
    RandomLcgSeed(seed);
    meadow.map->LoadObjectFromIni(buildingtest::Town::kMapFile, "Herd");
    // Taken before FinishLoad, while the flock is the last object on the map.
    flock = dynamic_cast<cCreaturesFlock*>(meadow.map->At(meadow.map->Count() - 1));
    meadow.map->FinishLoad();
  }
  Map::cMovingCreature* Creature(i32 i) const { return flock->Creature(i); }
};

TEST(CreaturesFlock, PlacesItsHerdByTheSeed) {
  for (u32 seed : {1u, 77u, 123456u}) {
    SCOPED_TRACE(seed);
    Pasture p({}, seed);
    ASSERT_NE(p.flock, nullptr);
    ASSERT_EQ(p.flock->creatureIds.Count(), 4);
    // Each creature's load draws its first idle period, then the flock draws r1 and r2 for each.
    cRandomLcg expected(seed);
    for (int i = 0; i < 4; ++i) expected.RandRange(200, 900);
    // All four idle periods are drawn before the first placing draw. Drawing period and place
    // creature by creature would give other positions from the same seed.
    for (i32 i = 0; i < 4; ++i) {
      Map::cMovingCreature* c = p.Creature(i);
      ASSERT_NE(c, nullptr);
      const i32 r1 = expected.Next();
      const i32 r2 = expected.Next();
      // The first draw gives y and the second x. The area is a half size: with draws from 0 to
      // 32767, r2 * 40 / 32768 runs from 0 to 39, so x lies in 80 to 119, and y in 90 to 109 in
      // the same way. A draw of 16384 gives the flock's own coordinate.
      EXPECT_EQ(c->RoundedPosition(), (Point{100 + r2 * 40 / 32768 - 20, 100 + r1 * 20 / 32768 - 10}));
      // The home is the flock's position, not the place the creature was put at.
      EXPECT_EQ(c->home, (FloatPoint{100, 100}));
      EXPECT_FALSE(c->Has(Map::ObjectFlags::Pickable));
      EXPECT_EQ(c->parentId, p.flock->id);
      EXPECT_EQ(c->activityFactor, cCreaturesFlock::kRunActivity);
      EXPECT_EQ(c->speed, cCreaturesFlock::kRunSpeed);
      EXPECT_FALSE(c->keepInBox);
    }
    // Twelve draws in all: four idle periods and two for each of the four places.
    EXPECT_EQ(RandomLcgState(), expected.State()) << "no creature's PostLoadInit draws, none twice";
    EXPECT_EQ(p.flock->state, Map::FlockWalking);
  }
  // With an area of 0 each draw is multiplied by 0, so the whole herd stands on the flock's point.
  Pasture flat(Keys{{"areaX", "0"}, {"areaY", "0"}});
  for (i32 i = 0; i < 4; ++i) EXPECT_EQ(flat.Creature(i)->RoundedPosition(), (Point{100, 100}));
}

TEST(CreaturesFlock, CountsFromTheFiles) {
  struct Case {
    const char* what;
    Keys keys;
    i32 creatures;
    i32 added;
  } cases[] = {
      {"5000 read as 100", {{"creatures", "5000"}}, 100, 100},
      {"negative read as 0", {{"creatures", "-4"}}, 0, 0},
      {"a section making two objects keeps the first", {{"creatureType", "Pair"}, {"creatures", "3"}}, 3, 3},
      {"a non-moving creature is added, not placed", {{"creatureType", "Owl"}, {"creatures", "2"}}, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pasture p(c.keys);
    ASSERT_NE(p.flock, nullptr);
    EXPECT_EQ(p.flock->creatures, c.creatures);
    // The 1 is the flock itself. Three creatures of Pair add three objects, not six: the second
    // object a section makes is not kept.
    EXPECT_EQ(p.meadow.map->Count(), 1 + c.added);
  }
  Pasture owls(Keys{{"creatureType", "Owl"}, {"creatures", "1"}}, 9);
  EXPECT_EQ(owls.meadow.map->At(0)->RoundedPosition(), (Point{100, 100}));
  // The owl draws at its load and once more in its PostLoadInit, which the level's FinishLoad runs.
  cRandomLcg expected(9);
  // Two draws are the owl's own. Had the flock placed it like a moving creature, r1 and r2 would
  // have moved the generator two steps further.
  expected.Next();
  expected.Next();
  EXPECT_EQ(RandomLcgState(), expected.State());
  Pasture rabbits(Keys{{"creatureType", ""}});
  EXPECT_STREQ(rabbits.flock->creatureType.Text(), cCreaturesFlock::kDefaultCreature);
}

cGameEvent FieldDone(i32 w12) {
  cGameEvent e;
  InitGameEvent(e, EventFieldStageDone);
  e.value = w12;
  return e;
}

TEST(CreaturesFlock, WalksSettlesAndLeavesInTwoHalves) {
  // An odd herd, so that the two halves differ when it splits.
  Pasture p(Keys{{"creatures", "3"}});
  ASSERT_NE(p.flock, nullptr);
  p.meadow.events.dispatcher.Send(FieldDone(1));
  p.meadow.events.dispatcher.Send(FieldDone(1));
  EXPECT_EQ(p.flock->fieldsDone, 0) << "not counted before the herd arrives";
  // 100 px at 0.05 px/ms take 2000 ms, which is 80 steps of 25 ms.
  const int walked = p.meadow.StepUntil([&] { return p.flock->state == Map::FlockAtTarget; });
  EXPECT_NEAR(walked, 80, 1) << "100 px at 0.05 px/ms";
  EXPECT_EQ(p.flock->RoundedPosition(), (Point{200, 100}));
  EXPECT_EQ(p.Creature(0)->home, (FloatPoint{200, 100}));
  // 199 steps are 4975 ms, one step short of the 5000 ms, so the herd still has its running speed
  // here and settles on the next step.
  p.meadow.Step(199);
  EXPECT_EQ(p.Creature(2)->speed, cCreaturesFlock::kRunSpeed);
  p.meadow.Step();
  EXPECT_EQ(p.Creature(2)->speed, cCreaturesFlock::kSettledSpeed) << "settled 5000 ms after arriving";
  EXPECT_EQ(p.Creature(2)->activityFactor, 1);
  EXPECT_TRUE(p.Creature(2)->keepInBox);

  // An event counts as one field whatever its value, as long as that is not 0: the 5 below adds
  // one. The second counted field starts the leaving.
  p.meadow.events.dispatcher.Send(FieldDone(0));
  p.meadow.events.dispatcher.Send(FieldDone(5));
  EXPECT_EQ(p.flock->fieldsDone, 1) << "w12 = 0 does not count";
  p.meadow.events.dispatcher.Send(FieldDone(1));
  EXPECT_EQ(p.flock->state, Map::FlockLeaving);
  p.meadow.StepUntil([&] { return p.flock->state == Map::FlockAtFleePoints; });
  EXPECT_EQ(GetRoundedPosition(p.Creature(0)->home), (Point{100, 0})) << "3 / 2 = 1 follows the first";
  EXPECT_EQ(GetRoundedPosition(p.Creature(1)->home), (Point{100, 190}));
  EXPECT_EQ(GetRoundedPosition(p.Creature(2)->home), (Point{100, 190}));
  // The settling after the flight takes the same 200 steps of 25 ms as the one at the target.
  p.meadow.Step(200);
  EXPECT_EQ(p.flock->state, Map::FlockSettled);
  EXPECT_TRUE(p.Creature(0)->keepInBox);
}

TEST(CreaturesFlock, RecordsInBothForms) {
  Pasture p(Keys{{"creatureType", "Pair"}});
  ASSERT_NE(p.flock, nullptr);
  const std::string block = creaturetest::BlockOf(*p.flock);
  cCreaturesFlock back;
  bool atEnd = false;
  // The end of the stream is checked too, because a loader that skips the last field would still
  // return true and leave its bytes unread.
  ASSERT_TRUE(creaturetest::LoadBlock(back, block, &atEnd));
  EXPECT_TRUE(atEnd);
  EXPECT_EQ(std::vector<i32>({back.targetX, back.targetY, back.flee1X, back.flee1Y, back.flee2X, back.flee2Y,
                              back.areaX, back.areaY, back.creatures, back.activityFactor}),
            std::vector<i32>({200, 100, 100, 0, 100, 190, 20, 10, 4, 1}));
  EXPECT_STREQ(back.creatureType.Text(), "Pair");
  cCreaturesFlock cut;
  // With three bytes missing the load has to fail instead of returning a flock that is half read.
  EXPECT_FALSE(creaturetest::LoadBlock(cut, block.substr(0, block.size() - 3)));
  // An empty name stays empty in the binary form.
  cCreaturesFlock unnamed;
  cCreaturesFlock emptied;
  ASSERT_TRUE(creaturetest::LoadBlock(emptied, creaturetest::BlockOf(unnamed)));
  EXPECT_EQ(emptied.creatureType.Length(), 0);
}

}  // namespace
