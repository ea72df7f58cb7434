#pragma once
// Clipping to the viewport: the scissor rectangle, polygons beyond the guard band and line segments.
#include "platform/gr/gr_types.h"
#include "platform/gr/setup.h"

namespace plat::gr {

// Vertices farther out than this (in pixels) are clipped geometrically before rasterising.
constexpr double kGuardBand = 16000.0;

struct ClipRect {
  double x0, y0, x1, y1;
};

// The viewport as a pixel rectangle, limited to the target.
Scissor scissorFor(const Viewport& vp, int width, int height);
// The scissor grown by a pixel on every side, as a clip rectangle.
ClipRect guardRect(const Scissor& sc);
bool beyondGuardBand(double x, double y);

struct Point2 {
  double x, y;
};
// Sutherland-Hodgman against a rectangle; out holds up to n + 4 points. Returns the point count.
int clipPolygon(const Point2* in, int n, const ClipRect& r, Point2* out);
// Liang-Barsky: cuts the segment a->b to the rectangle; t0, t1 are the kept parameter range.
bool clipSegment(Point2 a, Point2 b, const ClipRect& r, double* t0, double* t1);

}  // namespace plat::gr
