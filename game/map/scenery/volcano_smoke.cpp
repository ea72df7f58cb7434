/*
 * Draws two copies of one smoke picture that scroll upward and wrap round, then the object's
 * current animation over them. The loaders fill periods and opacities, PostLoadInit turns the
 * periods into ramps over the picture's height, UpdateAnimation moves the ramps, and Draw converts
 * each into whole rows for DrawLayer. PostLoadInit has to follow loading, since the ramps are not
 * touched by the loaders.
 */
#include "game/map/scenery/volcano_smoke.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"

namespace Map {

cVolcanoSmoke::cVolcanoSmoke() { SetFlag(ObjectFlags::Operable, false); }

// For example 300 gives 255, 100 stays 100, and -100 gives 156.
i32 cVolcanoSmoke::DrawnAlpha(i32 stored) { return stored > 255 ? 255 : (stored & 0xFF); }

i32 cVolcanoSmoke::ScrollRows(const cFloatRamp& ramp, i32 h) {
  const f32 up = std::ceil(ramp.current);
  // Written as a negated test so that a NaN also gives 0 rows. For a height of 64, a ramp at 10.2
  // gives 11 rows and one at 64 gives 64.
  if (!(up > 0.0f)) return 0;
  return up >= f32(h) ? h : i32(up);
}

bool cVolcanoSmoke::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  period1 = iniGetInt(file, section, "period1", 0);
  period2 = iniGetInt(file, section, "period2", 0);
  alpha1 = DrawnAlpha(iniGetInt(file, section, "alpha1", 0));
  alpha2 = DrawnAlpha(iniGetInt(file, section, "alpha2", 0));
  return true;
}

bool cVolcanoSmoke::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  u8 a1 = 0;
  u8 a2 = 0;
  s.ReadI32(period1);
  s.ReadI32(period2);
  s.ReadU8(a1);
  s.ReadU8(a2);
  if (s.ReadFailed()) return false;
  // A byte is already within 0..255, so DrawnAlpha is not needed here as it is for the ini values.
  alpha1 = a1;
  alpha2 = a2;
  return true;
}

void cVolcanoSmoke::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteI32(period1);
  s.WriteI32(period2);
  s.WriteU8(u8(alpha1));
  s.WriteU8(u8(alpha2));
}

void cVolcanoSmoke::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  const char* section = name.Text();
  iniSetInt(file, section, "period1", period1);
  iniSetInt(file, section, "period2", period2);
  iniSetInt(file, section, "alpha1", alpha1);
  iniSetInt(file, section, "alpha2", alpha2);
}

void cVolcanoSmoke::PostLoadInit() {
  cObject::PostLoadInit();
  const f32 h = f32(FrameSizeOf(GetAnimation(kSmokeSlot).sprite).height);
  scroll1.Set(period1, 0.0f, h);
  scroll1.Restart();
  scroll2.Set(period2, 0.0f, h);
  scroll2.Restart();
  SetCurrentAnimation(kTopSlot);
}

void cVolcanoSmoke::UpdateAnimation(i32 dt) {
  scroll1.Update(dt);
  scroll2.Update(dt);
}

// The caller must have checked that slot 0 has a sprite. With height 64 and 16 rows scrolled,
// source rows 16..63 are drawn from y - 32 and rows 0..15 from y + 16, so the two strips meet. At
// 0 or 64 rows one strip is empty and is skipped, and the whole picture is drawn in one piece.
void cVolcanoSmoke::DrawLayer(Point at, i32 rows, i32 alpha, bool mirrored) const {
  const cAnimation& smoke = anims[kSmokeSlot];
  const i32 w = smoke.sprite->width, h = smoke.sprite->frameHeight;
  const i32 drawnW = mirrored ? -w : w;
  const i32 left = at.x - w / 2;
  // The opacity fills the top byte over white: 100 gives 0x64FFFFFF.
  const u32 colour = u32(alpha) << 24 | 0x00FFFFFF;
  const i32 time = smoke.GetTime();
  // The rows scrolled off the top come in again at the bottom.
  if (rows > 0) grDrawSpriteScaledEx(kLayerMode, left, at.y + h / 2 - rows, drawnW, rows, smoke.sprite, 0, 0, w, rows, colour, time);
  if (h - rows > 0) {
    grDrawSpriteScaledEx(kLayerMode, left, at.y - h / 2, drawnW, h - rows, smoke.sprite, 0, rows, w, h - rows, colour, time);
  }
}

void cVolcanoSmoke::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  const cAnimation& smoke = anims[kSmokeSlot];
  if (smoke.sprite != nullptr) {
    const i32 h = smoke.sprite->frameHeight;
    const Point at = RoundedPosition();
    DrawLayer(at, ScrollRows(scroll1, h), alpha1, false);
    DrawLayer(at, ScrollRows(scroll2, h), alpha2, true);
  }
  cObject::Draw(context);
}

}  // namespace Map
