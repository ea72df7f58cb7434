/*
 * Flies the balloon away in a chain of states that Update moves along. The boarding event calls
 * StartLaunch, UpdateLaunch steps through the launch pictures and starts the rise, and UpdateMove
 * turns the rise into the drift. One ramp, move, serves both flights, so state decides whether its
 * value goes to y or to x.
 */
#include "game/map/vehicles/baloon.h"

#include <cmath>

#include "game/core/events/game_event.h"
#include "game/map/vehicles/vehicle_events.h"

namespace Map {

namespace {

void StartRamp(cFloatRamp& ramp, i32 duration, f32 from, f32 to) {
  ramp.Set(duration, from, to);
  ramp.Restart();
}

}  // namespace

cBaloon::cBaloon() {
  SetFlag(ObjectFlags::Operable, false);
  SetFlag(ObjectFlags::Hidden, true);
}

void cBaloon::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  // Stage events with a value of 0 are passed over; any other value is reported on as the balloon
  // being built.
  if (event.id == EventPlantStageDone && event.value != 0) {
    SendVehicleEvent(EventBaloonBuilt);
  } else if (event.id == EventAllWorkersBoarded) {
    StartLaunch();
  }
}

void cBaloon::StartLaunch() {
  state = BaloonLaunch0;
  SetCurrentAnimation(0);
  SetHidden(false);
}

void cBaloon::UpdateLaunch() {
  if (state < BaloonLaunch0 || state > BaloonLaunch2) return;
  if (!GetAnimation(i32(currentAnimation)).clock.Has(kTimerFinished)) return;
  if (state == BaloonLaunch2) {
    const Point at = RoundedPosition();
    // Screen y grows downwards, so rising means a smaller y: from 450 the ramp ends at 250.
    StartRamp(move, kRiseMs, f32(at.y), f32(at.y - kRise));
    state = BaloonRising;
    SendVehicleEventAt(EventBaloonLeft, at);
    return;
  }
  // Slots 0 to 2 go with states 1 to 3, so both are raised together.
  SetCurrentAnimation(i32(currentAnimation) + 1);
  state = BaloonState(state + 1);
}

void cBaloon::UpdateMove(i32 dt) {
  if (move.Advance(dt) && state == BaloonRising) {
    // The rise ends at its full height before the drift takes over.
    position.y = move.current;
    const Point at = RoundedPosition();
    StartRamp(move, kDriftMs, f32(at.x), f32(at.x + kDrift));
    SineWaveSet(sway, kSwayMs, kSwayAmplitude, 0.0f, kFullTurn);
    sway.phase.Restart();
    state = BaloonDrifting;
  }
  if (state == BaloonRising) position.y = move.current;
  // Once the state has changed above, the ramp holds x values; writing them to y would throw the
  // balloon off its height.
  if (state == BaloonDrifting) position.x = move.current;
}

bool cBaloon::Update(i32 dt) {
  UpdateLaunch();
  UpdateMove(dt);
  sway.phase.Update(dt);
  return false;
}

void cBaloon::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  if (state != BaloonRising && state != BaloonDrifting) {
    cObject::Draw(context);
    return;
  }
  const cAnimation& current = GetAnimation(i32(currentAnimation));
  const Point at = OffsetRoundedPoint(position, *context);
  // The sway is added to the drawn point alone, so position stays on its straight path; it runs
  // between 3 px above and 3 px below.
  const i32 swing = i32(std::lround(std::sin(sway.phase.current) * sway.amplitude));
  // In flight the last frame of the final launch picture is held.
  current.DrawFrame({at.x, at.y + swing}, current.FrameCount() - 1);
}

}  // namespace Map
