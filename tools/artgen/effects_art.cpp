// Effect pictures: the particle sheet of 32 x 32 cells, the wave ring and the medal star.
#include <cmath>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kCell = 32;

Colour clear(Colour c) {
  c.a = 0;
  return c;
}

// A soft disc fading from the centre, in the cell at (x, y).
void glow(Canvas& c, float x, float y, float radius, Colour colour) {
  c.fill(circle(x + 16, y + 16, radius), radialGradient(x + 16, y + 16, radius, colour, clear(colour)), 2.0f);
}

// The sheet, 4 x 2 cells: glow, star, smoke, flake; flame, ring, spark, dust. Particles are
// tinted by their colour, so the cells are light; smoke and dust keep their own colour.
void particleSheet(ArtWriter& out) {
  Canvas c(4 * kCell, 2 * kCell);
  const Colour white = rgb(255, 255, 255);
  glow(c, 0, 0, 15, white);
  c.fill(star(48, 16, 4, 15, 3.5f), radialGradient(48, 16, 15, white, rgb(255, 255, 255, 60)), 1.5f);
  glow(c, 32, 0, 6, white);
  const Shape puff = unite(unite(circle(76, 18, 8), circle(86, 14, 9)), circle(82, 22, 8));
  c.fill(puff, radialGradient(80, 17, 15, rgb(200, 200, 205, 220), rgb(150, 150, 160, 0)), 3.0f);
  for (int i = 0; i < 6; ++i) {
    const float a = kPi * i / 3;
    c.fill(segment({112, 16}, {112 + 12 * std::cos(a), 16 + 12 * std::sin(a)}, 2.2f), solid(white));
  }
  c.fill(circle(112, 16, 3), solid(white));
  c.fill(ellipse(16, 50, 9, 13), radialGradient(16, 54, 14, white, rgb(255, 255, 255, 0)), 2.0f);
  c.stroke(circle(48, 48, 11), 3.0f, solid(rgb(255, 255, 255, 200)));
  glow(c, 64, 32, 7, white);
  c.fill(circle(80, 48, 2.5f), solid(white));
  const Shape dust = unite(circle(108, 50, 9), circle(116, 44, 8));
  c.fill(dust, radialGradient(112, 47, 15, rgb(196, 168, 120, 230), rgb(150, 120, 80, 0)), 3.0f);
  out.save(c, "fx/particles.png", Format::PngRgba, Alpha::None);
}

// The growing wave: a bright ring with a soft inside.
void wave(ArtWriter& out) {
  Canvas c(64, 64);
  c.fill(circle(32, 32, 30), radialGradient(32, 32, 30, rgb(180, 220, 255, 0), rgb(200, 235, 255, 160)), 2.0f);
  c.stroke(circle(32, 32, 28), 3.0f, solid(rgb(235, 248, 255, 230)));
  out.save(c, "fx/wave.png", Format::PngRgba, Alpha::None);
}

// The star of a medal's flight.
void medalStar(ArtWriter& out) {
  Canvas c(24, 24);
  const Shape tips = star(12, 12.5f, 5, 11, 4.5f);
  c.fill(grow(tips, 1.0f), solid(rgb(150, 96, 10)));
  c.fill(tips, radialGradient(11, 10, 12, rgb(255, 246, 170), rgb(240, 176, 30)));
  out.save(c, "fx/star.png", Format::PngRgba, Alpha::None);
}

}  // namespace

void drawEffectArt(ArtWriter& out) {
  particleSheet(out);
  wave(out);
  medalStar(out);
}
