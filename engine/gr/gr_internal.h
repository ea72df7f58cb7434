#pragma once
// The one engine-wide device state of the graphics layer, shared by its source files.
#include <memory>

#include "engine/gr/gr.h"
#include "platform/gr/device.h"

struct grDeviceState {
  std::unique_ptr<plat::gr::Api> api;  // the graphics object; the library is loaded while it exists
  std::unique_ptr<plat::gr::Device> device;
  void* window = nullptr;              // the device window
  plat::gr::PresentParams params{};
  plat::gr::Caps caps{};
  int appliedFullScreen = -1;
  int fullScreen = 0;  // the full-screen state in force
  int xs = 0, ys = 0;
  int bpp = 0;
  int scene = -1;  // -1 before any frame, 0 closed, 1 open
  bool reinit = false;
  plat::gr::Viewport viewport{0, 0, 0, 0, 0.0f, 1.0f};
  grResourceHooks hooks{};
};

grDeviceState& grState();

// Frame internals.
void grBeginScene();
void grEndScene();
void grSetFocus();
void grKillFocus();
// Invalidates the whole state cache (every state unset, bindings and mode 0).
void grCacheUnset();
// Sends the frame's default states through the cache.
void grSendDefaultStates();
// Debug text queued outside a scene, drawn before the next frame closes; a skipped frame drops it.
void grDrawQueuedDebugText();
// Releases the debug font's texture; forget also drops queued text.
void grFreeDebugFont(bool forget);
void grTrace(const char* line);
