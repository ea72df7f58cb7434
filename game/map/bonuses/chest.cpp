// The quest chest: its opening, the quest it asks for, the way and fog it opens, its records.
#include "game/map/bonuses/chest.h"

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"

namespace Map {

bool cChest::LoadBinary(cBinaryStream& s) {
  if (!cBonus::LoadBinary(s)) return false;
  u8 stored = 0;
  if (!s.ReadU8(stored)) return false;
  // The cast brings the sign back: a stored byte of 200 becomes -56.
  quest = i8(stored);
  return true;
}

bool cChest::LoadIni(const char* file, const char* section) {
  if (!cBonus::LoadIni(file, section)) return false;
  quest = iniGetInt(file, section, "quest", 0);
  // A wider number would change on its way through the byte of map.bin: 300 would come back as 44.
  if (quest < -128 || quest > 127) {
    logPrintf("[cChest] %s [%s]: quest %d outside -128..127 read as 0\n", file, section, quest);
    quest = 0;
  }
  return true;
}

void cChest::SaveBinary(cBinaryStream& s) {
  cBonus::SaveBinary(s);
  // Narrowing to i8 and then to u8 keeps the bit pattern: -5 is written as 251 and read back as
  // -5.
  s.WriteU8(u8(i8(quest)));
}

void cChest::SaveIni(const char* file) {
  cBonus::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetInt(file, name.Text(), "quest", quest);
}

void cChest::PostLoadInit() {
  cBonus::PostLoadInit();
  record.singleUse = 1;
}

// Replaces the bonus's version without calling it, because its Kill would take the chest off the
// map. The opening lasts as long as its animation, and Update calls Open when that time is over.
bool cChest::OnCollected() {
  SetCurrentAnimation(kOpeningSlot);
  openTimer.period = anims[kOpeningSlot].Period();
  openTimer.Rewind();
  phase = PhaseOpening;
  return false;
}

void cChest::Open() {
  // A quest of 0 means none: the chest opens without asking for a dialog.
  if (quest != 0 && gEventDispatcher != nullptr) {
    cGameEvent requested;
    InitGameEvent(requested, EventQuestRequested);
    requested.value = quest;
    SendGameEvent(requested);
  }
  // The worker is not let go here; Update does that when this timer ends.
  releaseTimer.period = kReleaseMs;
  releaseTimer.Rewind();
  SetCurrentAnimation(kOpenedSlot);
  ClearObstacle();
  RevealFogArea(0, 0);
  inactive = 1;
  HideHint();
}

bool cChest::Update(i32 dt) {
  // The release timer first runs on the step after the opening: the worker waits a full 100 ms.
  if (phase == PhaseOpening && openTimer.Update(dt)) {
    Open();
  } else if (releaseTimer.Update(dt)) {
    // The order is finished first and then set to idle, both before the bonus's step below, which
    // acts on a state of OperationDone.
    record.Finish();
    record.state = OperationIdle;
  }
  // Comes after the timers, so an opening that starts in this call gets its first time on the next
  // step.
  return cBonus::Update(dt);
}

void cChest::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  cSubjectObject::Draw(context);
}

}  // namespace Map
