// The SDL back end's translation of system events, on SDL's display-less driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/present.h"
#include "platform/video/keymap.h"
#include "platform/video/sdl/video_sdl_inject.h"
#include "platform/video/video.h"

namespace {

using namespace plat;

// Adds nothing of its own, so what happens on dispatch is the default handling.
std::intptr_t windowProc(WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
  return defWindowProc(w, m, wp, lp);
}

class SdlVideoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // SDL reads this while it starts up, so it has to be set before videoInit.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // A skip in SetUp leaves out the test body, but TearDown still runs and calls videoQuit.
    if (!videoInit(VideoBackend::Sdl)) GTEST_SKIP() << "no SDL video";
    WindowDesc desc;
    desc.titleUtf8 = "SdlVideoTest";
    desc.clientWidth = 640;
    desc.clientHeight = 480;
    desc.proc = windowProc;
    window = windowCreate(desc);
    ASSERT_NE(window, 0u);
    // Creating the window may queue messages of its own; they are removed so that the tests count
    // only what they inject.
    drain();
  }
  void TearDown() override { videoQuit(); }

  // Takes the messages off the queue without dispatching them, so the window procedure does not
  // act on them.
  std::vector<Message> drain() {
    std::vector<Message> out;
    Message m;
    while (peekMessage(&m, true)) out.push_back(m);
    return out;
  }
  // The one message the events produced (besides hit tests).
  std::vector<Message> messages() {
    // Hit tests are left out because they would shift the positions that the tests index by.
    std::vector<Message> out;
    for (const Message& m : drain())
      if (m.message != WM_NCHITTEST) out.push_back(m);
    return out;
  }
  WindowHandle window = 0;
};

// Seven injected keys give eight messages, because Return yields a key message and then a
// character. The arguments after the key name are pressed, Alt held and repeated.
TEST_F(SdlVideoTest, KeysBecomeKeyMessagesWithTheAltBit) {
  sdlInjectKey("Left", true, false, false);
  sdlInjectKey("Left", false, false, false);
  sdlInjectKey("Left Alt", true, true, false);
  sdlInjectKey("X", true, true, false);
  sdlInjectKey("F10", true, false, false);
  sdlInjectKey("Return", true, false, true);
  sdlInjectKey("CapsLock", true, false, false);
  std::vector<Message> got = messages();
  ASSERT_EQ(got.size(), 8u);
  // The flags are tested on an unsigned 32-bit value, which keeps the sign of lParam out of the
  // comparison.
  auto data = [&](int i) { return static_cast<std::uint32_t>(got[i].lParam); };
  EXPECT_EQ(got[0].message, static_cast<std::uint32_t>(WM_KEYDOWN));
  EXPECT_EQ(got[0].wParam, static_cast<std::uintptr_t>(VK_LEFT));
  EXPECT_EQ(data(0) & (kKeyAltDown | kKeyReleased), 0u);
  EXPECT_EQ(got[1].message, static_cast<std::uint32_t>(WM_KEYUP));
  EXPECT_TRUE(data(1) & kKeyReleased);
  EXPECT_EQ(got[2].message, static_cast<std::uint32_t>(WM_SYSKEYDOWN));
  EXPECT_EQ(got[2].wParam, static_cast<std::uintptr_t>(VK_MENU));
  EXPECT_TRUE(data(2) & kKeyAltDown);
  EXPECT_EQ(got[3].message, static_cast<std::uint32_t>(WM_SYSKEYDOWN));
  EXPECT_EQ(got[3].wParam, static_cast<std::uintptr_t>('X'));
  EXPECT_TRUE(data(3) & kKeyAltDown);
  // F10 is a system key even without Alt, so the message kind and the Alt bit have to be checked
  // separately.
  EXPECT_EQ(got[4].message, static_cast<std::uint32_t>(WM_SYSKEYDOWN));
  EXPECT_FALSE(data(4) & kKeyAltDown);
  EXPECT_EQ(got[5].message, static_cast<std::uint32_t>(WM_KEYDOWN));
  // The repeat argument shows up as the bit saying that the key was already down.
  EXPECT_TRUE(data(5) & kKeyWasDown);
  EXPECT_EQ(got[6].message, static_cast<std::uint32_t>(WM_CHAR));  // Enter as a character
  EXPECT_EQ(got[6].wParam, 13u);
  EXPECT_EQ(got[7].wParam, 0x14u);
}

TEST_F(SdlVideoTest, TextBecomesUtf16Characters) {
  // Four characters of one, two, three and four UTF-8 bytes become five messages, since the last
  // lies above 0xFFFF and needs a surrogate pair. U+1F600 less 0x10000 is 0xF600: its upper ten
  // bits 0x3D give 0xD83D, its lower ten 0x200 give 0xDE00.
  sdlInjectText("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", false);
  std::vector<Message> got = messages();
  // With Alt held the same kind of input arrives as WM_SYSCHAR, the sixth message.
  sdlInjectText("q", true);
  for (const Message& m : messages()) got.push_back(m);
  ASSERT_EQ(got.size(), 6u);
  const std::uintptr_t units[] = {'a', 0xE9, 0x4E2D, 0xD83D, 0xDE00};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(got[i].message, static_cast<std::uint32_t>(WM_CHAR));
    EXPECT_EQ(got[i].wParam, units[i]);
  }
  EXPECT_EQ(got[5].message, static_cast<std::uint32_t>(WM_SYSCHAR));
  sdlInjectText("", false);
}

// Buttons count as 1 left, 2 middle, 3 right. A press with click count 2 becomes the double-click
// message in place of a second button-down.
TEST_F(SdlVideoTest, MouseBecomesButtonMoveAndWheelMessages) {
  sdlInjectButton(1, true, 1, 10, 20);
  sdlInjectButton(1, false, 1, 10, 20);
  sdlInjectButton(1, true, 2, 10, 20);
  sdlInjectButton(3, true, 1, 0, 0);
  sdlInjectButton(2, false, 1, 0, 0);
  sdlInjectMotion(-5, 470);
  sdlInjectWheel(-1);
  std::vector<Message> got = messages();
  ASSERT_EQ(got.size(), 7u);
  const std::uint32_t expected[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                                    WM_MBUTTONUP,   WM_MOUSEMOVE, WM_MOUSEWHEEL};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i].message, expected[i]) << i;
  EXPECT_EQ(got[0].lParam, packPoint(10, 20));
  // A pointer left of the window has a negative x, which must survive the packing.
  EXPECT_EQ(got[5].lParam, packPoint(-5, 470));
  // The wheel amount is the signed upper half of wParam; without the 16-bit cast, a turn backwards
  // would read as a large positive number.
  EXPECT_EQ(static_cast<std::int16_t>(got[6].wParam >> 16), -kWheelDelta);
}

// Focus events differ only in wParam, 0 for lost and 1 for gained. Leaving the window is reported
// as a move over the frame, the message on which the shell shows a hidden cursor.
TEST_F(SdlVideoTest, WindowEventsBecomeActivationSizeAndClose) {
  sdlInjectWindowEvent(InjectedWindowEvent::FocusLost);
  sdlInjectWindowEvent(InjectedWindowEvent::FocusGained);
  sdlInjectWindowEvent(InjectedWindowEvent::Minimized);
  sdlInjectWindowEvent(InjectedWindowEvent::Restored);
  sdlInjectWindowEvent(InjectedWindowEvent::Leave);
  sdlInjectWindowEvent(InjectedWindowEvent::Close);
  std::vector<Message> got = messages();
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].message, static_cast<std::uint32_t>(WM_ACTIVATEAPP));
  EXPECT_EQ(got[0].wParam, 0u);
  EXPECT_EQ(got[1].wParam, 1u);
  EXPECT_EQ(got[2].message, static_cast<std::uint32_t>(WM_SIZE));
  EXPECT_EQ(got[2].wParam, static_cast<std::uintptr_t>(SIZE_MINIMIZED));
  EXPECT_EQ(got[3].wParam, static_cast<std::uintptr_t>(SIZE_RESTORED));
  EXPECT_EQ(got[4].message, static_cast<std::uint32_t>(WM_NCMOUSEMOVE));
  EXPECT_EQ(got[5].message, static_cast<std::uint32_t>(WM_CLOSE));
  dispatchMessage(got[5]);  // the default procedure destroys the window
  EXPECT_EQ(windowCurrent(), 0u);
}

TEST_F(SdlVideoTest, FramesArePresented) {
  std::vector<std::uint32_t> frame(1024 * 768, 0x00FF0000);
  EXPECT_TRUE(presentFrame(frame.data(), 1024, 768, 1024));
  // A row pitch of 100 pixels is shorter than the 1024 wide row, so the frame is refused and not
  // counted.
  EXPECT_FALSE(presentFrame(frame.data(), 1024, 768, 100));
  EXPECT_EQ(presentedFrames(), 1u);
  // The frame keeps its 1024 x 768 size although the window is 640 x 480: the two need not match,
  // in a window or full screen.
  windowSetFullScreen(window, true, 640, 480);
  EXPECT_TRUE(presentFrame(frame.data(), 1024, 768, 1024));
  windowDestroy(window);
  EXPECT_FALSE(presentFrame(frame.data(), 1024, 768, 1024));
}

}  // namespace
