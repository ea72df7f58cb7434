// The quest objects' maps in both forms: the map tool's map.bin and the map.ini of test level
// 120, of lesson 3 and of the bad-values fixture load the same wells, shops, lava and shamans
// with the same fields.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/economy/resource_names.h"
#include "game/core/util/name_hash.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/child_templates.h"
#include "game/map/core/map.h"
#include "game/map/core/map_file.h"
#include "game/map/core/map_globals.h"
#include "game/map/fog/fog.h"
#include "game/map/quest/altar_well.h"
#include "game/map/quest/lava_blob.h"
#include "game/map/quest/money_changer.h"
#include "game/map/quest/shaman.h"
#include "test_paths.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

// The fields of a quest object, as one line; empty for other objects.
std::string QuestFields(const Map::cObject& o) {
  std::ostringstream s;
  s << o.id << " " << o.type.Text() << "/" << o.subType.Text() << " '" << o.name.Text() << "' at " << o.position.x
    << "," << o.position.y << " flags " << o.flags << " parent " << o.parentTag;
  for (const cAnimation& a : o.anims) s << " " << a.idKey;
  if (const auto* w = dynamic_cast<const Map::cAltarWell*>(&o)) {
    s << " well " << i32(w->isFilled) << " " << w->params.times[OperationRepair];
  } else if (const auto* m = dynamic_cast<const Map::cMoneyChanger*>(&o)) {
    s << " shop " << m->resource << " " << m->amount;
  } else if (const auto* l = dynamic_cast<const Map::cLavaBlob*>(&o)) {
    s << " lava " << l->burning << " " << l->params.times[OperationRepair];
  } else if (const auto* h = dynamic_cast<const Map::cShaman*>(&o)) {
    s << " shaman " << h->shamanState << " " << h->bridge << " " << h->bonus << " " << h->quest << " "
      << h->isPayment << " " << h->body.idlePeriodMin << " " << h->body.idlePeriodMax << " " << h->soundKey.Text();
  } else {
    return "";
  }
  return s.str();
}

class QuestFiles : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = std::make_unique<maptest::ScopedFolder>(HV_RUN_DIR);
    CreateResourceNameTable();
    ASSERT_TRUE(animations_.Load("data/animations.xml"));
    factory_ = std::make_unique<maptest::ScopedFactory>();
    cChildTemplateCache* templates = (*factory_)->Templates();
    for (const char* file : {"data/buildings/icons.ini", "data/bonus/icons.ini", "data/obstacles/icons.ini"}) {
      templates->SetFactory(&**factory_);
      templates->Load(file);
    }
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
  // The map of the folder loaded in one form; the quest lines in map order.
  std::vector<std::string> Load(const std::string& folder, bool binary) {
    const std::string bin = folder + "/map.bin";
    const std::string ini = folder + "/map.ini";
    const i32 n = PrepareLevelMap(binary, bin.c_str(), ini.c_str());
    StartLevelMap();
    if (gLevelPathFinder != &finder) delete gLevelPathFinder;
    gLevelPathFinder = &finder;
    gLevelMap->SetPathFinder(&finder);
    RandomLcgSeed(77);
    for (i32 step = 0; step <= n + 2; ++step) cMap::LoadMapStep(step, binary, ini.c_str());
    std::vector<std::string> lines;
    for (i32 i = 0; i < gLevelMap->Count(); ++i) {
      const std::string line = QuestFields(*gLevelMap->At(i));
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }
  void End() {
    gLevelPathFinder = nullptr;
    gLevelMap->SetPathFinder(nullptr);
    EndLevelMap();
  }
  template <class T>
  T* Named(const char* name) {
    return dynamic_cast<T*>(gLevelMap->FindObjectByTag(HashString(name)));
  }
  void ExpectBothFormsAlike(const std::string& folder, size_t count) {
    const std::vector<std::string> fromBinary = Load(folder, true);
    End();
    const std::vector<std::string> fromText = Load(folder, false);
    EXPECT_EQ(fromBinary.size(), count);
    EXPECT_EQ(fromText, fromBinary);
  }

  maptest::LevelEvents level;
  maptest::RecordingFinder finder;
  std::unique_ptr<maptest::ScopedFolder> folder_;
  maptest::Animations animations_;
  std::unique_ptr<maptest::ScopedFactory> factory_;
  std::unique_ptr<Map::cFog> fog_;
};

TEST_F(QuestFiles, TestLevel120LoadsTheSameQuestObjectsFromBothForms) {
  ExpectBothFormsAlike("dataTest/maps/120", 10);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    if (gLevelMap != nullptr) End();
    Load("dataTest/maps/120", binary);
    auto* pay = Named<Map::cShaman>("ShamanPay");
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->bridge, HashString("Bridge"));
    EXPECT_EQ(pay->bonus, HashString("HiddenGem"));
    EXPECT_TRUE(gLevelMap->FindObjectByTag(HashString("HiddenGem"))->Has(Map::ObjectFlags::Hidden));
    ASSERT_NE(Named<Map::cShaman>("ShamanFirst"), nullptr);
    EXPECT_EQ(Named<Map::cShaman>("ShamanFirst")->shamanState, Map::AwaitingPayment);
    ASSERT_NE(Named<Map::cShaman>("ShamanFields"), nullptr);
    EXPECT_EQ(Named<Map::cShaman>("ShamanFields")->isPayment, 0);
    ASSERT_NE(Named<Map::cMoneyChanger>("ShopStone"), nullptr);
    EXPECT_EQ(Named<Map::cMoneyChanger>("ShopStone")->amount, 2);
    ASSERT_NE(Named<Map::cLavaBlob>("LavaQuick"), nullptr);
    EXPECT_EQ(Named<Map::cAltarWell>("WellWater")->parentTag, HashString("Totem"));
  }
}

TEST_F(QuestFiles, TheFixturesBadValuesReadAlikeInBothForms) {
  const std::string fixture = std::string(HV_MAP_FIXTURES) + "/quest";
  ExpectBothFormsAlike(fixture, 2);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    if (gLevelMap != nullptr) End();
    Load(fixture, binary);
    ASSERT_NE(Named<Map::cMoneyChanger>("ShopBad"), nullptr);
    EXPECT_EQ(Named<Map::cMoneyChanger>("ShopBad")->amount, 0);
    EXPECT_EQ(Named<Map::cMoneyChanger>("ShopBad")->resource, ResourceStone);
    ASSERT_NE(Named<Map::cShaman>("ShamanBad"), nullptr);
    EXPECT_EQ(Named<Map::cShaman>("ShamanBad")->isPayment, Map::cShaman::kNoFollowUp);
  }
}

TEST_F(QuestFiles, LessonThreeLoadsTheSameQuestObjectsFromBothForms) {
  ExpectBothFormsAlike("data/maps/3", 4);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    if (gLevelMap != nullptr) End();
    Load("data/maps/3", binary);
    auto* shaman = Named<Map::cShaman>("Shaman");
    ASSERT_NE(shaman, nullptr);
    EXPECT_EQ(shaman->bonus, HashString("HiddenChest"));
    EXPECT_TRUE(gLevelMap->FindObjectByTag(HashString("HiddenChest"))->Has(Map::ObjectFlags::Hidden));
    ASSERT_NE(gLevelMap->FindObjectByTag(HashString("Upgrade")), nullptr) << "the barn tagged for the upgrade tip";
  }
}

}  // namespace
