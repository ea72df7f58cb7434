// Pictures of the coast's last levels, 28 to 30: each level's ground (the sandy coast or the ash
// under the volcano, with its sea, ridges and roads; data/anim/level<n>_ground.png) and the
// weavery first built there: a timber hall with a loom under its open front, bales of cotton
// and bolts of cloth beside it (data/anim/bld_weavery*.tga).
#include <cmath>
#include <string>

#include "tools/artgen/campaign_ground.h"
#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

const Colour kInk = rgb(44, 30, 18);
const Colour kTimber = rgb(150, 104, 62);
const Colour kThatch = rgb(196, 150, 84);
const Colour kCotton = rgb(244, 240, 228);
constexpr int kW = 112;
constexpr int kH = 96;
constexpr float kBase = 88;

void save(ArtWriter& out, const Canvas& c, const std::string& name) {
  out.save(c, "anim/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

// The hall: timber walls, a thatched roof and the loom in its open front; tint darkens it (1 =
// as built), a lower roof is a fallen one.
void hall(Canvas& c, float tint, bool roofUp) {
  const Colour timber = shade(kTimber, tint - 1.0f);
  const Colour thatch = shade(kThatch, tint - 1.0f);
  c.fill(ellipse(56, kBase, 52, 7), solid(rgb(0, 0, 0, 70)), 3.0f);
  const Shape walls = roundedRect(18, 40, 94, kBase - 2, 2);
  c.fill(grow(walls, 1.5f), solid(kInk));
  c.fill(walls, verticalGradient(40, shade(timber, 0.2f), kBase, shade(timber, -0.3f)));
  for (float x = 30; x < 94; x += 16) c.fill(segment({x, 42}, {x, kBase - 4}, 1.0f), solid(shade(timber, -0.45f)));
  const Shape front = roundedRect(38, 54, 74, kBase - 2, 3);
  c.fill(front, solid(rgb(60, 40, 26)));
  // The loom: two posts, the beam and the warp threads.
  c.fill(segment({44, kBase - 4}, {44, 60}, 2.0f), solid(shade(timber, 0.3f)));
  c.fill(segment({68, kBase - 4}, {68, 60}, 2.0f), solid(shade(timber, 0.3f)));
  c.fill(segment({42, 62}, {70, 62}, 2.0f), solid(shade(timber, 0.4f)));
  for (float x = 47; x < 67; x += 3) c.fill(segment({x, 63}, {x, kBase - 8}, 0.5f), solid(kCotton));
  c.fill(roundedRect(46, 72, 66, 78, 1), solid(rgb(70, 110, 190)));
  const Shape roof = roofUp ? polygon({{8, 44}, {56, 12}, {104, 44}}) : polygon({{14, 50}, {50, 30}, {100, 48}});
  c.fill(grow(roof, 1.5f), solid(kInk));
  c.fill(roof, verticalGradient(12, shade(thatch, 0.25f), 44, shade(thatch, -0.25f)));
  for (float x = 20; x < 96; x += 9) c.fill(segment({x, 43}, {x + 2, 47}, 0.8f), solid(shade(thatch, -0.4f)));
}

// A bale of cotton and a bolt of red cloth beside the hall.
void stock(Canvas& c) {
  c.fill(ellipse(100, kBase - 6, 9, 7), solid(kCotton));
  c.stroke(ellipse(100, kBase - 6, 9, 7), 1.0f, solid(kInk));
  c.fill(roundedRect(4, kBase - 12, 20, kBase - 3, 3), solid(rgb(200, 70, 70)));
  c.stroke(roundedRect(4, kBase - 12, 20, kBase - 3, 3), 1.0f, solid(kInk));
}

void weaveryLooks(ArtWriter& out) {
  Canvas normal(kW, kH);
  hall(normal, 1.0f, true);
  stock(normal);
  save(out, normal, "bld_weavery");
  Canvas broken(kW, kH);
  hall(broken, 0.75f, false);
  broken.fill(segment({30, 60}, {50, 84}, 2.0f), solid(kInk));
  save(out, broken, "bld_weavery_broken");
  Canvas burning(kW, kH);
  hall(burning, 0.55f, true);
  burning.fill(ellipse(56, 34, 34, 16), solid(rgb(255, 120, 30, 120)), 6.0f);
  save(out, burning, "bld_weavery_fire");
  Canvas site(kW, kH);
  site.fill(ellipse(56, kBase, 52, 7), solid(rgb(0, 0, 0, 70)), 3.0f);
  site.fill(roundedRect(14, kBase - 10, 98, kBase, 2), solid(rgb(150, 130, 100)));
  for (float x = 18; x <= 94; x += 38) site.fill(segment({x, 44}, {x, kBase - 8}, 3), solid(kTimber));
  site.fill(segment({14, 54}, {98, 54}, 2.5f), solid(shade(kTimber, 0.15f)));
  site.fill(ellipse(70, kBase - 16, 8, 6), solid(kCotton));
  save(out, site, "bld_weavery_site");
  Canvas upgraded(kW, kH);
  hall(upgraded, 1.1f, true);
  stock(upgraded);
  upgraded.fill(ellipse(86, kBase - 6, 8, 6), solid(kCotton));
  upgraded.fill(segment({56, 12}, {56, 2}, 1.5f), solid(kInk));
  upgraded.fill(polygon({{56, 2}, {70, 6}, {56, 10}}), solid(rgb(70, 110, 190)));
  save(out, upgraded, "bld_weavery_upgrade");
}

// The open sea: deep blue in slow swells.
Patch sea(Shape shape) {
  return {shape, [](float x, float y) {
            const float n = 0.5f + 0.5f * std::sin(x / 23.0f + y / 41.0f);
            return mix(rgb(36, 90, 150), rgb(60, 130, 190), n);
          }};
}

// A stream running down to the sea: lighter water rippling along its length.
Patch stream(Shape shape) {
  return {shape, [](float x, float y) {
            const float n = 0.5f + 0.5f * std::sin(y / 11.0f + x / 17.0f);
            return mix(rgb(56, 120, 176), rgb(110, 170, 214), n);
          }};
}

}  // namespace

void drawCampaignLevels28To30(ArtWriter& out) {
  // Level 28: ash under the volcano, a rock wall in columns 60-62 of the grid open in rows 35-41
  // where the wasps are; the barn's road through the gap, a branch north to the quarry's place.
  ground(out, 28, kVolcano, {{{170, 370}, {400, 390}, {615, 385}, {760, 440}, {880, 560}}, {{300, 380}, {380, 230}}},
         {rocks(598, -10, 632, 342), rocks(598, 418, 632, 778), darkGrass(150, 650, 110, 40),
          darkGrass(860, 200, 120, 60)});
  // Level 29: ash under the volcano, the sea in columns 90 on of the grid; a stream in columns
  // 40-43 and a rock ridge in columns 70-72, both open in rows 37-42 where the bridge and the
  // lava are; one road across both to the factory on the shore.
  ground(out, 29, kVolcano, {{{170, 370}, {300, 395}, {560, 395}, {760, 400}, {820, 560}}, {{300, 395}, {300, 560}},
                             {{560, 395}, {580, 540}}},
         {sea(roundedRect(900, -20, 1044, 788, 30)), stream(roundedRect(398, -20, 440, 366, 6)),
          stream(roundedRect(398, 424, 440, 788, 6)), rocks(698, -10, 732, 362), rocks(698, 424, 732, 778)});
  // Level 30: the sea in columns 90 on of the grid, a rock ridge in columns 50-52 open in rows
  // 35-42 where the lava lies; the barn's road through the gap to the factory on the shore.
  ground(out, 30, kCoast, {{{170, 360}, {330, 390}, {515, 390}, {700, 420}, {810, 560}}, {{330, 390}, {330, 560}}},
         {sea(roundedRect(900, -20, 1044, 788, 30)), rocks(498, -10, 532, 342), rocks(498, 438, 532, 778),
          darkGrass(200, 660, 120, 50)});
  weaveryLooks(out);
}
