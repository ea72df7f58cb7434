/*
 * Turns game events into tutorial boxes. OnEvent first lets an event close the open tip, then
 * hands it to the current level's rules, which may call ShowTip to build the next box from the
 * ini. Close tears the box down and sends EventTipClosed, which comes back through OnEvent and can
 * open a follow-up tip before Close returns. These paths share current, where kNone means closed,
 * and shown, which several rules consult to open a tip once.
 */
#include "game/core/level/tips.h"

#include <cmath>
#include <string>

#include "engine/sys/ini.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/app/static_init.h"
#include "game/core/economy/resource_names.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/events/game_event.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/ui/widgets/layout.h"

namespace Game {

namespace {

constexpr u32 kMouseLeft = 1;
constexpr u32 kMouseRight = 2;
// The children of a tip's box in creation order; the tip's text goes before "Back".
constexpr const char* kHeadParts[] = {"Tips", "TipsBox", "TipsStr", "OK"};
constexpr const char* kBackPart = "Back";
constexpr const char* kTickBoxPart = "Tips";

// Tips count from 0 in code and from 1 in the ini: tip 0 reads "Text1" and "Tip1".
std::string Numbered(const char* prefix, i32 tip) { return prefix + std::to_string(tip + 1); }

}  // namespace

cTips::cTips() {
  if (Core::cAnimationManager* manager = Core::cAnimationManager::Live()) {
    if (const cAnimation* found = manager->Get(kArrowAnimation)) arrow = *found;
  }
  arrow.clock.Rewind();
}

cTips::~cTips() = default;

u32 cTips::CloseTag(i32 tip) { return TipObjectKey(tip); }

void cTips::RemoveAllChildren() {
  // A child may be the sender of the command under way: it is deleted once that call returns.
  while (UIWnd::ChildCount() > 0) {
    UIWnd* child = UIWnd::Child(UIWnd::ChildCount() - 1);
    DetachChild(child);
    RetireWindow(child);
  }
}

void cTips::Load(i32 tip) {
  UIWnd::LoadFromIni(kFile, "Main");
  for (const char* part : kHeadParts) CreateLayoutChild(this, kFile, part, true);
  CreateLayoutChild(this, kFile, Numbered("Text", tip).c_str(), true);
  CreateLayoutChild(this, kFile, kBackPart, true);
  // The tick box starts unticked; Close(true) takes a focus above 0 as the wish for no more tips.
  if (UIWnd* tick = FindChildByName(this, kTickBoxPart)) tick->focus = 0;

  const std::string placement = Numbered("Tip", tip);
  const i32 px = iniGetInt(kFile, placement.c_str(), "x", 0);
  const i32 py = iniGetInt(kFile, placement.c_str(), "y", 0);
  UIWnd* back = FindChildByName(this, kBackPart);
  // The ini's x and y are the wanted place of "Back", and all children shift by the same offset.
  // With "Back" at (300, 200) and the tip at (400, 150), each moves by (100, -50). A 0 in either
  // value, also the default for a missing key, keeps the layout.
  if (px != 0 && py != 0 && back != nullptr) {
    const i32 dx = px - back->x;
    const i32 dy = py - back->y;
    for (i32 i = 0; i < UIWnd::ChildCount(); ++i) UIWnd::Child(i)->Move(dx, dy);
  }
  if (iniGetInt(kFile, placement.c_str(), "isArrow", 0) != 0) {
    arrowX = iniGetInt(kFile, placement.c_str(), "arrowX", 0);
    arrowY = iniGetInt(kFile, placement.c_str(), "arrowY", 0);
    arrowAngle = f32(iniGetInt(kFile, placement.c_str(), "angle", 0)) * kDegree;
    arrowOn = true;
  }
}

bool cTips::PlaceArrowAt(const char* targetName, i32 targetId) {
  if (gLevelMap == nullptr) return false;
  const Map::cObject* target = targetName != nullptr ? gLevelMap->FindObjectByTag(HashString(targetName))
                                                     : gLevelMap->FindObject(targetId);
  if (target == nullptr) return false;
  const Point at = target->RoundedPosition();
  const i32 h = target->boundXS;
  arrowY = at.y;
  // An object at x 200 with boundXS 30 gets the arrow on its right, at 200 + 30 + 50 = 280, the
  // angle left as it was. One at x 700 gets it on its left, at 700 - 50 - 30 = 620, turned by half
  // a circle.
  if (at.x < kScreenMiddle) {
    arrowX = at.x + h + kArrowGap;
  } else {
    arrowX = at.x - kArrowGap - h;
    arrowAngle = kHalfTurn;
  }
  arrowOn = true;
  return true;
}

void cTips::ShowTip(i32 tip, const char* targetName, i32 targetId) {
  Close(false);
  // Closing may have opened the next tip of its chain (EventTipClosed): that one stays, and this
  // one waits for its next trigger.
  if (!enabled || Showing()) return;
  current = tip;
  // The tip must lie in 0..11, as kNone (12) would index past the array. Marked only here, so a
  // tip that gave way above still counts as not shown.
  shown[tip] = true;
  Load(tip);
  // Runs after Load, so that a target found on the map replaces the arrow position from the ini.
  if (targetName != nullptr || targetId != -1) PlaceArrowAt(targetName, targetId);
}

void cTips::Close(bool readTickBox) {
  if (!Showing()) return;
  if (readTickBox) {
    const UIWnd* tick = FindChildByName(this, kTickBoxPart);
    enabled = !(tick != nullptr && tick->focus > 0);
  }
  const i32 closed = current;
  RemoveAllChildren();
  arrowAngle = 0.0f;
  current = kNone;
  arrowOn = false;

  // The event goes out last, with current already kNone: a handler may call ShowTip at once, and
  // clearing the fields afterwards would wipe the tip it opened.
  cGameEvent event;
  InitGameEvent(event, EventTipClosed);
  event.objectId = -1;
  event.secondId = -1;
  event.resource = ResourceNone;
  event.value = closed;
  event.extra[0] = enabled ? 0 : 1;
  SendGameEvent(event);
}

bool cTips::CloseOnEvent(const cGameEvent& event) {
  if (!Showing()) return false;
  const u32 tag = CloseTag(current);
  const bool ordered = event.id == EventObjectOrdered && tag != 0 && event.tag == tag;
  // Tip 10 has a second way to close: a click on the "upgradeLevel" icon.
  const bool upgradeClicked = current == 10 && event.id == EventIconClicked && event.type == HashString("upgradeLevel");
  if (!ordered && !upgradeClicked) return false;
  Close(false);
  return true;
}

bool cTips::OpenOnce(i32 tip, const char* targetName) {
  if (shown[tip]) return false;
  ShowTip(tip, targetName, -1);
  return true;
}

// Tips 0 and 1 form one chain, 2 and 3 another: closing the first opens the second. A repair opens
// tip 4, a later one tip 5.
bool cTips::OpenOnLevel1(const cGameEvent& event) {
  switch (event.id) {
    case EventLevelBegun:
      ShowTip(0, "Barn", -1);
      return true;
    case EventTipClosed:
      if (event.value == 0) ShowTip(1, "Wood", -1);
      else if (event.value == 2) ShowTip(3, "SawMill", -1);
      else return false;
      return true;
    case EventBonusResourcePicked: return OpenOnce(2, nullptr);
    case EventObjectRepaired:
      if (!shown[4]) return OpenOnce(4, "Totem21");
      return OpenOnce(5, "Bridge11");
    case EventBonusScorePicked: return OpenOnce(6, nullptr);
    default: return false;
  }
}

bool cTips::OpenOnLevel2(const cGameEvent& event) {
  switch (event.id) {
    case EventBonusResourcePicked:
      if (event.tag != HashString("Wood3")) return false;
      ShowTip(7, "BuildingPlace1", -1);
      return true;
    case EventBonusPlaceEmptied: return OpenOnce(8, "BonusPlace1");
    case EventProductionReady: return OpenOnce(9, "BeeGarden1");
    default: return false;
  }
}

bool cTips::OpenOnLevel3(const cGameEvent& event) {
  if (event.id != EventResourceAdded || shown[10]) return false;
  // Any added resource triggers the check, but the wood in stock decides: 4 is too little, 5 opens
  // the tip.
  if (gResourceStore == nullptr || gResourceStore->Amount(ResourceWood) < kTipStockRule) return false;
  ShowTip(10, nullptr, -1);
  return true;
}

bool cTips::OpenOnLevel4(const cGameEvent& event) {
  if (event.id != EventLightningHit || shown[11]) return false;
  ShowTip(11, nullptr, event.objectId);
  return true;
}

void cTips::OnEvent(const cGameEvent& event) {
  if (!enabled) return;
  CloseOnEvent(event);
  switch (level) {
    case 1: OpenOnLevel1(event); break;
    case 2: OpenOnLevel2(event); break;
    case 3: OpenOnLevel3(event); break;
    case 4: OpenOnLevel4(event); break;
    default: break;
  }
}

int cTips::OnKeyDown(u32 key, u32 data) {
  if (!Showing() || (key != kMouseLeft && key != kMouseRight)) return 0;
  UIWnd* back = FindChildByName(this, kBackPart);
  if (back != nullptr && back->HitTest(uiPointX(data), uiPointY(data))) {
    UIWnd::OnKeyDown(key, data);
    return 1;
  }
  if (CloseTag(current) == 0) Close(false);
  // The click stays unclaimed, even when it has just closed the tip.
  return 0;
}

int cTips::OnCommand(UIWnd* sender) {
  // Close retires the OK button, which is the sender still passed on below; this works because
  // retired windows are deleted later.
  if (IsWindowNamed(sender, "OK")) Close(true);
  return UIWnd::OnCommand(sender);
}

int cTips::Update(int dt) {
  if (arrow.clock.Update(dt) && arrow.Has(kAnimLoop)) arrow.clock.Rewind();
  return UIWnd::Update(dt);
}

int cTips::Draw() {
  if (!Showing()) return 0;
  // Drawn before the box, which therefore covers the arrow where they overlap.
  if (arrowOn) arrow.DrawRotated(FloatPoint{f32(arrowX), f32(arrowY)}, arrowAngle, arrow.OwnMode(), 0xFFFFFFFFu, 0);
  return UIWnd::Draw();
}

}  // namespace Game
