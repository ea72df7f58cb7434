// The harvest option: the bobbing sign, the resource it unlocks and its records.
#include "game/map/bonuses/harvest_option.h"

#include <cmath>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"

namespace Map {

bool cHarvestOptionBonus::LoadIni(const char* file, const char* section) {
  if (!cBonus::LoadIni(file, section)) return false;
  harvestOption = FindResourceIndex(iniGetString(file, section, "harvestOption", ""));
  return true;
}

bool cHarvestOptionBonus::LoadBinary(cBinaryStream& s) {
  if (!cBonus::LoadBinary(s)) return false;
  i32 stored = ResourceNone;
  if (!s.ReadI32(stored)) return false;
  // The unsigned cast lets one comparison catch both ends: -1 turns into 4294967295 and fails just
  // like a value above ResourceNone. ResourceNone itself passes without a log line.
  if (u32(stored) > u32(ResourceNone)) {
    logPrintf("[cHarvestOptionBonus] %s: harvest option %d read as none\n", name.Text(), stored);
    stored = ResourceNone;
  }
  harvestOption = stored;
  return true;
}

void cHarvestOptionBonus::SaveBinary(cBinaryStream& s) {
  cBonus::SaveBinary(s);
  s.WriteI32(harvestOption);
}

void cHarvestOptionBonus::SaveIni(const char* file) {
  cBonus::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  IniWriteResourceName(harvestOption, file, name.Text(), "harvestOption");
}

void cHarvestOptionBonus::PostLoadInit() {
  cObject::PostLoadInit();
  bobAmplitude = kBobAmplitude;
  // One cycle takes the angle from 0 to 6.28, just short of a full turn, so the jump back to 0
  // moves the sign by less than a hundredth of a pixel.
  bobRamp.Set(kBobMs, 0.0f, kBobTurn);
  bobRamp.Restart();
}

void cHarvestOptionBonus::UpdateAnimation(i32 dt) {
  bobRamp.Update(dt);
  cSubjectObject::UpdateAnimation(dt);
}

void cHarvestOptionBonus::GetFrameSize(cFrameSize& out) { out = FrameSizeOf(anims[kSignSlot].sprite); }

void cHarvestOptionBonus::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  const Point at = OffsetRoundedPoint(position, *context);
  anims[kBaseSlot].Draw(at);
  // Collection sets inactive, so from then on the base slot is the whole drawing.
  if (inactive != 0) return;
  SetCurrentAnimation(kSignSlot);
  cAnimation& sign = anims[kSignSlot];
  // The swing is 2 px either way: an angle of 1.57 adds about 2 to y, 3.14 about 0 and 4.71 about
  // -2. The sign takes the fractional value, while DrawSigns() gets it rounded to a whole pixel.
  const f32 bob = bobAmplitude * std::sin(bobRamp.current);
  sign.DrawF({f32(at.x), f32(at.y) + bob});
  if (IsHighlighted()) sign.DrawScaledEx(at, 1.0f, 1.0f, overlayMode, overlayColour, -1);
  DrawSigns({at.x, at.y + i32(std::lround(bob))});
}

bool cHarvestOptionBonus::OnCollected() {
  // Without a resource there is nothing to unlock and no quest is asked for, but the bonus still
  // goes inactive below.
  if (harvestOption != ResourceNone) {
    if (gResourceStore != nullptr) gResourceStore->SetHarvestAllowed(harvestOption, true);
    if (gEventDispatcher != nullptr) {
      cGameEvent requested;
      InitGameEvent(requested, EventQuestRequested);
      requested.value = kQuest;
      SendGameEvent(requested);
    }
  }
  inactive = 1;
  HideHint();
  return false;
}

}  // namespace Map
