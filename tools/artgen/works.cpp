// Pictures of the school, the hospital, the staged factory and the vegetable field: each
// building's looks (built, broken, construction site, burning), the factory's three stage
// pictures of the vehicle growing beside it and its sparks, the school's bell and pupil, the
// hospital's patient and healing glow, and the field's four stages (data/anim/works_*.tga).
#include <cmath>
#include <functional>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

const Colour kInk = rgb(46, 30, 16);
const Colour kWood = rgb(150, 104, 60);
const Colour kSoil = rgb(120, 84, 52);

void save(ArtWriter& out, const Canvas& c, const std::string& name) {
  out.save(c, "anim/works_" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

// Stacks the frames from top to bottom in one canvas and hands draw that whole canvas with the y
// where its frame starts. draw must add top to every y, since nothing here clips a shape that runs
// into the next frame. With h 24 and 4 frames the canvas is 96 high and frame 2 starts at y 48.
Canvas strip(int w, int h, int frames, const std::function<void(Canvas&, int f, float top)>& draw) {
  Canvas c(w, h * frames);
  for (int f = 0; f < frames; ++f) draw(c, f, static_cast<float>(h * f));
  return c;
}

// One building's proportions, colours and sign.
struct House {
  const char* name;
  int w, h;
  // Left and right edge of the walls and the height where they meet the roof. y grows downwards,
  // so the roof rises to smaller values.
  float x0, x1, roofY;
  Colour wall, roof, sign;
};

// Stages takes the factory by its index 2, so the order matters. The roof's overhang of 8 and its
// outline of 1.5 need an x0 of at least 9.5; the factory's 10 leaves half a pixel.
const House kHouses[] = {
    {"school", 120, 104, 14, 106, 46, rgb(200, 170, 110), rgb(120, 60, 40), rgb(60, 90, 160)},
    {"hospital", 120, 100, 12, 108, 44, rgb(230, 230, 220), rgb(90, 110, 120), rgb(200, 40, 40)},
    {"factory", 136, 108, 10, 126, 50, rgb(140, 120, 100), rgb(80, 70, 60), rgb(230, 180, 40)},
};

// The ground line stays 8 above the lower edge of the canvas, which leaves room for the lower half
// of the shadow, 7 high.
float Base(const House& k) { return static_cast<float>(k.h) - 8; }

void Shadow(Canvas& c, const House& k) {
  c.fill(ellipse(k.w / 2.0f, Base(k), (k.x1 - k.x0) / 2 + 6, 7), solid(rgb(0, 0, 0, 70)), 3.0f);
}

// The walls under a roof with the kind's sign; tint darkens everything (1 = as built).
void Walls(Canvas& c, const House& k, float tint) {
  const float base = Base(k);
  const float mid = (k.x0 + k.x1) / 2;
  // shade takes an offset, not a factor: tint 1 becomes 0 and keeps the colour, 0.75 becomes -0.25
  // and darkens it.
  const Colour wall = shade(k.wall, tint - 1.0f);
  const Colour roof = shade(k.roof, tint - 1.0f);
  c.fill(roundedRect(k.x0, k.roofY, k.x1, base, 2), verticalGradient(k.roofY, wall, base, shade(wall, -0.3f)));
  // The ridge rises by 0.36 of the wall width: the school's walls are 92 wide, so it stands 33
  // above roofY 46, near y 13. A wider house needs a larger roofY to keep its ridge on the canvas.
  const Shape top = polygon({{k.x0 - 8, k.roofY + 2}, {mid, k.roofY - (k.x1 - k.x0) * 0.36f}, {k.x1 + 8, k.roofY + 2}});
  c.fill(grow(top, 1.5f), solid(kInk));
  c.fill(top, solid(roof));
  c.fill(roundedRect(mid - 9, base - 24, mid + 9, base, 2), solid(shade(kWood, tint - 1.2f)));
  for (float x : {k.x0 + 10, k.x1 - 26}) {
    c.fill(roundedRect(x, k.roofY + 10, x + 16, k.roofY + 24, 2), solid(shade(rgb(250, 230, 150), tint - 1.0f)));
  }
  c.stroke(roundedRect(k.x0, k.roofY, k.x1, base, 2), 1.5f, solid(kInk));
}

// Sits on the roof, so it has to be drawn after Walls. A kind that is neither hospital nor school
// gets the factory's chimney and disc.
void Sign(Canvas& c, const House& k, const std::string& kind) {
  const float mid = (k.x0 + k.x1) / 2;
  const float y = k.roofY - 10;
  if (kind == "hospital") {
    c.fill(roundedRect(mid - 3, y - 9, mid + 3, y + 9, 1), solid(k.sign));
    c.fill(roundedRect(mid - 9, y - 3, mid + 9, y + 3, 1), solid(k.sign));
  } else if (kind == "school") {
    c.fill(roundedRect(mid - 10, y - 6, mid + 10, y + 6, 1), solid(k.sign));
    c.fill(segment({mid, y - 6}, {mid, y + 6}, 1.2f), solid(rgb(240, 240, 240)));
  } else {
    c.fill(roundedRect(k.x1 - 24, k.roofY - 40, k.x1 - 12, k.roofY, 1), solid(shade(k.wall, -0.3f)));
    c.fill(circle(mid, y, 7), solid(k.sign));
    c.fill(circle(mid, y, 3), solid(kInk));
  }
}

// Saves four pictures of one house on canvases of the same size and ground line, so a change of
// look does not shift the building. Only the built look carries the sign.
void Looks(ArtWriter& out, const House& k) {
  const std::string kind = k.name;
  Canvas built(k.w, k.h);
  Shadow(built, k);
  Walls(built, k, 1.0f);
  Sign(built, k, kind);
  save(out, built, kind);

  Canvas broken(k.w, k.h);
  Shadow(broken, k);
  Walls(broken, k, 0.75f);
  const float mid = (k.x0 + k.x1) / 2;
  broken.fill(polygon({{mid - 6, k.roofY - 20}, {mid + 10, k.roofY + 6}, {mid - 14, k.roofY + 4}}), solid(rgb(30, 22, 16)));
  broken.fill(segment({k.x0 + 10, k.roofY + 10}, {k.x0 + 24, Base(k) - 10}, 2), solid(kInk));
  save(out, broken, kind + "_broken");

  // Drawn without Walls. The slab comes first because the posts end at base - 6, inside it.
  Canvas site(k.w, k.h);
  Shadow(site, k);
  const float base = Base(k);
  site.fill(roundedRect(k.x0 - 4, base - 8, k.x1 + 4, base + 2, 2), solid(rgb(140, 135, 125)));
  // A step of a third of the width gives a post at each end and two between: 12, 44, 76 and 108
  // for the hospital.
  for (float x = k.x0; x <= k.x1; x += (k.x1 - k.x0) / 3) site.fill(segment({x, k.roofY}, {x, base - 6}, 3), solid(kWood));
  for (float y = k.roofY + 8; y < base - 8; y += 18) {
    site.fill(segment({k.x0 - 2, y}, {k.x1 + 2, y}, 2.5f), solid(shade(kWood, 0.15f)));
  }
  save(out, site, kind + "_site");

  Canvas burning(k.w, k.h);
  Shadow(burning, k);
  Walls(burning, k, 0.55f);
  burning.fill(ellipse(mid, k.roofY + 6, (k.x1 - k.x0) / 3, 10), solid(rgb(255, 120, 30, 120)), 6.0f);
  save(out, burning, kind + "_fire");
}

// The vehicle beside the factory as its stages are done: a frame, a hull, a finished craft.
void Stages(ArtWriter& out) {
  const House& k = kHouses[2];
  for (int stage = 1; stage <= 3; ++stage) {
    // Each stage repeats the parts of the stages before it, on a canvas of the factory's size and
    // with nearly the same ground line, so one picture is enough to show it beside the building.
    Canvas c(k.w, k.h);
    const float cx = 28, foot = Base(k) + 2;
    c.fill(ellipse(cx, foot, 22, 5), solid(rgb(0, 0, 0, 60)), 3.0f);
    for (float x : {12.0f, 44.0f}) c.fill(segment({x, foot}, {x, foot - 30}, 2.5f), solid(kWood));
    c.fill(segment({10, foot - 28}, {46, foot - 28}, 2.5f), solid(kWood));
    if (stage >= 2) {
      c.fill(ellipse(cx, foot - 12, 18, 9), verticalGradient(foot - 21, rgb(170, 120, 70), foot - 3, rgb(110, 70, 40)));
      c.stroke(ellipse(cx, foot - 12, 18, 9), 1.2f, solid(kInk));
    }
    if (stage >= 3) {
      c.fill(circle(cx, foot - 54, 20), radialGradient(cx - 6, foot - 60, 24, rgb(250, 230, 200), rgb(210, 90, 60)));
      c.stroke(circle(cx, foot - 54, 20), 1.2f, solid(kInk));
      // The ropes lean in from 10 to 6 off the centre; they start inside the ball and end just
      // inside the hull, so no gap shows.
      for (float x : {-10.0f, 10.0f}) c.fill(segment({cx + x, foot - 38}, {cx + x * 0.6f, foot - 20}, 1), solid(kInk));
    }
    save(out, c, "factory_stage" + std::to_string(stage));
  }
  save(out, strip(24, 24, 4, [](Canvas& c, int f, float top) {
    for (int i = 0; i < 4; ++i) {
      // Four sparks 1.6 radians apart, about a quarter turn. Over the frames they turn, move out
      // from radius 3 to 10.5 and fade from alpha 230 to 110.
      const float a = 0.8f + i * 1.6f + f * 0.5f;
      const float r = 3.0f + f * 2.5f;
      c.fill(circle(12 + r * std::cos(a), top + 12 + r * std::sin(a), 1.6f), solid(rgb(255, 220, 90, 230 - f * 40)));
    }
  }), "factory_sparks");
}

void SchoolLayers(ArtWriter& out) {
  save(out, strip(20, 20, 4, [](Canvas& c, int f, float top) {
    // Gives -3, 3, -1.5 and 1.5 over the frames, so the swing dies down. The top of the bell moves
    // by only 0.3 of it, as if hung there.
    const float swing = (f % 2 == 0 ? -1.0f : 1.0f) * (f < 2 ? 3.0f : 1.5f);
    c.fill(segment({10, top + 2}, {10 + swing * 0.3f, top + 6}, 1.5f), solid(kInk));
    c.fill(polygon({{4 + swing, top + 16}, {10 + swing * 0.3f, top + 5}, {16 + swing, top + 16}}), solid(rgb(220, 180, 50)));
  }), "school_bell");
  auto pupil = [](bool glad) {
    return strip(20, 32, 4, [glad](Canvas& c, int f, float top) {
      // The glad pupil hops in the two middle frames; the sad one stays on the ground and its head
      // sinks by 2 and 3 in turn.
      const float lift = glad ? (f == 1 || f == 2 ? 4.0f : 0.0f) : 0.0f;
      const float head = glad ? 0.0f : 2.0f + f % 2;
      const float y = top + 30 - lift;
      c.fill(roundedRect(6, y - 18, 14, y - 4, 3), solid(rgb(60, 110, 170)));
      c.fill(circle(10, y - 22 + head, 4.5f), solid(rgb(235, 190, 150)));
      c.fill(segment({8, y - 4}, {7, y}, 2), solid(kInk));
      c.fill(segment({12, y - 4}, {13, y}, 2), solid(kInk));
      const float arm = glad ? -8.0f : 4.0f;
      c.fill(segment({6, y - 16}, {3, y - 16 + arm}, 1.8f), solid(rgb(60, 110, 170)));
      c.fill(segment({14, y - 16}, {17, y - 16 + arm}, 1.8f), solid(rgb(60, 110, 170)));
    });
  };
  save(out, pupil(true), "school_pupil");
  save(out, pupil(false), "school_pupil_sad");
}

void HospitalLayers(ArtWriter& out) {
  save(out, strip(32, 16, 2, [](Canvas& c, int f, float top) {
    c.fill(roundedRect(2, top + 8, 30, top + 14, 2), solid(rgb(240, 240, 240)));
    c.fill(circle(7, top + 7 - f * 0.5f, 3.5f), solid(rgb(235, 190, 150)));
    c.fill(roundedRect(10, top + 5 - f * 0.5f, 28, top + 10, 2), solid(rgb(120, 160, 200)));
  }), "hospital_patient");
  save(out, strip(32, 32, 4, [](Canvas& c, int f, float top) {
    c.fill(circle(16, top + 16, 6.0f + f * 2.5f), solid(rgb(120, 230, 140, 160 - f * 30)), 4.0f);
    c.fill(star(16, top + 16, 4, 5.0f + f, 1.5f), solid(rgb(255, 255, 200, 220)));
  }), "hospital_healing");
}

// Bare soil, sprouts, green leaves, ripe vegetables: a field after 0 to 3 waterings.
void Field(ArtWriter& out) {
  for (int stage = 0; stage <= 3; ++stage) {
    Canvas c(96, 56);
    // The soil is lighter than kSoil at stage 0 and darker from the first watering on.
    c.fill(ellipse(48, 30, 44, 22), verticalGradient(8, shade(kSoil, stage > 0 ? -0.15f : 0.1f), 52, shade(kSoil, -0.3f)),
           2.0f);
    for (int row = 0; row < 3; ++row) {
      const float y = 20 + row * 10.0f;
      c.fill(segment({18, y}, {78, y}, 2), solid(shade(kSoil, -0.4f)));
      for (float x = 22; x < 76; x += 12) {
        // The stem is 4, 6 and 8 high at stages 1 to 3. Leaves join at stage 2, and the vegetable
        // comes last so that it covers the foot of the stem.
        if (stage >= 1) c.fill(segment({x, y}, {x, y - 2.0f - stage * 2.0f}, 1.2f), solid(rgb(90, 160, 60)));
        if (stage >= 2) c.fill(ellipse(x + 2, y - 3.0f - stage, 3.0f + stage * 0.5f, 1.5f), solid(rgb(70, 150, 50)));
        if (stage >= 3) c.fill(circle(x, y - 1, 2.5f), solid(rgb(230, 120, 40)));
      }
    }
    save(out, c, "field" + std::to_string(stage));
  }
}

}  // namespace

// Writes 25 pictures: 12 looks, 3 stages and the sparks, 3 for the school, 2 for the hospital and
// 4 fields. The calls share no state, so their order is free.
void drawWorks(ArtWriter& out) {
  for (const House& k : kHouses) Looks(out, k);
  Stages(out);
  SchoolLayers(out);
  HospitalLayers(out);
  Field(out);
}
