// Pictures of the map objects of the test level and of the run-time bonuses: the barn, the saw
// mill, a stone, rocks, a lantern, diamonds and the bonus chest (data/anim/map_*.tga).
#include <cmath>
#include <functional>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

constexpr float kPi = 3.14159265f;
// Dark brown used for outlines and small dark details, so the objects in this set share one line
// colour.
const Colour kInk = rgb(46, 30, 16);

// Black at alpha 70, laid down before the object so that the later fills cover its upper part.
void shadow(Canvas& c, float cx, float cy, float rx, float ry) {
  c.fill(ellipse(cx, cy, rx, ry), solid(rgb(0, 0, 0, 70)), 3.0f);
}

// A house of wooden planks under a roof: walls from x0 to x1, eaves at roofY, ground at base.
void house(Canvas& c, float x0, float x1, float roofY, float base, Colour wall, Colour roof) {
  // The roof's peak sits above the middle of the walls, at a height of 0.42 times their width. For
  // the barn, walls from 14 to 114 with eaves at 48 put the peak at 48 - 42 = 6, still inside the
  // canvas. A wider house needs a lower roofY or the peak leaves the picture.
  const float mid = (x0 + x1) / 2;
  c.fill(roundedRect(x0, roofY, x1, base, 2), verticalGradient(roofY, wall, base, shade(wall, -0.35f)));
  // Grooves between the planks, ten pixels apart. They stop short of the right wall: the barn gets
  // them at x = 22, 32 and so on up to 102.
  for (float x = x0 + 8; x < x1 - 4; x += 10) c.fill(segment({x, roofY + 4}, {x, base - 2}, 1.2f), solid(shade(wall, -0.45f)));
  // The eaves overhang the walls by 8 pixels on both sides, so callers leave at least that much
  // room beyond x0 and x1.
  Shape top = polygon({{x0 - 8, roofY + 2}, {mid, roofY - (x1 - x0) * 0.42f}, {x1 + 8, roofY + 2}});
  c.fill(grow(top, 1.5f), solid(kInk));
  c.fill(top, verticalGradient(roofY - (x1 - x0) * 0.42f, shade(roof, 0.2f), roofY, shade(roof, -0.25f)));
  c.stroke(roundedRect(x0, roofY, x1, base, 2), 1.5f, solid(kInk));
}

// The walls, the door and the shadow's centre line all meet at y = 104, so these values have to
// move together. Two crossed boards go over the door last.
void barn(ArtWriter& out) {
  Canvas c(128, 112);
  shadow(c, 64, 104, 58, 8);
  house(c, 14, 114, 48, 104, rgb(176, 64, 40), rgb(92, 70, 50));
  c.fill(roundedRect(48, 66, 80, 104, 3), solid(rgb(70, 40, 24)));
  c.fill(segment({48, 66}, {80, 104}, 2.5f), solid(rgb(220, 200, 160)));
  c.fill(segment({80, 66}, {48, 104}, 2.5f), solid(rgb(220, 200, 160)));
  saveAnimationPicture(out, c, "map_barn");
}

void sawMill(ArtWriter& out) {
  Canvas c(112, 96);
  shadow(c, 56, 88, 50, 7);
  house(c, 12, 100, 42, 88, rgb(150, 110, 70), rgb(70, 90, 60));
  // The blade is built in layers: a disc of radius 14, then a ten-pointed star reaching from 12 to
  // 16 over it, so the lighter disc shows just in the notches between the teeth.
  c.fill(circle(84, 68, 14), solid(rgb(190, 190, 200)));
  c.fill(star(84, 68, 10, 16, 12), solid(rgb(150, 150, 165)));
  c.fill(circle(84, 68, 3), solid(kInk));
  // Three logs, each 6 pixels high and 6 above the last, with tops at 74, 68 and 62, so they touch
  // without a gap.
  for (int i = 0; i < 3; ++i) c.fill(roundedRect(16, 74 - i * 6.0f, 56, 80 - i * 6.0f, 3), solid(rgb(160, 110, 60)));
  saveAnimationPicture(out, c, "map_sawmill");
}

void stone(ArtWriter& out) {
  Canvas c(40, 32);
  shadow(c, 20, 27, 16, 4);
  Shape s = polygon({{5, 26}, {8, 12}, {18, 5}, {30, 8}, {36, 20}, {31, 27}});
  // The grown shape in ink goes under the real one, which covers all but a 1.2 pixel rim. Swapping
  // the two fills would hide the stone.
  c.fill(grow(s, 1.2f), solid(kInk));
  c.fill(s, verticalGradient(5, rgb(190, 190, 182), 27, rgb(110, 110, 104)));
  saveAnimationPicture(out, c, "map_stone");
}

void rock(ArtWriter& out) {
  Canvas c(48, 36);
  shadow(c, 24, 31, 21, 4);
  // Joining the two lobes before growing them gives one outline around both, with no ink line
  // where they overlap.
  Shape r = unite(ellipse(18, 20, 14, 11), ellipse(31, 22, 12, 9));
  c.fill(grow(r, 1.2f), solid(kInk));
  c.fill(r, verticalGradient(8, rgb(150, 140, 128), 31, rgb(84, 78, 70)));
  c.fill(ellipse(15, 15, 5, 3), solid(rgb(200, 195, 185, 140)), 2.0f);
  saveAnimationPicture(out, c, "map_rock");
}

// Two frames of a flickering flame: its radius is 4, then 3.2. Post and case stay the same, and
// all heights are measured from top, the upper edge of the current frame.
void lantern(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(16, 32, 2, [](Canvas& c, int f, float top) {
         c.fill(segment({8, top + 30}, {8, top + 14}, 2), solid(kInk));
         c.fill(roundedRect(3, top + 4, 13, top + 16, 2), solid(rgb(60, 50, 40)));
         c.fill(circle(8, top + 10, f == 0 ? 4.0f : 3.2f), solid(rgb(255, 220, 120)), 2.0f);
       }),
       "map_lantern");
}

// A cut gem of size s, turning by frame.
void diamond(ArtWriter& out, const std::string& name, int s) {
  saveAnimationPicture(out, drawStrip(s, s, 4, [s](Canvas& c, int f, float top) {
         // The half width follows the cosine of a turn of 45 degrees a frame. With s = 32, h is 16
         // and w runs 15.2, 13.3, 8.8, 13.3, so the fourth frame leads back into the first. The
         // absolute value keeps the width from shrinking below 0.55 of h.
         const float h = s / 2.0f, w = h * (0.55f + 0.4f * std::fabs(std::cos(f * kPi / 4)));
         Shape g = polygon({{h - w, top + h * 0.7f}, {h, top + 2}, {h + w, top + h * 0.7f}, {h, top + s - 2}});
         c.fill(grow(g, 1.0f), solid(rgb(20, 60, 110)));
         c.fill(g, verticalGradient(top, rgb(190, 240, 255), top + s, rgb(60, 140, 230)));
         c.fill(circle(h - w * 0.3f, top + h * 0.55f, s / 12.0f), solid(rgb(255, 255, 255, 200)), 1.5f);
       }),
       name);
}

void chest(ArtWriter& out) {
  Canvas c(44, 36);
  shadow(c, 22, 32, 19, 4);
  c.fill(roundedRect(5, 14, 39, 32, 3), verticalGradient(14, rgb(160, 100, 50), 32, rgb(100, 60, 30)));
  // The lid reaches to 16 and the body starts at 14, so they overlap by two pixels and leave no
  // gap. The lock plate comes after both because it straddles the seam.
  c.fill(roundedRect(4, 6, 40, 16, 5), solid(rgb(140, 86, 40)));
  c.fill(roundedRect(18, 12, 26, 20, 1), solid(rgb(230, 190, 70)));
  c.stroke(roundedRect(5, 6, 39, 32, 3), 1.5f, solid(kInk));
  saveAnimationPicture(out, c, "map_chest");
}

}  // namespace

void drawMapObjects(ArtWriter& out) {
  barn(out);
  sawMill(out);
  stone(out);
  rock(out);
  lantern(out);
  // The same drawing at two sizes. Its proportions scale with the size, while the outline and the
  // 2 pixel margins stay fixed.
  diamond(out, "map_diamond", 32);
  diamond(out, "map_diamond_small", 20);
  chest(out);
}
