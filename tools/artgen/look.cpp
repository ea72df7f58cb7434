/*
 * Picks colours by widget state and paints a body from back to front: shadow, optional glow,
 * outline, gradient, then a pale sheen on the upper half.
 */
#include "tools/artgen/look.h"

#include <string>

#include "tools/artgen/shapes.h"

Look woodLook(WidgetState state) {
  switch (state) {
    case kIgnore: return Look{rgb(168, 160, 150), rgb(126, 120, 112), rgb(92, 88, 82)};
    case kActive: return Look{rgb(226, 174, 100), rgb(172, 114, 54), rgb(70, 40, 18), true};
    // Here the gradient is darker at the top, and the drop of 1 lowers the body.
    case kPress: return Look{rgb(124, 78, 36), rgb(174, 118, 62), rgb(62, 34, 14), true, 1};
    case kNormal: break;
  }
  return Look{rgb(200, 144, 78), rgb(142, 90, 40), rgb(70, 40, 18)};
}

Look parchmentLook(WidgetState state) {
  switch (state) {
    case kIgnore: return Look{rgb(186, 182, 174), rgb(206, 202, 196), rgb(120, 116, 110)};
    case kActive: return Look{rgb(232, 220, 186), rgb(250, 242, 218), rgb(96, 70, 40), true};
    case kPress: return Look{rgb(222, 208, 170), rgb(244, 234, 206), rgb(96, 70, 40), true};
    case kNormal: break;
  }
  return Look{rgb(228, 216, 184), rgb(246, 238, 214), rgb(96, 70, 40)};
}

void drawBody(Canvas& canvas, float x0, float y0, float x1, float y1, float radius, const Look& look) {
  y0 += look.drop;
  y1 += look.drop;
  Shape body = roundedRect(x0, y0, x1, y1, radius);
  // The body has already moved by drop, so subtracting it keeps the shadow in place: 0 + 2 at
  // rest, 1 + 1 when pressed.
  canvas.fill(offset(body, 0, 2 - look.drop), solid(rgb(0, 0, 0, 90)), 2.5f);
  if (look.glow) canvas.fill(grow(body, 1.5f), solid(rgb(255, 214, 102, 230)));
  canvas.fill(body, solid(look.outline));
  Shape inner = grow(body, -2);
  canvas.fill(inner, verticalGradient(y0 + 2, look.top, y1 - 2, look.bottom));
  float middle = (y0 + y1) / 2;
  // Shapes are negative inside, so y - middle keeps the part above the middle.
  Shape upper = intersect(grow(body, -3), [middle](float, float y) { return y - middle; });
  canvas.fill(upper, solid(rgb(255, 255, 255, 40)));
}

// state must be a valid index into kStateWords.
std::string stateFile(const char* part, int state, const char* extension) {
  return std::string("interface/") + part + "_" + kStateWords[state] + extension;
}
