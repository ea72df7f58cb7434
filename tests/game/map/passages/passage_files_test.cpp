// The passages' and vehicles' maps in both forms: the map tool's map.bin and the map.ini of the
// fixtures, of test level 125 and of lesson 4 load the same patches, caves, boats, ships, sledges and balloons
// with the same fields.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/passages/boat.h"
#include "game/map/passages/broken_path_patch.h"
#include "game/map/passages/cave.h"
#include "game/map/vehicles/baloon.h"
#include "game/map/vehicles/ship.h"
#include "game/map/vehicles/sledge.h"
#include "test_paths.h"
#include "tests/game/map/core/staged_map_fixture.h"

namespace {

// One dock as text: position, size, then direction, so a difference in any of the six numbers
// shows up in the compared line.
void DockFields(std::ostringstream& s, const Map::cDockArea& d) {
  s << " [" << d.x << "," << d.y << " " << d.xs << "x" << d.ys << " " << d.dx << "," << d.dy << "]";
}

// The fields of a passage or vehicle, as one line; empty for other objects.
std::string PassageFields(Map::cObject& o) {
  std::ostringstream s;
  // The common part is written before the kind of object is known; the last branch below throws it
  // away for other objects.
  s << o.id << " " << o.type.Text() << "/" << o.subType.Text() << " '" << o.name.Text() << "' at " << o.position.x
    << "," << o.position.y << " flags " << o.flags;
  if (auto* p = dynamic_cast<Map::cBrokenPathPatch*>(&o)) {
    // The i32 casts print the flags as numbers even where they are byte-sized. The surface height
    // at the patch's own position is computed, not read, so the line also compares what the loaded
    // fields lead to.
    s << " patch " << i32(p->isBroken) << i32(p->isHidden) << i32(p->isDrawAfterRepair) << " " << p->angle << " "
      << p->imageAngle << " " << p->heightMax << " " << i32(p->isConvex) << " lift " << p->GetSurfaceHeight(o.RoundedPosition())
      << " " << p->params.times[OperationRepair];
  } else if (const auto* c = dynamic_cast<const Map::cCave*>(&o)) {
    s << " cave " << c->dirX << "," << c->dirY;
  } else if (const auto* b = dynamic_cast<const Map::cBoat*>(&o)) {
    s << " boat " << b->state << " " << b->drawX << "," << b->drawY;
    DockFields(s, b->docks.Left);
    DockFields(s, b->docks.Right);
  } else if (const auto* h = dynamic_cast<const Map::cShip*>(&o)) {
    s << " ship " << h->targetX << "," << h->targetY;
  } else if (const auto* l = dynamic_cast<const Map::cSledge*>(&o)) {
    s << " sledge";
    // Every point goes into the line, so paths of equal length but different points still differ.
    for (i32 i = 0; i < l->path.Count(); ++i) s << " " << l->path.At(i).x << "," << l->path.At(i).y;
  } else if (dynamic_cast<const Map::cBaloon*>(&o) != nullptr) {
    s << " baloon";
  } else {
    // Returns the empty string instead of the common part gathered in s, which marks the object as
    // not of this family.
    return "";
  }
  return s.str();
}

// Gives both ways of loading the same line function and the same 77, so two lists of lines can
// differ only through the form of the map.
class PassageFiles : public maptest::StagedMapTest {
protected:
  PassageFiles() : StagedMapTest({"data/buildings/icons.ini", "data/bonus/icons.ini", "data/obstacles/icons.ini"}) {}
  // The map of the folder loaded in one form; the lines of its objects of this family in map order.
  std::vector<std::string> Load(const std::string& folder, bool binary) {
    LoadMap(folder, binary, 77);
    return Lines(PassageFields);
  }
  void ExpectBothFormsAlike(const std::string& folder, size_t count) {
    // The base name is qualified because this two-argument method hides it; an unqualified call
    // with four arguments would not compile.
    StagedMapTest::ExpectBothFormsAlike(folder, count, PassageFields, 77);
  }
};

TEST_F(PassageFiles, ThePassagesFixtureReadsAlikeInBothForms) {
  const std::string fixture = std::string(HV_MAP_FIXTURES) + "/passages";
  // The comparison proves only that the forms agree; the loop below then checks real values in
  // each form, so both being wrong in the same way is caught too.
  ExpectBothFormsAlike(fixture, 10);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    // The second pass still has the map of the first one loaded, and it has to be ended before the
    // next Load.
    if (gLevelMap != nullptr) End();
    // The lines are not needed here; the call is made for the map it leaves loaded, which Named
    // then searches.
    Load(fixture, binary);
    auto* dip = Named<Map::cBrokenPathPatch>("PatchDip");
    ASSERT_NE(dip, nullptr);
    EXPECT_EQ(dip->isBroken, 1);
    // A broken patch lowers the surface at its middle by 20, compared with a tolerance as it is a
    // computed float. The patch without a width gives exactly 0.
    EXPECT_NEAR(dip->GetSurfaceHeight({300, 100}), -20.0f, 1e-3);
    EXPECT_EQ(Named<Map::cBrokenPathPatch>("PatchNoWidth")->GetSurfaceHeight({400, 100}), 0.0f);
    EXPECT_TRUE(Named<Map::cBrokenPathPatch>("PatchHidden")->Has(Map::ObjectFlags::Hidden));
    EXPECT_EQ(Named<Map::cBrokenPathPatch>("PatchIntact")->currentAnimation, 0u);
    EXPECT_NEAR(Named<Map::cCave>("CaveEast")->dirY, 0.8f, 1e-6);
    EXPECT_EQ(Named<Map::cBoat>("FerryStill")->docks.Left.dx, 0.0f);
    // The right dock of the working ferry points along negative x with length one, while the still
    // ferry has no direction at all.
    EXPECT_EQ(Named<Map::cBoat>("Ferry")->docks.Right.dx, -1.0f);
  }
}

TEST_F(PassageFiles, TestLevel125LoadsTheSamePassagesFromBothForms) {
  ExpectBothFormsAlike("dataTest/maps/125", 8);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    if (gLevelMap != nullptr) End();
    Load("dataTest/maps/125", binary);
    auto* bridge = Named<Map::cBrokenPathPatch>("Bridge");
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(bridge->Has(Map::ObjectFlags::Hidden));
    // The repair time of this patch as it ends up in the operation's parameters, not as a field of
    // the patch itself.
    EXPECT_EQ(Named<Map::cBrokenPathPatch>("PatchPlank")->params.times[OperationRepair], 20);
    EXPECT_EQ(Named<Map::cBoat>("Ferry")->state, Map::BoatUnavailable);
    EXPECT_EQ(Named<Map::cBoat>("FerryStill")->docks.Left.dx, 0.0f);
    // A cave with a zero direction loads as such in both forms and so hides nobody.
    EXPECT_EQ(Named<Map::cCave>("CaveBlind")->dirX, 0.0f);
  }
}

TEST_F(PassageFiles, Lesson4LoadsTheSameBoatBridgeCaveAndBalloonFromBothForms) {
  // The four objects expected are the four looked up by name below.
  ExpectBothFormsAlike("data/maps/4", 4);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    if (gLevelMap != nullptr) End();
    Load("data/maps/4", binary);
    ASSERT_NE(Named<Map::cBrokenPathPatch>("Bridge"), nullptr);
    EXPECT_EQ(Named<Map::cBrokenPathPatch>("Bridge")->isBroken, 1);
    ASSERT_NE(Named<Map::cBoat>("Ferry"), nullptr);
    ASSERT_NE(Named<Map::cCave>("Cave"), nullptr);
    ASSERT_NE(Named<Map::cBaloon>("Baloon"), nullptr);
  }
}

TEST_F(PassageFiles, TheVehiclesFixtureReadsAlikeInBothForms) {
  const std::string fixture = std::string(HV_MAP_FIXTURES) + "/vehicles";
  // The five are the ship, the balloon and the sledges with 7, 2 and 0 points; SledgeLong is not
  // among them.
  ExpectBothFormsAlike(fixture, 5);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    if (gLevelMap != nullptr) End();
    Load(fixture, binary);
    // Null is the expected result here: a sledge with too many points is left out as a whole and
    // not loaded with a shortened path.
    EXPECT_EQ(Named<Map::cSledge>("SledgeLong"), nullptr) << "200 points do not load";
    ASSERT_NE(Named<Map::cSledge>("Sledge7"), nullptr);
    EXPECT_EQ(Named<Map::cSledge>("Sledge7")->path.Count(), 7);
    EXPECT_EQ(Named<Map::cSledge>("Sledge2")->path.Count(), 2);
    // No points at all is accepted, unlike too many: the sledge exists with an empty path.
    EXPECT_EQ(Named<Map::cSledge>("SledgeNone")->path.Count(), 0);
    EXPECT_TRUE(Named<Map::cBaloon>("Baloon")->Has(Map::ObjectFlags::Hidden));
    EXPECT_EQ(Named<Map::cShip>("Ship")->targetX, 400);
  }
}

}  // namespace
