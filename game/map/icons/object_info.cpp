/*
 * Shows a delayed, fading hint above a parent object by filling a window that it shares and does
 * not own. SetHidden starts a show or a hide, Update runs the delay and then the fade, and
 * DrawWindow picks the anchor, calls the virtual FillHint and draws. Because the window is shared,
 * its content is set again before each draw. cUpgradeInfo keeps this course and replaces the
 * filling with the upgrade's cost and the next level's production.
 */
#include "game/map/icons/object_info.h"

#include <cmath>
#include <new>

#include "game/core/economy/operation_params.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_vector.h"
#include "game/core/util/translate.h"
#include "game/map/buildings/building.h"
#include "game/map/core/map.h"
#include "game/map/core/object_factory.h"
#include "game/map/core/subject_object.h"
#include "game/map/icons/hint_info.h"
#include "game/map/paths/cache_storing_pause.h"

namespace Icon {

namespace {

constexpr i32 kScreenLeft = 10;
constexpr i32 kScreenRight = 1014;
constexpr i32 kLeftMargin = 15;
constexpr i32 kRightEdge = 1009;
constexpr i32 kTopEdge = 40;
constexpr i32 kPinnedDrop = 45;
constexpr i32 kPinnedLeft = 80;
constexpr i32 kPinnedRight = 984;
constexpr i32 kPinnedRightEdge = 964;

cHintInfo* FactoryWindow() { return gObjectFactory != nullptr ? gObjectFactory->HintWindow() : nullptr; }

// The barn's reach without a path stored in the finder's cache: a draw changes no game state.
bool ReachableFromBarnUnstored(i32 objectId) {
  // Named so that it lives until the call has returned; an unnamed temporary would end before it.
  const cCacheStoringPause unstored;
  return gOperationWorkers->IsReachableFromBarn(objectId, true);
}

// The parent's rows as CanPayOperation gives them, with its requested flag kept as it was.
bool PayRowsUnchanged(Map::cSubjectObject& parent, cResourceVector& gain, cResourceVector& spend) {
  const u8 requested = parent.requested;
  const bool canPay = parent.CanPayOperation(gain, spend);
  parent.requested = requested;
  return canPay;
}

}  // namespace

cObjectInfo::cObjectInfo() : cObjectInfo(FactoryWindow()) {}

cObjectInfo::cObjectInfo(cHintInfo* hintWindow) : window(hintWindow) {
  SetFlag(Map::ObjectFlags::Hidden, true);
  SetFlag(Map::ObjectFlags::Operable, false);
  SetFlag(Map::ObjectFlags::Pickable, false);
}

cObjectInfo::cObjectInfo(const cObjectInfo& other) : Map::cObject(other), window(other.window) {}

cObjectInfo::~cObjectInfo() { window = nullptr; }

Map::cObject* cObjectInfo::Clone() const { return new (std::nothrow) cObjectInfo(*this); }

// Hidden is cleared at once although nothing is seen yet: DrawWindow holds the drawing back until
// the delay has ended.
void cObjectInfo::StartShow() {
  delayTimer.period = kDelayMs;
  delayTimer.Rewind();
  fadeTimer.period = kFadeMs;
  alphaStart = 0.0f;
  alphaEnd = 255.0f;
  alphaRate = kFadeRate;
  fadeTimer.Rewind();
  alpha = 0.0f;
  SetFlag(Map::ObjectFlags::Hidden, false);
  closing = false;
}

// Hidden is not set here, since the object must still be drawn while it fades; Update sets it when
// the fade ends. Without a delay, the delay timer is marked finished so that Update goes straight
// to the fade.
void cObjectInfo::StartHide(bool delayed) {
  alphaStart = 255.0f;
  alphaEnd = 0.0f;
  alphaRate = -kFadeRate;
  alpha = 255.0f;
  fadeTimer.period = kFadeMs;
  if (delayed) {
    delayTimer.period = kLingerMs;
    delayTimer.Rewind();
  } else {
    fadeTimer.Rewind();
    delayTimer.Set(kTimerFinished, true);
  }
  closing = true;
}

void cObjectInfo::SetHidden(bool hide) {
  if (hide) {
    // Showing an object that is already open does nothing, so repeated calls do not restart its
    // fade; one that is closing opens afresh.
    StartHide(false);
  } else if (Has(Map::ObjectFlags::Hidden) || closing) {
    StartShow();
  }
}

bool cObjectInfo::Update(i32 dt) {
  const bool waiting = !delayTimer.Has(kTimerFinished);
  if (waiting && delayTimer.Update(dt)) {
    // The fade step below can also run during the delay, so alpha and the fade timer are set back
    // to their start here.
    alpha = alphaStart;
    fadeTimer.Rewind();
    return false;
  }
  if (!fadeTimer.Has(kTimerFinished)) {
    alpha += alphaRate * f32(dt);
    // Steps of dt rarely land on exactly 0, hence a threshold. A finished fade-in ends well above
    // it and stays visible.
    if (fadeTimer.Update(dt) && alpha < f32(kHiddenAlpha)) SetFlag(Map::ObjectFlags::Hidden, true);
  }
  return false;
}

// The window spans p.x - hw to p.x + hw and rises h above p.y. With hw 100, p.x 60 gives anchor
// 115, a left edge of 15. If the top would pass 40, as with p.y 150 and h 130, y becomes 175 and
// the top 45; the narrower pinned limits then apply to the original p.x, so 60 gives 180.
Point cObjectInfo::AnchorFor(Point p, i32 hw, i32 h, bool& pinned) {
  Point anchor = p;
  if (p.x - hw < kScreenLeft) {
    anchor.x = hw + kLeftMargin;
  } else if (p.x + hw > kScreenRight) {
    anchor.x = kRightEdge - hw;
  }
  pinned = false;
  if (p.y - h < kTopEdge) {
    anchor.y = h + kPinnedDrop;
    pinned = true;
    if (p.x - hw < kPinnedLeft) anchor.x = hw + kPinnedLeft;
    if (p.x + hw > kPinnedRight) anchor.x = kPinnedRightEdge - hw;
  }
  return anchor;
}

void cObjectInfo::DrawWindow(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  // Only the opening delay hides the window; during a delayed close it must remain on screen.
  if (!closing && !delayTimer.Has(kTimerFinished)) return;
  const Point p = OffsetRoundedPoint(position, *context);
  bool pinned = false;
  // boundYS is the height of the previous draw, so a change in the number of rows reaches the
  // anchor one draw later.
  const Point anchor = AnchorFor(p, boundXS, boundYS, pinned);
  if (window == nullptr) return;
  window->pinned = pinned;
  const i32 drawnAlpha = fadeTimer.Has(kTimerFinished) ? 255 : i32(std::lround(alpha));
  FillHint(anchor, drawnAlpha);
  window->Draw();
  boundYS = window->ys;
}

void cObjectInfo::Draw(const cMapDrawContext* context) { DrawWindow(context); }

Map::cSubjectObject* cObjectInfo::Parent() const {
  // Looked up by id on each call, so a parent that has left the map gives null and not a stale
  // pointer.
  if (gLevelMap == nullptr) return nullptr;
  return dynamic_cast<Map::cSubjectObject*>(gLevelMap->FindObject(parentId));
}

void cObjectInfo::TakeProgress(Map::cSubjectObject& parent) {
  bool shown = false;
  f32 fraction = 0.0f;
  bool variant = false;
  parent.GetProgress(shown, fraction, variant);
  window->SetProgress(shown, fraction, variant);
}

bool cObjectInfo::ShowNoPathHint(Map::cSubjectObject& parent, Point anchor, i32 fillAlpha, const wchar16* name) {
  // The flags are tested first, so the path search runs just for a requested parent that asks for
  // the check. True tells the caller that the window is already filled.
  if (parent.requested == 0 || parent.checkReachability == 0 || ReachableFromBarnUnstored(parent.id)) return false;
  window->HideAllRows();
  window->PlaceAndSetTexts(anchor, {boundXS, boundYS}, fillAlpha, name, parent.GetStateHint(), kNoPathKey, true,
                           false, 0);
  return true;
}

bool cObjectInfo::FillHint(Point anchor, i32 fillAlpha) {
  Map::cSubjectObject* parent = Parent();
  if (parent == nullptr || gOperationWorkers == nullptr || window == nullptr) return true;
  // Comes before the early return below, as the shared window may still hold another parent's
  // progress.
  TakeProgress(*parent);
  if (ShowNoPathHint(*parent, anchor, fillAlpha, parent->GetDisplayName())) return true;
  cResourceVector gain;
  cResourceVector spend;
  const bool canPay = PayRowsUnchanged(*parent, gain, spend);
  const bool requested = parent->requested != 0;
  cHintContent content;
  content.name = parent->GetDisplayName();
  content.stateKey = parent->GetStateHint();
  content.operationKey = parent->GetOperationHint();
  // These point at locals and are valid only until this method returns.
  content.gain = &gain;
  content.spend = &spend;
  content.lacks = requested && !canPay;
  content.blocked = requested && (!canPay || !parent->CanOperate());
  content.getShown = parent->IsHintGetShown();
  content.exchange = parent->UsesExchangeHint();
  window->Fill(anchor, {boundXS, boundYS}, fillAlpha, content);
  return false;
}

Map::cObject* cUpgradeInfo::Clone() const { return new (std::nothrow) cUpgradeInfo(*this); }

void cUpgradeInfo::SetHidden(bool hide) {
  // Must be tested before the base call, which clears Hidden. Opening from hidden drops the
  // parent's old request; reopening during a fade-out keeps it.
  if (!hide && Has(Map::ObjectFlags::Hidden)) {
    if (Map::cSubjectObject* parent = Parent()) parent->SetRequested(false);
  }
  cObjectInfo::SetHidden(hide);
}

void cUpgradeInfo::Draw(const cMapDrawContext* context) { DrawWindow(context); }

bool cUpgradeInfo::FillHint(Point anchor, i32 fillAlpha) {
  Map::cSubjectObject* parent = Parent();
  if (parent == nullptr || gOperationWorkers == nullptr || window == nullptr) return true;
  // Progress starts switched off and is taken from the parent only while a building is being
  // upgraded.
  window->SetProgress(false, 0.0f, false);
  auto* building = dynamic_cast<Map::cBuilding*>(parent);
  const bool upgrading = building != nullptr && building->state == Map::BuildingBeingUpgraded;
  nameLine.clear();
  if (const wchar16* name = parent->GetDisplayName()) nameLine = name;
  nameLine += u' ';
  if (!upgrading) {
    if (const wchar16* text = Translate(kUpgradeKey)) nameLine += text;
  }
  if (ShowNoPathHint(*parent, anchor, fillAlpha, nameLine.c_str())) return true;

  cResourceVector spend;
  cResourceVector gain;
  const bool canPay = GetOperationCost(*parent, OperationUpgrade, spend, true);
  const bool requested = parent->requested != 0;
  const bool lacks = requested && !canPay;
  if (building != nullptr) {
    const i32 next = building->upgradeLevel + 1;
    const i32 resource = building->GetProducedResource();
    if (resource >= 0 && resource < kResourceCount) {
      // At level 2 of 3 this is the production of level 3; at level 3 the next would be 4, so the
      // gain is 0.
      gain.At(resource) = next <= building->upgradeLevelMax ? building->GetProductionAmount(next) : 0;
    }
    if (upgrading) TakeProgress(*parent);
  }
  const Point size{boundXS, boundYS};
  // Tested only when the cost can be paid, so a shortage of resources is reported ahead of a
  // shortage of workers.
  if (canPay && requested && parent->checkReachability != 0 && gOperationWorkers->CountFreeWorkers(false) == 0) {
    window->PlaceAndSetTexts(anchor, size, fillAlpha, nameLine.c_str(), parent->GetStateHint(), kNoFreeWorkerKey,
                             true, false, 0);
    return false;
  }
  window->HideExchange();
  window->ShowResourceRow(spend, cHintInfo::kSpendRow);
  window->ShowResourceRow(gain, cHintInfo::kGainRow);
  const i32 spent = cResourceVector::CountPositive(spend);
  const i32 gained = cResourceVector::CountPositive(gain);
  // The count is that of the longer row: three resources spent and one gained give 3.
  window->PlaceAndSetTexts(anchor, size, fillAlpha, nameLine.c_str(), nullptr, parent->GetOperationHint(), lacks,
                           false, spent > gained ? spent : gained);
  window->ShowShortfall(lacks);
  return false;
}

}  // namespace Icon
