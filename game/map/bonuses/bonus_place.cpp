// The bonus place's drops, the one live bonus it keeps and its debug square.
#include "game/map/bonuses/bonus_place.h"

#include "engine/gr/grprim.h"
#include "engine/sys/log.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/events/event_dispatcher.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/core/spawn_bonus.h"

namespace Map {

namespace {

// Handed to SpawnBonus to put the place's amount into the new object; it answers false when that
// object is not a bonus.
bool SetAmount(cObject* object, i32 amount) {
  auto* bonus = dynamic_cast<cBonus*>(object);
  if (bonus == nullptr) return false;
  bonus->resourceValue = amount;
  return true;
}

}  // namespace

cBonusPlace::cBonusPlace() { SetFlag(ObjectFlags::Hidden, true); }

// Setting the period also restarts the wait, even when the value is unchanged.
void cBonusPlace::SetPeriod(i32 ms) {
  spawnTimer.period = ms;
  spawnTimer.Rewind();
}

i32 cBonusPlace::SpawnResourceBonus(i32 kind, i32 amount) {
  // The resource's name is the section to spawn from, so without the name table there is nothing
  // to look up.
  if (!HasResourceNameTable()) return -1;
  const i32 made = SpawnBonus(GetResourceName(kind), RoundedPosition(), this, SetAmount, amount);
  // Zero and negative results all become -1, the one value that bonusId uses for "no bonus".
  return made > 0 ? made : -1;
}

i32 cBonusPlace::SpawnScoreBonus(const char* section) {
  const i32 made = SpawnBonusByName(section, RoundedPosition(), this, 0);
  return made > 0 ? made : -1;
}

void cBonusPlace::Drop() {
  const char* section = nullptr;
  // The resource has priority; the named bonus is used only when there is none. A place with
  // neither returns without restarting its timer.
  if (resource != ResourceNone) {
    bonusId = SpawnResourceBonus(resource, resourceValue);
    section = GetResourceName(resource);
  } else if (scoreBonus.Length() > 0) {
    bonusId = SpawnScoreBonus(scoreBonus.Text());
    section = scoreBonus.Text();
  } else {
    return;
  }
  // After a successful drop the timer is left alone; OnEvent restarts it when the bonus is gone.
  // With a period of 10000 the next drop therefore comes 10 s after the removal, not 10 s after
  // the last drop.
  if (bonusId != -1) return;
  if (failureLogged_ == 0) {
    logPrintf("[cBonusPlace] %s: section \"%s\" of %s makes no bonus; tried again next period\n", name.Text(),
              section, kBonusesFile);
    failureLogged_ = 1;
  }
  spawnTimer.Rewind();
}

bool cBonusPlace::Update(i32 dt) {
  if (!spawnTimer.Update(dt)) return Has(ObjectFlags::RemoveMe);
  // A bonus still on the map blocks the drop, which keeps the place to one at a time.
  if (bonusId == -1) Drop();
  if (isOnce != 0) SetFlag(ObjectFlags::RemoveMe, true);
  return Has(ObjectFlags::RemoveMe);
}

void cBonusPlace::OnEvent(const cGameEvent& event) {
  cObject::OnEvent(event);
  // The test for -1 keeps an empty place from matching an event whose objectId is itself -1.
  if (event.id != EventObjectRemoved || bonusId == -1 || event.objectId != bonusId || isOnce != 0) return;
  // The id has to be cleared, or the next end of the period would find the place still taken and
  // drop nothing.
  bonusId = -1;
  spawnTimer.Rewind();
  if (gEventDispatcher == nullptr) return;
  cGameEvent emptied;
  InitGameEvent(emptied, EventBonusPlaceEmptied);
  SendGameEvent(emptied);
}

void cBonusPlace::DrawDebug(const cMapDrawContext* context) {
  cObject::DrawDebug(context);
  if (context == nullptr || context->target == nullptr || !DebugSwitchOn(DebugSwitch::Game_Map_Show_Bonus_Place)) return;
  const Point at = OffsetRoundedPoint(position, *context);
  // The square is centred on the place: at x = 100 it runs from 90 to 110.
  grFillRect(at.x - kDebugHalfSide, at.y - kDebugHalfSide, at.x + kDebugHalfSide, at.y + kDebugHalfSide, kDebugColour);
}

}  // namespace Map
