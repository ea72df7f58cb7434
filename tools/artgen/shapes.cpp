/*
 * Builds small functions that map a pixel position to a signed distance, negative inside the
 * shape. The basic shapes measure distance directly, while the combining functions wrap other
 * shapes and adjust the number or the position they are asked about. Everything a shape needs is
 * captured by value, so the result stays usable after its arguments are gone. The star is only a
 * list of corners handed to the polygon.
 */
#include "tools/artgen/shapes.h"

#include <algorithm>
#include <cmath>

namespace {

float distanceToSegment(float px, float py, Point a, Point b) {
  float dx = b.first - a.first, dy = b.second - a.second;
  float length2 = dx * dx + dy * dy;
  // Clamping keeps the nearest point between the ends, which gives lines their round caps. Equal
  // ends have zero length, so t stays 0 and the distance is to that single point.
  float t = length2 > 0 ? std::clamp(((px - a.first) * dx + (py - a.second) * dy) / length2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(px - (a.first + t * dx), py - (a.second + t * dy));
}

}  // namespace

Shape roundedRect(float x0, float y0, float x1, float y1, float radius) {
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // Half sizes of an inner box; the radius is added back around it, so it must not exceed half the
  // shorter side.
  float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  return [=](float x, float y) {
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Outside the inner box the first term counts, inside it the second. For a 10 x 10 box with
    // radius 2, the centre gives 0 - 3 - 2 = -5.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Shape circle(float cx, float cy, float radius) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape ellipse(float cx, float cy, float rx, float ry) {
  // Scaled distance: exact enough for anti-aliasing shapes that are not too flat.
  float scale = std::min(rx, ry);
  return [=](float x, float y) {
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    return (std::hypot(nx, ny) - 1.0f) * scale;
  };
}

Shape segment(Point a, Point b, float width) {
  return [=](float x, float y) { return distanceToSegment(x, y, a, b) - width / 2; };
}

Shape polygon(std::vector<Point> points) {
  return [points = std::move(points)](float x, float y) {
    float nearest = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      Point a = points[j], b = points[i];
      nearest = std::min(nearest, distanceToSegment(x, y, a, b));
      // Counts the edges crossed to one side of the point. The test on y also rules out horizontal
      // edges, so the division below never meets a zero.
      if ((a.second > y) != (b.second > y) &&
          x < a.first + (y - a.second) * (b.first - a.first) / (b.second - a.second))
        inside = !inside;
    }
    return inside ? -nearest : nearest;
  };
}

Shape star(float cx, float cy, int points, float outer, float inner) {
  std::vector<Point> corners;
  const float pi = 3.14159265f;
  for (int i = 0; i < points * 2; ++i) {
    // Starts at -90 degrees, which is up because y grows downwards. Five points give ten corners,
    // 36 degrees apart.
    float angle = -pi / 2 + pi * i / points;
    float r = i % 2 == 0 ? outer : inner;
    corners.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  return polygon(std::move(corners));
}

Shape unite(Shape a, Shape b) {
  return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Shape intersect(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape subtract(Shape a, Shape b) {
  return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Shape offset(Shape s, float dx, float dy) {
  // Moving the question back by (dx, dy) moves the shape forward by it.
  return [=](float x, float y) { return s(x - dx, y - dy); };
}

Shape grow(Shape s, float amount) {
  return [=](float x, float y) { return s(x, y) - amount; };
}
