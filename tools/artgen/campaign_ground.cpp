/*
 * Paints a level's whole ground picture in layers and supplies the patches laid over it. A shape
 * decides where colour lands and a paint works out the colour from the pixel's position, so
 * patches hold both and are drawn in list order, later ones covering earlier ones.
 */
#include "tools/artgen/campaign_ground.h"

#include <cmath>
#include <string>

const Land kMeadow{rgb(78, 132, 50), rgb(120, 172, 76), rgb(186, 156, 106), rgb(140, 110, 72)};
const Land kSnow{rgb(196, 208, 224), rgb(244, 248, 252), rgb(170, 160, 150), rgb(130, 120, 112)};
const Land kVolcano{rgb(70, 62, 58), rgb(118, 104, 92), rgb(150, 118, 88), rgb(96, 70, 52)};
const Land kCoast{rgb(196, 176, 120), rgb(232, 214, 160), rgb(170, 140, 96), rgb(130, 104, 70)};

// Needs at least two points, as the first segment is read before the loop; the loop then joins on
// the rest.
Shape road(const std::vector<Point>& path) {
  Shape s = segment(path[0], path[1], 36);
  for (size_t i = 1; i + 1 < path.size(); ++i) s = unite(s, segment(path[i], path[i + 1], 36));
  return s;
}

Paint waves(const Land& land, float scale) {
  return [land, scale](float x, float y) {
    // The two sines add at most 0.25 each way, so n stays within 0 and 1.
    const float n = 0.5f + 0.25f * std::sin(x / (37.0f * scale) + std::sin(y / 53.0f)) +
                    0.25f * std::sin(y / (29.0f * scale) - x / 71.0f);
    return mix(land.dark, land.light, n);
  };
}

void ground(ArtWriter& out, int level, const Land& land, const std::vector<std::vector<Point>>& roads,
            const std::vector<Patch>& patches) {
  Canvas c(1024, 768);
  // A constant negative distance counts as inside everywhere, so the land covers the whole canvas.
  c.fill([](float, float) { return -1.0f; }, waves(land, 1.0f));
  for (const auto& path : roads) {
    // The rim goes first, 3 pixels wider, so the dirt leaves only its edge showing. Where roads
    // meet, a later road's rim crosses the earlier one's dirt.
    c.fill(grow(road(path), 3), solid(land.rim), 3.0f);
    c.fill(road(path), [land](float x, float y) {
      return mix(land.road, land.rim, 0.25f + 0.25f * std::sin(x / 5.0f + y / 7.0f));
    }, 2.0f);
  }
  for (const Patch& patch : patches) c.fill(patch.shape, patch.paint, 2.0f);
  out.save(c, "anim/level" + std::to_string(level) + "_ground.png", Format::PngRgb, Alpha::None);
}

Patch pool(float cx, float cy, float rx, float ry) {
  // The gradient spans the ellipse exactly: cy 640 with ry 44 runs from 596 to 684.
  return {ellipse(cx, cy, rx, ry), verticalGradient(cy - ry, rgb(90, 160, 220), cy + ry, rgb(40, 96, 170))};
}
Patch ice(float cx, float cy, float rx, float ry) {
  return {ellipse(cx, cy, rx, ry), verticalGradient(cy - ry, rgb(200, 230, 250), cy + ry, rgb(130, 180, 220))};
}
Paint iceRiver() {
  return [](float x, float y) {
    // Thin slanting cracks fall where the sine nears zero, about every 28 pixels across.
    const float crack = std::fabs(std::sin(x / 9.0f + y / 31.0f)) < 0.05f ? -0.2f : 0.0f;
    return shade(mix(rgb(150, 196, 232), rgb(206, 232, 250), 0.5f + 0.5f * std::sin(y / 40.0f)), crack);
  };
}
Patch rocks(float x0, float y0, float x1, float y1) {
  return {roundedRect(x0, y0, x1, y1, 8), [](float x, float y) {
            return mix(rgb(112, 108, 104), rgb(156, 150, 144), 0.5f + 0.5f * std::sin(x * 0.7f + y * 0.3f));
          }};
}
Patch snowWall(float x0, float y0, float x1, float y1) {
  return {roundedRect(x0, y0, x1, y1, 10), [](float x, float y) {
            return mix(rgb(176, 196, 220), rgb(236, 244, 252), 0.5f + 0.5f * std::sin(x / 13.0f + y * 0.4f));
          }};
}
Patch darkGrass(float cx, float cy, float rx, float ry) {
  // The road colours stay empty because waves reads only dark and light; 0.6 tightens the ripples.
  return {ellipse(cx, cy, rx, ry), waves({rgb(56, 104, 40), rgb(86, 138, 56), {}, {}}, 0.6f)};
}
