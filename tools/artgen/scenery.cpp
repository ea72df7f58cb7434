// Large pictures: the menu background (1024 x 768, many texture tiles) and the water caustics
// texture (200 x 150, a size that is no power of two).
#include <algorithm>
#include <cmath>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

// The ground below a rolling horizon: inside where y lies under the curve.
Shape hills(float base, float a1, float f1, float p1, float a2, float f2, float p2) {
  return [=](float x, float y) {
    return base + a1 * std::sin(x * f1 + p1) + a2 * std::sin(x * f2 + p2) - y;
  };
}

void background(ArtWriter& out) {
  Canvas c(1024, 768);
  c.fill([](float, float) { return -1.0f; }, verticalGradient(0, rgb(104, 166, 222), 480, rgb(206, 230, 244)));
  c.fill(circle(820, 140, 130), radialGradient(820, 140, 130, rgb(255, 250, 214, 150), rgb(255, 250, 214, 0)));
  c.fill(circle(820, 140, 48), solid(rgb(255, 246, 200)));
  Shape cloudA = unite(unite(circle(180, 150, 34), circle(222, 132, 44)), unite(circle(268, 152, 32), roundedRect(150, 146, 296, 178, 16)));
  Shape cloudB = offset(cloudA, 420, -50);
  c.fill(unite(cloudA, cloudB), solid(rgb(255, 255, 255, 220)), 2.0f);
  c.fill(hills(440, 30, 1 / 140.0f, 0, 14, 1 / 57.0f, 1), verticalGradient(400, rgb(126, 170, 110), 560, rgb(96, 146, 84)));
  c.fill(hills(530, 40, 1 / 210.0f, 2, 12, 1 / 77.0f, 0.5f), verticalGradient(480, rgb(104, 164, 70), 700, rgb(70, 128, 46)));
  c.fill(hills(640, 24, 1 / 160.0f, 4, 8, 1 / 41.0f, 2), verticalGradient(600, rgb(84, 146, 54), 768, rgb(52, 104, 34)));
  // A path winding to the horizon.
  c.fill([](float x, float y) {
    float t = std::clamp((y - 560) / 208.0f, 0.0f, 1.0f);
    float centre = 512 + 120 * std::sin(t * 3.0f), half = 8 + 80 * t;
    return y < 560 ? 1.0f : std::fabs(x - centre) - half;
  }, verticalGradient(560, rgb(196, 170, 120), 768, rgb(170, 138, 88)));
  out.save(c, "menu/background.jpg", Format::Jpeg, Alpha::None);
}

// Bright wavy lines over clear water, mostly transparent.
void caustics(ArtWriter& out) {
  Canvas c(200, 150);
  c.fill([](float, float) { return -1.0f; }, [](float x, float y) {
    float u = std::sin(x * 0.11f + 2.0f * std::sin(y * 0.07f)), v = std::sin(y * 0.09f + 2.0f * std::sin(x * 0.05f));
    float line = std::pow(1.0f - std::fabs(u * v), 6.0f);
    return Colour{0.82f + 0.18f * line, 0.94f + 0.06f * line, 1.0f, 0.15f + 0.75f * line};
  });
  out.save(c, "fx/caustics.tga", Format::Tga24, Alpha::File);
}

}  // namespace

void drawScenery(ArtWriter& out) {
  background(out);
  caustics(out);
}
