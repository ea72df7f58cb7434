/*
 * Builds the children of each task panel kind from named sections of the panel's file and keeps
 * their numbers current. Each Init passes CanInit, lets the base Init make the shared parts, and
 * then adds its own children. No child pointers are kept: the refresh and anchor code finds
 * children again by section name, so a name used there must match one added in Init. Kinds without
 * a Refresh here use the base one alone.
 */
#include "game/ui/interface/task_panel_kinds.h"

#include "game/core/util/app_text.h"
#include "game/core/economy/resource_building_table.h"
#include "game/core/economy/resource_names.h"
#include "game/core/tasks/build_building.h"
#include "game/core/tasks/collect_resource.h"
#include "game/core/tasks/level_task.h"
#include "game/core/tasks/remove_obstacle.h"

namespace Task {

void UICollectResource::Init(const char* file, const cLevelTask* task) {
  if (!CanInit(file, task)) return;
  UILevelTask::Init(file, task);
  const auto* collect = dynamic_cast<const cCollectResource*>(task);
  // Without the name table, or with a task of another class, the panel keeps just what the base
  // Init gave it.
  if (!HasResourceNameTable() || collect == nullptr) return;
  AddChildSection(file, "CollectResource");
  const char* resource = GetResourceName(collect->resource);
  // The resource's name doubles as the section name of its child, so an empty name adds nothing.
  if (resource[0] != '\0') AddChildSection(file, resource);
  if (UIWnd* value = AddChildSection(file, "ResourceValue")) value->SetTextF("%d", collect->amount);
}

void UICollectResource::Refresh(const cLevelTask* task) {
  if (task == nullptr) return;
  if (const auto* collect = dynamic_cast<const cCollectResource*>(task)) {
    if (UIWnd* value = FindChildByName(this, "ResourceValue")) {
      // At 0 or below the text is emptied and the child is not hidden, so a later positive amount
      // appears again without unhiding it.
      const i32 missing = collect->GetMissingAmount();
      if (missing > 0) {
        value->SetTextF("%d", missing);
      } else {
        value->SetTextA("");
      }
    }
  }
  // Runs whatever the cast gave, so the shared parts are refreshed for a task of another class
  // too.
  UILevelTask::Refresh(task);
}

void UIRepairObject::Init(const char* file, const cLevelTask* task) {
  if (!CanInit(file, task)) return;
  UILevelTask::Init(file, task);
  AddChildSection(file, "RepairObject");
  AddNames(file, *task, "RepairObjectNames", "RepairObjectAmount", "RepairObjectName");
}

void UIRepairObject::Refresh(const cLevelTask* task) {
  if (task == nullptr) return;
  UILevelTask::Refresh(task);
  ShowRemaining(*task, "RepairObjectAmount");
}

void UIBuildBuilding::Init(const char* file, const cLevelTask* task) {
  if (!CanInit(file, task)) return;
  UILevelTask::Init(file, task);
  const auto* build = dynamic_cast<const cBuildBuilding*>(task);
  if (build == nullptr) return;
  AddChildSection(file, "Build");
  // The cast task supplies the building name, while the amount below is the base task's total;
  // nothing in this class counts it down afterwards.
  if (UIWnd* name = AddChildSection(file, "BuildName")) name->SetTextW(GetBuildingDisplayName(build->building.Text()));
  if (UIWnd* amount = AddChildSection(file, "BuildAmount")) amount->SetTextF("%d", task->objectsMax);
}

void UIRemoveObstacle::Init(const char* file, const cLevelTask* task) {
  if (!CanInit(file, task)) return;
  UILevelTask::Init(file, task);
  // Settled before any child is made, because the section names here, in Refresh and in GetAnchor
  // all follow from it. A failed cast leaves the flag as it was, false by default, which selects
  // the RemoveObstacle sections.
  if (const auto* pick = dynamic_cast<const cRemoveObstacle*>(task)) isPick = !pick->isRemove;
  if (isPick) {
    AddChildSection(file, "Pick");
    AddNames(file, *task, "PickNames", "PickAmount", "PickName");
  } else {
    AddChildSection(file, "RemoveObstacle");
    AddNames(file, *task, "RemoveObstacleNames", "RemoveObstacleAmount", "RemoveObstacleName");
  }
}

void UIRemoveObstacle::Refresh(const cLevelTask* task) {
  if (task == nullptr) return;
  UILevelTask::Refresh(task);
  ShowRemaining(*task, isPick ? "PickAmount" : "RemoveObstacleAmount");
}

void UIRemoveObstacle::GetAnchor(Point& point, Point& size) {
  AnchorAt(isPick ? "Pick" : "RemoveObstacle", point, size);
}

void UIBurnFire::Init(const char* file, const cLevelTask* task) {
  if (!CanInit(file, task)) return;
  UILevelTask::Init(file, task);
  AddChildSection(file, "Burn");
  // Starts at the full count; Refresh then hands the same child to ShowRemaining.
  if (UIWnd* value = AddChildSection(file, "BurnValue")) value->SetTextF("%d", task->objectsMax);
  AddChildSection(file, "Fire");
}

void UIBurnFire::Refresh(const cLevelTask* task) {
  if (task == nullptr) return;
  UILevelTask::Refresh(task);
  ShowRemaining(*task, "BurnValue");
}

void UIBuildBaloon::Init(const char* file, const cLevelTask* task) {
  if (!CanInit(file, task)) return;
  UILevelTask::Init(file, task);
  AddChildSection(file, "BuildBaloon");
}

void UIBuildSledge::Init(const char* file, const cLevelTask* task) {
  if (!CanInit(file, task)) return;
  UILevelTask::Init(file, task);
  AddChildSection(file, "BuildSledge");
}

void UIWarmPersons::Init(const char* file, const cLevelTask* task) {
  if (!CanInit(file, task)) return;
  UILevelTask::Init(file, task);
  AddChildSection(file, "WarmPersons1");
  AddChildSection(file, "WarmPersonsValue");
  AddChildSection(file, "WarmPersons2");
  // The value child was added without a number, so it is filled here and need not wait for the
  // first Refresh.
  ShowRemaining(*task, "WarmPersonsValue");
}

void UIWarmPersons::Refresh(const cLevelTask* task) {
  if (task == nullptr) return;
  UILevelTask::Refresh(task);
  ShowRemaining(*task, "WarmPersonsValue");
}

void UIBuildShip::Init(const char* file, const cLevelTask* task) {
  if (!CanInit(file, task)) return;
  UILevelTask::Init(file, task);
  AddChildSection(file, "BuildShip");
  // The lookup works only after the base Init, which makes the counter. The shift is relative to
  // the loaded place: x 100 becomes 80.
  if (UIWnd* parts = FindChildByName(this, "Parts")) parts->x = i16(parts->x - kPartsShift);
}

}  // namespace Task
