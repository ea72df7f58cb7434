#pragma once
// The 64-byte record of one game event and the 84 event ids.
#include "engine/sys/types.h"

enum GameEventId : i32 {
  EventNone = 0,
  EventLevelBegun = 1,
  EventTaskCompleted = 2,
  EventTaskProgress = 3,
  EventTaskAppeared = 4,
  EventAllTasksCompleted = 5,
  EventOvertimeStarted = 6,
  EventBonusTimeEnded = 7,
  EventGameOver = 8,
  EventQuestRequested = 9,
  EventTipClosed = 10,
  EventObjectAdded = 11,
  EventObjectRemoved = 12,
  EventObjectRepaired = 13,
  EventFireFightStarted = 14,
  EventFireSourceOut = 15,
  EventUpgradeStarted = 16,
  EventBuildingUpgraded = 17,
  EventBuildingBuilt = 18,
  EventBuildingSiteRemoved = 19,
  EventBuildingBroken = 20,
  EventBuildingWarmed = 21,
  EventIconClicked = 22,
  EventFogReveal = 23,
  EventFogCover = 24,
  EventDarknessLight = 25,
  EventPlantStageStarted = 26,
  EventPlantStageDone = 27,
  EventTotemLit = 28,
  EventShamanLeft = 29,
  EventFireBurnedOut = 30,
  EventFireLit = 31,
  EventProductionReady = 32,
  EventUnused33 = 33,
  EventWorkStarted = 34,
  EventRainStarted = 35,
  EventRainEnded = 36,
  EventSnowStarted = 37,
  EventSnowEnded = 38,
  EventLightningStrike = 39,
  EventLightningHit = 40,
  EventMeteorLaunched = 41,
  EventMeteorImpact = 42,
  EventBaloonBuilt = 43,
  EventBaloonLeft = 44,
  EventSledgeBuilt = 45,
  EventSledgeLeft = 46,
  EventShipBuilt = 47,
  EventShipLeft = 48,
  EventAltarWellFilled = 49,
  EventWorkerSent = 50,
  EventWorkerArrived = 51,
  EventWorkerSentHome = 52,
  EventWorkerRecalled = 53,
  EventAllWorkersBoarded = 54,
  EventWorkerBitten = 55,
  EventCelebrationEnded = 56,
  EventWarmingStarted = 57,
  EventWorkerWarmed = 58,
  EventWorkerToHospital = 59,
  EventWorkerLeftBarn = 60,
  EventLevelStarted = 61,
  EventResourcesChanged = 62,
  EventResourceAdded = 63,
  EventResourceSpent = 64,
  EventResourceLacking = 65,
  EventBonusResourcePicked = 66,
  EventBonusScorePicked = 67,
  EventBonusPlaceEmptied = 68,
  EventShopBuilt = 69,
  EventObstacleRemoved = 70,
  EventBonusPicked = 71,
  EventProductionCollected = 72,
  EventObjectOrdered = 73,
  EventObjectUnreachable = 74,  // the barn cannot reach the ordered object
  EventOrderUnaffordable = 75,
  EventUpgradeUnaffordable = 76,
  EventBonusClickRefused = 77,
  EventBuildChoiceOpened = 78,
  EventShamanOrdered = 79,
  EventIllWorkerClicked = 80,
  EventTotemNeedsWells = 81,
  EventFieldStageDone = 82,
  EventSnakeMoved = 83,
};

constexpr i32 kGameEventCount = 84;
constexpr i32 kNoResource = 12;

// Sixteen 32-bit words; the sender owns the record and passes it by reference.
struct cGameEvent {
  i32 id;          // w0
  i32 objectId;    // w1, -1 none
  i32 secondId;    // w2, -1 none
  u32 tag;         // w3 name key
  u32 type;        // w4 name key
  u32 subType;     // w5 name key
  i32 x, y;        // w6, w7
  i32 x2, y2;      // w8, w9
  i32 resource;    // w10, ResourceId (12 none)
  i32 amount;      // w11
  i32 value;       // w12
  i32 extra[3];    // w13-w15
};
static_assert(sizeof(cGameEvent) == 64, "the event record is sixteen 32-bit words");

void InitGameEvent(cGameEvent& event, i32 id);
