#pragma once
// The recording graphics library for tests: every call is logged as a line of text, the last
// value of every state is kept, and lost devices, failed creations and format answers are forced.
// Lost devices behave as documented: Reset fails while the device is still lost (only a device
// that reports "not reset" can be reset) and while default-pool resources are alive, and a
// texture of a format the format check refuses cannot be created.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gr/device.h"

namespace plat::gr {

class FakeDevice;

struct FakeConfig {
  DisplayMode desktop{1024, 768, 60, kFmtX8R8G8B8};
  Caps caps{kTexCapsAlpha, kTexOpCapsModulate | kTexOpCapsAdd, 4096, 4096};
  std::vector<Format> textureFormats{kFmtA8R8G8B8, kFmtX8R8G8B8};
  int failCreateDevice = 0;  // this many device creations fail first
};

// Shared by the fake object, its device and resources; the test keeps it.
struct FakeRecorder {
  std::vector<std::string> calls;
  HResult cooperative = kOk;   // what TestCooperativeLevel answers
  HResult resetResult = kOk;   // what Reset answers when the device can be reset
  FakeDevice* device = nullptr;  // the live device, if any
  int devicesCreated = 0, devicesReleased = 0, apisReleased = 0;
  int buffersAlive = 0, texturesAlive = 0;
  int defaultPoolAlive = 0;  // buffers and textures of the default pool
  std::vector<PresentParams> createParams;
  std::vector<std::uint32_t> createBehaviours;
  // A quiet recorder keeps no call lines (the counts above still count).
  bool quiet = false;

  void log(std::string line) {
    if (!quiet) calls.push_back(std::move(line));
  }
  // Lines starting with prefix.
  int count(const std::string& prefix) const;
  std::vector<std::string> matching(const std::string& prefix) const;
  void clear() { calls.clear(); }
};

class FakeDevice final : public Device {
public:
  FakeDevice(std::shared_ptr<FakeRecorder> rec, const PresentParams& params, std::vector<Format> textureFormats);
  ~FakeDevice() override;

  HResult testCooperativeLevel() override;
  HResult reset(const PresentParams& params) override;
  HResult beginScene() override;
  HResult endScene() override;
  HResult clear(int rectCount, const Rect* rects, std::uint32_t flags, std::uint32_t color, float z,
                std::uint32_t stencil) override;
  HResult present() override;
  HResult setViewport(const Viewport& viewport) override;
  Viewport viewport() const override { return viewport_; }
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
  const std::uint32_t* backBuffer(int*, int*, int*) const override { return nullptr; }

  // Last values set.
  std::uint32_t renderState[172] = {};
  std::uint32_t stageState[2][29] = {};
  Texture* texture[2] = {nullptr, nullptr};
  std::uint32_t fvf = 0;
  VertexBuffer* stream = nullptr;
  std::uint32_t stride = 0;
  PresentParams params{};
  bool inScene = false;
  int presents = 0;

private:
  void clearState();

  std::shared_ptr<FakeRecorder> rec_;
  std::vector<Format> textureFormats_;
  Viewport viewport_{};
};

std::unique_ptr<Api> createFakeApi(std::shared_ptr<FakeRecorder> recorder, FakeConfig config = {});

}  // namespace plat::gr
