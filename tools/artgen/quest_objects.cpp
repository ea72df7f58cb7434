// Pictures of the quest objects: the stone well with its water and rim, the trader's striped
// tent with its two waves, the glowing lava pool and its steam, and the shaman in his feathered
// mask raising his staff (data/anim/quest_*.tga); and the third lesson's meadow split by a rock
// ridge with two gaps (data/anim/lesson3_ground.png).
#include <cmath>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

constexpr float kPi = 3.14159265f;
const Colour kInk = rgb(35, 25, 20);

// Three pictures of the same size, drawn around the same centre so that they can be laid over each
// other: the well with its dark shaft, the water and the rim. Moving one of them means moving all
// three.
void wellPictures(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(48, 40, 1, [](Canvas& c, int, float top) {
         c.fill(ellipse(24, top + 30, 22, 8), solid(rgb(0, 0, 0, 60)), 2.0f);
         c.fill(grow(ellipse(24, top + 24, 19, 10), 1.5f), solid(kInk));
         c.fill(ellipse(24, top + 24, 19, 10), verticalGradient(top + 14, rgb(170, 165, 150), top + 34, rgb(95, 90, 80)));
         c.fill(ellipse(24, top + 21, 13, 6), solid(rgb(60, 45, 35)));
       }),
       "quest_well");
  saveAnimationPicture(out, drawStrip(48, 40, 1, [](Canvas& c, int, float top) {
         c.fill(ellipse(24, top + 21, 12, 5), verticalGradient(top + 16, rgb(120, 190, 240), top + 26, rgb(40, 100, 180)));
       }),
       "quest_well_water");
  saveAnimationPicture(out, drawStrip(48, 40, 1, [](Canvas& c, int, float top) {
         // The ring's hole has exactly the water's radii, 12 and 5, so the rim borders the water
         // without covering it.
         c.fill(subtract(ellipse(24, top + 21, 14, 7), ellipse(24, top + 21, 12, 5)), solid(rgb(200, 195, 180)));
       }),
       "quest_well_rim");
}

// Wave shifts the tip of the pole and the flag sideways; the pole's foot and the cloth stay where
// they are.
void tent(Canvas& c, float top, float wave) {
  c.fill(ellipse(28, top + 44, 24, 6), solid(rgb(0, 0, 0, 60)), 2.0f);
  const Shape cloth = polygon({{6, top + 44}, {28, top + 8}, {50, top + 44}});
  c.fill(grow(cloth, 1.5f), solid(kInk));
  c.fill(cloth, solid(rgb(200, 60, 50)));
  for (int i = 0; i < 3; ++i) {
    const float x = 16 + i * 12.0f;
    // Each stripe is a wedge 6 pixels wide at the ground that runs to the tent's peak. The
    // intersection trims it to the cloth, so no stripe can paint over the outline.
    c.fill(intersect(cloth, polygon({{x - 3, top + 44}, {28, top + 8}, {x + 3, top + 44}})), solid(rgb(240, 210, 90)));
  }
  // The doorway comes after the stripes because it covers the foot of the middle one.
  c.fill(polygon({{23, top + 44}, {28, top + 30}, {33, top + 44}}), solid(rgb(50, 30, 25)));
  c.fill(segment({28, top + 8}, {28 + wave, top + 1}, 1.5f), solid(rgb(90, 60, 30)));
  c.fill(polygon({{28 + wave, top + 1}, {38 + wave, top + 4}, {28 + wave, top + 7}}), solid(rgb(60, 150, 70)));
}

void shopPictures(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(56, 48, 1, [](Canvas& c, int, float top) { tent(c, top, 0); }), "quest_shop_idle");
  saveAnimationPicture(out, drawStrip(56, 48, 4, [](Canvas& c, int f, float top) {
         // The flag's offset over the four frames is 0, 3, 0, -3, a full swing that repeats
         // smoothly.
         tent(c, top, 3.0f * std::sin(f * kPi / 2));
       }),
       "quest_shop_wave");
  saveAnimationPicture(out, drawStrip(56, 48, 4, [](Canvas& c, int f, float top) {
         tent(c, top, 0);
         // The coin rises 2 pixels a frame in front of a still tent, from 36 to 30.
         c.fill(circle(28, top + 36 - f * 2.0f, 3), solid(rgb(250, 220, 60)));
       }),
       "quest_shop_coin");
}

void lavaPictures(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(56, 36, 4, [](Canvas& c, int f, float top) {
         const Shape pool = ellipse(28, top + 20, 25, 12);
         c.fill(grow(pool, 1.5f), solid(rgb(60, 20, 10)));
         c.fill(pool, verticalGradient(top + 8, rgb(255, 200, 60), top + 32, rgb(200, 50, 20)));
         for (int i = 0; i < 3; ++i) {
           // The bubble's radius goes through 2, 3.5, 2 and 0.5. Adding i to the frame starts each
           // bubble a quarter turn later, so they do not swell together.
           const float x = 16 + i * 12.0f, r = 2.0f + 1.5f * std::sin((f + i) * kPi / 2);
           c.fill(circle(x, top + 20, r > 0 ? r : 0.5f), solid(rgb(255, 240, 150)));
         }
       }),
       "quest_lava");
  saveAnimationPicture(out, drawStrip(56, 48, 4, [](Canvas& c, int f, float top) {
         for (int i = 0; i < 4; ++i) {
           // Puffs rise 6 pixels a frame, the odd ones starting 4 higher to break up the row.
           // Meanwhile the radius grows from 5 to 9.5 and the alpha falls from 150 to 60, so the
           // steam spreads and thins out.
           const float x = 14 + i * 9.0f, y = top + 36 - f * 6.0f - (i % 2) * 4.0f;
           c.fill(circle(x, y, 5 + f * 1.5f), solid(rgb(220, 220, 225, 150 - f * 30)));
         }
       }),
       "quest_lava_quench");
}

// Raise lifts the staff and its knob alone; the figure itself is the same in every frame.
void shaman(Canvas& c, float top, float raise) {
  c.fill(ellipse(20, top + 50, 12, 3), solid(rgb(0, 0, 0, 70)), 2.0f);
  const Shape robe = polygon({{10, top + 50}, {20, top + 18}, {30, top + 50}});
  const Shape head = circle(20, top + 14, 6);
  // Robe and head are joined before growing, so one outline runs around both and none crosses the
  // neck.
  c.fill(grow(unite(robe, head), 1.3f), solid(kInk));
  c.fill(robe, verticalGradient(top + 18, rgb(120, 70, 150), top + 50, rgb(70, 35, 90)));
  c.fill(head, solid(rgb(190, 140, 100)));
  for (int i = -2; i <= 2; ++i) {
    // The height works out as 6 plus the distance from the middle, so the feathers sit at 6, 7 and
    // 8 and form an arch. A negative odd i leaves a remainder of -1, which still counts as true,
    // so the colours are the same on both sides.
    c.fill(ellipse(20 + i * 3.0f, top + 6 - std::fabs(float(i)) * -1.0f, 1.5f, 5), solid(i % 2 ? rgb(230, 60, 40) : rgb(60, 170, 220)));
  }
  c.fill(segment({31, top + 50 - raise}, {33, top + 16 - raise}, 1.8f), solid(rgb(120, 80, 40)));
  c.fill(circle(33, top + 15 - raise, 2.5f), solid(rgb(250, 230, 120)));
}

void shamanPictures(ArtWriter& out) {
  // The frame number serves as the lift, so the staff bobs between 0 and 1.
  saveAnimationPicture(out, drawStrip(40, 56, 2, [](Canvas& c, int f, float top) { shaman(c, top, f); }),
                       "quest_shaman_idle");
  saveAnimationPicture(out, drawStrip(40, 56, 4, [](Canvas& c, int f, float top) {
         // The staff's lift runs 2, 5, 2, -1: a clear thrust upwards, then a dip just below its
         // resting place.
         shaman(c, top, 2.0f + 3.0f * std::sin(f * kPi / 2));
       }),
       "quest_shaman_action");
}

// The ridge of the third lesson: columns 55 to 57 of its grid, open in rows 18-24 and 49-55.
bool inRidge(float x, float y) {
  // One grid cell is ten pixels, so columns 55 to 57 span 550 up to but not including 580. The
  // rows work the same way: 18 to 24 become 180 up to 250. Changing the ridge's columns or gaps
  // means changing these pixel bounds.
  if (x < 550 || x >= 580) return false;
  return !((y >= 180 && y < 250) || (y >= 490 && y < 560));
}

void lessonGround(ArtWriter& out) {
  Canvas c(1024, 768);
  // The shape returns -1 everywhere, which counts as inside, so the whole canvas is filled and the
  // second function decides the colour of every pixel.
  c.fill([](float, float) { return -1.0f; }, [](float x, float y) {
    // The two waves add at most 0.25 each, so n stays within 0 and 1 for the mix. The sine nested
    // in the first one bends its bands so the grass does not look striped.
    const float n = 0.5f + 0.25f * std::sin(x / 37.0f + std::sin(y / 53.0f)) + 0.25f * std::sin(y / 29.0f - x / 71.0f);
    Colour colour = mix(rgb(80, 134, 52), rgb(118, 170, 74), n);
    // Looking 6 pixels to either side widens the rock to 544 up to 586. Those side strips are not
    // in the ridge itself and come out darker: x = 545 fails the plain test but passes with 551.
    // The gaps keep their full height, since only x is shifted.
    if (inRidge(x, y) || inRidge(x - 6, y) || inRidge(x + 6, y)) {
      const float edge = inRidge(x, y) ? 0.0f : 0.35f;
      colour = shade(mix(rgb(120, 115, 110), rgb(160, 155, 148), 0.5f + 0.5f * std::sin(x * 0.7f + y * 0.3f)), -edge);
    }
    return colour;
  });
  // The ground covers every pixel, so it is saved as RGB without an alpha channel.
  out.save(c, "anim/lesson3_ground.png", Format::PngRgb, Alpha::None);
}

}  // namespace

void drawQuestObjects(ArtWriter& out) {
  wellPictures(out);
  shopPictures(out);
  lavaPictures(out);
  shamanPictures(out);
  lessonGround(out);
}
