// The statistics window on a made-up result: the lines counted in turn, the won and lost
// pictures, the time line at 0, the resources seen, the seal, the skip and "StatisticsOK".
#include <gtest/gtest.h>

#include <memory>

#include "game/core/economy/level_result.h"
#include "game/core/util/random_lcg.h"
#include "game/ui/interface/level_statistics.h"
#include "tests/game/ui/interface/interface_fixture.h"

namespace interfacetest {
namespace {

using Interface::UILevelStatistics;

// Stands in for the root. An empty list means the window has not reported closing, which is how a
// skip is told from a close.
class Parent : public UIWnd {
public:
  int OnCommand(UIWnd* sender) override {
    commands.push_back(sender->GetSectionName());
    return 0;
  }
  std::vector<std::string> commands;
};

// The sections of the counted lines: captions and numbers, with a number alone for the resources.
const char* const kLines[] = {"TasksScore", "TasksScoreNum", "ResourcesScoreNum", "MileageScore", "MileageScoreNum",
                              "TimeScore",  "TimeScoreNum",  "LevelScore",        "LevelScoreNum", "TotalScore",
                              "TotalScoreNum"};

// Loads the window from a file made here and feeds it a fixed result. Time passes only through
// Steps, 25 ms an update, so the tests can count updates to find when a state changes.
class Statistics : public InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    CreateResourceNameTable();
    std::string file = "[Main]\nx=0\ny=0\nxs=1024\nys=768\n[ResourcesBox]\ntype=box\nx=0\ny=0\nys=10\n";
    for (const char* n : kLines) file += TextSection(n);
    for (const char* n : {"Level", "LevelNum", "Level2", "LevelNum2", "Completed", "PlayerName", "PlayerNamePad",
                          "Title", "NamePad", "Back", "GoldSealStar", "SilverSealStar"})
      file += TextSection(n);
    for (const char* n : {"Worker", "Water", "Wood", "Stone", "Honey"}) file += SpriteSection(n);
    // The extra stage=1 follows directly on the sprite's text and so belongs to the StatisticsOK
    // section.
    if (withOk) file += SpriteSection("StatisticsOK", 500, 700, 40, 20) + "stage=1\n";
    file += "[GoldSeal]\nignore=" + solid("gold.tga", 20, 20, 0xE0C040) + "\n[SilverSeal]\nignore=" +
            solid("silver.tga", 20, 20, 0xC0C0C0) + "\n[Seal]\nstartX=100\nstartY=100\nx=300\ny=200\n";
    write(UILevelStatistics::kFile, file);
    stats = new UILevelStatistics;
    stats->LoadFromIni(UILevelStatistics::kFile, "Main");
    stats->SetHidden(true);
    parent.AddChild(stats);
    // The numbers add up: 400 + 80 + 40 + 120 = 640 for the level, and 1000 + 640 = 1640 for the
    // total.
    result.won = 1;
    result.tasksScore = 400;
    result.resourcesScore = 80;
    result.walkScore = 40;
    result.timeBonus = 120;
    result.eventScore = 640;
    result.previousTotal = 1000;
    result.newTotal = 1640;
    // The worker is marked as seen on purpose, because the window must leave it out all the same.
    result.resourceSeen[ResourceWorker] = 1;
    result.resourceSeen[ResourceHoney] = 3;
  }
  // The window is detached before it is deleted, so parent keeps no pointer to it, and both happen
  // before the base tears down.
  void TearDown() override {
    parent.DetachChild(stats);
    delete stats;
    InterfaceTest::TearDown();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) stats->Update(25);
  }
  bool Shown(const char* name) {
    UIWnd* w = Child(stats, name);
    return w != nullptr && !w->IsHidden();
  }
  // Updates until the state changes (at most 60); how many it took.
  int RunLine() {
    const i32 from = stats->statsState;
    int n = 0;
    // The limit is 1500 ms, longer than a line takes, and ends the loop if the state is stuck.
    while (stats->statsState == from && n < 60) {
      Steps(1);
      ++n;
    }
    return n;
  }
  // Counts state changes, and the fade is the first of them: after Fill, Lines(3) ends in kMileage
  // and Lines(4) in kTime.
  void Lines(int n) {
    for (int i = 0; i < n; ++i) RunLine();
  }
  void Fill() { stats->Fill(7, u"Ann", result); }

  bool withOk = true;
  UILevelStatistics* stats = nullptr;
  Parent parent;
  cLevelResult result;
};

TEST_F(Statistics, TheLinesCountOneAfterTheOtherAndAWonLevelGetsItsSeal) {
  Fill();
  EXPECT_STREQ(stats->GetSectionName(), "Statistics");
  EXPECT_EQ(Text(Child(stats, "LevelNum")), "7");
  EXPECT_EQ(Text(Child(stats, "PlayerName")), "Ann");
  for (const char* n : {"Level", "LevelNum", "Completed", "PlayerName", "Title", "StatisticsOK", "Back"})
    EXPECT_TRUE(Shown(n)) << n;
  for (const char* n : {"Level2", "LevelNum2", "TasksScore", "NamePad"}) EXPECT_FALSE(Shown(n)) << n;
  // Forty updates are 1000 ms, the length of the fade.
  Steps(40);
  EXPECT_EQ(stats->statsState, UILevelStatistics::kTasks) << "faded in";
  struct Line {
    i32 state;
    const char* number;
    const char* value;
  } lines[] = {{UILevelStatistics::kTasks, "TasksScoreNum", "400"},
               {UILevelStatistics::kResources, "ResourcesScoreNum", "80"},
               {UILevelStatistics::kMileage, "MileageScoreNum", "40"},
               {UILevelStatistics::kTime, "TimeScoreNum", "120"},
               {UILevelStatistics::kLevel, "LevelScoreNum", "640"},
               {UILevelStatistics::kTotal, "TotalScoreNum", "1640"}};
  for (const Line& l : lines) {
    SCOPED_TRACE(l.number);
    EXPECT_EQ(stats->statsState, l.state);
    EXPECT_TRUE(Shown(l.number));
    Steps(20);
    EXPECT_NE(Text(Child(stats, l.number)), l.value) << "half-way";
    // Twenty updates are already done, so the line lasts 40 or 41 in all, which is 1000 or 1025
    // ms.
    const int rest = 20 + RunLine();
    EXPECT_TRUE(rest == 40 || rest == 41) << rest;
    EXPECT_EQ(Text(Child(stats, l.number)), l.value);
  }
  EXPECT_TRUE(Shown("Honey"));
  EXPECT_TRUE(Shown("Water")) << "water and wood are seen from the start";
  EXPECT_FALSE(Shown("Worker")) << "never the worker";
  EXPECT_FALSE(Shown("Stone"));
  EXPECT_EQ(stats->statsState, UILevelStatistics::kSeal);
  EXPECT_TRUE(stats->seal.silverUsed) << "silver unless in bonus time";
  // Both generators are noted before the draw, since the shake takes its random numbers while
  // drawing. Pictures must not move the game's own sequence.
  const u32 randomBefore = PresentationRandom().State();
  const u32 gameRandomBefore = RandomLcg().State();
  // 19 updates are 475 ms, one short of the 500 ms drop, so the next one has to end it.
  Steps(19);
  EXPECT_EQ(stats->seal.state, Interface::cStatisticsSeal::kDropping);
  Steps(1);
  EXPECT_EQ(stats->seal.state, Interface::cStatisticsSeal::kShaking) << "500 ms drop";
  stats->Draw();
  EXPECT_NE(PresentationRandom().State(), randomBefore) << "the shake draws the presentation generator";
  EXPECT_EQ(RandomLcg().State(), gameRandomBefore) << "never the game's";
  // Eight updates of 25 ms make up the 200 ms shake.
  Steps(8);
  EXPECT_EQ(stats->statsState, UILevelStatistics::kDone) << "200 ms shake";
  EXPECT_TRUE(Shown("SilverSealStar"));
  EXPECT_FALSE(Shown("GoldSealStar"));
}

TEST_F(Statistics, ALostLevelShowsItsOwnHeadAndNoSeal) {
  result.won = 0;
  // Bonus time is set as well, to show that a lost level gets no seal even then.
  result.inBonusTime = 1;
  Fill();
  EXPECT_TRUE(Shown("Level2"));
  EXPECT_TRUE(Shown("LevelNum2"));
  EXPECT_FALSE(Shown("Level"));
  EXPECT_FALSE(Shown("Completed"));
  // The fade and the six lines are seven changes; the last goes from kTotal straight to kDone,
  // without kSeal.
  Lines(7);
  EXPECT_EQ(stats->statsState, UILevelStatistics::kDone);
  EXPECT_EQ(stats->seal.state, Interface::cStatisticsSeal::kNone);
  EXPECT_FALSE(Shown("GoldSealStar"));
}

TEST_F(Statistics, ATimeScoreOfZeroEndsItsLineAtOnceAndStaysHiddenAfterASkip) {
  result.timeBonus = 0;
  result.inBonusTime = 1;
  Fill();
  Lines(4);
  EXPECT_EQ(stats->statsState, UILevelStatistics::kTime);
  // With nothing to count, one update ends the line instead of the usual 40.
  Steps(1);
  EXPECT_EQ(stats->statsState, UILevelStatistics::kLevel);
  EXPECT_EQ(Text(Child(stats, "TimeScoreNum")), "0");
  // A second Fill on the same window starts it again from the fade.
  Fill();
  Lines(3);
  ASSERT_EQ(stats->statsState, UILevelStatistics::kMileage);
  // A key during the count jumps to the end: the numbers take their final values, the seal rests
  // at y=200 from the file, and the time line stays hidden because its score is 0.
  stats->OnKeyDown(32, 0);
  EXPECT_EQ(stats->statsState, UILevelStatistics::kDone);
  EXPECT_FALSE(Shown("TimeScore"));
  EXPECT_FALSE(Shown("TimeScoreNum"));
  EXPECT_EQ(Text(Child(stats, "TotalScoreNum")), "1640");
  EXPECT_EQ(Text(Child(stats, "TasksScoreNum")), "400");
  EXPECT_EQ(stats->seal.state, Interface::cStatisticsSeal::kDone);
  EXPECT_EQ(stats->seal.y.current, 200.0f) << "at its end";
  EXPECT_EQ(stats->seal.scale.current, 1.0f);
  EXPECT_FALSE(stats->seal.silverUsed);
  EXPECT_TRUE(Shown("GoldSealStar"));
}

// The same button means three things depending on statsState: nothing in kFading, a skip in the
// counting states, and a close with a report to the parent in kDone.
TEST_F(Statistics, StatisticsOkIsDroppedWhileFadingSkipsWhileCountingAndClosesWhenDone) {
  Fill();
  UIWnd* ok = Child(stats, "StatisticsOK");
  stats->OnCommand(ok);
  EXPECT_FALSE(stats->IsHidden());
  EXPECT_EQ(stats->statsState, UILevelStatistics::kFading) << "dropped in state 0";
  // 45 updates are 1125 ms, past the 1000 ms fade and into the first line.
  Steps(45);
  stats->OnCommand(ok);
  EXPECT_EQ(stats->statsState, UILevelStatistics::kDone) << "skipped";
  EXPECT_TRUE(parent.commands.empty());
  stats->OnCommand(ok);
  EXPECT_TRUE(stats->IsHidden());
  EXPECT_EQ(parent.commands, std::vector<std::string>{"StatisticsOK"});
}

class StatisticsWithoutOk : public Statistics {
protected:
  void SetUp() override {
    // Must come before the base SetUp, which reads the flag while writing the file.
    withOk = false;
    Statistics::SetUp();
  }
};

TEST_F(StatisticsWithoutOk, AnyKeyClosesOnceDone) {
  Fill();
  Steps(45);
  stats->OnKeyDown(65, 0);
  EXPECT_EQ(stats->statsState, UILevelStatistics::kDone);
  EXPECT_FALSE(stats->IsHidden()) << "the first key skips";
  // The second key closes and reports "StatisticsOK" although the file has no such button, so the
  // parent needn't know the difference.
  stats->OnKeyDown(65, 0);
  EXPECT_TRUE(stats->IsHidden());
  EXPECT_EQ(parent.commands, std::vector<std::string>{"StatisticsOK"});
}

}  // namespace
}  // namespace interfacetest
