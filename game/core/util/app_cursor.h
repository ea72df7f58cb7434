#pragma once
// The game's own mouse cursor as the frame loop sees it: a position kept from mouse moves, a
// hidden flag, a 25 ms animation step and the drawing of its current shape.
#include "engine/sys/types.h"

class cAppCursor {
public:
  virtual ~cAppCursor() = default;
  // Advances the current shape's animation by one 25 ms step.
  virtual void Update() = 0;
  // Draws the current shape with its top-left corner at (px, py).
  virtual void DrawShape(i32 px, i32 py) = 0;

  i32 x = 0, y = 0;
  u8 hidden = 0;
};

// The one cursor object; null until the game interface creates it. The owner sets and clears it.
extern cAppCursor* gAppCursor;
