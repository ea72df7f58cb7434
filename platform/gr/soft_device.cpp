/*
 * Checks and records state calls, then turns each draw call into a flat list of vertices that the
 * rasterizer paints straight into the back buffer. Draws are accepted only between beginScene and
 * endScene. They read the bound buffers when they run, not when the buffers are set, and an
 * indexed draw is expanded first so that both kinds share one dispatch by primitive type.
 * Presenting hands the back buffer to the sink and leaves its pixels in place.
 */
#include "platform/gr/soft_device.h"

#include <algorithm>

#include "platform/gr/clipper.h"
#include "platform/gr/soft_buffers.h"

namespace plat::gr {
namespace {

constexpr int kDefaultWidth = 1024, kDefaultHeight = 768;

// How many vertices, or indices, a primitive count consumes: 4 triangles take 12 as a list but 6
// as a strip or fan. An unknown type gives 0, which both draw calls reject.
std::uint32_t vertexCountFor(PrimitiveType type, std::uint32_t count) {
  switch (type) {
    case kPointList: return count;
    case kLineList: return 2 * count;
    case kLineStrip: return count + 1;
    case kTriangleList: return 3 * count;
    case kTriangleStrip:
    case kTriangleFan: return count + 2;
  }
  return 0;
}

}  // namespace

SoftDevice::SoftDevice(const PresentParams& params, PresentSink sink)
    : sink_(std::move(sink)), binding_(std::make_shared<TextureBinding>()) {
  // Each texture created here gets a share of this block, and through it a way to the device's
  // state.
  binding_->state = &state_;
  applyParams(params);
}

// Textures may outlive the device and keep the block alive, so its pointer is cleared rather than
// left aimed at destroyed state.
SoftDevice::~SoftDevice() { binding_->state = nullptr; }

// Common to construction and reset: the picture, the state and any open scene all start afresh.
// The present count and the texture binding carry on.
void SoftDevice::applyParams(const PresentParams& params) {
  params_ = params;
  // A zero dimension takes its default on its own, so 0 x 600 becomes 1024 x 600.
  width_ = params.backBufferWidth ? static_cast<int>(params.backBufferWidth) : kDefaultWidth;
  height_ = params.backBufferHeight ? static_cast<int>(params.backBufferHeight) : kDefaultHeight;
  // Opaque black. Resizing may move the storage, so pointers from pixels() or backBuffer() do not
  // hold across a reset.
  back_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
  state_.setDefaults();
  // Set after the defaults, so that a viewport covering the whole new buffer is what stands.
  state_.viewport = {0, 0, static_cast<std::uint32_t>(width_), static_cast<std::uint32_t>(height_), 0.0f, 1.0f};
  inScene_ = false;
}

HResult SoftDevice::reset(const PresentParams& params) {
  applyParams(params);
  return kOk;
}

HResult SoftDevice::beginScene() {
  if (inScene_) return kErrInvalidCall;
  inScene_ = true;
  return kOk;
}

HResult SoftDevice::endScene() {
  if (!inScene_) return kErrInvalidCall;
  inScene_ = false;
  return kOk;
}

HResult SoftDevice::clear(int rectCount, const Rect* rects, std::uint32_t flags, std::uint32_t color, float,
                          std::uint32_t) {
  // There is no depth or stencil buffer, so a clear of those alone succeeds and does nothing.
  if (!(flags & kClearTarget)) return kOk;
  Scissor vp = scissorFor(state_.viewport, width_, height_);
  Rect whole{vp.x0, vp.y0, vp.x1, vp.y1};
  // Without a rectangle list, one pass fills the whole viewport.
  int n = rects && rectCount > 0 ? rectCount : 1;
  for (int i = 0; i < n; ++i) {
    const Rect& r = rects && rectCount > 0 ? rects[i] : whole;
    // Rectangles are cut to the viewport: with a viewport from 0 to 640, one from -10 to 700 fills
    // columns 0 to 639.
    int x0 = std::max(r.left, vp.x0), x1 = std::min(r.right, vp.x1);
    int y0 = std::max(r.top, vp.y0), y1 = std::min(r.bottom, vp.y1);
    // A rectangle wholly to one side leaves x0 >= x1; without that test std::fill would get a
    // reversed range.
    for (int y = y0; y < y1 && x0 < x1; ++y)
      std::fill(back_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x0,
                back_.begin() + static_cast<std::ptrdiff_t>(y) * width_ + x1, color);
  }
  return kOk;
}

HResult SoftDevice::present() {
  ++presents_;
  // The sink gets the live buffer, not a copy. The last argument is the pitch in pixels, equal to
  // the width because rows are packed.
  if (sink_) sink_(back_.data(), width_, height_, width_);
  return kOk;
}

HResult SoftDevice::setViewport(const Viewport& viewport) {
  // The viewport must lie wholly inside the back buffer. In 32 bits, x = 0xFFFFFFFF with width 2
  // would wrap to 1 and pass.
  if (static_cast<std::uint64_t>(viewport.x) + viewport.width > static_cast<std::uint64_t>(width_) ||
      static_cast<std::uint64_t>(viewport.y) + viewport.height > static_cast<std::uint64_t>(height_))
    return kErrInvalidCall;
  state_.viewport = viewport;
  return kOk;
}

HResult SoftDevice::setRenderState(std::uint32_t state, std::uint32_t value) {
  if (state >= static_cast<std::uint32_t>(kRenderStateCount)) return kErrInvalidCall;
  state_.setRenderState(state, value);
  return kOk;
}

HResult SoftDevice::setTextureStageState(int stage, std::uint32_t state, std::uint32_t value) {
  if (stage < 0 || stage >= kStageCount || state >= static_cast<std::uint32_t>(kStageStateCount))
    return kErrInvalidCall;
  state_.setStageState(stage, state, value);
  return kOk;
}

HResult SoftDevice::setTexture(int stage, Texture* texture) {
  if (stage < 0 || stage >= kStageCount) return kErrInvalidCall;
  auto* soft = dynamic_cast<SoftTexture*>(texture);
  // The cast gives null both for a null texture and for one of another class. Testing the argument
  // tells them apart: the first unbinds the stage, the second is an error.
  if (texture && !soft) return kErrInvalidCall;
  state_.setTexture(stage, soft);
  return kOk;
}

HResult SoftDevice::setVertexShader(std::uint32_t fvf) {
  state_.fvf = fvf;
  return kOk;
}

HResult SoftDevice::setStreamSource(int stream, VertexBuffer* buffer, std::uint32_t stride) {
  if (stream != 0) return kErrInvalidCall;
  auto* soft = dynamic_cast<SoftVertexBuffer*>(buffer);
  if (buffer && !soft) return kErrInvalidCall;
  // Null unbinds the stream, after which draws fail in vertices().
  state_.stream = soft;
  state_.stride = stride;
  return kOk;
}

HResult SoftDevice::setIndices(IndexBuffer* buffer, std::uint32_t baseVertex) {
  auto* soft = dynamic_cast<SoftIndexBuffer*>(buffer);
  if (buffer && !soft) return kErrInvalidCall;
  state_.indices = soft;
  state_.baseVertex = baseVertex;
  return kOk;
}

std::unique_ptr<Texture> SoftDevice::createTexture(int width, int height, int levels, std::uint32_t, Format format,
                                                   Pool) {
  // Only single-level textures exist, asked for as 0 or 1 levels. The size limit is the one
  // deviceCaps reports.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || levels > 1) return nullptr;
  if (format != kFmtA8R8G8B8 && format != kFmtX8R8G8B8) return nullptr;
  return std::make_unique<SoftTexture>(width, height, format, binding_);
}

std::unique_ptr<VertexBuffer> SoftDevice::createVertexBuffer(std::uint32_t length, std::uint32_t,
                                                             std::uint32_t fvf, Pool) {
  if (length == 0) return nullptr;
  // The format is only stored with the buffer; draws decode by the one set through
  // setVertexShader.
  return std::make_unique<SoftVertexBuffer>(length, fvf);
}

std::unique_ptr<IndexBuffer> SoftDevice::createIndexBuffer(std::uint32_t length, std::uint32_t, Format format,
                                                           Pool) {
  if (length == 0 || format != kFmtIndex16) return nullptr;
  return std::make_unique<SoftIndexBuffer>(length);
}

RenderTarget SoftDevice::target() { return {back_.data(), width_, height_, width_}; }

// Decodes count vertices, starting at first, from the bound stream into *out. Returns false with
// *out unchanged if no buffer is bound, it is still locked, the format and stride give no valid
// layout, or the range runs past the end.
bool SoftDevice::vertices(std::uint32_t first, std::uint32_t count, std::vector<RasterVertex>* out) {
  const SoftVertexBuffer* vb = state_.stream;
  if (!vb || vb->memory().locked()) return false;
  VertexLayout layout = layoutFor(state_.fvf, state_.stride);
  if (!layout.valid) return false;
  // The byte just past the last vertex: first 2, count 3 and stride 24 need 120 bytes.
  std::uint64_t end = (static_cast<std::uint64_t>(first) + count) * layout.stride;
  if (end > vb->length()) return false;
  out->resize(count);
  const std::uint8_t* base = vb->memory().data() + static_cast<std::size_t>(first) * layout.stride;
  fetchVertices(base, count, layout, out->data());
  return true;
}

void SoftDevice::draw(PrimitiveType type, const RasterVertex* v, std::uint32_t n) {
  const ShadeState& st = state_.shade();
  // Built anew for each draw, so it sees the current state, viewport and back buffer.
  Rasterizer r(st, scissorFor(state_.viewport, width_, height_), target(), activeSimd());
  bool lastPixel = state_.renderState(kRsLastPixel) != 0;
  switch (type) {
    case kTriangleList:
      for (std::uint32_t i = 0; i + 2 < n; i += 3) r.triangle(v[i], v[i + 1], v[i + 2]);
      break;
    case kTriangleStrip:
      r.strip(v, n);
      break;
    case kTriangleFan:
      // Every triangle shares vertex 0: five vertices give (0,1,2), (0,2,3) and (0,3,4).
      for (std::uint32_t i = 1; i + 1 < n; ++i) r.triangle(v[0], v[i], v[i + 1]);
      break;
    case kLineList:
      for (std::uint32_t i = 0; i + 1 < n; i += 2) r.line(v[i], v[i + 1], lastPixel);
      break;
    case kLineStrip:
      // Inner segments leave out their end pixel because the next one starts on it; drawing it
      // twice would show when blending. Only the final segment may draw its end, if the render
      // state asks for it.
      for (std::uint32_t i = 0; i + 1 < n; ++i) {
        bool final = i + 2 == n;
        // A closed outline comes back to its first pixel, which is already drawn.
        bool closes = final && n > 2 && v[i + 1].x == v[0].x && v[i + 1].y == v[0].y;
        r.line(v[i], v[i + 1], final && lastPixel && !closes);
      }
      break;
    case kPointList:
      // A point is a line of no length with its last pixel forced on, whatever the render state
      // says.
      for (std::uint32_t i = 0; i < n; ++i) r.line(v[i], v[i], true);
      break;
  }
}

HResult SoftDevice::drawPrimitive(PrimitiveType type, std::uint32_t startVertex, std::uint32_t count) {
  if (!inScene_) return kErrInvalidCall;
  std::uint32_t n = vertexCountFor(type, count);
  if (n == 0 || !vertices(startVertex, n, &scratch_)) return kErrInvalidCall;
  draw(type, scratch_.data(), n);
  return kOk;
}

// The caller's minimum index and vertex count are ignored; the range is found from the indices
// themselves.
HResult SoftDevice::drawIndexedPrimitive(PrimitiveType type, std::uint32_t, std::uint32_t, std::uint32_t startIndex,
                                         std::uint32_t count) {
  if (!inScene_) return kErrInvalidCall;
  const SoftIndexBuffer* ib = state_.indices;
  std::uint32_t n = vertexCountFor(type, count);
  if (!ib || n == 0 || static_cast<std::uint64_t>(startIndex) + n > ib->count()) return kErrInvalidCall;
  // Only the span of vertices in use is decoded. Indices 10, 12, 11 give lo 10 and hi 12, so three
  // vertices are fetched and index 11 reads pool[1]. n is not 0 here, so the starting values are
  // always replaced.
  std::uint32_t lo = 0xFFFFFFFFu, hi = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint32_t x = ib->at(startIndex + i);
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  std::vector<RasterVertex> pool;
  // The base vertex shifts where the fetch starts; the indices stay relative to lo.
  if (!vertices(state_.baseVertex + lo, hi - lo + 1, &pool)) return kErrInvalidCall;
  scratch_.resize(n);
  // Repeats each shared vertex in index order, so draw() needs no knowledge of indices.
  for (std::uint32_t i = 0; i < n; ++i) scratch_[i] = pool[ib->at(startIndex + i) - lo];
  draw(type, scratch_.data(), n);
  return kOk;
}

// Any of the out pointers may be null. The pitch is in pixels.
const std::uint32_t* SoftDevice::backBuffer(int* width, int* height, int* pitch) const {
  if (width) *width = width_;
  if (height) *height = height_;
  if (pitch) *pitch = width_;
  return back_.data();
}

}  // namespace plat::gr
