#pragma once
// The headless window back end: no display; the window is a record the tests can inspect.
#include <functional>
#include <string>

#include "platform/video/video.h"

namespace plat {

struct HeadlessWindow {
  bool exists = false;
  std::string title;
  Rect rect;
  bool fullScreen = false;
  bool minimized = false;
  int minimizeCount = 0;
  int restoreCount = 0;
  int iconWidth = 0;
};

// The desktop size reported by screenSize (default 1920 x 1080); kept across videoInit.
void headlessSetScreenSize(int width, int height);
HeadlessWindow headlessWindow();
// Called each time waitMessage finds the queue empty (null: block until a message is posted or
// SIGINT/SIGTERM asks the window to close).
void headlessSetWaitHook(std::function<void()> hook);
// Blocking waits so far (since videoInit).
int headlessWaitCount();

}  // namespace plat
