// The render-state cache: the last value sent for every state; only changes reach the device.
#include <cstring>

#include "engine/gr/gr.h"
#include "engine/gr/gr_internal.h"

using namespace plat::gr;

namespace {

// The setters compare against these slots and skip the device on a match, so a state changed on
// the device by another route must be matched here or unset.
struct StateCache {
  u32 render[kRenderStateCount];
  u32 stage[kStageCount][kStageStateCount];
  Texture* texture[kStageCount];
  u32 fvf;
  u32 mode;
};

StateCache& cache() {
  static StateCache c = [] {
    StateCache x;
    std::memset(&x, 0, sizeof x);
    return x;
  }();
  return c;
}

}  // namespace

void grCacheUnset() {
  StateCache& c = cache();
  // Each slot becomes 0xEFEFEFEF, a marker no ordinary state value is expected to equal, so the
  // next set of each state reaches the device.
  std::memset(c.render, 0xEF, sizeof c.render);
  std::memset(c.stage, 0xEF, sizeof c.stage);
  // Null is a real binding rather than a marker, so the device must be unbound separately, as
  // grBeginScene does.
  c.texture[0] = c.texture[1] = nullptr;
  c.fvf = 0;
  // Zero makes the first nonzero mode word count as a change in grSetRenderMode.
  c.mode = 0;
}

void grSetRenderState(u32 state, u32 value) {
  Device* dev = grDevice();
  if (!dev || state >= static_cast<u32>(kRenderStateCount)) return;
  u32& slot = cache().render[state];
  if (slot == value) return;
  slot = value;
  dev->setRenderState(state, value);
}

void grSetTextureStageState(int stage, u32 state, u32 value) {
  Device* dev = grDevice();
  if (!dev || stage < 0 || stage >= kStageCount || state >= static_cast<u32>(kStageStateCount)) return;
  u32& slot = cache().stage[stage][state];
  if (slot == value) return;
  slot = value;
  dev->setTextureStageState(stage, state, value);
}

void grSetStageTexture(int stage, Texture* texture) {
  Device* dev = grDevice();
  if (!dev || stage < 0 || stage >= kStageCount) return;
  Texture*& slot = cache().texture[stage];
  // Compares addresses only; the cache does not own the texture.
  if (slot == texture) return;
  slot = texture;
  dev->setTexture(stage, texture);
}

void grSetVertexFormat(u32 fvf) {
  Device* dev = grDevice();
  if (!dev) return;
  u32& slot = cache().fvf;
  if (slot == fvf) return;
  slot = fvf;
  // As in Direct3D 8, a fixed vertex format code is passed where a vertex shader handle would go.
  dev->setVertexShader(fvf);
}

// Returned by reference because grSetRenderMode writes the new mode back through it.
u32& grCachedRenderMode() { return cache().mode; }
Texture* grBoundTexture(int stage) { return stage >= 0 && stage < kStageCount ? cache().texture[stage] : nullptr; }

// Relies on grCacheUnset having run just before; otherwise states that match the cache are not
// sent again.
void grSendDefaultStates() {
  for (int s = 0; s < 2; ++s) {
    // Stage 0 clamps at the texture's border, while stage 1 repeats its texture.
    grSetTextureStageState(s, kTssAddressU, s == 0 ? kAddressClamp : kAddressWrap);
    grSetTextureStageState(s, kTssAddressV, s == 0 ? kAddressClamp : kAddressWrap);
  }
  grSetTextureStageState(0, kTssColorOp, kTopModulate);
  // grSetRenderMode changes the operations but not these arguments, so its modes depend on them
  // staying as set here.
  grSetTextureStageState(0, kTssColorArg1, kTaTexture);
  grSetTextureStageState(0, kTssColorArg2, kTaDiffuse);
  grSetTextureStageState(0, kTssAlphaOp, kTopModulate);
  grSetTextureStageState(0, kTssAlphaArg1, kTaTexture);
  grSetTextureStageState(0, kTssAlphaArg2, kTaDiffuse);
  grSetTextureStageState(1, kTssColorOp, kTopDisable);
  grSetTextureStageState(1, kTssColorArg1, kTaTexture);
  grSetTextureStageState(1, kTssColorArg2, kTaCurrent);
  grSetTextureStageState(1, kTssAlphaOp, kTopDisable);
  for (int s = 0; s < 2; ++s) {
    grSetTextureStageState(s, kTssMinFilter, kFilterLinear);
    grSetTextureStageState(s, kTssMagFilter, kFilterLinear);
    grSetTextureStageState(s, kTssMipFilter, kFilterNone);
    grSetTextureStageState(s, kTssTexCoordIndex, static_cast<u32>(s));
  }
  // With reference 1 and a greater-than test, alpha 0 and 1 are discarded and 2 upwards drawn,
  // once a mode enables the test.
  struct { u32 state, value; } const render[] = {
      {kRsZEnable, 0}, {kRsAlphaTestEnable, 0}, {kRsAlphaBlendEnable, 0},
      {kRsZWriteEnable, 1}, {kRsLastPixel, 1}, {kRsDitherEnable, 1}, {kRsSpecularEnable, 1}, {kRsClipping, 1},
      {kRsShadeMode, kShadeGouraud}, {kRsCullMode, kCullNone}, {kRsZFunc, kCmpLessEqual},
      {kRsSrcBlend, kBlendSrcAlpha}, {kRsDestBlend, kBlendInvSrcAlpha},
      {kRsAlphaRef, 1}, {kRsAlphaFunc, kCmpGreater}, {kRsZBias, 0},
      {kRsTextureFactor, 0xFFFFFFFFu}, {kRsAmbient, 0xFFFFFFFFu},
      {kRsLighting, 0}, {kRsColorVertex, 0}, {kRsLocalViewer, 0}, {kRsVertexBlend, 0},
      {kRsSoftwareVertexProcessing, 0}, {kRsClipPlaneEnable, 0},
      {kRsDiffuseMaterialSource, kMcsColor1}, {kRsSpecularMaterialSource, kMcsColor2},
      {kRsAmbientMaterialSource, kMcsMaterial}, {kRsEmissiveMaterialSource, kMcsMaterial},
      {kRsFogEnable, 0}, {kRsRangeFogEnable, 0}, {kRsFogDensity, 0}, {kRsFogStart, 0}, {kRsFogEnd, 0},
      {kRsFogTableMode, 0}, {kRsFogVertexMode, 0},
  };
  for (const auto& r : render) grSetRenderState(r.state, r.value);
}
