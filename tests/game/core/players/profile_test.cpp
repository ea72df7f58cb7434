#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/sys/ini.h"
#include "engine/sys/sys.h"
#include "engine/sys/user.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/players/profile.h"
#include "tests/game/core/players/user_folder_fixture.h"

using playertest::UserFolderTest;

namespace {

std::vector<std::pair<float, i32>> gVolumes;
int gSwitchRequests = 0;

void recordVolume(float volume, i32 category) { gVolumes.emplace_back(volume, category); }
void recordSwitch() { ++gSwitchRequests; }

class PlayerProfileFiles : public UserFolderTest {
 protected:
  void SetUp() override {
    UserFolderTest::SetUp();
    gVolumes.clear();
    gSwitchRequests = 0;
    saved_ = GetProfileOutputs();
    SetProfileOutputs(cProfileOutputs{recordVolume, recordSwitch});
  }
  void TearDown() override {
    SetProfileOutputs(saved_);
    SetDebugSwitch(DebugSwitch::Game_Open_All_Levels, 0);
    UserFolderTest::TearDown();
  }

  cProfileOutputs saved_;
};

}  // namespace

TEST_F(PlayerProfileFiles, SavedSettingsAndProgressReadBack) {
  cPlayerProfile saved;
  saved.expert = 1;
  saved.level = 4;
  saved.levelMax = 12;
  saved.musicVolume = 0.25f;
  saved.soundVolume = 0.5f;
  saved.musicOn = 0;
  saved.tipsOn = 0;
  saved.SetScore(30, 123456);
  saved.SetPerfect(2, true);
  saved.SetTime(30, 1800);
  saved.SetTipsShown(1, true);
  saved.achievements[22] = 3;
  saved.Save("Ann");

  iniFreeAll();  // read from the file, not the cache
  cPlayerProfile loaded;
  loaded.Load("Ann");
  EXPECT_EQ(loaded.expert, 1);
  EXPECT_EQ(loaded.level, 4);
  EXPECT_EQ(loaded.levelMax, 12);
  EXPECT_FLOAT_EQ(loaded.musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(loaded.soundVolume, 0.5f);
  EXPECT_EQ(loaded.musicOn, 0);
  EXPECT_EQ(loaded.soundOn, 1);
  EXPECT_EQ(loaded.tipsOn, 0);
  EXPECT_EQ(loaded.GetScore(30), 123456);
  EXPECT_TRUE(loaded.GetPerfect(2));
  EXPECT_FALSE(loaded.GetPerfect(3));
  EXPECT_EQ(loaded.GetTime(30), 1800);
  EXPECT_TRUE(loaded.GetTipsShown(1));
  EXPECT_EQ(loaded.achievements[22], 3);
  EXPECT_EQ(loaded.fullScreen, sysIsFullScreen() & 1);
}

TEST_F(PlayerProfileFiles, StoredValuesOutOfRangeGiveDefaults) {
  writeUserFile("profile.ini",
                "[Ann]\r\nAnn_version=0\r\nAnn_level=45\r\nAnn_levelMax=0\r\nAnn_music=1.5\r\nAnn_sound=-0.5\r\n"
                "Ann_isMusic=2\r\nAnn_expert=-7\r\nAnn_scores_level2=2000000\r\nAnn_time_level1=-1048575\r\n"
                "Ann_perfect_level1=5\r\nAnn_tips3=9\r\n");
  cPlayerProfile p;
  p.Load("Ann");
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.levelMax, 1);
  EXPECT_FLOAT_EQ(p.musicVolume, 0.7f);
  EXPECT_FLOAT_EQ(p.soundVolume, 1.0f);
  EXPECT_EQ(p.musicOn, 1);
  EXPECT_EQ(p.expert, 1);
  EXPECT_EQ(p.GetScore(2), 0);
  EXPECT_EQ(p.GetTime(1), -1048575);
  EXPECT_TRUE(p.GetPerfect(1));
  EXPECT_EQ(p.tipsShown[2], 1);
}

// A volume that is not a number falls back to its default and is saved as that, like one too
// large to hold.
TEST_F(PlayerProfileFiles, VolumesThatAreNoNumberFallBackAndAreSavedAsTheDefault) {
  for (const char* stored : {"-nan", "nan", "1e400"}) {
    SCOPED_TRACE(stored);
    writeUserFile("profile.ini", std::string("[Ann]\r\nAnn_version=0\r\nAnn_music=") + stored + "\r\nAnn_sound=" +
                                     stored + "\r\n");
    cPlayerProfile p;
    p.Load("Ann");
    EXPECT_FLOAT_EQ(p.musicVolume, 0.7f);
    EXPECT_FLOAT_EQ(p.soundVolume, 1.0f);
    p.Save("Ann");
    iniFreeAll();
    const std::string text = readUserFile("profile.ini");
    EXPECT_NE(text.find("Ann_music=0.700000\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Ann_sound=1.000000\r\n"), std::string::npos) << text;
  }
}

TEST_F(PlayerProfileFiles, ForeignVersionStartsFresh) {
  writeUserFile("profile.ini", "[Ann]\r\nAnn_version=2\r\nAnn_level=9\r\n");
  cPlayerProfile p;
  p.Load("Ann");
  EXPECT_EQ(p.level, 1);
  cPlayerProfile untouched;
  untouched.level = 3;
  untouched.Load("");
  untouched.Load(nullptr);
  EXPECT_EQ(untouched.level, 3);
}

TEST_F(PlayerProfileFiles, MusicAndSoundSwitches) {
  cPlayerProfile p;
  p.musicVolume = 0.3f;
  p.SetMusicEnabled(false);
  EXPECT_EQ(p.musicOn, 0);
  EXPECT_FLOAT_EQ(p.musicVolume, 0.0f);
  p.SetMusicEnabled(true);
  EXPECT_EQ(p.musicOn, 1);
  EXPECT_FLOAT_EQ(p.musicVolume, 0.7f);
  p.soundVolume = 0.2f;
  p.SetSoundEnabled(true);  // already on: the volume stays
  EXPECT_FLOAT_EQ(p.soundVolume, 0.2f);
  p.SetSoundEnabled(false);
  p.SetSoundEnabled(true);
  EXPECT_FLOAT_EQ(p.soundVolume, 1.0f);
  const std::vector<std::pair<float, i32>> expected = {
      {0.0f, 1}, {0.7f, 1}, {0.7f, 1}, {0.2f, 0}, {0.0f, 0}, {1.0f, 0}, {1.0f, 0}};
  EXPECT_EQ(gVolumes, expected);
}

TEST_F(PlayerProfileFiles, ApplySetsVolumesFullScreenAndOpenLevels) {
  cPlayerProfile p;
  p.musicVolume = 0.4f;
  p.soundVolume = 0.6f;
  p.fullScreen = (sysIsFullScreen() & 1) ? 0 : 1;
  p.Apply();
  ASSERT_GE(gVolumes.size(), 2u);
  EXPECT_EQ(gVolumes[0], (std::pair<float, i32>{0.4f, 1}));
  EXPECT_EQ(gVolumes[1], (std::pair<float, i32>{0.6f, 0}));
  EXPECT_EQ(gSwitchRequests, 1);
  i32 stored = -1;
  EXPECT_EQ(profGameGetInt("main", "fullscreen", &stored), p.fullScreen);
  EXPECT_EQ(p.levelMax, 1);

  p.fullScreen = sysIsFullScreen() & 1;
  SetDebugSwitch(DebugSwitch::Game_Open_All_Levels, 1);
  p.Apply();
  EXPECT_EQ(gSwitchRequests, 1);
  EXPECT_EQ(p.levelMax, 30);
}

TEST(PlayerProfile, VolumesGoToTheSoundLibraryByDefault) {
  EXPECT_NE(GetProfileOutputs().setCategoryVolume, nullptr);
  EXPECT_EQ(GetProfileOutputs().requestFullscreenSwitch, nullptr);
  cPlayerProfile p;
  p.Apply();  // no sound device: only the stored category volumes change
}

TEST(PlayerProfile, LevelsOutsideTheThirtyAreNotStored) {
  cPlayerProfile p;
  for (i32 level : {0, 31, 100, -1}) {
    p.SetScore(level, 99);
    p.SetPerfect(level, true);
    p.SetTime(level, 99);
    p.SetTipsShown(level, true);
    EXPECT_EQ(p.GetScore(level), 0);
    EXPECT_FALSE(p.GetPerfect(level));
    EXPECT_EQ(p.GetTime(level), 0);
    EXPECT_FALSE(p.GetTipsShown(level));
  }
  cPlayerProfile fresh;
  EXPECT_EQ(std::memcmp(&p, &fresh, sizeof p), 0);
  p.SetScore(30, 5);
  EXPECT_EQ(p.scores[30], 5);
  p.SetTime(1, 7);
  EXPECT_EQ(p.times[0], 7);
}

TEST(PlayerProfile, ResetAsExpertKeepsTipsAndSettings) {
  cPlayerProfile p;
  p.level = 9;
  p.levelMax = 20;
  p.SetScore(5, 10);
  p.SetPerfect(5, true);
  p.SetTime(5, 10);
  p.achievements[0] = 4;
  p.SetTipsShown(5, true);
  p.musicVolume = 0.1f;
  p.ResetAsExpert();
  EXPECT_EQ(p.expert, 1);
  EXPECT_EQ(p.level, 1);
  EXPECT_EQ(p.levelMax, 1);
  EXPECT_EQ(p.GetScore(5), 0);
  EXPECT_FALSE(p.GetPerfect(5));
  EXPECT_EQ(p.GetTime(5), 0);
  EXPECT_EQ(p.achievements[0], 0);
  EXPECT_TRUE(p.GetTipsShown(5));
  EXPECT_FLOAT_EQ(p.musicVolume, 0.1f);
}

namespace {

constexpr const char* kStoredAtFive = "[Ann]\r\nAnn_version=0\r\nAnn_level=5\r\nAnn_levelMax=5\r\n";

// The stored level and levelMax, read back from the file.
std::pair<i32, i32> storedProgress() {
  iniFreeAll();
  cPlayerProfile back;
  back.Load("Ann");
  return {back.level, back.levelMax};
}

}  // namespace

// A test level changes the run's level (and raises levelMax for it), never the stored progress,
// whatever its number; nor does Game_Open_All_Levels.
TEST_F(PlayerProfileFiles, SwitchesNeverChangeTheStoredProgress) {
  for (i32 test : {3, 5, 7, 30, 31, 999, 101, -5, -1}) {
    SCOPED_TRACE(test);
    writeUserFile("profile.ini", kStoredAtFive);
    cPlayerProfile p;
    p.Load("Ann");
    p.PlayTestLevel(test);
    EXPECT_EQ(p.level, test);
    EXPECT_EQ(p.levelMax, test > 5 ? test : 5);
    p.Save("Ann");
    EXPECT_EQ(storedProgress(), (std::pair<i32, i32>{5, 5}));
  }
  writeUserFile("profile.ini", kStoredAtFive);
  SetDebugSwitch(DebugSwitch::Game_Open_All_Levels, 1);
  cPlayerProfile p;
  p.Load("Ann");
  p.Apply();
  p.PlayTestLevel(40);
  EXPECT_EQ(p.levelMax, 40);
  p.Save("Ann");
  EXPECT_EQ(storedProgress(), (std::pair<i32, i32>{5, 5}));
}

// Under a test level, winning a level 1 to 29 stores the next as current and reached; the levels
// past the thirty are the run's alone.
TEST_F(PlayerProfileFiles, AWonLevelIsStoredUnderATestLevel) {
  writeUserFile("profile.ini", kStoredAtFive);
  cPlayerProfile p;
  p.Load("Ann");
  p.PlayTestLevel(101);
  p.ReachLevel(102);
  p.SetCurrentLevel(102);
  p.Save("Ann");
  EXPECT_EQ(storedProgress(), (std::pair<i32, i32>{5, 5}));
  p.PlayTestLevel(2);
  p.ReachLevel(3);
  p.SetCurrentLevel(3);
  p.Save("Ann");
  EXPECT_EQ(storedProgress(), (std::pair<i32, i32>{3, 5}));
  p.PlayTestLevel(8);
  p.ReachLevel(9);
  p.SetCurrentLevel(9);
  EXPECT_EQ(p.levelMax, 102);
  p.Save("Ann");
  EXPECT_EQ(storedProgress(), (std::pair<i32, i32>{9, 9}));
}

// A level or levelMax outside 1..30, however it came about, is never written: the stored one stays.
TEST_F(PlayerProfileFiles, LevelsOutsideTheThirtyAreNeverWritten) {
  for (i32 bad : {0, 31, 999, -5, -1, 2147483647}) {
    SCOPED_TRACE(bad);
    writeUserFile("profile.ini", kStoredAtFive);
    cPlayerProfile p;
    p.Load("Ann");
    p.level = bad;
    p.levelMax = bad;
    p.Save("Ann");
    const std::string text = readUserFile("profile.ini");
    for (const char* key : {"Ann_level=", "Ann_levelMax="})
      EXPECT_EQ(text.find(key + std::to_string(bad) + "\r\n"), std::string::npos) << text;
    EXPECT_EQ(storedProgress(), (std::pair<i32, i32>{5, 5}));
  }
}
