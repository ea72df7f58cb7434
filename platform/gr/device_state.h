#pragma once
// The software device's state: render and texture-stage states, bindings, viewport, and the
// pipeline description derived from them (rebuilt only after a change).
#include <cstdint>

#include "platform/gr/gr_types.h"
#include "platform/gr/shade_state.h"

namespace plat::gr {

class SoftTexture;
class SoftVertexBuffer;
class SoftIndexBuffer;

class DeviceState {
public:
  DeviceState() { setDefaults(); }
  // The states a freshly created or reset device starts with.
  void setDefaults();

  void setRenderState(std::uint32_t state, std::uint32_t value);
  void setStageState(int stage, std::uint32_t state, std::uint32_t value);
  void setTexture(int stage, SoftTexture* texture);
  std::uint32_t renderState(std::uint32_t state) const { return rs_[state]; }
  std::uint32_t stageState(int stage, std::uint32_t state) const { return tss_[stage][state]; }
  SoftTexture* texture(int stage) const { return tex_[stage]; }
  // Textures call these when their pixels change and when they go away (which unbinds them).
  void textureChanged(const SoftTexture* texture);
  void textureDestroyed(const SoftTexture* texture);

  // The pipeline description for the current states.
  const ShadeState& shade();

  Viewport viewport{0, 0, 0, 0, 0.0f, 1.0f};
  std::uint32_t fvf = 0;
  SoftVertexBuffer* stream = nullptr;
  std::uint32_t stride = 0;
  SoftIndexBuffer* indices = nullptr;
  std::uint32_t baseVertex = 0;

private:
  void rebuild();

  std::uint32_t rs_[kRenderStateCount];
  std::uint32_t tss_[kStageCount][kStageStateCount];
  SoftTexture* tex_[kStageCount] = {nullptr, nullptr};
  ShadeState shade_;
  bool dirty_ = true;
};

}  // namespace plat::gr
