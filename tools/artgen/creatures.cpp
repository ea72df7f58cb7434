// Pictures of the animals on the map, each kind in a colour and outline of its own: the grey
// rabbit with long ears, the brown dog with its bite poses, the dark boar with tusks, the green
// snake resting and crawling in eight directions, the black and white penguin with its slide,
// and the white goat grazing (data/anim/creature_*.tga).
#include <cmath>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

constexpr float kPi = 3.14159265f;
const Colour kInk = rgb(40, 28, 18);

void shadow(Canvas& c, float cx, float cy, float rx) { c.fill(ellipse(cx, cy, rx, rx * 0.25f), solid(rgb(0, 0, 0, 70)), 2.0f); }

// A four-legged animal seen from the side, facing right: body, head, legs stepping by frame.
struct Beast {
  // Frame size in pixels; the height also sets the leg length and where the extras sit.
  int w, h;
  Colour fur;
  // Radii in pixels. The head, the legs and the extras are all placed from bodyRx, so changing it
  // moves them together.
  float bodyRx, bodyRy, headR;
};

void drawBeast(Canvas& c, const Beast& b, float top, float step, float headDrop) {
  const float cx = b.w / 2.0f, ground = top + b.h - 3;
  // Lifts the belly 18% of the frame height above the ground line, which leaves that much leg
  // showing: 4.3 pixels for the rabbit's 24.
  const float cy = ground - b.bodyRy - b.h * 0.18f;
  shadow(c, cx, ground, b.bodyRx);
  for (int leg = 0; leg < 4; ++leg) {
    // Legs 0 and 1 are the rear pair, 2 and 3 the front. Odd and even legs swing opposite ways,
    // and the foot moves half a step further than the top, so a step of 3 puts it 4.5 pixels off.
    const float x = cx + (leg < 2 ? -1 : 1) * b.bodyRx * 0.6f + ((leg % 2) ? step : -step);
    c.fill(segment({x, cy}, {x + ((leg % 2) ? step : -step) * 0.5f, ground}, 2.2f), solid(shade(b.fur, -0.4f)));
  }
  Shape body = ellipse(cx, cy, b.bodyRx, b.bodyRy);
  Shape head = circle(cx + b.bodyRx * 0.95f, cy - b.bodyRy * 0.6f + headDrop, b.headR);
  // The outline is grown from body and head joined, so no ink line runs between them. It comes
  // after the legs to cover their tops, and before the fur that leaves just its rim visible.
  c.fill(grow(unite(body, head), 1.2f), solid(kInk));
  c.fill(unite(body, head), verticalGradient(cy - b.bodyRy, shade(b.fur, 0.2f), cy + b.bodyRy, shade(b.fur, -0.3f)));
  c.fill(circle(cx + b.bodyRx * 0.95f + b.headR * 0.45f, cy - b.bodyRy * 0.75f + headDrop, 1.3f), solid(kInk));
}

void saveBeast(ArtWriter& out, const Beast& b, const std::string& name, int frames, float stride, float drop,
               void (*extra)(Canvas&, const Beast&, float, int)) {
  saveAnimationPicture(out, drawStrip(b.w, b.h, frames, [&](Canvas& c, int f, float top) {
         // One full sine turn over the strip lets it loop. Four frames give phases of about 0, 1,
         // 0 and -1, so a drop of 8 lowers the head by 4, 8, 4 and 0 pixels.
         const float phase = std::sin(f * 2 * kPi / frames);
         drawBeast(c, b, top, stride * phase, drop * (0.5f + 0.5f * phase));
         // Drawn after the animal so that the extra lies on top of it; null means the kind has
         // none.
         if (extra != nullptr) extra(c, b, top, f);
       }),
       name);
}

void rabbitEars(Canvas& c, const Beast& b, float top, int) {
  // Repeats the head's x from drawBeast; the two must change together or the ears leave the head.
  const float hx = b.w / 2.0f + b.bodyRx * 0.95f, hy = top + b.h * 0.35f;
  for (float dx : {-2.0f, 2.0f}) c.fill(ellipse(hx + dx, hy - 7, 1.8f, 6), solid(rgb(220, 200, 200)));
}

void boarTusks(Canvas& c, const Beast& b, float top, int) {
  // Adding the head radius moves the anchor from the head's centre to the snout.
  const float hx = b.w / 2.0f + b.bodyRx * 0.95f + b.headR, hy = top + b.h * 0.5f;
  c.fill(segment({hx - 2, hy}, {hx + 3, hy - 4}, 1.5f), solid(rgb(250, 245, 220)));
}

void goatHorns(Canvas& c, const Beast& b, float top, int) {
  const float hx = b.w / 2.0f + b.bodyRx * 0.95f, hy = top + b.h * 0.3f;
  c.fill(segment({hx - 2, hy}, {hx - 7, hy - 6}, 1.6f), solid(rgb(120, 100, 70)));
}

void dogMouth(Canvas& c, const Beast& b, float top, int f) {
  // The red wedge shows on even frames only, so a two-frame bite opens and then shuts.
  if (f % 2 != 0) return;
  const float hx = b.w / 2.0f + b.bodyRx * 0.95f + b.headR, hy = top + b.h * 0.45f;
  c.fill(polygon({{hx - 4, hy}, {hx + 4, hy - 3}, {hx + 4, hy + 3}}), solid(rgb(200, 40, 40)));
}

// The snake as a wavy line of discs heading in direction d (0 up, clockwise).
void snakeStrip(ArtWriter& out, const std::string& name, int d, bool resting) {
  const float angle = d * kPi / 4;
  saveAnimationPicture(out, drawStrip(40, 40, resting ? 1 : 4, [&](Canvas& c, int f, float top) {
         // The heading as a unit vector. Since y grows downwards, the cosine is negated to make 0
         // point up; 2 gives (1, 0), to the right.
         const float ux = std::sin(angle), uy = -std::cos(angle);
         for (int i = 0; i < 9; ++i) {
           const float t = (i - 4) * 3.2f;
           // A quarter turn a frame closes the loop after four frames, with the ripple running
           // from head to tail. At rest the body is a straight line.
           const float wave = resting ? 0.0f : 3.0f * std::sin(i * 0.9f + f * kPi / 2);
           // The wave is added along (-uy, ux), at right angles to the heading, so the body sways
           // sideways in any direction.
           const float x = 20 + ux * t - uy * wave, y = top + 20 + uy * t + ux * wave;
           // Disc 8 is the foremost, 12.8 pixels ahead of the middle, and is drawn last, larger
           // and darker, as the head.
           c.fill(circle(x, y, i == 8 ? 3.4f : 2.6f), solid(i == 8 ? rgb(40, 110, 40) : rgb(80, 170, 60)));
         }
       }),
       name);
}

void penguin(ArtWriter& out, const std::string& name, int frames, bool lying) {
  saveAnimationPicture(out, drawStrip(28, 36, frames, [&](Canvas& c, int f, float top) {
         // Four frames lift the bird by 0, 2, 0 and -2 pixels. The shadow takes no lift and stays
         // on the ground; a lying or single-frame penguin does not bob.
         const float lift = (frames > 1 && !lying) ? 2.0f * std::sin(f * kPi / 2) : 0.0f;
         shadow(c, 14, top + 33, 9);
         Shape body = lying ? ellipse(14, top + 26, 12, 6) : ellipse(14, top + 20 - lift, 8, 13);
         c.fill(grow(body, 1.2f), solid(kInk));
         c.fill(body, solid(rgb(30, 30, 40)));
         c.fill(lying ? ellipse(14, top + 28, 9, 3) : ellipse(14, top + 23 - lift, 5, 9), solid(rgb(245, 245, 250)));
         c.fill(lying ? polygon({{25, top + 25}, {29, top + 26}, {25, top + 27}})
                      : polygon({{13, top + 11 - lift}, {17, top + 12 - lift}, {13, top + 13 - lift}}),
                solid(rgb(250, 170, 30)));
       }),
       name);
}

}  // namespace

void drawCreatures(ArtWriter& out) {
  const Beast rabbit{28, 24, rgb(150, 150, 155), 8, 5, 4};
  // The numbers are frames, stride and head drop: a zero stride keeps the legs still, a zero drop
  // keeps the head up.
  saveBeast(out, rabbit, "creature_rabbit_idle", 2, 0, 1, rabbitEars);
  saveBeast(out, rabbit, "creature_rabbit_action", 3, 0, 4, rabbitEars);
  saveBeast(out, rabbit, "creature_rabbit_walk", 4, 3, 0, rabbitEars);
  const Beast dog{40, 32, rgb(150, 95, 45), 12, 6, 5};
  saveBeast(out, dog, "creature_dog_idle", 2, 0, 1, nullptr);
  saveBeast(out, dog, "creature_dog_walk", 4, 4, 0, nullptr);
  saveBeast(out, dog, "creature_dog_bite", 2, 1, 2, dogMouth);
  const Beast boar{48, 36, rgb(70, 55, 45), 15, 9, 7};
  saveBeast(out, boar, "creature_boar_idle", 2, 0, 1, boarTusks);
  saveBeast(out, boar, "creature_boar_action", 4, 2, 4, boarTusks);
  const Beast goat{40, 36, rgb(235, 232, 220), 11, 7, 5};
  saveBeast(out, goat, "creature_goat_idle", 2, 0, 1, goatHorns);
  saveBeast(out, goat, "creature_goat_graze", 4, 0, 8, goatHorns);
  saveBeast(out, goat, "creature_goat_chew", 2, 0, 3, goatHorns);
  saveBeast(out, goat, "creature_goat_walk", 4, 3, 0, goatHorns);
  snakeStrip(out, "creature_snake_rest", 2, true);
  // The name ends in the direction number, from 0 for up, clockwise in steps of 45 degrees.
  for (int d = 0; d < 8; ++d) snakeStrip(out, "creature_snake_crawl" + std::to_string(d), d, false);
  penguin(out, "creature_penguin_idle", 2, false);
  penguin(out, "creature_penguin_action", 4, false);
  penguin(out, "creature_penguin_slide", 1, true);
}
