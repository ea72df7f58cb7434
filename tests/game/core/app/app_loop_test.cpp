// The game's frame loop with an injected clock, input forwarding, the screen switch and the
// start-up and shutdown order of the application callbacks.
#include <gtest/gtest.h>

#include <thread>

#include "engine/gr/gr.h"
#include "engine/sys/sys.h"
#include "engine/sys/timer.h"
#include "game/core/app/app.h"
#include "game/core/util/app_cursor.h"
#include "game/core/util/app_flow.h"
#include "game/core/util/app_loading.h"
#include "game/core/util/app_screen.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/players/profile.h"
#include "platform/clock.h"
#include "tests/gr/gr_fixture.h"
#include "tests/ui/ui_probe.h"

namespace uitest {
namespace {

// Runs the game's frame function, message handler and start-up callbacks without real time or a
// real user. A manual clock decides how many 25 ms steps a frame runs, and probe screens write
// each call they get into a journal that the tests then count. Screens that quit or switch from
// inside their own call check that deletion waits until that call has returned. The cursor here
// records where it is drawn and whether the render lock was held. Much of the state is global, so
// the fixture resets it around each test.
class TestCursor : public cAppCursor {
public:
  void Update() override { ++updates; }
  void DrawShape(i32 px, i32 py) override {
    drawnAt.push_back({px, py});
    // The lock is tried from a second thread because a thread may not try a std::mutex it already
    // holds. A failed try means the frame holds the lock; a successful one is undone at once. The
    // join makes the count complete before the test reads it.
    std::thread other([this] {
      if (LoadingThreadSync().renderMutex.try_lock()) LoadingThreadSync().renderMutex.unlock();
      else ++drawsUnderLock;
    });
    other.join();
  }
  int updates = 0, drawsUnderLock = 0;
  std::vector<std::pair<int, int>> drawnAt;
};

// Installs the manual clock before timerInit, so the timer starts from it, then gives each test a
// fresh frame state, no flow hooks and a screen root without a screen.
class AppLoop : public grtest::GrTest {
protected:
  void SetUp() override {
    GrTest::SetUp();
    plat::clockSetSource(&clock);
    timerInit();
    AppFrameState() = cAppFrameState{};
    SetAppFlow({});
    CreateScreenRoot();
  }
  void TearDown() override {
    DeleteScreenRoot();
    // The tests point this at a cursor local to their body, which no longer exists by now.
    gAppCursor = nullptr;
    SetAppFlow({});
    SetDebugSwitch(DebugSwitch::Game_Show_Fps, 0);
    AppFrameState() = cAppFrameState{};
    // The clock is a member of the fixture, so the global source must let go of it before the
    // fixture is destroyed.
    plat::clockSetSource(nullptr);
    GrTest::TearDown();
  }
  // The screen system owns the probe from here on: the pointer is good until another screen
  // replaces it or the root is deleted.
  Probe* showProbe(const char* name = "screen") {
    auto* p = new Probe(&journal, name);
    SetCurrentScreen(p);
    return p;
  }
  // Moves the clock first, so the frame sees ms as the time passed. True means the program should
  // close.
  bool frame(u64 ms) {
    clock.now += ms;
    return GameFrame();
  }
  int count(const std::string& line) const {
    int n = 0;
    for (const std::string& l : journal) n += l == line;
    return n;
  }

  plat::ManualClock clock;
  Journal journal;
};

// Each frame adds its time to the accumulator, then runs steps while it is at least 0, taking 25
// off for each. From -10, 35 ms gives 25, so steps run at 25 and 0 and leave -25. A long frame
// adds 300 at most: -25 + 300 = 275 gives 12 steps. The screen is drawn once per frame, even with
// no step.
TEST_F(AppLoop, FixedStepsFromTheAccumulator) {
  struct Frame {
    u64 ms;
    int steps;
    float accumulator;
  } frames[] = {
      {20, 1, -5.0f}, {20, 1, -10.0f}, {0, 0, -10.0f}, {35, 2, -25.0f},
      {25, 1, -25.0f},                  // exactly 0 after the addition still runs a step
      {1000, 12, -25.0f},               // at most 300 ms count
  };
  showProbe();
  for (const Frame& f : frames) {
    journal.clear();
    EXPECT_FALSE(frame(f.ms));
    EXPECT_EQ(count("screen update"), f.steps) << f.ms;
    EXPECT_FLOAT_EQ(AppFrameState().accumulator, f.accumulator) << f.ms;
    EXPECT_EQ(count("screen draw"), 1);
  }
}

// Here the accumulator starts at 0 instead of -25, so the capped 300 ms gives steps at 300, 275
// and so on down to 0: 13 in all.
TEST_F(AppLoop, TheFirstLongFrameRunsThirteenSteps) {
  Probe* p = showProbe();
  EXPECT_FALSE(frame(1000));
  EXPECT_EQ(count("screen update"), 13);
  EXPECT_EQ(p->time, 13 * 25);
}

TEST_F(AppLoop, WithoutACurrentScreenTheFrameAsksToClose) {
  EXPECT_TRUE(frame(10));
  DeleteScreenRoot();
  EXPECT_TRUE(frame(10));
  // Time is still used up without a screen: the first 10 ms ends at -15 and the next brings it to
  // -5, so no backlog waits for a later screen.
  EXPECT_LT(AppFrameState().accumulator, 0.0f);
}

// A screen that quits or switches during its own step or input: it runs to the end of its
// call, and is deleted afterwards.
class SelfEndingScreen : public Probe {
public:
  enum Action { Quit, Switch };
  // Probe sets the flag behind deleted when the screen is destroyed, which lets a test see the
  // moment without touching the object.
  SelfEndingScreen(Journal* j, Action a, bool* deleted) : Probe(j, "old"), action(a) { this->deleted = deleted; }
  int Update(int dt) override {
    Probe::Update(dt);
    act();
    return 0;
  }
  int OnKeyUp(u32, u32) override {
    act();
    return 1;
  }
  // done is set before the action, so later steps or keys reaching this screen cannot quit or
  // switch a second time.
  void act() {
    if (done) return;
    done = true;
    if (action == Quit) QuitProgram();
    else SetCurrentScreen(new Probe(journalOf(), "new"));
    note("still running");  // touches this window after the switch
  }
  Journal* journalOf() { return journal; }
  Action action;
  bool done = false;
  // Used only to give the new screen its journal; the constructor leaves it null, so a test that
  // switches must set it.
  Journal* journal = nullptr;
};

TEST_F(AppLoop, AScreenThatQuitsDuringItsStepIsDeletedAfterIt) {
  bool deleted = false;
  auto* s = new SelfEndingScreen(&journal, SelfEndingScreen::Quit, &deleted);
  SetCurrentScreen(s);
  EXPECT_TRUE(frame(100));  // four steps: the first quits, the rest only drain
  EXPECT_TRUE(deleted);
  EXPECT_EQ(GetScreenRoot(), nullptr);
  EXPECT_EQ(count("old update"), 1);
  EXPECT_EQ(count("old still running"), 1);
  EXPECT_EQ(count("old draw"), 0);
  // The time is drained to the end even though the screen and its root went in the first step; no
  // step or draw may reach them afterwards.
  EXPECT_FLOAT_EQ(AppFrameState().accumulator, -25.0f);
}

TEST_F(AppLoop, AScreenThatSwitchesDuringItsStepIsDeletedAfterIt) {
  bool deleted = false;
  auto* s = new SelfEndingScreen(&journal, SelfEndingScreen::Switch, &deleted);
  s->journal = &journal;
  SetCurrentScreen(s);
  EXPECT_FALSE(frame(50));
  EXPECT_TRUE(deleted);
  EXPECT_STREQ(GetCurrentScreen()->GetSectionName(), "new");
  EXPECT_EQ(count("old still running"), 1);
  EXPECT_EQ(count("new update"), 2);  // three steps: the later two update the new screen
  EXPECT_EQ(count("new draw"), 1);
}

TEST_F(AppLoop, AScreenThatQuitsFromInputIsDeletedAfterTheCall) {
  bool deleted = false;
  SetCurrentScreen(new SelfEndingScreen(&journal, SelfEndingScreen::Quit, &deleted));
  // No frame runs in between: the message handler itself deletes the retired screen once the
  // screen's key handler has returned.
  OnWindowMessage(257, 'A', 0);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(count("old still running"), 1);
  EXPECT_EQ(GetScreenRoot(), nullptr);
  OnWindowMessage(256, 'A', 0);  // no root: nothing to pass on
  EXPECT_TRUE(frame(10));
}

TEST_F(AppLoop, ShowingTheCurrentScreenAgainKeepsIt) {
  bool deleted = false;
  Probe* p = showProbe();
  p->deleted = &deleted;
  // Setting the screen that is already current must neither retire it nor add it to the root a
  // second time.
  SetCurrentScreen(p);
  DeleteRetiredWindows();
  EXPECT_FALSE(deleted);
  EXPECT_EQ(GetCurrentScreen(), p);
  EXPECT_EQ(GetScreenRoot()->ChildCount(), 1);
  SetCurrentScreen(nullptr);
  EXPECT_FALSE(deleted);  // until the call under way has returned
  DeleteRetiredWindows();
  EXPECT_TRUE(deleted);
  EXPECT_TRUE(frame(25));
}

// Key 13 with bit 29 of the second parameter set asks for the mode switch and is kept from the
// screen. Without the bit it is an ordinary key, and its release is passed on even with the bit,
// so one press asks only once.
TEST_F(AppLoop, InputReachesTheScreenExceptAltEnterAndTheWheel) {
  TestCursor cursor;
  gAppCursor = &cursor;
  showProbe();
  struct Case {
    u32 code;
    uintptr_t p1;
    intptr_t p2;
    const char* reaches;  // null: nothing reaches the screen
    bool fullscreen;
  } cases[] = {
      {256, 13, 1 << 29, nullptr, true}, {256, 13, 0, "screen down", false}, {257, 13, 1 << 29, "screen up", false},
      {258, 'a', 0, "screen char", false}, {512, 1, 0, "screen move", false}, {522, 120, 0, nullptr, false},
      {28, 1, 0, nullptr, false},
  };
  for (const Case& c : cases) {
    journal.clear();
    // The request stays set until a frame handles it, so it is cleared to keep one case from
    // showing in the next.
    AppFrameState().fullscreenRequest = false;
    OnWindowMessage(c.code, c.p1, c.p2);
    EXPECT_EQ(journal.size(), c.reaches ? 1u : 0u) << c.code;
    if (c.reaches && !journal.empty()) {
      EXPECT_EQ(journal[0], c.reaches);
    }
    EXPECT_EQ(AppFrameState().fullscreenRequest, c.fullscreen) << c.code;
  }
}

TEST_F(AppLoop, TheCursorFollowsTheMouseAndIsDrawnSevenPixelsLeft) {
  TestCursor cursor;
  gAppCursor = &cursor;
  auto* p = showProbe();
  p->SetSectionName("deaf");
  // Both coordinates are signed 16-bit halves, x in the low one: 0xFFF6 is -10, as happens when
  // the mouse is left of the window. Read as unsigned it would be 65526.
  OnWindowMessage(512, 0, static_cast<intptr_t>((50u << 16) | 0xFFF6u));  // x -10, y 50
  EXPECT_EQ(cursor.x, -10);
  EXPECT_EQ(cursor.y, 50);
  frame(50);
  EXPECT_EQ(cursor.updates, 3);  // 50 ms from an accumulator of 0: three steps
  ASSERT_EQ(cursor.drawnAt.size(), 1u);
  EXPECT_EQ(cursor.drawnAt[0], std::make_pair(-17, 50));
  EXPECT_EQ(cursor.drawsUnderLock, 0);
  cursor.hidden = 1;
  frame(25);
  EXPECT_EQ(cursor.drawnAt.size(), 1u);
}

TEST_F(AppLoop, WhileTheLoadingThreadRunsDrawingHoldsTheRenderLock) {
  TestCursor cursor;
  gAppCursor = &cursor;
  showProbe();
  // Only the flag is set, with no thread behind it; the frame decides by the flag alone whether to
  // take the lock.
  LoadingThreadSync().running = true;
  frame(25);
  LoadingThreadSync().running = false;
  EXPECT_EQ(cursor.drawsUnderLock, 1);
}

TEST_F(AppLoop, AFullScreenRequestSwitchesInTheNextFrame) {
  // The switch needs a running graphics device, which the fixture does not start by itself.
  ASSERT_EQ(init(), 0);
  showProbe();
  RequestFullscreenSwitch();
  frame(25);
  EXPECT_FALSE(AppFrameState().fullscreenRequest);
  EXPECT_EQ(host->fullScreenFlag, (sysIsFullScreen() & 1) ^ 1);
}

// The rate is worked out only once more than 100 calls have been counted and some time has passed.
// At the 102nd call the clock has not moved, so the rate stays 0 and the counter is kept. After 51
// ms it is 102 * 1000 / 51 = 2000, and counting starts again.
TEST_F(AppLoop, TheFrameCounterNeverDividesByZero) {
  SetDebugSwitch(DebugSwitch::Game_Show_Fps, 1);
  cAppFrameState& s = AppFrameState();
  for (int i = 0; i < 101; ++i) DrawFps();
  EXPECT_EQ(s.frameCounter, 101);
  EXPECT_EQ(s.framesPerSecond, 0);
  DrawFps();  // the 102nd call: no time has passed since the start
  EXPECT_EQ(s.framesPerSecond, 0);
  EXPECT_EQ(s.frameCounter, 102);
  clock.now += 51;
  DrawFps();
  EXPECT_EQ(s.framesPerSecond, 2000);
  EXPECT_EQ(s.frameCounter, 0);
  EXPECT_EQ(s.lastComputation, 51);
}

class AppLoopSoft : public AppLoop {
protected:
  void SetUp() override {
    // Chosen before init() starts the graphics, so that presented pixels can be read back from
    // memory.
    software = true;
    AppLoop::SetUp();
    ASSERT_EQ(init(), 0);
  }
  // Rows follow one another without padding; the top byte is masked off so that only the colour is
  // compared.
  u32 presented(int x, int y) const { return host->lastFrame[y * host->frameW + x] & 0xFFFFFF; }
};

TEST_F(AppLoopSoft, TheFrameCounterIsDrawnIntoThePresentedFrame) {
  SetDebugSwitch(DebugSwitch::Game_Show_Fps, 1);
  showProbe();
  frame(25);
  ASSERT_EQ(host->frameW, 1024);
  // The first two points lie near opposite corners of the white box, the third just right of it on
  // the black screen. Black pixels inside the box can then only be text.
  EXPECT_EQ(presented(41, 1), 0xFFFFFFu);
  EXPECT_EQ(presented(108, 38), 0xFFFFFFu);
  EXPECT_EQ(presented(111, 1), 0u);
  int ink = 0;
  for (int y = 10; y < 18; ++y)
    for (int x = 45; x < 100; ++x) ink += presented(x, y) == 0;
  EXPECT_GT(ink, 20);  // "fps=0" in black
}

// The order of start-up and shutdown, seen from the hooks the callbacks call.
struct OrderProbe {
  // A static journal lets the hooks reach it without capturing anything; it outlives a test, so it
  // is cleared before use.
  static Journal& calls() {
    static Journal j;
    return j;
  }
  static std::string state() {
    return std::string(grIsInit() ? "gr " : "") + (GetScreenRoot() ? "root " : "") +
           (GetCurrentScreen() ? "screen" : "");
  }
};

TEST_F(AppLoop, StartUpAndShutdownOrder) {
  // The fixture has already made a root; it is removed so that the one the hooks see comes from
  // GameInit.
  DeleteScreenRoot();
  OrderProbe::calls().clear();
  cAppFlow flow;
  flow.initGameSound = [] { OrderProbe::calls().push_back("sound: " + OrderProbe::state()); };
  flow.showStartScreens = [] {
    OrderProbe::calls().push_back("start screens: " + OrderProbe::state());
    SetCurrentScreen(new UIWnd);
  };
  flow.onAppInit = [] { OrderProbe::calls().push_back("app init"); };
  flow.shutdownGameFlow = [] { OrderProbe::calls().push_back("flow end: " + OrderProbe::state()); };
  SetAppFlow(flow);
  GameInit();
  EXPECT_TRUE(grIsInit());
  EXPECT_EQ(GetProfileOutputs().requestFullscreenSwitch, &RequestFullscreenSwitch);
  EXPECT_NE(GetCurrentScreen(), nullptr);
  EXPECT_FALSE(frame(25));
  std::atomic<bool>& abort = LoadingThreadSync().abort;
  // running is set before the thread starts, so shutdown cannot find it false just because the
  // thread has not been scheduled yet. The thread ends only on abort, so GameShutdown has to raise
  // it before joining or the test would hang.
  LoadingThreadSync().running = true;
  LoadingThreadSync().thread = std::thread([&abort] {
    while (!abort) std::this_thread::yield();
    LoadingThreadSync().running = false;
  });
  GameShutdown();
  EXPECT_FALSE(LoadingThreadSync().thread.joinable());
  EXPECT_FALSE(LoadingThreadSync().running);
  // The fixture does not reset this flag, and a later loading thread would stop at once if it
  // stayed set.
  abort = false;
  // Sound starts once graphics and root exist but before any screen, and the flow's end still
  // finds all three. The app init hook is set as well, yet must leave no entry here.
  EXPECT_EQ(OrderProbe::calls(),
            (Journal{"sound: gr root ", "start screens: gr root ", "flow end: gr root screen"}));
  EXPECT_EQ(GetScreenRoot(), nullptr);
  EXPECT_FALSE(grIsInit());
}


// A game without a graphics device cannot show anything: its start fails with a non-zero code.
class AppInitWithoutGraphics : public AppLoop {
protected:
  void SetUp() override {
    AppLoop::SetUp();
    // Replaced after the base SetUp, so that only GameInit meets the empty result.
    grGetHost().library = [] { return decltype(grGetHost().library())(); };  // no graphics object
  }
};

TEST_F(AppInitWithoutGraphics, FailedGraphicsStartEndsTheProgramWithAnError) {
  // This style runs the test program anew for the child process instead of going on from a bare
  // fork, which is unreliable once other threads exist.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(GameInit(), ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

}  // namespace
}  // namespace uitest
