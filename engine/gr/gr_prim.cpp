// Lines, rectangle outlines, filled rectangles and coloured polygons.
#include "engine/gr/gr_internal.h"
#include "engine/gr/grprim.h"

using namespace plat::gr;

namespace {

// Specular stays zero because the default states enable specular, which would add to the colour.
SpriteVertex vertex(float x, float y, u32 argb) { return {x, y, 0.5f, 0.5f, argb, 0, 0.0f, 0.0f}; }

// Opaque colours use alpha op 1, which turns blending off in grSetRenderMode: 0xFFFF0000 gives
// 0x1E010301, 0x80FF0000 gives 0x1E010303.
u32 lineMode(u32 argb) { return grMode(30, 1, 3, (argb >> 24) == 255 ? 1 : 3); }

// The viewport as signed integers.
struct View {
  int x, y, w, h;
};
View view() {
  const Viewport& v = grViewport();
  return {static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width), static_cast<int>(v.height)};
}

// Rectangles: culled only when they have an extent.
bool rectCulled(int x1, int y1, int x2, int y2) {
  if (x2 - x1 <= 0 && y2 - y1 <= 0) return false;
  View v = view();
  // Touching an edge counts as outside: with a view from 0 to 640, x1 = 640 is culled.
  return x2 <= v.x || v.x + v.w <= x1 || y2 <= v.y || v.y + v.h <= y1;
}

void drawStrip(u32 mode, const SpriteVertex* v, int n, int primitives, PrimitiveType type) {
  grSetRenderMode(mode, &grSpriteStream);
  // The null textures unbind both stages; a failed lock drops the shape.
  auto* out = static_cast<SpriteVertex*>(grLockVertices(&grSpriteStream, n, nullptr, nullptr));
  if (!out) return;
  for (int i = 0; i < n; ++i) out[i] = v[i];
  grDrawVertices(&grSpriteStream, primitives, type);
}

}  // namespace

void grDrawLine(int x1, int y1, int x2, int y2, u32 argb) {
  if (!grSceneOpen()) return;
  View v = view();
  // Rejects only lines with both ends beyond the same side; a diagonal that misses the view near a
  // corner is still sent.
  if ((x1 < v.x && x2 < v.x) || (y1 < v.y && y2 < v.y) || (x1 > v.x + v.w && x2 > v.x + v.w) ||
      (y1 > v.y + v.h && y2 > v.y + v.h))
    return;
  SpriteVertex p[2] = {vertex(static_cast<float>(x1), static_cast<float>(y1), argb),
                       vertex(static_cast<float>(x2), static_cast<float>(y2), argb)};
  drawStrip(lineMode(argb), p, 2, 1, kLineStrip);
}

void grDrawRect(int x1, int y1, int x2, int y2, u32 argb) {
  if (!grSceneOpen() || rectCulled(x1, y1, x2, y2)) return;
  float a = static_cast<float>(x1), b = static_cast<float>(y1), c = static_cast<float>(x2), d = static_cast<float>(y2);
  // The first corner is repeated to close the outline: five points, four lines.
  SpriteVertex p[5] = {vertex(a, b, argb), vertex(c, b, argb), vertex(c, d, argb), vertex(a, d, argb),
                       vertex(a, b, argb)};
  drawStrip(lineMode(argb), p, 5, 4, kLineStrip);
}

void grFillRect(int x1, int y1, int x2, int y2, u32 argb) {
  if (!grSceneOpen() || rectCulled(x1, y1, x2, y2)) return;
  // Pixel centres lie on whole coordinates in older Direct3D, so the half-pixel shift makes x1 =
  // 10, x2 = 12 cover exactly columns 10 and 11.
  float a = static_cast<float>(x1) - 0.5f, b = static_cast<float>(y1) - 0.5f;
  float c = static_cast<float>(x2) - 0.5f, d = static_cast<float>(y2) - 0.5f;
  SpriteVertex p[4] = {vertex(a, b, argb), vertex(a, d, argb), vertex(c, b, argb), vertex(c, d, argb)};
  drawStrip(grModeFill, p, 4, 2, kTriangleStrip);
}

void grDrawPolygon(u32 mode, int vertexCount, const float* positions, const u32* colours, int triangleCount,
                   const u16* indices) {
  if (!grSceneOpen() || !positions || !colours) return;
  grSetRenderMode(mode, &grSpriteStream);
  // Each count must fit its whole ring, as a batch is never split.
  if (triangleCount > grIndexStreamSize || vertexCount > grSpriteStreamSize) return;
  if (vertexCount < 3 || (indices && triangleCount <= 0)) return;
  auto* out = static_cast<SpriteVertex*>(grLockVertices(&grSpriteStream, vertexCount, nullptr, nullptr));
  if (!out) return;
  for (int i = 0; i < vertexCount; ++i) out[i] = vertex(positions[2 * i], positions[2 * i + 1], colours[i]);
  if (!indices) {
    // Without indices the points form a strip, n points giving n - 2 triangles, and triangleCount
    // does not affect what is drawn.
    grDrawVertices(&grSpriteStream, vertexCount - 2, kTriangleStrip);
    return;
  }
  u16* idx = grLockIndices(triangleCount);
  if (idx)
    for (int i = 0; i < 3 * triangleCount; ++i) idx[i] = indices[i];
  // Runs even after a failed index lock, so that the vertex stream is unlocked and its batch
  // closed.
  grDrawIndexed(kTriangleList);
}

u32 MakeColor(i32 r, i32 g, i32 b, i32 a) {
  // Clamping before the shifts keeps a channel out of its neighbours: MakeColor(300, -5, 128, 255)
  // is 0xFFFF0080.
  auto clamp = [](i32 v) { return static_cast<u32>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return clamp(a) << 24 | clamp(r) << 16 | clamp(g) << 8 | clamp(b);
}
