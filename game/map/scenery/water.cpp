/*
 * Shows the pictures of the animation slots in turn, each rising from clear to opaque and back.
 * Loading sets the period and starts the pulse; UpdateAnimation runs it and changes the slot at
 * its end, and Draw takes the alpha from it.
 */
#include "game/map/scenery/water.h"

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/round_int.h"

namespace Map {

cWater::cWater() {
  SetFlag(ObjectFlags::Operable, false);
  pulse.run = cTimerCounter{0, 0, kTimerFinished};
}

void cWater::StartPulse() {
  // The knots are shares of the period: with 2000 ms the alpha peaks at 1000 ms. The period must
  // be set before this call.
  pulse.run = cTimerCounter{0, period, 0};
  pulse.knots[0] = 0.0f;
  pulse.knots[1] = 0.5f;
  pulse.knots[2] = 1.0f;
  pulse.values[0] = 0.0f;
  pulse.values[1] = 255.0f;
  pulse.values[2] = 0.0f;
  pulse.restartImmediately = 1;
  pulse.run.Rewind();
}

i32 cWater::NextSlot() const {
  const i32 next = i32(currentAnimation) + 1;
  // An empty slot ends the round: with pictures in 0..2 and 4 but none in 3, slot 2 is followed by
  // 0 and 4 is not reached.
  if (next <= 0 || next >= kAnimSlots || anims[next].sprite == nullptr) return 0;
  return next;
}

bool cWater::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  period = iniGetInt(file, section, "period", 0);
  StartPulse();
  return true;
}

bool cWater::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  if (!s.ReadI32(period)) return false;
  StartPulse();
  return true;
}

void cWater::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteI32(period);
}

void cWater::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetInt(file, name.Text(), "period", period);
}

void cWater::UpdateAnimation(i32 dt) {
  if (!pulse.run.Update(dt)) return;
  // The slot changes where the alpha is back at 0, so the swap is not seen.
  SetCurrentAnimation(NextSlot());
  pulse.run.Rewind();
}

void cWater::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr || currentAnimation >= u32(kAnimSlots)) return;
  const i32 alpha = RoundToInt(f64(pulse.GetValue()));
  anims[currentAnimation].DrawScaledXYAlpha(OffsetRoundedPoint(position, *context), 1.0f, 1.0f, alpha);
}

}  // namespace Map
