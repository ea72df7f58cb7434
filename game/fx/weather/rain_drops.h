#pragma once
// The rain's own small particle system: fixed pools of drops and drop emitters, stepped 40 ms at
// a time whatever the frame's length, every draw from the game's generator in a fixed order.
#include "engine/gr/gr_sprite.h"
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

namespace Fx {

// The look of a drop: a sprite drawn additively, alpha from 255 at birth to 127 at death.
struct cDropStyle {
  CSprite* sprite = nullptr;
  f32 damping = 1.0f;
};

// A line (p0 + r v) or a triangle (p0 + r1 a + r2 b folded into the triangle).
struct cDropShape {
  static constexpr i32 kLine = 1;
  static constexpr i32 kTriangle = 3;
  i32 kind = kLine;
  FloatPoint p0;
  FloatPoint v;
  FloatPoint a;
  FloatPoint b;
  // One point of the shape; the line draws one RandFloat, the triangle two.
  FloatPoint Sample() const;
};

struct cDrop {
  bool alive = false;
  const cDropStyle* style = nullptr;
  FloatPoint position;
  FloatPoint velocity;  // pixels per step
  i32 age = 0;
  i32 life = 0;
};

struct cDropEmitter {
  bool alive = false;
  i32 lifetime = -1;  // ms, -1 endless
  i32 clock = 0;
  f32 rate = 0.0f;  // drops per second
  cDropShape position;
  cDropShape velocity;
  i32 lifeMin = 1000;
  i32 lifeRange = 2500;
  const cDropStyle* style = nullptr;
  i32 emitted = 0;
};

class cRainDrops {
public:
  static constexpr i32 kDrops = 500;
  static constexpr i32 kEmitters = 10;
  static constexpr i32 kStepMs = 40;
  // The clock wraps here and the emitted count is worked out again.
  static constexpr i32 kClockWrap = 600000;

  // The first free emitter (the first one when all are busy), set up over the top band of the
  // screen with the rate and style.
  cDropEmitter& StartEmitter(f32 rate, const cDropStyle* style);
  // Every emitter and every drop dies.
  void Clear();
  // Steps every alive drop, then lets every alive emitter emit.
  void Step();
  // The alive drops that have stepped at least once, in pool order.
  void Draw() const;

  i32 AliveDrops() const;
  const cDrop& Drop(i32 i) const { return drops_[i]; }
  cDropEmitter& Emitter(i32 i) { return emitters_[i]; }

private:
  void Emit(cDropEmitter& emitter);
  cDrop* FreeDrop();

  cDrop drops_[kDrops];
  cDropEmitter emitters_[kEmitters];
};

}  // namespace Fx
