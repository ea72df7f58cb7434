// Render-mode words to stage and blend states, and the clip rectangle.
#include <algorithm>

#include "engine/gr/gr_internal.h"
#include "engine/gr/gr_sprite.h"
#include "engine/gr/grprim.h"

using namespace plat::gr;

// The stage and blend states are sent only when the mode word changes, but a given stream's format
// and buffer are bound on each call, because two streams can share a mode.
void grSetRenderMode(u32 mode, grVertexStream* stream) {
  Device* dev = grDevice();
  if (!dev) return;
  u32& applied = grCachedRenderMode();
  if (mode != applied) {
    // 0x1E010303 splits into alpha op 3, colour op 3, stage-1 op 1 and blend 30.
    u32 alphaOp = mode & 0xFF, colourOp = (mode >> 8) & 0xFF, stage1Op = (mode >> 16) & 0xFF, blend = mode >> 24;
    grSetTextureStageState(0, kTssColorOp, colourOp);
    // This operation takes only the second argument, the vertex colour by default, so the texture
    // is unbound.
    if (colourOp == kTopSelectArg2 && grBoundTexture(0)) grSetStageTexture(0, nullptr);
    grSetTextureStageState(1, kTssColorOp, stage1Op);
    if (stage1Op == kTopDisable && grBoundTexture(1)) grSetStageTexture(1, nullptr);
    // Alpha op 1 means no blending, except with the additive code 31, which then adds at full
    // strength.
    u32 on = alphaOp > 1 || blend == 31 ? 1 : 0;
    grSetRenderState(kRsAlphaTestEnable, on);
    grSetRenderState(kRsAlphaBlendEnable, on);
    grSetTextureStageState(0, kTssAlphaOp, alphaOp);
    if (blend == 30) {
      grSetRenderState(kRsSrcBlend, kBlendSrcAlpha);
      grSetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    } else if (blend == 31) {
      grSetRenderState(kRsSrcBlend, alphaOp > 1 ? kBlendSrcAlpha : kBlendOne);
      grSetRenderState(kRsDestBlend, kBlendOne);
    }
    applied = mode;
  }
  if (!stream) return;
  grSetVertexFormat(stream->format);
  dev->setStreamSource(0, stream->vertices.get(), stream->stride);
}

void grSetClip(CSprite* sprite, int x1, int y1, int x2, int y2) {
  // An empty or inverted rectangle leaves the previous clip in force.
  if (x1 >= x2 || y1 >= y2) return;
  if (sprite) {
    CSpriteExt* s = grSpriteExt(sprite);
    s->imageRect[0] = static_cast<i16>(std::max(x1, 0));
    s->imageRect[1] = static_cast<i16>(std::max(y1, 0));
    s->imageRect[2] = static_cast<i16>(std::min<int>(x2, s->width));
    s->imageRect[3] = static_cast<i16>(std::min<int>(y2, s->frameHeight));
    return;
  }
  int w = grBackBufferWidth(), h = grBackBufferHeight();
  x1 = std::clamp(x1, 0, w);
  y1 = std::clamp(y1, 0, h);
  // Bounding x2 below by the clamped x1 keeps the unsigned width from wrapping: on a 640 target,
  // 700 to 800 becomes 640 to 640, width 0.
  x2 = std::clamp(x2, x1, w);
  y2 = std::clamp(y2, y1, h);
  grSetViewport({static_cast<u32>(x1), static_cast<u32>(y1), static_cast<u32>(x2 - x1), static_cast<u32>(y2 - y1),
                 0.0f, 1.0f});
}
