// Pictures of the weather and small life on the map: the lightning bolt in four jagged frames,
// the glowing meteor, two birds flapping (a dark one and a light one) and the pond whose water
// the caustic light moves over (data/anim/fx_*.tga).
#include <cmath>
#include <vector>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kBoltW = 48;
constexpr int kBoltH = 256;

// A zigzag from the top to the bottom of the strip frame, its kinks set by the frame.
void drawBolt(Canvas& c, int frame, float top) {
  std::vector<Point> points;
  const int kinks = 9;
  for (int i = 0; i <= kinks; ++i) {
    const float t = float(i) / kinks;
    const float swing = std::sin(i * 2.3f + frame * 1.7f) * 12.0f * (i == 0 || i == kinks ? 0.0f : 1.0f);
    points.push_back({kBoltW / 2.0f + swing, top + t * (kBoltH - 1)});
  }
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    c.fill(segment(points[i], points[i + 1], 7.0f), solid(rgb(90, 120, 255, 90)), 3.0f);
    c.fill(segment(points[i], points[i + 1], 2.5f), solid(rgb(235, 240, 255)));
  }
}

// A bird seen from the side as two wings about a small body; the wings beat with the frame.
void drawBird(Canvas& c, int frame, float top, Colour body) {
  const float cx = 16, cy = top + 12;
  const float beat = std::cos(frame * 2 * kPi / 4) * 7.0f;
  const Point tipL{cx - 13, cy - beat}, tipR{cx + 13, cy - beat};
  c.fill(segment({cx, cy}, tipL, 2.6f), solid(body));
  c.fill(segment({cx, cy}, tipR, 2.6f), solid(body));
  c.fill(ellipse(cx + 1, cy + 1, 4.5f, 2.5f), solid(shade(body, -0.2f)));
  c.fill(circle(cx + 5, cy, 1.8f), solid(shade(body, -0.3f)));
}

}  // namespace

void drawWeatherArt(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(kBoltW, kBoltH, 4, [](Canvas& c, int f, float top) { drawBolt(c, f, top); }),
                       "fx_bolt");
  Canvas meteor(28, 28);
  meteor.fill(circle(14, 14, 13), radialGradient(14, 14, 13, rgb(255, 230, 150), rgb(220, 80, 20, 0)));
  meteor.fill(circle(14, 14, 6), radialGradient(12, 12, 6, rgb(255, 255, 220), rgb(200, 90, 30)));
  saveAnimationPicture(out, meteor, "fx_meteor");
  const struct {
    const char* name;
    Colour body;
  } birds[] = {{"fx_bird_dark", rgb(45, 40, 50)}, {"fx_bird_light", rgb(235, 235, 230)}};
  for (const auto& bird : birds) {
    saveAnimationPicture(out, drawStrip(32, 24, 4, [&](Canvas& c, int f, float top) { drawBird(c, f, top, bird.body); }),
                         bird.name);
  }
  Canvas pond(240, 120);
  const Shape water = ellipse(120, 60, 116, 56);
  pond.fill(grow(water, 3.0f), solid(rgb(120, 100, 70)));
  pond.fill(water, verticalGradient(4, rgb(60, 120, 170), 116, rgb(30, 70, 120)));
  saveAnimationPicture(out, pond, "fx_pond_water");
}
