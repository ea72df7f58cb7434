// The logo screens: their times and overlays, frame sequences, the frame-name patterns, the
// skip key, the next logo and the loading screen after the last one; bad values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sys/ini.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_screen.h"
#include "game/ui/menu/logo.h"
#include "game/ui/menu/logo_frame_name.h"
#include "test_paths.h"
#include "tests/game/ui/widget_fixture.h"

namespace uitest {
namespace {

// Counts the requests for the loading screen without showing one, so the logo that made the
// request stays the current screen and can still be examined.
int gLoadingShown = 0;
void countLoading() { ++gLoadingShown; }

class Logo : public WidgetSoftTest {
protected:
  void SetUp() override {
    WidgetSoftTest::SetUp();
    enterTestFolder();
    // The flow is global. It is saved before the hook is replaced, and TearDown puts it back after
    // deleting the screen root.
    saved = GetAppFlow();
    cAppFlow flow = saved;
    flow.showAppLoading = countLoading;
    SetAppFlow(flow);
    gLoadingShown = 0;
    CreateScreenRoot();
    solid("data/logo/still.tga", 64, 48, 0x2040FF);
    for (int f = 1; f <= 10; ++f) {
      char name[64];
      std::snprintf(name, sizeof name, "data/logo/frame%02d.tga", f);
      // Each frame gets its own number as its colour, so no two pictures are alike.
      solid(name, 32, 32, u32(f));
    }
  }
  void TearDown() override {
    DeleteScreenRoot();
    SetAppFlow(saved);
    iniFreeAll();
    WidgetSoftTest::TearDown();
  }
  void logoFile(const std::string& content) {
    text("data/logo/logo.ini", content);
    iniFreeAll();
  }
  void logoFixture(const char* name) {
    // copy_file reports an error when the target exists unless told to overwrite, and a test may
    // already have written logo.ini.
    std::filesystem::copy_file(std::string(HV_TEST_DATA) + "/menu/" + name, dir.file("data/logo/logo.ini"),
                               std::filesystem::copy_options::overwrite_existing);
    iniFreeAll();
  }
  // The first logo as the current screen.
  UILogo* showFirst() {
    // The logo reads logo.ini as it is created, so the file must be written first. The pointer
    // returned must not be used once another screen has replaced this one, as the retired logo may
    // be deleted.
    UILogo* logo = CreateStartLogo();
    SetCurrentScreen(logo);
    return logo;
  }
  // Updates the root until the current screen changes; the step on which it did, or -1.
  int stepsUntilReplaced(int limit) {
    UIWnd* first = GetCurrentScreen();
    for (int step = 1; step <= limit; ++step) {
      GetScreenRoot()->Update(25);
      // A logo replaces itself from inside its own update, so it can be deleted only after that
      // update has returned. From then on the old pointer serves for comparison alone.
      DeleteRetiredWindows();
      if (GetCurrentScreen() != first) return step;
    }
    return -1;
  }

  cAppFlow saved;
};

TEST_F(Logo, ANameAloneShowsSevenSecondsWithoutOverlays) {
  logoFixture("logo_defaults.ini");
  UILogo* logo = showFirst();
  ASSERT_NE(logo->picture, nullptr);
  EXPECT_EQ(logo->show_time, 7000);
  EXPECT_FALSE(logo->hasBackground);
  // An alpha of -1 means that no overlay is drawn, which differs from 0, an overlay that is fully
  // transparent.
  for (i32 t : {0, 100, 3500, 7000}) {
    logo->time = t;
    EXPECT_EQ(logo->ClearingAlpha(), -1) << t;
    EXPECT_EQ(logo->DarkeningAlpha(), -1) << t;
  }
  logo->time = 0;
  // 280 updates of 25 ms bring the time to exactly 7000, which does not yet end the logo; the next
  // update passes the show time and does.
  EXPECT_EQ(stepsUntilReplaced(400), 281);  // 7025 ms
  auto* next = dynamic_cast<UILogo*>(GetCurrentScreen());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->index, 1);
  EXPECT_EQ(next->picture, nullptr);  // past the last section
  EXPECT_EQ(gLoadingShown, 0);
  EXPECT_EQ(next->Draw(), 1);  // its first draw goes on to the loading screen
  EXPECT_EQ(gLoadingShown, 1);
}

TEST_F(Logo, OverlaysClearAtTheStartAndDarkenAtTheEnd) {
  logoFile("[A]\nname=data/logo/still.tga\nunhide_time=1000\nhide_start=5000\nshow_time=6000\n[B]\nname=data/logo/still.tga\n");
  UILogo* logo = showFirst();
  // Clearing falls from 255 to 0 over unhide_time: at 500 of 1000 ms it is 127, at 999 it rounds
  // down to 0 and at 1000 it is off. Darkening rises between hide_start and show_time: 5500 is
  // halfway, so 127. It is still off at 5000 itself, and past 6000 it stays at 255.
  struct Case {
    i32 time;
    int clearing, darkening;
  } cases[] = {{0, 255, -1}, {500, 127, -1}, {999, 0, -1}, {1000, -1, -1}, {5000, -1, -1},
               {5500, -1, 127}, {6000, -1, 255}, {6025, -1, 255}};
  for (const Case& c : cases) {
    logo->time = c.time;
    EXPECT_EQ(logo->ClearingAlpha(), c.clearing) << c.time;
    EXPECT_EQ(logo->DarkeningAlpha(), c.darkening) << c.time;
  }
  logo->time = 0;
  EXPECT_EQ(stepsUntilReplaced(400), 241);  // 6025 ms
  EXPECT_EQ(static_cast<UILogo*>(GetCurrentScreen())->logoSection, "B");
}

TEST_F(Logo, DrawsTheBackgroundBehindThePictureThenTheOverlay) {
  solid("data/logo/half.tga", 40, 20, 0xFFFFFF);
  // The left 20 columns are opaque white and the right 20 fully transparent, so one picture shows
  // both itself and what lies behind it.
  tga32("data/logo/see.tga", 40, 20, [](int x, int) { return x < 20 ? 0xFFFFFFFFu : 0x00000000u; });
  logoFile("[A]\nname=data/logo/see.tga\nbg_r=255\nbg_g=0\nbg_b=0\nunhide_time=1000\n");
  UILogo* logo = showFirst();
  ASSERT_TRUE(logo->hasBackground);
  // At 1000 ms the clearing overlay has just ended, so the pixels read below are not dimmed.
  logo->time = 1000;
  EXPECT_EQ(logo->Draw(), 0);
  EXPECT_EQ(at(5, 5), 0xFFFFFFu);   // the picture
  EXPECT_EQ(at(30, 5), 0xFF0000u);  // the background through its transparent half
  EXPECT_EQ(at(45, 5), 0u);         // outside the picture's rectangle
  // A new frame is begun so that the black pixels checked next come from the second draw. The
  // clearing alpha is 255 at time 0, which covers picture and background alike.
  grBeginFrame();
  logo->time = 0;  // the clearing overlay fully black
  logo->Draw();
  EXPECT_EQ(at(5, 5), 0u);
  EXPECT_EQ(at(30, 5), 0u);
}

TEST_F(Logo, FramesOfTwoHundredMillisecondsAndTheLastHeld) {
  // Ten frames over 2000 ms give 200 ms each. The show time is longer, so the last frame stands
  // for the remaining 1000 ms.
  logoFile("[Movie]\nname=data/logo/frame%02d.tga\nlenght=10\nvideo_time=2000\nshow_time=3000\n");
  UILogo* logo = showFirst();
  EXPECT_EQ(logo->pictureName, "data/logo/frame01.tga");
  std::vector<std::string> shown;
  // The draws run from 0 to 2475 ms: past the end of the sequence, but short of the show time, so
  // the logo is not replaced during the loop.
  for (int step = 0; step < 100; ++step) {
    logo->Draw();
    // A name is added only when it changes. Ten entries in the right order therefore show that no
    // frame was skipped and that the sequence did not begin again.
    if (shown.empty() || shown.back() != logo->pictureName) shown.push_back(logo->pictureName);
    logo->Update(25);
  }
  ASSERT_EQ(shown.size(), 10u);
  for (int f = 1; f <= 10; ++f) {
    char name[64];
    std::snprintf(name, sizeof name, "data/logo/frame%02d.tga", f);
    EXPECT_EQ(shown[static_cast<size_t>(f - 1)], name);
  }
  // Frames count from 1: 199 / 200 is 0, giving frame 1, and 200 / 200 is 1, giving frame 2.
  EXPECT_EQ(logo->FrameAt(199), 1);
  EXPECT_EQ(logo->FrameAt(200), 2);
  EXPECT_EQ(logo->pictureName, "data/logo/frame10.tga");
  EXPECT_NE(logo->picture, nullptr);
}

TEST_F(Logo, AKeyOrAButtonGoesToTheLoadingScreen) {
  logoFixture("logo_defaults.ini");
  for (u32 key : {u32('A'), u32(kUIKeyLeftButton), u32(4)}) {
    gLoadingShown = 0;
    UILogo* logo = showFirst();
    EXPECT_EQ(GetScreenRoot()->OnKeyDown(key, 0), 1);
    EXPECT_EQ(gLoadingShown, 1) << key;
    EXPECT_EQ(GetCurrentScreen(), logo);  // the counting hook shows nothing
  }
  // The key is still reported as handled when the hook is null, but the logo is taken down and the
  // current screen becomes null.
  cAppFlow flow = GetAppFlow();  // without a loading screen, no screen follows
  flow.showAppLoading = nullptr;
  SetAppFlow(flow);
  showFirst();
  EXPECT_EQ(GetScreenRoot()->OnKeyDown('A', 0), 1);
  EXPECT_EQ(GetCurrentScreen(), nullptr);
  DeleteRetiredWindows();
}

TEST_F(Logo, FrameNamePatterns) {
  // A valid pattern has exactly one %d or %i, with at most one 0 and one width digit before it; %%
  // stands for a plain percent sign. Anything else is refused, because in printf terms %s or %n
  // would take the frame number for a pointer and a second %d would have no value.
  struct Case {
    const char* pattern;
    bool valid;
    const char* frame7;
  } cases[] = {
      {"data/logo/frame%02d.tga", true, "data/logo/frame07.tga"},
      {"f%d.tga", true, "f7.tga"},
      {"f%i", true, "f7"},
      {"%3d", true, "  7"},
      {"%0d", true, "7"},
      {"100%%_%03d%%", true, "100%_007%"},
      {"f%s.tga", false, nullptr},
      {"f%n", false, nullptr},
      {"%d_%d", false, nullptr},
      {"f%d%", false, nullptr},
      {"f%", false, nullptr},
      {"plain.tga", false, nullptr},
      {"%%only", false, nullptr},
      {"%x", false, nullptr},
      {"%-2d", false, nullptr},
      {"%123d", false, nullptr},
      {"%00d", false, nullptr},
      {"%ld", false, nullptr},
  };
  for (const Case& c : cases) {
    cLogoFrameName name;
    EXPECT_EQ(name.Parse(c.pattern), c.valid) << c.pattern;
    // Format is called only after Parse has accepted the pattern.
    if (c.valid) {
      EXPECT_EQ(name.Format(7), c.frame7) << c.pattern;
    }
  }
  cLogoFrameName wide;
  // A name of 2002 characters checks that the result is not cut to a fixed buffer size.
  ASSERT_TRUE(wide.Parse(std::string(2000, 'n') + "%02d"));
  EXPECT_EQ(wide.Format(3), std::string(2000, 'n') + "03");  // kept whole
}

TEST_F(Logo, BadValues) {
  // The number given to each UILogo below picks a section of this file, counted from 0, so the
  // order of its sections matters.
  logoFixture("logo_bad.ini");
  {
    UILogo text(0);  // a text conversion: a plain file name, one error line naming the section
    EXPECT_FALSE(text.IsFrameSequence());
    EXPECT_EQ(text.pictureName, "data/logo/frame%s.tga");
    EXPECT_EQ(text.picture, nullptr);
  }
  const std::string log = testsupport::readFile(dir.file("gerr.log"));
  EXPECT_NE(log.find("[TextPattern]"), std::string::npos);
  // The first and the last place found are the same, so the section was reported exactly once.
  EXPECT_EQ(log.find("[TextPattern]"), log.rfind("[TextPattern]"));
  UILogo fast(1);  // frame time below 1: frame 1 throughout
  EXPECT_TRUE(fast.IsFrameSequence());
  for (i32 t : {0, 3, 4, 100}) EXPECT_EQ(fast.FrameAt(t), 1) << t;
  fast.time = 4;
  fast.Draw();
  EXPECT_EQ(fast.pictureName, "data/logo/frame01.tga");
  UILogo colours(2);
  EXPECT_EQ(colours.background, 0xFFFF0000u);
  EXPECT_TRUE(colours.hasBackground);
  EXPECT_EQ(colours.show_time, 7000);
  EXPECT_EQ(colours.hide_start, 9000);
  EXPECT_EQ(colours.unhide_time, -100);
  // The darkening would start at 9000, after the show time of 7000, so its span is negative and it
  // stays off even at 9500. The clearing would end at -100, so it is already over at time 0.
  for (i32 t : {0, 7000, 9500}) {
    colours.time = t;
    EXPECT_EQ(colours.DarkeningAlpha(), -1) << t;  // the darkening needs show_time past its start
    EXPECT_EQ(colours.ClearingAlpha(), -1) << t;
  }
  UILogo missing(3);  // its first frame is missing: the first draw ends the sequence
  EXPECT_EQ(missing.picture, nullptr);
  EXPECT_EQ(missing.Draw(), 1);
  EXPECT_EQ(gLoadingShown, 1);
}

TEST_F(Logo, WithoutAFileTheFirstLogoGoesStraightOn) {
  // Removing a file that does not exist is no error for this call, so the test holds whether or
  // not one is present.
  std::filesystem::remove(dir.file("data/logo/logo.ini"));
  UILogo* logo = showFirst();
  EXPECT_EQ(logo->picture, nullptr);
  EXPECT_EQ(logo->logoSection, "");
  EXPECT_EQ(logo->show_time, 7000);
  // With no picture the defaults still apply, but the show time is not waited out: the first draw
  // asks for the loading screen.
  EXPECT_EQ(GetScreenRoot()->Draw(), 1);
  EXPECT_EQ(gLoadingShown, 1);
}

TEST_F(Logo, TheTimeStopsAtItsLargestValue) {
  logoFile("[Long]\nname=data/logo/still.tga\nshow_time=2147483647\n");
  UILogo* logo = showFirst();
  // Adding 25 here would overflow a signed 32-bit value, so the time has to stop at the limit
  // instead of turning negative.
  logo->time = INT32_MAX - 10;
  EXPECT_EQ(logo->Update(25), 0);
  EXPECT_EQ(logo->time, INT32_MAX);
  // A logo ends once its time is greater than its show time. Here the show time is itself the
  // largest value, so the time cannot pass it and the logo stays.
  EXPECT_EQ(GetCurrentScreen(), logo);
}

}  // namespace
}  // namespace uitest
