/*
 * Draws the current animation picture at a stored angle and two separate scales. Both loaders pass
 * these through the same limits, so Draw can use them as they are, and the savers write the
 * limited values back.
 */
#include "game/map/scenery/wave.h"

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/scenery/scenery_values.h"

namespace Map {

namespace {

// A scale of 0 would leave nothing to see, so it becomes 1; a NaN ends up as 1 too, because
// SceneryScale turns it into 0. 5000 is held to 1000, and -2 stays -2.
f32 ReadScale(f32 v) {
  const f32 scale = SceneryScale(v);
  return scale == 0.0f ? 1.0f : scale;
}

}  // namespace

cWave::cWave() { SetFlag(ObjectFlags::Operable, false); }

bool cWave::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  angle = SceneryFloat(iniGetFloat(file, section, "angle", 0.0f));
  scaleX = ReadScale(iniGetFloat(file, section, "scaleX", 1.0f));
  scaleY = ReadScale(iniGetFloat(file, section, "scaleY", 1.0f));
  return true;
}

bool cWave::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  s.ReadF32(angle);
  s.ReadF32(scaleX);
  s.ReadF32(scaleY);
  // The fields are read directly and limited only after this test, so a failed load can leave raw
  // values in them.
  if (s.ReadFailed()) return false;
  angle = SceneryFloat(angle);
  scaleX = ReadScale(scaleX);
  scaleY = ReadScale(scaleY);
  return true;
}

void cWave::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteF32(angle);
  s.WriteF32(scaleX);
  s.WriteF32(scaleY);
}

void cWave::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetFloat(file, section, "angle", angle);
  iniSetFloat(file, section, "scaleX", scaleX);
  iniSetFloat(file, section, "scaleY", scaleY);
}

void cWave::Draw(const cMapDrawContext* context) {
  // The slot index is tested before it is used on anims.
  if (context == nullptr || context->target == nullptr || currentAnimation >= u32(kAnimSlots)) return;
  cAnimation& picture = anims[currentAnimation];
  picture.SetInset(true);
  const Point at = OffsetRoundedPoint(position, *context);
  picture.DrawScaledRotated({f32(at.x), f32(at.y)}, scaleX, scaleY, angle, -1);
}

}  // namespace Map
