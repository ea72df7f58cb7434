#pragma once
// Render-mode words, the clip rectangle and the untextured and free-form primitives.
#include "engine/gr/gr.h"
#include "engine/sys/types.h"

struct CSprite;

// Mode word bytes from the least significant: stage-0 alpha op, stage-0 colour op, stage-1
// colour op (texture operation numbers) and the blend code (30 alpha blending, 31 additive).
constexpr u32 grMode(u32 blend, u32 stage1, u32 colour, u32 alpha) {
  return (blend << 24) | (stage1 << 16) | (colour << 8) | alpha;
}
constexpr u32 grModeSprite = 0x1E010202;     // unchanged
constexpr u32 grModeTinted = 0x1E010404;     // tinted and faded by the vertex colour
constexpr u32 grModeFaded = 0x1E010204;      // colour unchanged, alpha faded
constexpr u32 grModeFill = 0x1E010303;       // untextured, vertex colour and alpha
constexpr u32 grModeHighlight = 0x1E010702;  // texture plus vertex colour (focused objects)
constexpr u32 grModeCaustic = 0x1F070404;    // stage 1 adds the second texture

void grSetRenderMode(u32 mode, grVertexStream* stream);
void grSetClip(CSprite* sprite, int x1, int y1, int x2, int y2);
void grDrawLine(int x1, int y1, int x2, int y2, u32 argb);
void grDrawRect(int x1, int y1, int x2, int y2, u32 argb);
void grFillRect(int x1, int y1, int x2, int y2, u32 argb);
void grDrawPolygon(u32 mode, int vertexCount, const float* positions, const u32* colours, int triangleCount,
                   const u16* indices);
void grDrawQuad(u32 mode, float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                CSprite* sprite, float tu0, float tv0, float tu1, float tv1, float tu2, float tv2, float tu3,
                float tv3, u32 c0, u32 c1, u32 c2, u32 c3, u32 s0, u32 s1, u32 s2, u32 s3, int time);
// 8-bit text in the built-in bitmap font, drawn into the frame and clipped to the viewport.
void grDrawDebugText(int x, int y, const char* text, u32 argb);

// 0xAARRGGBB from four channels, each clamped to 0..255.
u32 MakeColor(i32 r, i32 g, i32 b, i32 a);
