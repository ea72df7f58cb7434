/*
 * Counts lit fires into picture slots and takes the gate through gateState, which the code here
 * moves only forward. OnEvent starts a cross-fade for each counted fire, and the last one needed
 * sets GateOpening. Update waits for that fade to end, calls Open, then waits for openTimer and
 * calls FinishOpening. Draw reads the same fade to lay the previous picture over the current one.
 */
#include "game/map/totems/gate.h"

#include <cmath>
#include <cstring>

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/registry/effect_registry.h"
#include "game/map/core/map.h"
#include "game/map/fire/fire.h"
#include "game/map/totems/count_keys.h"

namespace Map {

namespace {

constexpr const char* kBinaryFile = "map.bin";

// Every fire of the level burns out by itself and can no longer be ordered.
void BurnOutLevelFires() {
  if (gLevelMap == nullptr) return;
  for (i32 i = 0; i < gLevelMap->Count(); ++i) {
    cObject* object = gLevelMap->At(i);
    // The type text is compared first and the cast then confirms the class, so an object that
    // passes just one of the two tests is skipped.
    if (object == nullptr || std::strcmp(object->type.Text(), "fire") != 0) continue;
    auto* fire = dynamic_cast<cFire*>(object);
    if (fire == nullptr) continue;
    fire->isWarmingFire = 1;
    fire->inactive = 1;
    fire->HideHint();
    fire->SetStage(cFire::kStageLargest, true);
  }
}

}  // namespace

void cGate::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  // A fire lit during GateOpening still counts and restarts the fade, which puts the opening off
  // until the new fade ends.
  if (event.id != EventFireLit || gateState >= GateOpenAnimation) return;
  firesLit += 1;
  fade.Set(kFadeMs, 255.0f, 0.0f);
  fade.Restart();
  if (firesLit >= fires) gateState = GateOpening;
  // The count is capped at fires: with fires at 3, a fourth fire stays on slot 3. As fires is at
  // most 4 after loading, counting does not reach kSlotOpening.
  SetCurrentAnimation(firesLit < fires ? firesLit : fires);
}

void cGate::Open() {
  SetCurrentAnimation(kSlotOpening);
  openTimer.period = GetAnimation(kSlotOpening).Period();
  openTimer.Rewind();
  gateState = GateOpenAnimation;
  if (FxManager::cMultiEffect* gates = FxManager::Gates()) {
    const Point at = RoundedPosition();
    gates->Start(f32(at.x), f32(at.y));
  }
}

void cGate::FinishOpening() {
  SetCurrentAnimation(kSlotOpen);
  gateState = GateOpen;
  ClearObstacle();
  RevealFogArea(0, 0);
  BurnOutLevelFires();
}

bool cGate::Update(i32 dt) {
  // Returning right after Open keeps this step's dt from being charged to the opening animation
  // that has just begun.
  if (!fade.timer.Has(kTimerFinished) && fade.Advance(dt) && gateState == GateOpening) {
    Open();
    return false;
  }
  if (gateState == GateOpenAnimation && openTimer.Update(dt)) FinishOpening();
  return false;
}

void cGate::Draw(const cMapDrawContext* context) {
  cObject::Draw(context);
  if (context == nullptr || context->target == nullptr) return;
  if (gateState > GateOpening || fade.timer.Has(kTimerFinished) || currentAnimation == 0) return;
  // Slot 0 has no picture before it, hence the return above. With slot 2 current, slot 1 is drawn
  // on top while its alpha falls from 255 to 0.
  const i32 previous = i32(currentAnimation) - 1;
  const Point delta = GetAnimDelta(previous);
  const Point at = OffsetRoundedPoint(position, *context);
  const i32 alpha = i32(std::lround(fade.current));
  GetAnimation(previous).DrawScaledXYAlpha({at.x + delta.x, at.y + delta.y}, context->scaleX, context->scaleY,
                                           alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha));
}

bool cGate::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  fires = ClampCountKey(iniGetInt(file, section, "fires", 0), 0, kMaxFires, file, section, "fires");
  return true;
}

bool cGate::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  u8 firesByte = 0;
  s.ReadU8(firesByte);
  if (s.ReadFailed()) return false;
  // The byte is taken as signed: 0xFF becomes -1 and is raised to 0, while 5 is lowered to 4.
  fires = ClampCountKey(i32(static_cast<i8>(firesByte)), 0, kMaxFires, kBinaryFile, name.Text(), "fires");
  return true;
}

void cGate::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteU8(u8(fires & 0xFF));
}

void cGate::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetInt(file, name.Text(), "fires", fires);
}

}  // namespace Map
