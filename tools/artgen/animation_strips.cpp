// The strips of the named animations (data/animations.xml): markers, medals, effects, the
// resource icons, the workers of both skins, the saw mill's layers, the fire place and the
// frozen worker. Frames are stacked top to bottom, one frame high each.
#include <cmath>
#include <functional>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

constexpr float kPi = 3.14159265f;
const Colour kInk = rgb(40, 24, 10);

// A soft white puff of smoke or dust.
void puff(Canvas& c, float cx, float cy, float r, Colour colour) {
  // The light centre sits up and to the left of the middle. The rim colour scales the channels by
  // 160 instead of 255, which darkens it to about 63 percent, and has alpha 0, so the puff fades
  // out instead of ending in an edge.
  c.fill(circle(cx, cy, r), radialGradient(cx - r * 0.3f, cy - r * 0.3f, r * 1.3f, colour,
                                            rgb(int(colour.r * 160), int(colour.g * 160), int(colour.b * 160), 0)),
         2.0f);
}

// A flame rising from (cx, base): height h, flickering by phase.
void flame(Canvas& c, float cx, float base, float h, float phase) {
  // Only the upper points take the sway, the tip half as much again as the sides, while the two
  // base points stay put, so the flame bends without sliding along the ground. Callers that pass a
  // phase of 2 * pi * f / frames get a strip that loops without a jump.
  const float sway = 3.0f * std::sin(phase);
  Shape outer = polygon({{cx - h * 0.32f, base}, {cx - h * 0.2f + sway, base - h * 0.55f}, {cx + sway * 1.5f, base - h},
                         {cx + h * 0.22f + sway, base - h * 0.5f}, {cx + h * 0.32f, base}});
  c.fill(grow(outer, 1.5f), solid(rgb(200, 60, 10, 200)), 2.0f);
  c.fill(outer, verticalGradient(base - h, rgb(255, 220, 90), base, rgb(240, 90, 20)));
  // The bright core reaches from 0.03 h to 0.47 h above the base, so it stays inside the flame at
  // any height. For h = 40 it is 9.6 wide and 17.6 high.
  Shape inner = ellipse(cx + sway * 0.5f, base - h * 0.25f, h * 0.12f, h * 0.22f);
  c.fill(inner, solid(rgb(255, 250, 200)), 2.0f);
}

// A small worker: body colour by skin, arm raised by `lift` (0 down .. 1 up).
void worker(Canvas& c, float cx, float top, Colour shirt, float lift, float bob) {
  // The body hangs on y, which includes the bob, while the shadow uses top and stays on the
  // ground. The figure is 48 pixels high in all, so a caller's frame needs that much room below
  // top.
  const float y = top + bob;
  c.fill(ellipse(cx, top + 45, 9, 2.5f), solid(rgb(0, 0, 0, 70)), 2.0f);
  c.fill(roundedRect(cx - 6, y + 30, cx - 1, y + 44, 2), solid(rgb(70, 50, 30)));
  c.fill(roundedRect(cx + 1, y + 30, cx + 6, y + 44, 2), solid(rgb(70, 50, 30)));
  c.fill(roundedRect(cx - 8, y + 15, cx + 8, y + 33, 4), verticalGradient(y + 15, shirt, y + 33, shade(shirt, -0.3f)));
  // The shoulder is at y + 18. With lift 0 the hand hangs at y + 28, and with lift 1 it is raised
  // to y + 12, above the shoulder.
  const float handY = y + 28 - 16 * lift;
  c.fill(segment({cx + 7, y + 18}, {cx + 12, handY}, 4), solid(shade(shirt, -0.15f)));
  c.fill(circle(cx, y + 9, 7), solid(rgb(238, 196, 150)));
  // The hair is what remains of one circle after the same circle four pixels lower is cut away: a
  // crescent on top of the head. The offset by 0, 0 does not move the cut.
  c.fill(subtract(circle(cx, y + 7, 7.5f), offset(circle(cx, y + 11, 7.5f), 0, 0)), solid(rgb(120, 70, 30)));
  c.fill(circle(cx + 2.5f, y + 9, 1.1f), solid(kInk));
}

// Points left, at an object on its left; mirrored or turned round for one on its right. It
// nudges towards the object and back.
void hintArrow(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(32, 32, 8, [](Canvas& c, int f, float top) {
         // Over the eight frames the sine runs through one full period, so the tip moves between 4
         // and 8 and the last frame leads back into the first.
         const float x = 4 + 2 + 2 * std::sin(2 * kPi * f / 8);
         const float y = top + 4;
         Shape arrow = polygon({{x, y + 12}, {x + 12, y}, {x + 12, y + 6}, {x + 24, y + 6}, {x + 24, y + 18},
                                {x + 12, y + 18}, {x + 12, y + 24}});
         c.fill(grow(arrow, 1.5f), solid(kInk));
         c.fill(arrow, verticalGradient(y, rgb(255, 240, 120), y + 24, rgb(240, 150, 20)));
       }),
       "hint_arrow");
}

void medals(ArtWriter& out) {
  struct Medal {
    const char* name;
    Colour light, dark;
  } medals[] = {{"medal_bronze", rgb(236, 170, 110), rgb(140, 80, 40)},
                {"medal_silver", rgb(245, 245, 250), rgb(130, 136, 150)},
                {"medal_gold", rgb(255, 236, 120), rgb(190, 130, 20)}};
  for (const Medal& m : medals) {
    Canvas c(48, 48);
    // The ribbons come first because they end at y 20, while the disc starts at 14 and has to
    // cover their ends. The darker disc below the face is 2.5 pixels larger and shows as the rim.
    c.fill(polygon({{14, 0}, {22, 0}, {28, 20}, {20, 20}}), solid(rgb(180, 40, 40)));
    c.fill(polygon({{34, 0}, {26, 0}, {20, 20}, {28, 20}}), solid(rgb(40, 70, 170)));
    c.fill(circle(24, 30, 16), solid(m.dark));
    c.fill(circle(24, 30, 13.5f), radialGradient(19, 25, 18, m.light, m.dark));
    c.fill(star(24, 30, 5, 8, 3.5f), solid(shade(m.light, 0.3f)));
    saveAnimationPicture(out, c, m.name);
  }
}

void buildDust(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(64, 48, 6, [](Canvas& c, int f, float top) {
         // t runs from 1/6 to 1, so the cloud is already open in the first frame. The five puffs
         // fly out at 18, 54, 90, 126 and 162 degrees. In the last frame the outer ones stand
         // about 21 pixels from the middle with radius 11, which just fits the 64-pixel width.
         const float t = (f + 1) / 6.0f;
         for (int i = 0; i < 5; ++i) {
           const float a = kPi * (0.1f + 0.2f * i);
           puff(c, 32 - 22 * t * std::cos(a), top + 40 - 18 * t * std::sin(a), 5 + 6 * t,
                rgb(214, 190, 150, int(230 * (1.1f - t))));
         }
       }),
       "build_dust");
}

void frozen(ArtWriter& out) {
  Canvas c(96, 48);
  for (int i = 0; i < 5; ++i) {
    // (i * 7) % 3 gives 0, 1, 2, 0, 1, so the heights are 20, 29, 38, 20 and 29: an uneven row
    // that is the same on every run. The peak adds 6, and the tallest block still ends 4 pixels
    // below the top.
    const float x = 8 + 19.0f * i, h = 20 + 9.0f * ((i * 7) % 3);
    Shape block = polygon({{x, 48}, {x + 4, 48 - h}, {x + 10, 48 - h - 6}, {x + 16, 48 - h}, {x + 18, 48}});
    c.fill(grow(block, 1.0f), solid(rgb(90, 140, 190, 220)));
    c.fill(block, verticalGradient(48 - h - 6, rgb(240, 250, 255, 230), 48, rgb(150, 200, 240, 200)));
  }
  saveAnimationPicture(out, c, "frozen_ice");
}

void meteorHit(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(96, 96, 8, [](Canvas& c, int f, float top) {
         // t ends at exactly 1, where both alphas become 0, so the last frame is empty and the
         // strip can end without a visible cut. The first frame has alpha 223 for the flash and
         // 192 for the rays.
         const float t = (f + 1) / 8.0f;
         c.fill(circle(48, top + 48, 8 + 38 * t), radialGradient(48, top + 48, 8 + 38 * t, rgb(255, 240, 180, int(255 * (1 - t))),
                                                                   rgb(255, 90, 20, 0)));
         for (int i = 0; i < 8; ++i) {
           // Adding t turns the rays by a little under one radian over the strip while they grow
           // outwards. They end at 44 pixels at most, inside the 48 from the centre to the frame's
           // edge.
           const float a = 2 * kPi * i / 8 + t;
           c.fill(segment({48 + 10 * std::cos(a), top + 48 + 10 * std::sin(a)},
                          {48 + (14 + 30 * t) * std::cos(a), top + 48 + (14 + 30 * t) * std::sin(a)}, 3),
                  solid(rgb(255, 200, 90, int(220 * (1 - t)))));
         }
       }),
       "meteor_hit");
}

void bonusGlow(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(64, 64, 4, [](Canvas& c, int f, float top) {
         // The four samples of the sine are 0, 1, 0 and -1, so r goes 20, 26, 20, 14 and repeats
         // smoothly. The star's points reach r + 6 and so stay inside the glow of r + 8.
         const float r = 20 + 6 * std::sin(2 * kPi * f / 4);
         c.fill(circle(32, top + 32, r + 8), radialGradient(32, top + 32, r + 8, rgb(255, 250, 200, 230), rgb(255, 200, 60, 0)));
         c.fill(star(32, top + 32, 8, r + 6, r * 0.4f), solid(rgb(255, 255, 230, 120)), 3.0f);
       }),
       "bonus_glow");
}

// Dust of a worker's steps: three frames over a period they do not divide, with an alpha file.
void dust(ArtWriter& out) {
  Canvas c = drawStrip(48, 32, 3, [](Canvas& c, int f, float top) {
    // From frame to frame the puffs rise by 3 pixels and grow by 2, while alpha falls from 220 to
    // 170 and 120.
    for (int i = 0; i < 3; ++i) puff(c, 12 + 12.0f * i, top + 24 - 3.0f * f, 5 + 2.0f * f, rgb(200, 180, 140, 220 - 50 * f));
  });
  // This strip is saved directly because it needs its own format and alpha setting, so the full
  // path is spelled out here.
  out.save(c, "anim/dust.tga", Format::Tga24TopDown, Alpha::File);
}

void signs(ArtWriter& out) {
  Canvas yes(32, 32);
  yes.fill(circle(16, 16, 14), solid(rgb(30, 110, 30)));
  yes.fill(circle(16, 16, 12), solid(rgb(90, 200, 80)));
  // The two strokes of the tick share the point (14, 22), which joins them into one corner.
  yes.fill(segment({9, 16}, {14, 22}, 4), solid(rgb(255, 255, 255)));
  yes.fill(segment({14, 22}, {24, 10}, 4), solid(rgb(255, 255, 255)));
  saveAnimationPicture(out, yes, "sign_yes");
  Canvas no(32, 32);
  no.fill(circle(16, 16, 14), solid(rgb(120, 20, 20)));
  no.fill(circle(16, 16, 12), solid(rgb(220, 60, 50)));
  no.fill(segment({10, 10}, {22, 22}, 4), solid(rgb(255, 255, 255)));
  no.fill(segment({22, 10}, {10, 22}, 4), solid(rgb(255, 255, 255)));
  saveAnimationPicture(out, no, "sign_no");
}

void operationBars(ArtWriter& out) {
  Canvas back(64, 12);
  back.fill(roundedRect(0.5f, 0.5f, 63.5f, 11.5f, 5), solid(kInk));
  // This trough is 60 by 8 and lies 2 pixels in from the frame. The fills below have the same
  // size, so one drawn at an offset of 2, 2 covers it exactly. Change both together.
  back.fill(roundedRect(2, 2, 62, 10, 4), solid(rgb(90, 70, 50)));
  saveAnimationPicture(out, back, "op_bar");
  struct Fill {
    const char* name;
    Colour light, dark;
  } fills[] = {{"op_bar_full", rgb(255, 210, 90), rgb(220, 120, 20)}, {"op_bar_green", rgb(160, 240, 110), rgb(50, 150, 40)}};
  for (const Fill& f : fills) {
    Canvas c(60, 8);
    c.fill(roundedRect(0, 0, 60, 8, 3.5f), verticalGradient(0, f.light, 8, f.dark));
    saveAnimationPicture(out, c, f.name);
  }
}

void totemLight(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(48, 64, 6, [](Canvas& c, int f, float top) {
         c.fill(circle(24, top + 40, 22), radialGradient(24, top + 40, 22, rgb(255, 180, 60, 140), rgb(255, 120, 20, 0)));
         // The height and the sway use the same six-frame period, so they return to the start
         // together and the strip loops. The height stays between about 39 and 49.
         flame(c, 24, top + 60, 44 + 6 * std::sin(2 * kPi * f / 6), 2 * kPi * f / 6);
       }),
       "totem_light");
}

void bookPage(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(128, 96, 8, [](Canvas& c, int f, float top) {
         // Dividing by 7 makes the first and last of the eight frames the exact ends of the turn:
         // the free edge goes from 124 across the spine at 64 to 4. The lift is zero at both ends,
         // so the page starts and lands flat. No frame falls on the middle, where the page would
         // have no width.
         const float t = f / 7.0f, edge = 64 + 60 * std::cos(kPi * t), lift = 10 * std::sin(kPi * t);
         Shape page = polygon({{64, top + 4}, {edge, top + 4 - lift}, {edge, top + 92 - lift}, {64, top + 92}});
         c.fill(grow(page, 1.0f), solid(rgb(120, 90, 60)));
         c.fill(page, verticalGradient(top, rgb(252, 244, 220), top + 96, rgb(228, 210, 170)));
       }),
       "book_page");
}

void weather(ArtWriter& out) {
  Canvas drop(4, 16);
  // The alpha grows from 40 at the top to 220 at the bottom, so the drop trails off upwards.
  drop.fill(segment({2, 1}, {2, 15}, 2), verticalGradient(0, rgb(200, 220, 255, 40), 16, rgb(220, 235, 255, 220)));
  saveAnimationPicture(out, drop, "rain_drop");
  Canvas flake(12, 12);
  // Three strokes through the centre, 60 degrees apart, make the six arms.
  for (int i = 0; i < 3; ++i) {
    const float a = kPi * i / 3;
    flake.fill(segment({6 - 5 * std::cos(a), 6 - 5 * std::sin(a)}, {6 + 5 * std::cos(a), 6 + 5 * std::sin(a)}, 1.4f),
               solid(rgb(255, 255, 255, 230)));
  }
  saveAnimationPicture(out, flake, "snow_flake");
}

// One token per resource, in resource order.
void resourceIcons(ArtWriter& out) {
  // The same index picks the drawing and the name, so the order of kResourceTokenNames has to
  // match the one drawResourceToken uses.
  for (int r = 0; r < 12; ++r) saveAnimationPicture(out, drawResourceToken(r, 24), std::string("res_") + kResourceTokenNames[r]);
}

void workers(ArtWriter& out) {
  const Colour shirts[2] = {rgb(70, 120, 200), rgb(200, 70, 60)};
  // The skins count from 0 here and from 1 in the file names. The bob f % 2 moves the body down by
  // one pixel in every other frame.
  for (int skin = 0; skin < 2; ++skin)
    saveAnimationPicture(out, drawStrip(32, 48, 4, [&](Canvas& c, int f, float top) { worker(c, 15, top, shirts[skin], 0, f % 2); }),
         "worker" + std::to_string(skin + 1) + "_idle");
}

// The saw mill's layers: the spinning blade, the sawing worker, smoke, fire, joy and logs.
void sawMill(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(40, 40, 4, [](Canvas& c, int f, float top) {
         // Four frames cover a quarter turn in steps of 22.5 degrees. The twelve teeth are 30
         // degrees apart, so 90 degrees is exactly three teeth and the strip closes. Another
         // number of teeth has to divide the circle so that a quarter turn still ends on a tooth.
         const float a = kPi / 2 * f / 4;
         std::vector<Point> teeth;
         for (int i = 0; i < 24; ++i) {
           // Even points are the tips at radius 19 and odd ones the gaps at 15. The shading runs
           // over the frame and not over the blade, so the light stays above while the teeth turn.
           const float b = a + 2 * kPi * i / 24, r = i % 2 ? 15.0f : 19.0f;
           teeth.push_back({20 + r * std::cos(b), top + 20 + r * std::sin(b)});
         }
         c.fill(polygon(teeth), verticalGradient(top, rgb(230, 232, 240), top + 40, rgb(140, 144, 160)));
         c.fill(circle(20, top + 20, 4), solid(rgb(90, 60, 40)));
       }),
       "sawmill_saw");
  saveAnimationPicture(out, drawStrip(32, 48, 4, [](Canvas& c, int f, float top) {
         // The arm is up in the two middle frames and almost down in the outer two, so the loop
         // reads as one stroke.
         worker(c, 15, top, rgb(120, 150, 60), f == 1 || f == 2 ? 1.0f : 0.2f, 0);
       }),
       "sawmill_worker");
  saveAnimationPicture(out, drawStrip(32, 48, 6, [](Canvas& c, int f, float top) {
         // t stops at 5/6, so the smoke is still visible in the last frame, at alpha 91 and radius
         // about 9, when the strip starts again from below.
         const float t = f / 6.0f;
         puff(c, 16 + 3 * std::sin(2 * kPi * t), top + 40 - 26 * t, 5 + 5 * t, rgb(200, 200, 205, int(220 * (1 - t * 0.7f))));
       }),
       "sawmill_smoke");
  saveAnimationPicture(out, drawStrip(48, 64, 6, [](Canvas& c, int f, float top) {
         flame(c, 16, top + 62, 40 + 8 * std::sin(2 * kPi * f / 6), 2 * kPi * f / 6);
         // The second flame takes its height from the cosine and has its phase shifted by 1.3, so
         // the two do not flicker in step.
         flame(c, 32, top + 62, 48 + 8 * std::cos(2 * kPi * f / 6), 2 * kPi * f / 6 + 1.3f);
       }),
       "sawmill_fire");
  saveAnimationPicture(out, drawStrip(64, 32, 4, [](Canvas& c, int f, float top) {
         for (int i = 0; i < 4; ++i) {
           // Neighbouring stars are a quarter period apart: in frame 0 their offsets are 0, 8, 0
           // and -8, and the wave moves along by one star per frame. With a radius of 6 they stay
           // between 2 and 30 of the 32 pixels.
           const float x = 8 + 16.0f * i, y = top + 16 + 8 * std::sin(kPi * (f + i) / 2);
           c.fill(star(x, y, 4, 6, 2), solid(rgb(255, 240, 140, 230)), 1.5f);
         }
       }),
       "sawmill_joy");
  Canvas logs(48, 24);
  for (int i = 0; i < 3; ++i) {
    // The first two logs lie side by side at height 17. The third is centred between them at 8 and
    // drawn last, so it rests on top.
    const float cy = i < 2 ? 17 : 8, cx = i < 2 ? 14 + 20.0f * i : 24;
    logs.fill(roundedRect(cx - 12, cy - 6, cx + 10, cy + 6, 6), solid(rgb(130, 80, 40)));
    logs.fill(circle(cx + 10, cy, 6), solid(rgb(220, 180, 120)));
    logs.stroke(circle(cx + 10, cy, 3), 1, solid(rgb(160, 110, 60)));
  }
  saveAnimationPicture(out, logs, "sawmill_logs");
}

// The ring of stones and the crossed logs of a fire place, on a 48-wide frame whose ground is at
// base.
void firePit(Canvas& c, float base) {
  c.fill(ellipse(24, base - 4, 20, 5), solid(rgb(0, 0, 0, 70)), 2.0f);
  c.fill(segment({10, base - 4}, {38, base - 9}, 4), solid(rgb(110, 70, 36)));
  c.fill(segment({10, base - 9}, {38, base - 4}, 4), solid(rgb(130, 84, 44)));
  // The stones are drawn after the logs so that they cover the log ends. Every second one is a
  // pixel lower, which breaks up the row.
  for (int i = 0; i < 7; ++i) {
    const float x = 6 + 6.0f * i;
    c.fill(ellipse(x, base - 3 + (i % 2), 3.5f, 2.5f), verticalGradient(base - 6, rgb(170, 166, 156), base, rgb(96, 92, 86)));
  }
}

// The fire place: cold, three burning sizes (six flickering frames each) and the dying, which
// shrinks the largest flames to embers in five frames.
void firePlace(ArtWriter& out) {
  Canvas cold(48, 64);
  // The burning frames and the dying ones use the same pit at 63 below their top, so the stones do
  // not jump when one picture replaces another.
  firePit(cold, 63);
  saveAnimationPicture(out, cold, "fire_cold");
  const float heights[3] = {16, 28, 42};
  const char* const names[3] = {"fire_small", "fire_medium", "fire_large"};
  for (int size = 0; size < 3; ++size) {
    const float h = heights[size];
    saveAnimationPicture(out, drawStrip(48, 64, 6, [&](Canvas& c, int f, float top) {
           firePit(c, top + 63);
           const float phase = 2 * kPi * f / 6;
           // The flames stand 5 pixels above the pit's base, among the logs. The number of flames
           // grows with the size: one, two or three. For the largest, the side flames are 25.2 and
           // 29.4 high next to the middle one of about 42, and their shifted phases keep them out
           // of step.
           flame(c, 24, top + 58, h + 3 * std::sin(phase), phase);
           if (size > 0) flame(c, 16, top + 58, h * 0.6f, phase + 1.7f);
           if (size > 1) flame(c, 32, top + 58, h * 0.7f, phase + 0.8f);
         }),
         names[size]);
  }
  saveAnimationPicture(out, drawStrip(48, 64, 5, [](Canvas& c, int f, float top) {
         firePit(c, top + 63);
         const float t = f / 4.0f;
         // The flame shrinks through 46, 35.5, 25 and 14.5. The formula would still leave 4 pixels
         // in the last frame, so that frame is skipped and only the pit and the smoke remain.
         if (f < 4) flame(c, 24, top + 58, 42 * (1 - t) + 4, 1.3f * f);
         puff(c, 24 + 3 * t, top + 40 - 20 * t, 4 + 6 * t, rgb(160, 160, 165, int(200 * (1 - t * 0.6f))));
       }),
       "fire_dying");
}

// A carved totem pole: grey and cold, warm once lit, and the glow laid over it while lighting.
void totemPole(Canvas& c, Colour wood, Colour eyes) {
  c.fill(roundedRect(12, 10, 36, 78, 4), verticalGradient(10, shade(wood, 0.2f), 78, shade(wood, -0.3f)));
  c.fill(polygon({{4, 18}, {24, 4}, {44, 18}, {36, 22}, {12, 22}}), solid(shade(wood, 0.1f)));
  for (int face = 0; face < 2; ++face) {
    // The two faces have their eyes at 32 and 56 and their mouths 8 pixels below, which keeps both
    // on the pole between the headpiece and its foot at 78.
    const float y = 32 + 24 * face;
    c.fill(circle(19, y, 3), solid(eyes));
    c.fill(circle(29, y, 3), solid(eyes));
    c.fill(roundedRect(18, y + 8, 30, y + 12, 2), solid(shade(wood, -0.5f)));
  }
}

void totems(ArtWriter& out) {
  Canvas unlit(48, 80);
  totemPole(unlit, rgb(120, 115, 110), rgb(60, 60, 60));
  saveAnimationPicture(out, unlit, "totem_unlit");
  Canvas lit(48, 80);
  totemPole(lit, rgb(150, 95, 50), rgb(255, 200, 80));
  saveAnimationPicture(out, lit, "totem_lit");
  Canvas glow(48, 80);
  // The glow has the poles' frame size and no pole in it, so it lines up when laid over either
  // picture at the same place.
  glow.fill(ellipse(24, 44, 22, 36), radialGradient(24, 44, 36, rgb(255, 190, 90, 150), rgb(255, 120, 20, 0)));
  saveAnimationPicture(out, glow, "totem_glow");
}

// A palisade gate with a torch lit per fire, its opening and the open gap.
void palisade(Canvas& c, float top, float open) {
  for (int post = 0; post < 8; ++post) {
    // The left four posts move left and the right four move right, so the gap widens by twice the
    // value of open. Closed it is the usual 2 pixels between posts; at 24 it reaches from 22 to
    // 72, and the outermost posts leave the frame.
    const float x = 4 + 11 * post + (post < 4 ? -open : open);
    c.fill(polygon({{x, top + 70}, {x, top + 14}, {x + 4.5f, top + 6}, {x + 9, top + 14}, {x + 9, top + 70}}),
           verticalGradient(top + 6, rgb(150, 105, 60), top + 70, rgb(90, 60, 35)));
  }
}

void gates(ArtWriter& out) {
  for (int lit = 0; lit < 3; ++lit) {
    Canvas c(96, 72);
    palisade(c, 0, 0);
    for (int t = 0; t < 2; ++t) {
      c.fill(roundedRect(t == 0 ? 2 : 88, 20, t == 0 ? 8 : 94, 44, 2), solid(rgb(70, 50, 30)));
      // The torches are lit from the left: gate_0 has none burning, gate_1 the left one and gate_2
      // both. The phase differs by 1 so that the two flames are not the same shape.
      if (t < lit) flame(c, t == 0 ? 5 : 91, 22, 14, 1.0f + t);
    }
    saveAnimationPicture(out, c, "gate_" + std::to_string(lit));
  }
  // The strip opens by 0, 6, 12 and 18, and the still picture below continues with 24, the next
  // equal step.
  saveAnimationPicture(out, drawStrip(96, 72, 4, [](Canvas& c, int f, float top) { palisade(c, top, 6.0f * f); }),
                       "gate_opening");
  Canvas open(96, 72);
  palisade(open, 0, 24);
  saveAnimationPicture(out, open, "gate_open");
}

// A heap of rocks across the way that sinks into a flat bridge, and the dust over it.
void rockHeap(Canvas& c, float top, float sink) {
  const float h = 40 * (1 - sink);
  for (int r = 0; r < 5; ++r) {
    // Standing, h is 40 and the rocks start at 28 or 20, which makes the outline uneven. Fully
    // sunk, h is 0 and flat ellipses from 56 to 64 remain. The slab, drawn last from 56 to 66,
    // covers them, so the bridge looks level.
    const float x = 12 + 18 * r, y = top + 60 - h * (r % 2 == 0 ? 0.8f : 1.0f);
    c.fill(ellipse(x, y + h / 2, 12, h / 2 + 4), verticalGradient(y, rgb(150, 145, 135), y + h + 8, rgb(90, 85, 80)));
  }
  c.fill(roundedRect(2, top + 56, 94, top + 66, 3), solid(rgb(120, 110, 95)));
}

void rockBridge(ArtWriter& out) {
  Canvas standing(96, 72);
  rockHeap(standing, 0, 0);
  saveAnimationPicture(out, standing, "bridge_rocks");
  // The stages follow one another without going back: 0 to 0.45 here, 0.6 to 0.9 in the settling
  // strip and 1 in the passable picture. A changed step should keep that order, or the heap would
  // rise again between two strips.
  saveAnimationPicture(out, drawStrip(96, 72, 4, [](Canvas& c, int f, float top) { rockHeap(c, top, 0.15f * f); }),
                       "bridge_crumble");
  saveAnimationPicture(out, drawStrip(96, 72, 4, [](Canvas& c, int f, float top) { rockHeap(c, top, 0.6f + 0.1f * f); }),
                       "bridge_settle");
  Canvas passable(96, 72);
  rockHeap(passable, 0, 1.0f);
  saveAnimationPicture(out, passable, "bridge_passable");
  saveAnimationPicture(out, drawStrip(96, 72, 4, [](Canvas& c, int f, float top) {
         for (int p = 0; p < 4; ++p) puff(c, 16 + 22 * p, top + 50 - 6 * f, 6 + 3 * f, rgb(190, 180, 160, 170 - 35 * f));
       }),
       "bridge_dust");
}

// A worker of the first skin frozen in a block of ice.
void frozenWorker(ArtWriter& out) {
  Canvas c(40, 56);
  // The worker is drawn first so that the ice, at alpha 150 to 190, tints the figure and leaves it
  // visible. The shadow ends at 53.5, just inside the block's bottom at 54.
  worker(c, 20, 6, rgb(70, 120, 200), 0.6f, 0);
  Shape ice = polygon({{4, 54}, {2, 20}, {10, 4}, {28, 2}, {38, 16}, {36, 54}});
  c.fill(ice, verticalGradient(2, rgb(230, 245, 255, 150), 54, rgb(140, 190, 235, 190)));
  c.stroke(ice, 1.5f, solid(rgb(90, 140, 190, 230)));
  c.fill(segment({10, 14}, {16, 30}, 1.5f), solid(rgb(255, 255, 255, 180)));
  saveAnimationPicture(out, c, "frozen_worker");
}

}  // namespace

void drawAnimationStrips(ArtWriter& out) {
  // The calls share nothing but the writer, and each saves its own pictures, so their order does
  // not affect what is drawn.
  hintArrow(out);
  medals(out);
  buildDust(out);
  frozen(out);
  meteorHit(out);
  bonusGlow(out);
  dust(out);
  signs(out);
  operationBars(out);
  totemLight(out);
  bookPage(out);
  weather(out);
  resourceIcons(out);
  workers(out);
  sawMill(out);
  firePlace(out);
  frozenWorker(out);
  totems(out);
  gates(out);
  rockBridge(out);
}
