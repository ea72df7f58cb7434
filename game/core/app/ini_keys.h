#pragma once
// Ini reads and writes of points, colours and values under keys composed of a prefix and a
// suffix. Each call composes its own key, kept whole whatever its length, so the functions may
// run on the level-loading thread and the main thread at once.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

// x from keyX, y from keyY (0 when missing).
Point IniReadPoint(const char* file, const char* section, const char* keyX, const char* keyY);
// The value of key prefix + suffix (0 when missing).
i32 IniReadIntKey(const char* prefix, const char* file, const char* section, const char* suffix);
f32 IniReadFloatKey(const char* prefix, const char* file, const char* section, const char* suffix);
void IniWriteIntKey(const char* prefix, const char* file, const char* section, const char* suffix, i32 value);
void IniWriteFloatKey(const char* prefix, const char* file, const char* section, const char* suffix, f32 value);
// Keys prefix + "x" and prefix + "y".
void IniWritePoint(const char* prefix, const char* file, const char* section, const Point& point);
// Keys "r", "g", "b", "a", in that order, with the bytes of the colour 0xAARRGGBB.
void IniWriteColor(const char* file, const char* section, u32 colour);
