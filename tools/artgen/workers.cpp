// The workers' action rows for both skins: the walk in eight directions, and every other row
// facing front, back and right (the left side is the right one mirrored by the animation
// file). Each strip holds four 32 x 48 frames stacked top to bottom.
#include <cmath>
#include <functional>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kW = 32;
constexpr int kH = 48;
constexpr int kFrames = 4;
const Colour kInk = rgb(40, 24, 10);
const Colour kSkin = rgb(238, 196, 150);
const Colour kHair = rgb(110, 66, 30);
const Colour kTrousers = rgb(70, 52, 34);
const Colour kWood = rgb(150, 100, 50);
const Colour kIron = rgb(150, 156, 170);

// There is no left facing, as left views are mirrored later. The figure draws FrontSide just like
// Side, while BackSide has the side body with the hair covering the face.
enum class Facing { Front, Back, Side, FrontSide, BackSide };
enum class Tool { None, Hammer, Shovel, Axe, Pick, Bucket, Bag, Basket, Oar };

// One frame's pose: hands relative to the shoulders' centre, the stride of the legs (-1..1),
// the body's bob and crouch in pixels, and what the worker holds.
struct Pose {
  // The y offsets grow downwards, so 12 hangs below the shoulders and a negative value raises the
  // hand above them.
  Point hand{7, 12};
  Point otherHand{-7, 12};
  float stride = 0;
  // Negative lifts the body; the feet stay where they are.
  float bob = 0;
  float crouch = 0;
  Tool tool = Tool::None;
  bool sick = false;
  bool splash = false;
  bool inBoat = false;
};

// The name becomes the start of the file names, and the shirt colour is the only difference in the
// drawing.
struct Skin {
  const char* name;  // "worker1"
  const char* id;    // "Worker1"
  Colour shirt;
};
const Skin kSkins[] = {{"worker1", "Worker1", rgb(70, 120, 200)}, {"worker2", "Worker2", rgb(200, 70, 60)}};

// Flips the picture left to right in place. Only half the columns are visited, since each step
// swaps a pair such as 0 and 31; going across the full width would undo the flip.
void mirror(Canvas& c) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width() / 2; ++x)
      for (int k = 0; k < 4; ++k) std::swap(c.pixel(x, y)[k], c.pixel(c.width() - 1 - x, y)[k]);
}

// Draws what the hand at `at` holds. The angle is in radians with 0 to the right and, as y grows
// downwards, positive turning clockwise. Bucket and basket hang straight down from the hand and
// ignore it.
void drawTool(Canvas& c, Tool tool, Point at, float angle) {
  const Point tip{at.first + 10 * std::cos(angle), at.second + 10 * std::sin(angle)};
  // Handles are painted first so that the heads in the second switch cover their ends.
  switch (tool) {
    case Tool::Hammer:
    case Tool::Axe:
    case Tool::Pick:
    case Tool::Shovel:
    case Tool::Oar:
      c.fill(segment(at, tip, 2), solid(kWood));
      break;
    default:
      break;
  }
  switch (tool) {
    case Tool::Hammer:
      c.fill(circle(tip.first, tip.second, 2.6f), solid(kIron));
      break;
    case Tool::Axe:
      c.fill(ellipse(tip.first, tip.second, 3.2f, 2.2f), solid(kIron));
      break;
    case Tool::Pick:
      c.fill(segment({tip.first - 4, tip.second + 1}, {tip.first + 4, tip.second - 1}, 1.6f), solid(kIron));
      break;
    case Tool::Shovel:
      c.fill(roundedRect(tip.first - 2.5f, tip.second - 1, tip.first + 2.5f, tip.second + 5, 1.5f), solid(kIron));
      break;
    case Tool::Oar:
      c.fill(ellipse(tip.first, tip.second, 2, 4), solid(shade(kWood, 0.2f)));
      break;
    case Tool::Bucket:
      c.fill(roundedRect(at.first - 3, at.second, at.first + 3, at.second + 6, 1), solid(rgb(90, 130, 200)));
      c.fill(roundedRect(at.first - 2.2f, at.second + 0.8f, at.first + 2.2f, at.second + 2.2f, 0.8f),
             solid(rgb(150, 200, 250)));
      break;
    case Tool::Basket:
      c.fill(ellipse(at.first, at.second + 3, 4.5f, 3), solid(rgb(190, 150, 80)));
      break;
    // The bag ends up here too: it is worn on the body and painted by the figure, beneath the near
    // arm.
    default:
      break;
  }
}

// The worker in one frame: feet near y = top + 45, centred on cx.
void figure(Canvas& c, float top, Facing facing, Colour shirt, const Pose& p) {
  const float cx = 16;
  // Bob and crouch shift the body, head and arms, but the feet are placed from top alone. With a
  // crouch of 2 the hips sink 2 pixels while the ground contact stays, so the legs look bent
  // rather than the figure sliding down.
  const float y = top + p.bob + p.crouch;
  const bool side = facing == Facing::Side || facing == Facing::FrontSide || facing == Facing::BackSide;
  const bool showsFace = facing != Facing::Back && facing != Facing::BackSide;
  if (p.inBoat) {
    c.fill(polygon({{2, top + 36}, {30, top + 36}, {26, top + 45}, {6, top + 45}}), solid(shade(kWood, -0.2f)));
  } else {
    c.fill(ellipse(cx, top + 45, 9, 2.5f), solid(rgb(0, 0, 0, 70)), 2.0f);
    // Seen from front or back, a stride shows as a raised foot: +1 shortens the left leg by 3
    // pixels, -1 the right one, and 0 leaves both on the ground.
    const float lift = 3 * p.stride;
    if (side) {
      // The two legs swing in opposite directions from one hip point; the far one is darker and
      // painted first.
      c.fill(segment({cx, y + 31}, {cx + 4 * p.stride, top + 43}, 4.5f), solid(shade(kTrousers, -0.15f)));
      c.fill(segment({cx, y + 31}, {cx - 4 * p.stride, top + 43}, 4.5f), solid(kTrousers));
    } else {
      c.fill(roundedRect(cx - 6, y + 30, cx - 1, top + 44 - std::fmax(lift, 0), 2), solid(kTrousers));
      c.fill(roundedRect(cx + 1, y + 30, cx + 6, top + 44 - std::fmax(-lift, 0), 2), solid(kTrousers));
    }
  }
  const float shoulderY = y + 17;
  // The far arm behind the body, the near arm in front of it.
  const Point far{cx + p.otherHand.first, shoulderY + p.otherHand.second};
  const Point near{cx + p.hand.first, shoulderY + p.hand.second};
  // Painting order gives the depth: far arm, body, bag, near arm, hand, tool and last the head.
  // From the side both arms start near the middle, otherwise at the edges of the body.
  c.fill(segment({cx - (side ? 1 : 7), shoulderY + 1}, far, 3.6f), solid(shade(shirt, -0.3f)));
  c.fill(roundedRect(cx - 8, y + 15, cx + 8, y + 33, 4), verticalGradient(y + 15, shirt, y + 33, shade(shirt, -0.3f)));
  if (p.tool == Tool::Bag) c.fill(roundedRect(cx - 10, y + 14, cx - 2, y + 28, 3), solid(rgb(170, 130, 80)));
  c.fill(segment({cx + (side ? 1 : 7), shoulderY + 1}, near, 4), solid(shade(shirt, -0.15f)));
  c.fill(circle(near.first, near.second, 2), solid(kSkin));
  // Turns the tool a quarter circle from the arm's direction. A raised hand at (8, -6) points
  // about -37 degrees, so the tool gets -127 and its tip lies 6 pixels back and 8 up from the
  // hand.
  const float toolAngle = std::atan2(near.second - shoulderY, near.first - cx) - kPi / 2;
  drawTool(c, p.tool, near, toolAngle);

  const Colour face = p.sick ? rgb(196, 214, 150) : kSkin;
  c.fill(circle(cx, y + 9, 7), solid(face));
  if (!showsFace) {
    // A hair disc slightly larger than the head hides the face completely.
    c.fill(circle(cx, y + 8.5f, 7.2f), solid(kHair));
  } else if (side) {
    // Cutting a shifted disc out of the hair leaves a cap on the top and back of the head, with
    // the face free towards the right.
    c.fill(subtract(circle(cx - 1, y + 7, 7.5f), circle(cx + 3, y + 11, 7)), solid(kHair));
    c.fill(circle(cx + 3.5f, y + 9, 1.1f), solid(kInk));
  } else {
    c.fill(subtract(circle(cx, y + 7, 7.5f), circle(cx, y + 11, 7.5f)), solid(kHair));
    c.fill(circle(cx - 2.5f, y + 9, 1.1f), solid(kInk));
    c.fill(circle(cx + 2.5f, y + 9, 1.1f), solid(kInk));
    if (p.sick) c.fill(circle(cx + 5, y + 4, 1.2f), solid(rgb(120, 180, 255)));
  }
  if (p.splash) {
    // Three drops run from the hand to the right, each 3 pixels further out and 2 lower than the
    // last.
    for (int i = 0; i < 3; ++i) c.fill(circle(near.first + 4 + 3 * i, near.second - 2 + 2 * i, 1.5f), solid(rgb(120, 180, 255, 220)));
  }
}

// The pose of row `row` in frame f of 4.
Pose poseOf(const std::string& row, int f) {
  // The four frames fall on quarter turns, so swing is about 0, 1, 0, -1 and the strip loops
  // without a jump.
  const float t = 2 * kPi * f / kFrames;
  const float swing = std::sin(t);
  Pose p;
  if (row == "move" || row == "moveWithWater" || row == "moveWithBag") {
    // Only two different steps exist: frames 0 and 2 are alike, as are 1 and 3.
    p.stride = f % 2 == 0 ? 1.0f : -1.0f;
    p.bob = f % 2 == 0 ? 0 : -1;
    // The hands move against each other: a stride of 1 puts this hand at 9 and the other at 15.
    p.hand = {6, 12 - 3 * p.stride};
    p.otherHand = {-6, 12 + 3 * p.stride};
    if (row == "moveWithWater") p.tool = Tool::Bucket;
    if (row == "moveWithBag") p.tool = Tool::Bag;
  } else if (row == "stay" || row == "talk") {
    p.bob = f == 2 ? -1 : 0;
    if (row == "talk") p.hand = {9, 4 + 3 * swing};
  } else if (row == "happy" || row == "happy2") {
    // The absolute value gives two hops per loop, 3 pixels high in frames 1 and 3.
    p.bob = -3 * std::fabs(swing);
    p.hand = {8, -10 + 2 * swing};
    p.otherHand = row == "happy" ? Point{-8, -10 + 2 * swing} : Point{-7, 12};
  } else if (row == "ill") {
    p.sick = true;
    // The crouch of 2 stays for the whole loop, and the half-pixel bob only adds a slight tremble.
    p.crouch = 2;
    p.hand = {3, 10};
    p.bob = f % 2 == 0 ? 0 : 0.5f;
  } else if (row == "boat") {
    p.inBoat = true;
    p.crouch = 6;
    p.tool = Tool::Oar;
    // The rowing hand moves sideways through 7, 10, 7, 4 and carries the oar along.
    p.hand = {7 + 3 * swing, 8};
  } else {
    // The work rows: a stroke from the raised arm down to the work.
    const float down = 0.5f - 0.5f * std::cos(t);
    // Down runs 0, 0.5, 1, 0.5, so the hand goes from -6 through 3 to 12 and back. A row name not
    // listed anywhere also lands in this branch and gets the stroke with empty hands.
    p.hand = {8, -6 + 18 * down};
    p.otherHand = {-5, 10};
    p.crouch = row == "gather" || row == "dig" ? 2 * down : 0;
    if (row == "repair" || row == "build") p.tool = Tool::Hammer;
    if (row == "dig") p.tool = Tool::Shovel;
    if (row == "axe") p.tool = Tool::Axe;
    if (row == "pick") p.tool = Tool::Pick;
    if (row == "gather") p.tool = Tool::Basket;
    if (row == "pour" || row == "putOutFire") {
      p.tool = Tool::Bucket;
      // Replaces the stroke: the bucket starts low at 6 and is lifted to 0 as down reaches 1.
      p.hand = {8, 6 - 6 * down};
      // True in frame 2 alone, the top of the lift, because the neighbouring frames have 0.5.
      p.splash = down > 0.6f;
    }
  }
  return p;
}

// Each frame is drawn on its own canvas (a shape is painted over the whole canvas it is given).
Canvas strip(Facing facing, bool mirrored, Colour shirt, const std::string& row) {
  Canvas c(kW, kH * kFrames);
  for (int f = 0; f < kFrames; ++f) {
    Canvas frame(kW, kH);
    // Top is 0 because the frame has its own canvas; the copy below puts it at row 0, 48, 96 or
    // 144 of the strip.
    figure(frame, 0.0f, facing, shirt, poseOf(row, f));
    if (mirrored) mirror(frame);
    c.draw(frame, 0, kH * f);
  }
  return c;
}

void save(ArtWriter& out, const Canvas& c, const std::string& name) {
  out.save(c, "anim/workers/" + name + ".tga", Format::Tga32TopDown, Alpha::None);
}

// The rows besides the walk, in the order of their row numbers.
const char* const kRows[] = {"stay",  "moveWithWater", "moveWithBag", "dig",  "repair", "build",
                             "gather", "axe",          "pick",        "happy", "happy2", "pour",
                             "talk",  "boat",          "ill",         "putOutFire"};

}  // namespace

// Writes 56 strips per skin: eight walks, then sixteen rows in three facings. Each name in the row
// list serves both as the key for the pose and as part of the file name, so it must match the
// spelling tested there.
void drawWorkerRows(ArtWriter& out) {
  // The walk faces 0 up, 1 up-right ... 7 up-left; the left half mirrors the right.
  const Facing moveFacing[8] = {Facing::Back,     Facing::BackSide, Facing::Side, Facing::FrontSide,
                                Facing::Front,    Facing::FrontSide, Facing::Side, Facing::BackSide};
  for (const Skin& skin : kSkins) {
    for (int d = 0; d < 8; ++d) {
      // Directions 5, 6 and 7 are 3, 2 and 1 flipped. The number ends the file name, as in
      // worker1_move5.
      save(out, strip(moveFacing[d], d >= 5, skin.shirt, "move"), std::string(skin.name) + "_move" + std::to_string(d));
    }
    for (const char* row : kRows) {
      const std::string base = std::string(skin.name) + "_" + row;
      save(out, strip(Facing::Front, false, skin.shirt, row), base + "_front");
      save(out, strip(Facing::Back, false, skin.shirt, row), base + "_back");
      save(out, strip(Facing::Side, false, skin.shirt, row), base + "_side");
    }
  }
}
