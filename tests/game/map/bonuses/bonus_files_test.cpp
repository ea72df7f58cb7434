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
#include "game/map/core/child_templates.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "game/map/fog/fog.h"
#include "test_paths.h"
#include "tests/game/map/core/map_fixture.h"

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

class BonusFiles : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    iniFreeAll();
    CreateResourceNameTable();
    ASSERT_TRUE(animations_.Load("data/animations.xml"));
    factory_ = std::make_unique<maptest::ScopedFactory>();
    cChildTemplateCache* templates = (*factory_)->Templates();
    templates->SetFactory(&**factory_);
    templates->Load("data/bonus/icons.ini");
    fog_ = std::make_unique<Map::cFog>();
    fog_->Resize(1024, 768);
    Map::gFog = fog_.get();
  }
  void TearDown() override {
    if (gLevelMap != nullptr) End();
    Map::gFog = nullptr;
    ReleaseLevelMapFile();
    factory_.reset();
    folder_.reset();
  }
  // The folder's level loaded in one form from the seed; the bonus lines in map order.
  std::vector<std::string> Load(const std::string& folder, bool binary, u32 seed) {
    const std::string bin = folder + "/map.bin";
    const std::string ini = folder + "/map.ini";
    const i32 n = PrepareLevelMap(binary, bin.c_str(), ini.c_str());
    StartLevelMap();
    if (gLevelPathFinder != &finder) delete gLevelPathFinder;
    gLevelPathFinder = &finder;
    gLevelMap->SetPathFinder(&finder);
    RandomLcgSeed(seed);
    for (i32 step = 0; step <= n + 2; ++step) cMap::LoadMapStep(step, binary, ini.c_str());
    std::vector<std::string> lines;
    for (i32 i = 0; i < gLevelMap->Count(); ++i) lines.push_back(BonusFields(*gLevelMap->At(i)));
    return lines;
  }
  void End() {
    gLevelPathFinder = nullptr;
    gLevelMap->SetPathFinder(nullptr);
    EndLevelMap();
  }
  Map::cObject* Named(const char* name) { return gLevelMap->FindObjectByTag(HashString(name)); }
  template <class T>
  T* NamedAs(const char* name) {
    return dynamic_cast<T*>(Named(name));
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
  maptest::LevelEvents level;
  maptest::RecordingFinder finder;
  std::unique_ptr<maptest::ScopedFolder> folder_;
  maptest::Animations animations_;
  std::unique_ptr<maptest::ScopedFactory> factory_;
  std::unique_ptr<Map::cFog> fog_;
};

TEST_F(BonusFiles, TheQuestFixtureReadsItsBadValuesAlikeInBothForms) {
  const std::string fixture = std::string(HV_MAP_FIXTURES) + "/quest";
  ExpectBothFormsAlike(fixture);
  End();
  Load(fixture, false, 777);
  ASSERT_NE(NamedAs<Map::cBonusPlace>("PlaceLong"), nullptr);
  EXPECT_STREQ(NamedAs<Map::cBonusPlace>("PlaceLong")->scoreBonus.Text(), "");  // 130 bytes: empty
  EXPECT_EQ(NamedAs<Map::cBonusPlace>("PlaceFull")->scoreBonus.Length(), 127);  // kept whole
  EXPECT_EQ(NamedAs<Map::cBonusPlace>("PlaceFull")->isOnce, 1);
  EXPECT_EQ(NamedAs<Map::cChest>("ChestBelow")->quest, -5);
  EXPECT_EQ(NamedAs<Map::cChest>("ChestAbove")->quest, 0);
  EXPECT_EQ(NamedAs<Map::cBonusChest>("BonusChest")->LifeTime(), 9000);
  EXPECT_EQ(NamedAs<Map::cHarvestOptionBonus>("Sign")->harvestOption, ResourceWood);
  EXPECT_EQ(NamedAs<Map::cHarvestOptionBonus>("SignUnknown")->harvestOption, ResourceNone);
  EXPECT_EQ(NamedAs<Map::cTreasure>("Treasure")->quest, 12);
  EXPECT_TRUE(NamedAs<Map::cTreasure>("Treasure")->fx);
  EXPECT_EQ(NamedAs<Map::cWaspFlock>("Wasps")->amount, 45);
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
  EXPECT_EQ(NamedAs<Map::cBonusChest>("ChestQuick")->anims[Map::cBonusChest::kOpenSlot].Period(), 200);
  EXPECT_EQ(NamedAs<Map::cBonusChest>("ChestSlow")->anims[Map::cBonusChest::kOpenSlot].Period(), 1000);
}

}  // namespace
