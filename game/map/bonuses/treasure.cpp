// The treasure: its fire, the quest it opens, its rise and fade, and its records.
#include "game/map/bonuses/treasure.h"

#include <cmath>

#include "engine/sys/ini.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"
#include "game/map/buildings/building_seams.h"
#include "game/map/core/subject_seams.h"

namespace Map {

bool cTreasure::LoadIni(const char* file, const char* section) {
  if (!cBonus::LoadIni(file, section)) return false;
  quest = iniGetInt(file, section, "quest", 0);
  fx = iniGetInt(file, section, "fx", 0) != 0;
  return true;
}

bool cTreasure::LoadBinary(cBinaryStream& s) {
  if (!cBonus::LoadBinary(s)) return false;
  i32 storedQuest = 0;
  u8 storedFx = 0;
  // Both reads go to locals and share one failure check, so a stream that ends early leaves quest
  // and fx as they were.
  s.ReadI32(storedQuest);
  s.ReadU8(storedFx);
  if (s.ReadFailed()) return false;
  quest = storedQuest;
  fx = storedFx != 0;
  return true;
}

void cTreasure::SaveBinary(cBinaryStream& s) {
  cBonus::SaveBinary(s);
  s.WriteI32(quest);
  s.WriteU8(fx ? 1 : 0);
}

void cTreasure::SaveIni(const char* file) {
  cBonus::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetInt(file, name.Text(), "quest", quest);
  iniSetInt(file, name.Text(), "fx", fx ? 1 : 0);
}

void cTreasure::PostLoadInit() {
  cObject::PostLoadInit();
  if (!fx) return;
  // The previous effect goes before its pointer is overwritten, so a second call leaves one fire,
  // not two.
  DeleteAttachedEffect(attachedEffect);
  attachedEffect = CopyEffectPrototype(kFireEffect);
  UpdateEffectPosition();
}

bool cTreasure::OnCollected() {
  if (quest != 0 && gEventDispatcher != nullptr) {
    cGameEvent requested;
    InitGameEvent(requested, EventQuestRequested);
    requested.value = quest;
    SendGameEvent(requested);
  }
  collected = 1;
  riseAmplitude = kRiseAmplitude;
  riseRamp.Set(kFadeMs, 0.0f, kRiseTurn);
  riseRamp.Restart();
  // Both ramps last kFadeMs, so the lid nears its top as the treasure turns transparent. The end
  // of this one is what makes Update() kill the treasure.
  fadeRamp.Set(kFadeMs, 255.0f, 0.0f);
  fadeRamp.Restart();
  return false;
}

void cTreasure::UpdateAnimation(i32 dt) {
  if (riseRamp.Advance(dt)) riseRamp.current = riseRamp.from;
  if (!riseRamp.timer.Has(kTimerFinished)) {
    // Over the quarter turn the sine goes from 0 to about 1: y is -20 at 0, -34 at 0.785 (20 *
    // 0.707 rounds to 14) and -40 at 1.57.
    animDeltas[kLidSlot].y = kRiseBase - i32(std::lround(std::sin(riseRamp.current) * riseAmplitude));
  }
  cSubjectObject::UpdateAnimation(dt);
}

bool cTreasure::Update(i32 dt) {
  // The ramp is built finished, so this first test keeps a treasure alive until OnCollected()
  // starts the fade.
  if (!fadeRamp.timer.Has(kTimerFinished) && fadeRamp.Advance(dt)) Kill();
  return cBonus::Update(dt);
}

void cTreasure::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  if (collected == 0) {
    cSubjectObject::Draw(context);
    return;
  }
  // The fade's alpha goes into a copy, leaving the caller's context as it was. Slot 0 is no longer
  // drawn, and the glow comes after the lid, so on top of it.
  cMapDrawContext faded = *context;
  faded.alpha = i32(std::lround(fadeRamp.current));
  for (i32 slot : {kLidSlot, kGlowSlot}) {
    SetCurrentAnimation(slot);
    cSubjectObject::Draw(&faded);
  }
}

}  // namespace Map
