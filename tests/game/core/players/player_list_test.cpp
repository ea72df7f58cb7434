#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "engine/sys/ini.h"
#include "engine/sys/user.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/players/player_list.h"
#include "game/core/players/score_table.h"
#include "platform/fs.h"
#include "tests/game/core/players/user_folder_fixture.h"
#include "support/temp_dir.h"

using playertest::UserFolderTest;
using PlayerListFiles = UserFolderTest;

namespace {

std::u16string nameOf(const cPlayerList& list, i32 i) { return std::u16string(list.GetName(i).text); }

std::vector<std::u16string> namesOf(const cPlayerList& list) {
  std::vector<std::u16string> names;
  for (i32 i = 0; i < list.Count(); ++i) names.push_back(nameOf(list, i));
  return names;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(PlayerList, AddRefusesBadAndRepeatedNames) {
  cPlayerList list;
  struct Case {
    const char16_t* name;
    bool added;
  } cases[] = {
      {u"Ann", true},       {u"Ann", false},       {u"ANN", false},      {u"aNn", false},
      {u"Bob", true},       {u"", false},          {nullptr, false},     {u"NineChars", false},
      {u"Eight888", true},  {u"Tab\t", false},     {u"\u0141ucja", false}, {u"[x]", false},
      {u" Lead", false},    {u"\"Q", false},       {u"J\u00fcrgen", true},
  };
  i32 expected = 0;
  for (const Case& c : cases) {
    list.Add(c.name);
    expected += c.added ? 1 : 0;
    EXPECT_EQ(list.Count(), expected) << (c.name ? std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)) : "null");
  }
  EXPECT_EQ(list.Find(u"Ann"), 0);
  EXPECT_EQ(list.Find(u"ann"), -1);  // finding stays exact
  EXPECT_EQ(list.Find(u"NineChars"), -1);
  EXPECT_EQ(list.Find(nullptr), -1);
  EXPECT_EQ(list.CurrentIndex(), -1);  // adding selects nobody
  for (const char16_t* more : {u"P5", u"P6", u"P7", u"P8", u"P9"}) list.Add(more);
  EXPECT_EQ(list.Count(), kPlayerListMax);
  EXPECT_EQ(list.Find(u"P9"), -1);
  EXPECT_EQ(list.GetName(8).length, 0);
  EXPECT_EQ(list.GetName(-1).length, 0);
}

TEST_F(PlayerListFiles, SelectWritesTheProfileKeysAndSaveTheList) {
  cPlayerList list;
  list.Add(u"P1");
  list.Add(u"Kim");
  list.Select(0);
  EXPECT_EQ(list.CurrentIndex(), 0);
  EXPECT_STREQ(profCurrentPlayer(), "P1");
  list.Profile().level = 5;
  list.Profile().SetTime(3, 93);
  list.Save();
  const std::string profile = readUserFile("profile.ini");
  EXPECT_TRUE(contains(profile, "[P1]")) << profile;
  EXPECT_TRUE(contains(profile, "P1_version=0")) << profile;
  EXPECT_TRUE(contains(profile, "P1_level=5")) << profile;
  EXPECT_TRUE(contains(profile, "P1_time_level3=93")) << profile;
  EXPECT_TRUE(contains(profile, "P1_scores_level31=0")) << profile;
  EXPECT_TRUE(contains(profile, "P1_achiv22=0")) << profile;
  EXPECT_FALSE(contains(profile, "[Kim]"));
  // Written by temporary file and rename: nothing else is left in the folder.
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(sysUserFolder())) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"profgame.ini", "profile.ini"}));
  i32 value = -5;
  EXPECT_EQ(profGameGetInt("Players", "amount", &value), 2);
  EXPECT_EQ(profGameGetInt("Players", "current", &value), 0);
  char name[64];
  profGameGetString("Players", "player2", name, sizeof name);
  EXPECT_STREQ(name, "Kim");

  // Choosing the other player saves the first one's progress and starts the second fresh.
  list.Profile().level = 6;
  list.SelectByName(u"Kim");
  EXPECT_EQ(list.CurrentIndex(), 1);
  EXPECT_EQ(list.Profile().level, 1);
  EXPECT_EQ(list.Profile().GetTime(3), 0);
  list.SelectByName(u"P1");
  EXPECT_EQ(list.Profile().level, 6);
  EXPECT_EQ(list.Profile().GetTime(3), 93);
  list.SelectByName(u"Nobody");
  EXPECT_EQ(list.CurrentIndex(), 0);
}

namespace {

int saveTwoPlayers(void*) {
  cPlayerList list;
  list.Add(u"Ann");
  list.Add(u"Bob");
  list.Select(1);
  list.Profile().level = 7;
  list.Profile().levelMax = 9;
  list.Save();
  return 0;
}

int checkRestart(void*) {
  cPlayerList list;
  list.Load();
  if (list.Count() != 2) return 10;
  if (list.CurrentIndex() != 1) return 11;
  if (list.GetName(1).length != 3 || list.GetName(1).text[0] != u'B') return 12;
  if (list.Profile().level != 7 || list.Profile().levelMax != 9) return 13;
  return 0;
}

}  // namespace

TEST_F(PlayerListFiles, CurrentPlayerSurvivesARestart) {
  int status = testsupport::runInChild(saveTwoPlayers, nullptr);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  status = testsupport::runInChild(checkRestart, nullptr);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed check " << WEXITSTATUS(status);
}

TEST_F(PlayerListFiles, HandEditedPlayerFileLoadsSafely) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::u16string> names;
    i32 current;
  } cases[] = {
      {"too many, long, repeated",
       "[Players]\r\namount=12\r\nplayer1=Ann\r\nplayer2=ann\r\nplayer3=AVeryLongPlayerName\r\nplayer4=Bob\r\n"
       "player5=Ann\r\nplayer6=C\r\nplayer7=D\r\nplayer8=E\r\nplayer9=F\r\nplayer10=G\r\ncurrent=4\r\n",
       {u"Ann", u"Bob", u"C", u"D", u"E"},
       0},
      {"huge amount, current past the list", "[Players]\r\namount=2000000000\r\nplayer1=Zed\r\ncurrent=7\r\n", {u"Zed"}, -1},
      {"current of a skipped long name", "[Players]\r\namount=2\r\nplayer1=Ann\r\nplayer2=123456789\r\ncurrent=1\r\n",
       {u"Ann"}, -1},
      {"negative amount", "[Players]\r\namount=-3\r\nplayer1=Ann\r\ncurrent=0\r\n", {}, -1},
      {"no current key selects the first", "[Players]\r\namount=1\r\nplayer1=Ann\r\n", {u"Ann"}, 0},
      {"current -1", "[Players]\r\namount=1\r\nplayer1=Ann\r\ncurrent=-1\r\n", {u"Ann"}, -1},
  };
  for (const Case& c : cases) {
    writeUserFile("profgame.ini", c.file);
    cPlayerList list;
    list.Load();
    EXPECT_EQ(namesOf(list), c.names) << c.what;
    EXPECT_EQ(list.CurrentIndex(), c.current) << c.what;
  }
}

TEST_F(PlayerListFiles, DeleteMovesTheCurrentPlayer) {
  struct Case {
    i32 current, deleted;
    i32 expectedCurrent;
    std::u16string expectedName;
  } cases[] = {
      {1, 1, 0, u"A"},   // the current one, not first: the one before it
      {0, 0, 0, u"B"},   // the current first: the one that moved up
      {2, 0, 1, u"C"},   // one before the current: same player, index one less
      {0, 2, 0, u"A"},   // one after the current: nothing changes
      {1, 5, 1, u"B"},   // bad index: nothing
  };
  for (const Case& c : cases) {
    iniFreeAll();
    std::remove(userFile("profile.ini").c_str());
    cPlayerList list;
    for (const char16_t* name : {u"A", u"B", u"C"}) list.Add(name);
    // Each player's stored level is its index + 10.
    for (i32 i = 0; i < 3; ++i) {
      list.Select(i);
      list.Profile().level = 10 + i;
    }
    list.Select(c.current);
    list.Profile().levelMax = 25;  // progress in memory only
    list.Delete(c.deleted);
    EXPECT_EQ(list.CurrentIndex(), c.expectedCurrent);
    EXPECT_EQ(nameOf(list, list.CurrentIndex()), c.expectedName);
    const i32 stored = c.expectedName[0] - u'A' + 10;
    EXPECT_EQ(list.Profile().level, stored) << "current " << c.current << " deleted " << c.deleted;
    if (c.current == c.deleted) {
      // The deleted player's progress in memory was written nowhere.
      EXPECT_FALSE(contains(readUserFile("profile.ini"), "levelMax=25"));
    }
  }
  cPlayerList one;
  one.Add(u"Solo");
  one.Select(0);
  one.Delete(0);
  EXPECT_EQ(one.Count(), 0);
  EXPECT_EQ(one.CurrentIndex(), -1);
}

// A deleted player's stored profile goes with it: a new player of that name starts afresh.
TEST_F(PlayerListFiles, ADeletedPlayersStoredProfileGoesWithIt) {
  cPlayerList list;
  EXPECT_TRUE(list.Add(u"Ann"));
  EXPECT_TRUE(list.Add(u"Bob"));
  EXPECT_FALSE(list.Add(u"bob"));
  list.Select(1);
  list.Profile().levelMax = 12;
  list.Select(0);  // Bob's progress is stored
  ASSERT_TRUE(contains(readUserFile("profile.ini"), "Bob_levelMax=12"));
  list.Delete(1);
  list.Delete(7);  // a bad index changes nothing
  EXPECT_EQ(list.Count(), 1);
  iniFreeAll();
  EXPECT_FALSE(contains(readUserFile("profile.ini"), "Bob_")) << readUserFile("profile.ini");
  EXPECT_TRUE(list.Add(u"Bob"));
  list.Select(1);
  EXPECT_EQ(list.Profile().levelMax, 1);
}

// Keys set together are saved together: each file of an operation is replaced once.
TEST_F(PlayerListFiles, EachOperationSavesEachFileOnce) {
  cPlayerList list;
  list.Add(u"Ann");
  list.Add(u"Bob");
  list.Select(0);
  struct Case {
    const char* what;
    std::function<void()> operation;
    std::uint64_t files;
  };
  const Case cases[] = {
      {"player list save", [&] { list.Save(); }, 2},
      {"select another player", [&] { list.Select(1); }, 1},
      {"profile save", [&] { list.Profile().Save("Bob"); }, 1},
      {"achievements save", [&] { list.Profile().SaveAchievements("Bob"); }, 1},
      {"high scores save",
       [&] {
         cHighScores scores;
         scores.LoadDefaults(home_->write("defaults.ini", "[Score0]\nname=Ann\nvalue=9\n[Score1]\nname=Bob\n").c_str());
         scores.Save();
       },
       1},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = plat::fsReplacedFiles();
    c.operation();
    EXPECT_EQ(plat::fsReplacedFiles() - before, c.files) << c.what;
  }
  iniFreeAll();
  EXPECT_NE(readUserFile("profile.ini").find("Bob_level=1"), std::string::npos);
}

namespace {

// Loads and saves the player list with the run folder as the current one, where gerr.log is.
int loadAndSaveIn(void* folder) {
  if (chdir(static_cast<const char*>(folder)) != 0) return 2;
  cPlayerList list;
  list.Load();
  list.Save();
  iniFreeAll();
  return 0;
}

}  // namespace

// A profile.ini the ini reader takes nothing from is kept beside it as profile.ini.bad (the
// newest bad one only) and logged with its path; the players start from defaults in a new
// file. A first start (no file), an empty file and a readable one are left as they are.
TEST_F(PlayerListFiles, AnUnreadableProfileIsKeptBesideTheNewOneAndLogged) {
  const std::string players = "[Players]\r\namount=1\r\nplayer1=Ann\r\ncurrent=0\r\n";
  const std::string readable = "[Ann]\r\nAnn_version=0\r\nAnn_levelMax=5\r\n";
  const char noise[] = "\x8f\x00\x13\xfe garbage \x01\x02\n\x7f";
  const std::string binary(noise, sizeof noise - 1);
  struct Case {
    const char* what;
    const char* profile;  // null: no file
    std::string bytes;
    bool keptAside;
  } cases[] = {
      {"binary bytes", "x", binary, true},
      {"text without a section", "x", "Ann_levelMax=5\r\nAnn_level=3\r\n", true},
      {"UTF-16 noise", "x", std::string("\xff\xfe\x01\xd8\x02\xd8", 6), true},
      {"no file", nullptr, "", false},
      {"an empty file", "x", "", false},
      {"a readable profile", "x", readable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir run;
    std::filesystem::remove(userFile("profile.ini"));
    std::filesystem::remove(userFile("profile.ini.bad"));
    writeUserFile("profgame.ini", players);
    if (c.profile != nullptr) writeUserFile("profile.ini", c.bytes);
    const int status = testsupport::runInChild(loadAndSaveIn, const_cast<char*>(run.path().c_str()));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string logFile = run.file("gerr.log");
    const std::string log = testsupport::fileExistsOnDisk(logFile) ? testsupport::readFile(logFile) : "";
    const std::string profile = readUserFile("profile.ini");
    EXPECT_TRUE(contains(profile, "[Ann]\r\n")) << profile;
    if (c.keptAside) {
      EXPECT_EQ(readUserFile("profile.ini.bad"), c.bytes);
      EXPECT_TRUE(contains(log, userFile("profile.ini") + " is unreadable")) << log;
      EXPECT_TRUE(contains(log, "kept as " + userFile("profile.ini.bad"))) << log;
      EXPECT_TRUE(contains(profile, "Ann_levelMax=1\r\n")) << profile;
      EXPECT_EQ(profile.rfind("[Ann]", 0), 0u) << "the new file holds nothing of the old one:\n" << profile;
    } else {
      EXPECT_FALSE(testsupport::fileExistsOnDisk(userFile("profile.ini.bad")));
      EXPECT_FALSE(contains(log, "profile.ini")) << log;
    }
    if (c.bytes == readable) {
      EXPECT_TRUE(contains(profile, "Ann_levelMax=5\r\n")) << profile;
    }
  }
}

TEST_F(PlayerListFiles, ANewerUnreadableProfileReplacesTheOlderCopy) {
  writeUserFile("profgame.ini", "[Players]\r\namount=1\r\nplayer1=Ann\r\ncurrent=0\r\n");
  testsupport::TempDir run;
  for (const std::string bytes : {"first \x01 garbage", "second \x02 garbage"}) {
    SCOPED_TRACE(bytes);
    writeUserFile("profile.ini", bytes);
    const int status = testsupport::runInChild(loadAndSaveIn, const_cast<char*>(run.path().c_str()));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readUserFile("profile.ini.bad"), bytes);
  }
}
