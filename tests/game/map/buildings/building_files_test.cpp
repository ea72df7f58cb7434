// A building's records in both map forms, its stored state and upgrade level, the animation
// script of the worker skin, its references on the animation registry, the work-sound list and
// the parent named by tag.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/level/level_lifecycle.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/work_sound_list.h"
#include "game/map/core/map.h"
#include "tests/game/map/buildings/building_world.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

using buildingtest::MillSection;
using buildingtest::Town;
using Map::cBuilding;

// The building part of a binary record as its fields.
struct BuildingBlock {
  // Grouped by meaning and not in stored order: the third reserved word lies between
  // upgradeLevelMax and fireSourcesMax in the record. TailOf does the mapping, so the struct must
  // not be copied over the bytes.
  u32 reserved[3];
  u32 isBreak;
  i32 upgradeLevel, upgradeLevelMax, fireSourcesMax;
  u8 normalAfterFire;
  i32 state;
};

// The block closes the record, so it is found from the end whatever the length of the parts before
// it. Eight 4 byte words and one single byte make 33. The bytes must hold at least that many, as
// nothing here checks it.
BuildingBlock TailOf(const std::string& bytes) {
  BuildingBlock b{};
  cBinaryStream s;
  s.SetData(bytes.data() + bytes.size() - 33, 33);
  s.ReadU32(b.reserved[0]);
  s.ReadU32(b.reserved[1]);
  s.ReadU32(b.isBreak);
  s.ReadI32(b.upgradeLevel);
  s.ReadI32(b.upgradeLevelMax);
  s.ReadU32(b.reserved[2]);
  s.ReadI32(b.fireSourcesMax);
  s.ReadU8(b.normalAfterFire);
  s.ReadI32(b.state);
  return b;
}

// Gives the six values in one order, which the expected lists and the list made from the binary
// tail also follow.
std::vector<i32> Fields(const cBuilding& b) {
  return {b.isBreak, b.upgradeLevel, b.upgradeLevelMax, b.fireSourcesMax, b.isStateNormalAfterFire, b.state};
}

// What the subject-object and object parts carried along.
void ExpectSameParts(const cBuilding& a, const cBuilding& b) {
  EXPECT_STREQ(a.name.Text(), b.name.Text());
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.supports[0], b.supports[0]);
  for (i32 slot : {0, 6, 7, 8, 9}) EXPECT_EQ(a.anims[slot].idKey, b.anims[slot].idKey) << slot;
  EXPECT_EQ(a.OperationTime(OperationRepair), b.OperationTime(OperationRepair));
  EXPECT_EQ(a.params.costs.At(OperationUpgrade, ResourceWood), b.params.costs.At(OperationUpgrade, ResourceWood));
}

// A building read from record bytes (type and subType words already read).
void LoadFrom(cBuilding& into, const std::string& bytes, size_t skip) {
  // The skip steps over the two leading words, which LoadBinary expects to have been consumed
  // already.
  cBinaryStream s;
  s.SetData(bytes.data() + skip, u32(bytes.size() - skip));
  // A failed ASSERT leaves this helper but not the calling test, which goes on with whatever was
  // read.
  ASSERT_TRUE(into.LoadBinary(s));
  // Bytes left over would mean that the reader and the writer disagree on the layout even if the
  // fields happen to match.
  EXPECT_TRUE(s.AtEnd());
}

TEST(BuildingRecords, BothFormsKeepEveryFieldAndTheBinaryBlockSkipsItsReservedWords) {
  Town town;
  // Apart from the two flags and the two values of 2, the fields differ, so most mix-ups between
  // neighbouring fields would show.
  town.WriteMap(MillSection("Mill", "isBreak=1\nupgradeLevel=2\nupgradeLevelMax=3\nfireSourcesMax=2\n"
                                    "isStateNormalAfterFire=1\nstate=6\n"));
  cBuilding* mill = town.LoadAs<cBuilding>("Mill");
  ASSERT_NE(mill, nullptr);
  EXPECT_EQ(Fields(*mill), (std::vector<i32>{1, 2, 3, 2, 1, 6}));

  const std::string bytes = maptest::WrittenBy([&](cBinaryStream& s) { mill->SaveBinary(s); });
  const BuildingBlock tail = TailOf(bytes);
  EXPECT_EQ((std::vector<u32>{tail.reserved[0], tail.reserved[1], tail.reserved[2]}), (std::vector<u32>{0, 0, 0}));
  EXPECT_EQ((std::vector<i32>{i32(tail.isBreak), tail.upgradeLevel, tail.upgradeLevelMax, tail.fireSourcesMax,
                              tail.normalAfterFire, tail.state}),
            (std::vector<i32>{1, 2, 3, 2, 1, 6}));
  // Each word takes two bytes besides its letters: 2 + 8 for the type and 2 + 7 for the subType,
  // 19 in all.
  const size_t words = 2 + std::string("building").size() + 2 + std::string("sawMill").size();

  cBuilding fromBinary;
  // The skipped words include the subType, so it is set by hand before the parts are compared. The
  // marked copy further down does without, since only its own six fields are checked.
  fromBinary.subType.Append("sawMill");
  LoadFrom(fromBinary, bytes, words);
  EXPECT_EQ(Fields(fromBinary), Fields(*mill));
  ExpectSameParts(fromBinary, *mill);

  // Reserved words that are not 0 are skipped.
  std::string marked = bytes;
  const size_t block = marked.size() - 33;
  // The offsets are those of the reserved words within the block: 0, 4 and, after isBreak and the
  // two upgrade levels, 20. Filling them with a value that is not zero shows that the reader moves
  // past them without using them.
  for (size_t at : {block, block + 4, block + 20}) marked.replace(at, 4, "\xEF\xBE\xAD\xDE");
  cBuilding fromMarked;
  LoadFrom(fromMarked, marked, words);
  EXPECT_EQ(Fields(fromMarked), Fields(*mill));

  const std::string saved = town.dir.file("saved.ini");
  mill->SaveIni(saved.c_str());
  // Lets go of what the ini code holds, so that the checks and the load below start from the saved
  // file.
  iniFreeAll();
  EXPECT_STREQ(iniGetString(saved.c_str(), "Mill", "animScript", ""), "data/buildings/anim/mill.ini");
  EXPECT_STREQ(iniGetString(saved.c_str(), "Mill", "childScript", ""), "data/buildings/icons.ini");
  cBuilding fromText;
  ASSERT_TRUE(fromText.LoadIni(saved.c_str(), "Mill"));
  EXPECT_EQ(Fields(fromText), Fields(*mill));
  ExpectSameParts(fromText, *mill);

  // The path is written as a length byte, its 24 characters (hex 18) and a closing zero that the
  // length does not count. The literal is split because the d and a of data would otherwise be
  // taken as further hex digits of the escape.
  EXPECT_EQ(maptest::WrittenBy([&](cBinaryStream& s) { mill->SaveChildScript(s); }),
            std::string("\x18") + "data/buildings/icons.ini" + '\0');
}

// In a child in its own folder (its gerr.log there): each stored state as read, one bit per
// value read otherwise than expected.
int ReadStoredStates(void*) {
  // The value 13 is the odd one: it lies inside the range and brings no log line, yet it reads as
  // 0 like the values outside.
  struct Case {
    i32 stored, read;
  } cases[] = {{0, 0}, {1, 1}, {4, 4}, {6, 6}, {8, 8}, {12, 12}, {13, 0}, {14, 0}, {-1, 0}, {1000, 0}};
  int wrong = 0;
  for (int i = 0; i < int(std::size(cases)); ++i) {
    // Bit i stands for case i, so the result names the failing rows: 5 would mean the first and
    // the third.
    if (cBuilding::StoredState(cases[i].stored, "Mill") != cases[i].read) wrong |= 1 << i;
  }
  return wrong;
}

TEST(BuildingRecords, AStoredStateOutsideTheStatesReadsAsNormal) {
  testsupport::TempDir dir;
  EXPECT_EQ(maptest::InChild(dir.path(), ReadStoredStates, nullptr), 0);
  // Only the values outside 0..13 are worth a line: 14, -1 and 1000.
  EXPECT_EQ(maptest::LogLinesWith(dir.path(), "Mill: state"), 3);
}

TEST(BuildingRecords, UpgradeLevelsAtLoadAreSilentUpgradesHeldToThree) {
  // Levels above 3 stop at 3 and negative ones at 0. The level reached is also the number of
  // upgrade events, so a stored 7 sends three.
  struct Case {
    i32 stored, level;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}, {-4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // A new town for each case starts with no events, so the count below belongs to this load
    // alone.
    Town town;
    town.WriteMap(MillSection("Mill", "upgradeLevel=" + std::to_string(c.stored) + "\n"));
    cBuilding* mill = town.LoadAs<cBuilding>("Mill");
    ASSERT_NE(mill, nullptr);
    EXPECT_EQ(mill->upgradeLevel, c.level);
    const std::vector<cGameEvent> upgrades = town.Events(EventBuildingUpgraded);
    // The stored level is reached by upgrading step by step, not by writing the field, so
    // listeners hear of each step.
    ASSERT_EQ(i32(upgrades.size()), c.level);
    for (const cGameEvent& e : upgrades) {
      EXPECT_EQ(e.value, 1);  // silent
      EXPECT_EQ(e.objectId, mill->id);
      EXPECT_EQ(e.subType, HashString("sawMill"));
    }
    EXPECT_TRUE(mill->joySet.clock.Has(kTimerFinished));  // no joy for a silent upgrade
    EXPECT_FALSE(mill->CanUpgrade(false));                // upgradeLevelMax 0
  }
}

TEST(BuildingAnims, TheScriptKeyFollowsTheWorkerSkin) {
  struct Case {
    // Skin 0 and negative skins use the plain key; a higher skin n adds n + 1, so skin 4 reads
    // animScript5.
    i32 skin;
    const char* key;
  } cases[] = {{0, "animScript"}, {-1, "animScript"}, {1, "animScript2"}, {4, "animScript5"}};
  for (const Case& c : cases) EXPECT_STREQ(cBuilding::AnimScriptKey(c.skin).Text(), c.key) << c.skin;

  Town town;
  town.WriteMap(MillSection("Mill"));
  cBuilding* mill = town.LoadAs<cBuilding>("Mill");
  ASSERT_NE(mill, nullptr);
  // Names the look now playing by the first layer's animation, or gives 0 when the set has no
  // layers, so a failed load shows as a mismatch and not as a bad index.
  auto idleAnim = [&] { return mill->idleSet.LayerCount() > 0 ? mill->idleSet.Layer(0).anim.idKey : 0u; };
  EXPECT_EQ(idleAnim(), HashString("MIdle"));
  EXPECT_EQ(mill->fireSet.StateCount(), 2);
  EXPECT_EQ(mill->workSet.StateCount(), 2);
  EXPECT_EQ(mill->joySet.StateCount(), 1);
  // The skin is global, and changing it does not touch a loaded building. LoadAnims has to run
  // again before the new key's script is used.
  SetCurrentWorkersSkin(1);
  mill->LoadAnims(true);
  EXPECT_EQ(idleAnim(), HashString("MIdle2"));
  EXPECT_EQ(mill->idleSet.StateCount(), 1);  // cleared before the reload
  EXPECT_EQ(mill->fireSet.StateCount(), 2);
  EXPECT_FALSE(mill->idleSet.clock.Has(kTimerFinished));  // still idling, in the new look

  // A kind without a section, or with an empty key, has empty sets and still loads.
  town.WriteMap("[Odd]\ntype=building\nsubType=weavery\nx=40\ny=40\nanim0=MNormal\n");
  cBuilding* odd = town.LoadAs<cBuilding>("Odd");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(odd->idleSet.StateCount() + odd->fireSet.StateCount() + odd->workSet.StateCount(), 0);
  // The map animation comes from anim0 in the building's own section, so it loads even when there
  // is no script for the sets.
  EXPECT_EQ(odd->anims[0].idKey, HashString("MNormal"));
}

TEST(BuildingAnims, EachEffectAndSetHoldsOneReferenceGivenBackOnReloadAndDestruction) {
  Town town;
  Core::cAnimationManager& registry = Core::AnimationManager();
  const char* const names[] = {"BuildDust", "Building_Frozen1", "Building_Frozen2", "Building_Meteor", "MIdle",
                               "MFlame", "MJoy", "MWork"};
  // Reads the reference counts straight from the registry, in the order of the names, so that
  // snapshots can be compared as whole lists.
  auto counts = [&] {
    std::vector<i32> n;
    for (const char* name : names) n.push_back(registry.Record(registry.FindIndex(HashString(name))).refCount.load());
    return n;
  };
  // Taken before the mill is loaded: the expectations are differences from this, whatever the town
  // itself already holds.
  const std::vector<i32> before = counts();
  town.WriteMap(MillSection("Mill"));
  cBuilding* mill = town.LoadAs<cBuilding>("Mill");
  ASSERT_NE(mill, nullptr);
  const std::vector<i32> loaded = counts();
  // One each of the effects; the sets hold one per layer that shows the animation.
  EXPECT_EQ(loaded, (std::vector<i32>{before[0] + 1, before[1] + 1, before[2] + 1, before[3] + 1, before[4] + 1,
                                      before[5] + 3, before[6] + 1, before[7] + 2}));
  // A reload must give back the old references as well as take new ones. A set that was merely
  // loaded over would leave the counts higher than before.
  mill->LoadAnims(true);
  EXPECT_EQ(counts(), loaded);
  // Detaching destroys the building here, and with it every reference must go; a count that stays
  // up would keep an animation held for good.
  town.map->DetachObject(mill->id);
  EXPECT_EQ(counts(), before);
}

TEST(WorkSounds, OnlyTheBuildingThatBeganWorkingLastIsHeard) {
  Town town;
  town.WriteMap(MillSection("A") + MillSection("B"));
  cBuilding* a = town.LoadAs<cBuilding>("A");
  cBuilding* b = town.LoadAs<cBuilding>("B");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  cWorkSoundList& list = WorkSoundList();
  // Each building enters two sets on loading, the work set and then the sound set, so two
  // buildings give four entries in load order.
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.At(0), (cWorkSound{a, &a->workSet}));
  EXPECT_EQ(list.At(1), (cWorkSound{a, &a->soundSet}));
  EXPECT_EQ(list.At(3), (cWorkSound{b, &b->soundSet}));

  // The order matters: b starts last, so it is the one left at full volume while both sets of a
  // begin to fade.
  a->SetState(Map::BuildingBeingRepaired, false);  // a working state solos the building
  b->SetState(Map::BuildingBeingRepaired, false);
  EXPECT_EQ(a->soundSet.fading, 1);
  EXPECT_EQ(a->workSet.fading, 1);
  EXPECT_EQ(b->soundSet.fading, 0);
  EXPECT_EQ(b->soundSet.volume, 1.0f);
  town.Step(10);
  // Ten steps of 0.01 take 1.0 down to 0.9. The tolerance covers the float error of repeated
  // subtraction.
  EXPECT_NEAR(a->soundSet.volume, 0.9f, 1e-5f);  // 0.01 a step
  EXPECT_EQ(b->soundSet.volume, 1.0f);
  // The fade has 0.9 left, which is 90 steps. The further ten show that the volume stops at
  // exactly 0 and does not turn negative.
  town.Step(100);
  EXPECT_EQ(a->soundSet.volume, 0.0f);
  // Solo brings the chosen building back to full volume at once, while the other one is faded out
  // gradually.
  list.Solo(a);
  EXPECT_EQ(a->soundSet.volume, 1.0f);
  EXPECT_EQ(a->soundSet.fading, 0);
  EXPECT_EQ(b->soundSet.fading, 1);

  // Both entries of the building go and the rest close up, so b moves from places 2 and 3 to 0 and
  // 1. The list holds plain pointers, which is why a building must be out of it before it is
  // destroyed.
  list.Remove(a);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.At(0), (cWorkSound{b, &b->workSet}));
  EXPECT_EQ(list.At(1), (cWorkSound{b, &b->soundSet}));
  town.map->DetachObject(b->id);  // a building leaves the list with its destruction
  EXPECT_EQ(list.Count(), 0);
}

TEST(BuildingRecords, AParentTagNamesTheParentOnceLoaded) {
  Town town;
  town.AddRealBarn(0);
  // The second section names itself as its parent, which must not make a building its own parent.
  town.WriteMap(MillSection("Mill", "parentTagStr=Barn\n") + MillSection("Own", "parentTagStr=Own\n"));
  cBuilding* mill = town.LoadAs<cBuilding>("Mill");
  cBuilding* own = town.LoadAs<cBuilding>("Own");
  ASSERT_NE(mill, nullptr);
  EXPECT_EQ(mill->parentId, Game::cWorkersController::FindBarn()->id);
  // A tag that leads back to the building itself leaves the parent at -1, meaning none.
  EXPECT_EQ(own->parentId, -1);
}

}  // namespace
