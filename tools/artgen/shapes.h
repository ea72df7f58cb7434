#pragma once
// Shapes as signed distance functions (pixels; negative inside), and ways to combine them.
#include <utility>
#include <vector>

#include "tools/artgen/canvas.h"

using Point = std::pair<float, float>;

Shape roundedRect(float x0, float y0, float x1, float y1, float radius);
Shape circle(float cx, float cy, float radius);
Shape ellipse(float cx, float cy, float rx, float ry);
// A line from a to b with round ends, `width` thick.
Shape segment(Point a, Point b, float width);
// A closed polygon (even-odd rule).
Shape polygon(std::vector<Point> points);
// A star of `points` tips between the two radii, the first tip straight up.
Shape star(float cx, float cy, int points, float outer, float inner);

Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
// The shape moved by (dx, dy).
Shape offset(Shape s, float dx, float dy);
// The shape grown by `amount` pixels (shrunk when negative).
Shape grow(Shape s, float amount);
