// The opening logos and the game widget kit's pictures: the still logo and the frames of the
// sunrise sequence (full screen), the two looks of the nine-part frame, the arrow of the arrows
// marker, the scrolling cloud strip, the floating button's bubble and an icon.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kSunriseFrames = 10;

// A vertical gradient over the whole picture, one colour per row (a full-screen fill through
// shapes would evaluate every pixel).
void skyRows(Canvas& c, Colour top, Colour bottom, float y1) {
  for (int y = 0; y < c.height(); ++y) {
    const Colour row = mix(top, bottom, std::clamp((y + 0.5f) / y1, 0.0f, 1.0f));
    for (int x = 0; x < c.width(); ++x) c.blend(x, y, row, 1.0f);
  }
}

// The studio logo: a hearth emblem on a transparent screen, so that the logo's background
// colour shows around it.
void stillLogo(ArtWriter& out) {
  Canvas emblem(320, 320);
  const float c = 160;
  emblem.fill(circle(c, c, 150), solid(rgb(0, 0, 0, 70)), 6.0f);
  emblem.fill(circle(c, c, 140), solid(rgb(70, 40, 18)));
  emblem.fill(circle(c, c, 132), radialGradient(c, c - 30, 150, rgb(250, 236, 200), rgb(214, 176, 110)));
  Shape hearth = unite(roundedRect(80, 190, 240, 250, 10), roundedRect(96, 170, 224, 196, 6));
  emblem.fill(grow(hearth, 2), solid(rgb(70, 40, 18)));
  emblem.fill(hearth, verticalGradient(170, rgb(170, 150, 130), 250, rgb(120, 104, 90)));
  Shape flame = unite(polygon({{160, 70}, {200, 150}, {180, 180}, {140, 180}, {120, 150}}), circle(160, 160, 26));
  emblem.fill(grow(flame, 2), solid(rgb(120, 40, 10)));
  emblem.fill(flame, verticalGradient(70, rgb(255, 220, 90), 180, rgb(230, 90, 30)));
  emblem.fill(polygon({{160, 118}, {176, 160}, {160, 176}, {144, 160}}), solid(rgb(255, 248, 200)));
  Canvas ribbon(324, 56);
  Shape band = roundedRect(2, 2, 322, 54, 14);
  ribbon.fill(grow(band, 2), solid(rgb(70, 40, 18)));
  ribbon.fill(band, verticalGradient(2, rgb(200, 144, 78), 54, rgb(142, 90, 40)));
  Canvas screen(kScreenW, kScreenH);
  screen.draw(emblem, kScreenW / 2 - 160, kScreenH / 2 - 200);
  screen.draw(ribbon, 350, 536);
  out.save(screen, "logo/studio.tga", Format::Tga32, Alpha::None);
}

// The sunrise: one landscape, the sun a little higher and the sky a little lighter in each of
// the ten frames ("logo/sunrise01.jpg" ...).
void sunrise(ArtWriter& out) {
  Canvas land(kScreenW, kScreenH);
  land.fill([](float x, float y) { return 560 + 30 * std::sin(x / 150.0f) + 10 * std::sin(x / 47.0f) - y; },
            verticalGradient(520, rgb(70, 110, 60), 768, rgb(34, 64, 30)));
  land.fill([](float x, float y) { return 640 + 20 * std::sin(x / 110.0f + 2) - y; },
            verticalGradient(600, rgb(50, 90, 40), 768, rgb(24, 48, 20)));
  for (int f = 0; f < kSunriseFrames; ++f) {
    const float t = f / float(kSunriseFrames - 1);
    Canvas frame(kScreenW, kScreenH);
    skyRows(frame, mix(rgb(20, 24, 60), rgb(90, 150, 220), t), mix(rgb(120, 60, 60), rgb(250, 210, 150), t), 560);
    Canvas sun(280, 280);
    sun.fill(circle(140, 140, 140), radialGradient(140, 140, 140, rgb(255, 230, 160, 140), rgb(255, 230, 160, 0)));
    sun.fill(circle(140, 140, 56), solid(mix(rgb(255, 140, 60), rgb(255, 240, 190), t)));
    frame.draw(sun, 700 - 140, static_cast<int>(std::lround(620 - 260 * t)) - 140);
    frame.draw(land, 0, 0);
    char name[64];
    std::snprintf(name, sizeof name, "logo/sunrise%02d.jpg", f + 1);
    out.save(frame, name, Format::Jpeg, Alpha::None);
  }
}

// One look of the nine-part frame: a wooden border around parchment. The corner (24 x 24) is
// the top-left one, mirrored for the others; the edges (12 across) and the centre stretch.
void framePieces(ArtWriter& out, const char* prefix, Colour woodTop, Colour woodBottom, Colour paper) {
  const Colour ink = rgb(60, 34, 14);
  Canvas whole(64, 64);
  Shape border = roundedRect(0.5f, 0.5f, 63.5f, 63.5f, 14);
  whole.fill(border, solid(ink));
  whole.fill(grow(border, -1.5f), verticalGradient(0, woodTop, 64, woodBottom));
  Shape inside = roundedRect(11, 11, 53, 53, 5);
  whole.fill(grow(inside, 1.0f), solid(ink));
  whole.fill(inside, solid(paper));
  const std::string p = std::string("interface/") + prefix;
  out.save(whole.crop(0, 0, 24, 24), p + "_corner.tga", Format::Tga32, Alpha::None);
  out.save(whole.crop(28, 0, 8, 12), p + "_up.tga", Format::Tga32, Alpha::None);
  out.save(whole.crop(0, 28, 12, 8), p + "_left.tga", Format::Tga32, Alpha::None);
  out.save(whole.crop(28, 28, 8, 8), p + "_center.tga", Format::Tga32, Alpha::None);
}

// The arrows marker's arrow: 32 x 32, pointing up and to the right.
void markerArrow(ArtWriter& out) {
  Canvas c(32, 32);
  Shape arrow = polygon({{29, 3}, {27, 18}, {21, 13}, {8, 27}, {5, 24}, {18, 11}, {14, 5}});
  c.fill(offset(arrow, 1.5f, 1.5f), solid(rgb(0, 0, 0, 90)), 2.0f);
  c.fill(grow(arrow, 1.2f), solid(rgb(90, 40, 10)));
  c.fill(arrow, verticalGradient(3, rgb(255, 226, 110), 27, rgb(236, 140, 30)));
  out.save(c, "interface/marker_arrow.tga", Format::Tga32, Alpha::None);
}

// The scrolling strip: 256 x 48 of clouds that meet again at the ends.
void cloudStrip(ArtWriter& out) {
  Canvas c(256, 48);
  const float xs[4] = {30, 96, 160, 222}, ys[4] = {26, 20, 28, 22}, rs[4] = {16, 20, 14, 18};
  for (int i = 0; i < 4; ++i)
    for (float shift : {-256.0f, 0.0f, 256.0f}) {
      Shape puff = unite(circle(xs[i] + shift, ys[i], rs[i]), unite(circle(xs[i] + shift - rs[i], ys[i] + 6, rs[i] * 0.7f),
                                                                      circle(xs[i] + shift + rs[i], ys[i] + 6, rs[i] * 0.7f)));
      c.fill(puff, verticalGradient(4, rgb(255, 255, 255, 240), 44, rgb(210, 220, 236, 220)), 1.5f);
    }
  out.save(c, "interface/strip_clouds.png", Format::PngRgba, Alpha::None);
}

// The floating button's picture: a 64 x 64 bubble with a leaf inside.
void bubble(ArtWriter& out) {
  Canvas c(64, 64);
  c.fill(circle(32, 32, 29), radialGradient(24, 22, 36, rgb(230, 248, 255, 220), rgb(120, 180, 230, 160)));
  c.stroke(circle(32, 32, 29), 2.0f, solid(rgb(40, 90, 140)));
  Shape leaf = intersect(circle(26, 38, 16), circle(40, 26, 16));
  c.fill(grow(leaf, 1.0f), solid(rgb(30, 70, 20)));
  c.fill(leaf, verticalGradient(20, rgb(140, 210, 90), 46, rgb(60, 140, 40)));
  c.fill(circle(22, 20, 5), solid(rgb(255, 255, 255, 200)));
  out.save(c, "interface/float_bubble.png", Format::PngRgba, Alpha::None);
}

// An icon for the number beside it: 40 x 40 logs of wood.
void woodIcon(ArtWriter& out) {
  Canvas c(40, 40);
  for (int i = 0; i < 3; ++i) {
    const float y = 12 + 9.0f * i, x = i == 1 ? 4 : 8;
    Shape log = roundedRect(x, y, x + 28, y + 9, 4.5f);
    c.fill(grow(log, 1), solid(rgb(60, 34, 14)));
    c.fill(log, verticalGradient(y, rgb(190, 130, 70), y + 9, rgb(130, 80, 36)));
    c.fill(circle(x + 24, y + 4.5f, 3.5f), solid(rgb(236, 200, 140)));
  }
  out.save(c, "interface/icon_wood.tga", Format::Tga32, Alpha::None);
}

}  // namespace

void drawLogoAndKit(ArtWriter& out) {
  stillLogo(out);
  sunrise(out);
  framePieces(out, "frame", rgb(200, 144, 78), rgb(142, 90, 40), rgb(246, 236, 210));
  framePieces(out, "frame_lit", rgb(240, 200, 110), rgb(200, 140, 50), rgb(255, 248, 226));
  markerArrow(out);
  cloudStrip(out);
  bubble(out);
  woodIcon(out);
}
