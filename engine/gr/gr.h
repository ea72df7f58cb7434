#pragma once
// The bottom layer of the 2D renderer: the device, the frame, the dynamic streams and the
// render-state cache. Drawing (grprim.h) and the blits rest on the stream operations here.
#include <memory>

#include "engine/sys/types.h"
#include "platform/gr/device.h"

struct CTextureBase;

// Channel layout of a texture format.
struct grPixelFormat {
  u32 format;
  i8 bitsR, bitsG, bitsB, bitsA;
  u8 shiftR, shiftG, shiftB, shiftA;
  u32 bytes;
};

// One dynamic buffer used as a ring of elements.
struct grVertexStream {
  u32 stride;
  u32 format;  // vertex format, or the index format
  i32 next;    // next free element
  i32 batch;   // elements in the batch being written
  void* locked;
  std::unique_ptr<plat::gr::VertexBuffer> vertices;
  std::unique_ptr<plat::gr::IndexBuffer> indices;
  i32 capacity;  // elements
};

// Per-frame counters, cleared by grFlip.
struct grStatCounters {
  u32 setMaterial, setTexture, setRenderState, setTextureStageState, setVertexShader;
  u32 drawPrimitive, numberPolygon, numberVertex;
};

extern grVertexStream grSpriteStream;  // 32-byte sprite vertices, 2048
extern grVertexStream grDualStream;    // 40-byte two-texture vertices, 2048
extern grVertexStream grIndexStream;   // 16-bit index triangles, 1024
extern grPixelFormat grColorFormat;    // images without alpha
extern grPixelFormat grAlphaFormat;    // images with alpha
extern grPixelFormat grMaskFormat;     // paletted images with a pure black transparent colour
extern grStatCounters grStats;

constexpr int grSpriteStreamSize = 2048;
constexpr int grIndexStreamSize = 1024;

// Creates or re-creates the device: 0 success or nothing to do, 1 no graphics object, 2 or 3 the
// card lacks a capability (window without or with focus), 4 no device after creation.
int grInit(int xs, int ys, int bpp, int fullScreen, void* window);
void grDone();
bool grIsInit();
void grBeginFrame();
void grFlip();
void grSetWindowSize(int xs, int ys);

// One-level managed texture in the record's format; free it with grFreeDeviceTexture.
plat::gr::Texture* grCreateTexture(int w, int h, const grPixelFormat& format);
// Releases a texture made by grCreateTexture, unbinding it wherever it is still bound.
void grFreeDeviceTexture(plat::gr::Texture* texture);

void* grLockVertices(grVertexStream* stream, int n, const CTextureBase* texture0, const CTextureBase* texture1);
u16* grLockIndices(int n);
void grDrawVertices(grVertexStream* stream, int primitiveCount, plat::gr::PrimitiveType type);
void grDrawIndexed(plat::gr::PrimitiveType type);

// The device and its state, for the drawing layers (null while no device exists).
plat::gr::Device* grDevice();
bool grSceneOpen();
const plat::gr::Viewport& grViewport();
void grSetViewport(const plat::gr::Viewport& viewport);
int grBackBufferWidth();
int grBackBufferHeight();

// Cached state setters: only a change reaches the device.
void grSetRenderState(u32 state, u32 value);
void grSetTextureStageState(int stage, u32 state, u32 value);
void grSetStageTexture(int stage, plat::gr::Texture* texture);
void grSetVertexFormat(u32 fvf);
// The render-mode word last applied (0 after BeginScene).
u32& grCachedRenderMode();
plat::gr::Texture* grBoundTexture(int stage);

// What the resource lists (sprites, fonts, textures) do when the device goes and comes back.
struct grResourceHooks {
  void (*reloadAll)();       // after a new device: reload every sprite, font and texture
  void (*freeDeviceData)();  // before the device goes: release their textures
  void (*deleteAll)();       // at the final grDone: delete them and empty the lists
};
void grSetResourceHooks(const grResourceHooks& hooks);
