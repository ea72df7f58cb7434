// Pictures of the bonuses that open or leave: the bonus chest coming in and opening, the quest
// chest opened, the harvest sign's post and board, the treasure's box, lid and glow, and a wasp
// beating its wings (data/anim/bonus_*.tga).
#include <cmath>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

const Colour kInk = rgb(46, 30, 16);
const Colour kWood = rgb(150, 92, 44);
const Colour kGold = rgb(232, 192, 72);

// The chest's box from y0 to its ground at y1, the lid lifted by `open` (0 shut, 1 upright).
void chestBody(Canvas& c, float top, float scale, float open) {
  // All heights derive from `top`, the first row of the frame's cell, through the ground line. A
  // smaller scale therefore shrinks the chest towards the ground it stands on, and cx is the
  // middle of the 44-pixel cell.
  const float cx = 22, ground = top + 33;
  // w is half the width: at scale 1 and top 0 the box spans x 5 to 39 and y 15 to 33.
  const float w = 17 * scale, h = 18 * scale;
  c.fill(ellipse(cx, ground, w + 2, 3), solid(rgb(0, 0, 0, 70)), 2.0f);
  c.fill(roundedRect(cx - w, ground - h, cx + w, ground, 3), verticalGradient(ground - h, shade(kWood, 0.1f), ground, shade(kWood, -0.35f)));
  c.stroke(roundedRect(cx - w, ground - h, cx + w, ground, 3), 1.5f, solid(kInk));
  // Left out when shut: the closed lid ends 2 pixels below the box's top edge and this strip
  // reaches 4, so it would show beneath the lid.
  if (open > 0.0f) c.fill(roundedRect(cx - w + 3, ground - h - 1, cx + w - 3, ground - h + 4, 1), solid(kGold));
  // Opening flattens the lid to a fifth of its height while lifting it. At scale 1 and top 0 the
  // height goes from 9 to 1.8 and lidTop from 6 to 1.2, still inside the cell, so no frame spills
  // into the one above.
  const float lidH = 9 * scale * (1.0f - 0.8f * open);
  const float lidTop = ground - h - lidH - 12 * scale * open;
  c.fill(roundedRect(cx - w - 1, lidTop, cx + w + 1, lidTop + lidH + 2, 4), solid(shade(kWood, -0.1f)));
  c.stroke(roundedRect(cx - w - 1, lidTop, cx + w + 1, lidTop + lidH + 2, 4), 1.2f, solid(kInk));
  // Drawn last so that the clasp lies over a shut lid. It stays on the box as the lid rises and
  // keeps its size at every scale.
  c.fill(roundedRect(cx - 3, ground - h - 2, cx + 3, ground - h + 5, 1), solid(kGold));
}

void chests(ArtWriter& out) {
  // Scales run 0.4, 0.6, 0.8, 1.0, so the last frame equals the first frame of the opening.
  saveAnimationPicture(out, drawStrip(44, 36, 4, [](Canvas& c, int f, float top) { chestBody(c, top, 0.4f + 0.2f * f, 0.0f); }),
                       "bonus_chest_appear");
  // One picture per timing: the sample's opening and test level 120's quick and slow ones.
  for (const char* name : {"bonus_chest_open", "bonus_chest_open_fast", "bonus_chest_open_slow"}) {
    // `open` runs 0, 1/3, 2/3, 1 and ends on the still picture drawn below. The divisor must be a
    // float, as integer division would keep the chest shut until the last frame.
    saveAnimationPicture(out, drawStrip(44, 36, 4, [](Canvas& c, int f, float top) { chestBody(c, top, 1.0f, f / 3.0f); }),
                         name);
  }
  Canvas opened(44, 36);
  chestBody(opened, 0, 1.0f, 1.0f);
  saveAnimationPicture(out, opened, "bonus_chest_opened");
}

void harvestSign(ArtWriter& out) {
  Canvas post(24, 40);
  post.fill(ellipse(12, 37, 8, 2.5f), solid(rgb(0, 0, 0, 70)), 2.0f);
  post.fill(roundedRect(10, 8, 14, 38, 1), solid(shade(kWood, -0.2f)));
  post.stroke(roundedRect(10, 8, 14, 38, 1), 1.0f, solid(kInk));
  saveAnimationPicture(out, post, "bonus_sign_post");
  Canvas board(32, 24);
  board.fill(roundedRect(2, 2, 30, 22, 3), verticalGradient(2, rgb(210, 170, 110), 22, rgb(160, 120, 70)));
  board.stroke(roundedRect(2, 2, 30, 22, 3), 1.5f, solid(kInk));
  board.fill(polygon({{10, 16}, {14, 8}, {20, 9}, {23, 16}}), solid(rgb(130, 130, 140)));
  saveAnimationPicture(out, board, "bonus_sign_board");
}

void treasure(ArtWriter& out) {
  Canvas box(40, 28);
  box.fill(ellipse(20, 25, 18, 3), solid(rgb(0, 0, 0, 70)), 2.0f);
  box.fill(roundedRect(4, 10, 36, 26, 2), verticalGradient(10, rgb(120, 70, 40), 26, rgb(70, 40, 20)));
  // The gold starts 4 pixels above the box's edge at y 10, so it rises over the rim; the outline
  // comes later and stays visible across it.
  box.fill(roundedRect(6, 6, 34, 12, 2), solid(kGold));
  box.stroke(roundedRect(4, 10, 36, 26, 2), 1.5f, solid(kInk));
  saveAnimationPicture(out, box, "bonus_treasure_box");
  Canvas lid(40, 20);
  // One pixel wider than the box on either side and centred on the same x of 20.
  lid.fill(roundedRect(3, 4, 37, 16, 6), solid(rgb(110, 64, 36)));
  lid.fill(roundedRect(17, 8, 23, 16, 1), solid(kGold));
  lid.stroke(roundedRect(3, 4, 37, 16, 6), 1.5f, solid(kInk));
  saveAnimationPicture(out, lid, "bonus_treasure_lid");
  Canvas glow(48, 48);
  glow.fill(circle(24, 24, 20), solid(rgb(255, 230, 140, 90)), 10.0f);
  glow.fill(star(24, 24, 6, 14, 5), solid(rgb(255, 250, 210, 200)), 1.5f);
  saveAnimationPicture(out, glow, "bonus_treasure_glow");
}

void wasp(ArtWriter& out) {
  saveAnimationPicture(out, drawStrip(10, 10, 2, [](Canvas& c, int f, float top) {
         // The beat is only a change in the wings' vertical radius. Frame 0 reaches half a pixel
         // above its cell, which is the picture's edge; the same wing in a later frame would touch
         // the frame before it.
         const float wing = f == 0 ? 3.5f : 1.5f;
         c.fill(ellipse(3.5f, top + 3, 2.5f, wing), solid(rgb(230, 240, 255, 170)));
         c.fill(ellipse(6.5f, top + 3, 2.5f, wing), solid(rgb(230, 240, 255, 170)));
         c.fill(ellipse(5, top + 6, 4, 2.5f), solid(rgb(240, 200, 30)));
         c.fill(segment({4, top + 4}, {4, top + 8}, 1.0f), solid(kInk));
         c.fill(segment({6.5f, top + 4}, {6.5f, top + 8}, 1.0f), solid(kInk));
       }),
       "bonus_wasp");
}

}  // namespace

void drawBonuses(ArtWriter& out) {
  chests(out);
  harvestSign(out);
  treasure(out);
  wasp(out);
}
