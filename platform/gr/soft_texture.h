#pragma once
// A texture of the software device: 32-bit pixels, one level, any size.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gr/device.h"
#include "platform/gr/shade_state.h"

namespace plat::gr {

class DeviceState;

// Shared with the device so a texture can unbind itself; outlives neither side's use.
struct TextureBinding {
  DeviceState* state = nullptr;
};

class SoftTexture final : public Texture {
public:
  SoftTexture(int width, int height, Format format, std::weak_ptr<TextureBinding> binding);
  ~SoftTexture() override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  Format format() const override { return format_; }
  HResult lockRect(LockedRect* out, const Rect* rect, std::uint32_t flags) override;
  HResult unlockRect() override;
  TexView view() const;

private:
  int width_, height_;
  Format format_;
  std::vector<std::uint32_t> pixels_;
  bool locked_ = false;
  bool opaque_ = false;
  std::weak_ptr<TextureBinding> binding_;
};

}  // namespace plat::gr
