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
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/quest/altar_well.h"
#include "game/map/quest/lava_blob.h"
#include "game/map/quest/money_changer.h"
#include "game/map/quest/shaman.h"
#include "test_paths.h"
#include "tests/game/map/core/staged_map_fixture.h"

namespace {

// The fields of a quest object, as one line; empty for other objects.
std::string QuestFields(const Map::cObject& o) {
  std::ostringstream s;
  s << o.id << " " << o.type.Text() << "/" << o.subType.Text() << " '" << o.name.Text() << "' at " << o.position.x
    << "," << o.position.y << " flags " << o.flags << " parent " << o.parentTag;
  // Every element of anims is written in slot order, so two forms holding the same keys in
  // different slots give different lines and fail the comparison.
  for (const cAnimation& a : o.anims) s << " " << a.idKey;
  // The casts are tried in turn, so an object gets the suffix of one family. An object that
  // matches none returns an empty string, although its common part is already in the stream by
  // then.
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

// Each test first compares the two forms with each other and then checks chosen fields against
// fixed values in either form. The second part is needed because a mistake shared by both loaders
// would still give equal lines.
class QuestFiles : public maptest::StagedMapTest {
protected:
  QuestFiles() : StagedMapTest({"data/buildings/icons.ini", "data/bonus/icons.ini", "data/obstacles/icons.ini"}) {}
  // The map of the folder loaded in one form; the lines of its objects of this family in map order.
  std::vector<std::string> Load(const std::string& folder, bool binary) {
    // The last argument is the same 77 that ExpectBothFormsAlike passes below, so keep the two
    // equal if either changes.
    LoadMap(folder, binary, 77);
    return Lines(QuestFields);
  }
  void ExpectBothFormsAlike(const std::string& folder, size_t count) {
    // The call names its base class because this two-argument function hides the inherited one.
    // Without the qualifier the four arguments would not compile.
    StagedMapTest::ExpectBothFormsAlike(folder, count, QuestFields, 77);
  }
};

TEST_F(QuestFiles, TestLevel120LoadsTheSameQuestObjectsFromBothForms) {
  ExpectBothFormsAlike("dataTest/maps/120", 10);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    // The comparison above can leave a level open, and the second pass of the loop follows the
    // level of the first. The check keeps End from being called when there is no level.
    if (gLevelMap != nullptr) End();
    Load("dataTest/maps/120", binary);
    auto* pay = Named<Map::cShaman>("ShamanPay");
    // A failed ASSERT leaves the test body at once, so the lines below never follow a null
    // pointer.
    ASSERT_NE(pay, nullptr);
    // The shaman refers to his bridge and bonus by the hash of their tags, not by pointer, so the
    // expected values are hashed from the names.
    EXPECT_EQ(pay->bridge, HashString("Bridge"));
    EXPECT_EQ(pay->bonus, HashString("HiddenGem"));
    // The gem is looked up by the same hash that the shaman's bonus holds. It must already be
    // hidden right after loading.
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

// Bad values must not stop the load: both objects still exist, and their fields hold fixed
// fallbacks that are the same in both forms.
TEST_F(QuestFiles, TheFixturesBadValuesReadAlikeInBothForms) {
  const std::string fixture = std::string(HV_MAP_FIXTURES) + "/quest";
  ExpectBothFormsAlike(fixture, 2);
  for (bool binary : {true, false}) {
    SCOPED_TRACE(binary);
    if (gLevelMap != nullptr) End();
    Load(fixture, binary);
    ASSERT_NE(Named<Map::cMoneyChanger>("ShopBad"), nullptr);
    // The unusable shop values come out as an amount of 0 and stone as the resource, so later code
    // still finds a real resource there.
    EXPECT_EQ(Named<Map::cMoneyChanger>("ShopBad")->amount, 0);
    EXPECT_EQ(Named<Map::cMoneyChanger>("ShopBad")->resource, ResourceStone);
    ASSERT_NE(Named<Map::cShaman>("ShamanBad"), nullptr);
    // The constant stands for an isPayment with no known follow-up. It differs from 0, which is a
    // valid value, as ShamanFields above shows.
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
    // Here only the presence of the tag matters, since nothing else in this test uses the object.
    ASSERT_NE(gLevelMap->FindObjectByTag(HashString("Upgrade")), nullptr) << "the barn tagged for the upgrade tip";
  }
}

}  // namespace
