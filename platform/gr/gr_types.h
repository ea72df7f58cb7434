/*
 * Declares constants and plain aggregates only, with no functions. The unscoped enums sit on a
 * 32-bit unsigned base, so their values convert to std::uint32_t words without casts and flags can
 * be or-ed together. The pixel code compares against the bare numbers, such as 5 and 6 for a blend
 * pair, so renumbering an enumerator here would silently change what gets drawn. The two vertex
 * structs must keep the field order and size that their format words describe.
 */
#pragma once
// Numbers, records and vertex layouts of the Direct3D-8-shaped graphics device.
// The numeric values are the documented Direct3D 8 ones, so mode words can carry them as they are.
#include <cstdint>

namespace plat::gr {

using HResult = std::int32_t;
constexpr HResult kOk = 0;
// The error codes have the top bit set, so as signed 32-bit values they are negative while kOk is
// 0: 0x88760868 becomes -2005530520. A test for a value below zero therefore catches them all.
constexpr HResult kErrDeviceLost = static_cast<HResult>(0x88760868u);
constexpr HResult kErrDeviceNotReset = static_cast<HResult>(0x88760869u);
constexpr HResult kErrNotAvailable = static_cast<HResult>(0x8876086Au);
constexpr HResult kErrInvalidCall = static_cast<HResult>(0x8876086Cu);
constexpr HResult kErrOutOfMemory = static_cast<HResult>(0x8007000Eu);

enum Format : std::uint32_t {
  kFmtUnknown = 0,
  kFmtR8G8B8 = 20,
  kFmtA8R8G8B8 = 21,
  kFmtX8R8G8B8 = 22,
  kFmtR5G6B5 = 23,
  kFmtX1R5G5B5 = 24,
  kFmtA1R5G5B5 = 25,
  kFmtA4R4G4B4 = 26,
  kFmtX4R4G4B4 = 30,
  kFmtD16 = 80,
  kFmtIndex16 = 101,
};

enum PrimitiveType : std::uint32_t {
  kPointList = 1,
  kLineList = 2,
  kLineStrip = 3,
  kTriangleList = 4,
  kTriangleStrip = 5,
  kTriangleFan = 6,
};

// Render states (numbers below 172).
enum RenderState : std::uint32_t {
  kRsZEnable = 7,
  kRsFillMode = 8,
  kRsShadeMode = 9,
  kRsZWriteEnable = 14,
  kRsAlphaTestEnable = 15,
  kRsLastPixel = 16,
  kRsSrcBlend = 19,
  kRsDestBlend = 20,
  kRsCullMode = 22,
  kRsZFunc = 23,
  kRsAlphaRef = 24,
  kRsAlphaFunc = 25,
  kRsDitherEnable = 26,
  kRsAlphaBlendEnable = 27,
  kRsFogEnable = 28,
  kRsSpecularEnable = 29,
  kRsFogTableMode = 35,
  kRsFogStart = 36,
  kRsFogEnd = 37,
  kRsFogDensity = 38,
  kRsZBias = 47,
  kRsRangeFogEnable = 48,
  kRsTextureFactor = 60,
  kRsClipping = 136,
  kRsLighting = 137,
  kRsAmbient = 139,
  kRsFogVertexMode = 140,
  kRsColorVertex = 141,
  kRsLocalViewer = 142,
  kRsDiffuseMaterialSource = 145,
  kRsSpecularMaterialSource = 146,
  kRsAmbientMaterialSource = 147,
  kRsEmissiveMaterialSource = 148,
  kRsVertexBlend = 151,
  kRsClipPlaneEnable = 152,
  kRsSoftwareVertexProcessing = 153,
  kRsBlendOp = 171,
};
// One more than the highest state number, 171, so a table of this size can be indexed by the state
// itself, leaving gaps for unlisted numbers.
constexpr int kRenderStateCount = 172;

// Texture-stage states (0 to 28).
enum StageState : std::uint32_t {
  kTssColorOp = 1,
  kTssColorArg1 = 2,
  kTssColorArg2 = 3,
  kTssAlphaOp = 4,
  kTssAlphaArg1 = 5,
  kTssAlphaArg2 = 6,
  kTssTexCoordIndex = 11,
  kTssAddressU = 13,
  kTssAddressV = 14,
  kTssMagFilter = 16,
  kTssMinFilter = 17,
  kTssMipFilter = 18,
};
constexpr int kStageStateCount = 29;
// The pixel code names stages 0 and 1 directly and vertexAttrs loops to a literal 2, so raising
// this alone adds no stage.
constexpr int kStageCount = 2;

// combine() handles 2, 3 and 7 by number and multiplies for whatever else reaches it; 1 is tested
// earlier, separately for colour and alpha.
enum TextureOp : std::uint32_t {
  kTopDisable = 1,
  kTopSelectArg1 = 2,
  kTopSelectArg2 = 3,
  kTopModulate = 4,
  kTopAdd = 7,
};
// Only the low four bits choose the source. In stage 0 "current" holds the diffuse colour, so 0
// and 1 mean the same there.
enum TextureArg : std::uint32_t { kTaDiffuse = 0, kTaCurrent = 1, kTaTexture = 2 };
enum Blend : std::uint32_t { kBlendZero = 1, kBlendOne = 2, kBlendSrcAlpha = 5, kBlendInvSrcAlpha = 6 };
enum Address : std::uint32_t { kAddressWrap = 1, kAddressClamp = 3 };
enum Filter : std::uint32_t { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2 };
// alphaPasses() switches on these numbers and lets the pixel through for values outside 1 to 7.
enum Cmp : std::uint32_t {
  kCmpNever = 1, kCmpLess = 2, kCmpEqual = 3, kCmpLessEqual = 4,
  kCmpGreater = 5, kCmpNotEqual = 6, kCmpGreaterEqual = 7, kCmpAlways = 8,
};
// Values of unrelated states share this enum, so kCullNone and kMcsColor1 are equal; the state
// being set gives the number its meaning.
enum : std::uint32_t { kCullNone = 1, kShadeGouraud = 2, kMcsMaterial = 0, kMcsColor1 = 1, kMcsColor2 = 2 };
enum : std::uint32_t { kBlendOpAdd = 1 };

// Vertex formats.
enum : std::uint32_t {
  kFvfXyzRhw = 0x004,
  kFvfDiffuse = 0x040,
  kFvfSpecular = 0x080,
  // The texture part of a format word is a count, not a set of flags: 0x100 is one coordinate
  // pair, 0x200 is two, and or-ing both would mean three.
  kFvfTex1 = 0x100,
  kFvfTex2 = 0x200,
};
// Works out to 0x1C4, and kFvfDual to 0x2C4.
constexpr std::uint32_t kFvfSprite = kFvfXyzRhw | kFvfDiffuse | kFvfSpecular | kFvfTex1;
constexpr std::uint32_t kFvfDual = kFvfXyzRhw | kFvfDiffuse | kFvfSpecular | kFvfTex2;

// Lock flags and resource usage.
enum : std::uint32_t { kLockReadOnly = 0x10, kLockNoOverwrite = 0x1000, kLockDiscard = 0x2000 };
enum : std::uint32_t { kUsageWriteOnly = 0x8, kUsageDynamic = 0x200 };
enum Pool : std::uint32_t { kPoolDefault = 0, kPoolManaged = 1 };
enum : std::uint32_t { kResourceTexture = 3 };

// Capabilities the engine checks.
enum : std::uint32_t { kTexCapsAlpha = 0x4, kTexOpCapsModulate = 0x8, kTexOpCapsAdd = 0x40 };
enum : std::uint32_t {
  kCreateSoftwareVP = 0x20, kCreateHardwareVP = 0x40, kCreateMixedVP = 0x80, kCreateFpuPreserve = 0x2,
};
enum : std::uint32_t { kSwapDiscard = 1 };
enum : std::uint32_t { kClearTarget = 1, kClearZBuffer = 2, kClearStencil = 4 };

// A pre-transformed vertex with one texture coordinate pair (32 bytes).
struct SpriteVertex {
  // Fields follow the order the format word implies: position with rhw, diffuse, specular, then
  // coordinates.
  float x, y, z, rhw;
  std::uint32_t diffuse, specular;
  float u, v;
};
// The same with a second pair (40 bytes).
struct DualVertex {
  float x, y, z, rhw;
  std::uint32_t diffuse, specular;
  float u, v, u2, v2;
};
// Four position floats, two colours and two or four coordinates give 16 + 8 + 8 = 32 and 16 + 8 +
// 16 = 40 bytes, with no padding.
static_assert(sizeof(SpriteVertex) == 32 && sizeof(DualVertex) == 40);

struct Viewport {
  std::uint32_t x, y, width, height;
  float minZ, maxZ;
};

struct Rect {
  int left, top, right, bottom;
};

struct DisplayMode {
  std::uint32_t width, height, refreshRate;
  Format format;
};

struct Caps {
  std::uint32_t textureCaps;
  std::uint32_t textureOpCaps;
  std::uint32_t maxTextureWidth, maxTextureHeight;
};

// The device window is an opaque handle of the shell's window (null: none).
using WindowHandle = void*;

struct PresentParams {
  std::uint32_t backBufferWidth, backBufferHeight;
  Format backBufferFormat;
  std::uint32_t backBufferCount;
  std::uint32_t swapEffect;
  WindowHandle deviceWindow;
  bool windowed;
  bool enableAutoDepthStencil;
  Format autoDepthStencilFormat;
  std::uint32_t fullScreenRefreshRate;
};

struct LockedRect {
  // The rasterizer's pitches count 32-bit pixels instead, so a value passed between the two needs
  // scaling by the pixel size.
  int pitch;  // bytes
  void* bits;
};

}  // namespace plat::gr
