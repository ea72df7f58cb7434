// The wasp flock: the wasps' buzz and escape, the fade, the drawing and the records.
#include "game/map/bonuses/wasp_flock.h"

#include <algorithm>
#include <cmath>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"

namespace Map {

namespace {

// -1 .. 1 from one draw of the game generator.
f32 UnitDraw() { return 2.0f * f32(RandomLcgNext()) / 32768.0f - 1.0f; }

}  // namespace

// The amount is kept as loaded and bounded here, because the loops index arrays of kMaxWasps
// entries with it: 45 shows 30 wasps yet is saved as 45, and -2 shows none.
i32 cWaspFlock::Shown() const { return std::clamp(amount, 0, kMaxWasps); }

bool cWaspFlock::LoadIni(const char* file, const char* section) {
  if (!cBonus::LoadIni(file, section)) return false;
  amount = iniGetInt(file, section, "amount", 0);
  return true;
}

bool cWaspFlock::LoadBinary(cBinaryStream& s) {
  if (!cBonus::LoadBinary(s)) return false;
  return s.ReadI32(amount);
}

void cWaspFlock::SaveBinary(cBinaryStream& s) {
  cBonus::SaveBinary(s);
  s.WriteI32(amount);
}

void cWaspFlock::SaveIni(const char* file) {
  cBonus::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetInt(file, name.Text(), "amount", amount);
}

void cWaspFlock::PlaceWasps() {
  // The loop covers the whole array, whatever the amount, so a flock of 3 and one of 30 move the
  // generator on by the same 60 draws.
  for (FloatPoint& at : offsets) {
    const i32 rx = RandomLcgNext();
    const i32 ry = RandomLcgNext();
    at.x = f32(-boundXS) + 2.0f * f32(boundXS) * f32(rx) / 32768.0f;
    at.y = f32(-boundYS) + 2.0f * f32(boundYS) * f32(ry) / 32768.0f;
  }
}

void cWaspFlock::PostLoadInit() {
  PlaceWasps();
  cBonus::PostLoadInit();
}

void cWaspFlock::UpdateAnimation(i32 dt) {
  const bool scattering = Scattering();
  for (i32 i = 0; i < Shown(); ++i) {
    FloatPoint& at = offsets[i];
    if (scattering) {
      // The velocity is added once per call, without dt and without the clamp, so the wasps can
      // leave the box. This branch takes no draws.
      at.x += velocities[i].x;
      at.y += velocities[i].y;
      continue;
    }
    // Drawing x before y in separate statements fixes the order of the draws, which a playback
    // must repeat.
    const f32 dx = UnitDraw();
    const f32 dy = UnitDraw();
    at.x = std::clamp(at.x + dx, f32(-boundXS), f32(boundXS));
    at.y = std::clamp(at.y + dy, f32(-boundYS), f32(boundYS));
  }
  cSubjectObject::UpdateAnimation(dt);
}

bool cWaspFlock::OnCollected() {
  scatterRamp.Set(kScatterMs, 255.0f, 0.0f);
  scatterRamp.Restart();
  for (i32 i = 0; i < Shown(); ++i) {
    const FloatPoint at = offsets[i];
    const f32 length = std::sqrt(at.x * at.x + at.y * at.y);
    // The offset is scaled to a length of 2: (3, 4) has length 5 and gives (1.2, 1.6). A wasp
    // exactly on the centre has no direction, so it fades in place, which also avoids a division
    // by zero.
    velocities[i] = length > 0.0f ? FloatPoint{kEscapeSpeed * at.x / length, kEscapeSpeed * at.y / length}
                                  : FloatPoint{0.0f, 0.0f};
  }
  return false;
}

bool cWaspFlock::Update(i32 dt) {
  cBonus::Update(dt);
  if (Scattering() && scatterRamp.Advance(dt)) Kill();
  return false;
}

void cWaspFlock::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  const bool scattering = Scattering();
  const i32 alpha = scattering ? i32(std::lround(scatterRamp.current)) : 255;
  cAnimation& wasp = anims[0];
  for (i32 i = 0; i < Shown(); ++i) {
    const Point at = RoundToPoint(position.x + offsets[i].x, position.y + offsets[i].y);
    wasp.DrawScaledAlpha(at, alpha, 1.0f);
    // The highlight pass is not given the fade's alpha, so it is left out while the wasps scatter.
    if (IsHighlighted() && !scattering) wasp.DrawScaledEx(at, 1.0f, 1.0f, overlayMode, overlayColour, -1);
  }
  DrawSigns(OffsetRoundedPoint(position, *context));
}

}  // namespace Map
