#pragma once
// Small numeric helpers that many map-object kinds share.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/geometry.h"

// Scales the vector to the length; a zero vector stays zero.
void Vec2SetLength(FloatPoint& vector, f32 length);
// Runs the ramp from a to b over |steps| ms (a negative count swaps the ends) from its start;
// a count of 0 holds the ramp at its start value.
void ValueRamp(cFloatRamp& ramp, i32 steps, i32 a, i32 b);
