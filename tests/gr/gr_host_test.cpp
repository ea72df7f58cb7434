// The program's graphics host against the headless window facility.
#include "engine/gr/gr_host.h"

#include <gtest/gtest.h>

#include "engine/sys/sys_main.h"
#include "platform/video/headless/video_headless.h"
#include "platform/video/video.h"

namespace {

using namespace plat;

// Sizes one window three times in a row, so each case starts from the state the previous one left.
// The window is created at another place and size, so even the first case has to move it.
TEST(GrProgramHost, WindowedSizeCentresTheWindowAndFullScreenCoversTheScreen) {
  headlessSetScreenSize(1600, 1000);
  ASSERT_TRUE(videoInit(VideoBackend::Headless));
  WindowDesc desc;
  desc.titleUtf8 = "Host";
  desc.x = 10;
  desc.y = 20;
  desc.clientWidth = 640;
  desc.clientHeight = 480;
  desc.proc = defWindowProc;
  WindowHandle window = windowCreate(desc);
  ASSERT_NE(window, 0u);
  WindowHandle saved = sysShell().window;
  sysShell().window = window;

  grHost host = grProgramHost();
  struct Case { int fullScreen; Rect expected; };
  // Windowed: (1600 - 1024) / 2 = 288 and (1000 - 768) / 2 = 116. Full screen takes the screen's
  // size, not the requested 1024 x 768.
  const Case cases[] = {
      {0, Rect{288, 116, 1024, 768}},
      {1, Rect{0, 0, 1600, 1000}},
      {0, Rect{288, 116, 1024, 768}},  // back from full screen: centred again
  };
  for (const Case& c : cases) {
    host.sizeWindow(1024, 768, c.fullScreen);
    HeadlessWindow w = headlessWindow();
    EXPECT_EQ(w.rect.x, c.expected.x) << c.fullScreen;
    EXPECT_EQ(w.rect.y, c.expected.y) << c.fullScreen;
    EXPECT_EQ(w.rect.width, c.expected.width) << c.fullScreen;
    EXPECT_EQ(w.rect.height, c.expected.height) << c.fullScreen;
  }

  // The shell's window is shared state, so it is put back before the handle is destroyed.
  sysShell().window = saved;
  windowDestroy(window);
  videoQuit();
  headlessSetScreenSize(1920, 1080);
}

}  // namespace
