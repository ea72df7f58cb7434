// Pictures of the buildings' states and of the building place: the water tower, the broken,
// construction-site, burning and upgraded looks of the barn, the saw mill and the water tower,
// the water tower's dripping water, the barn's hay, and the plot's ground, stakes, sign and
// shadow, and the broken sign (data/anim/bld_*.tga, place_*.tga and icon_broken.tga).
#include <functional>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

const Colour kInk = rgb(46, 30, 16);
const Colour kWood = rgb(150, 104, 60);

// Takes the bare name and adds folder and extension. No separate alpha image is needed, since the
// 32-bit format carries its own.
void save(ArtWriter& out, const Canvas& c, const std::string& name) {
  out.save(c, "anim/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

// Stacks the frames downwards in one canvas: four frames of 24 rows start at 0, 24, 48 and 72.
// Nothing clips a frame to its cell, so `draw` must offset its heights by `top` and stay within h
// rows of it.
Canvas strip(int w, int h, int frames, const std::function<void(Canvas&, int f, float top)>& draw) {
  Canvas c(w, h * frames);
  for (int f = 0; f < frames; ++f) draw(c, f, static_cast<float>(h * f));
  return c;
}

// One kind's proportions and colours.
struct Kind {
  // Goes into the file names, as in "bld_barn_site".
  const char* name;
  int w, h;
  // x0 and x1 should lie evenly about w / 2, because the shadow is centred on the canvas and the
  // roof on the walls.
  float x0, x1, roofY;  // walls and eaves
  Colour wall, roof;
};

// The order matters: WaterTower() and drawBuildings() both pick out the water tower as entry 2.
const Kind kKinds[] = {
    {"barn", 128, 112, 14, 114, 48, rgb(176, 64, 40), rgb(92, 70, 50)},
    {"sawmill", 112, 96, 12, 100, 42, rgb(150, 110, 70), rgb(70, 90, 60)},
    {"watertower", 80, 120, 14, 66, 30, rgb(120, 130, 150), rgb(60, 80, 120)},
};

// The ground line, 8 rows above the canvas bottom, which leaves room for the lower half of the
// shadow, 7 rows high. For the barn that is y 104 of 112.
float Base(const Kind& k) { return static_cast<float>(k.h) - 8; }

void Shadow(Canvas& c, const Kind& k) {
  c.fill(ellipse(k.w / 2.0f, Base(k), (k.x1 - k.x0) / 2 + 6, 7), solid(rgb(0, 0, 0, 70)), 3.0f);
}

// The eaves reach 8 pixels past the walls and the peak rises by 0.42 of the wall width: for the
// barn 48 - 42 = y 6. A positive sag lowers the peak alone.
Shape Roof(const Kind& k, float sag) {
  const float mid = (k.x0 + k.x1) / 2;
  return polygon({{k.x0 - 8, k.roofY + 2}, {mid, k.roofY - (k.x1 - k.x0) * 0.42f + sag}, {k.x1 + 8, k.roofY + 2}});
}

// Walls of planks under a roof; tint darkens everything (1 = as built).
void House(Canvas& c, const Kind& k, float tint) {
  // Draws no shadow, so callers put Shadow() down first. A tint above 1 brightens: 1.1 shades by
  // +0.1, while 0.75 shades by -0.25. The ink outlines are not tinted.
  const float base = Base(k);
  const Colour wall = shade(k.wall, tint - 1.0f);
  const Colour roof = shade(k.roof, tint - 1.0f);
  c.fill(roundedRect(k.x0, k.roofY, k.x1, base, 2), verticalGradient(k.roofY, wall, base, shade(wall, -0.35f)));
  for (float x = k.x0 + 8; x < k.x1 - 4; x += 10) {
    c.fill(segment({x, k.roofY + 4}, {x, base - 2}, 1.2f), solid(shade(wall, -0.45f)));
  }
  const Shape top = Roof(k, 0);
  // The grown ink shape goes under the roof, leaving a 1.5-pixel rim around it as the outline.
  c.fill(grow(top, 1.5f), solid(kInk));
  // Repeats the peak formula of Roof(), so a new pitch must be changed in both places and in
  // Upgraded().
  c.fill(top, verticalGradient(k.roofY - (k.x1 - k.x0) * 0.42f, shade(roof, 0.2f), k.roofY, shade(roof, -0.25f)));
  // Comes after the roof, whose lower edge overlaps the walls by 2 pixels and would otherwise
  // cover the top line.
  c.stroke(roundedRect(k.x0, k.roofY, k.x1, base, 2), 1.5f, solid(kInk));
}

// The tank on its stilts; tint darkens everything (1 = as built).
void Tower(Canvas& c, const Kind& k, float tint) {
  // Unlike House(), this draws its own shadow. The coordinates below are fixed for an 80 by 120
  // canvas, so changing the entry's walls or roofY does not move the tank.
  const Colour wood = shade(kWood, tint - 1.0f);
  const Colour wall = shade(k.wall, tint - 1.0f);
  Shadow(c, k);
  for (float x : {20.0f, 60.0f}) c.fill(segment({x, 60}, {x, Base(k)}, 4), solid(wood));
  c.fill(segment({20, 80}, {60, 100}, 2.5f), solid(shade(wood, -0.3f)));
  c.fill(segment({60, 80}, {20, 100}, 2.5f), solid(shade(wood, -0.3f)));
  // The tank ends at y 64 and is painted over the stilts, which start at 60, so their tops are
  // hidden.
  c.fill(roundedRect(12, 28, 68, 64, 6), verticalGradient(28, wall, 64, shade(wall, -0.4f)));
  for (float y : {36.0f, 48.0f, 58.0f}) c.fill(segment({13, y}, {67, y}, 1.5f), solid(kInk));
  c.fill(polygon({{8, 30}, {40, 6}, {72, 30}}), solid(shade(k.roof, tint - 1.0f)));
  c.stroke(roundedRect(12, 28, 68, 64, 6), 1.5f, solid(kInk));
}

// `top` is the smaller y. The pennant hangs from it, 16 pixels to the right and 10 high, however
// short the pole is.
void Flag(Canvas& c, float x, float top, float foot) {
  c.fill(segment({x, foot}, {x, top}, 2), solid(kInk));
  c.fill(polygon({{x, top}, {x + 16, top + 5}, {x, top + 10}}), solid(rgb(230, 200, 40)));
}

// Writes the tower's built, broken, burning and upgraded looks, each from a fresh canvas with
// Tower() first and the marks on top. Its construction site comes from Site().
void WaterTower(ArtWriter& out) {
  const Kind& k = kKinds[2];
  Canvas normal(k.w, k.h);
  Tower(normal, k, 1.0f);
  save(out, normal, "bld_watertower");
  Canvas broken(k.w, k.h);
  Tower(broken, k, 0.75f);
  broken.fill(segment({24, 30}, {36, 62}, 2), solid(kInk));
  broken.fill(segment({56, 32}, {46, 60}, 2), solid(kInk));
  broken.fill(polygon({{34, 8}, {46, 14}, {38, 26}}), solid(rgb(30, 22, 16)));
  save(out, broken, "bld_watertower_broken");
  Canvas burning(k.w, k.h);
  Tower(burning, k, 0.55f);
  burning.fill(ellipse(40, 40, 22, 12), solid(rgb(255, 120, 30, 120)), 6.0f);
  save(out, burning, "bld_watertower_fire");
  Canvas upgraded(k.w, k.h);
  Tower(upgraded, k, 1.1f);
  upgraded.fill(roundedRect(30, 66, 50, 76, 2), solid(shade(kWood, 0.2f)));
  // The roof's peak is at y 6, so a foot at 8 sets the pole into the roof without a gap.
  Flag(upgraded, 40, 0, 8);
  save(out, upgraded, "bld_watertower_upgrade");
}

// Fallen roof, cracks and dust: the building after a strike.
void Broken(ArtWriter& out, const Kind& k) {
  Canvas c(k.w, k.h);
  Shadow(c, k);
  House(c, k, 0.75f);
  const float mid = (k.x0 + k.x1) / 2;
  c.fill(polygon({{mid - 6, k.roofY - 20}, {mid + 10, k.roofY + 6}, {mid - 14, k.roofY + 4}}), solid(rgb(30, 22, 16)));
  c.fill(segment({k.x0 + 10, k.roofY + 10}, {k.x0 + 24, Base(k) - 10}, 2), solid(kInk));
  c.fill(segment({k.x1 - 12, k.roofY + 6}, {k.x1 - 28, Base(k) - 16}, 2), solid(kInk));
  // Rubble along the ground: blocks 14 wide every 18 pixels from the left wall, for the barn x 14
  // to 82.
  for (int i = 0; i < 4; ++i) {
    c.fill(roundedRect(k.x0 + i * 18.0f, Base(k) - 6, k.x0 + i * 18.0f + 14, Base(k), 2), solid(shade(k.wall, -0.5f)));
  }
  save(out, c, std::string("bld_") + k.name + "_broken");
}

// A foundation with a scaffold of poles and planks: the construction site.
void Site(ArtWriter& out, const Kind& k) {
  Canvas c(k.w, k.h);
  Shadow(c, k);
  const float base = Base(k);
  c.fill(roundedRect(k.x0 - 4, base - 8, k.x1 + 4, base + 2, 2), solid(rgb(140, 135, 125)));
  for (float x = k.x0; x <= k.x1; x += (k.x1 - k.x0) / 3) c.fill(segment({x, k.roofY}, {x, base - 6}, 3), solid(kWood));
  // The rails stop above the foundation, whose top is base - 8. The barn gets them at y 56, 74 and
  // 92.
  for (float y = k.roofY + 8; y < base - 8; y += 18) {
    c.fill(segment({k.x0 - 2, y}, {k.x1 + 2, y}, 2.5f), solid(shade(kWood, 0.15f)));
  }
  c.fill(segment({k.x0, base - 8}, {k.x1, k.roofY + 4}, 1.5f), solid(shade(kWood, -0.3f)));
  save(out, c, std::string("bld_") + k.name + "_site");
}

// The burning look: scorched walls (the flames are layers of the fire state).
void Burning(ArtWriter& out, const Kind& k) {
  Canvas c(k.w, k.h);
  Shadow(c, k);
  House(c, k, 0.55f);
  // The half-transparent glow is laid over the finished house, so it tints both the eaves and the
  // upper walls.
  c.fill(ellipse((k.x0 + k.x1) / 2, k.roofY + 6, (k.x1 - k.x0) / 3, 10), solid(rgb(255, 120, 30, 120)), 6.0f);
  save(out, c, std::string("bld_") + k.name + "_fire");
}

// The next level: the building with a second storey under a flag.
void Upgraded(ArtWriter& out, const Kind& k) {
  Canvas c(k.w, k.h);
  Shadow(c, k);
  House(c, k, 1.1f);
  const float mid = (k.x0 + k.x1) / 2;
  const float peak = k.roofY - (k.x1 - k.x0) * 0.42f;
  // The foot sits 2 pixels under the peak so that the pole meets the roof; the top is fixed near
  // the canvas edge, as the barn's peak is already at y 6.
  Flag(c, mid, 4, peak + 2);
  c.fill(roundedRect(mid - 8, k.roofY + 8, mid + 8, k.roofY + 22, 2), solid(rgb(250, 230, 150)));
  c.stroke(roundedRect(mid - 8, k.roofY + 8, mid + 8, k.roofY + 22, 2), 1.2f, solid(kInk));
  save(out, c, std::string("bld_") + k.name + "_upgrade");
}

// Four falling drops below the tank.
void WaterDrops(ArtWriter& out) {
  // Each frame holds one drop, 5 pixels lower than the last. Its centre goes from 4 to 19 with a
  // radius of 4, so it stays within the 24-row cell.
  save(out, strip(16, 24, 4, [](Canvas& c, int f, float top) {
    c.fill(ellipse(8, top + 4 + f * 5.0f, 3, 4), solid(rgb(90, 160, 230, 220)));
  }), "bld_water_drops");
}

void Hay(ArtWriter& out) {
  Canvas c(48, 24);
  c.fill(roundedRect(2, 4, 46, 22, 6), verticalGradient(4, rgb(230, 200, 90), 22, rgb(170, 130, 50)));
  for (float x = 8; x < 44; x += 8) c.fill(segment({x, 6}, {x - 3, 20}, 1), solid(rgb(150, 110, 40)));
  save(out, c, "bld_hay");
}

// A round sign with a crack of lightning: the building waits for its repair.
void BrokenSign(ArtWriter& out) {
  Canvas c(24, 24);
  c.fill(circle(12, 12, 11), solid(kInk));
  // The smaller disc leaves a 1.5-pixel ring of ink as the rim.
  c.fill(circle(12, 12, 9.5f), solid(rgb(240, 200, 60)));
  c.fill(polygon({{14, 3}, {7, 13}, {12, 13}, {9, 21}, {17, 10}, {12, 10}}), solid(kInk));
  save(out, c, "icon_broken");
}

void Place(ArtWriter& out) {
  Canvas ground(96, 64);
  ground.fill(ellipse(48, 34, 44, 24), verticalGradient(10, rgb(160, 130, 90), 58, rgb(110, 84, 56)), 2.0f);
  save(out, ground, "place_ground");
  // Has the same size as the ground picture, so the two line up when drawn at one position.
  Canvas stakes(96, 64);
  for (Point p : {Point{10, 34}, Point{48, 12}, Point{86, 34}, Point{48, 56}}) {
    stakes.fill(segment({p.first, p.second}, {p.first, p.second - 10}, 2.5f), solid(kWood));
  }
  // The rope's corners are the stakes' feet raised by 4 pixels, so moving a stake means moving its
  // corner here too.
  stakes.stroke(polygon({{10, 30}, {48, 8}, {86, 30}, {48, 52}}), 1.0f, solid(rgb(240, 240, 230)));
  save(out, stakes, "place_stakes");
  Canvas sign(32, 40);
  sign.fill(segment({16, 38}, {16, 16}, 3), solid(kWood));
  sign.fill(roundedRect(3, 4, 29, 20, 2), solid(rgb(210, 180, 120)));
  sign.fill(segment({9, 12}, {23, 12}, 2), solid(kInk));
  sign.fill(segment({16, 7}, {16, 17}, 2), solid(kInk));
  save(out, sign, "place_sign");
  Canvas shadow(100, 40);
  shadow.fill(ellipse(50, 20, 46, 16), solid(rgb(0, 0, 0, 60)), 4.0f);
  save(out, shadow, "place_shadow");
}

}  // namespace

void drawBuildings(ArtWriter& out) {
  WaterTower(out);
  for (const Kind& k : kKinds) {
    Site(out, k);
    // Compares addresses, so the loop must go by reference. Without this skip the tower's broken,
    // burning and upgraded files, already written by WaterTower(), would be overwritten with the
    // plank house.
    if (&k == &kKinds[2]) continue;
    Broken(out, k);
    Burning(out, k);
    Upgraded(out, k);
  }
  WaterDrops(out);
  Hay(out);
  BrokenSign(out);
  Place(out);
}
