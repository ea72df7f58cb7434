#pragma once
// The graphics device interface: a Direct3D-8-shaped object, device and resources.
// Implementations: the software device (soft_api.h) and the recording fake (fake_device.h).
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/gr/gr_types.h"

namespace plat::gr {

class Texture {
public:
  virtual ~Texture() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual Format format() const = 0;
  // Level 0 only; rect null locks the whole surface.
  virtual HResult lockRect(LockedRect* out, const Rect* rect, std::uint32_t flags) = 0;
  virtual HResult unlockRect() = 0;
};

class VertexBuffer {
public:
  virtual ~VertexBuffer() = default;
  virtual std::uint32_t length() const = 0;  // bytes
  virtual HResult lock(std::uint32_t offset, std::uint32_t size, void** out, std::uint32_t flags) = 0;
  virtual HResult unlock() = 0;
};

class IndexBuffer {
public:
  virtual ~IndexBuffer() = default;
  virtual std::uint32_t length() const = 0;  // bytes
  virtual HResult lock(std::uint32_t offset, std::uint32_t size, void** out, std::uint32_t flags) = 0;
  virtual HResult unlock() = 0;
};

class Device {
public:
  virtual ~Device() = default;
  virtual HResult testCooperativeLevel() = 0;
  // Resources of the default pool must be released before a reset.
  virtual HResult reset(const PresentParams& params) = 0;
  virtual HResult beginScene() = 0;
  virtual HResult endScene() = 0;
  virtual HResult clear(int rectCount, const Rect* rects, std::uint32_t flags, std::uint32_t color,
                        float z, std::uint32_t stencil) = 0;
  virtual HResult present() = 0;

  virtual HResult setViewport(const Viewport& viewport) = 0;
  virtual Viewport viewport() const = 0;
  virtual HResult setRenderState(std::uint32_t state, std::uint32_t value) = 0;
  virtual HResult setTextureStageState(int stage, std::uint32_t state, std::uint32_t value) = 0;
  virtual HResult setTexture(int stage, Texture* texture) = 0;
  virtual HResult setVertexShader(std::uint32_t fvf) = 0;
  virtual HResult setStreamSource(int stream, VertexBuffer* buffer, std::uint32_t stride) = 0;
  virtual HResult setIndices(IndexBuffer* buffer, std::uint32_t baseVertex) = 0;

  virtual std::unique_ptr<Texture> createTexture(int width, int height, int levels, std::uint32_t usage,
                                                 Format format, Pool pool) = 0;
  virtual std::unique_ptr<VertexBuffer> createVertexBuffer(std::uint32_t length, std::uint32_t usage,
                                                           std::uint32_t fvf, Pool pool) = 0;
  virtual std::unique_ptr<IndexBuffer> createIndexBuffer(std::uint32_t length, std::uint32_t usage,
                                                         Format format, Pool pool) = 0;

  virtual HResult drawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t count) = 0;
  virtual HResult drawIndexedPrimitive(PrimitiveType type, std::uint32_t minIndex, std::uint32_t vertexCount,
                                       std::uint32_t startIndex, std::uint32_t count) = 0;

  // The back buffer as 32-bit pixels (pitch in pixels); null for a device without pixels (the fake).
  virtual const std::uint32_t* backBuffer(int* width, int* height, int* pitch) const = 0;
};

// The Direct3D object: adapter 0 and its device.
class Api {
public:
  virtual ~Api() = default;
  virtual HResult adapterDisplayMode(DisplayMode* out) = 0;
  virtual HResult deviceCaps(Caps* out) = 0;
  virtual HResult checkDeviceFormat(Format adapterFormat, std::uint32_t usage, std::uint32_t resourceType,
                                    Format checkFormat) = 0;
  virtual HResult createDevice(WindowHandle focusWindow, std::uint32_t behaviour, const PresentParams& params,
                               std::unique_ptr<Device>* out) = 0;
};

// Where a software device's finished frames go (the window, or a test's recorder).
using PresentSink = std::function<bool(const std::uint32_t* pixels, int width, int height, int pitch)>;

// "Loading the library": makes the Direct3D object; null means no graphics library.
using ApiFactory = std::function<std::unique_ptr<Api>()>;

}  // namespace plat::gr
