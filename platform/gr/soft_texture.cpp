/*
 * Keeps the pixels in one gapless array that callers write between lockRect() and unlockRect() and
 * others read through view(). Unlocking works out anew whether the texture is opaque and then
 * tells the bound device state, if it still exists.
 */
#include "platform/gr/soft_texture.h"

#include <algorithm>

#include "platform/gr/device_state.h"

namespace plat::gr {

SoftTexture::SoftTexture(int width, int height, Format format, std::weak_ptr<TextureBinding> binding)
    : width_(width), height_(height), format_(format),
      pixels_(static_cast<std::size_t>(width) * height, format == kFmtX8R8G8B8 ? 0xFF000000u : 0u),
      opaque_(format == kFmtX8R8G8B8), binding_(std::move(binding)) {}

SoftTexture::~SoftTexture() {
  if (auto b = binding_.lock())
    if (b->state) b->state->textureDestroyed(this);
}

HResult SoftTexture::lockRect(LockedRect* out, const Rect* rect, std::uint32_t) {
  if (!out || locked_) return kErrInvalidCall;
  int x = 0, y = 0;
  if (rect) {
    if (rect->left < 0 || rect->top < 0 || rect->right > width_ || rect->bottom > height_ ||
        rect->left > rect->right || rect->top > rect->bottom)
      return kErrInvalidCall;
    x = rect->left;
    y = rect->top;
  }
  // The pitch is in bytes and spans a full row even for a partial rectangle: a width of 256 gives
  // 1024.
  out->pitch = width_ * 4;
  out->bits = pixels_.data() + static_cast<std::size_t>(y) * width_ + x;
  locked_ = true;
  return kOk;
}

HResult SoftTexture::unlockRect() {
  if (!locked_) return kErrInvalidCall;
  locked_ = false;
  if (format_ == kFmtX8R8G8B8) {
    for (std::uint32_t& p : pixels_) p |= 0xFF000000u;  // X8: alpha reads as opaque
    opaque_ = true;
  } else {
    // One pixel such as 0xFE000000 (alpha 254) makes the whole texture count as not opaque.
    opaque_ = std::all_of(pixels_.begin(), pixels_.end(), [](std::uint32_t p) { return (p >> 24) == 255; });
  }
  if (auto b = binding_.lock())
    if (b->state) b->state->textureChanged(this);
  return kOk;
}

TexView SoftTexture::view() const { return {pixels_.data(), width_, height_, width_, opaque_}; }

}  // namespace plat::gr
