// The 23 achievement icons drawn over the medals (anim/ach_icon_<i>.tga): a coloured badge per
// counter with a mark of its kind (worker, resource drop, animal, flame, hammer, arrow, shop,
// totem), numbered by a row of dots so that no two look alike.
#include <cmath>
#include <string>

#include "tools/artgen/content.h"
#include "tools/artgen/shapes.h"
#include "tools/artgen/strips.h"

namespace {

constexpr int kIcons = 23;
constexpr float kPi = 3.14159265f;

// The badge colour of each counter: workers, the eleven resources, six animals, then the deeds.
Colour badgeColour(int i) {
  static const Colour colours[kIcons] = {
      rgb(230, 190, 140), rgb(90, 160, 230), rgb(160, 110, 60), rgb(150, 150, 150), rgb(230, 200, 80),
      rgb(240, 240, 240), rgb(250, 250, 220), rgb(240, 180, 40), rgb(170, 110, 230), rgb(90, 180, 90),
      rgb(200, 90, 130), rgb(150, 100, 70), rgb(240, 220, 60), rgb(90, 160, 60), rgb(120, 80, 50),
      rgb(200, 200, 190), rgb(110, 70, 40), rgb(220, 220, 230), rgb(240, 100, 30), rgb(120, 120, 200),
      rgb(80, 200, 200), rgb(230, 120, 200), rgb(250, 150, 60)};
  return colours[i];
}

void mark(Canvas& c, int i, Colour ink) {
  if (i == 0) {  // a worker's head and shoulders
    c.fill(circle(14, 10, 4), solid(ink));
    c.fill(roundedRect(8, 15, 20, 22, 3), solid(ink));
  } else if (i <= 11) {  // a drop of the resource
    c.fill(unite(circle(14, 16, 5), polygon({{9.5f, 14}, {14, 6}, {18.5f, 14}})), solid(ink));
  } else if (i <= 17) {  // an animal's paw
    c.fill(circle(14, 17, 4), solid(ink));
    for (int k = 0; k < 3; ++k) c.fill(circle(9.5f + 4.5f * k, 10.5f, 1.8f), solid(ink));
  } else if (i == 18) {  // a flame put out
    c.fill(polygon({{9, 21}, {11, 12}, {14, 6}, {17, 12}, {19, 21}}), solid(ink));
  } else if (i == 19) {  // a hammer
    c.fill(segment({10, 20}, {17, 10}, 3), solid(ink));
    c.fill(roundedRect(13, 6, 22, 11, 1.5f), solid(ink));
  } else if (i == 20) {  // an arrow up
    c.fill(polygon({{14, 5}, {21, 13}, {17, 13}, {17, 22}, {11, 22}, {11, 13}, {7, 13}}), solid(ink));
  } else if (i == 21) {  // a shop's awning
    c.fill(polygon({{6, 12}, {9, 6}, {19, 6}, {22, 12}}), solid(ink));
    c.fill(roundedRect(8, 13, 20, 21, 1), solid(ink));
  } else {  // a totem
    c.fill(roundedRect(11, 5, 17, 22, 2), solid(ink));
    c.fill(star(14, 9, 5, 5, 2), solid(rgb(255, 240, 160)));
  }
}

}  // namespace

void drawAchievementIcons(ArtWriter& out) {
  for (int i = 0; i < kIcons; ++i) {
    Canvas c(28, 28);
    const Colour badge = badgeColour(i);
    c.fill(circle(14, 14, 13), solid(shade(badge, -0.45f)));
    c.fill(circle(14, 14, 11.5f), radialGradient(10, 10, 16, shade(badge, 0.35f), badge));
    mark(c, i, shade(badge, -0.6f));
    // The index within its group as dots along the lower rim.
    const int dots = i == 0 ? 0 : i <= 11 ? i : i <= 17 ? i - 11 : 0;
    for (int k = 0; k < dots; ++k) {
      const float a = kPi * (0.25f + 0.5f * (k + 0.5f) / 11.0f);
      c.fill(circle(14 - 11 * std::cos(a), 14 + 11 * std::sin(a), 1.2f), solid(rgb(255, 255, 255)));
    }
    saveAnimationPicture(out, c, "ach_icon_" + std::to_string(i));
  }
}
