/*
 * Gives each kind of level task its own panel class on top of UILevelTask. A class adds its
 * children in Init and answers GetAnchor by naming its main child, which must be a section that
 * its Init adds. Kinds whose own numbers change as the task proceeds also override Refresh; the
 * others inherit it.
 */
#pragma once
// The nine task panel kinds.
#include "game/ui/interface/task_panel.h"

namespace Task {

class UICollectResource : public UILevelTask {
public:
  void Init(const char* file, const cLevelTask* task) override;
  // The amount still missing (empty once reached), then the base.
  void Refresh(const cLevelTask* task) override;
  void GetAnchor(Point& point, Point& size) override { AnchorAt("CollectResource", point, size); }
};

class UIRepairObject : public UILevelTask {
public:
  void Init(const char* file, const cLevelTask* task) override;
  void Refresh(const cLevelTask* task) override;
  void GetAnchor(Point& point, Point& size) override { AnchorAt("RepairObject", point, size); }
};

// Has no Refresh of its own: the amount written in Init stays the task's total.
class UIBuildBuilding : public UILevelTask {
public:
  void Init(const char* file, const cLevelTask* task) override;
  void GetAnchor(Point& point, Point& size) override { AnchorAt("Build", point, size); }
};

class UIRemoveObstacle : public UILevelTask {
public:
  void Init(const char* file, const cLevelTask* task) override;
  void Refresh(const cLevelTask* task) override;
  // Not inline like the others, because the anchor child depends on isPick.
  void GetAnchor(Point& point, Point& size) override;

  // Set by Init as the opposite of the task's isRemove. Refresh and GetAnchor choose their section
  // names by it, so it must not change after Init.
  bool isPick = false;
};

class UIBurnFire : public UILevelTask {
public:
  void Init(const char* file, const cLevelTask* task) override;
  void Refresh(const cLevelTask* task) override;
  void GetAnchor(Point& point, Point& size) override { AnchorAt("Burn", point, size); }
};

class UIBuildBaloon : public UILevelTask {
public:
  void Init(const char* file, const cLevelTask* task) override;
  void GetAnchor(Point& point, Point& size) override { AnchorAt("BuildBaloon", point, size); }
};

class UIBuildSledge : public UILevelTask {
public:
  void Init(const char* file, const cLevelTask* task) override;
  void GetAnchor(Point& point, Point& size) override { AnchorAt("BuildSledge", point, size); }
};

class UIWarmPersons : public UILevelTask {
public:
  void Init(const char* file, const cLevelTask* task) override;
  void Refresh(const cLevelTask* task) override;
  // Of the three pieces of this panel's line, the first one is the anchor.
  void GetAnchor(Point& point, Point& size) override { AnchorAt("WarmPersons1", point, size); }
};

class UIBuildShip : public UILevelTask {
public:
  // Pixels taken from the loaded x of the parts counter.
  static constexpr i32 kPartsShift = 20;
  // "BuildShip", and the parts counter 20 pixels left of its place in the file.
  void Init(const char* file, const cLevelTask* task) override;
  void GetAnchor(Point& point, Point& size) override { AnchorAt("BuildShip", point, size); }
};

}  // namespace Task
