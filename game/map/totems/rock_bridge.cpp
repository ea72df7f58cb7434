/*
 * Moves a bridge through two timed steps and a rock through a plain count, both ending with freed
 * cells and cleared fog. For the bridge, OnEvent counts fires and calls StartTransition, and
 * Update goes on to the next step each time stepTimer ends. UpdateAnimation runs the clocks and
 * ramps of the overlays, which Draw then lays over the current picture. The rock has no timer: its
 * event handler does everything at once.
 */
#include "game/map/totems/rock_bridge.h"

#include <cmath>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"

namespace Map {

namespace {

// The clock of a slot that is not the current one: restarted at its end when it loops.
void RunClock(cAnimation& anim, i32 dt) {
  // A picture without kAnimLoop is not set back, so its clock can stay finished; Draw relies on
  // that to stop showing the second overlay.
  if (anim.clock.Update(dt) && anim.Has(kAnimLoop)) anim.SetTime(0);
}

}  // namespace

cRockBridge::cRockBridge() { SetFlag(ObjectFlags::Operable, false); }

void cRockBridge::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  if (event.id != EventFireLit || bridgeState != BridgeWaiting) return;
  firesLit += 1;
  if (firesLit >= firesMax) StartTransition();
}

void cRockBridge::StartTransition() {
  SetCurrentAnimation(kSlotFirst);
  // The step lasts as long as its picture, so the period has to be taken again whenever the slot
  // changes, as Update does for the second step.
  stepTimer.period = GetAnimation(kSlotFirst).Period();
  stepTimer.Rewind();
  // Both ends of the scale ramp are equal, so the overlay keeps its 0.8 size for the whole 3000 ms
  // while its alpha climbs from 0 to 255.
  overlayScale.Set(kOverlayMs, kOverlayScale, kOverlayScale);
  overlayScale.Restart();
  overlayAlpha.Set(kOverlayMs, 0.0f, 255.0f);
  overlayAlpha.Restart();
  GetAnimation(kSlotFirstOverlay).SetTime(0);
  bridgeState = BridgeFirstStep;
}

void cRockBridge::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  if (bridgeState == BridgeFirstStep) {
    overlayScale.Advance(dt);
    overlayAlpha.Advance(dt);
    RunClock(GetAnimation(kSlotFirstOverlay), dt);
  } else if (bridgeState == BridgeSecondStep) {
    RunClock(GetAnimation(kSlotSecondOverlay), dt);
  }
}

bool cRockBridge::Update(i32 dt) {
  // While the bridge waits or is already passable neither branch below matches, so an end reported
  // by the timer changes nothing.
  if (!stepTimer.Update(dt)) return false;
  if (bridgeState == BridgeFirstStep) {
    SetCurrentAnimation(kSlotSecond);
    stepTimer.period = GetAnimation(kSlotSecond).Period();
    stepTimer.Rewind();
    GetAnimation(kSlotSecondOverlay).SetTime(0);
    bridgeState = BridgeSecondStep;
  } else if (bridgeState == BridgeSecondStep) {
    SetCurrentAnimation(kSlotPassable);
    bridgeState = BridgePassable;
    ClearObstacle();
    RevealFogArea(0, 0);
  }
  return false;
}

void cRockBridge::Draw(const cMapDrawContext* context) {
  cObject::Draw(context);
  if (context == nullptr || context->target == nullptr) return;
  const Point delta = GetAnimDelta(kSlotFirstOverlay);
  const Point base = OffsetRoundedPoint(position, *context);
  const Point at{base.x + delta.x, base.y + delta.y};
  if (bridgeState == BridgeFirstStep) {
    const i32 alpha = i32(std::lround(overlayAlpha.current));
    GetAnimation(kSlotFirstOverlay)
        .DrawScaledAlpha(at, alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha), overlayScale.current);
  } else if (bridgeState == BridgeSecondStep && !GetAnimation(kSlotSecondOverlay).clock.Has(kTimerFinished)) {
    GetAnimation(kSlotSecondOverlay).DrawScaledAlpha(at, 255, kOverlayScale);
  }
}

bool cRockBridge::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  // A missing key gives 0, and then the first fire lit starts the transition, since 1 >= 0.
  firesMax = iniGetInt(file, section, "firesMax", 0);
  return true;
}

bool cRockBridge::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  u32 value = 0;
  s.ReadU32(value);
  if (s.ReadFailed()) return false;
  // The count is stored in 32 bits and is not clamped; the cast keeps the sign, so a saved -1
  // comes back as -1.
  firesMax = i32(value);
  return true;
}

void cRockBridge::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteU32(u32(firesMax));
}

void cRockBridge::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetInt(file, name.Text(), "firesMax", firesMax);
}

void cRockTotem::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  // The event's tag is not compared here, so every filled altar well counts, unlike in cTotem.
  if (event.id != EventAltarWellFilled) return;
  wellsFilled += 1;
  SetCurrentAnimation(wellsFilled < kAnimSlots ? wellsFilled : kAnimSlots - 1);
  // The test is for equality so that the cells and the fog are handled once, on the fourth well; a
  // fifth can still change the picture up to the last slot.
  if (wellsFilled != kWellsToPass) return;
  ClearObstacle();
  RevealFogArea(0, 0);
}

}  // namespace Map
