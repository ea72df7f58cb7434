/*
 * Takes a ship from building through leaving to sailing. Stage events step its picture on until it
 * rocks, and the boarding event calls StartLeaving, which plays one more picture timed by
 * departure. When that timer ends, Update calls SetSailing and from then on moves the ship towards
 * its target. Draw chooses by the same state between a held frame, a rocking picture and the base
 * drawing.
 */
#include "game/map/vehicles/ship.h"

#include "engine/sys/ini.h"
#include "game/core/events/game_event.h"
#include "game/core/util/binary_stream.h"
#include "game/map/core/object_helpers.h"
#include "game/map/vehicles/vehicle_events.h"

namespace Map {

cShip::cShip() { SetFlag(ObjectFlags::Operable, false); }

void cShip::NextAnimation() { SetCurrentAnimation(i32(currentAnimation) + 1); }

void cShip::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  if (event.id == EventPlantStageDone) {
    // A nonzero value only reports the ship built and keeps the picture; the stages before it
    // carry 0 and step the picture on.
    if (event.value != 0) {
      SendVehicleEvent(EventShipBuilt);
      return;
    }
    NextAnimation();
    // The rocking starts at the moment this slot is reached, so the wave is set up once and not
    // restarted by later stages.
    if (currentAnimation == kRockingFromAnimation) {
      SineWaveSet(rocking, kRockingMs, kRockingAmplitude, 0.0f, kFullTurn);
      rocking.phase.Restart();
    }
  } else if (event.id == EventAllWorkersBoarded) {
    StartLeaving();
  }
}

void cShip::StartLeaving() {
  // The leaving picture is the slot after the one the building ended on, so it has to be chosen
  // before its period is read below.
  NextAnimation();
  departure.period = GetAnimation(i32(currentAnimation)).Period();
  departure.Rewind();
  state = ShipLeaving;
}

void cShip::SetSailing() {
  state = ShipSailing;
  SendVehicleEvent(EventShipLeft);
}

bool cShip::Update(i32 dt) {
  if (state == ShipLeaving) {
    if (departure.Update(dt)) SetSailing();
  } else if (state == ShipSailing) {
    const Point at = RoundedPosition();
    FloatPoint v{f32(targetX - at.x), f32(targetY - at.y)};
    // The step is one pixel long for each Update and does not depend on dt: from 100,100 to a
    // target at 400,500 the difference 300,400 becomes 0.6,0.8.
    Vec2SetLength(v, 1.0f);
    position.x += v.x;
    position.y += v.y;
  }
  rocking.phase.Update(dt);
  return false;
}

void cShip::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  const cAnimation& current = GetAnimation(i32(currentAnimation));
  if (state == ShipSailing) {
    // The leaving picture has played out by now, so its last frame is held while the ship moves.
    current.DrawFrame(RoundedPosition(), current.FrameCount() - 1);
  } else if (state == ShipBuilding && IsRocking()) {
    const Point at = RoundedPosition();
    // The wave's value is used as the rotation, so the ship tilts around its position without
    // being moved.
    current.DrawScaledRotated({f32(at.x), f32(at.y)}, 1.0f, 1.0f, SineWaveValue(rocking), -1);
  } else {
    cObject::Draw(context);
  }
}

bool cShip::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  targetX = iniGetInt(file, section, "targetX", 0);
  targetY = iniGetInt(file, section, "targetY", 0);
  return true;
}

bool cShip::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  // Read straight into the members, so targetX may already be new when the second read fails and
  // false is returned.
  s.ReadI32(targetX);
  s.ReadI32(targetY);
  return !s.ReadFailed();
}

void cShip::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  s.WriteI32(targetX);
  s.WriteI32(targetY);
}

void cShip::SaveIni(const char* file) {
  cObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetInt(file, name.Text(), "targetX", targetX);
  iniSetInt(file, name.Text(), "targetY", targetY);
}

}  // namespace Map
