// The bonuses' map records: the quest fixture and test level 120 load the same objects with the
// same fields from the map tool's map.bin and from map.ini (the wasps placed from the same
// generator state), bad values read alike in both, and each object written as text reads back
// the same.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/economy/resource_names.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/bonuses/bonus_chest.h"
#include "game/map/bonuses/bonus_place.h"
#include "game/map/bonuses/chest.h"
#include "game/map/bonuses/harvest_option.h"
#include "game/map/bonuses/treasure.h"
#include "game/map/bonuses/wasp_flock.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "test_paths.h"
#include "tests/game/map/core/staged_map_fixture.h"

namespace {

// The bonus fields of an object, as one line (not its timers' values).
std::string BonusFields(const Map::cObject& o) {
  std::ostringstream s;
  s << o.id << " " << o.type.Text() << "/" << o.subType.Text() << " '" << o.name.Text() << "' at " << o.position.x
    << "," << o.position.y << " flags " << o.flags;
  for (const cAnimation& a : o.anims) s << " " << a.idKey;
  if (const auto* b = dynamic_cast<const Map::cBonus*>(&o)) {
    s << " bonus " << b->resource << " " << b->resourceValue << " " << b->LifeTime() << " " << b->score << " '"
      << b->soundKey.Text() << "'";
  }
  if (const auto* p = dynamic_cast<const Map::cBonusPlace*>(&o)) {
    s << " place " << p->resource << " " << p->resourceValue << " '" << p->scoreBonus.Text() << "' " << p->Period()
      << " " << int(p->isOnce);
  }
  if (const auto* c = dynamic_cast<const Map::cChest*>(&o)) s << " chest " << c->quest;
  if (const auto* h = dynamic_cast<const Map::cHarvestOptionBonus*>(&o)) s << " sign " << h->harvestOption;
  if (const auto* t = dynamic_cast<const Map::cTreasure*>(&o)) s << " treasure " << t->quest << " " << t->fx;
  if (const auto* w = dynamic_cast<const Map::cWaspFlock*>(&o)) {
    s << " wasps " << w->amount;
    for (const FloatPoint& at : w->offsets) s << " " << at.x << "," << at.y;
  }
  return s.str();
}

class BonusFiles : public maptest::StagedMapTest {
protected:
  BonusFiles() : StagedMapTest({"data/bonus/icons.ini"}) {}
  // The folder's level loaded in one form from the seed; the bonus lines in map order.
  std::vector<std::string> Load(const std::string& folder, bool binary, u32 seed) {
    LoadMap(folder, binary, seed);
    return Lines(BonusFields, false);
  }
  // Both forms from one seed: the same lines and the same generator state afterwards.
  void ExpectBothFormsAlike(const std::string& folder) {
    const std::vector<std::string> fromBinary = Load(folder, true, 777);
    const u32 state = RandomLcgState();
    End();
    const std::vector<std::string> fromText = Load(folder, false, 777);
    EXPECT_EQ(fromText, fromBinary);
    EXPECT_EQ(RandomLcgState(), state);
  }
  // Each named object written as text and read back as a fresh one of its kind: the same line
  // but for the id.
  void ExpectTextRoundTrip(const std::vector<const char*>& names) {
    const std::string saved = dir_.file("saved.ini");
    for (const char* name : names) {
      SCOPED_TRACE(name);
      Map::cObject* o = Named(name);
      ASSERT_NE(o, nullptr);
      o->SaveIni(saved.c_str());
      iniFreeAll();
      Map::cObject* back = (*factory_)->Create(o->type.Text(), o->subType.Text());
      ASSERT_NE(back, nullptr);
      back->id = o->id;
      ASSERT_TRUE(back->LoadIni(saved.c_str(), name));
      if (auto* w = dynamic_cast<Map::cWaspFlock*>(back)) {
        const auto* original = dynamic_cast<Map::cWaspFlock*>(o);
        for (i32 i = 0; i < Map::cWaspFlock::kMaxWasps; ++i) w->offsets[i] = original->offsets[i];
      }
      back->flags = o->flags;
      EXPECT_EQ(BonusFields(*back), BonusFields(*o));
      Map::DestroyObject(back);
    }
  }

  testsupport::TempDir dir_;
};

TEST_F(BonusFiles, TheQuestFixtureReadsItsBadValuesAlikeInBothForms) {
  const std::string fixture = std::string(HV_MAP_FIXTURES) + "/quest";
  ExpectBothFormsAlike(fixture);
  End();
  Load(fixture, false, 777);
  ASSERT_NE(Named<Map::cBonusPlace>("PlaceLong"), nullptr);
  EXPECT_STREQ(Named<Map::cBonusPlace>("PlaceLong")->scoreBonus.Text(), "");  // 130 bytes: empty
  EXPECT_EQ(Named<Map::cBonusPlace>("PlaceFull")->scoreBonus.Length(), 127);  // kept whole
  EXPECT_EQ(Named<Map::cBonusPlace>("PlaceFull")->isOnce, 1);
  EXPECT_EQ(Named<Map::cChest>("ChestBelow")->quest, -5);
  EXPECT_EQ(Named<Map::cChest>("ChestAbove")->quest, 0);
  EXPECT_EQ(Named<Map::cBonusChest>("BonusChest")->LifeTime(), 9000);
  EXPECT_EQ(Named<Map::cHarvestOptionBonus>("Sign")->harvestOption, ResourceWood);
  EXPECT_EQ(Named<Map::cHarvestOptionBonus>("SignUnknown")->harvestOption, ResourceNone);
  EXPECT_EQ(Named<Map::cTreasure>("Treasure")->quest, 12);
  EXPECT_TRUE(Named<Map::cTreasure>("Treasure")->fx);
  EXPECT_EQ(Named<Map::cWaspFlock>("Wasps")->amount, 45);
  ExpectTextRoundTrip({"PlaceLong", "PlaceFull", "ChestBelow", "ChestAbove", "BonusChest", "Sign", "SignUnknown",
                       "Treasure", "Wasps"});
}

TEST_F(BonusFiles, TestLevel120LoadsTheSameBonusesFromBothFiles) {
  ExpectBothFormsAlike("dataTest/maps/120");
  End();
  Load("dataTest/maps/120", true, 777);
  const char* const kinds[][2] = {
      {"ChestQuick", "Map::cBonusChest"}, {"ChestSlow", "Map::cBonusChest"},     {"QuestChest3", "Map::cChest"},
      {"QuestChest0", "Map::cChest"},     {"PlaceWood", "Map::cBonusPlace"},     {"PlaceDiamond", "Map::cBonusPlace"},
      {"PlaceBoth", "Map::cBonusPlace"},  {"PlaceOnce", "Map::cBonusPlace"},     {"PlaceGrain", "Map::cBonusPlace"},
      {"PlaceNow", "Map::cBonusPlace"},   {"StoneSign", "Map::cHarvestOptionBonus"},
      {"BlankSign", "Map::cHarvestOptionBonus"}, {"TreasureFire", "Map::cTreasure"},
      {"TreasurePlain", "Map::cTreasure"}, {"Wasps45", "Map::cWaspFlock"},      {"Wasps0", "Map::cWaspFlock"},
  };
  for (const auto& [name, kind] : kinds) {
    SCOPED_TRACE(name);
    Map::cObject* o = Named(name);
    ASSERT_NE(o, nullptr);
    const std::string k = kind;
    const bool right = (k == "Map::cBonusChest" && dynamic_cast<Map::cBonusChest*>(o) != nullptr) ||
                       (k == "Map::cChest" && dynamic_cast<Map::cChest*>(o) != nullptr) ||
                       (k == "Map::cBonusPlace" && dynamic_cast<Map::cBonusPlace*>(o) != nullptr) ||
                       (k == "Map::cHarvestOptionBonus" && dynamic_cast<Map::cHarvestOptionBonus*>(o) != nullptr) ||
                       (k == "Map::cTreasure" && dynamic_cast<Map::cTreasure*>(o) != nullptr) ||
                       (k == "Map::cWaspFlock" && dynamic_cast<Map::cWaspFlock*>(o) != nullptr);
    EXPECT_TRUE(right) << kind;
  }
  // The sample chests' openings: 200 and 1000 ms.
  EXPECT_EQ(Named<Map::cBonusChest>("ChestQuick")->anims[Map::cBonusChest::kOpenSlot].Period(), 200);
  EXPECT_EQ(Named<Map::cBonusChest>("ChestSlow")->anims[Map::cBonusChest::kOpenSlot].Period(), 1000);
}

}  // namespace
