// Pictures of the in-level interface and of the markers over map objects: the resource bar's
// slab and corner with its resource icons, the task pads, dots and task icons, the clock plate,
// the screen edges, the menu button, the start banner, the build menu's building pictures,
// buttons, arrows, marker and glow (data/interface/hud_*, task_*, build_*), and the upgrade
// button with its stars, the barn's worker head and the focus frames (data/anim/).
#include <cmath>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

constexpr float kPi = 3.14159265f;
const Colour kInk = rgb(52, 32, 14);
const Colour kWood = rgb(164, 112, 62);
const Colour kParchment = rgb(246, 232, 196);

// Pictures saved here get the interface folder, the TGA ending and top-down rows; those for the
// animation folder go through saveAnimationPicture instead.
void save(ArtWriter& out, const Canvas& c, const std::string& name) {
  out.save(c, "interface/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

// A wooden plate with a parchment face, w x h.
void plate(Canvas& c, float x0, float y0, float x1, float y1, float radius) {
  // Three nested shapes, painted from the outside in: a 2 pixel ink rim, 4 pixels of wood, then
  // parchment. The innermost radius is the given one less 3, so the radius has to be larger than
  // that.
  c.fill(roundedRect(x0, y0, x1, y1, radius), solid(kInk));
  c.fill(roundedRect(x0 + 2, y0 + 2, x1 - 2, y1 - 2, radius - 1),
         verticalGradient(y0, shade(kWood, 0.2f), y1, shade(kWood, -0.25f)));
  c.fill(roundedRect(x0 + 6, y0 + 6, x1 - 6, y1 - 6, radius - 3),
         verticalGradient(y0, kParchment, y1, shade(kParchment, -0.12f)));
}

// The bar's middle tile and its end piece (the corner is drawn facing right; the bar mirrors it
// for the left end).
void resourceSlab(ArtWriter& out) {
  Canvas slab(64, 48);
  // The shapes run 4 pixels past both sides, so their soft ends fall outside the canvas and
  // repeated tiles join without a seam. The bands end at y 46, 44 and 40, and the corner repeats
  // these heights so that the two line up.
  slab.fill(roundedRect(-4, 0, 68, 46, 0), solid(kInk));
  slab.fill(roundedRect(-4, 2, 68, 44, 0), verticalGradient(2, shade(kWood, 0.25f), 44, shade(kWood, -0.3f)));
  slab.fill(roundedRect(-4, 6, 68, 40, 0), verticalGradient(6, kParchment, 40, shade(kParchment, -0.15f)));
  save(out, slab, "hud_slab");
  Canvas corner(16, 48);
  // Starting at -12 with a radius of at most 10 keeps the left roundings off the canvas. That side
  // stays straight and meets the slab, while the right side shows the curve.
  corner.fill(roundedRect(-12, 0, 15, 46, 10), solid(kInk));
  corner.fill(roundedRect(-12, 2, 13, 44, 9), verticalGradient(2, shade(kWood, 0.25f), 44, shade(kWood, -0.3f)));
  corner.fill(roundedRect(-12, 6, 8, 40, 6), verticalGradient(6, kParchment, 40, shade(kParchment, -0.15f)));
  save(out, corner, "hud_corner");
}

// One 32 x 32 token per resource, in resource order, for the bar and the build menu's prices.
void resourceTokens(ArtWriter& out) {
  // The index selects both the drawing and its name, so the token names must keep the order
  // drawResourceToken uses and have at least 12 entries.
  for (int r = 0; r < 12; ++r) save(out, drawResourceToken(r, 32), std::string("hud_res_") + kResourceTokenNames[r]);
}

// The pads behind three task panels each, and the head piece at their left end.
void taskPads(ArtWriter& out) {
  Canvas pad(180, 212);
  // The top lies 10 pixels above the canvas, beyond the corner radius, so the pad has no upper rim
  // and seems to hang from the edge above it.
  pad.fill(roundedRect(0, -10, 180, 211, 6), solid(kInk));
  pad.fill(roundedRect(2, -10, 178, 209, 5), verticalGradient(0, shade(kWood, 0.15f), 212, shade(kWood, -0.3f)));
  pad.fill(roundedRect(6, -10, 174, 204, 4), verticalGradient(0, kParchment, 212, shade(kParchment, -0.15f)));
  for (int row = 1; row < 3; ++row) {
    // The lines fall at y 72 and 138, dividing the parchment from 6 to 204 into three panels of 66
    // pixels.
    const float y = 6 + row * 66.0f;
    pad.fill(segment({14, y}, {166, y}, 1.2f), solid(shade(kParchment, -0.35f)));
  }
  save(out, pad, "task_pad");
  Canvas head(24, 212);
  // The shapes run past the right side of the 24 pixel canvas, so no ink rim is drawn where the
  // pad continues.
  head.fill(roundedRect(0, -10, 30, 211, 10), solid(kInk));
  head.fill(roundedRect(2, -10, 30, 209, 9), verticalGradient(0, shade(kWood, 0.3f), 212, shade(kWood, -0.35f)));
  // Draws four studs, at y 24, 68, 112 and 156; the next would be at 200, where the loop stops.
  for (float y = 24; y < 200; y += 44) head.fill(circle(12, y, 4), solid(shade(kWood, -0.5f)));
  save(out, head, "task_pad_head");
}

void taskDots(ArtWriter& out) {
  struct Dot {
    const char* name;
    Colour colour;
  } dots[] = {{"task_dot_red", rgb(220, 50, 40)}, {"task_dot_green", rgb(60, 190, 60)}};
  for (const Dot& d : dots) {
    Canvas c(14, 14);
    // A darker disc one pixel larger than the face forms the rim. The face's gradient is centred
    // up and to the left, which makes the dot look round and lit from there.
    c.fill(circle(7, 7, 6.5f), solid(shade(d.colour, -0.5f)));
    c.fill(circle(7, 7, 5.5f), radialGradient(5, 4, 8, shade(d.colour, 0.5f), d.colour));
    save(out, c, d.name);
  }
  // Just a stroke, so the middle stays transparent.
  Canvas ring(18, 18);
  ring.stroke(circle(9, 9, 7.5f), 2.5f, solid(kInk));
  save(out, ring, "task_dot_empty");
}

// The icons of the nine task kinds (and of removing an obstacle), 32 x 32.
void taskIcons(ArtWriter& out) {
  // Paints the tile that the icons share: a dark shade of the colour showing as a 2 pixel rim, and
  // a face that is lighter at the top. It has to come first on each canvas, as it would cover a
  // symbol drawn earlier.
  const auto base = [](Canvas& c, Colour colour) {
    c.fill(roundedRect(1, 1, 31, 31, 7), solid(shade(colour, -0.55f)));
    c.fill(roundedRect(3, 3, 29, 29, 6), verticalGradient(3, shade(colour, 0.4f), 29, colour));
  };
  Canvas collect(32, 32);
  base(collect, rgb(200, 160, 80));
  collect.fill(polygon({{8, 14}, {24, 14}, {22, 26}, {10, 26}}), solid(rgb(120, 80, 40)));
  // The two segments meet at (16, 7) above the basket and form its handle.
  collect.fill(segment({10, 14}, {16, 7}, 2), solid(kInk));
  collect.fill(segment({22, 14}, {16, 7}, 2), solid(kInk));
  save(out, collect, "task_collect");
  Canvas repair(32, 32);
  base(repair, rgb(120, 150, 200));
  repair.fill(segment({9, 23}, {21, 11}, 4), solid(rgb(120, 80, 40)));
  // The head is painted after the handle and covers its upper end.
  repair.fill(roundedRect(17, 6, 27, 13, 2), solid(rgb(90, 90, 100)));
  save(out, repair, "task_repair");
  Canvas build(32, 32);
  base(build, rgb(180, 120, 70));
  build.fill(polygon({{6, 16}, {16, 7}, {26, 16}}), solid(rgb(150, 50, 40)));
  build.fill(roundedRect(9, 16, 23, 26, 1), solid(kParchment));
  build.fill(roundedRect(14, 19, 18, 26, 1), solid(kInk));
  save(out, build, "task_build");
  Canvas pick(32, 32);
  base(pick, rgb(140, 200, 110));
  pick.fill(star(16, 16, 4, 10, 4), solid(rgb(255, 250, 200)));
  save(out, pick, "task_pick");
  Canvas remove(32, 32);
  base(remove, rgb(150, 140, 130));
  remove.fill(ellipse(16, 19, 10, 7), solid(rgb(110, 100, 95)));
  // The red stroke comes last so that it crosses out the stone beneath it.
  remove.fill(segment({9, 9}, {23, 23}, 3), solid(rgb(200, 40, 30)));
  save(out, remove, "task_remove");
  Canvas fire(32, 32);
  base(fire, rgb(230, 120, 50));
  fire.fill(polygon({{10, 26}, {12, 14}, {16, 6}, {20, 14}, {22, 26}}), verticalGradient(6, rgb(255, 230, 100), 26, rgb(230, 70, 20)));
  save(out, fire, "task_fire");
  Canvas baloon(32, 32);
  base(baloon, rgb(130, 190, 230));
  baloon.fill(circle(16, 12, 8), solid(rgb(220, 70, 60)));
  baloon.fill(roundedRect(12, 22, 20, 27, 1), solid(rgb(140, 90, 40)));
  // The ropes start inside the envelope and end at y 22, the top of the basket, so no gap shows at
  // either end.
  baloon.fill(segment({11, 16}, {13, 22}, 1), solid(kInk));
  baloon.fill(segment({21, 16}, {19, 22}, 1), solid(kInk));
  save(out, baloon, "task_baloon");
  Canvas sledge(32, 32);
  base(sledge, rgb(210, 225, 240));
  sledge.fill(roundedRect(7, 14, 25, 19, 2), solid(rgb(150, 100, 50)));
  sledge.fill(segment({5, 23}, {27, 23}, 2), solid(kInk));
  // The two legs fill the space from the seat's lower edge at y 19 to the runner at 23.
  sledge.fill(segment({10, 19}, {10, 23}, 2), solid(kInk));
  sledge.fill(segment({22, 19}, {22, 23}, 2), solid(kInk));
  save(out, sledge, "task_sledge");
  Canvas warm(32, 32);
  base(warm, rgb(170, 210, 240));
  warm.fill(circle(16, 13, 6), solid(rgb(238, 196, 150)));
  warm.fill(roundedRect(10, 19, 22, 27, 3), solid(rgb(70, 120, 200)));
  warm.fill(star(25, 8, 6, 4, 1.5f), solid(rgb(255, 255, 255)));
  save(out, warm, "task_warm");
  Canvas ship(32, 32);
  base(ship, rgb(90, 150, 210));
  ship.fill(polygon({{5, 19}, {27, 19}, {23, 26}, {9, 26}}), solid(rgb(140, 90, 40)));
  ship.fill(polygon({{16, 5}, {16, 18}, {25, 18}}), solid(kParchment));
  // The mast runs along the sail's straight edge at x 16, and is drawn after it to stay visible at
  // full width.
  ship.fill(segment({16, 5}, {16, 19}, 1.5f), solid(kInk));
  save(out, ship, "task_ship");
}

// The plate under the clock, the corner ornaments and the thin screen edges.
void edges(ArtWriter& out) {
  Canvas clock(200, 76);
  // With the top at -12 and a radius of 12, the outer roundings end at y 0, so the plate's sides
  // meet the canvas's top edge straight.
  plate(clock, 0, -12, 200, 74, 12);
  save(out, clock, "hud_clock");
  Canvas corner(24, 24);
  corner.fill(circle(12, 12, 11), solid(kInk));
  corner.fill(circle(12, 12, 8), radialGradient(9, 9, 12, shade(kWood, 0.4f), kWood));
  save(out, corner, "hud_edge_corner");
  Canvas horizontal(32, 6);
  // Overshoots both ends by 2 pixels so that the strip can repeat without soft joints. The colour
  // changes only across the strip, not along it.
  horizontal.fill(roundedRect(-2, 0, 34, 6, 0), verticalGradient(0, shade(kWood, 0.2f), 6, shade(kWood, -0.4f)));
  save(out, horizontal, "hud_edge_h");
  Canvas vertical(6, 32);
  // One flat colour, so this strip also repeats along its length.
  vertical.fill(roundedRect(0, -2, 6, 34, 0), solid(shade(kWood, -0.1f)));
  save(out, vertical, "hud_edge_v");
}

// The menu button and the buy button in the four widget states, and the start banner.
void buttons(ArtWriter& out) {
  // Brightness change per widget state, added to the shades of the button faces. The entries must
  // stay in the order of kStateWords, because the same index names the file. Entry 2, for example,
  // raises the menu button's top shade from 0.35 to 0.6 and its bottom shade from -0.2 to 0.05.
  const float lift[4] = {-0.45f, 0.0f, 0.25f, -0.15f};
  for (int s = 0; s < 4; ++s) {
    Canvas menu(104, 34);
    menu.fill(roundedRect(0, 0, 104, 34, 9), solid(kInk));
    menu.fill(roundedRect(2, 2, 102, 32, 8), verticalGradient(2, shade(kWood, 0.35f + lift[s]), 32, shade(kWood, lift[s] - 0.2f)));
    save(out, menu, std::string("hud_menu_") + kStateWords[s]);
    Canvas buy(96, 30);
    // The kIgnore state replaces the green with grey besides taking its brightness change, so the
    // buy button differs there in hue as well.
    const Colour green = s == kIgnore ? rgb(130, 130, 130) : rgb(80, 170, 60);
    buy.fill(roundedRect(0, 0, 96, 30, 8), solid(shade(green, -0.6f)));
    buy.fill(roundedRect(2, 2, 94, 28, 7), verticalGradient(2, shade(green, 0.35f + lift[s]), 28, shade(green, lift[s] - 0.2f)));
    save(out, buy, std::string("build_buy_") + kStateWords[s]);
    Canvas up(32, 22);
    up.fill(polygon({{16, 1}, {31, 21}, {1, 21}}), solid(kInk));
    up.fill(polygon({{16, 5}, {27, 19}, {5, 19}}), solid(shade(kWood, 0.3f + lift[s])));
    save(out, up, std::string("build_up_") + kStateWords[s]);
    Canvas down(32, 22);
    // The up arrow mirrored about the middle of the 22 pixel canvas: each y becomes 22 - y, so the
    // tip moves from 1 to 21 and the inner one from 5 to 17.
    down.fill(polygon({{16, 21}, {31, 1}, {1, 1}}), solid(kInk));
    down.fill(polygon({{16, 17}, {27, 3}, {5, 3}}), solid(shade(kWood, 0.3f + lift[s])));
    save(out, down, std::string("build_down_") + kStateWords[s]);
    Canvas close(28, 28);
    close.fill(circle(14, 14, 13), solid(kInk));
    close.fill(circle(14, 14, 11), solid(shade(rgb(200, 70, 50), lift[s])));
    // The cross keeps the same parchment colour in all four states; just the disc behind it
    // changes.
    close.fill(segment({9, 9}, {19, 19}, 3), solid(kParchment));
    close.fill(segment({19, 9}, {9, 19}, 3), solid(kParchment));
    save(out, close, std::string("build_close_") + kStateWords[s]);
  }
  Canvas banner(400, 52);
  plate(banner, 0, 0, 400, 52, 14);
  save(out, banner, "hud_start_banner");
}

// The building kinds' pictures of the build menu: a house in the kind's colours with its sign.
void buildingPictures(ArtWriter& out) {
  // The name becomes part of the file name, and the sign selects a case in the switch below, so a
  // new sign needs both a number here and a case there.
  struct Kind {
    const char* name;
    Colour wall, roof;
    int sign;  // 0 log, 1 drop, 2 stone, 3 star, 4 disc
  } kinds[] = {{"sawMill", rgb(150, 110, 70), rgb(70, 90, 60), 0},   {"waterTower", rgb(120, 130, 150), rgb(60, 80, 120), 1},
               {"quarry", rgb(160, 160, 160), rgb(90, 90, 100), 2},   {"beeGarden", rgb(230, 190, 80), rgb(150, 90, 30), 3},
               {"cottonFarm", rgb(240, 240, 230), rgb(120, 140, 90), 4}, {"grainFarm", rgb(230, 200, 110), rgb(160, 70, 40), 3},
               {"cowFarm", rgb(200, 90, 70), rgb(110, 60, 40), 4},     {"factory", rgb(140, 120, 110), rgb(60, 60, 70), 2},
               {"weavery", rgb(200, 120, 160), rgb(110, 60, 90), 4},   {"goatFarm", rgb(190, 160, 120), rgb(100, 80, 50), 4},
               {"sheepFarm", rgb(235, 230, 220), rgb(90, 110, 140), 3}};
  for (const Kind& k : kinds) {
    Canvas c(80, 72);
    // The shadow is painted first, so the walls cover its upper half and it shows at the foot of
    // the house.
    c.fill(ellipse(40, 66, 34, 5), solid(rgb(0, 0, 0, 70)), 3.0f);
    c.fill(roundedRect(12, 30, 68, 66, 2), verticalGradient(30, k.wall, 66, shade(k.wall, -0.35f)));
    c.stroke(roundedRect(12, 30, 68, 66, 2), 1.5f, solid(kInk));
    // The roof follows the walls and reaches y 32, 2 pixels below their top, which hides the upper
    // line of the wall's stroke.
    c.fill(grow(polygon({{4, 32}, {40, 6}, {76, 32}}), 1.5f), solid(kInk));
    c.fill(polygon({{4, 32}, {40, 6}, {76, 32}}), verticalGradient(6, shade(k.roof, 0.3f), 32, shade(k.roof, -0.2f)));
    // The door takes x 34 to 46 and leaves the wall to its left, around x 24, free for the sign.
    c.fill(roundedRect(34, 48, 46, 66, 1), solid(kInk));
    // Derived from the wall's own colour, so the mark stands out on light and dark walls alike.
    const Colour mark = shade(k.wall, -0.55f);
    switch (k.sign) {
      case 0: c.fill(segment({18, 40}, {30, 40}, 5), solid(mark)); break;
      case 1: c.fill(circle(24, 42, 5), solid(rgb(80, 150, 240))); break;
      case 2: c.fill(ellipse(24, 42, 7, 5), solid(rgb(110, 110, 120))); break;
      case 3: c.fill(star(24, 41, 5, 7, 3), solid(mark)); break;
      // Takes sign 4 and also any number without a case of its own.
      default: c.fill(circle(24, 41, 5), solid(mark)); break;
    }
    save(out, c, std::string("build_") + k.name);
  }
  Canvas pad(80, 72);
  pad.fill(roundedRect(0, 0, 80, 72, 6), solid(rgb(60, 60, 60, 120)));
  // Diagonal hatching from the bottom edge to the top edge. As each line moves 72 pixels to the
  // right on its way up, the first has to start at -72 to reach the top left corner; the last
  // starts at 72.
  for (float x = -72; x < 80; x += 12) pad.fill(segment({x, 72}, {x + 72, 0}, 2), solid(rgb(30, 30, 30, 90)));
  save(out, pad, "build_disabled");
  Canvas marker(40, 40);
  marker.fill(grow(star(20, 20, 5, 18, 8), 1.5f), solid(kInk));
  marker.fill(star(20, 20, 5, 18, 8), radialGradient(16, 14, 22, rgb(255, 250, 170), rgb(240, 170, 30)));
  save(out, marker, "build_marker");
  Canvas glow(128, 56);
  glow.fill(ellipse(64, 28, 62, 26), radialGradient(64, 28, 62, rgb(255, 230, 120, 200), rgb(255, 160, 40, 0)), 8.0f);
  save(out, glow, "build_glow");
}

// The upgrade button: the level star, the button's six looks and its focus glow.
void upgradeButton(ArtWriter& out) {
  Canvas starPicture(14, 14);
  starPicture.fill(grow(star(7, 7.5f, 5, 6.5f, 3), 1.0f), solid(kInk));
  starPicture.fill(star(7, 7.5f, 5, 6.5f, 3), solid(rgb(255, 215, 60)));
  saveAnimationPicture(out, starPicture, "up_star");
  // Three pairs of looks, normal and pressed. A pressed look has a darker colour and a drop of 1
  // pixel.
  struct Look {
    const char* name;
    Colour colour;
    float drop;
  } looks[] = {{"up_button", rgb(90, 160, 230), 0},          {"up_button_press", rgb(70, 130, 200), 1},
               {"up_button_ready", rgb(90, 210, 90), 0},     {"up_button_ready_press", rgb(70, 170, 70), 1},
               {"up_button_locked", rgb(170, 170, 170), 0},  {"up_button_locked_press", rgb(140, 140, 140), 1}};
  for (const Look& l : looks) {
    Canvas c(28, 28);
    c.fill(circle(14, 14, 13), solid(shade(l.colour, -0.6f)));
    // The drop moves the face and the arrow but not the dark disc behind them, so the rim becomes
    // thinner below and thicker above, and the button looks pushed in. The light's centre stays
    // where it is.
    c.fill(circle(14, 14 + l.drop, 11), radialGradient(11, 10, 16, shade(l.colour, 0.45f), l.colour));
    // An arrow pointing up: the head spans y 6 to 15 and the shaft, 6 pixels wide, goes on to 21,
    // all shifted by the drop.
    c.fill(polygon({{14, 6 + l.drop}, {21, 15 + l.drop}, {17, 15 + l.drop}, {17, 21 + l.drop}, {11, 21 + l.drop},
                    {11, 15 + l.drop}, {7, 15 + l.drop}}),
           solid(rgb(255, 255, 255)));
    saveAnimationPicture(out, c, l.name);
  }
  Canvas glow(28, 28);
  // The canvas has the button's size, and the gradient reaches alpha 0 at radius 14, exactly at
  // its edges, so the glow is not cut off.
  glow.fill(circle(14, 14, 14), radialGradient(14, 14, 14, rgb(255, 255, 200, 160), rgb(255, 220, 120, 0)), 3.0f);
  saveAnimationPicture(out, glow, "up_button_glow");
}

// A worker's head for the row over the barn.
void barnHead(ArtWriter& out) {
  Canvas c(16, 16);
  c.fill(circle(8, 9, 6.5f), solid(kInk));
  c.fill(circle(8, 9, 5.5f), solid(rgb(238, 196, 150)));
  // The hair is what is left of one circle after taking away an equal one 3.5 pixels lower: a
  // crescent thickest at the crown and thinning towards the sides.
  c.fill(subtract(circle(8, 7.5f, 6), circle(8, 11, 6)), solid(rgb(120, 70, 30)));
  // A single eye right of the middle makes the head look to the right.
  c.fill(circle(10, 9, 0.9f), solid(kInk));
  saveAnimationPicture(out, c, "barn_head");
}

// The focus frames by operation status (free, waiting, refused): a bracket 12 x 64 for the
// building frame and a ring 56 x 56 for the small one.
void focusFrames(ArtWriter& out) {
  struct Status {
    const char* name;
    Colour colour;
  } statuses[] = {{"free", rgb(90, 230, 90)}, {"wait", rgb(250, 210, 60)}, {"refused", rgb(240, 70, 50)}};
  for (const Status& s : statuses) {
    Canvas bracket(12, 64);
    // The inner rectangle is shifted right, so subtracting it leaves a bar 4 pixels thick at the
    // left, top and bottom, open on the right. Both rectangles reach past the 12 pixel canvas,
    // which cuts the arms off short.
    const Shape arc = subtract(roundedRect(0, 0, 24, 64, 10), roundedRect(4, 4, 28, 60, 7));
    // A translucent dark copy, one pixel larger, sets the coloured bracket off from whatever lies
    // behind it.
    bracket.fill(grow(arc, 1.0f), solid(rgb(0, 0, 0, 140)));
    bracket.fill(arc, solid(s.colour));
    saveAnimationPicture(out, bracket, std::string("focus_") + s.name);
    Canvas ring(56, 56);
    // The dark stroke is 2 pixels wider than the coloured one on the same circle, so it borders it
    // by a pixel on either side.
    ring.stroke(circle(28, 28, 24), 5.0f, solid(rgb(0, 0, 0, 120)));
    ring.stroke(circle(28, 28, 24), 3.0f, solid(s.colour));
    for (int i = 0; i < 4; ++i) {
      // Places the four beads on the diagonals, at 45, 135, 225 and 315 degrees; the first lands
      // near (45, 45).
      const float a = kPi / 4 + i * kPi / 2;
      ring.fill(circle(28 + 24 * std::cos(a), 28 + 24 * std::sin(a), 3.5f), solid(s.colour));
    }
    saveAnimationPicture(out, ring, std::string("focus_small_") + s.name);
  }
}

}  // namespace

// None of these steps uses a picture made by another: each paints its own canvases and hands them
// to the writer.
void drawInterface(ArtWriter& out) {
  resourceSlab(out);
  resourceTokens(out);
  taskPads(out);
  taskDots(out);
  taskIcons(out);
  edges(out);
  buttons(out);
  buildingPictures(out);
  upgradeButton(out);
  barnHead(out);
  focusFrames(out);
}
