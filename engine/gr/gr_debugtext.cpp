// Debug text: the built-in bitmap font drawn as sprite quads into the frame.
#include <string>
#include <vector>

#include "engine/gr/gr_font.h"
#include "engine/gr/gr_internal.h"
#include "engine/gr/gr_sprite.h"
#include "engine/gr/grprim.h"

using namespace plat::gr;

namespace {

// Draws diagnostic text as batches of textured quads from a built-in bitmap font. Text given while
// a scene is open is drawn at once; otherwise it waits in a queue that is drained in a later open
// scene. The font texture is built on first use and kept until it is freed with the device, after
// which the next draw builds it again.
constexpr int kColumns = 16, kRows = 6;  // glyph cells in the font texture
constexpr int kTexW = kColumns * grDebugFontCellW, kTexH = kRows * grDebugFontCellH;
// A full batch takes 1024 vertices and 512 triangles, half of each stream.
constexpr int kGlyphsPerBatch = 256;

// Holds its own copy of the text, because the caller's string may be gone by the time it is drawn.
struct Queued {
  int x, y;
  std::string text;
  u32 argb;
};

struct DebugFont {
  CTextureBase texture;
  std::vector<Queued> queue;
};

DebugFont& font() {
  static DebugFont f;
  return f;
}

// White glyphs on transparent ground, made for the current device.
const CTextureBase* fontTexture() {
  DebugFont& f = font();
  // The texture pointer marks the font as built. It is set only after a complete fill, so a failed
  // attempt is repeated at the next draw.
  if (f.texture.texture) return &f.texture;
  grPixelFormat argb{kFmtA8R8G8B8, 8, 8, 8, 8, 16, 8, 0, 24, 4};
  Texture* t = grCreateTexture(kTexW, kTexH, argb);
  if (!t) return nullptr;
  LockedRect lr;
  if (t->lockRect(&lr, nullptr, 0) != kOk) {
    grFreeDeviceTexture(t);
    return nullptr;
  }
  for (int y = 0; y < kTexH; ++y) {
    // The pitch is in bytes and may exceed the row's pixels, hence the step on a byte pointer.
    auto* row = reinterpret_cast<u32*>(static_cast<u8*>(lr.bits) + y * lr.pitch);
    for (int x = 0; x < kTexW; ++x) {
      int glyph = (y / grDebugFontCellH) * kColumns + x / grDebugFontCellW;
      int gx = x % grDebugFontCellW, gy = y % grDebugFontCellH;
      // Bit 4 is the leftmost of five columns. Pixels outside 5 by 7 stay clear as spacing, and
      // the test for 95 keeps the unused last cell from indexing the font rows.
      bool on = glyph < 95 && gx < 5 && gy < 7 && (grDebugFontRows[glyph][gy] >> (4 - gx) & 1);
      // Clear pixels are white too, so filtering cannot darken glyph edges.
      row[x] = on ? 0xFFFFFFFFu : 0x00FFFFFFu;
    }
  }
  t->unlockRect();
  f.texture.texture = t;
  f.texture.width = kTexW;
  f.texture.height = kTexH;
  return &f.texture;
}

void drawText(int x, int y, const char* text, u32 argb) {
  const CTextureBase* tex = fontTexture();
  if (!tex) return;
  u32 colour = 0xFF000000u | (argb & 0x00FFFFFFu);  // text colour: red, green and blue only
  const float su = 1.0f / kTexW, sv = 1.0f / kTexH;
  const float cw = grDebugFontCellW, ch = grDebugFontCellH;
  std::string s(text);
  // 600 characters go out as 256, 256 and 88.
  for (std::size_t start = 0; start < s.size(); start += kGlyphsPerBatch) {
    std::size_t n = std::min<std::size_t>(kGlyphsPerBatch, s.size() - start);
    grSetRenderMode(grMode(30, 1, 4, 2), &grSpriteStream);
    auto* v = static_cast<SpriteVertex*>(grLockVertices(&grSpriteStream, static_cast<int>(4 * n), tex, nullptr));
    if (!v) return;
    for (std::size_t i = 0; i < n; ++i) {
      auto c = static_cast<unsigned char>(s[start + i]);
      // 'A' is 65, so glyph 33: column 1, row 2. Anything outside printable ASCII, line breaks
      // included, shows as a question mark.
      int glyph = c >= 32 && c < 127 ? c - 32 : '?' - 32;
      float u = static_cast<float>(glyph % kColumns) * cw, t = static_cast<float>(glyph / kColumns) * ch;
      // Counting from start keeps the pen running across batches. The half pixel lines texels up
      // with pixel centres under Direct3D 8 rules.
      float px = static_cast<float>(x) + static_cast<float>(start + i) * cw - 0.5f, py = static_cast<float>(y) - 0.5f;
      SpriteVertex* q = v + 4 * i;
      q[0] = {px, py, 0.5f, 0.5f, colour, 0, u * su, t * sv};
      q[1] = {px + cw, py, 0.5f, 0.5f, colour, 0, (u + cw) * su, t * sv};
      q[2] = {px, py + ch, 0.5f, 0.5f, colour, 0, u * su, (t + ch) * sv};
      q[3] = {px + cw, py + ch, 0.5f, 0.5f, colour, 0, (u + cw) * su, (t + ch) * sv};
    }
    u16* idx = grLockIndices(static_cast<int>(2 * n));
    if (idx)
      for (std::size_t i = 0; i < n; ++i) {
        // Indices count from the batch's first vertex: glyph 1 gives 4, 5, 6 and 5, 7, 6.
        u16 b = static_cast<u16>(4 * i);
        u16 tri[6] = {b, static_cast<u16>(b + 1), static_cast<u16>(b + 2), static_cast<u16>(b + 1),
                      static_cast<u16>(b + 3), static_cast<u16>(b + 2)};
        for (int k = 0; k < 6; ++k) idx[6 * i + k] = tri[k];
      }
    grDrawIndexed(kTriangleList);
  }
}

}  // namespace

// Without a window or device the text is dropped, not queued.
void grDrawDebugText(int x, int y, const char* text, u32 argb) {
  if (!text || !*text || !grState().window || !grDevice()) return;
  if (grSceneOpen()) drawText(x, y, text, argb);
  else font().queue.push_back({x, y, text, argb});  // drawn into the next frame before it is shown
}

// When the device is only being re-created, forget is false and the waiting text survives.
void grFreeDebugFont(bool forget) {
  DebugFont& f = font();
  grFreeDeviceTexture(f.texture.texture);
  f.texture.texture = nullptr;
  if (forget) f.queue.clear();
}

void grDrawQueuedDebugText() {
  std::vector<Queued> q;
  // Taking the queue first empties it in either case, so no text is drawn twice.
  q.swap(font().queue);
  if (!grSceneOpen()) return;  // the frame is skipped, and its text with it
  for (const Queued& t : q) drawText(t.x, t.y, t.text.c_str(), t.argb);
}
