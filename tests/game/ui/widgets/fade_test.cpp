// The fade: its runs, the report at the end of a run, the alpha it draws and its ini keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/ui/widgets/alpha_byte.h"
#include "game/ui/widgets/fade.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {
namespace {

// Runs Core::UIFade in 25 ms updates and checks the alpha it would draw, the single report it
// sends to its parent and the pixels it covers. A run goes from start to fin, or back when the
// forward argument is 0 or the period is negative. At its end Update returns nonzero once and the
// screen probe journals the command. The freeze flag then decides whether the last alpha stays or
// drawing stops.
class Fade : public WidgetSoftTest {
protected:
  Core::UIFade* inScreen() {
    screen.handlesCommands = true;
    auto* f = new Core::UIFade;
    // The report carries the section name, which is why the journal is expected to read "screen
    // command Fade".
    f->SetSectionName("Fade");
    f->xs = 1024;
    f->ys = 768;
    screen.AddChild(f);
    return f;
  }
};

TEST_F(Fade, RunsReportOnceAndHoldOrVanish) {
  struct Case {
    const char* name;
    i32 start, fin, period;
    int forward, freeze;
    // The period divided by the 25 ms step: 1000 gives 40 and 100 gives 4, while a period of 0
    // still needs one update.
    int reportStep;
    // For a period of 1000 this is 250 ms in: 255 - 63.75 rounds to 191 forward, and 63.75 rounds
    // to 64 backward.
    int alphaEarly;   // after a quarter of the steps; -1 not looked at
    int alphaAfter;   // drawn once finished; -1 nothing
  } cases[] = {
      {"darkens and stays black", 255, 0, 1000, 0, 1, 40, 64, 255},
      {"clears and vanishes", 255, 0, 1000, 1, 0, 40, 191, -1},
      {"clears and keeps drawing clear", 255, 0, 1000, 1, 1, 40, 191, 0},
      {"a negative period runs the other way", 255, 0, -1000, 1, 1, 40, 64, 255},
      {"a period of 0 ends on the next update", 255, 0, 0, 1, 1, 1, -1, 0},
      {"ends above 255 are capped", 400, 0, 100, 1, 1, 4, 255, 0},
      {"ends below 0 give 0", 255, -300, 100, 1, 1, 4, 116, 0},
  };
  for (const Case& c : cases) {
    journal.clear();
    Core::UIFade* f = inScreen();
    f->start = c.start;
    f->fin = c.fin;
    // Activate takes no period, so it has to be in the timer beforehand.
    f->alpha.timer.period = c.period < 0 ? -c.period : c.period;
    if (c.period < 0) {
      f->Start(c.period, c.freeze != 0, c.forward != 0);
    } else {
      EXPECT_EQ(f->Activate(c.forward, c.freeze, 99), 0);
    }
    int reported = -1;
    for (int step = 1; step <= 100; ++step) {
      const int result = f->Update(25);
      // With a report step of 1 the division gives 0, which no step equals, so that case has no
      // early alpha. For 255 to -300 the first of 4 steps gives 255 - 138.75, drawn as 116.
      if (step == c.reportStep / 4 && c.alphaEarly >= 0) {
        EXPECT_EQ(f->DrawnAlpha(), c.alphaEarly) << c.name;
      }
      if (result && reported < 0) reported = step;
      if (step != c.reportStep) {
        EXPECT_EQ(result, 0) << c.name << " step " << step;
      }
    }
    EXPECT_EQ(reported, c.reportStep) << c.name;
    EXPECT_EQ(journal, (Journal{"screen command Fade"})) << c.name;
    EXPECT_EQ(f->DrawnAlpha(), c.alphaAfter) << c.name;
    screen.RemoveChild(f);
  }
}

TEST_F(Fade, FillsOnlyItsRectangle) {
  Core::UIFade f;
  f.x = 100;
  f.y = 100;
  f.xs = 200;
  f.ys = 50;
  f.start = 0;
  f.fin = 255;
  // Period 0 lets the single update below finish the run, leaving the fill at alpha 255 over the
  // white background.
  f.Start(0, true, true);
  f.Update(25);
  grFillRect(0, 0, 1024, 768, 0xFFFFFFFF);
  EXPECT_EQ(f.Draw(), 0);
  EXPECT_EQ(at(100, 100), 0u);
  // The last pixel inside is 100 + 200 - 1 across and 100 + 50 - 1 down; column 300 and row 150
  // are already outside.
  EXPECT_EQ(at(299, 149), 0u);
  EXPECT_EQ(at(99, 100), 0xFFFFFFu);
  EXPECT_EQ(at(300, 120), 0xFFFFFFu);
  EXPECT_EQ(at(150, 150), 0xFFFFFFu);
}

TEST_F(Fade, ConstructedItTakesNoFocusAndDrawsNothing) {
  Core::UIFade f;
  EXPECT_EQ(f.state, kUIIgnore);
  EXPECT_EQ(f.start, 255);
  EXPECT_EQ(f.fin, 0);
  EXPECT_EQ(f.DrawnAlpha(), -1);
  EXPECT_EQ(f.Update(25), 0);  // finished: nothing runs
}

TEST_F(Fade, LoadNeedsAFileAndASection) {
  const std::string file = text("f.ini",
                                "[Run]\nx=5\nstart=10\nfin=200\nisFreeze=1\nperiod=-500\nisFadeIn=1\nisStart=1\n"
                                "[Idle]\nstart=10\nfin=200\nperiod=300\n");
  struct Case {
    std::string file;
    const char* section;
    i32 start, fin, period, x;
    bool running;
  } cases[] = {
      {file, "Run", 10, 200, 500, 5, true},
      {file, "Idle", 10, 200, 300, 0, false},
      {dir.file("missing.ini"), "Run", 255, 0, 0, 0, false},
      {file, "", 255, 0, 0, 0, false},
      {"", "Run", 255, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    Core::UIFade f;
    f.LoadFromIni(c.file.c_str(), c.section);
    EXPECT_EQ(f.start, c.start) << c.section;
    EXPECT_EQ(f.fin, c.fin) << c.section;
    EXPECT_EQ(f.alpha.timer.period, c.period) << c.section;
    EXPECT_EQ(f.x, c.x) << c.section;
    EXPECT_EQ(!f.alpha.timer.Has(kTimerFinished), c.running) << c.section;
  }
  Core::UIFade run;
  run.LoadFromIni(file.c_str(), "Run");
  EXPECT_TRUE(run.isFreeze);
  EXPECT_EQ(run.DrawnAlpha(), 10);  // forward from start towards fin
  // 20 x 25 = 500 is the whole period, so the alpha arrives at fin.
  for (int i = 0; i < 20; ++i) run.Update(25);
  EXPECT_EQ(run.DrawnAlpha(), 200);
}

TEST_F(Fade, AlphaIsRoundedHalfToEvenAndNaNGivesZero) {
  struct Case {
    f32 value;
    u8 alpha;
  } cases[] = {{127.5f, 128}, {126.5f, 126}, {-3.0f, 0}, {300.0f, 255}, {std::nanf(""), 0}, {254.6f, 255}};
  for (const Case& c : cases) EXPECT_EQ(Core::AlphaByte(c.value), c.alpha) << c.value;
}

}  // namespace
}  // namespace uitest
