/*
 * Reads switch files into the process-wide debug switches and checks the values by name and by
 * index. Every read replaces the whole set, so a test that reads a file needs nothing from the
 * tests before it. Indices outside 0..42 are accepted and give a null key and the value 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/debug/debug_switches.h"
#include "test_paths.h"

namespace {

std::string Fixture(const char* name) { return std::string(HV_TEST_DATA) + "/core/" + name; }

TEST(DebugSwitches, KeysAreSpelledAsTheDataFilesSpellThem) {
  EXPECT_STREQ(DebugSwitchKey(0), "Game_No_Binary_Load");
  EXPECT_STREQ(DebugSwitchKey(33), "Came_Map_Ignore_Path_Obstacles");
  EXPECT_STREQ(DebugSwitchKey(42), "Game_Show_Fps");
  EXPECT_EQ(DebugSwitchKey(43), nullptr);
  EXPECT_EQ(DebugSwitchKey(-1), nullptr);
}

TEST(DebugSwitches, ReadAndReplacedByALevelFile) {
  ReadDebugSwitches(Fixture("switches.ini").c_str());
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Game_Show_Fps), 1);
  // The number in the file is cut to 16 bits: 70000 - 65536 leaves 4464, while the small -3 below
  // keeps its sign.
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Game_Test_Level), 70000 % 65536);
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Game_Playback_Time), -3);
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Came_Map_Ignore_Path_Obstacles), 1);
  EXPECT_EQ(GetDebugSwitch(43), 0);
  EXPECT_EQ(GetDebugSwitch(-1), 0);
  // A level's file rewrites every switch: the ones it does not name become 0.
  ReadDebugSwitches(Fixture("level_test.ini").c_str());
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Game_Save), 1);
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Game_Show_Fps), 0);
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Game_Test_Level), 0);
}

// The shipped file starts at the logo and through the menus: every switch off.
TEST(DebugSwitches, TheShippedFileHasEverySwitchOffAndAMissingFileLeavesAllOff) {
  // A non-zero start proves that the read itself clears the switch; a 0 left by an earlier test
  // would prove nothing.
  SetDebugSwitch(DebugSwitch::Game_Rain, 7);
  ReadDebugSwitches((std::string(HV_CONTENT_DIR) + "/test.ini").c_str());
  for (i32 i = 0; i < kDebugSwitchCount; ++i) EXPECT_EQ(GetDebugSwitch(i), 0) << DebugSwitchKey(i);
  SetDebugSwitch(DebugSwitch::Game_Rain, 7);
  ReadDebugSwitches(Fixture("no_such_file.ini").c_str());
  EXPECT_EQ(GetDebugSwitch(DebugSwitch::Game_Rain), 0);
}

}  // namespace
