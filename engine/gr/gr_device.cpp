// Creating, re-creating and releasing the device; texture formats and textures.
#include <algorithm>

#include "engine/gr/gr.h"
#include "engine/gr/gr_host.h"
#include "engine/gr/gr_internal.h"
#include "engine/gr/grprim.h"
#include "engine/sys/subsystems.h"

using namespace plat::gr;

// Brings the graphics device up, takes it down and makes textures for it, with everything kept in
// one shared state record. Starting first tears down whatever exists, then gets the API object,
// checks the card, creates the device through a series of fallbacks, picks texture formats and has
// the resources reloaded. That order matters: the formats depend on the back buffer that was
// finally accepted, and reloading needs both device and formats. Taking down runs the other way,
// with textures going before the device and the device before the API object.
grPixelFormat grColorFormat{};
grPixelFormat grAlphaFormat{};
grPixelFormat grMaskFormat{};

namespace {

constexpr int kExitFatal = 1;  // fatal graphics errors end the process with a failure code

// Traces before the message box, so the log has the reason while the box waits. Callers still
// return a code after it, in case the host's exit call comes back.
void fatal(const char* traceLine, const char* text) {
  grTrace(traceLine);
  grGetHost().messageBox(text, "Error");
  grGetHost().exitProcess(kExitFatal);
}

const char* const kNoCard = "Video card compatible with DirectX 8.0 or higher version not found";

// A device that cannot start: the message, the error log, and the program goes on drawing nothing.
void reportNoDevice() {
  grGetHost().errorLog("ERROR: Video card compatible with DirectX 8.0 or higher version not found\n");
  grGetHost().messageBox(kNoCard, "Error");
}

// Tries hardware, mixed, then software vertex processing with the same parameters and keeps the
// first device made. The FPU flag stops Direct3D from lowering the floating-point precision of the
// calling thread.
bool grCreateDevice() {
  grDeviceState& g = grState();
  const u32 tries[] = {kCreateHardwareVP, kCreateMixedVP, kCreateSoftwareVP};
  for (u32 vp : tries) {
    std::unique_ptr<Device> dev;
    if (g.api->createDevice(g.window, vp | kCreateFpuPreserve, g.params, &dev) == kOk && dev) {
      g.device = std::move(dev);
      return true;
    }
  }
  return false;
}

struct FormatCheck {
  Format format;
  grPixelFormat record;
  bool alphaAndMask;  // the check also writes the alpha and mask records
  bool maskOnly;
};

// A successful check writes the colour record (and the alpha and mask records when it names them).
void grCheckTextureFormat(const FormatCheck& c) {
  grDeviceState& g = grState();
  // An unsupported format leaves the records as earlier checks set them.
  if (g.api->checkDeviceFormat(g.params.backBufferFormat, 0, kResourceTexture, c.format) != kOk) return;
  if (c.maskOnly) {
    grMaskFormat = c.record;
    return;
  }
  grColorFormat = c.record;
  if (c.alphaAndMask) grAlphaFormat = grMaskFormat = c.record;
}

// Later successes overwrite earlier ones, so each list runs from fallback to preferred. If all
// narrow checks pass, alpha stays A4R4G4B4, mask becomes A1R5G5B5 and colour ends as R5G6B5.
void chooseTextureFormats() {
  Format bb = grState().params.backBufferFormat;
  static const FormatCheck wide[] = {
      {kFmtA8R8G8B8, {kFmtA8R8G8B8, 8, 8, 8, 8, 16, 8, 0, 24, 4}, true, false},
      {kFmtX8R8G8B8, {kFmtX8R8G8B8, 8, 8, 8, 0, 16, 8, 0, 0, 4}, false, false},
      {kFmtR8G8B8, {kFmtR8G8B8, 8, 8, 8, 0, 16, 8, 0, 0, 3}, false, false},
  };
  static const FormatCheck narrow[] = {
      {kFmtA4R4G4B4, {kFmtA4R4G4B4, 4, 4, 4, 4, 8, 4, 0, 12, 2}, true, false},
      {kFmtA1R5G5B5, {kFmtA1R5G5B5, 5, 5, 5, 1, 10, 5, 0, 15, 2}, false, true},
      {kFmtX1R5G5B5, {kFmtX1R5G5B5, 5, 5, 5, 0, 10, 5, 0, 0, 2}, false, false},
      {kFmtR5G6B5, {kFmtR5G6B5, 5, 6, 5, 0, 11, 5, 0, 0, 2}, false, false},
  };
  if (bb == kFmtX8R8G8B8 || bb == kFmtR8G8B8)
    for (const FormatCheck& c : wide) grCheckTextureFormat(c);
  else
    for (const FormatCheck& c : narrow) grCheckTextureFormat(c);
}

void fillPresentParams(int xs, int ys, int bpp, int fullScreen, const DisplayMode& desktop) {
  grDeviceState& g = grState();
  PresentParams p{};
  p.backBufferWidth = static_cast<u32>(xs);
  p.backBufferHeight = static_cast<u32>(ys);
  p.swapEffect = kSwapDiscard;
  p.deviceWindow = g.window;
  p.windowed = !fullScreen;
  p.enableAutoDepthStencil = true;
  p.autoDepthStencilFormat = kFmtD16;
  // A 100 Hz desktop gives 85 and a 60 Hz one stays at 60; a window must pass 0.
  p.fullScreenRefreshRate = fullScreen ? std::min<u32>(desktop.refreshRate, 85) : 0;
  // In a window the desktop's format is used whatever bpp asks for.
  if (!fullScreen) p.backBufferFormat = desktop.format;
  else p.backBufferFormat = bpp == 32 ? kFmtX8R8G8B8 : kFmtR5G6B5;
  g.params = p;
  g.bpp = bpp;
}

// Creation with the fallbacks of refresh rate and back-buffer format; false when all fail.
bool createWithFallbacks() {
  // The steps add up: once the refresh rate is set to 0 it stays so for the later formats.
  grDeviceState& g = grState();
  if (grCreateDevice()) return true;
  grTrace("Change RefreshRate");
  g.params.fullScreenRefreshRate = 0;
  if (grCreateDevice()) return true;
  grTrace("Change BackBufferFormat");
  g.params.backBufferFormat = g.bpp == 32 ? kFmtR8G8B8 : kFmtX1R5G5B5;
  if (grCreateDevice()) return true;
  grTrace("Minimize BackBufferFormat");
  // Records the depth really used, so a later grInit asking for 32 bits does not match and tries
  // again.
  g.bpp = 16;
  g.params.backBufferFormat = kFmtR5G6B5;
  if (grCreateDevice()) return true;
  g.params.backBufferFormat = kFmtX1R5G5B5;
  return grCreateDevice();
}

bool hasRequiredCaps(const Caps& caps) {
  return (caps.textureCaps & kTexCapsAlpha) && (caps.textureOpCaps & kTexOpCapsModulate) &&
         (caps.textureOpCaps & kTexOpCapsAdd);
}

}  // namespace

// The function-local static is built on first call, so it can be used from other static
// initialisers.
grDeviceState& grState() {
  static grDeviceState state;
  return state;
}

void grTrace(const char* line) { grGetHost().trace(line); }

// Hooks should be in place before grInit, which calls reloadAll as its last step. Each of them may
// be null.
void grSetResourceHooks(const grResourceHooks& hooks) { grState().hooks = hooks; }

int grInit(int xs, int ys, int bpp, int fullScreen, void* window) {
  grDeviceState& g = grState();
  grHost& host = grGetHost();
  sysSubsystems().grIsInit = grIsInit;
  // Scene -1, left by a final grDone, forces creation even when the settings are equal. The window
  // is not part of the comparison.
  if (g.scene != -1 && xs == g.xs && ys == g.ys && bpp == g.bpp && fullScreen == g.fullScreen) return 0;
  host.setFullScreenFlag(fullScreen);
  g.fullScreen = fullScreen;
  void* engineWindow = host.engineWindow();
  if (!window) window = engineWindow;
  if (!window) {
    fatal("ERROR: Window not created\n", "Window not created");
    return 4;
  }
  // Only the engine's own window is restyled, and only when the mode differs from the one last
  // applied.
  if (fullScreen != g.appliedFullScreen && window == engineWindow) host.setWindowStyle(fullScreen);

  // With reinit set, grDone frees device data but keeps the resource objects, for reloadAll to
  // fill again. It must be cleared afterwards, or a later final grDone would delete nothing.
  g.reinit = true;
  grDone();
  g.reinit = false;
  g.window = window;

  if (!host.library) {
    fatal("ERROR: DirectX 8.0 not found - START\n", "The program need DirectX 8.0 or higher version");
    return 1;
  }
  g.api = host.library();
  if (!g.api) {
    reportNoDevice();
    return 1;
  }
  DisplayMode desktop{};
  g.api->adapterDisplayMode(&desktop);
  g.api->deviceCaps(&g.caps);
  if (!hasRequiredCaps(g.caps)) {
    // Without focus the failure stays quiet: no message box, only a trace, and the API object is
    // dropped so that grIsInit reports false.
    if (host.windowHasFocus()) {
      reportNoDevice();
      return 3;
    }
    grTrace("gb_hWnd!=GetFocus()\n");
    g.api.reset();
    return 2;
  }
  fillPresentParams(xs, ys, bpp, fullScreen, desktop);
  if (!createWithFallbacks()) {
    fatal("ERROR: Video accelerator not found - START",
          "The program needs video hardware supported DirectX 8.0 or higher version");
    return 4;
  }
  if (!g.device) {
    reportNoDevice();
    return 4;
  }
  // Must follow creation, because a fallback may have changed the back-buffer format this reads.
  chooseTextureFormats();
  // Stored only once the device exists, so a failed request for a new size is not taken for
  // nothing to do when repeated.
  g.xs = xs;
  g.ys = ys;
  // Must precede grSetWindowSize, which reads it to tell the host the mode.
  g.appliedFullScreen = fullScreen;
  grSetWindowSize(xs, ys);
  grSetClip(nullptr, 0, 0, xs, ys);
  grSetFocus();
  if (g.hooks.reloadAll) g.hooks.reloadAll();
  return 0;
}

// The open scene is ended first, and textures are released while the device they belong to, and
// the stage cache, still exist.
void grDone() {
  grDeviceState& g = grState();
  if (g.scene == 1) grEndScene();
  grKillFocus();
  grFreeDebugFont(!g.reinit);
  if (g.hooks.freeDeviceData) g.hooks.freeDeviceData();
  if (!g.reinit) {
    if (g.hooks.deleteAll) g.hooks.deleteAll();
    g.window = nullptr;
    g.scene = -1;  // a later grInit creates the device again and styles the window
    g.appliedFullScreen = -1;
  }
  g.device.reset();
  g.api.reset();
}

// Tells whether the API object is held, not whether a device was created.
bool grIsInit() { return grState().api != nullptr; }

// A window supplied by the caller is left at its own size.
void grSetWindowSize(int xs, int ys) {
  grDeviceState& g = grState();
  if (!g.window || g.window != grGetHost().engineWindow()) return;
  grGetHost().sizeWindow(xs, ys, g.appliedFullScreen == 1);
}

// Null without a device or when creation fails. The caller owns the result and gives it back
// through grFreeDeviceTexture.
Texture* grCreateTexture(int w, int h, const grPixelFormat& format) {
  Device* dev = grState().device.get();
  if (!dev) return nullptr;
  return dev->createTexture(w, h, 1, 0, static_cast<Format>(format.format), kPoolManaged).release();
}

void grFreeDeviceTexture(Texture* texture) {
  if (!texture) return;
  // The stage setters skip unchanged values, so a stale pointer in the cache could match a new
  // texture at the same address and leave it unbound.
  for (int stage = 0; stage < 2; ++stage)
    if (grBoundTexture(stage) == texture) grSetStageTexture(stage, nullptr);
  delete texture;
}

Device* grDevice() { return grState().device.get(); }
bool grSceneOpen() { return grState().scene == 1; }
const Viewport& grViewport() { return grState().viewport; }
int grBackBufferWidth() { return static_cast<int>(grState().params.backBufferWidth); }
int grBackBufferHeight() { return static_cast<int>(grState().params.backBufferHeight); }

// The viewport is remembered even without a device, so grViewport returns the last one set.
void grSetViewport(const Viewport& viewport) {
  grDeviceState& g = grState();
  g.viewport = viewport;
  if (g.device) g.device->setViewport(viewport);
}
