/*
 * Covers the user folder and the ini files kept in it: the game profile, the player profiles and
 * the scores. Creating the folder depends on the working directory and the environment, so that
 * test runs in a child process and reports through its exit status. The profile tests point the
 * user folder at a temporary directory instead. They clear the ini cache and the current player
 * around each test, because both outlive a single test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/sys/ini.h"
#include "engine/sys/user.h"
#include "support/temp_dir.h"

namespace {

using testsupport::readFile;

TEST(UserFolder, NameRule) {
  // Each character that may not stand in a folder name turns into one space and runs are not
  // merged, so ": " in "Tom's Farm: Gold" leaves two spaces.
  struct Case { const char* configured; const char* expected; } cases[] = {
      {"Hearthvale", "Hearthvale"}, {"Tom's Farm: Gold", "Tom s Farm  Gold"}, {"a/b\\c.d", "a b c d"},
      {"Village 2", "Village 2"},   {"caf\xE9", "caf "},                       {"", ""}};
  for (auto c : cases) {
    char out[64];
    userFolderName(c.configured, out, sizeof out);
    EXPECT_STREQ(out, c.expected) << c.configured;
  }
  // Four bytes hold three characters and the terminator; the rest of the name is dropped.
  char small[4];
  userFolderName("abcdef", small, sizeof small);
  EXPECT_STREQ(small, "abc");
}

// What the child needs to run and to compare; the parent fills it in before starting the child.
struct FolderRun {
  std::string runFolder;
  std::string dataHome;
  std::string expected;
  i32 fullScreen;
  std::string name;
};

// A failed expectation in the child would not reach the parent's test result, so each check
// returns its own number and the parent prints the status.
int createFolderInChild(void* argument) {
  auto* run = static_cast<FolderRun*>(argument);
  // The game.ini written by the parent is found through the working directory. Changing it here,
  // like the environment below, leaves the test process as it was.
  if (chdir(run->runFolder.c_str()) != 0) return 2;
  setenv("XDG_DATA_HOME", run->dataHome.c_str(), 1);
  sysCreateUserFolder();
  if (run->expected != sysUserFolder()) return 3;
  i32 value = -1;
  // The value comes from game.ini and must arrive both as the return value and through the
  // pointer. A missing key gives 0.
  if (profGameGetInt("main", "FullScreen", &value) != run->fullScreen || value != run->fullScreen) return 5;
  profGameSetInt("main", "FullScreen", 7);
  // The output pointer may be null when the return value is enough.
  if (profGameGetInt("main", "FullScreen", nullptr) != 7) return 6;
  // Seven characters fit beside the terminator, so "Hearth Vale" reads as "Hearth " with its
  // space.
  char name[8];
  profGameGetString("main", "name", name, sizeof name);
  if (run->name != name) return 7;
  userIniSetInt("profgame.ini", "main", "x", 5);
  // Eight units hold seven characters and the terminator, so the result is compared with the first
  // seven characters of the expected path. That path is long enough, since it has at least
  // "/share" after the temporary folder.
  wchar16 wide[8];
  sysGetUserFolder(wide, 8);
  std::u16string start(run->expected.begin(), run->expected.begin() + 7);
  return start == wide ? 0 : 4;
}

TEST(UserFolder, CreatedUnderTheDataHomeFromPathOrName) {
  // A path in game.ini wins over the name, an empty path falls back to the name, and with neither
  // the data home itself is the folder.
  struct Case { const char* gameIni; const char* folder; i32 fullScreen; const char* name; } cases[] = {
      {"[main]\r\nname=Hearth Vale\r\npath=Vale's: Saves\r\nFullScreen=1\r\n", "/share/Vale s  Saves", 1, "Hearth "},
      {"[main]\r\nname=Hearth Vale\r\npath=\r\n", "/share/Hearth Vale", 0, "Hearth "},
      {"[main]\r\n", "/share", 0, ""}};
  for (auto c : cases) {
    testsupport::TempDir dir;
    dir.write("game.ini", c.gameIni);
    FolderRun run{dir.path(), dir.file("share"), dir.path() + c.folder, c.fullScreen, c.name};
    int status = testsupport::runInChild(createFolderInChild, &run);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.folder << " " << status;
    // x was set after FullScreen yet stands above it, because a new key goes directly below its
    // section line. The path and name of game.ini are not copied.
    EXPECT_EQ(readFile(run.expected + "/profgame.ini"), "[main]\r\nx=5\r\nFullScreen=7\r\n") << c.folder;
  }
}

class Profile : public ::testing::Test {
protected:
  void SetUp() override {
    iniFreeAll();
    sysUseUserFolder(dir.file("user").c_str());
    // The current player is kept between tests, so one left selected would upset the test that
    // expects none.
    profDeletePlayer(profCurrentPlayer());
  }
  void TearDown() override {
    profDeletePlayer(profCurrentPlayer());
    iniFreeAll();
  }
  std::string profile() { return readFile(dir.file("user/profile.ini")); }
  testsupport::TempDir dir;
};

TEST_F(Profile, NothingWithoutAPlayer) {
  // 99 and 9.5 differ from the defaults passed below, so they prove that without a player the
  // reads write nothing at all, not even the default.
  i32 value = 99;
  float number = 9.5f;
  profGetInt("P", "level", &value, 0, 5, 1);
  profGetFloat("P", "music", &number, 0.0f, 1.0f, 0.5f);
  profSetInt("P", "level", 3);
  EXPECT_EQ(value, 99);
  EXPECT_EQ(number, 9.5f);
  EXPECT_FALSE(testsupport::fileExistsOnDisk(dir.file("user/profile.ini")));
  EXPECT_FALSE(profSelectPlayer(""));
  EXPECT_STREQ(profCurrentPlayer(), "");
}

TEST_F(Profile, SelectWritesTheNameAndReadsHonourTheRange) {
  ASSERT_TRUE(profSelectPlayer("P1"));
  EXPECT_EQ(profile(), "[P1]\r\nmain_name=P1\r\n");
  profSetInt("P1", "level", 7);
  profSetInt("P1", "good", 4);
  profSetFloat("P1", "music", 0.25f);
  profSetString("P1", "empty", "");
  // A value outside the range is replaced by the default and not clamped: level holds 7, the range
  // is 0 to 5, and the result is 2, not 5. An empty value counts as missing.
  struct Case { const char* key; i32 expected; } cases[] = {{"level", 2}, {"good", 4}, {"missing", 2}, {"empty", 2}};
  for (auto c : cases) {
    i32 value = -1;
    profGetInt("P1", c.key, &value, 0, 5, 2);
    EXPECT_EQ(value, c.expected) << c.key;
  }
  float number = -1.0f;
  profGetFloat("P1", "music", &number, 0.0f, 1.0f, 0.7f);
  EXPECT_FLOAT_EQ(number, 0.25f);
  // The stored level of 7 lies above 1.0, so the float read falls back too.
  profGetFloat("P1", "level", &number, 0.0f, 1.0f, 0.7f);
  EXPECT_FLOAT_EQ(number, 0.7f);
}

// A stored number that is not a number within the range reads as the default; NaN compares
// false with both bounds and must not slip through.
TEST_F(Profile, FloatsOutsideTheRangeOrNotANumberGiveTheDefault) {
  ASSERT_TRUE(profSelectPlayer("P1"));
  // Both bounds belong to the range: 0 and 1 are returned as stored, while -0.5 and 1.01 give 0.7.
  struct Case {
    const char* stored;
    float expected;
  } cases[] = {{"-nan", 0.7f}, {"nan", 0.7f},  {"NAN(1)", 0.7f}, {"inf", 0.7f}, {"-inf", 0.7f}, {"1e400", 0.7f},
               {"-0.5", 0.7f}, {"1.01", 0.7f}, {"0", 0.0f},      {"1", 1.0f},   {"0.25", 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    profSetString("P1", "music", c.stored);
    float number = -1.0f;
    profGetFloat("P1", "music", &number, 0.0f, 1.0f, 0.7f);
    EXPECT_EQ(number, c.expected);
  }
}

TEST_F(Profile, DeletingTheCurrentPlayerClearsIt) {
  profSelectPlayer("Other");
  // Selecting a second player keeps the first one's section, so there is something left for the
  // next delete to remove.
  profSelectPlayer("Me");
  profDeletePlayer("Other");
  EXPECT_STREQ(profCurrentPlayer(), "Me");
  EXPECT_EQ(profile(), "[Me]\r\nmain_name=Me\r\n");
  profDeletePlayer("Me");
  EXPECT_STREQ(profCurrentPlayer(), "");
  EXPECT_EQ(profile(), "");
}

TEST_F(Profile, ProfGameAndScoresLiveInTheUserFolder) {
  i32 value = -1;
  // A missing key overwrites the -1 with 0, unlike the player reads, which take a default from the
  // caller.
  EXPECT_EQ(profGameGetInt("main", "NoSuchKey", &value), 0);
  EXPECT_EQ(value, 0);
  profGameSetInt("main", "FullScreen", 1);
  EXPECT_EQ(profGameGetInt("main", "FullScreen", &value), 1);
  profGameSetString("Players", "player1", "Ann");
  // Exactly the three letters of the name and the terminator.
  char name[4];
  profGameGetString("Players", "player1", name, sizeof name);
  EXPECT_STREQ(name, "Ann");
  EXPECT_EQ(readFile(dir.file("user/profgame.ini")), "[main]\r\nFullScreen=1\r\n[Players]\r\nplayer1=Ann\r\n");

  scoresSetInt("Score", "0", 1200);
  // The first letter lies outside Latin-1, so the name must survive being stored and read back as
  // more than single bytes.
  scoresSetStringW("Name", "0", u"\u0141ucja");
  EXPECT_EQ(scoresGetInt("Score", "0", nullptr), 1200);
  // Three units and the terminator fit, which cuts the five-letter name after its third letter.
  wchar16 wide[4];
  scoresGetStringW("Name", "0", wide, 4);
  EXPECT_EQ(std::u16string(wide), u"\u0141uc");
  // The buffer still holds the previous name here, so an empty result shows that a missing key
  // clears it.
  scoresGetStringW("Name", "missing", wide, 4);
  EXPECT_EQ(std::u16string(wide), u"");
}

}  // namespace
