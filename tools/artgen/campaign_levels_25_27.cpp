// Pictures of the coast's levels 25 to 27: each level's ground (sand, the sea along an edge and
// the inlets that cut it; data/anim/level<n>_ground.png), the cotton farm's looks (a shed by rows
// of cotton bushes; data/anim/bld_cottonfarm*.tga), its bale of cotton (pile_cotton.tga), the
// stretch of sea under the caustic light (fx_sea_light.tga) and the shore crab
// (creature_crab_*.tga). Level 26's rock totem is the one of level 19.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/campaign_ground.h"
#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

const Colour kInk = rgb(46, 30, 16);
const Colour kShed = rgb(170, 130, 84);
const Colour kLeaf = rgb(70, 120, 50);
const Colour kBoll = rgb(248, 246, 236);
constexpr int kW = 112;
constexpr int kH = 88;
constexpr float kBase = 80;

// Open water: deep blue under moving light, lighter where the sand is near.
Paint sea() {
  return [](float x, float y) {
    const float n = 0.5f + 0.25f * std::sin(x / 23.0f + std::sin(y / 17.0f)) + 0.25f * std::sin(y / 11.0f - x / 41.0f);
    return mix(rgb(30, 84, 150), rgb(64, 136, 196), n);
  };
}
Patch water(Shape shape) { return {shape, sea()}; }
// The wet sand along a shore: a band a little wider than the water it rims.
Patch surf(Shape shape) { return {grow(shape, 8), solid(rgb(170, 150, 104))}; }

// Rows of bushes on the farm's patch; broken flattens them, bare leaves them without bolls.
void Field(Canvas& c, bool broken, bool bare) {
  c.fill(ellipse(kW / 2.0f, kBase - 4, 52, 12), solid(rgb(0, 0, 0, 70)), 3.0f);
  c.fill(ellipse(kW / 2.0f, kBase - 6, 50, 11), solid(rgb(150, 118, 76)));
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 5; ++i) {
      const float x = 40.0f + i * 14.0f + row * 5.0f, y = kBase - 12 + row * 7.0f;
      const float h = broken ? 4.0f : 9.0f;
      c.fill(ellipse(x, y - h / 2, 6, h / 2 + 1), solid(shade(kLeaf, -0.1f * row)));
      if (!bare) {
        c.fill(circle(x - 2, y - h, 2.4f), solid(kBoll));
        c.fill(circle(x + 2.5f, y - h + 1.5f, 2.0f), solid(kBoll));
      }
    }
  }
}

// The shed at the field's west end; tint darkens it (1 = as built).
void Shed(Canvas& c, float tint) {
  const Colour wall = shade(kShed, tint - 1.0f);
  c.fill(roundedRect(8, 40, 40, kBase - 4, 2), verticalGradient(40, wall, kBase - 4, shade(wall, -0.35f)));
  c.stroke(roundedRect(8, 40, 40, kBase - 4, 2), 1.2f, solid(kInk));
  c.fill(roundedRect(18, 56, 30, kBase - 4, 1), solid(rgb(60, 40, 24)));
  const Shape roof = polygon({{2, 42}, {24, 22}, {46, 42}});
  c.fill(grow(roof, 1.2f), solid(kInk));
  c.fill(roof, verticalGradient(22, shade(rgb(150, 70, 50), tint - 0.8f), 42, shade(rgb(110, 50, 36), tint - 1.0f)));
}

void Bale(Canvas& c, float cx, float base) {
  const Shape bale = roundedRect(cx - 11, base - 18, cx + 11, base, 4);
  c.fill(bale, verticalGradient(base - 18, kBoll, base, rgb(210, 204, 190)));
  c.stroke(bale, 1.0f, solid(kInk));
  for (float x : {cx - 5, cx + 5}) c.fill(segment({x, base - 18}, {x, base}, 1.4f), solid(rgb(140, 100, 60)));
}

void cottonFarm(ArtWriter& out) {
  Canvas normal(kW, kH);
  Field(normal, false, false);
  Shed(normal, 1.0f);
  saveAnimationPicture(out, normal, "bld_cottonfarm");
  Canvas broken(kW, kH);
  Field(broken, true, true);
  Shed(broken, 0.75f);
  broken.fill(polygon({{20, 26}, {32, 34}, {22, 42}}), solid(rgb(30, 22, 16)));
  broken.fill(segment({12, 48}, {22, 70}, 1.8f), solid(kInk));
  saveAnimationPicture(out, broken, "bld_cottonfarm_broken");
  Canvas site(kW, kH);
  Field(site, true, true);
  site.fill(roundedRect(6, kBase - 10, 42, kBase - 2, 2), solid(rgb(140, 135, 125)));
  for (float x : {10.0f, 24.0f, 38.0f}) site.fill(segment({x, 34}, {x, kBase - 8}, 2.5f), solid(kShed));
  site.fill(segment({6, 50}, {42, 50}, 2.0f), solid(shade(kShed, 0.15f)));
  saveAnimationPicture(out, site, "bld_cottonfarm_site");
  Canvas burning(kW, kH);
  Field(burning, true, true);
  Shed(burning, 0.55f);
  burning.fill(ellipse(24, 50, 18, 12), solid(rgb(255, 120, 30, 120)), 6.0f);
  saveAnimationPicture(out, burning, "bld_cottonfarm_fire");
  Canvas upgraded(kW, kH);
  Field(upgraded, false, false);
  Shed(upgraded, 1.1f);
  Bale(upgraded, 96, kBase - 18);
  saveAnimationPicture(out, upgraded, "bld_cottonfarm_upgrade");
  Canvas bale(32, 32);
  bale.fill(ellipse(16, 29, 12, 3), solid(rgb(0, 0, 0, 70)), 3.0f);
  Bale(bale, 16, 28);
  saveAnimationPicture(out, bale, "pile_cotton");
}

// The stretch of sea that the caustic light plays on: a soft-edged band of sea blue.
void seaLight(ArtWriter& out) {
  Canvas c(480, 120);
  c.fill(ellipse(240, 60, 236, 56), verticalGradient(4, rgb(70, 140, 200), 116, rgb(40, 100, 170)), 12.0f);
  saveAnimationPicture(out, c, "fx_sea_light");
}

// A red shore crab, 48 x 36 a frame, sideways on its legs: idle it lifts a claw in turn
// (creature_crab_idle.tga), in its action it snaps both (creature_crab_action.tga).
void crabFrame(Canvas& c, float top, float leftClaw, float rightClaw) {
  const Colour shell = rgb(200, 70, 40);
  const float cy = top + 24;
  c.fill(ellipse(24, top + 32, 18, 3), solid(rgb(0, 0, 0, 60)), 2.0f);
  for (int i = 0; i < 3; ++i) {
    const float dx = 8.0f + i * 4.0f, y = cy + 2 + i * 1.5f;
    c.fill(segment({24 - dx, y}, {24 - dx - 6, top + 32}, 1.6f), solid(shade(shell, -0.3f)));
    c.fill(segment({24 + dx, y}, {24 + dx + 6, top + 32}, 1.6f), solid(shade(shell, -0.3f)));
  }
  const float claws[2] = {leftClaw, rightClaw};
  for (int side = 0; side < 2; ++side) {
    const float sx = side == 0 ? -1.0f : 1.0f, lift = claws[side];
    const float ex = 24 + sx * 14, ey = cy - 6 - lift;
    c.fill(segment({24 + sx * 8, cy - 2}, {ex, ey}, 2.2f), solid(shell));
    c.fill(ellipse(ex + sx * 3, ey - 4, 5, 4), solid(shade(shell, 0.15f)));
    c.stroke(ellipse(ex + sx * 3, ey - 4, 5, 4), 0.8f, solid(kInk));
  }
  c.fill(ellipse(24, cy, 13, 8), verticalGradient(cy - 8, shade(shell, 0.25f), cy + 8, shade(shell, -0.25f)));
  c.stroke(ellipse(24, cy, 13, 8), 1.0f, solid(kInk));
  for (float x : {20.0f, 28.0f}) {
    c.fill(segment({x, cy - 6}, {x, cy - 11}, 1.2f), solid(kInk));
    c.fill(circle(x, cy - 12, 1.8f), solid(rgb(20, 20, 20)));
  }
}

void crab(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(48, 36, 2, [](Canvas& c, int f, float top) {
                         crabFrame(c, top, f == 0 ? 4.0f : 0.0f, f == 0 ? 0.0f : 4.0f);
                       }),
                       "creature_crab_idle");
  saveAnimationPicture(out, drawStrip(48, 36, 2, [](Canvas& c, int f, float top) {
                         crabFrame(c, top, f == 0 ? 6.0f : 1.0f, f == 0 ? 6.0f : 1.0f);
                       }),
                       "creature_crab_action");
}

}  // namespace

void drawCampaignLevels25To27(ArtWriter& out) {
  // Level 25: the sea along the south (rows 62 on of the grid) and an inlet in columns 50-55 from
  // it to the north edge; the barn's road to the boat's lane in rows 38-39 and on east.
  const Shape sea25 = roundedRect(-20, 620, 1044, 788, 10);
  const Shape inlet25 = roundedRect(500, -20, 560, 640, 6);
  ground(out, 25, kCoast, {{{170, 360}, {330, 390}, {480, 390}}, {{580, 390}, {760, 330}, {880, 440}}},
         {surf(sea25), surf(inlet25), water(sea25), water(inlet25)});
  // Level 26: the sea along the north (rows 0-14 of the grid) and a rock ridge in columns 66-70,
  // open in rows 36-44 where the rock totem stands; the barn's road to the gap and on east.
  const Shape sea26 = roundedRect(-20, -20, 1044, 150, 10);
  ground(out, 26, kCoast, {{{170, 380}, {400, 400}, {685, 405}, {850, 380}, {930, 460}}, {{400, 400}, {320, 560}}},
         {surf(sea26), water(sea26), rocks(658, 150, 712, 356), rocks(658, 452, 712, 778)});
  // Level 27: the sea along the west (columns 0-11 of the grid) and a rock ridge in columns 56-59,
  // open in rows 36-42 where the crab sits; the barn's road through the gap and on north-east.
  const Shape sea27 = roundedRect(-20, -20, 120, 788, 10);
  ground(out, 27, kCoast, {{{250, 380}, {420, 400}, {578, 395}, {760, 300}, {880, 520}}, {{420, 400}, {400, 520}}},
         {surf(sea27), water(sea27), rocks(558, -10, 602, 356), rocks(558, 434, 602, 778)});
  cottonFarm(out);
  seaLight(out);
  crab(out);
}
