// The water caustics texture that the caustic effect maps over the water (fx/caustic.png): a
// tileable net of bright lines on black, mostly transparent: the effect adds its colour, so only
// the lines light the water.
#include <cmath>

#include "tools/artgen/content.h"

namespace {

constexpr float kTwoPi = 6.28318531f;
constexpr int kSize = 128;

}  // namespace

void drawCaustic(ArtWriter& out) {
  Canvas c(kSize, kSize);
  c.fill([](float, float) { return -1.0f; }, [](float x, float y) {
    const float u = x / kSize * kTwoPi, v = y / kSize * kTwoPi;
    const float a = std::sin(2 * u + std::sin(3 * v)), b = std::sin(3 * v + std::sin(2 * u + 1.0f));
    const float line = std::pow(1.0f - std::fabs(a * b), 8.0f);
    return Colour{0.75f * line, 0.9f * line, line, 0.1f + 0.8f * line};
  });
  out.save(c, "fx/caustic.png", Format::PngRgba, Alpha::None);
}
