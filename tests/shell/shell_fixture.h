/*
 * Gives each shell test a fresh shell on the headless back end, a clock set by hand and a game
 * that records its calls. ShellTest::SetUp resets the shell, starts video and publishes its
 * TestGame through TestGame::current(), where the callbacks find it. A test then calls
 * openRunning(), sends messages and reads the recorded calls. TearDown closes the window and puts
 * the global hooks, clock and game pointer back.
 */
#pragma once
// A headless window, a manual clock and a small test game for the shell's tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/sys/subsystems.h"
#include "engine/sys/sys_main.h"
#include "platform/clock.h"
#include "platform/video/headless/video_headless.h"

namespace shelltest {

struct GameMessage {
  u32 code;
  uintptr_t wParam;
  intptr_t lParam;
  bool operator==(const GameMessage&) const = default;
};

// What the test game saw, in order: "init", "frame", "message", "shutdown".
struct TestGame {
  std::vector<std::string> calls;
  std::vector<GameMessage> messages;
  int frames = 0;
  std::function<void()> onInit;
  std::function<bool(int frame)> onFrame;  // the frame's result; null: close on frame 1

  // The callbacks capture nothing and dereference this pointer unchecked, so it must be set before
  // one of them can run.
  static TestGame*& current() {
    static TestGame* game = nullptr;
    return game;
  }
  static GameCallbacks callbacks() {
    return {[] {
              current()->calls.push_back("init");
              if (current()->onInit) current()->onInit();
            },
            [] {
              TestGame* g = current();
              g->calls.push_back("frame");
              ++g->frames;
              return g->onFrame ? g->onFrame(g->frames) : true;
            },
            [](u32 code, uintptr_t w, intptr_t l) {
              current()->calls.push_back("message");
              current()->messages.push_back({code, w, l});
            },
            [] { current()->calls.push_back("shutdown"); }};
  }
};

// The process id keeps parallel test processes apart, the counter the windows within one process.
inline std::string uniqueName() {
  static int counter = 0;
  return "ShellTest-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

class ShellTest : public ::testing::Test {
protected:
  void SetUp() override {
    sysResetShell();
    sysSubsystems() = SysSubsystemHooks{};
    ASSERT_TRUE(plat::videoInit(plat::VideoBackend::Headless));
    plat::headlessSetScreenSize(1920, 1080);
    plat::clockSetSource(&clock);
    TestGame::current() = &game;
  }
  void TearDown() override {
    sysCloseWindow();
    sysResetShell();
    sysSubsystems() = sysDefaultSubsystems();
    plat::headlessSetWaitHook(nullptr);
    // The clock is a member of the fixture, so the platform must let go of it before the fixture
    // is destroyed.
    plat::clockSetSource(nullptr);
    TestGame::current() = nullptr;
  }

  SysConfig config(int x = 10, int y = 20) const {
    SysConfig c;
    c.name = name;
    c.xs = 1024;
    c.ys = 768;
    c.x = x;
    c.y = y;
    return c;
  }
  // Opens the window and lets the game receive messages, as after GameInit.
  void openRunning(const SysConfig& c) {
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(sysOpenWindow(c), 0);
    sysShell().game = TestGame::callbacks();
    // Set last, because messages reach the callbacks once running is set.
    sysShell().running = 1;
  }
  void openRunning() { openRunning(config()); }

  std::string name = uniqueName();
  plat::ManualClock clock;
  TestGame game;
};

}  // namespace shelltest
