// Pictures of the campaign's levels from 9 on: each level's ground (a meadow or a snowfield with
// its roads, pools and rocks; data/anim/level<n>_ground.png) and the pieces first placed there,
// such as the bundle of clothes (data/anim/bundle_clothes.tga).
#include <string>
#include <vector>

#include "tools/artgen/campaign_ground.h"
#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

const Colour kInk = rgb(40, 28, 18);

// A bundle of folded cloth tied with a cord.
void clothesBundle(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(32, 28, 1, [](Canvas& c, int, float top) {
         c.fill(ellipse(16, top + 24, 14, 3), solid(rgb(0, 0, 0, 60)), 2.0f);
         const Colour cloth[3] = {rgb(70, 110, 190), rgb(200, 70, 70), rgb(230, 200, 90)};
         for (int i = 0; i < 3; ++i) {
           const float y = top + 18 - i * 6.0f;
           const Shape fold = roundedRect(4 + i, y, 28 - i, y + 6, 2.5f);
           c.fill(grow(fold, 1.2f), solid(kInk));
           c.fill(fold, verticalGradient(y, shade(cloth[i], 0.2f), y + 6, cloth[i]));
         }
         c.fill(segment({16, top + 5}, {16, top + 24}, 1.6f), solid(rgb(120, 80, 40)));
       }),
       "bundle_clothes");
}

}  // namespace

void drawCampaignLevels(ArtWriter& out) {
  // Level 9: a road from the barn east past the two totems into the foggy east, a pond by the barn.
  ground(out, 9, kMeadow, {{{170, 420}, {330, 400}, {520, 390}, {700, 440}, {860, 420}}, {{700, 440}, {760, 620}}},
         {pool(110, 640, 80, 44), darkGrass(820, 240, 150, 90), darkGrass(420, 700, 120, 40)});
  // Level 10: a rock wall in columns 60-62 of the grid, open in rows 35-41; the barn's road
  // through the gap, a branch to the trader's tent.
  ground(out, 10, kMeadow, {{{180, 460}, {400, 420}, {615, 385}, {780, 440}, {900, 520}}, {{400, 420}, {440, 270}}},
         {darkGrass(820, 160, 170, 90), pool(880, 680, 90, 50), rocks(598, -10, 632, 350), rocks(598, 420, 632, 778)});
  // Level 11: a frozen river in columns 60-65 of the grid, crossed at rows 63-67 where the rock
  // stands; the roads meet there.
  ground(out, 11, kSnow, {{{170, 410}, {330, 520}, {470, 650}, {600, 655}}, {{660, 655}, {800, 560}, {900, 440}}},
         {{roundedRect(600, -20, 660, 630, 6), iceRiver()}, {roundedRect(600, 680, 660, 788, 6), iceRiver()},
          ice(200, 660, 70, 36)});
  // Level 12: the barn's road east past the totems to the mill, a branch south to the place, a
  // frozen lake in the south-west.
  ground(out, 12, kSnow, {{{170, 370}, {330, 360}, {520, 380}, {700, 440}, {860, 420}}, {{420, 370}, {470, 470}}},
         {ice(190, 650, 110, 50), ice(880, 700, 70, 30)});
  // Level 13: an ice ridge in columns 60-62 of the grid, open in rows 37-43 where the hot spring
  // lies; the barn's road through the gap to the shaman, a frozen pond in the south-west.
  ground(out, 13, kSnow, {{{170, 400}, {400, 400}, {615, 405}, {760, 470}, {900, 500}}, {{270, 470}, {420, 260}}},
         {ice(280, 690, 100, 44), rocks(598, -10, 632, 362), rocks(598, 448, 632, 778)});
  // Level 14: a snow wall in rows 48-50 of the grid, open in columns 58-65 where the gate stands;
  // the barn's road south through the gate, ice where the penguin slides.
  ground(out, 14, kSnow, {{{170, 360}, {400, 420}, {615, 470}, {615, 560}, {560, 640}}, {{615, 560}, {820, 640}}},
         {ice(890, 280, 100, 50), snowWall(-10, 476, 575, 510), snowWall(658, 476, 1034, 510)});
  // Level 15: the barn's road east past the camp fires to the totem and the mill under the fog, a
  // branch south to the place; the pond by the pines in the south-west.
  ground(out, 15, kSnow, {{{170, 370}, {380, 430}, {590, 450}, {780, 470}, {900, 400}}, {{380, 430}, {470, 560}}},
         {pool(330, 675, 90, 40), ice(820, 690, 90, 36)});
  // Level 16: a frozen stream in columns 40-43 of the grid and a rock ridge in columns 70-74, both
  // open in rows 37-42, where the bridge and the cave are; one road across both.
  ground(out, 16, kSnow, {{{170, 370}, {300, 395}, {560, 395}, {900, 400}}, {{560, 395}, {540, 520}}},
         {{roundedRect(398, -20, 440, 366, 6), iceRiver()}, {roundedRect(398, 424, 440, 788, 6), iceRiver()},
          rocks(698, -10, 748, 362), rocks(698, 424, 748, 778)});
  clothesBundle(out);
}
