/*
 * Loads the three shipped sound scripts into one library and checks that a list of sounds from
 * them can be found, has the expected category and is loud enough to hear.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/sys/ini.h"
#include "snd/snd_support.h"
#include "test_paths.h"

namespace {

using sndtest::SoundLibrary;

std::string content(const char* name) { return std::string(HV_CONTENT_DIR) + "/snd/" + name; }

// Every listed sound exists and is audible at level 1.
void expectAudible(const std::vector<const char*>& names, int category) {
  for (const char* name : names) {
    cSound* sound = sndFind(name);
    // Ends the helper at the first missing name, since the checks below dereference the record.
    ASSERT_TRUE(sound) << name;
    EXPECT_EQ(sound->category(), category) << name;
    for (int i = 0; i < sound->variantCount(); ++i) {
      const cSoundVariant& v = sound->variants[static_cast<size_t>(i)];
      EXPECT_GT(v.maxvolume, 0.01f) << name;
      // rfind with position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(v.fileName.rfind("data/snd/", 0), 0u) << name;
    }
  }
}

// All scripts are loaded before the first lookup, and their records stay in the library side by
// side. Category 0 holds the effects and category 1 the music.
TEST_F(SoundLibrary, SampleScriptsNameTheGamesSounds) {
  sndLoadScript(content("sounds.ini").c_str());
  sndLoadScript(content("gameSounds.ini").c_str());
  sndLoadScript(content("music.ini").c_str());
  expectAudible({"menu_click", "StatisticsCount", "StatisticsSeal", "ShowQuest", "WorkerJoy", "BuildingFire",
                 "FireWorksBoom", "rain", "CantDoOperation"},
                0);
  expectAudible({"TaskCompleted", "AllTasksCompleted", "LevelClock", "GameOver", "PutOutFire", "ObjectPlanUpgrade",
                 "ObjectUpgraded", "ObjectBroken", "Lightning", "MeteorStart", "WorkerWarm", "WorkerOut", "LevelStart",
                 "PickBonus", "ShopBuild"},
                0);
  expectAudible({"menu", "music1", "music2", "music3", "music4", "OnLevelDone"}, 1);
  EXPECT_EQ(sndFind("menu_click")->variantCount(), 2);
  EXPECT_TRUE(sndFind("menu")->loops());
  const std::string sounds = content("sounds.ini");
  // The fallback of 0 fails the comparison, so a missing key is caught as well as a value that is
  // too small.
  EXPECT_GT(iniGetFloat(sounds.c_str(), "main", "defaultSoundVolume", 0.0f), 0.01f);
  EXPECT_GT(iniGetFloat(sounds.c_str(), "main", "defaultMusicVolume", 0.0f), 0.01f);
  EXPECT_GT(iniGetFloat(sounds.c_str(), "main", "pan_factor", 0.0f), 0.0f);
}

}  // namespace
