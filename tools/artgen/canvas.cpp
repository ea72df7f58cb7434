/*
 * Paints pictures by sampling: fill asks a signed-distance shape at every pixel centre how far its
 * edge is, turns that into coverage and passes the paint's colour to blend. Paints give straight
 * colours, and blend premultiplies them on the way into the buffer, so draw, crop and fade work on
 * premultiplied values throughout. The blend and pixel calls check no bounds; the loops around
 * them keep the coordinates inside the picture.
 */
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

Colour rgb(int r, int g, int b, int a) { return Colour{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

Colour mix(Colour from, Colour to, float t) {
  t = clamp01(t);
  return Colour{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
}

Colour shade(Colour c, float amount) {
  // The target takes the colour's own alpha, so shading never changes opacity; -0.4 keeps 60% of
  // each colour channel.
  Colour target = amount >= 0 ? Colour{1, 1, 1, c.a} : Colour{0, 0, 0, c.a};
  return mix(c, target, std::fabs(amount));
}

Colour saturate(Colour c, float amount) {
  float grey = c.r * 0.299f + c.g * 0.587f + c.b * 0.114f;
  return Colour{clamp01(grey + (c.r - grey) * amount), clamp01(grey + (c.g - grey) * amount),
                clamp01(grey + (c.b - grey) * amount), c.a};
}

Paint solid(Colour c) {
  return [c](float, float) { return c; };
}

Paint verticalGradient(float y0, Colour top, float y1, Colour bottom) {
  // The gap between y0 and y1 is the divisor, so the two must differ.
  return [=](float, float y) { return mix(top, bottom, (y - y0) / (y1 - y0)); };
}

Paint radialGradient(float cx, float cy, float radius, Colour inner, Colour outer) {
  return [=](float x, float y) { return mix(inner, outer, std::hypot(x - cx, y - cy) / radius); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Canvas::blend(int x, int y, Colour c, float coverage) {
  float a = clamp01(c.a * coverage);
  if (a <= 0) return;
  float* p = pixel(x, y);
  float keep = 1.0f - a;
  p[0] = c.r * a + p[0] * keep;
  p[1] = c.g * a + p[1] * keep;
  p[2] = c.b * a + p[2] * keep;
  p[3] = a + p[3] * keep;
}

void Canvas::fill(const Shape& shape, const Paint& paint, float softness) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // With softness 1, distances of -0.5, 0 and 0.5 give coverage 1, 0.5 and 0; softness 3
      // spreads the same ramp over 1.5 pixels either side. Softness must not be zero.
      float coverage = clamp01(0.5f - shape(px, py) / softness);
      if (coverage > 0) blend(x, y, paint(px, py), coverage);
    }
  }
}

void Canvas::stroke(const Shape& shape, float width, const Paint& paint) {
  fill([&shape, width](float x, float y) { return std::fabs(shape(x, y)) - width / 2; }, paint);
}

void Canvas::draw(const Canvas& other, int x, int y) {
  for (int oy = 0; oy < other.height_; ++oy) {
    for (int ox = 0; ox < other.width_; ++ox) {
      int tx = x + ox, ty = y + oy;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      const float* s = other.pixel(ox, oy);
      float* d = pixel(tx, ty);
      // The source is already premultiplied, so only the picture beneath is scaled.
      float keep = 1.0f - s[3];
      for (int i = 0; i < 4; ++i) d[i] = s[i] + d[i] * keep;
    }
  }
}

Canvas Canvas::crop(int x, int y, int w, int h) const {
  Canvas out(w, h);
  for (int oy = 0; oy < h; ++oy) {
    for (int ox = 0; ox < w; ++ox) {
      int sx = x + ox, sy = y + oy;
      // Pixels outside the source stay transparent, as the new canvas starts at zero.
      if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
      std::copy_n(pixel(sx, sy), 4, out.pixel(ox, oy));
    }
  }
  return out;
}

void Canvas::fade(float factor) {
  // Colour must shrink along with alpha, or the premultiplied pixels would turn too bright.
  for (float& v : pixels_) v *= factor;
}
