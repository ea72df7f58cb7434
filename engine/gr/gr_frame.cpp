// The frame: opening and closing the scene, lost devices, presenting, and the streams' buffers.
#include "engine/gr/gr.h"
#include "engine/gr/gr_host.h"
#include "engine/gr/gr_internal.h"

using namespace plat::gr;

grVertexStream grSpriteStream{sizeof(SpriteVertex), kFvfSprite, 0, 0, nullptr, nullptr, nullptr,
                              grSpriteStreamSize};
grVertexStream grDualStream{sizeof(DualVertex), kFvfDual, 0, 0, nullptr, nullptr, nullptr, grSpriteStreamSize};
// One element is a triangle, three 16-bit indices in 6 bytes, so next, batch and capacity here
// count triangles, not indices.
grVertexStream grIndexStream{6, kFmtIndex16, 0, 0, nullptr, nullptr, nullptr, grIndexStreamSize};
grStatCounters grStats{};

namespace {

void createVertexBuffer(grVertexStream& s) {
  if (s.vertices) return;
  s.vertices = grDevice()->createVertexBuffer(s.stride * static_cast<u32>(s.capacity), kUsageDynamic | kUsageWriteOnly,
                                              s.format, kPoolDefault);
}

void releaseStream(grVertexStream& s) {
  // Dropping the buffer makes a locked pointer stale, so the pointer is cleared with it.
  s.vertices.reset();
  s.indices.reset();
  s.locked = nullptr;
}

}  // namespace

void grSetFocus() {
  if (!grDevice()) return;
  createVertexBuffer(grSpriteStream);
  createVertexBuffer(grDualStream);
  if (!grIndexStream.indices)
    grIndexStream.indices = grDevice()->createIndexBuffer(grIndexStream.stride * static_cast<u32>(grIndexStream.capacity),
                                                          kUsageWriteOnly, kFmtIndex16, kPoolManaged);
}

// Default-pool buffers must be gone before a Direct3D device can reset, so grBeginScene calls this
// first and grSetFocus afterwards.
void grKillFocus() {
  releaseStream(grSpriteStream);
  releaseStream(grDualStream);
  releaseStream(grIndexStream);
}

// Leaves the scene shut when there is no device or the reset fails, so callers test grSceneOpen
// before drawing. A later call tries the reset again.
void grBeginScene() {
  grDeviceState& g = grState();
  if (g.scene == 1) return;
  Device* dev = g.device.get();
  if (!dev) return;
  if (dev->testCooperativeLevel() != kOk) {
    grKillFocus();
    grTrace("D3DERR_DEVICENOTRESET\n");
    if (dev->reset(g.params) != kOk) return;
    grSetFocus();
    dev->setViewport(g.viewport);  // a reset device starts with the whole target; keep the clip
  }
  dev->beginScene();
  g.scene = 1;
  // Cursors at zero make the first lock of each stream a discarding one.
  grSpriteStream.next = grDualStream.next = grIndexStream.next = 0;
  grCacheUnset();
  // Sent directly: grCacheUnset has just set the cached bindings to null, so grSetStageTexture
  // would skip these calls.
  dev->setTexture(0, nullptr);
  dev->setTexture(1, nullptr);
  grSendDefaultStates();
}

void grEndScene() {
  grDeviceState& g = grState();
  if (g.scene != 1) return;
  if (g.device) g.device->endScene();
  g.scene = 0;
}

void grBeginFrame() {
  grBeginScene();
  if (!grSceneOpen()) return;
  Rect whole{0, 0, grBackBufferWidth(), grBackBufferHeight()};
  grDevice()->clear(1, &whole, kClearTarget | kClearZBuffer, 0xFF000000u, 1.0f, 0);
}

void grFlip() {
  grDeviceState& g = grState();
  if (!g.window || !g.device) return;
  // Queued text needs the open scene, and the scene must end before present.
  if (g.scene == 1) grDrawQueuedDebugText();
  grEndScene();
  // A windowed client area dragged to another size is restored.
  if (g.appliedFullScreen == 0 && grGetHost().clientWidth() != static_cast<int>(g.params.backBufferWidth))
    grSetWindowSize(static_cast<int>(g.params.backBufferWidth), static_cast<int>(g.params.backBufferHeight));
  HResult r = g.device->testCooperativeLevel();
  // A device that is not ready skips the picture; the counters below restart either way, so they
  // cover one frame.
  if (r == kOk) g.device->present();
  else if (r == kErrDeviceLost) grTrace("D3DERR_DEVICELOST\n");
  grStats = grStatCounters{};
}
