// The campaign levels' grounds: an episode's land with its roads and the level's own patches
// (pools, ice, rocks, walls) over them, saved as data/anim/level<n>_ground.png.
#pragma once

#include <vector>

#include "tools/artgen/art_writer.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/shapes.h"

// The look of an episode's open ground: two tones that waves of light mix, and the road's dirt.
struct Land {
  Colour dark, light, road, rim;
};
extern const Land kMeadow;
extern const Land kSnow;
// Episode 3: dark ash slopes under the volcano, and the sandy coast.
extern const Land kVolcano;
extern const Land kCoast;

struct Patch {
  Shape shape;
  Paint paint;
};

// A road through the points, about 36 pixels wide.
Shape road(const std::vector<Point>& path);
Paint waves(const Land& land, float scale);
// The ground: the land, its roads (rim, then dirt), then the level's own patches over them.
void ground(ArtWriter& out, int level, const Land& land, const std::vector<std::vector<Point>>& roads,
            const std::vector<Patch>& patches);

Patch pool(float cx, float cy, float rx, float ry);
Patch ice(float cx, float cy, float rx, float ry);
Paint iceRiver();
Patch rocks(float x0, float y0, float x1, float y1);
Patch snowWall(float x0, float y0, float x1, float y1);
Patch darkGrass(float cx, float cy, float rx, float ry);
