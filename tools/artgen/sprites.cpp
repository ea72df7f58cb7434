// Sprites: the mouse cursors, the icons of the multi-state switch, the spinning coin and the
// cloud of the animated window. Animation strips hold their frames stacked top to bottom.
#include <algorithm>
#include <cmath>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

constexpr float kPi = 3.14159265f;
const Colour kInk = rgb(40, 24, 10);

// The pointer: 32 x 32, its tip at (7, 0), own alpha.
void cursor(ArtWriter& out) {
  Canvas c(32, 32);
  Shape arrow = polygon({{7, 0.5f}, {7, 24}, {12.5f, 19}, {16.5f, 28}, {20, 26.5f}, {16, 18}, {23, 18}});
  c.fill(offset(arrow, 2, 2), solid(rgb(0, 0, 0, 90)), 2.0f);
  c.fill(grow(arrow, 1.0f), solid(kInk));
  c.fill(grow(arrow, -0.5f), verticalGradient(0, rgb(255, 250, 236), 28, rgb(232, 196, 128)));
  out.save(c, "interface/cursor.tga", Format::Tga32, Alpha::None);
}

// The busy cursor: 8 frames of 32 x 32, a ring of dots with one bright dot going round.
void busyCursor(ArtWriter& out) {
  const int frames = 8;
  Canvas c(32, 32 * frames);
  for (int f = 0; f < frames; ++f)
    for (int i = 0; i < 8; ++i) {
      float angle = -kPi / 2 + 2 * kPi * i / 8;
      float cx = 16 + 10 * std::cos(angle), cy = 32.0f * f + 16 + 10 * std::sin(angle);
      int age = (f - i + 8) % 8;  // 0 = the bright dot
      Colour dot = mix(rgb(255, 214, 90), rgb(120, 90, 60, 120), age / 7.0f);
      c.fill(circle(cx, cy, 3.6f), solid(kInk));
      c.fill(circle(cx, cy, 2.8f), solid(dot));
    }
  out.save(c, "interface/cursor_wait.tga", Format::Tga32TopDown, Alpha::None);
}

// The icons of the multi-state switch: 32 x 32, transparent where pure black.
void icons(ArtWriter& out) {
  Canvas sun(32, 32);
  for (int i = 0; i < 8; ++i) {
    float a = 2 * kPi * i / 8;
    sun.fill(segment({16 + 10 * std::cos(a), 16 + 10 * std::sin(a)}, {16 + 14 * std::cos(a), 16 + 14 * std::sin(a)}, 3),
             solid(rgb(255, 153, 0)));
  }
  sun.fill(circle(16, 16, 8), solid(rgb(153, 102, 0)));
  sun.fill(circle(16, 16, 6.5f), solid(rgb(255, 204, 51)));
  out.save(sun, "interface/icon_sun.tga", Format::TgaMask, Alpha::None);

  Canvas moon(32, 32);
  Shape crescent = subtract(circle(16, 16, 12), circle(22, 11, 10));
  moon.fill(grow(crescent, 1.2f), solid(rgb(51, 51, 102)));
  moon.fill(crescent, solid(rgb(204, 204, 255)));
  out.save(moon, "interface/icon_moon.tga", Format::TgaMask, Alpha::None);

  Canvas star(32, 32);
  Shape tips = ::star(16, 17, 5, 14, 6);
  star.fill(grow(tips, 1.2f), solid(rgb(153, 102, 0)));
  star.fill(tips, solid(rgb(255, 204, 0)));
  out.save(star, "interface/icon_star.tga", Format::TgaMask, Alpha::None);
}

// The coin: 16 frames of 32 x 32, one turn about its upright axis; the light moves across it
// and only the front shows the star.
void coin(ArtWriter& out) {
  const int frames = 16;
  Canvas c(32, 32 * frames);
  for (int f = 0; f < frames; ++f) {
    float angle = 2 * kPi * f / frames, turn = std::cos(angle);
    float rx = std::max(13 * std::fabs(turn), 2.0f), cy = 32.0f * f + 16;
    Shape rim = ellipse(16, cy, rx, 13);
    c.fill(rim, solid(rgb(150, 96, 20)));
    float light = 16 - rx * 0.5f * std::sin(angle);
    c.fill(grow(rim, -1.5f), radialGradient(light, cy - 4, 14, rgb(255, 236, 140), rgb(214, 150, 30)));
    if (rx > 6) c.stroke(ellipse(16, cy, rx * 0.68f, 8.8f), 1.2f, solid(rgb(170, 110, 20, 200)));
    if (turn > 0.5f) {
      Shape emblem = star(16, cy + 0.5f, 5, 5.5f, 2.4f);
      c.fill([emblem, turn](float x, float y) { return emblem(16 + (x - 16) / turn, y) * turn; },
             solid(rgb(176, 112, 18)));
    }
  }
  out.save(c, "interface/coin.tga", Format::Tga24, Alpha::File);
}

// The animated window's cloud: 128 x 64, grey.
void cloud(ArtWriter& out) {
  Canvas c(128, 64);
  Shape puff = unite(unite(circle(40, 38, 18), circle(64, 28, 24)), unite(circle(90, 38, 18), roundedRect(22, 34, 106, 56, 10)));
  c.fill(offset(puff, 0, 3), solid(rgb(0, 0, 0, 50)), 3.0f);
  c.fill(puff, verticalGradient(6, rgb(255, 255, 255), 56, rgb(196, 200, 208)));
  out.save(c, "interface/anim_cloud.jpg", Format::JpegGrey, Alpha::File);
}

}  // namespace

void drawSprites(ArtWriter& out) {
  cursor(out);
  busyCursor(out);
  icons(out);
  coin(out);
  cloud(out);
}
