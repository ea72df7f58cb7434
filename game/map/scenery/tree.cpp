/*
 * Draws a picture as a quad whose bottom edge stays put while the top edge slides sideways on a
 * sine wave. Loading holds the floats to limits and starts the sway, PostLoadInit settles the
 * scale, and from then on UpdateAnimation moves the phase that Draw turns into a bend. The scale
 * is shared by both: it sizes the picture and the bend, and it sets the speed of the sway.
 */
#include "game/map/scenery/tree.h"

#include <cmath>

#include "engine/gr/grprim.h"
#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/round_int.h"
#include "game/map/scenery/scenery_values.h"

namespace Map {

namespace {

constexpr u32 kWhite = 0xFFFFFFFF;

}  // namespace

cTree::cTree() { SetFlag(ObjectFlags::Operable, false); }

// Needs period, phase and sway.amplitude in place, so both loaders call it last. The ramp runs
// from phase to phase + 6.28, close to a full turn, so starting over at the end shows almost no
// jump.
void cTree::StartSway() {
  SineWaveSet(sway, period, sway.amplitude, phase, phase + kSwaySpan);
  sway.phase.Restart();
}

bool cTree::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  sway.amplitude = SceneryFloat(iniGetFloat(file, section, "ampl", 0.0f));
  period = iniGetInt(file, section, "period", 0);
  phase = SceneryFloat(iniGetFloat(file, section, "phase", 0.0f));
  isFlipX = iniGetInt(file, section, "isFlipX", 0) != 0;
  scale = SceneryScale(iniGetFloat(file, section, "scale", 0.0f));
  StartSway();
  return true;
}

bool cTree::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  f32 amplitude = 0.0f;
  i32 flip = 0;
  s.ReadF32(amplitude);
  s.ReadI32(period);
  s.ReadF32(phase);
  s.ReadI32(flip);
  s.ReadF32(scale);
  // Nothing is limited or started until all reads have succeeded; on failure period, phase and
  // scale may already hold new values.
  if (s.ReadFailed()) return false;
  sway.amplitude = SceneryFloat(amplitude);
  phase = SceneryFloat(phase);
  isFlipX = flip != 0;
  scale = SceneryScale(scale);
  StartSway();
  return true;
}

void cTree::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteF32(sway.amplitude);
  s.WriteI32(period);
  s.WriteF32(phase);
  s.WriteI32(isFlipX ? 1 : 0);
  s.WriteF32(scale);
}

void cTree::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetFloat(file, section, "ampl", sway.amplitude);
  iniSetInt(file, section, "period", period);
  iniSetFloat(file, section, "phase", phase);
  iniSetInt(file, section, "isFlipX", isFlipX ? 1 : 0);
  iniSetFloat(file, section, "scale", scale);
}

void cTree::PostLoadInit() {
  cObject::PostLoadInit();
  if (scale == 0.0f) scale = 1.0f;
}

void cTree::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  // A negative size does not run the sway backwards.
  const i32 d = RoundToInt(f64(scale) * f64(dt));
  sway.phase.Update(d > 0 ? d : 0);
}

void cTree::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  const cAnimation& picture = GetAnimation(0);
  if (picture.sprite == nullptr) return;
  const Point p = OffsetRoundedPoint(position, *context);
  const cFrameSize frame = FrameSizeOf(picture.sprite);
  // The halves are whole numbers before scaling: a frame 101 wide gives 50, so at scale 1 the quad
  // is 100 wide.
  const f32 hw = f32(frame.width / 2) * scale;
  const f32 hh = f32(frame.height / 2) * scale;
  const f32 left = f32(p.x) - hw, right = f32(p.x) + hw, top = f32(p.y) - hh, bottom = f32(p.y) + hh;
  const f32 bend = SineWaveValue(sway) * scale;
  const f32 w = f32(frame.width), h = f32(frame.height);
  // Mirroring swaps the texture's left and right edges and leaves the corners alone, so the bend
  // keeps its direction.
  const f32 u0 = isFlipX ? w : 0.0f, u1 = isFlipX ? 0.0f : w;
  const u32 mode = picture.Has(kAnimAdd) ? kModeAdd : kModeNormal;
  grDrawQuad(mode, left + bend, top, right + bend, top, right, bottom, left, bottom, picture.sprite, u0, 0.0f, u1, 0.0f,
             u1, h, u0, h, kWhite, kWhite, kWhite, kWhite, 0, 0, 0, 0, picture.GetTime());
}

}  // namespace Map
