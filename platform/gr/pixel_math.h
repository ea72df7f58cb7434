#pragma once
// The exact integer arithmetic of the pixel pipeline, shared by the scalar and SIMD paths.
#include <cstdint>

namespace plat::gr {

// round(v / 255) for v up to 65535 + 128 (the SIMD paths compute it as (v + 128) * 257 >> 16).
static inline std::uint32_t div255(std::uint32_t v) {
  std::uint32_t t = v + 128;
  return (t + (t >> 8)) >> 8;
}
// round(a * b / 255) for bytes.
static inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) { return div255(a * b); }
static inline std::uint32_t addSat(std::uint32_t a, std::uint32_t b) {
  std::uint32_t s = a + b;
  return s > 255 ? 255 : s;
}
// One bilinear step between two bytes with an 8-bit weight.
static inline std::uint32_t lerp8(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  return (a * (256 - w) + b * w + 128) >> 8;
}
// A colour attribute in 16.16 fixed point to a byte: rounded, clamped to 0..255.
static inline std::uint32_t colorFromFixed(std::int32_t v) {
  std::int32_t c = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) + 0x8000u) >> 16;
  return c < 0 ? 0u : c > 255 ? 255u : static_cast<std::uint32_t>(c);
}
static inline std::uint32_t channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }
static inline std::uint32_t packArgb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace plat::gr
