// The sample lessons' content, followed reference by reference in the run folder: every map
// section's type (a kind the factory builds) and child script, every animation of the objects,
// their child icons and their animation scripts with the picture behind it, every sound they and
// the level name, the bonus sections that their producers and score place need, the offers'
// kinds, and every translated name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "engine/sys/file.h"
#include "engine/sys/ini.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/anim/animation_set.h"
#include "game/core/economy/resource_names.h"
#include "game/core/economy/score_bonus_spawner.h"
#include "game/core/util/ini_section_list.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/building.h"
#include "game/map/core/object_type_table.h"
#include "test_paths.h"
#include "tests/game/map/core/map_fixture.h"

namespace {

constexpr const char* kTranslations = "data/translation.ini";
constexpr const char* kSoundBank = "data/snd/sounds.ini";
constexpr const char* kObjectSounds = "data/obstacles/sounds.ini";
constexpr const char* kBonuses = "data/bonus/bonuses.ini";
constexpr const char* kKinds = "data/buildings/buildings.ini";

std::set<std::string> SectionsOf(const char* file) {
  std::vector<char> buffer(1 << 16, '\0');
  iniGetSections(file, buffer.data(), static_cast<int>(buffer.size()) - 1);
  std::set<std::string> names;
  for (const char* p = buffer.data(); *p != '\0'; p += std::strlen(p) + 1) names.insert(p);
  return names;
}

std::string Key(const char* file, const std::string& section, const std::string& key) {
  return iniGetString(file, section.c_str(), key.c_str(), "");
}

class LessonContent : public ::testing::Test {
protected:
  void SetUp() override {
    iniFreeAll();
    CreateResourceNameTable();
    ASSERT_TRUE(animations.Load("data/animations.xml"));
    bank = SectionsOf(kSoundBank);
  }
  void TearDown() override { iniFreeAll(); }

  // The animation is in the registry and its picture in the run folder.
  void ExpectAnimation(const std::string& name, const std::string& where) {
    const i32 i = Core::AnimationManager().FindIndex(HashString(name.c_str()));
    ASSERT_GE(i, 0) << where << ": no animation " << name;
    const std::string& path = Core::AnimationManager().Record(i).path;
    EXPECT_TRUE(fileExists(path.c_str())) << where << ": " << name << " has no picture " << path;
  }
  // Keys anim0 to anim11 of a section, "null" being none.
  void ExpectSlotAnimations(const char* file, const std::string& section) {
    for (i32 slot = 0; slot < Map::cObject::kAnimSlots; ++slot) {
      const std::string name = Key(file, section, "anim" + std::to_string(slot));
      if (!name.empty() && name != "null") ExpectAnimation(name, section);
    }
  }
  void ExpectTranslated(const std::string& key, const std::string& where) {
    if (key.empty()) return;
    const wchar16* text = iniGetKeyW(kTranslations, key.c_str());  // the empty text when missing
    EXPECT_TRUE(text != nullptr && text[0] != 0) << where << ": no text for " << key;
  }
  void ExpectSound(const std::string& name, const std::string& where) {
    EXPECT_TRUE(bank.count(name) == 1) << where << ": no sound " << name << " in " << kSoundBank;
  }
  // Entries sound0 to sound9 of a timed sound section.
  void ExpectSoundSection(const char* file, const std::string& section, const std::string& where) {
    ASSERT_TRUE(SectionsOf(file).count(section) == 1) << where << ": no section " << section << " in " << file;
    for (i32 i = 0; i < 10; ++i) {
      const std::string sound = Key(file, section, "sound" + std::to_string(i));
      if (!sound.empty()) ExpectSound(sound, where + "/" + section);
    }
  }
  // A section that makes an object: a type of a built kind, its looks, name, sounds and icons.
  void ExpectObjectSection(const char* file, const std::string& section) {
    const std::string type = Key(file, section, "type");
    const std::string subType = Key(file, section, "subType");
    const cObjectKind* kind = FindObjectKind(HashString(type.c_str()), HashString(subType.c_str()));
    ASSERT_NE(kind, nullptr) << section << ": no kind " << type;
    EXPECT_TRUE(kind->creator.Filled()) << section << ": " << kind->className << " is not built";
    ExpectSlotAnimations(file, section);
    ExpectTranslated(Key(file, section, "name"), section);
    const std::string soundKey = Key(file, section, "soundKey");
    if (!soundKey.empty()) ExpectSoundSection(kObjectSounds, soundKey, section);
    const std::string script = Key(file, section, "childScript");
    if (!script.empty()) ExpectChildren(script, subType, section);
  }
  // The template list of the subType in the child script and each template it names.
  void ExpectChildren(const std::string& script, const std::string& subType, const std::string& owner) {
    ASSERT_TRUE(fileExists(script.c_str())) << owner << ": no child script " << script;
    ASSERT_EQ(iniGetInt(script.c_str(), subType.c_str(), "isList", 0), 1) << owner << ": no list " << subType;
    for (i32 k = 1; k <= 30; ++k) {
      const std::string entry = Key(script.c_str(), subType, std::to_string(k));
      if (entry.empty()) break;
      ASSERT_FALSE(Key(script.c_str(), entry, "type").empty()) << owner << ": template " << entry;
      ExpectSlotAnimations(script.c_str(), entry);
    }
  }
  // A building kind: its scripts, every state's layers and frame sounds, its timed sounds.
  void ExpectBuildingKind(const std::string& kind, bool producer) {
    ASSERT_TRUE(SectionsOf(kKinds).count(kind) == 1) << "no kind " << kind;
    for (const char* key : {"animScript", "animScript2"}) {
      const std::string script = Key(kKinds, kind, key);
      ASSERT_TRUE(fileExists(script.c_str())) << kind << ": no " << key << " " << script;
      std::vector<const char*> states = {"Idle", "WorkerOperation", "WorkerOperation2", "Fire", "FireDying", "WorkerJoy"};
      if (producer) states.insert(states.end(), {"WorkerWait1", "WorkerWait2"});
      cAnimationSet set;
      for (const char* state : states) {
        EXPECT_TRUE(SectionsOf(script.c_str()).count(state) == 1) << script << ": no state " << state;
        set.Load(script.c_str(), state);
        const std::string sounds = Key(script.c_str(), state, "sounds");
        if (!sounds.empty()) ExpectSoundSection(script.c_str(), sounds, script);
      }
      for (i32 i = 0; i < set.LayerCount(); ++i) {
        ExpectAnimation(Key(script.c_str(), set.Layer(i).name, "anim"), script + "/" + set.Layer(i).name);
      }
    }
    ExpectSoundSection(Key(kKinds, kind, "soundScript").c_str(), kind, kind);
    ExpectTranslated("#BUILDING_" + kind, kind);
  }
  // The bonus section of a producer's resource makes a bonus of it.
  void ExpectProduct(const std::string& resource, const std::string& producer) {
    ASSERT_TRUE(SectionsOf(kBonuses).count(resource) == 1) << producer << ": no product section " << resource;
    EXPECT_EQ(Key(kBonuses, resource, "type"), "bonus") << resource;
    EXPECT_EQ(FindResourceIndex(Key(kBonuses, resource, "resource").c_str()), FindResourceIndex(resource.c_str()));
    ExpectObjectSection(kBonuses, resource);
  }

  void FollowLesson(i32 level) {
    const std::string folder = "data/maps/" + std::to_string(level);
    const std::string map = folder + "/map.ini";
    for (const char* file : {"map.ini", "map.bin", "balance.ini", "task.ini", "sounds.ini", "grid.txt", "fog.txt"}) {
      EXPECT_TRUE(fileExists((folder + "/" + file).c_str())) << folder << " has no " << file;
    }
    EXPECT_FALSE(fileExists((folder + "/test.ini").c_str())) << "it would replace every switch";
    cIniSectionList sections;
    sections.Load(map.c_str());
    std::set<std::string> tags;
    for (i32 i = 0; i < sections.Count(); ++i) {
      const char* file = sections.SourceFile(i);
      const std::string section = sections.Name(i);
      const std::string type = Key(file, section, "type");
      if (type.empty()) continue;
      SCOPED_TRACE(map + " [" + section + "]");
      tags.insert(section);
      ExpectObjectSection(file, section);
      const std::string subType = Key(file, section, "subType");
      if (type == "building") {
        const bool producer = !Key(file, section, "resource").empty();
        ExpectBuildingKind(subType, producer);
        if (producer) ExpectProduct(Key(file, section, "resource"), section);
      }
      if (type == "buildingPlace") {
        i32 offers = 0;
        for (i32 b = 1;; ++b, ++offers) {
          const std::string offer = Key(file, section + "_B" + std::to_string(b), "id");
          if (offer.empty()) break;
          ExpectObjectSection(kKinds, offer);
          ExpectBuildingKind(offer, !Key(kKinds, offer, "resource").empty());
          if (!Key(kKinds, offer, "resource").empty()) ExpectProduct(Key(kKinds, offer, "resource"), offer);
        }
        EXPECT_GT(offers, 0) << section << " offers nothing";
      }
      if (subType == "bonusScorePlace") {
        for (const char* bonus : kScoreBonusKinds) {
          EXPECT_TRUE(SectionsOf(kBonuses).count(bonus) == 1) << "no score bonus " << bonus;
          ExpectSlotAnimations(kBonuses, bonus);
        }
      }
    }
    const std::string ambience = folder + "/sounds.ini";
    const std::set<std::string> ambient = SectionsOf(ambience.c_str());
    EXPECT_GE(ambient.size(), 2u) << ambience;
    for (const std::string& s : ambient) {
      ExpectSound(Key(ambience.c_str(), s, "sound"), ambience);
      EXPECT_GT(iniGetInt(ambience.c_str(), s.c_str(), "periodMin", 0) + iniGetInt(ambience.c_str(), s.c_str(), "periodMax", 0), 0)
          << ambience << " [" << s << "]";
    }
    const std::string tasks = folder + "/task.ini";
    for (const std::string& task : SectionsOf(tasks.c_str())) {
      ExpectTranslated(Key(tasks.c_str(), task, "objectsName"), tasks);
      const std::string tag = Key(tasks.c_str(), task, "objectTag");
      if (!tag.empty()) {
        EXPECT_TRUE(tags.count(tag) == 1) << tasks << " [" << task << "]: no object " << tag;
      }
      const std::string building = Key(tasks.c_str(), task, "building");
      if (!building.empty()) {
        EXPECT_TRUE(SectionsOf(kKinds).count(building) == 1) << tasks << ": " << building;
      }
    }
  }

  maptest::ScopedFolder folder{HV_RUN_DIR};
  maptest::Animations animations;
  std::set<std::string> bank;
};

TEST_F(LessonContent, EveryReferenceOfTheFirstLessonIsFound) { FollowLesson(1); }

TEST_F(LessonContent, EveryReferenceOfTheSecondLessonIsFound) { FollowLesson(2); }

TEST_F(LessonContent, EveryReferenceOfTheThirdLessonIsFound) { FollowLesson(3); }

TEST_F(LessonContent, EveryReferenceOfTheFourthLessonIsFound) { FollowLesson(4); }

TEST_F(LessonContent, EveryReferenceOfTheFifthLessonIsFound) { FollowLesson(5); }

TEST_F(LessonContent, EveryReferenceOfTheSixthLessonIsFound) { FollowLesson(6); }

TEST_F(LessonContent, EveryReferenceOfTheSeventhLessonIsFound) { FollowLesson(7); }
TEST_F(LessonContent, EveryReferenceOfTheEighthLessonIsFound) { FollowLesson(8); }

// The campaign's levels from 9 on: their episode and skin, the gold time against the recording's
// used time (at most 3x in episode 1, 2x in episode 2, 1.5x in episode 3, never under 1.2x),
// silver at least twice gold, two to six tasks, the recording a person's win inside the gold
// time, and the clothes that end an episode of skin 0.
struct cCampaignLevel {
  i32 level;
  i32 episode;
  i32 skin;
  bool clothes;  // a collect of Clothes among the tasks, so the crew changes at the end
};
constexpr cCampaignLevel kCampaignLevels[] = {
    {9, 1, 0, false}, {10, 1, 0, true}, {11, 2, 1, false}, {12, 2, 1, false}, {13, 2, 1, false},
    {14, 2, 1, false}, {15, 2, 1, false}, {16, 2, 1, false},
    {17, 2, 1, false}, {18, 2, 1, false}, {19, 2, 1, false}, {20, 2, 1, false},
    {21, 3, 1, false}, {22, 3, 1, false}, {23, 3, 1, false}, {24, 3, 1, false},
    {25, 3, 1, false}, {26, 3, 1, false}, {27, 3, 1, false},
    {28, 3, 1, false}, {29, 3, 1, false}, {30, 3, 1, false},
};

// The value of `key=` on the script's end line, -1 without it.
long long EndPin(const std::string& script, const std::string& key) {
  std::ifstream in(script);
  std::string line, last;
  while (std::getline(in, line)) {
    if (line.rfind("end ", 0) == 0) last = line;
  }
  std::istringstream words(last);
  for (std::string word; words >> word;) {
    if (word.rfind(key + "=", 0) == 0) return std::stoll(word.substr(key.size() + 1));
  }
  return -1;
}

TEST_F(LessonContent, EveryCampaignLevelIsFollowedAndWonInItsGoldTime) {
  for (const cCampaignLevel& c : kCampaignLevels) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    FollowLesson(c.level);
    const std::string folder = "data/maps/" + std::to_string(c.level);
    const std::string balance = folder + "/balance.ini";
    EXPECT_EQ(iniGetInt(balance.c_str(), "Main", "iEpisode", 0), c.episode);
    EXPECT_EQ(iniGetInt(balance.c_str(), "Main", "iWorkersSkin", -1), c.skin);
    const long long gold = iniGetInt(balance.c_str(), "Main", "tBonusTime", 0);
    const long long silver = gold + iniGetInt(balance.c_str(), "Main", "tLevelTime", 0);
    EXPECT_GE(silver, 2 * gold);
    const std::string script = std::string(HV_TEST_DATA) + "/level/lesson" + std::to_string(c.level) + "_play.txt";
    ASSERT_TRUE(fileExists(script.c_str())) << script;
    std::ifstream in(script);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nlevel " + std::to_string(c.level) + "\n"), std::string::npos) << script;
    EXPECT_EQ(text.find(" Complete"), std::string::npos) << script << " wins by a command";
    EXPECT_EQ(EndPin(script, "won"), 1);
    EXPECT_EQ(EndPin(script, "inBonus"), 1);
    const long long used = EndPin(script, "used");
    ASSERT_GT(used, 0) << script << " pins no used time";
    EXPECT_LT(used, gold);
    EXPECT_GE(gold * 10, used * 12) << "gold under 1.2x the recording";
    // At most 3x, 2x and 1.5x the recording in episodes 1, 2 and 3 (halves: 6, 4, 3).
    const long long halves = c.episode == 1 ? 6 : c.episode == 2 ? 4 : 3;
    EXPECT_LE(2 * gold, used * halves) << "gold over the episode's bound";
    const std::string tasks = folder + "/task.ini";
    const size_t taskCount = SectionsOf(tasks.c_str()).size();
    EXPECT_GE(taskCount, 2u);
    EXPECT_LE(taskCount, 6u);
    bool clothes = false;
    for (const std::string& task : SectionsOf(tasks.c_str())) {
      clothes = clothes || (Key(tasks.c_str(), task, "type") == "collectResource" &&
                            Key(tasks.c_str(), task, "resource") == "Clothes");
    }
    EXPECT_EQ(clothes, c.clothes) << tasks;
  }
}

// The lessons' recordings: each names its level, wins without the completing word and pins its
// win inside the gold time; the lessons keep their own clocks, silver at least twice gold.
TEST_F(LessonContent, EveryPinnedLessonIsWonInItsGoldTime) {
  for (const i32 level : {1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE("lesson " + std::to_string(level));
    const std::string balance = "data/maps/" + std::to_string(level) + "/balance.ini";
    const long long gold = iniGetInt(balance.c_str(), "Main", "tBonusTime", 0);
    EXPECT_GE(gold + iniGetInt(balance.c_str(), "Main", "tLevelTime", 0), 2 * gold);
    const std::string script = std::string(HV_TEST_DATA) + "/level/lesson" + std::to_string(level) + "_play.txt";
    std::ifstream in(script);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\nlevel " + std::to_string(level) + "\n"), std::string::npos) << script;
    EXPECT_EQ(text.find(" Complete"), std::string::npos) << script << " wins by a command";
    EXPECT_EQ(EndPin(script, "won"), 1);
    EXPECT_EQ(EndPin(script, "inBonus"), 1);
    const long long used = EndPin(script, "used");
    EXPECT_GT(used, 0) << script << " pins no used time";
    EXPECT_LT(used, gold);
  }
}

// Every level draws a ground picture: a "simple" ground section under every other section of its
// map, whose animation is registered with its picture.
TEST_F(LessonContent, EveryLevelLaysItsGroundUnderItsObjects) {
  std::vector<i32> levels = {1, 2, 3, 4, 5, 6, 7, 8};
  for (const cCampaignLevel& c : kCampaignLevels) levels.push_back(c.level);
  for (const i32 level : levels) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string map = "data/maps/" + std::to_string(level) + "/map.ini";
    cIniSectionList sections;
    sections.Load(map.c_str());
    std::string ground;
    i32 groundLayer = 0, lowestOther = 1 << 30;
    for (i32 i = 0; i < sections.Count(); ++i) {
      const char* file = sections.SourceFile(i);
      const std::string section = sections.Name(i);
      if (Key(file, section, "type").empty()) continue;
      const i32 layer = iniGetInt(file, section.c_str(), "layer", 0);
      if (ground.empty() && Key(file, section, "type") == "simple" && Key(file, section, "subType") == "ground") {
        ground = Key(file, section, "anim0");
        groundLayer = layer;
      } else {
        lowestOther = std::min(lowestOther, layer);
      }
    }
    ASSERT_FALSE(ground.empty()) << map << " draws no ground";
    ExpectAnimation(ground, map);
    EXPECT_LT(groundLayer, lowestOther) << map << ": the ground covers an object";
  }
}

// What the rules keyed to a lesson's number need on its map: the upgrade of tip 10, the rain and
// the breakable building of tip 11 (mended in the recording), the vegetable field of the pouring
// row and the boat of the boat row; "key" is a key the section holds at 1 or more.
struct cLevelKeyedPiece {
  i32 level;
  const char* type;
  const char* subType;  // "" for any
  const char* key;      // nullptr for none
  bool ordered;         // the lesson's recording orders that section (or one of its icons)
};
constexpr cLevelKeyedPiece kLevelKeyedPieces[] = {
    {3, "building", "", "upgradeLevelMax", true}, {4, "fx", "rain", nullptr, false},
    {4, "building", "", "isBreak", true},         {6, "vegetableField", "", "stageMax", true},
    {8, "boat", "", nullptr, false},
};

TEST_F(LessonContent, EachLessonHoldsWhatTheRulesKeyedToItsNumberPlay) {
  for (const cLevelKeyedPiece& piece : kLevelKeyedPieces) {
    SCOPED_TRACE("lesson " + std::to_string(piece.level) + ": " + piece.type + " " + piece.subType);
    const std::string map = "data/maps/" + std::to_string(piece.level) + "/map.ini";
    const std::string script = std::string(HV_TEST_DATA) + "/level/lesson" + std::to_string(piece.level) + "_play.txt";
    std::ifstream in(script);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    cIniSectionList sections;
    sections.Load(map.c_str());
    bool found = false;
    for (i32 i = 0; i < sections.Count() && !found; ++i) {
      const char* file = sections.SourceFile(i);
      const std::string section = sections.Name(i);
      if (Key(file, section, "type") != piece.type) continue;
      if (piece.subType[0] != '\0' && Key(file, section, "subType") != piece.subType) continue;
      if (piece.key != nullptr && iniGetInt(file, section.c_str(), piece.key, 0) < 1) continue;
      const bool ordered = text.find(" Operate " + section + " ") != std::string::npos ||
                           text.find(" Operate " + section + "/") != std::string::npos;
      found = ordered || !piece.ordered;
    }
    EXPECT_TRUE(found) << map << " holds none" << (piece.ordered ? " that " + script + " orders" : "");
  }
  i32 strikeChance = 0;
  for (i32 n = 1; n <= 5; ++n) {
    const std::string key = "iBuildingBrokenOnThunder" + std::to_string(n);
    strikeChance += iniGetInt("data/maps/4/balance.ini", "Main", key.c_str(), 0);
  }
  EXPECT_GT(strikeChance, 0) << "lesson 4's rain brings no lightning";
}

// An episode that ends on a vehicle: its last level's last task (the highest order) builds it,
// and the map holds the vehicle and the factory that builds it.
struct cVehicleEnding {
  i32 level;
  const char* task;
  const char* vehicle;
};
constexpr cVehicleEnding kVehicleEndings[] = {
    {20, "sledge", "sledge"},
    {30, "ship", "ship"},
};

TEST_F(LessonContent, AnEpisodeThatEndsOnAVehicleHasItsTaskLast) {
  for (const cVehicleEnding& e : kVehicleEndings) {
    SCOPED_TRACE("level " + std::to_string(e.level));
    const std::string folder = "data/maps/" + std::to_string(e.level);
    const std::string tasks = folder + "/task.ini";
    std::string last;
    i32 lastOrder = -1;
    for (const std::string& task : SectionsOf(tasks.c_str())) {
      const i32 order = iniGetInt(tasks.c_str(), task.c_str(), "order", 0);
      if (order > lastOrder) {
        lastOrder = order;
        last = Key(tasks.c_str(), task, "type");
      }
    }
    EXPECT_EQ(last, e.task) << tasks;
    cIniSectionList sections;
    sections.Load((folder + "/map.ini").c_str());
    bool vehicle = false, factory = false;
    for (i32 i = 0; i < sections.Count(); ++i) {
      const char* file = sections.SourceFile(i);
      vehicle = vehicle || Key(file, sections.Name(i), "type") == e.vehicle;
      factory = factory || Key(file, sections.Name(i), "subType") == "factory";
    }
    EXPECT_TRUE(vehicle) << folder << " has no " << e.vehicle;
    EXPECT_TRUE(factory) << folder << " has no factory to build it";
  }
}

TEST_F(LessonContent, TheStrikeCarriersOfTheEffectsFileAreBuiltWithTheirPictures) {
  for (const char* section : {"Thunder", "Meteor"}) {
    SCOPED_TRACE(section);
    ExpectObjectSection("data/fx/fx.ini", section);
  }
  EXPECT_EQ(iniGetFloat("data/fx/fx.ini", "Meteor", "vel", 0.0f), 12.0f);
  EXPECT_EQ(Core::AnimationManager().Get("Fx_Lightning")->FrameCount(), 4);
}

TEST_F(LessonContent, TheLevelMusicAndTheEventSoundsAreThere) {
  const std::set<std::string> music = SectionsOf("data/snd/music.ini");
  for (const char* track : {"music1", "music2", "music3", "music4", "OnLevelDone"}) {
    ASSERT_TRUE(music.count(track) == 1) << track;
    EXPECT_TRUE(fileExists(Key("data/snd/music.ini", track, "name").c_str())) << track;
  }
  for (const std::string& sound : SectionsOf("data/snd/gameSounds.ini")) {
    const std::string file = Key("data/snd/gameSounds.ini", sound, "name");
    if (!file.empty()) {
      EXPECT_TRUE(fileExists(file.c_str())) << sound;
    }
  }
}

}  // namespace
