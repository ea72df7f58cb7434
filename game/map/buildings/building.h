#pragma once
// A building that workers operate: its fourteen states and their transitions, the repair,
// fire-fighting, warming, building and upgrade orders, thunder and meteor strikes, separate fire
// sources, joy after each finished job, its map records, its per-kind animation sets and work
// sounds, and its drawing by state.
#include <string>

#include "engine/sys/types.h"
#include "game/core/anim/animation.h"
#include "game/core/anim/animation_set.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/util/game_sound.h"
#include "game/core/util/fixed_string.h"
#include "game/map/core/subject_object.h"

namespace Map {

enum BuildingState : i32 {
  BuildingNormal = 0,
  BuildingSite = 1,
  BuildingBeingBuilt = 2,
  BuildingBeingUpgraded = 3,
  BuildingBroken = 4,
  BuildingBeingRepaired = 5,
  BuildingOnFire = 6,
  BuildingPuttingOutFire = 7,
  BuildingFrozen = 8,
  BuildingBeingWarmed = 9,
  BuildingUpgradedJoy = 10,
  BuildingBuiltJoy = 11,
  BuildingWarmedJoy = 12,
  BuildingUnset = 13,
};

class cBuilding : public cSubjectObject {
public:
  static constexpr const char* kKindsFile = "data/buildings/buildings.ini";
  static constexpr const char* kChildScript = "data/buildings/icons.ini";
  static constexpr const char* kFireSound = "BuildingFire";
  static constexpr const char* kJoySound = "WorkerJoy";
  static constexpr const char* kBrokenChild = "broken";
  static constexpr i32 kMaxUpgradeLevel = 3;
  static constexpr i32 kJoyMs = 2000;
  static constexpr i32 kFireDyingMs = 2000;
  static constexpr i32 kStrikeFlashMs = 300;
  static constexpr i32 kDustRise = 20;
  // The looks of the map animation slots.
  static constexpr i32 kSlotNormal = 0;
  static constexpr i32 kSlotBroken = 6;
  static constexpr i32 kSlotSite = 7;
  static constexpr i32 kSlotFire = 8;
  static constexpr i32 kSlotUpgrade = 9;
  // Entries of the work-sound set.
  static constexpr i32 kSoundWork = 0;
  static constexpr i32 kSoundHome = 1;
  static constexpr i32 kSoundWarm = 2;

  // State unset, breakable, upgraded on site; a focused building keeps its hint while worked on.
  cBuilding();
  cBuilding(const cBuilding&) = delete;
  cBuilding& operator=(const cBuilding&) = delete;
  // Leaves the work-sound list, stops and gives back the fire sound.
  ~cBuilding() override;

  void OnEvent(const cGameEvent& event) override;
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  i32 GetOperationStatus() override;
  // 4 broken, 2 on fire, else 0.
  i32 GetCursor() override;
  void UpdateIdle(i32 dt) override;
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;
  // Re-enters the loaded state as at load, plays Idle, takes the effect animations and the fire
  // sound and joins the work-sound list.
  void PostLoadInit() override;
  // The upgrade-level icon's command: true when the upgrade waits in the operations queue.
  bool HandleCommand(u32 key, i32 iconId, i32 commit) override;
  void CancelOperation() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  void SaveChildScript(cBinaryStream& stream) override;

  bool NeedsBarnWorker() override { return state == BuildingOnFire; }
  void GetProgress(bool& shown, f32& fraction, bool& variant) override;
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override;
  bool CanOperate() override;
  const char* GetStateHint() override;
  const char* GetOperationHint() override;
  bool OnWorkerArrived(i32 workerId) override;
  bool OnOperationDone() override;
  i32 RequestOperation(bool commit) override;

  // The four animation sets from the kind's script for the current worker skin.
  virtual void LoadAnims(bool reload);
  virtual bool CanUpgrade(bool checkCost);
  virtual bool CanBeBroken();
  virtual i32 GetProductionAmount(i32) { return 0; }
  virtual i32 GetProducedResource() { return ResourceNone; }
  virtual bool IsReadyToCelebrate();
  virtual void PlayWorkerJoy(i32 durationMs, bool silent);
  virtual void StopWork();
  virtual void OnBroken(bool atLoad);
  virtual void OnRepaired();
  virtual void StartFire(bool atLoad);
  virtual void OnFireOut();
  virtual void OnUnfrozen();
  virtual void OnWarmedJoyDone() {}
  virtual void HaltProduction() {}
  virtual void OnUpgradeStarted() {}
  virtual void Upgrade(bool silent);
  virtual void OnUpgradeJoyDone() {}
  virtual void OnBuilt(bool atLoad);
  virtual void OnBuiltJoyDone(bool) {}

  // The one transition function; flag is "at load" for the broken, fire and built hooks and
  // "silent" for the upgrade.
  void SetState(i32 newState, bool flag);
  void OnLightningHit(bool setOnFire);
  void OnMeteorHit(bool setOnFire);
  // The animation sets (LoadAnims) and the work sounds of the kind.
  void LoadSoundScript();
  // Level 0 and `levels` silent upgrades (0 to 3; others are logged and held to that range).
  void ApplyUpgradeLevels(i32 levels);

  // "animScript", or "animScript" followed by skin + 1 for a skin above 0.
  static cFixedString<32> AnimScriptKey(i32 skin);
  // A stored state: 13 reads as 0, one outside 0..13 as 0 with a logged line.
  static i32 StoredState(i32 value, const char* name);

  i32 state = BuildingUnset;
  i32 upgradeLevel = 0;
  i32 upgradeLevelMax = 0;
  u8 upgradeOnSite = 1;
  u8 isBreak = 1;
  i32 fireSourcesOut = 0;
  i32 fireSourcesMax = 0;
  u8 strikeSetFire = 0;
  u8 isStateNormalAfterFire = 0;
  u8 celebrating = 0;
  cAnimationSet idleSet;
  cAnimationSet workSet;
  cAnimationSet fireSet;
  cAnimationSet joySet;
  cAnimation dustAnim;
  cAnimation frozenBackAnim;
  cAnimation frozenFrontAnim;
  cAnimation meteorAnim;
  cTimerCounter strikeFlash{0, 0, kTimerFinished};
  cObjectSoundSet soundSet;
  cLoopedSound fireSound;

protected:
  // The event of the building at its rounded position.
  cGameEvent PositionEvent(i32 eventId) const;
  // Shows or hides the child of that subType.
  void ShowChildOfSubType(const char* childSubType, bool shown) const;
  // Sets the three worker actions of the operation record.
  void SetWorkerActions(i32 walk, i32 work, i32 home);
  // The attached effect becomes a new copy of the named prototype at the building's position.
  void ReplaceEffect(const char* prototype);

private:
  void StopDust() { dustAnim.clock.Set(kTimerFinished, true); }
  // The state of a finished joy becomes normal with its hook.
  void EndJoy();
  // The sound and level of the work of a state entered.
  void StartWorkSound(i32 entry, i32 operation);
  void StopFireSound();
  void DrawPartial(const cAnimation& slot, Point at, i32 firstRow, i32 rows) const;
  void DrawSets(Point at, const cMapDrawContext& context);
};

}  // namespace Map
