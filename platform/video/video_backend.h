#pragma once
// What each window back end provides to the shared part of the facility (video.cpp).
#include <cstdint>

#include "platform/video/video.h"

namespace plat {

class VideoDevice {
public:
  virtual ~VideoDevice() = default;
  virtual bool screenSize(int* width, int* height) = 0;
  virtual bool createWindow(const WindowDesc& desc) = 0;
  virtual void destroyWindow() = 0;
  // Changes the shown state; the resulting messages go to the window.
  virtual void show(WindowHandle window, ShowCommand command) = 0;
  virtual bool isMinimized() = 0;
  virtual bool windowRect(Rect* rect) = 0;
  virtual void setFullScreen(bool fullScreen, int clientWidth, int clientHeight) = 0;
  virtual void move(int x, int y) = 0;
  virtual void setIcon(const Icon& icon) = 0;
  virtual void showCursor(bool show) = 0;
  // Turns waiting system events into queued messages; with wait, blocks until at least one
  // event arrived or wake() was called.
  virtual void pumpEvents(WindowHandle window, bool wait) = 0;
  // Thread-safe: ends a blocking pumpEvents.
  virtual void wake() = 0;
  virtual bool present(const std::uint32_t* pixels, int width, int height, int pitch) = 0;
};

VideoDevice* createSdlVideoDevice();
VideoDevice* createHeadlessVideoDevice();

// Called by back ends from pumpEvents: appends a message for the current window.
void videoQueueMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// True when a message is queued (back ends stop waiting then).
bool videoHasQueuedMessage();

}  // namespace plat
