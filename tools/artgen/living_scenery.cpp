// Pictures of the living scenery (data/anim/scenery_*.tga): a leafy tree and a pine that sway,
// a smoke plume whose top and bottom rows meet so that it scrolls without a seam, a volcano's
// cone for the smoke to rise from, three glints of a pond's surface that fade one into the
// next, and a wave's white crest.
#include <cmath>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

constexpr float kPi = 3.14159265f;
const Colour kBark = rgb(96, 66, 38);

void leafyTree(ArtWriter& out) {
  Canvas c(64, 96);
  c.fill(ellipse(32, 92, 16, 3), solid(rgb(0, 0, 0, 60)), 2.0f);
  c.fill(polygon({{28, 92}, {36, 92}, {35, 50}, {29, 50}}), verticalGradient(50, shade(kBark, 0.2f), 92, kBark));
  Shape crown = unite(unite(circle(32, 30, 20), circle(18, 44, 14)), unite(circle(46, 44, 14), circle(32, 52, 13)));
  c.fill(grow(crown, 1.2f), solid(rgb(30, 60, 24)));
  c.fill(crown, radialGradient(26, 26, 40, rgb(120, 180, 70), rgb(46, 104, 36)));
  for (int i = 0; i < 7; ++i) {
    const float a = i * 2 * kPi / 7;
    c.fill(circle(32 + 12 * std::cos(a), 38 + 10 * std::sin(a), 2.2f), solid(rgb(150, 200, 90, 160)));
  }
  saveAnimationPicture(out, c, "scenery_tree");
}

void pine(ArtWriter& out) {
  Canvas c(48, 80);
  c.fill(ellipse(24, 77, 12, 2.5f), solid(rgb(0, 0, 0, 60)), 2.0f);
  c.fill(roundedRect(21, 60, 27, 77, 1), solid(kBark));
  for (int tier = 0; tier < 3; ++tier) {
    const float top = 4 + tier * 16.0f, half = 10 + tier * 5.0f, base = top + 28;
    Shape layer = polygon({{24, top}, {24 + half, base}, {24 - half, base}});
    c.fill(grow(layer, 1.0f), solid(rgb(18, 50, 30)));
    c.fill(layer, verticalGradient(top, rgb(60, 130, 70), base, rgb(26, 80, 44)));
  }
  saveAnimationPicture(out, c, "scenery_pine");
}

// Puffs placed on a loop: the picture's bottom row continues its top row.
void smoke(ArtWriter& out) {
  const int w = 96, h = 128;
  Canvas c(w, h);
  for (int i = 0; i < 9; ++i) {
    const float y = i * h / 9.0f, x = 48 + 14 * std::sin(i * 2 * kPi / 9), r = 18 + 6 * std::sin(i * 1.7f);
    for (float dy : {-float(h), 0.0f, float(h)}) {
      c.fill(circle(x, y + dy, r), radialGradient(x, y + dy, r, rgb(200, 196, 190, 150), rgb(150, 146, 140, 0)), 2.0f);
    }
  }
  saveAnimationPicture(out, c, "scenery_smoke");
}

void volcano(ArtWriter& out) {
  Canvas c(120, 60);
  c.fill(polygon({{0, 60}, {48, 6}, {72, 6}, {120, 60}}), verticalGradient(6, rgb(120, 90, 70), 60, rgb(70, 52, 40)));
  c.fill(ellipse(60, 7, 12, 3), solid(rgb(230, 110, 40)));
  for (float x : {38.0f, 60.0f, 82.0f}) c.fill(segment({x, 22}, {x + (x - 60) * 0.6f, 56}, 2.0f), solid(rgb(60, 44, 34, 120)));
  saveAnimationPicture(out, c, "scenery_volcano");
}

// A pond's glints: each picture lights other ripples.
void pondGlints(ArtWriter& out) {
  for (int k = 0; k < 3; ++k) {
    Canvas c(96, 48);
    for (int i = 0; i < 5; ++i) {
      const float x = 14 + ((i * 37 + k * 23) % 68), y = 8 + ((i * 13 + k * 11) % 32), len = 8 + (i + k) % 3 * 3;
      c.fill(segment({x - len, y}, {x + len, y}, 1.6f), solid(rgb(235, 245, 255, 200)));
    }
    saveAnimationPicture(out, c, "scenery_water" + std::to_string(k));
  }
}

void wave(ArtWriter& out) {
  Canvas c(48, 16);
  c.fill([](float x, float y) { return std::fabs(y - (8 + 4 * std::sin(x / 48 * 2 * kPi))) - 2.5f; },
         solid(rgb(250, 252, 255, 220)));
  saveAnimationPicture(out, c, "scenery_wave");
}

}  // namespace

void drawLivingScenery(ArtWriter& out) {
  leafyTree(out);
  pine(out);
  smoke(out);
  volcano(out);
  pondGlints(out);
  wave(out);
}
