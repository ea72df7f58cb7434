/*
 * Checks how polled joystick positions turn into key messages for the game. A fake source supplies
 * the position; opening the window starts the joystick and takes the current position as the
 * baseline, and each joyPoll then sends messages for what differs from the last successful read.
 * The tests therefore set the position, open, change the position and poll, in that order. Later
 * tests cover failed reads, no device and a second device.
 */
#include "engine/sys/joystick.h"

#include "platform/joystick.h"
#include "shell_fixture.h"

namespace shelltest {
namespace {

using plat::JoystickPosition;

constexpr u32 kCentre = 32767;  // (65535 - 0) / 2

class JoystickTest : public ShellTest {
protected:
  void SetUp() override {
    ShellTest::SetUp();
    fake.position = {kCentre, kCentre, 0, 0};
    // The source must be in place before a test opens the window, because that is when the
    // joystick starts.
    plat::joystickSetSource(&fake);
  }
  void TearDown() override {
    // The joystick is marked absent and the source detached before the fixture, which owns the
    // fake, goes away.
    joySetAbsent();
    plat::joystickSetSource(nullptr);
    ShellTest::TearDown();
  }
  // Opens the window (which starts the joystick) and returns what one poll at `now` sent.
  std::vector<GameMessage> pollFrom(JoystickPosition before, JoystickPosition now) {
    // Set before opening, so that this position becomes the state the poll compares with.
    fake.position = before;
    openRunning();
    fake.position = now;
    // Drops what opening the window sent, leaving the messages of the one poll.
    game.messages.clear();
    joyPoll();
    return game.messages;
  }
  plat::FakeJoystick fake;
};

// 256 is WM_KEYDOWN and 257 WM_KEYUP. The last value is 15 for presses and button releases but 0
// for axis releases, so the two kinds of release need separate helpers.
GameMessage down(u32 key) { return {256, key, 15}; }
GameMessage upButton(u32 key) { return {257, key, 15}; }
GameMessage upAxis(u32 key) { return {257, key, 0}; }

struct Transition {
  const char* what;
  JoystickPosition before, now;
  std::vector<GameMessage> sent;
};

TEST_F(JoystickTest, TransitionsBecomeKeys) {
  const u32 c = kCentre;
  // The neutral zone is lopsided: offsets 0 to 31 are neutral, while -1 already counts as
  // negative. A swing from one side to the other releases the old key before it presses the new
  // one, and buttons come before x, x before y.
  const Transition table[] = {
      {"centred stays quiet", {c, c, 0, 0}, {c, c, 0, 0}, {}},
      {"offset 31 is neutral", {c, c, 0, 0}, {c + 31, c + 31, 0, 0}, {}},
      {"offset 32 is positive", {c, c, 0, 0}, {c + 32, c, 0, 0}, {down(0x3A)}},
      {"offset -1 is negative", {c, c, 0, 0}, {c - 1, c, 0, 0}, {down(0x3B)}},
      {"y negative and positive", {c, c, 0, 0}, {c, c - 1, 0, 0}, {down(0x3C)}},
      {"y positive", {c, c, 0, 0}, {c, 65535, 0, 0}, {down(0x3D)}},
      {"x positive to negative", {c + 32, c, 0, 0}, {0, c, 0, 0}, {upAxis(0x3A), down(0x3B)}},
      {"x negative to neutral", {c - 1, c, 0, 0}, {c, c, 0, 0}, {upAxis(0x3B)}},
      {"buttons down in bit order", {c, c, 0, 0}, {c, c, 0, 0xF}, {down(0x0A), down(0x0B), down(0x0E), down(0x0F)}},
      {"button 2 up", {c, c, 0, 0x2}, {c, c, 0, 0}, {upButton(0x0B)}},
      {"higher buttons are ignored", {c, c, 0, 0}, {c, c, 0, 0x30}, {}},
      {"z is ignored", {c, c, 0, 0}, {c, c, 65535, 0}, {}},
      {"all released and centred: buttons, x, y",
       {65535, 0, 0, 0x9},
       {c, c, 0, 0},
       {upButton(0x0A), upButton(0x0F), upAxis(0x3A), upAxis(0x3C)}},
  };
  for (const Transition& t : table) {
    SCOPED_TRACE(t.what);
    // Each row opens a window of its own under a fresh name; video is started again after the
    // close so that the next row can open.
    name = uniqueName();
    EXPECT_EQ(pollFrom(t.before, t.now), t.sent);
    sysCloseWindow();
    ASSERT_TRUE(plat::videoInit(plat::VideoBackend::Headless));
  }
}

TEST_F(JoystickTest, HeldStateRepeatsNothingAndStartPositionCounts) {
  // Held off-centre from the start: no key until it moves.
  EXPECT_TRUE(pollFrom({0, 0, 0, 1}, {0, 0, 0, 1}).empty());
  EXPECT_EQ(joyId(), 0);
  fake.position = {kCentre, kCentre, 0, 0};
  joyPoll();
  // Button 1, x and y all return to rest: three releases.
  EXPECT_EQ(game.messages.size(), 3u);
  game.messages.clear();
  joyPoll();
  EXPECT_TRUE(game.messages.empty());
}

TEST_F(JoystickTest, FailedReadsAndMissingDevicesSendNothing) {
  fake.position = {kCentre, kCentre, 0, 0};
  openRunning();
  // Three changes wait here, one button and two axes; the failed read must not swallow them.
  fake.position = {0, 0, 0, 1};
  fake.failReads = true;
  joyPoll();
  EXPECT_TRUE(game.messages.empty());
  fake.failReads = false;
  joyPoll();  // the change is seen once a read succeeds again
  EXPECT_EQ(game.messages.size(), 3u);

  fake.devices = 0;
  EXPECT_FALSE(joyInit(sysShell().window));
  EXPECT_EQ(joyId(), -1);
  game.messages.clear();
  joyPoll();
  EXPECT_TRUE(game.messages.empty());
}

TEST_F(JoystickTest, SecondDeviceIsTriedWhenTheFirstCannotBeRead) {
  openRunning();
  EXPECT_TRUE(joyInit(sysShell().window));  // device 0 is readable
  EXPECT_EQ(joyId(), 0);

  // Reports two devices but lets reads succeed for id 1 alone, so joyInit has to move past device
  // 0.
  struct SecondOnly : plat::JoystickSource {
    int count() override { return 2; }
    bool readPosition(int id, JoystickPosition* out) override {
      *out = {};
      return id == 1;
    }
    bool readRange(int id, plat::JoystickRange* out) override {
      *out = {};
      return id == 1;
    }
  } second;
  plat::joystickSetSource(&second);
  EXPECT_TRUE(joyInit(sysShell().window));
  EXPECT_EQ(joyId(), 1);
}

}  // namespace
}  // namespace shelltest
