#pragma once
// A picture being drawn: premultiplied RGBA in floats, painted with anti-aliased shapes.
#include <functional>
#include <vector>

// A straight (not premultiplied) colour, each channel 0..1.
struct Colour {
  float r = 0, g = 0, b = 0, a = 1;
};

// A colour from 8-bit channels.
Colour rgb(int r, int g, int b, int a = 255);
Colour mix(Colour from, Colour to, float t);
// The colour lightened (amount > 0) towards white or darkened (amount < 0) towards black.
Colour shade(Colour c, float amount);
// The colour with its saturation scaled (0 = grey).
Colour saturate(Colour c, float amount);

// Signed distance in pixels from a point to a shape's edge: negative inside.
using Shape = std::function<float(float x, float y)>;
// The paint at a point.
using Paint = std::function<Colour(float x, float y)>;

Paint solid(Colour c);
// From `top` at y0 to `bottom` at y1, clamped outside.
Paint verticalGradient(float y0, Colour top, float y1, Colour bottom);
Paint radialGradient(float cx, float cy, float radius, Colour inner, Colour outer);

class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Paints the shape over the picture; `softness` widens the anti-aliased edge (1 = one pixel).
  void fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
  // Paints a band of the given width centred on the shape's edge.
  void stroke(const Shape& shape, float width, const Paint& paint);
  // Draws another picture over this one at (x, y).
  void draw(const Canvas& other, int x, int y);
  // The rectangle (x, y, w, h) as a new picture.
  Canvas crop(int x, int y, int w, int h) const;
  // Multiplies every pixel's alpha by `factor`.
  void fade(float factor);

  // Premultiplied channels of pixel (x, y).
  const float* pixel(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
  float* pixel(int x, int y) { return &pixels_[(static_cast<size_t>(y) * width_ + x) * 4]; }
  // Source-over blend of a straight colour with the given coverage.
  void blend(int x, int y, Colour c, float coverage);

 private:
  int width_;
  int height_;
  std::vector<float> pixels_;
};
