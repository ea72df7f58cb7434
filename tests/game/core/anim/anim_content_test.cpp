// The sample content: data/animations.xml over the generated art, the saw mill's animation
// script and the object sound scripts, each name found where it points.
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "art/art_files.h"
#include "engine/sys/ini.h"
#include "game/core/anim/animation_set.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/util/name_hash.h"
#include "test_paths.h"
#include "tests/game/core/anim/anim_fixture.h"

#ifdef HV_ARTGEN

namespace {

// Checks the sample content against art generated afresh for each test. SetUp runs the art
// generator into the test's folder, points the paths of animations.xml there, loads the registry
// and installs a fake sound port that knows the names in sounds.ini. The tests then go through the
// registry's records, play the saw mill's states for a while and compare the sound scripts with
// that bank. The code is built only where HV_ARTGEN is defined.
const std::string kContent = HV_CONTENT_DIR;

std::set<std::string> SectionsOf(const std::string& file) {
  std::vector<char> buffer(1 << 16, '\0');
  // The names come back one after another, each ended by a zero, with an empty name closing the
  // list. Passing one byte less than the buffer holds keeps its last zero in place, so the loop
  // below stops.
  iniGetSections(file.c_str(), buffer.data(), static_cast<int>(buffer.size()) - 1);
  std::set<std::string> names;
  for (const char* p = buffer.data(); *p != '\0'; p += std::strlen(p) + 1) names.insert(p);
  return names;
}

class AnimationContent : public animtest::AnimDrawTest {
protected:
  std::string data;
  animtest::FakeSoundPort sounds;

  void SetUp() override {
    AnimDrawTest::SetUp();
    data = dir.file("data");
    // The pictures have to exist before the registry is loaded from paths that name them.
    ASSERT_EQ(arttest::runArtgen(data), 0);
    std::string xml = testsupport::readFile(kContent + "/animations.xml");
    ASSERT_FALSE(xml.empty());
    // Matching the opening quote limits the change to values that begin with data/. The
    // replacement starts after the quote and covers the 5 characters of data/, and the search goes
    // on past the quote, so a value already changed is not found there again.
    for (size_t at = xml.find("\"data/"); at != std::string::npos; at = xml.find("\"data/", at + 1))
      xml.replace(at + 1, 5, data + "/");
    ASSERT_TRUE(registry.Load(dir.write("animations.xml", xml).c_str()));
    const std::set<std::string> bank = SectionsOf(kContent + "/snd/sounds.ini");
    sounds.bank.assign(bank.begin(), bank.end());
    Core::SetAnimationSoundPort(&sounds);
  }
  void TearDown() override {
    // The port is a member of this fixture, and the global pointer to it must not outlive it.
    Core::SetAnimationSoundPort(nullptr);
    AnimDrawTest::TearDown();
  }
};

TEST_F(AnimationContent, EveryRecordGetsItsSpriteAndEveryFixedNameResolves) {
  // Guards the loops below, which would pass on an empty registry.
  ASSERT_GT(registry.Count(), 40);
  std::map<std::string, std::pair<i32, i32>> timingOfFile;
  for (i32 i = 0; i < registry.Count(); ++i) {
    const Core::cAnimationRecord& r = registry.Record(i);
    SCOPED_TRACE(r.id);
    ASSERT_NE(r.prototype.idKey, 0u);
    EXPECT_EQ(registry.FindIndex(r.prototype.idKey), i);  // no duplicate
    const cAnimation* a = registry.Get(r.id.c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->sprite, nullptr);
    EXPECT_GT(a->sprite->width, 0);
    const CSpriteExt* s = ext(a->sprite);
    // Catches a height lost to rounding: a strip of 100 px cut into 3 frames of 33 covers only 99.
    EXPECT_EQ(s->frameHeight * a->FrameCount(), s->imageRect[3]);  // the frames divide the strip
    const auto timing = std::make_pair(a->Period(), a->FrameCount());
    // The first record of a file stores its timing. For a later one emplace changes nothing and
    // returns the stored entry, which must be equal.
    auto [it, fresh] = timingOfFile.emplace(r.path, timing);
    EXPECT_TRUE(fresh || it->second == timing) << "a shared file with another timing: " << r.path;
  }
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(host->messages.empty()) << host->messages.front();
  const char* const fixed[] = {
      "Cursor_Normal", "ObjectHint_Arrow", "Medal_Bronze", "Medal_Silver", "Medal_Gold", "BuildDust",
      "Building_Frozen1", "Building_Frozen2", "Building_Meteor", "BonusEffectADD", "Dust", "Object_Sign_Yes",
      "Object_Sign_No", "OperationBar", "OperationBar_Full", "OperationBarGreen_Full", "GlobalTotem_Light",
      "Book_page_next", "Fx_Rain", "Fx_Snow", "Worker_Flying", "Water_Flying", "Wood_Flying", "Stone_Flying",
      "Grain_Flying", "Cotton_Flying", "CowMilk_Flying", "Honey_Flying", "MagicCrystals_Flying", "Herbs_Flying",
      "Clothes_Flying", "Fur_Flying"};
  for (const char* name : fixed) EXPECT_NE(registry.Get(name), nullptr) << name;
  std::set<std::string> groups;
  for (i32 i = 0; i < registry.Count(); ++i) groups.insert(registry.Record(i).group);
  // The sets must be equal, so a misspelt group fails as well as a missing one.
  EXPECT_EQ(groups, (std::set<std::string>{"", "always", "skin1", "skin2"}));
}

TEST_F(AnimationContent, TheSawMillScriptPlaysEveryStateWithSpritesAndKnownSounds) {
  const std::string script = kContent + "/buildings/anim/sawMill.ini";
  const char* const states[] = {"Idle", "WorkerOperation", "WorkerOperation2", "Fire", "FireDying", "WorkerJoy"};
  cAnimationSet set;
  // Every Load adds its state to the same set, which is why six are expected afterwards.
  for (const char* state : states) set.Load(script.c_str(), state);
  ASSERT_EQ(set.StateCount(), 6);
  for (i32 i = 0; i < set.LayerCount(); ++i) EXPECT_NE(set.Layer(i).anim.sprite, nullptr) << set.Layer(i).name;
  bool behind = false, scaled = false;
  for (i32 i = 0; i < set.LayerCount(); ++i) {
    behind = behind || set.Layer(i).layer < 0;
    scaled = scaled || set.Layer(i).xs != 1.0f;
  }
  // At least one layer must lie behind the building and one must be scaled, or the script would
  // leave those two cases untried.
  EXPECT_TRUE(behind && scaled);
  for (i32 s = 0; s < set.StateCount(); ++s)
    for (i32 t = 0; t < set.State(s).triggers.Count(); ++t) {
      EXPECT_NE(set.State(s).triggers[t].sound, nullptr);
      EXPECT_GT(set.State(s).triggers[t].maxPlays, 0);
    }
  set.Play("WorkerOperation", 0);
  // 64 steps of 25 ms make 1600 ms, the span in which the saw has to start 4 times and the hammer
  // 2.
  for (int i = 0; i < 64; ++i) set.Update(25);
  EXPECT_EQ(sounds.StartsOf("SawMillSaw"), 4);
  EXPECT_EQ(sounds.StartsOf("SawMillHammer"), 2);
  // The recorder counts from earlier on, so only the growth across the two draws is compared.
  const int before = rec->count("DrawPrimitive");
  set.DrawBack({300, 300}, false, 0, 0);
  set.DrawFront({300, 300}, false, 0, 0);
  EXPECT_GT(rec->count("DrawPrimitive"), before);
}

TEST_F(AnimationContent, ObjectSoundScriptsNameSoundsOfTheBank) {
  struct Case {
    const char* file;
    const char* section;
    std::vector<i32> entries;
  } cases[] = {
      {"/buildings/sounds.ini", "sawMill", {0, 1, 2}},
      {"/buildings/sounds.ini", "barn", {0, 1, 2}},
      {"/buildings/sounds.ini", "waterTower", {0, 1, 2}},
      {"/buildings/sounds.ini", "quarry", {0, 1, 2}},
      {"/obstacles/sounds.ini", "CantDoOperation", {0}},
      {"/obstacles/sounds.ini", "BonusWood", {0, 1}},
      {"/obstacles/sounds.ini", "BonusStone", {0, 1}},
      {"/obstacles/sounds.ini", "BonusWater", {0, 1}},
  };
  const std::set<std::string> bank(sounds.bank.begin(), sounds.bank.end());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    // A new set for every case, so no entry is left from the one before.
    cObjectSoundSet set;
    set.Load((kContent + c.file).c_str(), c.section);
    std::vector<i32> named;
    // Goes through every slot, not just the expected ones, so a sound in a wrong slot fails too: a
    // third one for BonusWood would give {0, 1, 2} instead of {0, 1}.
    for (i32 i = 0; i < cObjectSoundSet::kEntries; ++i) {
      if (set.Entry(i).sound.empty()) continue;
      named.push_back(i);
      EXPECT_TRUE(bank.count(set.Entry(i).sound)) << set.Entry(i).sound;
    }
    EXPECT_EQ(named, c.entries);
  }
}

}  // namespace

#endif
