// The sample buildings: each kind's scripts for both skins with their six states, the looks and
// layers they name in data/animations.xml, the sounds of the bank they play, the child-icon
// lists and the building place's look.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/anim/animation_set.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/building.h"
#include "game/map/quest/vegetable_field.h"
#include "test_paths.h"
#include "tests/game/core/anim/anim_fixture.h"

namespace {

const std::string kContent = HV_CONTENT_DIR;

// Returns the section names as a set, so a name that occurs twice appears once and a file without
// sections gives an empty set.
std::set<std::string> SectionsOf(const std::string& file) {
  std::vector<char> buffer(1 << 16, '\0');
  // The size passed is one less than the buffer, which starts as zeros, so the last byte stays
  // zero and the scan below ends even when the list fills the space.
  iniGetSections(file.c_str(), buffer.data(), static_cast<int>(buffer.size()) - 1);
  std::set<std::string> names;
  // The names follow one another, each closed by a zero, and an empty name ends the list. From
  // Idle the pointer moves 4 + 1 bytes to the next name.
  for (const char* p = buffer.data(); *p != '\0'; p += std::strlen(p) + 1) names.insert(p);
  return names;
}

// Reads the real content files with fake sprites and sounds, so a test can check that a name
// resolves without drawing or playing anything.
class BuildingContent : public ::testing::Test {
protected:
  void SetUp() override {
    iniFreeAll();
    // The layer is set before the animations are loaded, because loading them asks it for sprites.
    Core::SetAnimationSpriteLayer(&sprites);
    ASSERT_TRUE(Core::AnimationManager().Load((kContent + "/animations.xml").c_str()));
    const std::set<std::string> bank = SectionsOf(kContent + "/snd/sounds.ini");
    // The fake port is given the section names of the real sound bank, so a sound that a script
    // names but the bank does not have cannot resolve.
    sounds.bank.assign(bank.begin(), bank.end());
    Core::SetAnimationSoundPort(&sounds);
  }
  void TearDown() override {
    Core::SetAnimationSoundPort(nullptr);
    // The animations are cleared while the sprite layer is still set. Both global pointers must be
    // null by the end, because the fakes are members of the fixture and are destroyed right after
    // this.
    Core::AnimationManager().Clear();
    Core::SetAnimationSpriteLayer(nullptr);
    iniFreeAll();
  }
  static std::string Kinds() { return kContent + "/buildings/buildings.ini"; }
  bool Known(const char* name) { return Core::AnimationManager().Get(name) != nullptr; }

  animtest::FakeSpriteLayer sprites;
  animtest::FakeSoundPort sounds;
};

TEST_F(BuildingContent, EveryKindHasBothSkinsScriptsWithSixStatesOfKnownLayersAndSounds) {
  const char* const states[] = {"Idle", "WorkerOperation", "WorkerOperation2", "Fire", "FireDying", "WorkerJoy"};
  for (const char* kind : {"barn", "sawMill", "waterTower", "quarry", "school", "hospital", "factory"}) {
    for (i32 skin : {0, 1}) {
      SCOPED_TRACE(std::string(kind) + " skin " + std::to_string(skin));
      const std::string key = Map::cBuilding::AnimScriptKey(skin).Text();
      const std::string script = iniGetString(Kinds().c_str(), kind, key.c_str(), "");
      // Script paths start with data/, and the content directory takes the place of the first four
      // letters: data/buildings/a.ini becomes /buildings/a.ini below it. The check also guards
      // substr, which throws on a text shorter than four.
      ASSERT_EQ(script.rfind("data/", 0), 0u) << script;
      const std::string file = kContent + script.substr(4);
      cAnimationSet set;
      for (const char* state : states) {
        // Looked up in the file itself first, so a missing state is reported by its name and not
        // just as a wrong count after the loads.
        EXPECT_FALSE(SectionsOf(file).count(state) == 0) << state;
        set.Load(file.c_str(), state);
      }
      ASSERT_EQ(set.StateCount(), 6);
      bool behind = false, inFront = false, cycling = false;
      for (i32 i = 0; i < set.LayerCount(); ++i) {
        const cAnimationSetLayer& layer = set.Layer(i);
        // A key of 0 means the layer's animation was not found among the loaded ones.
        EXPECT_NE(layer.anim.idKey, 0u) << layer.name;
        EXPECT_GT(layer.timeMax, layer.timeMin) << layer.name;
        // Negative layers are drawn behind the building and the others in front. The three flags
        // gather over all states, so the script as a whole needs one of each, not every state.
        behind = behind || layer.layer < 0;
        inFront = inFront || layer.layer >= 0;
        cycling = cycling || layer.isCycle;
      }
      EXPECT_TRUE(behind && inFront && cycling);
      int triggers = 0;
      for (i32 s = 0; s < set.StateCount(); ++s) {
        for (i32 t = 0; t < set.State(s).triggers.Count(); ++t) {
          EXPECT_NE(set.State(s).triggers[t].sound, nullptr);
          triggers += 1;
        }
      }
      // Without this a script with no triggers would pass the loop above, which then checks
      // nothing.
      EXPECT_GT(triggers, 0);
    }
    EXPECT_STREQ(iniGetString(Kinds().c_str(), kind, "soundScript", ""), "data/buildings/sounds.ini");
  }
}

TEST_F(BuildingContent, TheLooksOfTheOfferedKindsThePlaceAndTheTestLevelsAreKnown) {
  struct Look {
    std::string file, section;
  };
  // The level maps lie in a directory beside the content, hence the step up in their paths.
  const std::vector<Look> looks = {
      {"/buildings/buildings.ini", "sawMill"},       {"/buildings/buildings.ini", "waterTower"},
      {"/buildings/place.ini", "Place"},             {"/../dataTest/maps/101/map.ini", "Barn"},
      {"/../dataTest/maps/101/map.ini", "SawMill"},  {"/../dataTest/maps/102/map.ini", "WaterTower"},
      {"/../dataTest/maps/102/map.ini", "TowerFire2"}, {"/../dataTest/maps/102/map.ini", "WoodSign"},
  };
  for (const Look& look : looks) {
    const std::string file = kContent + look.file;
    // Goes through the slots 0 to 11. An empty name means the slot is not used and is skipped; a
    // name that is set must be a loaded animation.
    for (i32 slot = 0; slot < 12; ++slot) {
      const std::string name = iniGetString(file.c_str(), look.section.c_str(), ("anim" + std::to_string(slot)).c_str(), "");
      if (!name.empty()) {
        EXPECT_TRUE(Known(name.c_str())) << look.section << " slot " << slot << ": " << name;
      }
    }
  }
  for (const char* kind : {"sawMill", "waterTower"}) {
    SCOPED_TRACE(kind);
    // The loop above accepts empty slots, so the ones these two kinds cannot do without are
    // required here.
    for (const char* slot : {"anim0", "anim6", "anim7", "anim8", "anim9"}) {
      EXPECT_STRNE(iniGetString(Kinds().c_str(), kind, slot, ""), "") << slot;
    }
    EXPECT_STREQ(iniGetString(Kinds().c_str(), kind, "type", ""), "building");
    EXPECT_STREQ(iniGetString(Kinds().c_str(), kind, "childScript", ""), "data/buildings/icons.ini");
    // The default of 0 makes a missing build time fail as well as a zero one.
    EXPECT_GT(iniGetInt(Kinds().c_str(), kind, "Person_Build_Time", 0), 0);
  }
  // These effects are not named in the sections read above, so they are listed here by name.
  for (const char* effect : {"BuildDust", "Building_Frozen1", "Building_Frozen2", "Building_Meteor",
                             "BuildingFire_Burning", "BuildingFire_Dying", "Icon_Broken"}) {
    EXPECT_TRUE(Known(effect)) << effect;
  }
}

// Each list numbers its entries from 1, and an entry names a section whose subType is the icon's
// kind. The comparison is exact, so an icon too many fails as well as one that is missing.
TEST_F(BuildingContent, TheChildIconListsGiveEachKindItsIcons) {
  struct Case {
    const char* list;
    std::set<std::string> subTypes;
  } cases[] = {
      {"barn", {"barnWorkers", "upgradeLevel", "hint", "focusMarker"}},
      {"sawMill", {"broken", "hint", "focusMarker", "upgradeLevel", "operation", "upgradeHint"}},
      {"waterTower", {"broken", "hint", "focusMarker", "upgradeLevel"}},
      {"school", {"broken", "hint", "focusMarker"}},
      {"hospital", {"broken", "hint", "focusMarker", "operation"}},
      {"factory", {"broken", "hint", "focusMarker", "operation"}},
      {"vegetableField", {"hint", "focusMarker", "operation"}},
  };
  const std::string icons = kContent + "/buildings/icons.ini";
  for (const Case& c : cases) {
    std::set<std::string> found;
    for (int i = 1; i <= 30; ++i) {
      const std::string section = iniGetString(icons.c_str(), c.list, std::to_string(i).c_str(), "");
      // The list ends at the first missing number; an entry placed after a gap would not be
      // counted.
      if (section.empty()) break;
      // An entry that points to a section without a subType adds an empty name, which is in none
      // of the expected sets.
      found.insert(iniGetString(icons.c_str(), section.c_str(), "subType", ""));
    }
    EXPECT_EQ(found, c.subTypes) << c.list;
  }
}

TEST_F(BuildingContent, EveryHintOfAStateIsTranslated) {
  const std::string translations = kContent + "/translation.ini";
  Map::cBuilding b;
  int hints = 0;
  // Walks the states up to but not including BuildingUnset and asks for both hints in each. An
  // empty key means the state has no such hint and is skipped.
  for (i32 state = Map::BuildingNormal; state < Map::BuildingUnset; ++state) {
    b.state = state;
    for (const char* key : {b.GetStateHint(), b.GetOperationHint()}) {
      if (key[0] == '\0') continue;
      hints += 1;
      EXPECT_NE(iniGetKeyW(translations.c_str(), key)[0], u'\0') << key;
    }
  }
  // The loop leaves the building in its last state, so it is set back to normal before the hint of
  // a running collection is read.
  b.state = Map::BuildingNormal;
  b.record.state = OperationWorking;
  b.record.type = OperationCollect;
  EXPECT_NE(iniGetKeyW(translations.c_str(), b.GetOperationHint())[0], u'\0');
  // Shows that a key without a translation comes back empty; if it did not, the checks above would
  // prove nothing.
  EXPECT_EQ(iniGetKeyW(translations.c_str(), "#OBJECT_HINT_NONE")[0], u'\0');
  // Counts the hints met in the loop, so a state that loses its key fails here although the loop
  // would skip it silently.
  EXPECT_EQ(hints, 8);
}

// These states come on top of the six common ones checked above, and the scripts of both skins
// must hold them.
TEST_F(BuildingContent, TheSchoolAndHospitalScriptsHoldTheirOwnStatesAndTheWateringIsTranslated) {
  struct Case {
    const char* kind;
    std::vector<const char*> states;
  } cases[] = {{"school", {"Idle2", "WorkerSuccess", "WorkerFailure"}}, {"hospital", {"WorkerIll", "Shaman"}}};
  for (const Case& c : cases) {
    for (i32 skin : {0, 1}) {
      SCOPED_TRACE(std::string(c.kind) + " skin " + std::to_string(skin));
      const std::string key = Map::cBuilding::AnimScriptKey(skin).Text();
      const std::string file = kContent + std::string(iniGetString(Kinds().c_str(), c.kind, key.c_str(), "")).substr(4);
      cAnimationSet set;
      for (const char* state : c.states) set.Load(file.c_str(), state);
      // A state that failed to load would be missing from the count, and the layer check below
      // would not notice it.
      ASSERT_EQ(set.StateCount(), i32(c.states.size()));
      for (i32 i = 0; i < set.LayerCount(); ++i) EXPECT_NE(set.Layer(i).anim.idKey, 0u) << set.Layer(i).name;
    }
  }
  const std::string translations = kContent + "/translation.ini";
  EXPECT_NE(iniGetKeyW(translations.c_str(), Map::cVegetableField::kPourHint)[0], u'\0');
  const std::string sounds = kContent + "/obstacles/sounds.ini";
  // The field plays this sound from a list of its own, outside the buildings' bank checked by the
  // fixture.
  EXPECT_STRNE(iniGetString(sounds.c_str(), "vegetableField", "sound0", ""), "");
}

}  // namespace
