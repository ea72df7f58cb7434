/*
 * Keeps all rendering state in one DeviceState that the set calls fill and the draw calls read,
 * decoding vertices into a list and rasterizing them in plain memory. The work is done inside each
 * call, so a draw's pixels can be read back as soon as it returns. Created buffers and textures
 * belong to the caller; textures also share a small block with the device, which it disconnects on
 * destruction.
 */
#pragma once
// The software device: renders into a 32-bit back buffer and hands finished frames to a sink.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gr/device.h"
#include "platform/gr/device_state.h"
#include "platform/gr/kernels.h"
#include "platform/gr/raster.h"
#include "platform/gr/soft_texture.h"
#include "platform/gr/vertex_fetch.h"

namespace plat::gr {

class SoftDevice final : public Device {
public:
  SoftDevice(const PresentParams& params, PresentSink sink);
  ~SoftDevice() override;

  // The back buffer is ordinary memory and cannot be lost, so the device is ready at any time.
  HResult testCooperativeLevel() override { return kOk; }
  // Discards the picture, the state and any open scene, and reports success.
  HResult reset(const PresentParams& params) override;
  HResult beginScene() override;
  HResult endScene() override;
  HResult clear(int rectCount, const Rect* rects, std::uint32_t flags, std::uint32_t color, float z,
                std::uint32_t stencil) override;
  HResult present() override;

  HResult setViewport(const Viewport& viewport) override;
  Viewport viewport() const override { return state_.viewport; }
  HResult setRenderState(std::uint32_t state, std::uint32_t value) override;
  HResult setTextureStageState(int stage, std::uint32_t state, std::uint32_t value) override;
  HResult setTexture(int stage, Texture* texture) override;
  HResult setVertexShader(std::uint32_t fvf) override;
  HResult setStreamSource(int stream, VertexBuffer* buffer, std::uint32_t stride) override;
  HResult setIndices(IndexBuffer* buffer, std::uint32_t baseVertex) override;

  std::unique_ptr<Texture> createTexture(int width, int height, int levels, std::uint32_t usage, Format format,
                                         Pool pool) override;
  std::unique_ptr<VertexBuffer> createVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                                   Pool pool) override;
  std::unique_ptr<IndexBuffer> createIndexBuffer(std::uint32_t length, std::uint32_t usage, Format format,
                                                 Pool pool) override;

  HResult drawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t count) override;
  HResult drawIndexedPrimitive(PrimitiveType type, std::uint32_t minIndex, std::uint32_t vertexCount,
                               std::uint32_t startIndex, std::uint32_t count) override;

  const std::uint32_t* backBuffer(int* width, int* height, int* pitch) const override;
  // Writable pixels, width_ to a row; the pointer holds until the next reset.
  std::uint32_t* pixels() { return back_.data(); }
  // Counts every present since construction, with or without a sink; a reset does not restart it.
  std::uint64_t presentCount() const { return presents_; }

private:
  void applyParams(const PresentParams& params);
  bool vertices(std::uint32_t first, std::uint32_t count, std::vector<RasterVertex>* out);
  void draw(PrimitiveType type, const RasterVertex* v, std::uint32_t count);
  RenderTarget target();

  PresentParams params_{};
  PresentSink sink_;
  std::vector<std::uint32_t> back_;
  int width_ = 0, height_ = 0;
  // binding_ holds this member's address, so the device must stay where it was built.
  DeviceState state_;
  std::shared_ptr<TextureBinding> binding_;
  bool inScene_ = false;
  std::uint64_t presents_ = 0;
  // Reused by successive draws to save allocations; its contents matter only within one draw call.
  std::vector<RasterVertex> scratch_;
};

}  // namespace plat::gr
