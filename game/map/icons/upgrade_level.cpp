/*
 * Draws the level stars and the upgrade button over a parent building and passes clicks on the
 * button to the base icon. The parent is held by id and looked up in the level map for each
 * question, while its level is cached in parentLevel by PostLoadInit and refreshed by the upgrade
 * event. CanUpgradeParent decides whether the button is drawn, takes clicks and brings up the
 * hint. UpdateAnimation drives the timed pulses and the bob, which ButtonScale and DrawButton turn
 * into size and position; Update moves the pick box and ends the pressed state.
 */
#include "game/map/icons/upgrade_level.h"

#include <cmath>
#include <new>

#include "engine/sys/ini.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/map.h"
#include "game/map/buildings/building.h"
#include "game/map/paths/cache_storing_pause.h"

namespace Icon {

namespace {

constexpr i32 kAttentionMinMs = 10000;
constexpr i32 kAttentionMaxMs = 30000;
constexpr f32 kHalfWave = 3.14f;
constexpr f32 kFullWave = 6.28f;
constexpr i32 kPressedDrop = 2;
constexpr const char* kUpgradeHint = "upgradeHint";

Point Add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

cUpgradeLevel::cUpgradeLevel(const cUpgradeLevel& other)
    : Map::cIcon(other), parentLevel(other.parentLevel), pressTimer(other.pressTimer), isForBarn(other.isForBarn) {}

Map::cObject* cUpgradeLevel::Clone() const { return new (std::nothrow) cUpgradeLevel(*this); }

bool cUpgradeLevel::LoadIni(const char* file, const char* section) {
  if (!Map::cIcon::LoadIni(file, section)) return false;
  isForBarn = iniGetInt(file, section, "isForBarn", 0) != 0 ? 1 : 0;
  return true;
}

void cUpgradeLevel::OnEvent(const cGameEvent& event) {
  Map::cIcon::OnEvent(event);
  // The level is read back from the building, not from the event, so the building must already
  // hold its new level when the event arrives.
  if (event.id == EventBuildingUpgraded && event.objectId == parentId) parentLevel = GetParentLevel();
}

// Looked up afresh by id, so a parent no longer found on the map gives null instead of a stale
// pointer; a parent that is not a building gives null too.
Map::cBuilding* cUpgradeLevel::GetParentBuilding() const {
  if (gLevelMap == nullptr) return nullptr;
  return dynamic_cast<Map::cBuilding*>(gLevelMap->FindObject(parentId));
}

i32 cUpgradeLevel::GetParentLevel() const {
  const Map::cBuilding* building = GetParentBuilding();
  return building != nullptr ? building->upgradeLevel : 0;
}

bool cUpgradeLevel::CanUpgradeParent(bool checkCost) const {
  if (gLevelMap == nullptr || gOperationWorkers == nullptr) return false;
  Map::cBuilding* building = GetParentBuilding();
  if (building == nullptr || !building->CanUpgrade(checkCost)) return false;
  return gOperationWorkers->IsReachableFromBarn(building->id, true);
}

i32 cUpgradeLevel::SlotWidth(i32 slot) const {
  const CSprite* sprite = anims[slot].sprite;
  return sprite != nullptr ? sprite->width : 0;
}

// Half the row's total width shifts it to the left. With stars 20 wide, a button 30 wide and level
// 2, total is 2 * 25 - 5 + 30 = 75, x0 is -37 + 20 = -17, and the offsets for i = 0, 1 and 2 are
// -17, 3 and 28.
Point cUpgradeLevel::GetRowOffset(i32 i) const {
  const i32 w0 = SlotWidth(kStarSlot);
  const i32 w1 = SlotWidth(kButtonSlot);
  const i32 n = parentLevel;
  const bool button = CanUpgradeParent(false);
  const i32 total = (n > 0 ? n * (w0 + kStarGap) - kStarGap : 0) + (button ? w1 : 0);
  const i32 x0 = -(total / 2) + (n > 0 ? w0 : w1);
  if (i == 0) return {x0, 0};
  return {x0 + i * (w0 + kStarGap) - kStarGap, 0};
}

void cUpgradeLevel::FollowButton() {
  if (!CanUpgradeParent(false)) return;
  // The barn's button is drawn at the position itself, so its box needs no row offset.
  boundX = isForBarn != 0 ? 0 : GetRowOffset(parentLevel).x;
}

void cUpgradeLevel::PostLoadInit() {
  Map::cIcon::PostLoadInit();
  const i32 r = RandomLcgNext();
  // Scales the draw onto the range above the minimum: 16384 gives 10000 + 10000 = 20000 ms.
  attentionTimer.period = i32(std::nearbyint(f32(r) / 32767.0f * f32(kAttentionMaxMs - kAttentionMinMs))) + kAttentionMinMs;
  attentionTimer.Rewind();
  parentLevel = GetParentLevel();
  SetHidden(false);
  bob.Set(kBobMs, 0.0f, kFullWave);
  bobAmplitude = kBobAmplitude;
  bob.Restart();
}

void cUpgradeLevel::UpdateAnimation(i32 dt) {
  Map::cIcon::UpdateAnimation(dt);
  bob.Update(dt);
  if (attentionTimer.Update(dt)) {
    wobbleAmplitude = kWobbleAmplitude;
    burstCount = 0;
    // Half a sine wave per ramp: the scale swells from 1.0 to 1.3 and returns to 1.0.
    wobble.Set(kWobbleMs, 0.0f, kHalfWave);
    wobble.Restart();
    return;
  }
  if (!wobble.Update(dt)) return;
  burstCount += 1;
  if (burstCount < kWobbleBursts) return;
  attentionTimer.period = RandRange(kAttentionMinMs, kAttentionMaxMs);
  attentionTimer.Rewind();
  // Marks the ramp finished after the third swell, so that WobbleRunning turns false and
  // ButtonScale gives 1.0 until the attention timer fires again.
  wobble.timer.Set(kTimerFinished, true);
}

bool cUpgradeLevel::Update(i32 dt) {
  objectTimer.Update(dt);
  FollowButton();
  if (pressTimer.Update(dt)) pressed = 0;
  return false;
}

i32 cUpgradeLevel::ButtonSlot() const {
  i32 slot = kButtonSlot;
  if (Has(Map::ObjectFlags::Focused)) slot = CanUpgradeParent(true) ? 3 : 5;
  return pressed != 0 ? slot + 1 : slot;
}

f32 cUpgradeLevel::ButtonScale() const {
  if (!WobbleRunning() || !CanUpgradeParent(true)) return 1.0f;
  return 1.0f + std::sin(wobble.current) * wobbleAmplitude;
}

void cUpgradeLevel::DrawButton(Point p) const {
  const i32 slot = ButtonSlot();
  const f32 scale = ButtonScale();
  const bool overlay = Has(Map::ObjectFlags::Focused) && pressed == 0;
  const i32 drop = pressed != 0 ? kPressedDrop : 0;
  if (isForBarn == 0) {
    const Point at = Add(Add(p, GetRowOffset(parentLevel)), {0, drop});
    anims[slot].DrawScaledAlpha(at, 255, scale);
    if (overlay) anims[kOverlaySlot].DrawScaledAlpha(at, 255, scale);
    return;
  }
  const FloatPoint at{f32(p.x), f32(p.y + drop) + std::sin(bob.current) * bobAmplitude};
  anims[slot].DrawScaledRotated(at, scale, scale, 0.0f, -1);
  if (overlay) anims[kOverlaySlot].DrawScaledRotated(at, scale, scale, 0.0f, -1);
}

void cUpgradeLevel::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  const cCacheStoringPause unstored;  // CanUpgradeParent plans the way from the barn
  const Point p = OffsetRoundedPoint(position, *context);
  if (isForBarn == 0) {
    for (i32 i = 0; i < parentLevel; ++i) anims[kStarSlot].Draw(Add(p, GetRowOffset(i)));
  }
  if (CanUpgradeParent(false)) DrawButton(p);
}

bool cUpgradeLevel::OnClick(bool add) {
  // Cost is not checked here, so a button the stock cannot pay for still sinks and hands its click
  // to the base icon.
  if (!add || !CanUpgradeParent(false)) return false;
  pressed = 1;
  pressTimer.period = kPressMs;
  pressTimer.Rewind();
  if (GetParentBuilding() != nullptr) return Map::cIcon::OnClick(add);
  return false;
}

void cUpgradeLevel::ShowUpgradeHint(bool shown) const {
  if (gLevelMap == nullptr) return;
  Map::cObject* parent = gLevelMap->FindObject(parentId);
  if (parent == nullptr) return;
  Map::cObject* hint = parent->FindChildBySubType(kUpgradeHint);
  if (hint != nullptr) hint->SetHidden(!shown);
}

bool cUpgradeLevel::OnFocus(Point) {
  if (CanUpgradeParent(false)) ShowUpgradeHint(true);
  return true;
}

// Hides without asking CanUpgradeParent, since the upgrade may have become impossible while the
// hint was up.
void cUpgradeLevel::OnUnfocus(Point) { ShowUpgradeHint(false); }

}  // namespace Icon
