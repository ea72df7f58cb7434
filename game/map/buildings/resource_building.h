#pragma once
// A building that produces: while it stands normal it works over a production period, drops one
// bonus of its resource beside itself and waits until a worker has picked it up. After a longer
// supply period it may need supplies: it stops, shows a waiting worker and its hint, and goes on
// once the player has paid the supply and a worker from the barn has carried it there. Upgrades
// raise the amount of each product; breaking, fire and frost interrupt the production.
#include "engine/sys/types.h"
#include "game/core/anim/animation_set.h"
#include "game/core/economy/resource_amount.h"
#include "game/core/util/timer_counter.h"
#include "game/map/buildings/building.h"

namespace Map {

enum ResourceProductionPhase : i32 {
  ProductionProducing = 0,
  ProductionNeedsSupply = 1,
  ProductionSupplyOrdered = 2,
};

class cResourceBuilding : public cBuilding {
public:
  static constexpr i32 kRequestHoldMs = 2000;
  static constexpr i32 kEditorResourcePoint = 48;
  static constexpr i32 kProductSupportY = 20;
  static constexpr i32 kSoundProduction = 1;
  static constexpr i32 kDebugMarkHalf = 4;
  static constexpr u32 kDebugMarkColour = 0xFF00FF00;
  static constexpr const char* kResourcePoint = "resourcePoint";
  static constexpr const char* kWait1 = "WorkerWait1";
  static constexpr const char* kWait2 = "WorkerWait2";
  static constexpr const char* kWorkState = "WorkerOperation";

  cResourceBuilding() = default;
  // Gives back the waiting animation before the building's part.
  ~cResourceBuilding() override;

  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  void OnReachable() override;
  i32 GetOperationStatus() override;
  void UpdateIdle(i32 dt) override;
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  void PostLoadInit() override;
  void CancelOperation() override;
  void SetEditorPoint(Point point, i32 code) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void DrawDebug(const cMapDrawContext* context) override;
  bool OnFocus(Point point) override;
  void OnUnfocus(Point point) override;

  bool NeedsBarnWorker() override;
  bool IsHintGetShown() override;
  void GetProgress(bool& shown, f32& fraction, bool& variant) override;
  void SetRequested(bool on) override;
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  void OnWorkerLost(i32 workerId) override;
  bool OnWorkerArrived(i32 workerId) override;
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;

  void LoadAnims(bool reload) override;
  bool CanUpgrade(bool checkCost) override;
  i32 GetProductionAmount(i32 level) override;
  i32 GetProducedResource() override { return resource; }
  bool IsReadyToCelebrate() override;
  void PlayWorkerJoy(i32 durationMs, bool silent) override;
  void StopWork() override;
  void OnBroken(bool atLoad) override;
  void OnRepaired() override;
  void StartFire(bool atLoad) override;
  void OnFireOut() override;
  void OnWarmedJoyDone() override;
  void HaltProduction() override;
  void OnUpgradeStarted() override;
  void Upgrade(bool silent) override;
  void OnUpgradeJoyDone() override;
  void OnBuilt(bool atLoad) override;
  void OnBuiltJoyDone(bool flag) override;

  // resume: the paused production goes on; otherwise a new production period starts. Then the
  // work animation is heard again and a fresh supply period begins.
  void ResumeProduction(bool resume);
  // One bonus of the resource at the product's place.
  void ProduceBonus();
  // Moves the child "resourcePoint" to the product's place; it cannot be picked.
  void PlaceResourcePoint(Point delta);
  // "WorkerWait1" for 1 to 4 cycles, then "WorkerWait2".
  void StartWaitAnimation();
  // The production periods and per-level amounts of a building place's offer.
  void ApplyOffer(i32 productionMs, i32 supplyMs, const cUpgradeAmounts& amounts);

  i32 ProductionPeriod() const { return productionTimer.period; }
  i32 SupplyPeriod() const { return supplyTimer.period; }
  Point ProductPoint() const;

  u8 reachable = 0;
  i32 resource = ResourceNone;
  i32 amount = 0;
  i32 levelAmounts[4] = {};
  cTimerCounter productionTimer{0, 0, kTimerFinished};
  cTimerCounter supplyTimer{0, 0, kTimerFinished};
  i32 resourceDeltaX = 0;
  i32 resourceDeltaY = 0;
  i32 producedBonusId = -1;
  i32 phase = ProductionProducing;
  cTimerCounter requestTimer{0, 0, kTimerFinished};
  u8 waitCounting = 1;
  i32 waitCycles = 0;
  i32 waitCycleLimit = 0;
  cAnimationSet waitSet;

private:
  // End of the supply period: production goes on, or the building waits for its supply.
  void CheckSupply();
  // Phase back to NeedsSupply with the hint shown: the supply order was withdrawn or lost.
  void WithdrawSupplyOrder();
  // The building came back to normal.
  void ReturnToNormal();
  // While the waiting worker is drawn.
  bool WaitingShown() const;
  // The work animation's frame sounds: on once reachable, off while muted.
  void ApplyWorkSounds();
  // The production timer starts again for another try after a product that could not be made.
  void RetryProduct(const char* why);

  u8 workMuted_ = 0;
  u8 workFrameSounds_ = 0;
  u8 productFailureLogged_ = 0;
};

}  // namespace Map
