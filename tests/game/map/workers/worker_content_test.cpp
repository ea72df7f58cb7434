// The workers' sample content: both skins of data/person/persons.ini over data/animations.xml
// and the generated strips, the workers' and the refusal sounds, and the ill worker's hint.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "art/art_files.h"
#include "engine/sys/ini.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/util/name_hash.h"
#include "game/map/workers/person.h"
#include "support/temp_dir.h"
#include "test_paths.h"
#include "tests/game/core/anim/anim_fixture.h"

#ifdef HV_ARTGEN

namespace {

const std::string kContent = HV_CONTENT_DIR;

// The buffer receives the section names one after another, each closed by a zero, and an empty
// name ends the list. It starts zeroed and its last byte is withheld from the call, so the walk
// finds an end even when the list fills it. For "A" and "BC" the pointer moves on by 2, then by 3.
std::set<std::string> SectionsOf(const std::string& file) {
  std::vector<char> buffer(1 << 16, '\0');
  iniGetSections(file.c_str(), buffer.data(), static_cast<int>(buffer.size()) - 1);
  std::set<std::string> names;
  for (const char* p = buffer.data(); *p != '\0'; p += std::strlen(p) + 1) names.insert(p);
  return names;
}

class WorkerContent : public ::testing::Test {
protected:
  testsupport::TempDir dir;
  animtest::FakeSpriteLayer sprites;
  Core::cAnimationManager& registry = Core::AnimationManager();
  std::string data;

  void SetUp() override {
    Core::SetAnimationSpriteLayer(&sprites);
    data = dir.file("data");
    // A failed assertion here skips the test body, but TearDown still runs.
    ASSERT_EQ(arttest::runArtgen(data), 0);
    std::string xml = testsupport::readFile(kContent + "/animations.xml");
    // Turns the file's relative paths into paths under the temporary folder: the five characters
    // data/ after the quote give way to the generated folder. The search pattern starts with the
    // quote, which the inserted path follows, so a replaced path is not matched again.
    for (size_t at = xml.find("\"data/"); at != std::string::npos; at = xml.find("\"data/", at + 1))
      xml.replace(at + 1, 5, data + "/");
    ASSERT_TRUE(registry.Load(dir.write("animations.xml", xml).c_str()));
  }
  void TearDown() override {
    // The registry outlives this fixture, so it is emptied while the fake layer is still
    // installed; the layer itself is a member and dies with the fixture.
    registry.Clear();
    Core::SetAnimationSpriteLayer(nullptr);
  }
};

TEST_F(WorkerContent, BothSkinsNameAStripForEveryRowAndDirection) {
  const std::string persons = kContent + "/person/persons.ini";
  struct Case {
    const char* section;
    const char* group;
    i32 level;  // the level whose extra row is loaded too
  };
  for (const Case& c : {Case{"Worker1", "skin1", 6}, Case{"Worker2", "skin2", 8}}) {
    SCOPED_TRACE(c.section);
    Map::cPerson worker;
    worker.LoadAnimsIni(persons.c_str(), c.section);
    worker.LoadActionRow(persons.c_str(), c.section, Map::ActionPour);
    worker.LoadActionRow(persons.c_str(), c.section, Map::ActionBoat);
    std::set<u32> moves;
    for (i32 row = Map::ActionStay; row <= Map::ActionPutOutFire; ++row) {
      for (i32 d = 0; d < Map::kWorkerDirections; ++d) {
        const cAnimation& a = worker.Anim(row, d);
        // A zero key means the row names no animation for this direction; the assertion stops
        // before it is used for a lookup.
        ASSERT_NE(a.idKey, 0u) << Map::WorkerRowPrefix(row) << " " << d;
        const i32 index = registry.FindIndex(a.idKey);
        const Core::cAnimationRecord& record = registry.Record(index);
        EXPECT_EQ(record.group, c.group) << record.id;
        // Each frame must last a whole number of milliseconds: a period of 800 with 4 frames gives
        // 200.
        EXPECT_EQ(a.Period() % a.FrameCount(), 0) << record.id << ": the frames divide the period";
        std::unique_ptr<cFileImage> strip = arttest::decodeImage(record.path);
        ASSERT_NE(strip, nullptr) << record.path;
        // The frames are stacked downwards, so the strip's height must split evenly among them.
        EXPECT_EQ(strip->GetHeight() % a.FrameCount(), 0) << record.path;
        // The set drops repeated keys, so two directions sharing one walk animation would leave
        // fewer than eight.
        if (row == Map::ActionMove) moves.insert(a.idKey);
      }
    }
    EXPECT_EQ(moves.size(), 8u) << "eight directions of the walk";
    EXPECT_NE(worker.dust.idKey, 0u);
    EXPECT_NE(worker.dustOffsets[4], (Point{0, 0}));
    EXPECT_EQ(iniGetString(persons.c_str(), c.section, "type", ""), std::string("person"));
    EXPECT_EQ(iniGetString(persons.c_str(), c.section, "childScript", ""), std::string("data/person/icons.ini"));
  }
  for (const char* name : {"Object_Sign_Yes", "Object_Sign_No", "Dust"}) {
    const i32 index = registry.FindIndex(HashString(name));
    // A missing name gives a negative index, which must not reach Record below.
    ASSERT_GE(index, 0) << name;
    EXPECT_EQ(registry.Record(index).group, "always") << name;
    EXPECT_FALSE(registry.Record(index).prototype.Has(kAnimLoop)) << name << " shows once";
  }
}

// Needs no fixture, since it reads the content folder's own files and no generated art.
TEST(WorkerContentFiles, WorkerAndRefusalSoundsComeFromTheBank) {
  const std::set<std::string> bank = SectionsOf(kContent + "/snd/sounds.ini");
  struct Case {
    const char* file;
    const char* section;
    std::vector<i32> entries;
  };
  const Case cases[] = {
      {"/person/sounds.ini", "Collect", {0, 1}},
      {"/obstacles/sounds.ini", "CantDoOperation", {0}},
      {"/obstacles/sounds.ini", "canDoOperation", {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    cObjectSoundSet set;
    set.Load((kContent + c.file).c_str(), c.section);
    // Collects the filled slots in ascending order, so the comparison after the loop catches a
    // sound in an unexpected slot as well as a missing one.
    std::vector<i32> named;
    for (i32 i = 0; i < cObjectSoundSet::kEntries; ++i) {
      if (set.Entry(i).sound.empty()) continue;
      named.push_back(i);
      // The sound must be a section of the bank, and that section must have a name entry that is
      // not empty.
      EXPECT_TRUE(bank.count(set.Entry(i).sound)) << set.Entry(i).sound;
      const std::string file = iniGetString((kContent + "/snd/sounds.ini").c_str(), set.Entry(i).sound.c_str(), "name", "");
      EXPECT_FALSE(file.empty());
    }
    EXPECT_EQ(named, c.entries);
  }
  const wchar16* hint = iniGetKeyW((kContent + "/translation.ini").c_str(), Map::cPerson::kIllHint);
  // Stops on a missing hint, because a string cannot be built from a null pointer.
  ASSERT_NE(hint, nullptr);
  EXPECT_GT(std::u16string(hint).size(), 0u);
}

}  // namespace

#endif
