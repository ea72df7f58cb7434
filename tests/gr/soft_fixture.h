/*
 * Sets up a software device, feeds it vertices and reads the pixels back as plain numbers. A test
 * builds a SoftFixture, calls stateDefaults and then mode, draws through draw or its wrappers
 * strip and rect, and checks px, pixels or countNonBlack. The draws of one fixture share its
 * device state and its one vertex buffer, so a state set for one draw still holds for the next.
 */
#pragma once
// A small software device with one vertex buffer, for pixel tests of the rasteriser.
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gr/device.h"
#include "platform/gr/soft_api.h"

namespace grtest {

using namespace plat::gr;

inline SpriteVertex sv(float x, float y, std::uint32_t diffuse = 0xFFFFFFFF, float u = 0, float v = 0,
                       std::uint32_t specular = 0) {
  return {x, y, 0.5f, 0.5f, diffuse, specular, u, v};
}

// Members are destroyed in reverse order of declaration, so the buffers go before the device and
// the device before the api.
struct SoftFixture {
  std::unique_ptr<Api> api;
  std::unique_ptr<Device> dev;
  std::unique_ptr<VertexBuffer> vb;
  std::unique_ptr<IndexBuffer> ib;
  int w, h;

  explicit SoftFixture(int width = 32, int height = 32) : w(width), h(height) {
    api = createSoftwareApi(nullptr);
    PresentParams pp{};
    pp.backBufferWidth = static_cast<std::uint32_t>(w);
    pp.backBufferHeight = static_cast<std::uint32_t>(h);
    pp.backBufferFormat = kFmtX8R8G8B8;
    pp.windowed = true;
    api->createDevice(nullptr, 0, pp, &dev);
    vb = dev->createVertexBuffer(4096 * 40, kUsageDynamic, kFvfDual, kPoolDefault);
    ib = dev->createIndexBuffer(4096 * 2, 0, kFmtIndex16, kPoolManaged);
    // Opaque black ground: px masks the top byte off, so an untouched pixel reads 0.
    dev->clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
  }
  // Colour-op / alpha-op / blend setup like the engine's defaults.
  void stateDefaults() {
    for (int s = 0; s < 2; ++s) {
      dev->setTextureStageState(s, kTssMinFilter, kFilterLinear);
      dev->setTextureStageState(s, kTssMagFilter, kFilterLinear);
      dev->setTextureStageState(s, kTssAddressU, s == 0 ? kAddressClamp : kAddressWrap);
      dev->setTextureStageState(s, kTssAddressV, s == 0 ? kAddressClamp : kAddressWrap);
    }
    dev->setTextureStageState(0, kTssColorArg2, kTaDiffuse);
    dev->setTextureStageState(0, kTssAlphaArg2, kTaDiffuse);
    dev->setRenderState(kRsSpecularEnable, 1);
    // Reference 1 with a strict compare lets alpha 2 and up pass.
    dev->setRenderState(kRsAlphaRef, 1);
    dev->setRenderState(kRsAlphaFunc, kCmpGreater);
  }
  // One flag drives both blending and the alpha test, so an opaque mode also keeps pixels of alpha
  // 0 and 1.
  void mode(std::uint32_t colorOp, std::uint32_t alphaOp, bool blend, std::uint32_t src = kBlendSrcAlpha,
            std::uint32_t dst = kBlendInvSrcAlpha) {
    dev->setTextureStageState(0, kTssColorOp, colorOp);
    dev->setTextureStageState(0, kTssAlphaOp, alphaOp);
    dev->setRenderState(kRsAlphaBlendEnable, blend);
    dev->setRenderState(kRsAlphaTestEnable, blend);
    dev->setRenderState(kRsSrcBlend, src);
    dev->setRenderState(kRsDestBlend, dst);
  }
  std::unique_ptr<Texture> texture(int tw, int th, const std::vector<std::uint32_t>& texels,
                                   Format f = kFmtA8R8G8B8) {
    auto t = dev->createTexture(tw, th, 1, 0, f, kPoolManaged);
    LockedRect lr;
    t->lockRect(&lr, nullptr, 0);
    // lr.pitch counts bytes and may exceed 4 * tw, so rows are copied singly. texels must hold tw
    // * th values.
    for (int y = 0; y < th; ++y)
      std::memcpy(static_cast<char*>(lr.bits) + y * lr.pitch, texels.data() + y * tw, 4 * tw);
    t->unlockRect();
    return t;
  }
  template <class V>
  void draw(PrimitiveType type, const std::vector<V>& v, std::uint32_t count, std::uint32_t fvf) {
    void* p;
    // Each draw discards the buffer and writes from offset 0. The vertices must fit its 163840
    // bytes, and fvf must describe the layout of V, as the stride comes from sizeof(V) alone.
    vb->lock(0, static_cast<std::uint32_t>(v.size() * sizeof(V)), &p, kLockDiscard);
    std::memcpy(p, v.data(), v.size() * sizeof(V));
    vb->unlock();
    dev->setVertexShader(fvf);
    dev->setStreamSource(0, vb.get(), sizeof(V));
    dev->beginScene();
    dev->drawPrimitive(type, 0, count);
    dev->endScene();
  }
  void strip(const std::vector<SpriteVertex>& v) {
    draw(kTriangleStrip, v, static_cast<std::uint32_t>(v.size() - 2), kFvfSprite);
  }
  // Axis-aligned quad with the engine's -0.5 offsets: pixels x0..x1-1, y0..y1-1.
  void rect(float x0, float y0, float x1, float y1, std::uint32_t c) {
    // Pixel centres lie on whole coordinates: rect(10, 10, 20, 20) spans 9.5 to 19.5 and takes in
    // centres 10 to 19.
    strip({sv(x0 - 0.5f, y0 - 0.5f, c), sv(x0 - 0.5f, y1 - 0.5f, c), sv(x1 - 0.5f, y0 - 0.5f, c),
           sv(x1 - 0.5f, y1 - 0.5f, c)});
  }
  std::uint32_t px(int x, int y) const {
    int bw, bh, pitch;
    const std::uint32_t* b = dev->backBuffer(&bw, &bh, &pitch);
    // This pitch counts pixels, not bytes, because b points to 32-bit values. x and y must lie
    // inside the back buffer.
    return b[y * pitch + x] & 0x00FFFFFF;
  }
  std::vector<std::uint32_t> pixels() const {
    int bw, bh, pitch;
    const std::uint32_t* b = dev->backBuffer(&bw, &bh, &pitch);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) out.push_back(b[y * pitch + x] & 0x00FFFFFF);
    return out;
  }
  // A pixel drawn in pure black counts as untouched.
  int countNonBlack() const {
    int n = 0;
    for (std::uint32_t p : pixels()) n += p != 0;
    return n;
  }
};

}  // namespace grtest
