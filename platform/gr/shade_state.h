#pragma once
// What the pixel pipeline needs to know, derived from the device's states once per draw.
#include <cstdint>

namespace plat::gr {

// Read view of a texture's pixels (A8R8G8B8; X8R8G8B8 textures hold alpha 255).
struct TexView {
  const std::uint32_t* pixels = nullptr;
  int width = 0, height = 0, pitch = 0;  // pitch in pixels
  bool opaque = false;                   // every alpha is 255
};

struct StageConfig {
  std::uint32_t colorOp = 1, colorArg1 = 2, colorArg2 = 1;
  std::uint32_t alphaOp = 1, alphaArg1 = 2, alphaArg2 = 1;
  bool wrapU = false, wrapV = false;  // else clamp
  bool linear = false;                // else point
  int coordIndex = 0;
  bool hasTexture = false;            // without one the stage reads opaque white
  TexView tex;
};

struct ShadeState {
  StageConfig stage[2];
  bool stage1 = false;  // stage 1 takes part (stage 0 and 1 colour ops not DISABLE)
  bool specular = false;
  bool alphaTest = false;
  std::uint32_t alphaFunc = 8, alphaRef = 0;
  bool blend = false;
  std::uint32_t srcBlend = 2, destBlend = 1;
};

// Interpolated attributes, 16.16 fixed point: colours in channel units, texture coordinates
// in texels of each stage's texture (S0/T0 for stage 0, S1/T1 for stage 1) with the texel-centre
// offset applied.
enum Attr : int {
  kAttrDiffB, kAttrDiffG, kAttrDiffR, kAttrDiffA,
  kAttrSpecB, kAttrSpecG, kAttrSpecR,
  kAttrS0, kAttrT0, kAttrS1, kAttrT1,
  kAttrCount
};

// The pixel pipeline for one pixel: combiner stages, specular, alpha test and blend.
// Returns false when the alpha test drops the pixel.
bool shadePixel(const ShadeState& st, const std::int32_t* attrs, std::uint32_t dst, std::uint32_t* out);
// The alpha test (func a compare function) on one alpha.
bool alphaPasses(std::uint32_t func, std::uint32_t a, std::uint32_t ref);
// One texture sample at 16.16 texel coordinates.
std::uint32_t sampleTexture(const StageConfig& stage, std::int32_t s, std::int32_t t);

}  // namespace plat::gr
