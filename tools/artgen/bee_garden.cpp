// Pictures of the bee garden: three straw hives on a fenced patch of flowers, the same hives
// toppled when it is broken, and the honey pot it drops (data/anim/bld_beegarden*.tga,
// pile_honey.tga).
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

const Colour kInk = rgb(46, 30, 16);
const Colour kStraw = rgb(214, 170, 80);
const Colour kHoney = rgb(230, 160, 30);
constexpr int kW = 112;
constexpr int kH = 88;
constexpr float kGround = 80;

void save(ArtWriter& out, const Canvas& c, const std::string& name) {
  out.save(c, "anim/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

// The patch with its flowers and the fence along its back.
void Patch(Canvas& c) {
  c.fill(ellipse(kW / 2.0f, kGround - 4, 52, 12), solid(rgb(0, 0, 0, 70)), 3.0f);
  c.fill(ellipse(kW / 2.0f, kGround - 6, 50, 11), solid(rgb(96, 150, 60)));
  for (int i = 0; i < 7; ++i) {
    const float x = 14.0f + i * 14.0f;
    c.fill(segment({x, kGround - 34}, {x, kGround - 10}, 2.5f), solid(rgb(120, 84, 50)));
  }
  c.fill(segment({10, kGround - 28}, {kW - 10.0f, kGround - 28}, 2.0f), solid(rgb(140, 100, 60)));
  const Colour petals[] = {rgb(240, 90, 120), rgb(250, 240, 120), rgb(170, 120, 230)};
  for (int i = 0; i < 9; ++i) {
    const float x = 16.0f + i * 10.0f, y = kGround - 4 - (i % 3) * 4.0f;
    c.fill(circle(x, y, 2.2f), solid(petals[i % 3]));
  }
}

// A hive of stacked straw rings with its dark door, standing with its base at (cx, base).
void Hive(Canvas& c, float cx, float base, float size) {
  for (int ring = 0; ring < 4; ++ring) {
    const float y = base - ring * size * 0.22f - size * 0.12f;
    const float r = size * (0.5f - ring * 0.08f);
    c.fill(ellipse(cx, y, r, size * 0.14f), verticalGradient(y - size * 0.14f, shade(kStraw, 0.25f), y + size * 0.14f, shade(kStraw, -0.25f)));
    c.stroke(ellipse(cx, y, r, size * 0.14f), 0.8f, solid(kInk));
  }
  c.fill(ellipse(cx, base - size * 0.1f, size * 0.1f, size * 0.08f), solid(rgb(40, 24, 10)));
}

// A hive on its side, its rings fallen apart.
void FallenHive(Canvas& c, float cx, float base, float size) {
  for (int ring = 0; ring < 3; ++ring) {
    const float x = cx + (ring - 1) * size * 0.3f;
    c.fill(ellipse(x, base - size * 0.12f, size * 0.14f, size * 0.3f), solid(shade(kStraw, -0.1f * ring)));
    c.stroke(ellipse(x, base - size * 0.12f, size * 0.14f, size * 0.3f), 0.8f, solid(kInk));
  }
}

void HoneyPot(Canvas& c, float cx, float base) {
  c.fill(ellipse(cx, base - 11, 11, 11), verticalGradient(base - 22, shade(kHoney, 0.3f), base, shade(kHoney, -0.35f)));
  c.stroke(ellipse(cx, base - 11, 11, 11), 1.2f, solid(kInk));
  c.fill(roundedRect(cx - 8, base - 26, cx + 8, base - 19, 2), solid(rgb(200, 190, 170)));
  c.stroke(roundedRect(cx - 8, base - 26, cx + 8, base - 19, 2), 1.0f, solid(kInk));
}

}  // namespace

void drawBeeGarden(ArtWriter& out) {
  Canvas normal(kW, kH);
  Patch(normal);
  Hive(normal, 30, kGround - 12, 34);
  Hive(normal, 56, kGround - 16, 40);
  Hive(normal, 82, kGround - 12, 34);
  save(out, normal, "bld_beegarden");
  Canvas broken(kW, kH);
  Patch(broken);
  FallenHive(broken, 34, kGround - 8, 34);
  Hive(broken, 60, kGround - 16, 40);
  FallenHive(broken, 86, kGround - 6, 30);
  save(out, broken, "bld_beegarden_broken");
  Canvas pot(32, 32);
  pot.fill(ellipse(16, 29, 12, 3), solid(rgb(0, 0, 0, 70)), 3.0f);
  HoneyPot(pot, 16, 29);
  save(out, pot, "pile_honey");
}
