/*
 * Runs an animal's two phases from one timer: each time it ends, inAction flips, a new period is
 * set and the matching slot is chosen. The stored values are read and written by helpers, so that
 * the class works both as a map object with its own record and as a body inside a holder's record.
 * LoadBinary leaves the timer alone, and PostLoadInit starts the idle phase for it. The two free
 * functions serve other creatures too.
 */
#include "game/map/creatures/simple_creature.h"

#include "engine/sys/ini.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/random_lcg.h"

namespace Map {

void RestartTimer(cTimerCounter& timer, i32 period) {
  timer.period = period;
  timer.Rewind();
}

void DrawMirroredScaled(cObject& object, const cMapDrawContext* context, bool flipX, f32 scale) {
  if (context == nullptr) return;
  // The mirror flag lives in the animation, so it is set or cleared at each draw for whichever
  // slot is current.
  object.GetAnimation(i32(object.currentAnimation)).SetFlag(kAnimFlipX, flipX);
  // The caller's context is const and serves other objects as well, so the scale goes into a copy.
  cMapDrawContext scaled = *context;
  scaled.scaleX = scale;
  scaled.scaleY = scale;
  // The qualified name bypasses virtual dispatch. A plain Draw would call cSimpleCreature::Draw,
  // which calls this function again without end.
  object.cObject::Draw(&scaled);
}

cSimpleCreature::cSimpleCreature() { SetFlag(ObjectFlags::Operable, false); }

bool cSimpleCreature::ReadStoredFields(cBinaryStream& s) {
  i32 flip = 0;
  // The order must match WriteBinaryFields.
  s.ReadI32(idlePeriodMin);
  s.ReadI32(idlePeriodMax);
  s.ReadI32(actionPeriodMin);
  s.ReadI32(actionPeriodMax);
  s.ReadI32(flip);
  s.ReadF32(scale);
  flipX = flip != 0;
  return !s.ReadFailed();
}

bool cSimpleCreature::LoadBinary(cBinaryStream& s) {
  if (!cObject::LoadBinary(s)) return false;
  return ReadStoredFields(s);
}

bool cSimpleCreature::ReadBinaryFields(cBinaryStream& s) {
  // The result is kept rather than returned at once, so that the scale is corrected and the idle
  // phase starts even after a failed read.
  const bool read = ReadStoredFields(s);
  if (scale == 0.0f) scale = 1.0f;
  StartIdlePeriod();
  return read;
}

void cSimpleCreature::WriteBinaryFields(cBinaryStream& s) const {
  s.WriteI32(idlePeriodMin);
  s.WriteI32(idlePeriodMax);
  s.WriteI32(actionPeriodMin);
  s.WriteI32(actionPeriodMax);
  s.WriteI32(flipX ? 1 : 0);
  s.WriteF32(scale);
}

void cSimpleCreature::ReadIniFields(const char* file, const char* section) {
  idlePeriodMin = iniGetInt(file, section, "idlePeriodMin", 0);
  idlePeriodMax = iniGetInt(file, section, "idlePeriodMax", 0);
  actionPeriodMin = iniGetInt(file, section, "actionPeriodMin", 0);
  actionPeriodMax = iniGetInt(file, section, "actionPeriodMax", 0);
  flipX = iniGetInt(file, section, "flipX", 0) != 0;
  scale = iniGetFloat(file, section, "scale", 0.0f);
  if (scale == 0.0f) scale = 1.0f;
}

void cSimpleCreature::WriteIniFields(const char* file, const char* section) const {
  iniSetInt(file, section, "idlePeriodMin", idlePeriodMin);
  iniSetInt(file, section, "idlePeriodMax", idlePeriodMax);
  iniSetInt(file, section, "actionPeriodMin", actionPeriodMin);
  iniSetInt(file, section, "actionPeriodMax", actionPeriodMax);
  iniSetInt(file, section, "flipX", flipX ? 1 : 0);
  iniSetFloat(file, section, "scale", scale);
}

bool cSimpleCreature::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  ReadIniFields(file, section);
  StartIdlePeriod();
  return true;
}

void cSimpleCreature::SaveBinary(cBinaryStream& s) {
  cObject::SaveBinary(s);
  WriteBinaryFields(s);
}

void cSimpleCreature::SaveIni(const char* file) {
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  cObject::SaveIni(file);
  WriteIniFields(file, name.Text());
}

void cSimpleCreature::StartIdlePeriod() { RestartTimer(phaseTimer, RandRange(idlePeriodMin, idlePeriodMax)); }

void cSimpleCreature::PostLoadInit() { StartIdlePeriod(); }

i32 cSimpleCreature::ActionPeriod() {
  // Equal bounds are not used as a period: 500 and 500 give the length of slot 1's animation, not
  // 500.
  if (actionPeriodMin == actionPeriodMax || actionPeriodMax == 0) return anims[kSlotAction].Period();
  return RandRange(actionPeriodMin, actionPeriodMax);
}

void cSimpleCreature::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  // Until the phase ends, only the inherited animation update runs.
  if (!phaseTimer.Update(dt)) return;
  inAction = !inAction;
  if (!inAction) {
    StartIdlePeriod();
    SetCurrentAnimation(kSlotIdle);
    return;
  }
  RestartTimer(phaseTimer, ActionPeriod());
  i32 slot = kSlotAction;
  // The second action needs a sprite and a draw of 50 or more. The period was set before this
  // choice, so it does not depend on the slot.
  if (anims[kSlotAction2].sprite != nullptr && RandInt(100) >= 50) slot = kSlotAction2;
  SetCurrentAnimation(slot);
}

void cSimpleCreature::StartAction() {
  // Set by hand so that the next end of the timer in UpdateAnimation leads to the idle phase.
  inAction = true;
  RestartTimer(phaseTimer, RandRange(actionPeriodMin, actionPeriodMax));
  SetCurrentAnimation(kSlotAction);
}

void cSimpleCreature::Draw(const cMapDrawContext* context) { DrawMirroredScaled(*this, context, flipX, scale); }

}  // namespace Map
