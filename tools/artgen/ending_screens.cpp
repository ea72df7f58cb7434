// The story screens' pictures: seven comics pages, the win and last pictures (full screen), the
// fire of the first page, and the game logo's front, smoke and cloud layers.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;

// Paints each row in one colour sampled at the pixel's centre. The clamp keeps all rows from y1
// down at the bottom colour: with y1 = 460, row 229 gives 229.5 / 460, about half way, and row 460
// onwards is flat.
void sky(Canvas& c, Colour top, Colour bottom, float y1) {
  for (int y = 0; y < c.height(); ++y) {
    const Colour row = mix(top, bottom, std::clamp((y + 0.5f) / y1, 0.0f, 1.0f));
    for (int x = 0; x < c.width(); ++x) c.blend(x, y, row, 1.0f);
  }
}

// Each range is a shape function that is positive above its crest and negative below it, since y
// grows downwards. With base 470 the far crest swings between y 404 and 456 and the near one
// between 502 and 538, so the near range, painted second, leaves a strip of the far one showing.
// Doubling the phase keeps the two crests from running parallel.
void hills(Canvas& c, float base, float phase, Colour near, Colour far) {
  c.fill([=](float x, float y) { return base - 40 + 26 * std::sin(x / 170.0f + phase) - y; },
         verticalGradient(base - 80, far, kScreenH, mix(far, near, 0.5f)));
  c.fill([=](float x, float y) { return base + 50 + 18 * std::sin(x / 120.0f + 2 * phase) - y; },
         verticalGradient(base, near, kScreenH, mix(near, rgb(0, 0, 0), 0.4f)));
}

// (x, y) is the top left of the walls, not of the whole hut: the roof rises 0.55 of the size above
// y and overhangs 0.15 on both sides. A hut of size 110 at x 160 thus covers x 143.5 to 286.5,
// before its 2 pixel ink rim.
void hut(Canvas& c, float x, float y, float size) {
  const Colour ink = rgb(60, 34, 14);
  Shape walls = roundedRect(x, y, x + size, y + size * 0.7f, 3);
  c.fill(grow(walls, 2), solid(ink));
  c.fill(walls, verticalGradient(y, rgb(214, 176, 120), y + size, rgb(160, 120, 70)));
  // The eaves lie 2 pixels below the top of the walls, so the roof overlaps them and no sky shows
  // between.
  Shape roof = polygon({{x - size * 0.15f, y + 2}, {x + size * 0.5f, y - size * 0.55f}, {x + size * 1.15f, y + 2}});
  c.fill(grow(roof, 2), solid(ink));
  c.fill(roof, verticalGradient(y - size * 0.55f, rgb(200, 110, 50), y, rgb(140, 60, 30)));
  c.fill(roundedRect(x + size * 0.4f, y + size * 0.3f, x + size * 0.6f, y + size * 0.7f, 2), solid(ink));
}

// (x, y) is the middle of the coat's lower edge, so a person stands on y and reaches 43 pixels up.
void person(Canvas& c, float x, float y, Colour coat) {
  c.fill(circle(x, y - 34, 9), solid(rgb(240, 200, 160)));
  c.fill(roundedRect(x - 10, y - 24, x + 10, y, 5), solid(coat));
}

// The band at the bottom where a page's text types.
void textBand(Canvas& c) {
  c.fill(roundedRect(40, 600, 984, 740, 16), solid(rgb(40, 26, 14, 210)));
  c.stroke(roundedRect(40, 600, 984, 740, 16), 3.0f, solid(rgb(214, 176, 110)));
}

struct Page {
  Colour top, bottom, grass;
  int huts, people;
  float sun;  // height of the sun, 0 none
};

// Paints back to front, so the order of the steps decides what covers what. The number both names
// the file and shifts the hills, giving the pages different ridges.
void comicsPage(ArtWriter& out, int number, const Page& p) {
  Canvas page(kScreenW, kScreenH);
  sky(page, p.top, p.bottom, 460);
  // A sun at 300 with radius 60 ends at y 360, still above the highest far crest at 404.
  if (p.sun > 0) page.fill(circle(780, p.sun, 60), solid(rgb(255, 226, 150)));
  hills(page, 470, number * 0.7f, p.grass, mix(p.grass, p.bottom, 0.5f));
  for (int i = 0; i < p.huts; ++i) hut(page, 160.0f + i * 230, 420.0f + (i % 2) * 30, 110);
  const Colour coats[3] = {rgb(60, 100, 170), rgb(170, 60, 50), rgb(90, 140, 60)};
  for (int i = 0; i < p.people; ++i) person(page, 300.0f + i * 120, 560, coats[i % 3]);
  textBand(page);
  char name[64];
  std::snprintf(name, sizeof name, "menu/comics%d.jpg", number);
  // JPEG stores no alpha, which suits a page whose pixels the sky has already covered; the
  // translucent text band is blended in before saving.
  out.save(page, name, Format::Jpeg, Alpha::None);
}

// Both flames go from alpha 0 at the tip to opaque at the foot, so the picture needs a format with
// alpha. The outer one is half opaque at y 64, the inner one at y 80.
void fire(ArtWriter& out) {
  Canvas c(96, 128);
  Shape outer = unite(polygon({{48, 6}, {84, 90}, {70, 122}, {26, 122}, {12, 90}}), circle(48, 96, 32));
  c.fill(outer, verticalGradient(6, rgb(255, 120, 20, 0), 122, rgb(255, 140, 40)), 6.0f);
  Shape inner = unite(polygon({{48, 40}, {68, 96}, {48, 120}, {28, 96}}), circle(48, 104, 18));
  c.fill(inner, verticalGradient(40, rgb(255, 230, 120, 0), 120, rgb(255, 250, 200)), 4.0f);
  out.save(c, "menu/comics_fire.tga", Format::Tga32, Alpha::None);
}

// The banner flag also picks the hills' phase and the near hills' colour, so it switches the whole
// look and not just the sign.
void endPicture(ArtWriter& out, const char* name, Colour top, Colour bottom, bool banner) {
  Canvas c(kScreenW, kScreenH);
  sky(c, top, bottom, 520);
  // The disc reaches down to y 520 and the far crest lies between 454 and 506, so the hills
  // painted next hide its lower part.
  c.fill(circle(512, 430, 90), solid(mix(bottom, rgb(255, 240, 200), 0.6f)));
  hills(c, 520, banner ? 1.0f : 3.0f, banner ? rgb(80, 150, 60) : rgb(40, 60, 50), mix(bottom, rgb(60, 80, 60), 0.5f));
  for (int i = 0; i < 4; ++i) hut(c, 120.0f + i * 220, 500.0f + (i % 2) * 20, 90);
  if (banner) {
    Shape cloth = roundedRect(262, 80, 762, 180, 20);
    c.fill(grow(cloth, 3), solid(rgb(70, 40, 18)));
    c.fill(cloth, verticalGradient(80, rgb(220, 170, 80), 180, rgb(170, 110, 40)));
    // Centres run from x 352 to 672, which puts the middle star at 512, the centre of the cloth.
    for (int i = 0; i < 5; ++i) c.fill(star(352.0f + i * 80, 130, 5, 30, 13), solid(rgb(255, 240, 150)));
  }
  out.save(c, name, Format::Jpeg, Alpha::None);
}

// The three layers are separate pictures of equal width with their own alpha.
void logoLayers(ArtWriter& out) {
  Canvas front(240, 96);
  Shape plate = roundedRect(3, 18, 237, 93, 20);
  front.fill(grow(plate, 2), solid(rgb(70, 40, 18)));
  front.fill(plate, verticalGradient(18, rgb(120, 180, 90), 93, rgb(60, 110, 40)));
  hut(front, 92, 40, 56);
  front.fill(circle(36, 56, 18), solid(rgb(40, 100, 40)));
  front.fill(circle(204, 56, 18), solid(rgb(40, 100, 40)));
  out.save(front, "menu/game_logo_front.tga", Format::Tga32, Alpha::None);
  Canvas smoke(240, 40);
  // Successive puffs move 9 right and 8 up while the radius grows from 5 to 11.
  for (int i = 0; i < 4; ++i) smoke.fill(circle(126.0f + i * 9, 34.0f - i * 8, 5.0f + i * 2), solid(rgb(230, 230, 230, 150)), 3.0f);
  out.save(smoke, "menu/game_logo_smoke.tga", Format::Tga32, Alpha::None);
  Canvas clouds(240, 30);
  for (float x : {30.0f, 102.0f, 180.0f}) clouds.fill(ellipse(x, 15, 26, 10), solid(rgb(255, 255, 255, 200)), 2.0f);
  out.save(clouds, "menu/game_logo_clouds.tga", Format::Tga32, Alpha::None);
}

}  // namespace

void drawEndingScreens(ArtWriter& out) {
  // A row's place in the table is its page number less one, so moving a row changes the file it is
  // written to.
  const Page pages[7] = {
      {rgb(20, 24, 60), rgb(90, 60, 80), rgb(30, 60, 30), 0, 3, 0},       // 1: night, a fire
      {rgb(90, 150, 220), rgb(250, 220, 160), rgb(80, 150, 60), 1, 2, 160},
      {rgb(100, 160, 230), rgb(230, 230, 200), rgb(90, 160, 70), 2, 3, 120},
      {rgb(120, 130, 170), rgb(230, 190, 150), rgb(100, 140, 60), 3, 3, 220},
      {rgb(250, 170, 90), rgb(255, 230, 170), rgb(90, 150, 60), 4, 3, 300},
      {rgb(60, 80, 140), rgb(200, 160, 140), rgb(60, 110, 50), 1, 1, 0},
      {rgb(110, 170, 230), rgb(240, 230, 190), rgb(100, 170, 70), 2, 2, 140},
  };
  for (int i = 0; i < 7; ++i) comicsPage(out, i + 1, pages[i]);
  fire(out);
  endPicture(out, "menu/win.jpg", rgb(90, 160, 230), rgb(255, 220, 150), true);
  endPicture(out, "menu/last.jpg", rgb(40, 30, 70), rgb(240, 130, 80), false);
  logoLayers(out);
}
