// The creatures' fixture map in both forms: the map tool's map.bin and the map.ini load the same
// creatures with the same fields, and leave out the same refused sections.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/creatures/creatures_flock.h"
#include "game/map/creatures/obstacle_creature.h"
#include "game/map/creatures/patrol_creature.h"
#include "game/map/creatures/simple_snake.h"
#include "game/map/creatures/sliding_penguin.h"
#include "test_paths.h"
#include "tests/game/map/core/staged_map_fixture.h"

namespace {

// The creature fields of an object, as one line (not its timers).
std::string CreatureFields(const Map::cObject& o) {
  // The casts are tested one after another, not as alternatives, so an object prints a part for
  // each class it matches: a patrol creature is a moving creature too and gets both parts. Floats
  // go through the stream's default six significant digits, so two lines can be equal although the
  // values differ further down.
  std::ostringstream s;
  s << o.id << " parent " << o.parentId << " " << o.type.Text() << "/" << o.subType.Text() << " '" << o.name.Text() << "' at " << o.position.x << ","
    << o.position.y << " flags " << o.flags;
  // A slot is printed by the key of its animation, with 0 for an empty one, so a wrong slot order
  // shows as well as a wrong animation.
  for (const cAnimation& a : o.anims) s << " " << a.idKey;
  if (const auto* m = dynamic_cast<const Map::cMovingCreature*>(&o)) {
    s << " moving " << m->arealXS << " " << m->arealYS << " " << m->idlePeriodMin << " " << m->idlePeriodMax << " "
      << m->actionPeriodMin << " " << m->actionPeriodMax << " " << m->activityFactor << " " << m->flipX << " "
      << m->scale << " home " << m->home.x << "," << m->home.y;
  }
  if (const auto* p = dynamic_cast<const Map::cPatrolCreature*>(&o)) {
    s << " patrol " << p->biteRadius << " " << p->wayPointsCount;
    for (i32 i = 0; i < p->waypoints.Count(); ++i) s << " " << p->waypoints[i].x << "," << p->waypoints[i].y;
  }
  const Map::cSimpleCreature* body = dynamic_cast<const Map::cSimpleCreature*>(&o);
  // An obstacle creature keeps its simple creature in the member body, so the pointer is moved
  // there and the same lines print it.
  if (const auto* b = dynamic_cast<const Map::cObstacleCreature*>(&o)) body = &b->body;
  if (body != nullptr) {
    s << " simple " << body->idlePeriodMin << " " << body->idlePeriodMax << " " << body->actionPeriodMin << " "
      << body->actionPeriodMax << " " << body->flipX << " " << body->scale;
  }
  if (const auto* p = dynamic_cast<const Map::cSlidingPenguin*>(&o)) {
    s << " path";
    for (i32 i = 0; i < p->path.Count(); ++i) s << " " << p->path[i].x << "," << p->path[i].y;
  }
  if (const auto* n = dynamic_cast<const Map::cSimpleSnake*>(&o)) {
    s << " snake " << n->targetX << "," << n->targetY << " " << n->vel << " '" << n->trigger.Text() << "' "
      << n->triggerKey;
  }
  if (const auto* f = dynamic_cast<const Map::cCreaturesFlock*>(&o)) {
    // Of the herd only the number of ids is printed; the creatures are objects of the map and have
    // lines of their own.
    s << " flock " << f->targetX << "," << f->targetY << " " << f->flee1X << "," << f->flee1Y << " " << f->flee2X
      << "," << f->flee2Y << " " << f->areaX << "," << f->areaY << " " << f->creatures << " " << f->activityFactor
      << " '" << f->creatureType.Text() << "' " << f->creatureIds.Count() << " state " << f->state;
  }
  return s.str();
}

class CreatureFiles : public maptest::StagedMapTest {
protected:
  CreatureFiles() : StagedMapTest({"data/bonus/icons.ini"}) {}
  // The fixture's level loaded in one form from the seed; the creature lines in map order.
  std::vector<std::string> Load(bool binary, u32 seed) {
    LoadMap(std::string(HV_MAP_FIXTURES) + "/creatures", binary, seed);
    return Lines(CreatureFields, false);
  }
};

TEST_F(CreatureFiles, BothFormsLoadTheSameCreatures) {
  // Both loads start from the same seed. The generator is global, so its state has to be read
  // before the second load seeds it again.
  const std::vector<std::string> fromBinary = Load(true, 4242);
  const u32 binaryState = RandomLcgState();
  for (const char* refused : {"DogNone", "DogMany", "PinguLong"}) EXPECT_EQ(Named(refused), nullptr) << refused;
  for (const char* kept : {"Hare", "Owl", "Dog", "DogNear", "Boar", "Snake", "SnakeAny", "Pingu", "Herd"}) {
    EXPECT_NE(Named(kept), nullptr) << kept;
  }
  auto* herd = dynamic_cast<Map::cCreaturesFlock*>(Named("Herd"));
  ASSERT_NE(herd, nullptr);
  EXPECT_EQ(herd->creatures, 100);
  EXPECT_EQ(herd->creatureIds.Count(), 100);
  auto* hare = dynamic_cast<Map::cMovingCreature*>(Named("Hare"));
  ASSERT_NE(hare, nullptr);
  EXPECT_EQ(hare->anims[2].idKey, 0u) << "null names no animation";
  EXPECT_EQ(hare->scale, 1.0f);
  auto* any = dynamic_cast<Map::cSimpleSnake*>(Named("SnakeAny"));
  ASSERT_NE(any, nullptr);
  EXPECT_EQ(any->triggerKey, 0u);
  // The checks through herd, hare and any come before End because they point into the first map.
  // The lines are plain strings and outlive it.
  End();

  const std::vector<std::string> fromText = Load(false, 4242);
  // The text form draws once more per simple creature (its load starts an idle phase), so the
  // herd stands elsewhere in each form: the map's own objects are compared, then the herd's size.
  const size_t own = 9;
  // Equal sizes cover the herd, whose creatures are left out of the comparison below. The nine
  // lines that are compared stand for the nine kept names checked above, so a new section in the
  // fixture has to raise both.
  ASSERT_EQ(fromText.size(), fromBinary.size());
  EXPECT_EQ(std::vector<std::string>(fromText.begin(), fromText.begin() + own),
            std::vector<std::string>(fromBinary.begin(), fromBinary.begin() + own));
  // The exact states pin the number of draws of each load, so one draw more or less on the way
  // fails here even when the fields still agree.
  EXPECT_EQ(binaryState, 2388589279u) << "the generator after the binary load";
  EXPECT_EQ(RandomLcgState(), 3287160522u) << "the generator after the text load";
}

TEST_F(CreatureFiles, AHairAwayWaypointGivesAStillWalk) {
  Load(true, 7);
  auto* dog = dynamic_cast<Map::cPatrolCreature*>(Named("DogNear"));
  ASSERT_NE(dog, nullptr);
  FloatPoint target;
  dog->PickTarget(target);
  // The walk to so near a point rounds to no time at all. StartWalk then has to leave the velocity
  // at zero instead of dividing the distance by a duration of 0.
  dog->StartWalk(target, dog->SelectMoveAnimation(target));
  EXPECT_EQ(dog->velocity, (FloatPoint{}));
  EXPECT_EQ(dog->activityTimer.period, 0);
}

}  // namespace
