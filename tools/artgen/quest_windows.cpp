// Pictures of the quest window and its dialogs: the three frame styles' backgrounds, border
// strips, corners and close buttons (data/quest/frame_*), the map pieces and their seam, the
// vehicle schemes, the keys and the harvest picture (data/quest/*), the statistics and the
// achievement pad (data/interface/*), and the map's sparkle strip
// (anim/quest_sparkle.tga).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

constexpr float kPi = 3.14159265f;
const Colour kInk = rgb(52, 32, 14);
const Colour kParchment = rgb(246, 232, 196);

// For pictures of the quest folder; those for the interface and anim folders are saved by other
// means below.
void save(ArtWriter& out, const Canvas& c, const std::string& name) {
  out.save(c, "quest/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

// Per style: the background tint and the border wood.
struct StyleLook {
  // Ends the names of this style's files, as in frame_back1.
  const char* suffix;
  Colour face, wood;
};
// One row per style. Another row with its own suffix yields a further full set of seven pictures;
// a repeated suffix would write to the same names again.
const StyleLook kStyles[] = {{"1", kParchment, rgb(164, 112, 62)},
                             {"2", rgb(226, 236, 214), rgb(96, 120, 70)},
                             {"3", rgb(236, 222, 236), rgb(120, 86, 130)}};

// Draws one style's set: background, horizontal and vertical border strips, a corner and three
// close buttons. The sizes are the same for each style, so the styles can stand in for one
// another.
void frameStyle(ArtWriter& out, const StyleLook& s) {
  Canvas back(600, 440);
  back.fill(roundedRect(0, 0, 600, 440, 14), verticalGradient(0, s.face, 440, shade(s.face, -0.14f)));
  save(out, back, std::string("frame_back") + s.suffix);
  Canvas h(560, 14);
  h.fill(roundedRect(0, 0, 560, 14, 3), solid(kInk));
  // The wood is inset by 2 pixels above and below but runs the full length, so no ink line closes
  // off the strip's ends. The vertical strip does the same at its left and right.
  h.fill(roundedRect(0, 2, 560, 12, 2), verticalGradient(2, shade(s.wood, 0.3f), 12, shade(s.wood, -0.3f)));
  save(out, h, std::string("frame_h") + s.suffix);
  Canvas v(14, 400);
  v.fill(roundedRect(0, 0, 14, 400, 3), solid(kInk));
  v.fill(roundedRect(2, 0, 12, 400, 2), solid(s.wood));
  save(out, v, std::string("frame_v") + s.suffix);
  Canvas corner(28, 28);
  corner.fill(circle(14, 14, 13), solid(kInk));
  // The gradient's centre lies up and left of the knob's centre, so the light seems to come from
  // there.
  corner.fill(circle(14, 14, 11), radialGradient(10, 10, 16, shade(s.wood, 0.45f), shade(s.wood, -0.2f)));
  save(out, corner, std::string("frame_corner") + s.suffix);
  const char* looks[] = {"normal", "active", "press"};
  for (int i = 0; i < 3; ++i) {
    Canvas close(32, 32);
    // Active is lighter and press darker than normal, in the order of the names in looks.
    const Colour red = shade(rgb(190, 60, 40), i == 1 ? 0.25f : (i == 2 ? -0.2f : 0.0f));
    close.fill(circle(16, 16, 15), solid(kInk));
    // When pressed, the red face sinks one pixel inside its ink ring, which stays in place. The
    // cross does not move either.
    close.fill(circle(16, 16 + (i == 2 ? 1.0f : 0.0f), 13), radialGradient(12, 11, 18, shade(red, 0.4f), red));
    close.fill(segment({10, 10}, {22, 22}, 3.5f), solid(kParchment));
    close.fill(segment({22, 10}, {10, 22}, 3.5f), solid(kParchment));
    save(out, close, std::string("frame_close") + s.suffix + "_" + looks[i]);
  }
}

// Half of an old map, torn on its inner side.
Canvas mapPiece(bool left) {
  Canvas c(190, 240);
  std::vector<Point> edge;  // the outline, clockwise
  // Inner is the torn side and outer the straight one; they swap for the right half, so one loop
  // can draw both.
  const float inner = left ? 186 : 4, outer = left ? 4 : 186;
  edge.push_back({outer, 4});
  // Thirteen points run down the tear from y = 4 to about 236. The odd ones are pulled 6 pixels
  // into the sheet, to 180 on the left half and to 10 on the right.
  for (int i = 0; i <= 12; ++i) edge.push_back({inner + (i % 2 ? -6.0f : 0.0f) * (left ? 1 : -1), 4 + i * 19.3f});
  edge.push_back({outer, 236});
  // With the sides swapped the points run anticlockwise, so they are reversed to give both halves
  // the same direction.
  if (!left) std::reverse(edge.begin(), edge.end());
  c.fill(grow(polygon(edge), 1.5f), solid(kInk));
  c.fill(polygon(edge), verticalGradient(0, rgb(232, 208, 150), 240, rgb(204, 172, 112)));
  const float x0 = left ? 40 : 20;
  // The red line has the same form on both halves, and x0 moves it by 20 pixels.
  c.stroke(polygon({{x0, 60}, {x0 + 60, 90}, {x0 + 40, 150}, {x0 + 110, 200}}), 2.5f, solid(rgb(150, 40, 30)));
  c.fill(circle(left ? 60 : 120, 110, 18), solid(rgb(110, 150, 90, 160)));
  // The cross that marks the goal is on the right half alone.
  if (!left) {
    c.fill(segment({130, 190}, {146, 206}, 4), solid(rgb(170, 30, 20)));
    c.fill(segment({146, 190}, {130, 206}, 4), solid(rgb(170, 30, 20)));
  }
  return c;
}

Canvas scheme(bool baloon) {
  Canvas c(320, 240);
  // One blue for the whole drawing; the grid lines use a paler, half-transparent blue and come
  // first so the drawing lies over them.
  const Paint ink = solid(rgb(40, 70, 140));
  c.fill(roundedRect(0, 0, 320, 240, 6), solid(rgb(210, 226, 246)));
  // Grid lines every 20 pixels, starting one step in so that none falls on the sheet's edge.
  for (float x = 20; x < 320; x += 20) c.fill(segment({x, 0}, {x, 240}, 0.8f), solid(rgb(150, 180, 220, 120)));
  for (float y = 20; y < 240; y += 20) c.fill(segment({0, y}, {320, y}, 0.8f), solid(rgb(150, 180, 220, 120)));
  if (baloon) {
    c.stroke(ellipse(160, 90, 70, 76), 3, ink);
    c.stroke(roundedRect(136, 190, 184, 220, 3), 3, ink);
    // The ropes run from the lower flanks of the envelope to the top edge of the basket at y =
    // 190.
    c.fill(segment({104, 138}, {140, 190}, 2), ink);
    c.fill(segment({216, 138}, {180, 190}, 2), ink);
  } else {
    c.stroke(roundedRect(60, 110, 260, 160, 6), 3, ink);
    c.stroke(polygon({{40, 190}, {280, 190}, {296, 174}}), 3, ink);
    // The struts join the underside of the body at 160 to the runner at 190, spreading outwards.
    c.fill(segment({90, 160}, {80, 190}, 2.5f), ink);
    c.fill(segment({230, 160}, {240, 190}, 2.5f), ink);
  }
  return c;
}

Canvas key(Colour metal) {
  Canvas c(96, 96);
  // Ring and shaft are united before growing, so the outline goes around the whole key and does
  // not cut through where they meet.
  c.fill(grow(unite(circle(30, 30, 20), segment({42, 42}, {84, 84}, 10)), 2), solid(kInk));
  c.fill(unite(circle(30, 30, 20), segment({42, 42}, {84, 84}, 10)), radialGradient(24, 22, 60, shade(metal, 0.5f), metal));
  c.fill(circle(30, 30, 8), solid(kInk));
  // The bit stands at a right angle to the diagonal shaft. It is drawn after the outline and has
  // no ink rim of its own.
  c.fill(segment({70, 70}, {60, 80}, 8), solid(metal));
  return c;
}

Canvas harvest() {
  Canvas c(200, 160);
  c.fill(ellipse(100, 140, 80, 14), solid(rgb(120, 80, 40)));
  // Seven stalks at x = 40 to 160, each leaning 4 pixels to the right. The ear is centred on the
  // stalk's tip, and its gradient from 28 to 64 matches the ear's height, 18 above and below 46.
  for (int i = 0; i < 7; ++i) {
    const float x = 40 + i * 20.0f;
    c.fill(segment({x, 140}, {x + 4, 50}, 3), solid(rgb(90, 140, 50)));
    c.fill(ellipse(x + 4, 46, 8, 18), verticalGradient(28, rgb(250, 220, 110), 64, rgb(220, 170, 50)));
  }
  return c;
}

// A standing figure, 140 x 240: a worker in a blue shirt, or the shaman in his feather cloak.
Canvas figure(bool shaman) {
  Canvas c(140, 240);
  const Colour skin = rgb(226, 176, 132), cloth = shaman ? rgb(150, 60, 40) : rgb(70, 110, 170);
  c.fill(ellipse(70, 232, 50, 7), solid(rgb(0, 0, 0, 70)), 3.0f);
  // The legs are drawn before the body, which hides their upper ends: the worker's shirt reaches
  // down to 160 and the shaman's cloak to 190.
  c.fill(roundedRect(48, 150, 66, 230, 6), solid(shade(cloth, -0.5f)));
  c.fill(roundedRect(74, 150, 92, 230, 6), solid(shade(cloth, -0.5f)));
  // Three points make the wide cloak and four the shirt. Everything that follows takes the outline
  // as it is, so either may have more points.
  const std::vector<Point> body = shaman ? std::vector<Point>{{70, 70}, {112, 190}, {28, 190}}
                                         : std::vector<Point>{{40, 80}, {100, 80}, {96, 160}, {44, 160}};
  c.fill(grow(polygon(body), 2), solid(kInk));
  // Both figures use the gradient from 70 to 190, which fits the cloak; the shorter shirt shows
  // just its middle part.
  c.fill(polygon(body), verticalGradient(70, shade(cloth, 0.3f), 190, shade(cloth, -0.25f)));
  c.fill(circle(70, 52, 26), solid(kInk));
  c.fill(circle(70, 52, 24), radialGradient(62, 44, 30, shade(skin, 0.2f), skin));
  c.fill(circle(61, 50, 3), solid(kInk));
  c.fill(circle(79, 50, 3), solid(kInk));
  if (shaman) {
    // Five feathers, 12 pixels apart, with the second and fourth 6 higher and in the other colour.
    // They come after the head so that they overlap its upper edge.
    for (int i = 0; i < 5; ++i)
      c.fill(ellipse(46 + i * 12.0f, 24 - (i % 2) * 6.0f, 5, 14), solid(i % 2 ? rgb(240, 200, 60) : rgb(60, 150, 90)));
  } else {
    c.fill(roundedRect(44, 22, 96, 34, 5), solid(rgb(120, 80, 40)));
  }
  return c;
}

// The talking snake, 140 x 120, coiled with its head raised; its mouth open or shut.
Canvas snake(bool mouthOpen) {
  Canvas c(140, 120);
  const Colour skin = rgb(96, 150, 60);
  const Shape coil = unite(ellipse(70, 100, 56, 16), ellipse(70, 84, 40, 12));
  c.fill(grow(coil, 2), solid(kInk));
  c.fill(coil, verticalGradient(70, shade(skin, 0.25f), 116, shade(skin, -0.3f)));
  // From here each part lies over the one before: the neck's outline crosses the coil, and the
  // head hides the upper end of the neck. Another order would put ink lines across the head.
  c.fill(grow(segment({92, 80}, {104, 36}, 10), 2), solid(kInk));
  c.fill(segment({92, 80}, {104, 36}, 10), solid(skin));
  c.fill(grow(ellipse(108, 30, 18, 12), 2), solid(kInk));
  c.fill(ellipse(108, 30, 18, 12), radialGradient(104, 24, 20, shade(skin, 0.4f), skin));
  c.fill(circle(112, 25, 3), solid(kInk));
  // Just the mouth differs between the two pictures, so they can be swapped to make the snake
  // talk.
  if (mouthOpen) {
    c.fill(polygon({{114, 34}, {130, 30}, {128, 42}}), solid(rgb(150, 40, 40)));
    c.fill(segment({128, 36}, {136, 40}, 1.5f), solid(rgb(190, 50, 50)));
  } else {
    c.fill(segment({112, 36}, {126, 34}, 1.5f), solid(kInk));
  }
  return c;
}

// Tall grass the snake slips into, 200 x 70.
Canvas grass() {
  Canvas c(200, 70);
  for (int i = 0; i < 24; ++i) {
    // The blades vary by remainders of i, not by random numbers, so the picture comes out the same
    // on each run. The lean cycles through -6, 0 and 6.
    const float x = 6 + i * 8.0f, lean = (i % 3 - 1) * 6.0f;
    // Tips lie between 10 and 29. Blade 3, for instance, stands at x = 30, leans by -6, ends at 10
    // + 21 % 20 = 11 and has the lightest of the four greens.
    c.fill(segment({x, 70}, {x + lean, 10 + (i * 7 % 20)}, 3), solid(shade(rgb(80, 140, 50), (i % 4) * 0.08f)));
  }
  return c;
}

Canvas cloud() {
  Canvas c(300, 120);
  // Three overlapping puffs joined into one shape, so the outline follows the cloud's edge and
  // does not show the single circles.
  Shape puff = unite(unite(ellipse(150, 56, 140, 48), circle(70, 40, 34)), circle(220, 42, 36));
  c.fill(grow(puff, 2.5f), solid(kInk));
  c.fill(puff, verticalGradient(0, rgb(96, 120, 160), 110, rgb(64, 84, 122)));
  return c;
}

Canvas bridge() {
  Canvas c(120, 80);
  // The ellipse is centred on the canvas's lower edge, so its upper half alone is visible and
  // forms the arch, with its crown at y = 34.
  c.stroke(ellipse(60, 80, 56, 46), 8, solid(rgb(120, 80, 40)));
  for (float x = 10; x <= 110; x += 12) c.fill(segment({x, 38}, {x, 70}, 3), solid(rgb(150, 104, 56)));
  // Drawn last, the deck from 30 to 40 covers both the crown of the arch and the tops of the posts
  // at 38.
  c.fill(roundedRect(0, 30, 120, 40, 2), solid(rgb(164, 112, 62)));
  return c;
}

Canvas sign(bool plus) {
  Canvas c(32, 32);
  // This bar serves both signs: in the middle at 16 for plus, raised to 12 for equal. The second
  // bar is then upright, or level at 21.
  c.fill(segment({6, plus ? 16.0f : 12.0f}, {26, plus ? 16.0f : 12.0f}, 5), solid(kInk));
  c.fill(plus ? segment({16, 6}, {16, 26}, 5) : segment({6, 21}, {26, 21}, 5), solid(kInk));
  return c;
}

// The statistics window's plate, name pad, seals and stars (interface/stats_*).
void statistics(ArtWriter& out) {
  // Like save above, but for the interface folder.
  auto saveUi = [&out](const Canvas& c, const std::string& name) {
    out.save(c, "interface/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
  };
  Canvas back(500, 600);
  // Three nested plates, each covering the middle of the last: an ink rim 4 pixels wide, then 10
  // pixels of wood, then the parchment.
  back.fill(roundedRect(0, 0, 500, 600, 18), solid(kInk));
  back.fill(roundedRect(4, 4, 496, 596, 15), verticalGradient(0, rgb(190, 136, 80), 600, rgb(130, 86, 46)));
  back.fill(roundedRect(14, 14, 486, 586, 10), verticalGradient(0, kParchment, 600, shade(kParchment, -0.14f)));
  saveUi(back, "stats_back");
  Canvas pad(420, 40);
  pad.fill(roundedRect(0, 0, 420, 40, 8), solid(rgb(120, 80, 40, 90)));
  saveUi(pad, "stats_pad");
  // Gold and silver share all shapes and differ in the one base colour, from which the rims and
  // highlights are shaded.
  for (bool gold : {true, false}) {
    const Colour metal = gold ? rgb(236, 186, 50) : rgb(196, 200, 210);
    Canvas seal(110, 110);
    // The darker star reaches 4 pixels further than the one drawn over it, which leaves a dark rim
    // around the seal's points.
    seal.fill(star(55, 55, 16, 54, 46), solid(shade(metal, -0.45f)));
    seal.fill(star(55, 55, 16, 50, 43), radialGradient(44, 40, 60, shade(metal, 0.5f), metal));
    seal.fill(circle(55, 55, 30), solid(shade(metal, -0.25f)));
    seal.fill(star(55, 56, 5, 22, 9), solid(shade(metal, 0.55f)));
    saveUi(seal, gold ? "stats_seal_gold" : "stats_seal_silver");
    Canvas s(48, 48);
    s.fill(grow(star(24, 25, 5, 22, 9), 1.5f), solid(kInk));
    s.fill(star(24, 25, 5, 22, 9), radialGradient(20, 18, 26, shade(metal, 0.5f), metal));
    saveUi(s, gold ? "stats_star_gold" : "stats_star_silver");
  }
}

// The achievement pad a medal flies onto (interface/ach_pad.tga): a round slot for the medal on
// the left, the parchment for the award's text on the right.
void achievementPad(ArtWriter& out) {
  Canvas pad(300, 90);
  pad.fill(roundedRect(0, 0, 300, 90, 14), solid(kInk));
  pad.fill(roundedRect(3, 3, 297, 87, 12), verticalGradient(0, rgb(190, 136, 80), 90, rgb(130, 86, 46)));
  pad.fill(roundedRect(86, 8, 292, 82, 8), verticalGradient(0, kParchment, 90, shade(kParchment, -0.14f)));
  // The slot's ring ends at 46 + 34 = 80, so it stays clear of the parchment that begins at 86.
  pad.fill(circle(46, 45, 34), solid(shade(kInk, 0.2f)));
  // Darker than the parchment beside it, which makes the slot look hollow.
  pad.fill(circle(46, 45, 31), radialGradient(40, 38, 40, shade(kParchment, -0.1f), shade(kParchment, -0.35f)));
  out.save(pad, "interface/ach_pad.tga", Format::Tga32TopDown, Alpha::None);
}

void sparkle(ArtWriter& out) {
  Canvas strip = drawStrip(120, 120, 8, [](Canvas& c, int f, float top) {
    // Over the eight frames grow goes from 10 to 52 and alpha from 255 down to 59, so the burst
    // spreads while it fades. More frames would need a smaller step: after the tenth, alpha falls
    // below zero and no longer fits a byte.
    const float grow = 10 + f * 6.0f, alpha = 255 - f * 28.0f;
    for (int k = 0; k < 6; ++k) {
      // Six stars 60 degrees apart; the whole ring turns by 0.2 radians a frame.
      const float a = k * kPi / 3 + f * 0.2f;
      c.fill(star(60 + std::cos(a) * grow * 1.6f, top + 60 + std::sin(a) * grow * 1.6f, 4, 9, 3),
             solid(rgb(255, 240, 150, std::uint8_t(alpha))));
    }
    // The glow in the middle has half of grow as its radius and 60 percent of the stars' alpha, so
    // it stays fainter than they are.
    c.fill(circle(60, top + 60, grow * 0.5f), solid(rgb(255, 250, 210, std::uint8_t(alpha * 0.6f))), 6.0f);
  });
  saveAnimationPicture(out, strip, "quest_sparkle");
}

}  // namespace

void drawQuestWindows(ArtWriter& out) {
  for (const StyleLook& s : kStyles) frameStyle(out, s);
  achievementPad(out);
  save(out, mapPiece(true), "map_left");
  save(out, mapPiece(false), "map_right");
  Canvas seam(12, 240);
  // Fourteen dashes of 8 pixels with gaps of 8, at y = 8 to 224. The seam is as tall as the map
  // halves, 240, and has the red of their drawn line.
  for (float y = 8; y < 232; y += 16) seam.fill(segment({6, y}, {6, y + 8}, 3), solid(rgb(150, 40, 30)));
  save(out, seam, "map_seam");
  save(out, scheme(true), "scheme_baloon");
  save(out, scheme(false), "scheme_sledge");
  // Three keys of one shape, told apart by their metal.
  save(out, key(rgb(200, 160, 60)), "key1");
  save(out, key(rgb(170, 180, 196)), "key2");
  save(out, key(rgb(190, 110, 70)), "key3");
  save(out, harvest(), "pick");
  save(out, figure(false), "figure_man");
  save(out, figure(true), "figure_shaman");
  save(out, cloud(), "cloud");
  save(out, snake(false), "snake1");
  save(out, snake(true), "snake2");
  save(out, grass(), "grass");
  save(out, bridge(), "bridge");
  save(out, sign(true), "plus");
  save(out, sign(false), "equal");
  sparkle(out);
  statistics(out);
}
