// Pictures of the sample lessons: the ground of the first, second and fourth level (grass with
// roads; for the second a river with its bridge, for the fourth a river, a stream and a rock
// ridge that one lane crosses), the quarry in its looks and its work layer, the resource piles
// that the producers drop (logs, a stone heap, a water bucket) and the bundles that lie on the
// second level to be picked up (data/anim/lesson*_ground.png, bld_quarry*.tga, pile_*.tga,
// bundle_*.tga, quarry_chips.tga).
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

const Colour kInk = rgb(46, 30, 16);
const Colour kWood = rgb(150, 104, 60);
const Colour kStone = rgb(150, 152, 160);

float smooth(float edge0, float edge1, float v) {
  const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A repeatable hash of a cell, 0..1.
float hash(int x, int y) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

// Value noise over cells of `size` pixels, 0..1.
float noise(float x, float y, float size) {
  const float gx = x / size, gy = y / size;
  const int ix = static_cast<int>(std::floor(gx)), iy = static_cast<int>(std::floor(gy));
  const float fx = gx - ix, fy = gy - iy;
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = hash(ix, iy) + (hash(ix + 1, iy) - hash(ix, iy)) * sx;
  const float bottom = hash(ix, iy + 1) + (hash(ix + 1, iy + 1) - hash(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}

// Distance from a point to a polyline.
float polylineDistance(const std::vector<Point>& line, float x, float y) {
  float best = 1e9f;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const float ax = line[i].first, ay = line[i].second;
    const float dx = line[i + 1].first - ax, dy = line[i + 1].second - ay;
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
  }
  return best;
}

// The river of the second lesson: its middle at row y, its half width, and the rows of the
// bridge. The level's grid.txt blocks the same cells.
float riverMiddle(float y) { return 600.0f + 28.0f * std::sin(y / 95.0f); }
constexpr float kRiverHalf = 36.0f;
constexpr float kBridgeTop = 610.0f, kBridgeBottom = 670.0f;

Colour grass(float x, float y) {
  const float n = noise(x, y, 48) * 0.6f + noise(x, y, 11) * 0.4f;
  const Colour light = rgb(118, 170, 74), dark = rgb(78, 132, 50);
  Colour c = mix(dark, light, n);
  if (hash(static_cast<int>(x / 3), static_cast<int>(y / 3)) > 0.985f) c = shade(c, 0.25f);  // flowers of light
  return c;
}

Colour road(Colour under, float distance, float x, float y) {
  const float inside = 1.0f - smooth(18, 23, distance);
  if (inside <= 0) return under;
  const Colour dirt = mix(rgb(190, 160, 110), rgb(160, 128, 84), noise(x, y, 9));
  const Colour rim = shade(dirt, -0.25f);
  return mix(under, mix(dirt, rim, smooth(14, 21, distance)), inside);
}

// Water between muddy banks: d is the distance from its middle line, half its half width.
Colour water(Colour under, float d, float half, float x, float y) {
  const float bank = 1.0f - smooth(half + 2, half + 8, d);
  const Colour c = mix(under, rgb(120, 100, 64), bank);
  const float inside = 1.0f - smooth(half - 3, half + 1, d);
  const float ripple = 0.5f + 0.5f * std::sin(y / 7.0f + 3 * std::sin(x / 23.0f));
  return mix(c, mix(rgb(50, 110, 190), rgb(90, 160, 225), ripple * (1 - d / half)), inside);
}

Colour river(Colour under, float x, float y) {
  const float d = std::fabs(x - riverMiddle(y));
  Colour c = water(under, d, kRiverHalf, x, y);
  if (y >= kBridgeTop && y < kBridgeBottom && d < kRiverHalf + 12) {
    const float plank = std::fmod(x, 12.0f) < 1.5f ? 0.55f : 1.0f;
    c = shade(mix(rgb(170, 120, 70), rgb(130, 90, 50), noise(x, y, 5)), plank - 1.0f);
    if (y < kBridgeTop + 4 || y >= kBridgeBottom - 4) c = kInk;  // the rails
  }
  return c;
}

// The fourth lesson's waters and ridge, straight down the columns its grid.txt blocks: the river
// of the boat (columns 50-55), the stream under the broken bridge (66-69) and the rock ridge the
// cave passes through (83-87); the lane crosses them along rows 38-39.
constexpr float kBoatRiverMiddle = 530, kBoatRiverHalf = 30;
constexpr float kStreamMiddle = 680, kStreamHalf = 20;
constexpr float kRidgeLeft = 830, kRidgeRight = 880;
constexpr float kLaneY = 390;

Colour lesson4Land(Colour under, float x, float y) {
  Colour c = water(under, std::fabs(x - kBoatRiverMiddle), kBoatRiverHalf, x, y);
  c = water(c, std::fabs(x - kStreamMiddle), kStreamHalf, x, y);
  const float edge = std::min(x - kRidgeLeft, kRidgeRight - x);
  if (edge > -4) {
    const Colour rock = mix(rgb(120, 115, 110), rgb(160, 155, 148), 0.5f + 0.5f * std::sin(x * 0.7f + y * 0.3f));
    c = shade(rock, edge < 0 ? -0.35f : 0.0f);
    if (edge >= 0 && std::fabs(y - kLaneY) < 12) c = shade(rock, -0.6f);  // the tunnel's floor
  }
  return c;
}

float roadDistance(const std::vector<std::vector<Point>>& roads, float x, float y) {
  float best = 1e9f;
  for (const std::vector<Point>& line : roads) best = std::min(best, polylineDistance(line, x, y));
  return best;
}

// Grass, the roads, then the level's own land over them.
void ground(ArtWriter& out, const std::string& name, const std::vector<std::vector<Point>>& roads,
            const std::function<Colour(Colour, float, float)>& land) {
  Canvas c(1024, 768);
  c.fill([](float, float) { return -1.0f; }, [&](float x, float y) {
    const Colour colour = road(grass(x, y), roadDistance(roads, x, y), x, y);
    return land ? land(colour, x, y) : colour;
  });
  out.save(c, "anim/" + name + ".png", Format::PngRgb, Alpha::None);
}

// The quarry: a grey rock face with cut blocks and a wooden hoist; tint darkens (1 = as built).
void quarry(Canvas& c, float tint, bool hoist) {
  const Colour stone = shade(kStone, tint - 1.0f);
  c.fill(ellipse(56, 88, 52, 7), solid(rgb(0, 0, 0, 70)), 3.0f);
  const Shape face = polygon({{6, 88}, {14, 40}, {36, 18}, {70, 14}, {98, 34}, {106, 88}});
  c.fill(grow(face, 1.5f), solid(kInk));
  c.fill(face, verticalGradient(14, shade(stone, 0.25f), 88, shade(stone, -0.35f)));
  for (float y = 34; y < 84; y += 16) c.fill(segment({16, y}, {98, y + 4}, 1.2f), solid(shade(stone, -0.5f)));
  for (int i = 0; i < 3; ++i) {
    const float x = 22 + i * 22.0f;
    c.fill(roundedRect(x, 70, x + 18, 86, 2), solid(shade(stone, 0.1f - i * 0.08f)));
    c.stroke(roundedRect(x, 70, x + 18, 86, 2), 1.0f, solid(kInk));
  }
  if (!hoist) return;
  const Colour wood = shade(kWood, tint - 1.0f);
  c.fill(segment({86, 88}, {86, 24}, 3.5f), solid(wood));
  c.fill(segment({86, 26}, {60, 26}, 3), solid(wood));
  c.fill(segment({62, 26}, {62, 50}, 1), solid(kInk));
  c.fill(roundedRect(56, 50, 68, 58, 1), solid(rgb(200, 190, 170)));
}

void saveAnim(ArtWriter& out, const Canvas& c, const std::string& name) {
  out.save(c, "anim/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

void quarryLooks(ArtWriter& out) {
  Canvas normal(112, 96);
  quarry(normal, 1.0f, true);
  saveAnim(out, normal, "bld_quarry");
  Canvas broken(112, 96);
  quarry(broken, 0.75f, false);
  broken.fill(segment({80, 88}, {100, 60}, 3), solid(kWood));  // the fallen hoist
  broken.fill(segment({40, 20}, {52, 60}, 2), solid(kInk));
  saveAnim(out, broken, "bld_quarry_broken");
  Canvas burning(112, 96);
  quarry(burning, 0.55f, true);
  burning.fill(ellipse(70, 40, 30, 14), solid(rgb(255, 120, 30, 120)), 6.0f);
  saveAnim(out, burning, "bld_quarry_fire");
  Canvas site(112, 96);
  site.fill(ellipse(56, 88, 52, 7), solid(rgb(0, 0, 0, 70)), 3.0f);
  site.fill(roundedRect(10, 78, 102, 90, 2), solid(rgb(140, 135, 125)));
  for (float x = 14; x <= 98; x += 28) site.fill(segment({x, 40}, {x, 80}, 3), solid(kWood));
  site.fill(segment({10, 52}, {102, 52}, 2.5f), solid(shade(kWood, 0.15f)));
  site.fill(roundedRect(30, 66, 50, 80, 2), solid(kStone));
  saveAnim(out, site, "bld_quarry_site");
  Canvas upgraded(112, 96);
  quarry(upgraded, 1.1f, true);
  upgraded.fill(segment({20, 88}, {20, 10}, 2), solid(kInk));
  upgraded.fill(polygon({{20, 10}, {36, 15}, {20, 20}}), solid(rgb(230, 200, 40)));
  saveAnim(out, upgraded, "bld_quarry_upgrade");
  // Chips of stone that fly off the face while the quarry works.
  saveAnim(out, drawStrip(32, 32, 4, [](Canvas& c, int f, float top) {
             for (int i = 0; i < 3; ++i) {
               const float x = 6 + i * 9.0f + f * 2.0f, y = top + 24 - f * 5.0f + i * 2.0f;
               c.fill(roundedRect(x, y, x + 4, y + 4, 1), solid(shade(kStone, 0.2f - i * 0.1f)));
             }
           }),
           "quarry_chips");
}

// Three stacked logs with their ends showing.
void logPile(Canvas& c, float x, float y, Colour rope) {
  for (int i = 0; i < 3; ++i) {
    const float ly = y - i * 7.0f - (i == 2 ? 0 : 0), lx = x + (i == 2 ? 6.0f : i * 1.0f);
    const float len = i == 2 ? 24.0f : 34.0f;
    c.fill(roundedRect(lx, ly - 6, lx + len, ly, 3), verticalGradient(ly - 6, shade(kWood, 0.2f), ly, shade(kWood, -0.3f)));
    c.fill(circle(lx + len, ly - 3, 3.2f), solid(rgb(220, 180, 120)));
    c.stroke(circle(lx + len, ly - 3, 3.2f), 0.8f, solid(kInk));
  }
  if (rope.a > 0) c.fill(segment({x + 14, y - 20}, {x + 14, y + 1}, 2), solid(rope));
}

void stoneHeap(Canvas& c, float cx, float base, float size) {
  for (int i = 0; i < 4; ++i) {
    const float x = cx + (i - 1.5f) * size * 0.5f, y = base - size * 0.3f - (i % 2) * size * 0.25f;
    c.fill(ellipse(x, y, size * 0.36f, size * 0.26f), verticalGradient(y - size * 0.3f, shade(kStone, 0.3f), y + size * 0.3f, shade(kStone, -0.35f)));
    c.stroke(ellipse(x, y, size * 0.36f, size * 0.26f), 0.8f, solid(kInk));
  }
  c.fill(ellipse(cx, base - size * 0.62f, size * 0.34f, size * 0.24f), verticalGradient(base - size, shade(kStone, 0.35f), base - size * 0.3f, kStone));
  c.stroke(ellipse(cx, base - size * 0.62f, size * 0.34f, size * 0.24f), 0.8f, solid(kInk));
}

void bucket(Canvas& c, float cx, float base) {
  c.fill(polygon({{cx - 11, base - 22}, {cx + 11, base - 22}, {cx + 8, base}, {cx - 8, base}}), verticalGradient(base - 22, rgb(170, 120, 70), base, rgb(110, 74, 40)));
  c.fill(ellipse(cx, base - 22, 11, 4), solid(rgb(70, 150, 230)));
  c.stroke(polygon({{cx - 11, base - 22}, {cx + 11, base - 22}, {cx + 8, base}, {cx - 8, base}}), 1.2f, solid(kInk));
  c.stroke(ellipse(cx, base - 28, 10, 8), 1.2f, solid(kInk));
}

void piles(ArtWriter& out) {
  Canvas wood(48, 36);
  wood.fill(ellipse(24, 31, 21, 4), solid(rgb(0, 0, 0, 70)), 3.0f);
  logPile(wood, 5, 30, rgb(0, 0, 0, 0));
  saveAnim(out, wood, "pile_wood");
  Canvas stone(44, 34);
  stone.fill(ellipse(22, 29, 19, 4), solid(rgb(0, 0, 0, 70)), 3.0f);
  stoneHeap(stone, 22, 30, 26);
  saveAnim(out, stone, "pile_stone");
  Canvas water(36, 40);
  water.fill(ellipse(18, 36, 14, 3), solid(rgb(0, 0, 0, 70)), 3.0f);
  bucket(water, 18, 36);
  saveAnim(out, water, "pile_water");
  // The bundles to pick up: tied with a red rope, on a straw mat.
  Canvas woodBundle(52, 40);
  woodBundle.fill(ellipse(26, 34, 24, 5), solid(rgb(220, 190, 90)), 2.0f);
  logPile(woodBundle, 7, 33, rgb(200, 40, 40));
  saveAnim(out, woodBundle, "bundle_wood");
  Canvas stoneBundle(48, 40);
  stoneBundle.fill(ellipse(24, 34, 22, 5), solid(rgb(220, 190, 90)), 2.0f);
  stoneHeap(stoneBundle, 24, 33, 26);
  stoneBundle.fill(segment({8, 24}, {40, 24}, 2), solid(rgb(200, 40, 40)));
  saveAnim(out, stoneBundle, "bundle_stone");
}

}  // namespace

void drawLessons(ArtWriter& out) {
  // Lesson 1: a road from the barn's door east to the building place, a branch north to the mill.
  ground(out, "lesson1_ground", {{{180, 520}, {330, 560}, {520, 545}, {720, 560}, {900, 600}}}, nullptr);
  // Lesson 2: a road from the barn down to the bridge and up the far bank.
  ground(out, "lesson2_ground", {{{170, 360}, {260, 520}, {430, 640}, {600, 640}, {760, 600}, {820, 480}}}, river);
  // Lesson 4: the lane from the barn east to the boat's dock, on from the far dock over the
  // bridge and through the cave to the logs; lanes from it to the school, the factory and the
  // shaman, and from the barn to the water tower and the sawmill.
  ground(out, "lesson4_ground",
         {{{160, 330}, {240, kLaneY}, {kBoatRiverMiddle - 50, kLaneY}},
          {{kBoatRiverMiddle + 50, kLaneY}, {980, kLaneY}},
          {{240, kLaneY}, {300, 190}},
          {{240, kLaneY}, {340, 440}},
          {{240, kLaneY}, {300, 600}},
          {{160, 330}, {80, 170}},
          {{160, 330}, {120, 530}}},
         lesson4Land);
  quarryLooks(out);
  piles(out);
}
