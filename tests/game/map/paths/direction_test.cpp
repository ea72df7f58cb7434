/*
 * Checks the mapping of a vector to one of eight directions, from 0 for (0, -1) through 2 for (1,
 * 0) to 7 for (-1, -1); the zero vector gives 2.
 */
#include <gtest/gtest.h>

#include "game/map/paths/path_finder.h"

namespace {

struct DirectionCase {
  i32 dx;
  i32 dy;
  i32 direction;
};

// Bounds are 22.5 + 45 k of a 6.28-radian circle, slightly off the true octants.
const DirectionCase kDirectionCases[] = {
    {0, 0, 2},      {1, 0, 2},       {0, 1, 4},      {0, -1, 0},     {-1, 0, 6},     {1, 1, 3},
    {-1, 1, 5},     {-1, -1, 7},     {1, -1, 1},     {100, 41, 2},   {1000, 414, 3}, {100, -41, 2}, {1000, -414, 1},
    {-1000, -1, 6}, {-1000, 1, 6},   {10, -1000, 0}, {-41, 100, 4},  {41, 100, 4},   {-100, -41, 6},
    {5, -1000, 0},  {1000, -5, 2},   {-100, 43, 5},
};

// (1000, 414) has angle 0.39252, just past the bound 22.5 * 6.28 / 360 = 0.3925, hence 3.
TEST(DirectionFromVector, Table) {
  for (const DirectionCase& c : kDirectionCases) {
    EXPECT_EQ(DirectionFromVector(c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
  }
}

}  // namespace
