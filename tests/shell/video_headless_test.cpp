/*
 * Checks the headless back end's window, message queue and frame counter without a shell on top.
 * Each test gets a window whose procedure notes the message number in g_seen and then hands over
 * to defWindowProc, so the default handling is tested too. Sent messages run the procedure at
 * once, while posted ones wait for peekMessage and dispatchMessage.
 */
#include "platform/video/headless/video_headless.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <vector>

#include "platform/present.h"
#include "platform/video/video.h"

namespace {

using namespace plat;

std::vector<std::uint32_t> g_seen;

std::intptr_t recordingProc(WindowHandle w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
  g_seen.push_back(m);
  return defWindowProc(w, m, wp, lp);
}

class HeadlessVideoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Cleared before the window exists, so the exact lists in the tests also show that creating it
    // sends nothing.
    g_seen.clear();
    ASSERT_TRUE(videoInit(VideoBackend::Headless));
    WindowDesc desc;
    desc.titleUtf8 = "Headless";
    desc.clientWidth = 1024;
    desc.clientHeight = 768;
    desc.proc = recordingProc;
    window = windowCreate(desc);
    ASSERT_NE(window, 0u);
  }
  void TearDown() override { videoQuit(); }
  WindowHandle window = 0;
};

TEST_F(HeadlessVideoTest, PresentOnlyCountsFramesOfALiveWindow) {
  std::vector<std::uint32_t> frame(16 * 8);
  EXPECT_TRUE(presentFrame(frame.data(), 16, 8, 16));
  EXPECT_TRUE(presentFrame(frame.data(), 16, 8, 16));
  // Missing pixels are refused and not counted, which leaves the count at 2.
  EXPECT_FALSE(presentFrame(nullptr, 16, 8, 16));
  EXPECT_EQ(presentedFrames(), 2u);
  windowDestroy(window);
  EXPECT_FALSE(presentFrame(frame.data(), 16, 8, 16));
}

TEST_F(HeadlessVideoTest, ShowRequestFromAnotherThreadMinimisesAndRestores) {
  // The join makes sure the request is in place before this thread peeks.
  std::thread([] { windowRequestShow(); }).join();
  Message m;
  peekMessage(&m, true);
  HeadlessWindow w = headlessWindow();
  EXPECT_EQ(w.minimizeCount, 1);
  EXPECT_EQ(w.restoreCount, 1);
  EXPECT_FALSE(w.minimized);
  // One size message for minimising and one for restoring.
  EXPECT_EQ(g_seen, (std::vector<std::uint32_t>{WM_SIZE, WM_SIZE}));
}

// The key is still queued when the window goes. It can be peeked, but dispatching it no longer
// reaches the procedure, so g_seen stays at two entries.
TEST_F(HeadlessVideoTest, CloseDestroysAndLateMessagesAreDropped) {
  postMessage(window, WM_KEYDOWN, 'A', 1);
  EXPECT_EQ(sendMessage(window, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(g_seen, (std::vector<std::uint32_t>{WM_CLOSE, WM_DESTROY}));
  Message m;
  ASSERT_TRUE(peekMessage(&m, true));
  dispatchMessage(m);
  EXPECT_EQ(g_seen.size(), 2u);
  EXPECT_FALSE(headlessWindow().exists);
}

TEST_F(HeadlessVideoTest, AltF4Closes) {
  sendMessage(window, WM_SYSKEYDOWN, 0x73, 0);
  EXPECT_NE(windowCurrent(), 0u);
  // The same key closes the window only with the Alt bit set.
  sendMessage(window, WM_SYSKEYDOWN, 0x73, packKeyData(true, false, false));
  EXPECT_EQ(windowCurrent(), 0u);
}

TEST_F(HeadlessVideoTest, TerminationSignalAsksTheWindowToClose) {
  // The signal turns into a queued close message instead of ending the test process.
  std::raise(SIGTERM);
  Message m;
  ASSERT_TRUE(peekMessage(&m, true));
  EXPECT_EQ(m.message, static_cast<std::uint32_t>(WM_CLOSE));
  EXPECT_EQ(m.window, window);
}

TEST_F(HeadlessVideoTest, PeekWithoutRemoveKeepsTheMessage) {
  postMessage(window, WM_KEYDOWN, 'A', 1);
  Message m;
  ASSERT_TRUE(peekMessage(&m, false));
  ASSERT_TRUE(peekMessage(&m, true));
  EXPECT_EQ(m.wParam, static_cast<std::uintptr_t>('A'));
  EXPECT_FALSE(peekMessage(&m, true));
}

}  // namespace
