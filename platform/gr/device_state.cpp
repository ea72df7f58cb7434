/*
 * Keeps the raw render and stage states and derives from them the description that shade() hands
 * out. Setters only store a value and set dirty_; the next shade() call does the rebuild, so a run
 * of changes costs one. Textures are bound as plain pointers, so a dying texture has to be
 * reported through textureDestroyed before the next rebuild reads its view.
 */
#include "platform/gr/device_state.h"

#include <algorithm>

#include "platform/gr/soft_texture.h"

namespace plat::gr {

// States not named below start at zero. The viewport is not touched here, so the caller sets it.
void DeviceState::setDefaults() {
  std::fill(std::begin(rs_), std::end(rs_), 0u);
  rs_[kRsZEnable] = 1;
  rs_[kRsFillMode] = 3;
  rs_[kRsShadeMode] = kShadeGouraud;
  rs_[kRsZWriteEnable] = 1;
  rs_[kRsLastPixel] = 1;
  rs_[kRsSrcBlend] = kBlendOne;
  rs_[kRsDestBlend] = kBlendZero;
  rs_[kRsCullMode] = 3;
  rs_[kRsZFunc] = kCmpLessEqual;
  rs_[kRsAlphaFunc] = kCmpAlways;
  rs_[kRsClipping] = 1;
  rs_[kRsLighting] = 1;
  rs_[kRsColorVertex] = 1;
  rs_[kRsTextureFactor] = 0xFFFFFFFFu;
  rs_[kRsBlendOp] = kBlendOpAdd;
  rs_[kRsDiffuseMaterialSource] = kMcsColor1;
  rs_[kRsSpecularMaterialSource] = kMcsColor2;
  for (int s = 0; s < kStageCount; ++s) {
    std::fill(std::begin(tss_[s]), std::end(tss_[s]), 0u);
    // Only stage 0 starts enabled, so the rebuilt description has stage1 false until both colour
    // ops are on.
    tss_[s][kTssColorOp] = s == 0 ? kTopModulate : kTopDisable;
    tss_[s][kTssColorArg1] = kTaTexture;
    tss_[s][kTssColorArg2] = kTaCurrent;
    tss_[s][kTssAlphaOp] = s == 0 ? kTopSelectArg1 : kTopDisable;
    tss_[s][kTssAlphaArg1] = kTaTexture;
    tss_[s][kTssAlphaArg2] = kTaCurrent;
    tss_[s][kTssTexCoordIndex] = static_cast<std::uint32_t>(s);
    tss_[s][kTssAddressU] = kAddressWrap;
    tss_[s][kTssAddressV] = kAddressWrap;
    tss_[s][kTssMagFilter] = kFilterPoint;
    tss_[s][kTssMinFilter] = kFilterPoint;
    tss_[s][kTssMipFilter] = kFilterNone;
    tex_[s] = nullptr;
  }
  fvf = 0;
  stream = nullptr;
  stride = 0;
  indices = nullptr;
  baseVertex = 0;
  dirty_ = true;
}

void DeviceState::setRenderState(std::uint32_t state, std::uint32_t value) {
  // An unknown state is dropped without forcing a rebuild. The inline getters have no such check,
  // so their callers must pass a valid index.
  if (state >= static_cast<std::uint32_t>(kRenderStateCount)) return;
  rs_[state] = value;
  dirty_ = true;
}

void DeviceState::setStageState(int stage, std::uint32_t state, std::uint32_t value) {
  if (stage < 0 || stage >= kStageCount || state >= static_cast<std::uint32_t>(kStageStateCount)) return;
  tss_[stage][state] = value;
  dirty_ = true;
}

void DeviceState::setTexture(int stage, SoftTexture* texture) {
  if (stage < 0 || stage >= kStageCount) return;
  tex_[stage] = texture;
  dirty_ = true;
}

// The description holds a view taken from the texture at rebuild time, so a change to a bound
// texture makes it stale; an unbound one costs nothing.
void DeviceState::textureChanged(const SoftTexture* texture) {
  for (int s = 0; s < kStageCount; ++s)
    if (tex_[s] == texture) dirty_ = true;
}

void DeviceState::textureDestroyed(const SoftTexture* texture) {
  for (int s = 0; s < kStageCount; ++s)
    if (tex_[s] == texture) {
      // The loop goes on after a match because one texture may be bound to both stages.
      tex_[s] = nullptr;
      dirty_ = true;
    }
}

const ShadeState& DeviceState::shade() {
  if (dirty_) rebuild();
  return shade_;
}

void DeviceState::rebuild() {
  // Filled in a fresh local so that nothing of the previous description, such as the view of a
  // texture since unbound, carries over.
  ShadeState st;
  for (int s = 0; s < kStageCount; ++s) {
    StageConfig& c = st.stage[s];
    const std::uint32_t* t = tss_[s];
    c.colorOp = t[kTssColorOp];
    c.colorArg1 = t[kTssColorArg1];
    c.colorArg2 = t[kTssColorArg2];
    c.alphaOp = t[kTssAlphaOp];
    c.alphaArg1 = t[kTssAlphaArg1];
    c.alphaArg2 = t[kTssAlphaArg2];
    // Every address mode other than clamp is treated as wrap.
    c.wrapU = t[kTssAddressU] != kAddressClamp;
    c.wrapV = t[kTssAddressV] != kAddressClamp;
    // One linear filter, for magnifying or minifying, makes the stage linear for both.
    c.linear = t[kTssMagFilter] == kFilterLinear || t[kTssMinFilter] == kFilterLinear;
    // Only the lowest bit is kept, so the index is 0 or 1 whatever else the state holds.
    c.coordIndex = static_cast<int>(t[kTssTexCoordIndex] & 1);
    c.hasTexture = tex_[s] != nullptr;
    if (c.hasTexture) c.tex = tex_[s]->view();
  }
  // A disabled stage ends the chain, so stage 1 counts only while stage 0 is enabled too.
  st.stage1 = st.stage[0].colorOp != kTopDisable && st.stage[1].colorOp != kTopDisable;
  st.specular = rs_[kRsSpecularEnable] != 0;
  st.alphaTest = rs_[kRsAlphaTestEnable] != 0;
  st.alphaFunc = rs_[kRsAlphaFunc];
  st.alphaRef = rs_[kRsAlphaRef] & 0xFF;
  st.blend = rs_[kRsAlphaBlendEnable] != 0;
  st.srcBlend = rs_[kRsSrcBlend];
  st.destBlend = rs_[kRsDestBlend];
  shade_ = st;
  dirty_ = false;
}

}  // namespace plat::gr
