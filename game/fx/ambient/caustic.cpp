/*
 * Loads, saves, animates and draws a sprite overlaid with a second texture whose offset and scale
 * change over time. Both loaders fill the plain fields and then call SetCausticRamp, which turns
 * them into two scroll ramps and two sine waves. UpdateAnimation steps these four, and Draw reads
 * their current values. A changed period, direction or amplitude takes effect only at the next
 * load, while alpha is read afresh on every draw.
 */
#include "game/fx/ambient/caustic.h"

#include <cmath>
#include <limits>

#include "engine/gr/blit.h"
#include "engine/gr/texture.h"
#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/map/core/map_globals.h"

namespace Fx {

namespace {

constexpr f32 kTwoPi = 6.28f;

// round(period / share) held within 32 bits (0 for a direction that is not a number); a negative
// length runs the ramp backwards.
i32 ScrollLength(i32 period, f32 share) {
  // Worked in f64 because a share near 0 gives a huge length: a causticDir of pi / 2 has an f32
  // cosine of about -4.4e-8, so 10000 gives about -2.3e11, which is held at -2147483647.
  const f64 length = std::nearbyint(f64(period) / f64(share));
  // Tested first, since NaN passes both range checks and converting it to i32 is undefined.
  if (std::isnan(length)) return 0;
  constexpr f64 kMax = f64(std::numeric_limits<i32>::max());
  if (length > kMax) return std::numeric_limits<i32>::max();
  if (length < -kMax) return -std::numeric_limits<i32>::max();
  return i32(length);
}

}  // namespace

cCaustic::cCaustic() { SetFlag(Map::ObjectFlags::Operable, false); }

// Dividing the period by each axis share makes the two speeds combine to one image per period
// along the direction: at 60 degrees 10000 becomes 20000 for x and about 11547 for y. A period of
// 0 is replaced in the field itself, so a later save writes 10000.
void cCaustic::SetCausticRamp() {
  if (causticPeriod == 0) causticPeriod = kDefaultPeriod;
  const f32 c = std::cos(causticDir);
  const f32 s = std::sin(causticDir);
  // A share of exactly 0 would divide by zero; that axis keeps the ramp it already has.
  if (c != 0.0f) scrollX.Set(ScrollLength(causticPeriod, c), 0.0f, 1.0f);
  if (s != 0.0f) scrollY.Set(ScrollLength(causticPeriod, s), 0.0f, 1.0f);
  SineWaveSet(waveX, xScalePeriod, xScaleAmplitude, 0.0f, kTwoPi);
  SineWaveSet(waveY, yScalePeriod, yScaleAmplitude, 0.0f, kTwoPi);
}

bool cCaustic::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  causticPeriod = iniGetInt(file, section, "causticPeriod", 0);
  causticDir = iniGetFloat(file, section, "causticDir", 0.0f);
  xScalePeriod = iniGetInt(file, section, "xScalePeriod", 0);
  yScalePeriod = iniGetInt(file, section, "yScalePeriod", 0);
  xScaleAmplitude = iniGetFloat(file, section, "xScaleAmplitude", 0.0f);
  yScaleAmplitude = iniGetFloat(file, section, "yScaleAmplitude", 0.0f);
  alpha = iniGetInt(file, section, "alpha", 0);
  SetCausticRamp();
  return true;
}

bool cCaustic::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  s.ReadI32(causticPeriod);
  s.ReadF32(causticDir);
  s.ReadI32(xScalePeriod);
  s.ReadI32(yScalePeriod);
  s.ReadF32(xScaleAmplitude);
  s.ReadF32(yScaleAmplitude);
  u8 low = 0;
  s.ReadU8(low);
  if (s.ReadFailed()) return false;
  // Sign-extended, so a stored 200 becomes -56; the mask in AlphaByte turns it back into 200.
  alpha = i8(low);
  SetCausticRamp();
  return true;
}

void cCaustic::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteI32(causticPeriod);
  s.WriteF32(causticDir);
  s.WriteI32(xScalePeriod);
  s.WriteI32(yScalePeriod);
  s.WriteF32(xScaleAmplitude);
  s.WriteF32(yScaleAmplitude);
  s.WriteU8(u8(alpha & 0xFF));
}

void cCaustic::SaveIni(const char* file) {
  cObject::SaveIni(file);
  // The name is the section, so an unnamed object writes none of these keys.
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "causticPeriod", causticPeriod);
  iniSetFloat(file, section, "causticDir", causticDir);
  iniSetInt(file, section, "xScalePeriod", xScalePeriod);
  iniSetInt(file, section, "yScalePeriod", yScalePeriod);
  iniSetFloat(file, section, "xScaleAmplitude", xScaleAmplitude);
  iniSetFloat(file, section, "yScaleAmplitude", yScaleAmplitude);
  iniSetInt(file, section, "alpha", alpha);
}

void cCaustic::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  scrollX.Update(dt);
  scrollY.Update(dt);
  waveX.phase.Update(dt);
  waveY.phase.Update(dt);
}

u32 cCaustic::AlphaByte() const { return alpha > 255 ? 255u : u32(alpha) & 0xFFu; }

void cCaustic::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr || gCausticTexture == nullptr) return;
  const cAnimation& water = GetAnimation(i32(currentAnimation));
  CSprite* sprite = water.sprite;
  if (sprite == nullptr) return;
  const i32 w = sprite->width;
  const i32 h = sprite->frameHeight;
  const Point at = OffsetRoundedPoint(position, *context);
  // Only the top byte is filled: alpha 200 gives 0xC8000000.
  const u32 c = AlphaByte() << 24;
  grDrawSpriteUV(kMode, at.x - w / 2, at.y - h / 2, w, h, sprite, 0, 0, w, h,
                 gCausticTexture, scrollX.current, scrollY.current,
                 1.0f + SineWaveValue(waveX), 1.0f + SineWaveValue(waveY), c, c, c, c, 0, 0, 0, 0,
                 water.GetTime());
}

}  // namespace Fx
