// Level 101 played by the level runner with a balance.ini of values a level cannot use: each is
// clamped to its range and noted in gerr.log, and the level starts, steps and ends as any other.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "test_paths.h"
#include "tools/levelrun/runner/level_check.h"
#include "tools/levelrun/runner/level_script.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevel = "101";

// The END line's value of the key; "" when there is none.
std::string EndValue(const std::string& trace, const std::string& key) {
  std::istringstream lines(trace);
  std::string value;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("END ", 0) != 0) continue;
    for (const levelrun::cPinnedField& f : levelrun::EndLineFields(line)) {
      if (f.key == key) value = f.value;
    }
  }
  return value;
}

// The stock's amount i of an END line's "stock=a,b,...".
i64 StockAt(const std::string& stock, int i) {
  std::istringstream amounts(stock);
  std::string amount;
  for (int k = 0; k <= i && std::getline(amounts, amount, ','); ++k) {
  }
  return std::stoll(amount);
}

// The shipped balance with each "key=value" line of changes put in place of the key's line.
std::string ChangedBalance(const std::vector<std::string>& changes) {
  std::string text = testsupport::readFile(std::string(HV_RUN_DIR) + "/dataTest/maps/" + kLevel + "/balance.ini");
  for (const std::string& change : changes) {
    const std::string key = change.substr(0, change.find('='));
    const std::regex line("(^|\n)" + key + "=[^\n]*");
    EXPECT_TRUE(std::regex_search(text, line)) << key;
    text = std::regex_replace(text, line, "$1" + change);
  }
  return text;
}

// A run folder whose test level has the balance text; the level's other files are the shipped ones.
void MakeLevelFolder(const testsupport::TempDir& dir, const std::string& balance) {
  const std::string folder = dir.file("run");
  levelrun::cCheckOptions options;
  options.content = HV_RUN_DIR;
  ASSERT_TRUE(levelrun::MakeRunFolder(options, folder, "balancerun-" + std::to_string(getpid())));
  const fs::path levels = fs::path(folder) / "dataTest";
  fs::remove(levels);
  const fs::path level = levels / "maps" / kLevel;
  fs::create_directories(level);
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(HV_RUN_DIR) / "dataTest" / "maps" / kLevel)) {
    if (entry.path().filename() != "balance.ini") fs::create_symlink(entry.path(), level / entry.path().filename());
  }
  dir.write(std::string("run/dataTest/maps/") + kLevel + "/balance.ini", balance);
}

TEST(LevelBalanceRun, ValuesOutOfRangeAreClampedNotedAndTheLevelRunsToItsEnd) {
  struct Case {
    const char* name;
    std::vector<std::string> changes;
    std::vector<std::string> notes;
    int stockIndex;  // -1: none checked
    i64 stock;       // at the end
  };
  const std::string where = std::string("dataTest/maps/") + kLevel + "/balance.ini ";
  const Case cases[] = {
      // The barn's upgrade at load adds one worker to the crew.
      {"the largest crew", {"Worker=50"}, {}, 0, 51},
      {"a crew of 100000", {"Worker=100000"}, {where + "[Resources] Worker: 100000 is outside 0..50; 50 is used"}, 0, 51},
      {"times past a day",
       {"tBonusTime=99999999999", "tLevelTime=2147483647", "tDarkTime=2147483647"},
       {where + "[Main] tBonusTime: 99999999999 is outside 0..86400000 ms; 86400000 is used",
        where + "[Main] tLevelTime: 2147483647 is outside 0..86400000 ms; 86400000 is used",
        where + "[Main] tDarkTime: 2147483647 is outside 0..86400000 ms; 86400000 is used"},
       -1, 0},
      {"negative times",
       {"tBonusTime=-5", "tLevelTime=-5"},
       {where + "[Main] tBonusTime: -5 is outside 0..86400000 ms; 0 is used",
        where + "[Main] tLevelTime: -5 is outside 0..86400000 ms; 0 is used"},
       -1, 0},
      // A skin the persons file has no workers of would leave the level without a crew.
      {"a skin without workers",
       {"iWorkersSkin=5"},
       {where + "[Main] iWorkersSkin: skin 5 has no section Worker6 in data/person/persons.ini: the first skin is used"},
       0, 3},
      {"the largest stock", {"Wood=2147483647"}, {where + "[Resources] Wood: 2147483647 is outside 0..1000000000; 1000000000 is used"}, 2,
       1000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const std::string folder = dir.file("run");
    MakeLevelFolder(dir, ChangedBalance(c.changes));
    const std::string script =
        dir.write("script.txt", std::string("level ") + kLevel + "\n0 Start\n500 Click 512 384 1\n2000 Complete\n");
    ASSERT_EQ(levelrun::RunProgramInFolder(
                  {HV_LEVELRUN, "run", "--script", script, "--mode", "record", "--trace", folder + "/trace.txt"}, folder),
              0);
    const std::string trace = testsupport::readFile(folder + "/trace.txt");
    EXPECT_EQ(EndValue(trace, "won"), "1") << "the level ran to its end";
    const i64 time = std::stoll(EndValue(trace, "time"));
    const i64 used = std::stoll(EndValue(trace, "used"));
    EXPECT_GE(time, 2000);
    EXPECT_GE(used, 0);
    EXPECT_LE(used, time);
    if (c.stockIndex >= 0) {
      EXPECT_EQ(StockAt(EndValue(trace, "stock"), c.stockIndex), c.stock);
    }
    const std::string log = testsupport::readFile(folder + "/gerr.log");
    for (const std::string& note : c.notes) EXPECT_NE(log.find(note), std::string::npos) << note << "\n" << log;
  }
}

}  // namespace
