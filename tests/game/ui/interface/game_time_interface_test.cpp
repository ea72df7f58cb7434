// The level clock: the score counting toward the model's total, the time left as minutes and
// seconds in the phase's colour; and the message line's blinking start invitation.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/level/game_model.h"
#include "game/ui/interface/game_message.h"
#include "game/ui/interface/game_time_interface.h"
#include "tests/game/ui/interface/interface_fixture.h"

namespace interfacetest {
namespace {

using Interface::ClockColors;
using Interface::UIGameMessage;
using Interface::UIGameTimeInterface;

class LevelClock : public InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    write("data/interface/gameTime.ini", TextSection("TimeNum", 10, 5) + TextSection("Scores", 10, 30) +
                                             TextSection("ScoresNum", 60, 30) +
                                             "[BonusTimeColor]\nr=10\ng=200\nb=30\na=255\n"
                                             "[DarkTimeColor]\nr=200\ng=20\nb=10\na=128\n");
    // The position is set before loading because the children are placed relative to it while they
    // are read: 100 + 10 = 110 for the time and 40 + 30 = 70 for the score.
    clockWindow->x = 100;
    clockWindow->y = 40;
    clockWindow->LoadFromIni("data/interface/gameTime.ini", "TimeInterface");
    Game::gGameModel = &model;
  }
  // The global pointer is cleared first, since it points at a member of this fixture that ends
  // with the test.
  void TearDown() override {
    Game::gGameModel = nullptr;
    clockWindow.reset();
    InterfaceTest::TearDown();
  }
  // Updates until the score stands on the total; the number of updates.
  int CountTo(i32 total) {
    model.levelScore.score = total;
    // The limit of 1000 updates turns a count that never arrives into -1 instead of an endless
    // loop. The comparison is exact on purpose: the score must land on the total, not close to it.
    for (int n = 1; n <= 1000; ++n) {
      clock.Update(25);
      if (clock.displayedScore == f32(total)) return n;
    }
    return -1;
  }
  std::unique_ptr<UIGameTimeInterface> clockWindow = std::make_unique<UIGameTimeInterface>();
  // Bound to the window declared just above, so the two members must stay in this order. It must
  // not be used once TearDown has dropped the window.
  UIGameTimeInterface& clock = *clockWindow;
  Game::cGameModel model;
};

TEST_F(LevelClock, ItsChildrenArePlacedAtTheClock) {
  ASSERT_NE(Child(&clock, "ScoresNum"), nullptr);
  EXPECT_EQ(Child(&clock, "TimeNum")->x, 110);
  EXPECT_EQ(Child(&clock, "ScoresNum")->y, 70);
}

// A step is a tenth of the remaining distance but at least 1. From 0 to 1000, 44 updates leave
// 1000 * 0.9^44, about 9.7, and ten steps of 1 finish it, the last one stopping at the total: 54
// updates. A distance of 7 is covered by steps of 1 alone, hence 7 updates.
TEST_F(LevelClock, TheScoreReachesAThousandOnTheFiftyFourthUpdateAndCountsDownTheSameWay) {
  model.levelScore.score = 1000;
  clock.Update(25);
  EXPECT_EQ(clock.scoreStep, 100.0f);
  EXPECT_EQ(clock.displayedScore, 100.0f);
  clock.Update(25);
  EXPECT_EQ(clock.scoreStep, 90.0f);
  // Puts the shown score back to its start, so the two updates above don't shorten the count that
  // follows.
  clock.ResetScore();
  EXPECT_EQ(CountTo(1000), 54);
  EXPECT_EQ(Text(Child(&clock, "ScoresNum")), "1000");
  EXPECT_EQ(clock.scoreStep, 1.0f) << "the last steps are 1";
  EXPECT_EQ(CountTo(0), 54);
  EXPECT_EQ(Text(Child(&clock, "ScoresNum")), "0");
  EXPECT_EQ(CountTo(7), 7);
}

TEST_F(LevelClock, WithoutAModelTheScoreFallsToZeroAndTheTimeStays) {
  // Gets a score other than zero on display first, so that the fall of the target to zero can be
  // seen.
  ASSERT_GT(CountTo(30), 0);
  model.clock.value = 61999;
  clock.Update(25);
  Game::gGameModel = nullptr;
  clock.Update(25);
  EXPECT_EQ(clock.targetScore, 0.0f);
  EXPECT_EQ(Text(Child(&clock, "TimeNum")), "01:01");
}

TEST_F(LevelClock, TheTimeInMinutesAndSecondsInThePhasesColour) {
  // Milliseconds are cut off, not rounded: 61999 is 61 seconds, "01:01". Colours are packed as
  // alpha, red, green, blue, so a=255, r=10, g=200, b=30 becomes 0xFF0AC81E.
  struct Case {
    i32 ms;
    Game::ClockPhase phase;
    const char* text;
    u32 colour;  // a section missing from the file: transparent black
  };
  const Case cases[] = {{61999, Game::kPhaseBonusTime, "01:01", 0xFF0AC81E},
                        {59999, Game::kPhaseNormalTime, "00:59", 0x00000000},
                        {0, Game::kPhaseOvertime, "00:00", 0x80C8140A},
                        {600000, Game::kPhaseBonusTime, "10:00", 0xFF0AC81E}};
  for (const Case& c : cases) {
    model.clock.value = c.ms;
    model.phase = c.phase;
    clock.Update(25);
    EXPECT_EQ(Text(Child(&clock, "TimeNum")), c.text) << c.ms;
    EXPECT_EQ(Child(&clock, "TimeNum")->color, c.colour) << c.ms;
    EXPECT_EQ(ClockColors()[c.phase], c.colour);
  }
  EXPECT_EQ(Child(&clock, "ScoresNum")->color, 0xFF000000u) << "the score keeps its colour";
}

class MessageLine : public InterfaceTest {
protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    write("data/interface/message.ini", "[Main]\nx=300\ny=600\nxs=400\nys=50\n" + TextSection("Start", 20, 10));
    lineWindow->LoadFromIni("data/interface/message.ini", "Main");
  }
  void TearDown() override {
    lineWindow.reset();
    InterfaceTest::TearDown();
  }
  std::unique_ptr<UIGameMessage> lineWindow = std::make_unique<UIGameMessage>();
  UIGameMessage& line = *lineWindow;
};

TEST_F(MessageLine, TheStartInvitationFadesInAndOutThenRestsHalfASecond) {
  EXPECT_STREQ(line.GetSectionName(), "Message");
  EXPECT_EQ(line.focus, 0);
  ASSERT_NE(Child(&line, "Start"), nullptr);
  EXPECT_EQ(Child(&line, "Start")->x, 320);
  // Alpha follows the position in a 1500 ms cycle and is rounded to the nearest whole: 250 ms is
  // half of 255, 127.5, so 128, and 975 ms has 25 of 500 left, 12.75, so 13. At 3500 ms the third
  // cycle is 500 ms old and at its peak.
  struct Sample {
    int ms;
    i32 alpha;
  };
  // 500 ms in, 500 ms out, 500 ms of rest, and again.
  const Sample samples[] = {{0, 0},      {250, 128},  {500, 255}, {750, 128}, {975, 13},
                            {1000, 0},   {1250, 0},   {1475, 0},  {1500, 0},  {1750, 128},
                            {2000, 255}, {2500, 0},   {3000, 0},  {3500, 255}};
  int at = 0;
  for (const Sample& s : samples) {
    for (; at < s.ms; at += 25) line.Update(25);
    EXPECT_EQ(line.PulseAlpha(), s.alpha) << s.ms;
  }
  line.Draw();
  EXPECT_EQ(Child(&line, "Start")->color >> 24, 255u) << "the alpha reaches the children";
  // The line is hidden at full alpha. One update later a running pulse would be at about 242, so
  // the unchanged 255 in the child shows that a hidden line passes nothing on.
  line.SetHidden(true);
  line.Update(25);
  EXPECT_EQ(line.Draw(), 0);
  EXPECT_EQ(Child(&line, "Start")->color >> 24, 255u) << "a hidden line draws nothing";
}

}  // namespace
}  // namespace interfacetest
