/*
 * Stands in for a graphics library without drawing anything: calls become text lines in a shared
 * FakeRecorder, and answers come from its fields or from the FakeConfig. The API object creates
 * devices, and devices create textures and buffers backed by plain memory that callers can lock
 * and fill. Each object holds the recorder by shared pointer and updates its live or released
 * counts on construction and destruction, so a test can still read them after everything is gone.
 * The default-pool count feeds back into behaviour, since it decides whether a reset may succeed.
 */
#include "platform/gr/fake_device.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace plat::gr {
namespace {

// Joins the name and decimal arguments with spaces: "SetRenderState" with {7, 1} gives
// "SetRenderState 7 1". As long long, a 32-bit colour such as 0xFFFFFFFF prints as 4294967295, not
// as a negative number.
std::string line(const char* name, std::initializer_list<long long> args) {
  std::string s = name;
  for (long long a : args) {
    s += ' ';
    s += std::to_string(a);
  }
  return s;
}

// A call's line in the recorder's log, unless the recorder is quiet.
void record(FakeRecorder& rec, const char* name, std::initializer_list<long long> args) {
  if (!rec.quiet) rec.log(line(name, args));
}

// Counts a live resource of the default pool, which blocks a Reset.
class PoolCount {
public:
  // The pool is judged once and remembered, so the destructor undoes exactly what the constructor
  // counted.
  PoolCount(std::shared_ptr<FakeRecorder> rec, Pool pool) : rec_(std::move(rec)), counted_(pool == kPoolDefault) {
    if (counted_) ++rec_->defaultPoolAlive;
  }
  ~PoolCount() {
    if (counted_) --rec_->defaultPoolAlive;
  }
  // A copy would lower the count a second time when destroyed.
  PoolCount(const PoolCount&) = delete;
  PoolCount& operator=(const PoolCount&) = delete;

private:
  std::shared_ptr<FakeRecorder> rec_;
  bool counted_;
};

// Memory with logged locks, for vertex and index buffers alike.
class FakeMemory {
public:
  // pool_ is built from the member rec_, as the parameter has been moved from by then; this needs
  // rec_ declared before pool_.
  FakeMemory(std::shared_ptr<FakeRecorder> rec, std::string name, std::uint32_t size, Pool pool)
      : rec_(std::move(rec)), pool_(rec_, pool), name_(std::move(name)), data_(size) {
    ++rec_->buffersAlive;
  }
  ~FakeMemory() { --rec_->buffersAlive; }
  HResult lock(std::uint32_t offset, std::uint32_t size, void** out, std::uint32_t flags) {
    // Testing quiet here as well as in record() saves building the joined name for a line that
    // would be dropped.
    if (!rec_->quiet) record(*rec_, (name_ + ".Lock").c_str(), {offset, size, flags});
    // The 64-bit sum cannot wrap. In a 16-byte buffer, offset 8 with size 8 fits exactly and size
    // 12 is refused; the refused call has already been logged.
    if (!out || static_cast<std::uint64_t>(offset) + size > data_.size()) return kErrInvalidCall;
    *out = data_.data() + offset;
    return kOk;
  }
  HResult unlock() {
    if (!rec_->quiet) rec_->log(name_ + ".Unlock");
    return kOk;
  }
  std::uint32_t size() const { return static_cast<std::uint32_t>(data_.size()); }

private:
  std::shared_ptr<FakeRecorder> rec_;
  PoolCount pool_;
  std::string name_;
  std::vector<std::uint8_t> data_;
};

// A vertex or index buffer: recorded memory under the buffer interface it implements.
template <class Interface>
class FakeBuffer final : public Interface {
public:
  // kind becomes the prefix of the lock lines: "VB" gives "VB.Lock 0 64 0".
  FakeBuffer(std::shared_ptr<FakeRecorder> rec, const char* kind, std::uint32_t length, Pool pool)
      : mem_(std::move(rec), kind, length, pool) {}
  std::uint32_t length() const override { return mem_.size(); }
  HResult lock(std::uint32_t o, std::uint32_t s, void** out, std::uint32_t f) override { return mem_.lock(o, s, out, f); }
  HResult unlock() override { return mem_.unlock(); }

private:
  FakeMemory mem_;
};

class FakeTexture final : public Texture {
public:
  // Pixels are stored as 32 bits each whatever the format, which is why lockRect can use a fixed
  // pitch of four bytes per pixel.
  FakeTexture(std::shared_ptr<FakeRecorder> rec, int w, int h, Format f, Pool pool)
      : rec_(std::move(rec)), pool_(rec_, pool), w_(w), h_(h), f_(f), pixels_(static_cast<std::size_t>(w) * h) {
    ++rec_->texturesAlive;
  }
  ~FakeTexture() override { --rec_->texturesAlive; }
  int width() const override { return w_; }
  int height() const override { return h_; }
  Format format() const override { return f_; }
  HResult lockRect(LockedRect* out, const Rect* r, std::uint32_t) override {
    if (!out) return kErrInvalidCall;
    // Only the rect's left and top matter, and they must lie inside the texture. For left 2, top 3
    // in a 16-wide texture, bits points at pixel 3 * 16 + 2 = 50 and the pitch stays 64 bytes.
    // Texture locks are not logged.
    int x = r ? r->left : 0, y = r ? r->top : 0;
    out->pitch = w_ * 4;
    out->bits = pixels_.data() + static_cast<std::size_t>(y) * w_ + x;
    return kOk;
  }
  HResult unlockRect() override { return kOk; }

private:
  std::shared_ptr<FakeRecorder> rec_;
  PoolCount pool_;
  int w_, h_;
  Format f_;
  std::vector<std::uint32_t> pixels_;
};

class FakeApi final : public Api {
public:
  FakeApi(std::shared_ptr<FakeRecorder> rec, FakeConfig cfg) : rec_(std::move(rec)), cfg_(std::move(cfg)) {}
  ~FakeApi() override { ++rec_->apisReleased; }
  HResult adapterDisplayMode(DisplayMode* out) override {
    *out = cfg_.desktop;
    return kOk;
  }
  HResult deviceCaps(Caps* out) override {
    *out = cfg_.caps;
    return kOk;
  }
  HResult checkDeviceFormat(Format adapter, std::uint32_t, std::uint32_t, Format check) override {
    record(*rec_, "CheckDeviceFormat", {adapter, check});
    // Only the checked format decides; the adapter format is just logged. Devices get the same
    // list, so createTexture agrees with this answer.
    bool ok = std::find(cfg_.textureFormats.begin(), cfg_.textureFormats.end(), check) != cfg_.textureFormats.end();
    return ok ? kOk : kErrNotAvailable;
  }
  HResult createDevice(WindowHandle, std::uint32_t behaviour, const PresentParams& params,
                       std::unique_ptr<Device>* out) override {
    // Noted before the forced failure below, so failed attempts are kept too, even by a quiet
    // recorder.
    rec_->createParams.push_back(params);
    rec_->createBehaviours.push_back(behaviour);
    record(*rec_, "CreateDevice", {behaviour, params.backBufferFormat, params.fullScreenRefreshRate});
    // With failCreateDevice = 2 the first two calls fail, leaving *out alone, and the third
    // succeeds.
    if (cfg_.failCreateDevice > 0) {
      --cfg_.failCreateDevice;
      return kErrNotAvailable;
    }
    *out = std::make_unique<FakeDevice>(rec_, params, cfg_.textureFormats);
    return kOk;
  }

private:
  std::shared_ptr<FakeRecorder> rec_;
  FakeConfig cfg_;
};

}  // namespace

int FakeRecorder::count(const std::string& prefix) const {
  // rfind from position 0 can match only at the start of the line. The prefix "SetTexture"
  // therefore also counts "SetTextureStageState" lines; "SetTexture " with a trailing space does
  // not.
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

std::vector<std::string> FakeRecorder::matching(const std::string& prefix) const {
  // Copies the lines in call order, so a test can check sequences as well as arguments.
  std::vector<std::string> out;
  for (const std::string& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

FakeDevice::FakeDevice(std::shared_ptr<FakeRecorder> rec, const PresentParams& p, std::vector<Format> textureFormats)
    : params(p), rec_(std::move(rec)), textureFormats_(std::move(textureFormats)) {
  ++rec_->devicesCreated;
  // The recorder points at the newest device. params is already set at this point, as clearState()
  // takes the viewport size from it.
  rec_->device = this;
  clearState();
}

// A new or reset device: every state zero, nothing bound, the viewport the whole back buffer.
void FakeDevice::clearState() {
  // presents is not cleared, so it keeps counting across resets.
  std::fill(std::begin(renderState), std::end(renderState), 0u);
  for (auto& stage : stageState) std::fill(std::begin(stage), std::end(stage), 0u);
  texture[0] = texture[1] = nullptr;
  fvf = 0;
  stream = nullptr;
  stride = 0;
  inScene = false;
  viewport_ = {0, 0, params.backBufferWidth, params.backBufferHeight, 0.0f, 1.0f};
}

FakeDevice::~FakeDevice() {
  ++rec_->devicesReleased;
  // If a newer device has registered itself in the meantime, its pointer must stay.
  if (rec_->device == this) rec_->device = nullptr;
}

HResult FakeDevice::testCooperativeLevel() {
  rec_->log("TestCooperativeLevel");
  return rec_->cooperative;
}
HResult FakeDevice::reset(const PresentParams& p) {
  rec_->log("Reset");
  // The checks run in this order: still lost, default-pool resources alive, then the forced
  // result. Any refusal leaves params, states and the cooperative answer as they were.
  if (rec_->cooperative == kErrDeviceLost) return kErrDeviceLost;  // not yet restorable
  if (rec_->defaultPoolAlive > 0) return kErrInvalidCall;
  if (rec_->resetResult != kOk) return rec_->resetResult;
  params = p;
  // A successful reset ends the lost state, so later presents succeed again.
  rec_->cooperative = kOk;
  clearState();
  return kOk;
}
HResult FakeDevice::beginScene() {
  rec_->log("BeginScene");
  inScene = true;
  return kOk;
}
HResult FakeDevice::endScene() {
  rec_->log("EndScene");
  inScene = false;
  return kOk;
}
HResult FakeDevice::clear(int n, const Rect* r, std::uint32_t flags, std::uint32_t color, float, std::uint32_t) {
  // Only the first rectangle is logged, with n giving the count. The flags are thus the sixth
  // number with rectangles and the second without; depth and stencil values are left out.
  if (r && n > 0) record(*rec_, "Clear", {n, r->left, r->top, r->right, r->bottom, flags, color});
  else record(*rec_, "Clear", {n, flags, color});
  return kOk;
}
HResult FakeDevice::present() {
  rec_->log("Present");
  // Any answer other than kOk makes this fail as lost, so presents counts successful frames only.
  if (rec_->cooperative != kOk) return kErrDeviceLost;
  ++presents;
  return kOk;
}
HResult FakeDevice::setViewport(const Viewport& v) {
  record(*rec_, "SetViewport", {v.x, v.y, v.width, v.height});
  viewport_ = v;
  return kOk;
}
HResult FakeDevice::setRenderState(std::uint32_t s, std::uint32_t v) {
  record(*rec_, "SetRenderState", {s, v});
  // The bound matches the size of the renderState array and must change with it. A state past the
  // end is still logged and accepted, but not kept.
  if (s < 172) renderState[s] = v;
  return kOk;
}
HResult FakeDevice::setTextureStageState(int stage, std::uint32_t s, std::uint32_t v) {
  record(*rec_, "SetTextureStageState", {stage, s, v});
  if (stage >= 0 && stage < 2 && s < 29) stageState[stage][s] = v;
  return kOk;
}
HResult FakeDevice::setTexture(int stage, Texture* t) {
  // Logs whether a texture is bound, not its address, which would differ between runs.
  record(*rec_, "SetTexture", {stage, t ? 1 : 0});
  if (stage >= 0 && stage < 2) texture[stage] = t;
  return kOk;
}
HResult FakeDevice::setVertexShader(std::uint32_t f) {
  record(*rec_, "SetVertexShader", {f});
  fvf = f;
  return kOk;
}
HResult FakeDevice::setStreamSource(int s, VertexBuffer* b, std::uint32_t st) {
  record(*rec_, "SetStreamSource", {s, st});
  // There is one slot for all streams, so the last call wins whatever its stream number; the
  // number itself is found only in the log.
  stream = b;
  stride = st;
  return kOk;
}
HResult FakeDevice::setIndices(IndexBuffer*, std::uint32_t base) {
  // The buffer is neither logged nor kept; only the base vertex leaves a trace.
  record(*rec_, "SetIndices", {base});
  return kOk;
}
std::unique_ptr<Texture> FakeDevice::createTexture(int w, int h, int, std::uint32_t, Format f, Pool pool) {
  record(*rec_, "CreateTexture", {w, h, f});
  // A refused size or format gives null, but the attempt is already in the log.
  if (w <= 0 || h <= 0 || std::find(textureFormats_.begin(), textureFormats_.end(), f) == textureFormats_.end())
    return nullptr;
  return std::make_unique<FakeTexture>(rec_, w, h, f, pool);
}
std::unique_ptr<VertexBuffer> FakeDevice::createVertexBuffer(std::uint32_t len, std::uint32_t usage, std::uint32_t f,
                                                             Pool pool) {
  record(*rec_, "CreateVertexBuffer", {len, usage, f, pool});
  return std::make_unique<FakeBuffer<VertexBuffer>>(rec_, "VB", len, pool);
}
std::unique_ptr<IndexBuffer> FakeDevice::createIndexBuffer(std::uint32_t len, std::uint32_t usage, Format f,
                                                           Pool pool) {
  record(*rec_, "CreateIndexBuffer", {len, usage, f, pool});
  return std::make_unique<FakeBuffer<IndexBuffer>>(rec_, "IB", len, pool);
}
HResult FakeDevice::drawPrimitive(PrimitiveType t, std::uint32_t start, std::uint32_t n) {
  record(*rec_, "DrawPrimitive", {t, start, n});
  return kOk;
}
HResult FakeDevice::drawIndexedPrimitive(PrimitiveType t, std::uint32_t minIndex, std::uint32_t count,
                                         std::uint32_t start, std::uint32_t n) {
  // Logged in the interface's order: count is the number of vertices, n the number of primitives.
  record(*rec_, "DrawIndexedPrimitive", {t, minIndex, count, start, n});
  return kOk;
}

std::unique_ptr<Api> createFakeApi(std::shared_ptr<FakeRecorder> recorder, FakeConfig config) {
  return std::make_unique<FakeApi>(std::move(recorder), std::move(config));
}

}  // namespace plat::gr
