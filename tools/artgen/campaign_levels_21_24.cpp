// Pictures of campaign levels 21 to 24, the volcano's slopes: each level's ground (ash, roads,
// lava streams, rock ridges; data/anim/level<n>_ground.png) and the pieces first placed there:
// the grain farm and the cow farm in their four looks (bld_grainfarm*.tga, bld_cowfarm*.tga)
// and the grain farm's sack (pile_grain.tga). The bear and the can of milk are level 17's.
#include <cmath>
#include <string>

#include "tools/artgen/campaign_ground.h"
#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

const Colour kInk = rgb(40, 28, 18);
const Colour kWood = rgb(150, 104, 62);
constexpr int kW = 112;
constexpr int kH = 88;
constexpr float kBase = 80;

void save(ArtWriter& out, const Canvas& c, const std::string& name) {
  out.save(c, "anim/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

// Glowing lava, its crust darker in waves.
Paint lavaGlow() {
  return [](float x, float y) {
    const float glow = 0.5f + 0.5f * std::sin(x / 11.0f + std::sin(y / 17.0f) * 2.0f);
    return mix(rgb(150, 30, 10), rgb(250, 170, 40), glow);
  };
}

// A stream of lava through the points.
Patch lava(const std::vector<Point>& path, float width) {
  Shape s = segment(path[0], path[1], width);
  for (size_t i = 1; i + 1 < path.size(); ++i) s = unite(s, segment(path[i], path[i + 1], width));
  return {s, lavaGlow()};
}

// The farmyard both farms stand on: a trodden patch and a rail fence along its back.
void yard(Canvas& c, Colour earth) {
  c.fill(ellipse(kW / 2.0f, kBase - 4, 52, 12), solid(rgb(0, 0, 0, 70)), 3.0f);
  c.fill(ellipse(kW / 2.0f, kBase - 6, 50, 11), solid(earth));
  for (int i = 0; i < 8; ++i) {
    const float x = 10.0f + i * 13.0f;
    c.fill(segment({x, kBase - 30}, {x, kBase - 8}, 2.5f), solid(shade(kWood, -0.2f)));
  }
  c.fill(segment({8, kBase - 26}, {kW - 8.0f, kBase - 26}, 2.0f), solid(kWood));
  c.fill(segment({8, kBase - 16}, {kW - 8.0f, kBase - 16}, 2.0f), solid(kWood));
}

// A barn-red shed with a pitched roof, its front centred at cx; `fallen` tips the roof down.
void shed(Canvas& c, float cx, float w, float h, Colour wall, Colour roof, bool fallen) {
  const float x0 = cx - w / 2, x1 = cx + w / 2, y1 = kBase - 10, y0 = y1 - h;
  c.fill(grow(roundedRect(x0, y0, x1, y1, 2), 1.4f), solid(kInk));
  c.fill(roundedRect(x0, y0, x1, y1, 2), verticalGradient(y0, wall, y1, shade(wall, -0.35f)));
  c.fill(roundedRect(cx - 6, y1 - 16, cx + 6, y1, 1), solid(shade(wall, -0.6f)));
  const std::vector<Point> pitch = fallen ? std::vector<Point>{{x0 - 4, y0 + 10}, {cx, y0 - 6}, {x1 + 2, y0 + 18}}
                                          : std::vector<Point>{{x0 - 5, y0 + 2}, {cx, y0 - h * 0.6f}, {x1 + 5, y0 + 2}};
  c.fill(grow(polygon(pitch), 1.4f), solid(kInk));
  c.fill(polygon(pitch), verticalGradient(y0 - h * 0.6f, shade(roof, 0.3f), y0 + 2, shade(roof, -0.2f)));
}

// The grain farm's stooks of sheaves.
void sheaves(Canvas& c, float cx, float base, float size, bool toppled) {
  const Colour straw = rgb(222, 184, 86);
  if (toppled) {
    c.fill(grow(ellipse(cx, base - size * 0.2f, size * 0.6f, size * 0.2f), 1.0f), solid(kInk));
    c.fill(ellipse(cx, base - size * 0.2f, size * 0.6f, size * 0.2f), solid(shade(straw, -0.15f)));
    return;
  }
  const Shape stook = polygon({{cx - size * 0.4f, base}, {cx, base - size}, {cx + size * 0.4f, base}});
  c.fill(grow(stook, 1.0f), solid(kInk));
  c.fill(stook, verticalGradient(base - size, shade(straw, 0.25f), base, shade(straw, -0.25f)));
  c.fill(segment({cx - size * 0.22f, base - size * 0.45f}, {cx + size * 0.22f, base - size * 0.45f}, 1.6f),
         solid(rgb(150, 100, 40)));
}

// A black and white cow standing side on.
void cow(Canvas& c, float cx, float base) {
  for (float dx : {-8.0f, -4.0f, 6.0f, 10.0f}) c.fill(segment({cx + dx, base - 10}, {cx + dx, base}, 2.2f), solid(kInk));
  const Shape body = unite(ellipse(cx, base - 13, 13, 7), ellipse(cx + 14, base - 16, 5, 4));
  c.fill(grow(body, 1.0f), solid(kInk));
  c.fill(body, solid(rgb(245, 242, 236)));
  c.fill(circle(cx - 4, base - 14, 3.5f), solid(rgb(40, 36, 34)));
  c.fill(circle(cx + 5, base - 11, 2.5f), solid(rgb(40, 36, 34)));
  c.fill(ellipse(cx + 17, base - 15, 2, 1.6f), solid(rgb(230, 160, 160)));
}

// The farm's four looks: standing, broken, a building site, and darkened by fire.
struct Farm {
  const char* name;
  Colour earth, wall, roof;
  void (*stock)(Canvas&, bool broken);
};

void grainStock(Canvas& c, bool broken) {
  sheaves(c, 20, kBase - 6, 26, broken);
  sheaves(c, 92, kBase - 6, 24, false);
}
void cowStock(Canvas& c, bool broken) {
  if (!broken) cow(c, 26, kBase - 2);
  cow(c, 86, kBase - 4);
}

void farm(ArtWriter& out, const Farm& f) {
  const std::string base = std::string("bld_") + f.name;
  for (int look = 0; look < 4; ++look) {
    Canvas c(kW, kH);
    yard(c, f.earth);
    if (look == 2) {  // the site: the shed's frame and a pile of boards
      for (float x : {38.0f, 74.0f}) c.fill(segment({x, kBase - 10}, {x, kBase - 46}, 3.0f), solid(kWood));
      c.fill(segment({36, kBase - 46}, {76, kBase - 46}, 3.0f), solid(kWood));
      c.fill(segment({36, kBase - 46}, {56, kBase - 62}, 3.0f), solid(kWood));
      c.fill(segment({56, kBase - 62}, {76, kBase - 46}, 3.0f), solid(kWood));
      for (int i = 0; i < 3; ++i) c.fill(roundedRect(80, kBase - 12 - i * 4.0f, 104, kBase - 9 - i * 4.0f, 1), solid(shade(kWood, 0.1f * i)));
    } else {
      shed(c, 56, 40, 34, look == 3 ? shade(f.wall, -0.5f) : f.wall, look == 3 ? shade(f.roof, -0.5f) : f.roof, look == 1);
      f.stock(c, look == 1);
    }
    const char* suffix[] = {"", "_broken", "_site", "_fire"};
    save(out, c, base + suffix[look]);
  }
}

void products(ArtWriter& out) {
  Canvas sack(32, 32);
  sack.fill(ellipse(16, 29, 12, 3), solid(rgb(0, 0, 0, 70)), 3.0f);
  const Shape bag = unite(ellipse(16, 20, 10, 9), polygon({{11, 12}, {16, 5}, {21, 12}}));
  sack.fill(grow(bag, 1.2f), solid(kInk));
  sack.fill(bag, verticalGradient(5, rgb(226, 204, 150), 29, rgb(170, 140, 90)));
  sack.fill(segment({11, 11}, {21, 11}, 1.6f), solid(rgb(120, 80, 40)));
  sack.fill(star(16, 20, 5, 4, 2), solid(rgb(200, 150, 40)));
  save(out, sack, "pile_grain");
}

}  // namespace

void drawCampaignLevels21To24(ArtWriter& out) {
  // Level 21: a rock ridge in columns 60-62 of the grid, open in rows 37-43 where the lava lies;
  // the barn's road through the gap to the bear's slope, a branch north to the place; a lava
  // stream cooling down the south-east.
  ground(out, 21, kVolcano, {{{170, 380}, {400, 400}, {615, 405}, {760, 400}, {900, 440}}, {{400, 400}, {430, 250}}},
         {rocks(598, -10, 632, 362), rocks(598, 448, 632, 778), lava({{700, 790}, {760, 660}, {880, 600}, {1040, 610}}, 26)});
  // Level 22: a rock ridge in columns 70-72 of the grid, open in rows 37-43 where the lava lies;
  // the barn's road east past the totem through the gap, branches to the school, the factory and
  // the cow farm; the hot pool in the south-west.
  ground(out, 22, kVolcano,
         {{{170, 380}, {400, 390}, {620, 390}, {715, 405}, {900, 430}}, {{260, 385}, {300, 210}},
          {{330, 385}, {330, 550}}, {{450, 390}, {520, 270}}},
         {rocks(698, -10, 732, 362), rocks(698, 448, 732, 778), pool(150, 650, 80, 40),
          lava({{760, 790}, {820, 700}, {960, 680}, {1040, 700}}, 22)});
  // Level 23: a lava river in columns 60-74 of the grid, crossed at rows 63-67 where the rock
  // stands and the lava's tongue lies; the barn's road to the fires and the crossing, the eastern
  // road to the place.
  ground(out, 23, kVolcano, {{{170, 410}, {330, 520}, {470, 650}, {600, 655}}, {{330, 520}, {330, 240}},
                             {{660, 655}, {780, 600}, {840, 590}}},
         {{roundedRect(600, -20, 750, 630, 6), lavaGlow()}, {roundedRect(600, 680, 750, 788, 6), lavaGlow()}});
  // Level 24: a rock ridge in columns 70-72 of the grid, open in rows 37-43 where the lava lies;
  // the barn's road east past the totem through the gap to the sawmill, branches to the grain
  // farm and the place; a lava stream cooling down the north-west.
  ground(out, 24, kVolcano,
         {{{170, 380}, {400, 390}, {600, 390}, {715, 405}, {860, 360}}, {{300, 385}, {320, 560}},
          {{400, 390}, {440, 250}}, {{780, 400}, {820, 520}, {930, 480}}},
         {rocks(698, -10, 732, 362), rocks(698, 448, 732, 778), lava({{-20, 120}, {120, 150}, {220, 90}, {300, -20}}, 24)});
  farm(out, {"grainfarm", rgb(150, 120, 80), rgb(200, 160, 90), rgb(160, 70, 40), grainStock});
  farm(out, {"cowfarm", rgb(110, 120, 70), rgb(180, 70, 55), rgb(90, 60, 44), cowStock});
  products(out);
}
