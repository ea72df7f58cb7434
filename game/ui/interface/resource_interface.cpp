/*
 * Decides from game events which resource values are visible and draws them with their amounts.
 * Events set flags in shownResources, and ApplyVisibility carries the flags over to the value
 * windows. Draw then writes the store's amounts into the values, counts the visible ones and fits
 * the strip to that count. Without the resource name table no values are created or found, since
 * the names serve as both layout sections and window names.
 */
#include "game/ui/interface/resource_interface.h"

#include "game/core/util/app_text.h"
#include "game/ui/widgets/layout.h"
#include "game/core/economy/resource_store.h"
#include "game/map/buildings/building.h"
#include "game/map/core/map_queries.h"
#include "game/ui/interface/resource_value.h"

namespace Interface {

namespace {

constexpr const char* kSlab = "Slab";
constexpr const char* kCorner = "SlabCorner";
constexpr const char* kBox = "ResourcesBox";

// Buildings and events may carry a number outside the table, so this check stands before their
// numbers index an array.
bool IsResource(i32 r) { return r >= 0 && r < kResourceCount; }

}  // namespace

UIResourceInterface::UIResourceInterface() {
  for (i32 i = 0; i < kResourceCount; ++i) enabledResources[i] = i == ResourceHerbs ? 0 : 1;
  ResetShown();
}

void UIResourceInterface::ResetShown() {
  // Relies on the basic resources being numbered first, with ResourceStone the highest of them.
  for (i32 i = 0; i < kResourceCount; ++i) shownResources[i] = i <= ResourceStone ? 1 : 0;
}

void UIResourceInterface::LoadFromIni(const char* file, const char* section) {
  (void)section;
  for (const char* piece : {kSlab, kCorner}) {
    // A single slab and a single corner are enough: DrawStrip reveals them, stamps them at several
    // places and hides them again.
    if (UIWnd* w = CreateLayoutChild(this, file, piece, false)) w->SetHidden(true);
  }
  if (!HasResourceNameTable()) return;
  UIWnd* box = CreateLayoutChild(this, file, kBox, false);
  if (box == nullptr) return;
  for (i32 i = 0; i < kResourceCount; ++i) {
    UIWnd* value = CreateLayoutChild(this, file, GetResourceName(i), false);
    if (value == nullptr) continue;
    value->SetTextF("0");
    value->SetHidden(true);
    // The box arranges the value, while ValueWindow keeps finding it by name from this window.
    box->AddChild(value);
  }
}

int UIResourceInterface::OnMouseMove(u32 buttons, u32 position) {
  FocusAt(buttons, position);
  if (UIWnd* f = Focused()) f->OnMouseMove(buttons, position);
  UIWnd::OnMouseMove(buttons, position);
  return 0;
}

UIWnd* UIResourceInterface::ValueWindow(i32 i) {
  if (!IsResource(i) || !HasResourceNameTable()) return nullptr;
  return FindChildByName(this, GetResourceName(i));
}

// Flags are only added here, so a resource stays shown after its building is gone, until
// ResetShown runs.
void UIResourceInterface::NoteProducedResources() {
  cMapObjectQuery query = MakeTypeQuery("building", "");
  for (Map::cObject* o = FindNextOrdinaryBuilding(query); o != nullptr; o = FindNextOrdinaryBuilding(query)) {
    Map::cBuilding* building = dynamic_cast<Map::cBuilding*>(o);
    // A building in another state adds nothing yet, which is why the built and repaired events
    // repeat this search.
    if (building == nullptr || building->state != Map::BuildingNormal) continue;
    const i32 r = building->GetProducedResource();
    if (IsResource(r)) shownResources[r] = 1;
  }
}

void UIResourceInterface::ApplyVisibility() {
  for (i32 i = 0; i < kResourceCount; ++i) {
    // A disabled resource is passed over, so its value stays as hidden as LoadFromIni left it,
    // even when its shown flag is set.
    if (enabledResources[i] == 0) continue;
    if (UIWnd* value = ValueWindow(i)) value->SetHidden(shownResources[i] == 0);
  }
  if (UIWnd* box = FindChildByName(this, kBox)) box->Reset();
}

void UIResourceInterface::OnEvent(const cGameEvent& e) {
  switch (e.id) {
    case EventLevelBegun:
      // The reset has to come before the search, or it would wipe the flags just found on the map.
      ResetShown();
      NoteProducedResources();
      ApplyVisibility();
      break;
    case EventObjectRepaired:
    case EventBuildingBuilt:
      NoteProducedResources();
      ApplyVisibility();
      break;
    case EventResourceAdded:
      if (!HasResourceNameTable() || !IsResource(e.resource)) break;
      // The box is re-arranged only at the first gain; later gains just restart the number's pop
      // through Reset below.
      if (shownResources[e.resource] == 0) {
        shownResources[e.resource] = 1;
        ApplyVisibility();
      }
      if (UIWnd* value = ValueWindow(e.resource)) value->Reset();
      break;
    case EventResourceLacking:
      if (auto* value = dynamic_cast<UIResourceValue*>(ValueWindow(e.resource))) value->StartLackPulse();
      break;
    case EventBonusResourcePicked:
      if (IsResource(e.resource)) shownResources[e.resource] = 1;
      ApplyVisibility();
      break;
    default: break;
  }
}

i32 UIResourceInterface::ShownValueCount() {
  i32 n = 0;
  for (i32 i = 0; i < kResourceCount; ++i) {
    const UIWnd* value = ValueWindow(i);
    if (value != nullptr && !value->IsHidden()) n += 1;
  }
  return n;
}

void UIResourceInterface::DrawStrip(i32 n) {
  UIWnd* slab = FindChildByName(this, kSlab);
  UIWnd* corner = FindChildByName(this, kCorner);
  UIWnd* box = FindChildByName(this, kBox);
  if (slab == nullptr || corner == nullptr || box == nullptr) return;
  slab->SetHidden(false);
  corner->SetHidden(false);
  // Centres the strip on box->x. With the box at 500, five slabs of 40 and a corner of 10, the
  // left corner goes to 500 - 100 - 10 = 390, the slabs run from 400 to 600 and the right corner
  // starts at 600.
  i32 at = box->x - (slab->xs * n) / 2 - corner->xs;
  MoveWidgetTo(corner, {at, corner->y});
  corner->flip = 1;
  corner->Draw();
  at += corner->xs;
  for (i32 i = 0; i < n; ++i, at += slab->xs) {
    MoveWidgetTo(slab, {at, slab->y});
    slab->Draw();
  }
  MoveWidgetTo(corner, {at, corner->y});
  corner->flip = 0;
  corner->Draw();
  slab->SetHidden(true);
  corner->SetHidden(true);
}

int UIResourceInterface::Draw() {
  if (IsHidden()) return 0;
  if (HasResourceNameTable() && gResourceStore != nullptr) {
    for (i32 i = 0; i < kResourceCount; ++i) {
      // Amounts are fetched on every draw, so the numbers need no event to stay current.
      if (UIWnd* value = ValueWindow(i)) value->SetTextF("%d", gResourceStore->Amount(i));
    }
    DrawStrip(ShownValueCount());
  }
  return UIWnd::Draw();
}

}  // namespace Interface
