#pragma once
// The home of the workers: new workers appear at its door, idle ones come back to it, and each
// upgrade adds one worker to the level. Its worker-count and upgrade-level icons are moved by
// two settings of its record.
#include "engine/sys/types.h"
#include "game/map/buildings/building.h"

namespace Map {

class cBarn : public cBuilding {
public:
  static constexpr const char* kWorkersChild = "barnWorkers";
  static constexpr const char* kUpgradeChild = "upgradeLevel";

  // Not breakable; its upgrade waits in the operations queue for a worker of the barn.
  cBarn();

  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  // The building's set-up, then the two icons moved by (iconsX, iconsY).
  void PostLoadInit() override;
  // Creates the workers its upgrades owe from before it stood in the level map.
  bool Update(i32 dt) override;
  // The barn takes no click orders.
  bool OnClick(bool) override { return false; }
  // An arrival that is no operation of the barn is a worker coming home.
  bool OnWorkerArrived(i32 workerId) override;
  i32 GetProductionAmount(i32) override { return 1; }
  i32 GetProducedResource() override { return ResourceWorker; }
  bool IsReadyToCelebrate() override { return false; }
  // One more worker of the crew and one more Worker in the stock, then the building's upgrade.
  void Upgrade(bool silent) override;

  i32 iconsX = 0;
  i32 iconsY = 0;
  // Workers of upgrades made while the barn was not in the level map (its load, or a plot that
  // built it); the first update creates them.
  i32 owedWorkers = 0;

private:
  void MoveChild(const char* childSubType) const;
  void PayOwedWorkers();
};

}  // namespace Map
