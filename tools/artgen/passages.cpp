// Pictures of the passages and vehicles: the boat, the broken and the mended path patch, the
// cave mouth, the ship's stages and its departure, the sledge waiting and sliding, and the
// balloon's launch (anim/passage_*.tga, anim/vehicle_*.tga).
#include <cmath>
#include <functional>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

const Colour kInk = rgb(40, 28, 18);
const Colour kPlank = rgb(160, 112, 64);
const Colour kRock = rgb(120, 116, 108);
const Colour kSail = rgb(240, 232, 210);

// Adds the folder and the extension, so callers pass the bare picture name.
void save(ArtWriter& out, const Canvas& c, const std::string& name) {
  out.save(c, "anim/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

// Stacks the frames from top to bottom on one canvas and tells draw where its frame begins: frame
// 2 of a 32 pixel high strip gets top = 64. Draw has to add top to every y and keep within h rows,
// or it paints into the neighbouring frame.
Canvas strip(int w, int h, int frames, const std::function<void(Canvas&, int f, float top)>& draw) {
  Canvas c(w, h * frames);
  for (int f = 0; f < frames; ++f) draw(c, f, static_cast<float>(h * f));
  return c;
}

// A trapezoid whose deck is 2 * half wide and whose bottom, on the water line, is 70 percent of
// that. The boat's half of 24 gives a deck from 4 to 52 and a bottom from 11.2 to 44.8.
void Hull(Canvas& c, float cx, float waterY, float half, float depth) {
  const Shape hull = polygon({{cx - half, waterY - depth}, {cx + half, waterY - depth}, {cx + half * 0.7f, waterY},
                              {cx - half * 0.7f, waterY}});
  c.fill(grow(hull, 1.2f), solid(kInk));
  c.fill(hull, verticalGradient(waterY - depth, kPlank, waterY, shade(kPlank, -0.4f)));
}

void Boat(ArtWriter& out) {
  save(out, strip(56, 32, 4, [](Canvas& c, int f, float top) {
    // The boat sits one pixel lower in the two middle frames, which makes a loop of up, down,
    // down, up. The water shadow below leaves bob out and so stays still.
    const float bob = (f == 1 || f == 2) ? 1.0f : 0.0f;
    c.fill(ellipse(28, top + 26, 26, 4), solid(rgb(30, 60, 110, 90)), 2.0f);
    Hull(c, 28, top + 24 + bob, 24, 9);
    c.fill(segment({40, top + 14 + bob}, {52, top + 4 + bob}, 1.5f), solid(shade(kPlank, -0.3f)));
  }), "passage_boat");
}

// A row of planks, some missing when broken.
void Patch(ArtWriter& out, bool broken) {
  Canvas c(64, 32);
  c.fill(roundedRect(2, 10, 62, 22, 2), solid(rgb(0, 0, 0, 50)), 2.0f);
  for (int i = 0; i < 7; ++i) {
    // Planks 0, 1, 4 and 6 remain, leaving one wide hole and one narrow one. The position depends
    // on i, so the rest do not close up.
    if (broken && (i == 2 || i == 3 || i == 5)) continue;
    const float x = 4.0f + i * 8.3f;
    // The left edge moves by tilt and the right edge by its opposite, which skews the plank. Even
    // and odd planks lean opposite ways; the mended patch has them all straight.
    const float tilt = broken ? (i % 2 == 0 ? 2.0f : -2.0f) : 0.0f;
    const Shape plank = polygon({{x, 8 + tilt}, {x + 7, 8 - tilt}, {x + 7, 24 - tilt}, {x, 24 + tilt}});
    c.fill(grow(plank, 0.8f), solid(kInk));
    c.fill(plank, verticalGradient(8, kPlank, 24, shade(kPlank, -0.3f)));
  }
  // Two rails hold the mended planks together. They are drawn after the planks to lie on top of
  // them.
  for (float y : {11.0f, 21.0f}) {
    if (!broken) c.fill(segment({3, y}, {61, y}, 1.2f), solid(shade(kPlank, -0.5f)));
  }
  save(out, c, broken ? "passage_patch_broken" : "passage_patch");
}

void Cave(ArtWriter& out) {
  Canvas c(96, 72);
  const Shape rock = polygon({{4, 70}, {10, 30}, {30, 8}, {60, 4}, {84, 20}, {92, 70}});
  c.fill(grow(rock, 1.5f), solid(kInk));
  c.fill(rock, verticalGradient(4, shade(kRock, 0.2f), 70, shade(kRock, -0.3f)));
  c.fill(ellipse(48, 58, 22, 20), solid(rgb(16, 12, 10)));
  // The ellipse narrows again below its centre at y = 58, so this box of the same colour fills in
  // the lower half and gives the mouth a flat floor.
  c.fill(roundedRect(24, 58, 72, 70, 1), solid(rgb(16, 12, 10)));
  save(out, c, "passage_cave");
}

// The ship's hull, then its mast, then its sail: stage s shows s parts.
void ShipStage(Canvas& c, int stage, float top, float lean) {
  // The tests below add up: stage 0 draws the hull, 1 adds the mast, 2 the sail and 3 the pennant.
  // Lean moves the masthead, while the mast's foot stays at x = 48 on the hull.
  const float water = top + 70;
  if (stage >= 0) Hull(c, 48, water, 40, 16);
  if (stage >= 1) c.fill(segment({48, water - 16}, {48 + lean, water - 62}, 2.5f), solid(shade(kPlank, -0.3f)));
  if (stage >= 2) {
    // The top corner takes the full lean, the outer one half of it and the lower one none, so the
    // sail bends with the mast. At a lean of 10 the corners are at x = 60, 85 and 50.
    const Shape sail = polygon({{50 + lean, water - 60}, {80 + lean * 0.5f, water - 24}, {50, water - 20}});
    c.fill(grow(sail, 1.0f), solid(kInk));
    c.fill(sail, solid(kSail));
  }
  if (stage >= 3) c.fill(polygon({{48 + lean, water - 62}, {60 + lean, water - 58}, {48 + lean, water - 54}}),
                         solid(rgb(200, 50, 40)));
}

void Ship(ArtWriter& out) {
  // Four separate pictures, vehicle_ship0 to vehicle_ship3, for the stages of building.
  for (int stage = 0; stage <= 3; ++stage) {
    Canvas c(96, 80);
    ShipStage(c, stage, 0, 0);
    save(out, c, "vehicle_ship" + std::to_string(stage));
  }
  // The departure uses the finished ship and leans the mast 2 pixels further each frame, from 0 to
  // 10.
  save(out, strip(96, 80, 6, [](Canvas& c, int f, float top) { ShipStage(c, 3, top, 2.0f * f); }),
       "vehicle_ship_departure");
}

// Everything hangs on y, so lift raises runner and seat together. Without lift the runner lies at
// 28 in the frame and its front curls up to 22.
void SledgeBody(Canvas& c, float top, float lift) {
  const float y = top + 24 - lift;
  c.fill(segment({6, y + 4}, {40, y + 4}, 2), solid(kInk));
  c.fill(segment({40, y + 4}, {44, y - 2}, 2), solid(kInk));
  c.fill(roundedRect(8, y - 10, 38, y, 2), solid(rgb(170, 60, 50)));
  c.stroke(roundedRect(8, y - 10, 38, y, 2), 1.2f, solid(kInk));
}

void Sledge(ArtWriter& out) {
  // The moving sledge hops by 2 pixels on every second frame.
  save(out, strip(48, 32, 4, [](Canvas& c, int f, float top) { SledgeBody(c, top, f % 2 == 0 ? 0.0f : 2.0f); }),
       "vehicle_sledge_departure");
  // Here the body stands still and just the snow streak under it changes, its right end going from
  // 10 to 14.
  save(out, strip(48, 32, 2, [](Canvas& c, int f, float top) {
    SledgeBody(c, top, 0);
    c.fill(segment({2, top + 30}, {10 + 4.0f * f, top + 30}, 1.5f), solid(rgb(250, 250, 255, 200)));
  }), "vehicle_sledge");
}

// The balloon filling (0), lifting off its basket's ropes (1), and afloat (2).
void Baloon(ArtWriter& out) {
  for (int phase = 0; phase <= 2; ++phase) {
    save(out, strip(72, 112, 4, [phase](Canvas& c, int f, float top) {
      // While filling, the balloon grows through 0.4, 0.55, 0.7 and 0.85 of full size; the other
      // two phases show it full.
      const float fill = phase == 0 ? 0.4f + 0.15f * f : 1.0f;
      // Lift-off climbs 1 pixel a frame and floating 2. The highest lift is 6, which puts the top
      // of the full envelope one pixel below the frame's edge, so a larger lift would need a
      // taller frame.
      const float lift = phase == 2 ? 2.0f * f : (phase == 1 ? 1.0f * f : 0.0f);
      const float cx = 36, cy = top + 40 - lift;
      const float r = 30 * fill;
      // A part-filled envelope is centred lower, by 24 pixels times the missing share: at 0.4 the
      // radius is 12 and the centre drops by 14.4. It thus seems to rise from the basket as it
      // fills.
      c.fill(ellipse(cx, cy + (1 - fill) * 24, r, r * 1.1f), radialGradient(cx - 8, cy - 10, r * 1.4f, rgb(250, 210, 120),
                                                                              rgb(200, 70, 50)));
      c.stroke(ellipse(cx, cy + (1 - fill) * 24, r, r * 1.1f), 1.2f, solid(kInk));
      const float basket = top + 96 - lift;
      // Both rope ends contain the same lift, so the ropes keep their length while the balloon
      // climbs.
      for (float x : {-8.0f, 8.0f}) c.fill(segment({cx + x, cy + r * 0.9f}, {cx + x * 0.8f, basket}, 1), solid(kInk));
      c.fill(roundedRect(cx - 10, basket, cx + 10, basket + 12, 2), solid(kPlank));
      // The mooring rope's ground end ignores the lift and its other end follows the basket, so it
      // stretches as the balloon rises.
      if (phase == 1) c.fill(segment({cx - 20, top + 110}, {cx - 10, basket + 10}, 1), solid(kInk));
    }), "vehicle_baloon" + std::to_string(phase));
  }
}

}  // namespace

void drawPassages(ArtWriter& out) {
  Boat(out);
  Patch(out, true);
  Patch(out, false);
  Cave(out);
  Ship(out);
  Sledge(out);
  Baloon(out);
}
