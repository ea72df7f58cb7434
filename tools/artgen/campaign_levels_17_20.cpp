// Pictures of the snow's last levels, 17 to 20: their grounds, the snow leopard and the bear in
// the way, the goat and sheep farms with their milk can and fleece, and the rock totem that opens
// after four wells (data/anim/level<n>_ground.png, creature_*.tga, bld_goatfarm*.tga,
// bld_sheepfarm*.tga, pile_milk.tga, pile_fur.tga, rock_totem*.tga).
#include <cmath>
#include <string>

#include "tools/artgen/campaign_ground.h"
#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

constexpr float kPi = 3.14159265f;
const Colour kInk = rgb(40, 28, 18);

void saveTga(ArtWriter& out, const Canvas& c, const std::string& name) {
  out.save(c, "anim/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

void shadow(Canvas& c, float cx, float cy, float rx) {
  c.fill(ellipse(cx, cy, rx, rx * 0.25f), solid(rgb(0, 0, 0, 70)), 2.0f);
}

// A big cat lying low, facing left, its long tail swinging by frame; spots over its pale coat.
void leopard(Canvas& c, float top, float phase, float raise) {
  const float ground = top + 30, cy = ground - 9 - raise;
  shadow(c, 24, ground, 18);
  for (int leg = 0; leg < 4; ++leg) {
    const float x = 12.0f + leg * 8.0f + (leg % 2 ? phase : -phase);
    c.fill(segment({x, cy}, {x, ground}, 2.6f), solid(rgb(170, 166, 158)));
  }
  const Shape body = ellipse(26, cy, 15, 6.5f);
  const Shape head = circle(9, cy - 4 - raise * 0.5f, 5.5f);
  const Shape tail = segment({40, cy}, {46, cy - 8 + phase * 3}, 2.4f);
  c.fill(grow(unite(unite(body, head), tail), 1.2f), solid(kInk));
  c.fill(unite(unite(body, head), tail), verticalGradient(cy - 7, rgb(238, 234, 224), cy + 7, rgb(186, 180, 170)));
  for (int s = 0; s < 7; ++s) c.fill(circle(16.0f + s * 3.8f, cy - 2 + (s % 2) * 3.0f, 1.3f), solid(rgb(70, 66, 62)));
  c.fill(polygon({{6, cy - 9 - raise * 0.5f}, {8, cy - 13 - raise * 0.5f}, {10, cy - 9 - raise * 0.5f}}), solid(kInk));
  c.fill(circle(7, cy - 5 - raise * 0.5f, 1.1f), solid(rgb(90, 160, 90)));
}

// A heavy brown bear on all fours, facing left, rearing a little in its action frames.
void bear(Canvas& c, float top, float phase, float rear) {
  const float ground = top + 41, cy = ground - 14 - rear * 0.5f;
  shadow(c, 28, ground, 22);
  for (int leg = 0; leg < 4; ++leg) {
    const float x = 14.0f + leg * 10.0f + (leg % 2 ? phase : -phase);
    const float knee = leg < 2 ? rear : 0.0f;
    c.fill(segment({x, cy}, {x, ground - knee}, 5.0f), solid(rgb(70, 44, 26)));
  }
  const Shape body = ellipse(30, cy - rear * 0.3f, 20, 12);
  const Shape head = circle(11, cy - 8 - rear, 8);
  const Shape ears = unite(circle(7, cy - 15 - rear, 2.6f), circle(15, cy - 15 - rear, 2.6f));
  const Shape all = unite(unite(body, head), ears);
  c.fill(grow(all, 1.2f), solid(kInk));
  c.fill(all, verticalGradient(cy - 16, rgb(140, 92, 56), cy + 12, rgb(84, 54, 32)));
  c.fill(ellipse(6, cy - 6 - rear, 3.5f, 2.5f), solid(rgb(190, 150, 110)));
  c.fill(circle(4, cy - 7 - rear, 1.2f), solid(kInk));
  c.fill(circle(10, cy - 11 - rear, 1.2f), solid(kInk));
}

void creatures(ArtWriter& out) {
  auto cat = [&](const std::string& name, int frames, float stride, float raise) {
    saveAnimationPicture(out, drawStrip(48, 32, frames, [&](Canvas& c, int f, float top) {
           const float p = std::sin(f * 2 * kPi / frames);
           leopard(c, top, stride * p, raise * (0.5f + 0.5f * p));
         }),
         name);
  };
  cat("creature_leopard_idle", 2, 0, 1);
  cat("creature_leopard_action", 4, 2, 4);
  auto big = [&](const std::string& name, int frames, float stride, float rear) {
    saveAnimationPicture(out, drawStrip(56, 44, frames, [&](Canvas& c, int f, float top) {
           const float p = std::sin(f * 2 * kPi / frames);
           bear(c, top, stride * p, rear * (0.5f + 0.5f * p));
         }),
         name);
  };
  big("creature_bear_idle", 2, 0, 1);
  big("creature_bear_action", 4, 2, 6);
}

// A farm's looks: a shed with its roof, a fenced pen, and its animals; the site is the pen's
// stakes alone, the broken farm has a fallen roof and fence, the burning one is charred.
struct Farm {
  const char* name;
  Colour roof, animal;
  bool horns;  // goats have horns, sheep a woolly coat
};

constexpr int kFarmW = 112;
constexpr int kFarmH = 88;
constexpr float kFarmGround = 80;

enum class FarmLook { Normal, Broken, Site, Burning };

void farmAnimal(Canvas& c, const Farm& farm, float x, float y, float darken) {
  const Colour coat = shade(farm.animal, darken);
  for (float dx : {-4.0f, 4.0f}) c.fill(segment({x + dx, y}, {x + dx, y + 7}, 1.8f), solid(shade(coat, -0.5f)));
  const Shape body = farm.horns ? ellipse(x, y, 8, 5) : unite(unite(circle(x - 4, y, 5), circle(x + 4, y, 5)), circle(x, y - 3, 5));
  const Shape head = circle(x + 9, y - 3, 3.5f);
  c.fill(grow(unite(body, head), 1.0f), solid(kInk));
  c.fill(body, solid(coat));
  c.fill(head, solid(farm.horns ? coat : shade(coat, -0.6f)));
  if (farm.horns) c.fill(segment({x + 8, y - 6}, {x + 5, y - 10}, 1.4f), solid(rgb(120, 100, 70)));
}

void farmPicture(ArtWriter& out, const Farm& farm, FarmLook look, const std::string& file) {
  Canvas c(kFarmW, kFarmH);
  const float dark = look == FarmLook::Burning ? -0.55f : 0.0f;
  c.fill(ellipse(kFarmW / 2.0f, kFarmGround - 4, 54, 12), solid(rgb(0, 0, 0, 70)), 3.0f);
  c.fill(ellipse(kFarmW / 2.0f, kFarmGround - 6, 52, 11), solid(shade(rgb(200, 190, 160), dark)));
  const Colour wood = shade(rgb(130, 90, 56), dark);
  // The pen's stakes and rails (the site shows the stakes alone).
  for (int i = 0; i < 6; ++i) {
    const float x = 48.0f + i * 11.0f;
    const float lean = look == FarmLook::Broken && i % 2 == 1 ? 6.0f : 0.0f;
    c.fill(segment({x, kFarmGround - 4}, {x + lean, kFarmGround - 22}, 2.4f), solid(wood));
  }
  if (look != FarmLook::Site) {
    c.fill(segment({46, kFarmGround - 18}, {106, kFarmGround - 18}, 2.0f), solid(wood));
    if (look != FarmLook::Broken) c.fill(segment({46, kFarmGround - 10}, {106, kFarmGround - 10}, 2.0f), solid(wood));
    // The shed: walls, door and roof (fallen aside when broken).
    const Shape walls = roundedRect(8, kFarmGround - 40, 48, kFarmGround - 6, 2);
    c.fill(grow(walls, 1.2f), solid(kInk));
    c.fill(walls, verticalGradient(kFarmGround - 40, shade(wood, 0.2f), kFarmGround - 6, shade(wood, -0.2f)));
    c.fill(roundedRect(22, kFarmGround - 24, 34, kFarmGround - 6, 1), solid(shade(wood, -0.5f)));
    const Shape roof = look == FarmLook::Broken
                           ? polygon({{2, kFarmGround - 30}, {30, kFarmGround - 52}, {54, kFarmGround - 36}, {40, kFarmGround - 30}})
                           : polygon({{2, kFarmGround - 38}, {28, kFarmGround - 62}, {54, kFarmGround - 38}});
    c.fill(grow(roof, 1.2f), solid(kInk));
    c.fill(roof, verticalGradient(kFarmGround - 62, shade(farm.roof, 0.2f + dark), kFarmGround - 30, shade(farm.roof, -0.2f + dark)));
    // Snow on the roof's ridge.
    if (look == FarmLook::Normal) c.fill(segment({14, kFarmGround - 46}, {28, kFarmGround - 59}, 3.0f), solid(rgb(246, 250, 255)));
  }
  if (look == FarmLook::Normal) {
    farmAnimal(c, farm, 64, kFarmGround - 16, 0.0f);
    farmAnimal(c, farm, 88, kFarmGround - 12, -0.1f);
  }
  saveTga(out, c, file);
}

void farms(ArtWriter& out) {
  const Farm goat{"goatfarm", rgb(150, 70, 50), rgb(226, 214, 190), true};
  const Farm sheep{"sheepfarm", rgb(70, 90, 140), rgb(244, 242, 236), false};
  for (const Farm& farm : {goat, sheep}) {
    const std::string base = std::string("bld_") + farm.name;
    farmPicture(out, farm, FarmLook::Normal, base);
    farmPicture(out, farm, FarmLook::Broken, base + "_broken");
    farmPicture(out, farm, FarmLook::Site, base + "_site");
    farmPicture(out, farm, FarmLook::Burning, base + "_burning");
  }
  // The milk can the goat farm leaves and the fleece the sheep farm leaves.
  Canvas can(32, 32);
  shadow(can, 16, 29, 11);
  const Shape body = unite(roundedRect(9, 10, 23, 29, 3), roundedRect(12, 4, 20, 11, 1));
  can.fill(grow(body, 1.2f), solid(kInk));
  can.fill(body, verticalGradient(4, rgb(230, 232, 236), 29, rgb(150, 156, 166)));
  can.fill(roundedRect(9, 16, 23, 19, 1), solid(rgb(120, 150, 200)));
  saveTga(out, can, "pile_milk");
  Canvas fur(32, 32);
  shadow(fur, 16, 29, 13);
  Shape fleece = circle(16, 20, 7);
  for (int i = 0; i < 6; ++i) fleece = unite(fleece, circle(16 + 8 * std::cos(i * kPi / 3), 21 + 5 * std::sin(i * kPi / 3), 4.5f));
  fur.fill(grow(fleece, 1.2f), solid(kInk));
  fur.fill(fleece, verticalGradient(10, rgb(252, 250, 244), 30, rgb(206, 200, 186)));
  saveTga(out, fur, "pile_fur");
}

// The rock totem in a ridge's gap: a carved stone with four wells' marks, one more glowing blue
// per well filled (rock_totem0..3), then sunk into the snow with all four lit (rock_totem4).
void rockTotem(ArtWriter& out) {
  for (int filled = 0; filled <= 4; ++filled) {
    Canvas c(48, 88);
    shadow(c, 24, 84, 20);
    const bool open = filled == 4;
    const float top = open ? 50 : 8;
    const Shape stone = roundedRect(8, top, 40, 84, open ? 6 : 12);
    c.fill(grow(stone, 1.2f), solid(kInk));
    c.fill(stone, verticalGradient(top, rgb(150, 146, 140), 84, rgb(92, 88, 84)));
    if (!open) c.fill(segment({14, top + 6}, {34, top + 6}, 3.0f), solid(rgb(246, 250, 255)));
    for (int mark = 0; mark < 4; ++mark) {
      const float y = open ? top + 8 + (mark / 2) * 12.0f : top + 18 + mark * 14.0f;
      const float x = open ? 18.0f + (mark % 2) * 12.0f : 24.0f;
      const bool lit = mark < filled;
      c.fill(circle(x, y, 4.0f), solid(lit ? rgb(90, 170, 240) : rgb(60, 58, 56)));
      if (lit) c.fill(circle(x, y, 7.0f), solid(rgb(120, 200, 255, 70)), 3.0f);
    }
    saveTga(out, c, "rock_totem" + std::to_string(filled));
  }
}

}  // namespace

void drawCampaignLevels17To20(ArtWriter& out) {
  // Level 17: a snow wall in columns 60-62 of the grid, open in rows 35-42 where the leopard
  // lies; the barn's road through the gap east to the bear and the chest, a branch south to the
  // goat farm.
  ground(out, 17, kSnow, {{{170, 370}, {400, 390}, {615, 390}, {780, 430}, {880, 520}}, {{300, 385}, {330, 560}}},
         {ice(860, 200, 90, 40), snowWall(598, -10, 632, 345), snowWall(598, 428, 632, 778)});
  // Level 18: a frozen stream in columns 68-71 of the grid, open in rows 26-33 where the leopard
  // lies; the barn's road past the factory to the gap and the place beyond, branches north to the
  // school and south to the shaman.
  ground(out, 18, kSnow, {{{170, 370}, {330, 380}, {470, 420}, {600, 320}, {700, 300}, {860, 270}},
                          {{330, 380}, {320, 200}}, {{330, 380}, {300, 620}}},
         {{roundedRect(678, -20, 722, 255, 6), iceRiver()}, {roundedRect(678, 345, 722, 788, 6), iceRiver()},
          ice(880, 560, 110, 50)});
  // Level 19: a rock ridge in columns 62-65 of the grid, open in rows 36-42 where the rock totem
  // stands; the barn's road past the wells and the place through the gap into the foggy east.
  ground(out, 19, kSnow, {{{170, 370}, {400, 420}, {640, 395}, {800, 330}, {880, 520}},
                          {{400, 420}, {300, 190}}, {{400, 420}, {260, 620}}},
         {ice(520, 660, 90, 40), rocks(618, -10, 662, 352), rocks(618, 438, 662, 778)});
  // Level 20: a frozen stream in columns 70-73 of the grid, open in rows 24-31 where the leopard
  // lies; the barn's road past the factory and the totem through the gap to the sheep farm,
  // branches to the school and the shaman, and the ice the sledge leaves on in the south.
  ground(out, 20, kSnow, {{{170, 370}, {330, 380}, {470, 420}, {600, 360}, {715, 280}, {870, 290}},
                          {{330, 380}, {300, 190}}, {{330, 380}, {250, 650}}},
         {{roundedRect(698, -20, 742, 235, 6), iceRiver()}, {roundedRect(698, 325, 742, 788, 6), iceRiver()},
          ice(830, 670, 190, 50)});
  creatures(out);
  farms(out);
  rockTotem(out);
}
