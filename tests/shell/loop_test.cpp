/*
 * Checks the main loop and the life of the window around it on the headless video backend with a
 * fake clock. A test opens the window, posts messages, and lets sysRunGame call the game's init,
 * message, frame and shutdown callbacks, which TestGame records in order. A true result from the
 * frame callback or a quit message ends the loop, so each test must arrange one of them. The
 * remaining tests cover window placement, a second start under the same name, and the shutdown
 * that saves the place.
 */
#include "engine/sys/loop.h"

#include <atomic>

#include "engine/sys/wndproc.h"
#include "platform/instance.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using namespace plat;

class LoopTest : public ShellTest {
protected:
  void open(const SysConfig& c) { ASSERT_EQ(sysOpenWindow(c), 0); }
  void open() { open(config()); }
  void postKey(uintptr_t key) { postMessage(sysShell().window, WM_KEYDOWN, key, 1); }
  // The calls after init, before shutdown, as a compact string: f = frame, m = message.
  std::string trace() const {
    std::string out;
    // Anything other than the three named calls shows as S, which stands for shutdown.
    for (const std::string& c : game.calls) out += c == "frame" ? "f" : c == "message" ? "m" : c == "init" ? "I" : "S";
    return out;
  }
};

TEST_F(LoopTest, AllQueuedMessagesAreHandledBeforeAFrame) {
  open();
  postKey('A');
  postKey('B');
  postKey('C');
  // D is posted during frame 1, so it is handled before frame 2, whose true result ends the loop:
  // three m, f, m, f.
  game.onFrame = [this](int frame) {
    if (frame == 1) postKey('D');
    return frame == 2;
  };
  sysRunGame(TestGame::callbacks());
  EXPECT_EQ(trace(), "ImmmfmfS");
}

TEST_F(LoopTest, TrueFrameResultClosesTheWindowAndEndsTheLoop) {
  open();
  int polled = 0;
  // The hook captures nothing, so it reaches the local count through a static pointer.
  static int* counter = nullptr;
  counter = &polled;
  sysSubsystems().sndUpdate = [](int value) {
    EXPECT_EQ(value, 0);
    ++*counter;
  };
  game.onFrame = [](int frame) { return frame == 3; };
  sysRunGame(TestGame::callbacks());
  EXPECT_EQ(game.frames, 3);
  EXPECT_EQ(polled, 3);  // the sound update runs before every frame
  EXPECT_FALSE(headlessWindow().exists);
  EXPECT_EQ(windowCurrent(), 0u);
  EXPECT_EQ(game.calls.back(), "shutdown");
}

TEST_F(LoopTest, QuitMessageEndsTheLoopWithoutAFrame) {
  open();
  postQuitMessage(0);
  sysRunGame(TestGame::callbacks());
  EXPECT_EQ(trace(), "IS");
}

TEST_F(LoopTest, InactiveWindowWaitsForAMessageBeforeTheNextFrame) {
  open();
  postMessage(sysShell().window, WM_ACTIVATEAPP, 0, 0);
  int framesAtWait = -1;
  // Runs when the loop blocks for a message. Posting the activation here is what lets the loop go
  // on; the wait must come before the first frame and use no sleep.
  headlessSetWaitHook([&] {
    framesAtWait = game.frames;
    postMessage(sysShell().window, WM_ACTIVATEAPP, 1, 0);
  });
  game.onFrame = [](int) { return true; };
  sysRunGame(TestGame::callbacks());
  EXPECT_EQ(headlessWaitCount(), 1);
  EXPECT_EQ(framesAtWait, 0);
  EXPECT_EQ(game.frames, 1);
  EXPECT_EQ(clock.slept, 0u);
}

TEST_F(LoopTest, AlwaysActiveSleepsThenRunsAFrameWhileInactive) {
  SysConfig c = config();
  c.alwaysActive = 1;
  open(c);
  postMessage(sysShell().window, WM_ACTIVATEAPP, 0, 0);
  std::vector<u64> sleptAtFrame;
  game.onFrame = [&](int frame) {
    sleptAtFrame.push_back(clock.slept);
    return frame == 3;
  };
  sysRunGame(TestGame::callbacks());
  // Each frame of an inactive window is preceded by one sleep of 100 on the fake clock, and the
  // loop never blocks for a message.
  EXPECT_EQ(sleptAtFrame, (std::vector<u64>{100, 200, 300}));
  EXPECT_EQ(headlessWaitCount(), 0);
}

TEST_F(LoopTest, GameSeesMessagesOnlyAfterInitAndEmptyNameRunsNoLoop) {
  open();
  // Sent directly, Q would arrive ahead of the queued A if the game already received messages
  // during init.
  game.onInit = [] { sendMessage(sysShell().window, WM_KEYDOWN, 'Q', 1); };
  postKey('A');
  sysRunGame(TestGame::callbacks());
  ASSERT_FALSE(game.messages.empty());
  EXPECT_EQ(game.messages[0].wParam, static_cast<uintptr_t>('A'));

  sysCloseWindow();
  TestGame second;
  TestGame::current() = &second;
  // An empty name is no error: opening returns 0 without a window, and the run is init followed by
  // shutdown.
  SysConfig none;
  EXPECT_EQ(sysOpenWindow(none), 0);
  EXPECT_EQ(sysShell().window, 0u);
  sysRunGame(TestGame::callbacks());
  EXPECT_EQ(second.calls, (std::vector<std::string>{"init", "shutdown"}));
  // second is a local, so the fixture's game must be current again before it goes away.
  TestGame::current() = &game;
}

struct CentreCase {
  i32 position, size, screen, expected;
};

TEST(SysCentre, OutsideTheScreenCentres) {
  // A position from 0 to screen - 1 is kept, others give (screen - size) / 2. So 1919 stays, while
  // 1920 becomes (1920 - 1024) / 2 = 448. Halves drop toward zero: 895 / 2 is 447 and -81 / 2 is
  // -40.
  const CentreCase table[] = {
      {-1, 1024, 1920, 448}, {1920, 1024, 1920, 448}, {0, 1024, 1920, 0},     {1919, 1024, 1920, 1919},
      {-1, 768, 1080, 156},  {5000, 1025, 1920, 447}, {-1, 2000, 1920, -40},  {-1, 2001, 1920, -40},
  };
  for (const CentreCase& c : table)
    EXPECT_EQ(sysCentre(c.position, c.size, c.screen), c.expected) << c.position << " " << c.size << " " << c.screen;
}

TEST_F(LoopTest, WindowOpensCentredAtItsClientSize) {
  // Both positions lie outside the 1920x1080 screen, y by one pixel, so both are centred: 448 and
  // (1080 - 768) / 2 = 156.
  open(config(-1, 1080));
  HeadlessWindow w = headlessWindow();
  EXPECT_TRUE(w.exists);
  EXPECT_EQ(w.title, name);
  EXPECT_EQ(w.rect.x, 448);
  EXPECT_EQ(w.rect.y, 156);
  EXPECT_EQ(w.rect.width, 1024);
  EXPECT_EQ(w.rect.height, 768);
  EXPECT_FALSE(w.fullScreen);
}

TEST_F(LoopTest, SecondStartShowsTheFirstAndOpensNoWindow) {
  std::atomic<int> shows{0};
  plat::SingleInstance running;
  ASSERT_EQ(running.acquire(name, [&] { ++shows; }), plat::InstanceResult::First);
  // The result 1 tells the caller that another copy holds the name, unlike 0 for a window opened
  // or not wanted.
  EXPECT_EQ(sysOpenWindow(config()), 1);
  EXPECT_EQ(shows.load(), 1);
  EXPECT_FALSE(headlessWindow().exists);
}

TEST_F(LoopTest, ShowRequestOfALaterStartBringsTheWindowUp) {
  open();
  plat::SingleInstance later;
  EXPECT_EQ(later.acquire(name, [] {}), plat::InstanceResult::Other);
  Message m;
  // Gives the window layer a turn to act on the request; it then shows up as one minimise followed
  // by a restore.
  peekMessage(&m, false);
  EXPECT_EQ(headlessWindow().minimizeCount, 1);
  EXPECT_EQ(headlessWindow().restoreCount, 1);
}

}  // namespace
}  // namespace shelltest

#include "engine/sys/user.h"
#include "support/temp_dir.h"

namespace shelltest {
namespace {

TEST_F(LoopTest, EndWarnsAboutRunningSubsystemsThenSavesThePlace) {
  testsupport::TempDir user;
  // The folder is set before opening so that the settings file lands in the temporary folder.
  sysUseUserFolder(user.path().c_str());
  SysConfig c = config(-1, 7);
  c.fullScreen = 0;
  open(c);
  // Both subsystems claim to be running still, so sysDone must warn about each and yet finish the
  // close and the save.
  sysSubsystems().sndIsInit = [] { return true; };
  sysSubsystems().grIsInit = [] { return true; };
  ::testing::internal::CaptureStderr();
  sysDone();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Program inited sound with sndInit()"), std::string::npos) << err;
  EXPECT_NE(err.find("Program must deinited graphics with grDone()"), std::string::npos) << err;
  EXPECT_FALSE(headlessWindow().exists);
  std::string saved = testsupport::readFile(user.file("profgame.ini"));
  // The saved x is the centred 448, not the -1 asked for; y=7 was on the screen and is kept.
  EXPECT_NE(saved.find("x=448"), std::string::npos) << saved;
  EXPECT_NE(saved.find("y=7"), std::string::npos) << saved;
  EXPECT_NE(saved.find("FullScreen=0"), std::string::npos) << saved;
}

}  // namespace
}  // namespace shelltest
