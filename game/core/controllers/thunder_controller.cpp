/*
 * Runs the strikes of a spell of bad weather and applies their damage. A weather event makes
 * StartStrikes draw the number of strikes and arm strikeTimer; Update then lets StrikeNext choose
 * a building and start a bolt or meteor on it. The damage comes later, when the hit or impact
 * event returns through OnEvent. The list of struck buildings, the strike counters and meteorMode
 * carry the state between these steps. Choosing a target needs the level map, the fog and the
 * workers controller.
 */
#include "game/core/controllers/thunder_controller.h"

#include "game/core/controllers/workers_controller.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/debug/file_notes.h"
#include "game/core/economy/resource_names.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/level/level_map.h"
#include "game/core/util/object_type_keys.h"
#include "game/core/util/random_lcg.h"
#include "game/map/buildings/building.h"
#include "game/map/buildings/resource_building.h"
#include "game/map/core/map.h"
#include "game/map/core/map_queries.h"
#include "game/map/core/object_factory.h"
#include "game/map/fog/fog.h"

namespace Game {

cThunderController* gThunderController = nullptr;

void CreateThunderController(const i32 (&chances)[5]) {
  DeleteThunderController();
  gThunderController = new cThunderController(chances);
}

void DeleteThunderController() {
  if (gThunderController != nullptr && gEventDispatcher != nullptr) gEventDispatcher->Unsubscribe(gThunderController);
  delete gThunderController;
  gThunderController = nullptr;
}

namespace {

// Rearms the timer from zero; the finished flag must be cleared too, since the timers start out
// finished and are stopped by that flag.
void StartTimer(cTimerCounter& timer, i32 period) {
  timer.period = period;
  timer.value = 0;
  timer.Set(kTimerFinished, false);
}

i32 NextPause() { return RandRange(cThunderController::kPauseMinMs, cThunderController::kPauseMaxMs); }

// Null without a level map, and for an id whose object is not a building.
Map::cBuilding* BuildingOf(i32 id) {
  return gLevelMap != nullptr ? dynamic_cast<Map::cBuilding*>(gLevelMap->FindObject(id)) : nullptr;
}

// Outside the fog and reachable from the barn over free boats.
bool OpenToWorkers(const Map::cObject& object) {
  // Uses the workers controller unchecked: CanStrike and HasSupply test it and the fog for null
  // before they call this.
  return !IsUnderFog(object.RoundedPosition()) && gWorkersController->IsReachableFromBarn(object.id, true);
}

}  // namespace

// Fills five of the six slots; the last one keeps its initial 0 and so adds nothing to the running
// sum.
cThunderController::cThunderController(const i32 (&chances)[5]) {
  for (i32 i = 0; i < 5; ++i) strikeChances[i] = chances[i];
}

void cThunderController::OnEvent(const cGameEvent& event) {
  switch (event.id) {
    case EventLevelBegun:
      if (DebugSwitchOn(DebugSwitch::Game_Thunder)) StartTestTimer();
      // Both switches share the one test timer; this one also turns its strikes into meteors.
      if (DebugSwitchOn(DebugSwitch::Game_Meteor)) {
        meteorMode = true;
        StartTestTimer();
      }
      break;
    case EventRainStarted: StartStrikes(); break;
    case EventSnowStarted:
      meteorMode = true;
      StartStrikes();
      break;
    case EventRainEnded:
    // Ending the weather only stops the timer. Bolts and meteors already started still report
    // their hits.
    case EventSnowEnded: strikeTimer.Set(kTimerFinished, true); break;
    case EventLightningHit: OnLightningHit(event); break;
    case EventMeteorImpact: OnMeteorImpact(event); break;
    default: break;
  }
}

void cThunderController::Update(i32 dt) {
  if (strikeTimer.Update(dt)) StrikeNext();
  if (testTimer.Update(dt)) {
    // A test strike has no target building and counts neither towards the spell nor into the
    // struck list.
    Strike(kTestTarget, -1, false);
    StartTimer(testTimer, testTimer.period);
  }
}

// With chances 30, 20, 0, 0, 0 a draw of 9830 gives v = 30: the first sum, 30, does not exceed it,
// the second, 50, does, so the spell has 2 strikes. From v = 50 on no sum exceeds v and there are
// none.
i32 cThunderController::DrawStrikeCount() {
  const i32 v = RandomLcgNext() * 100 / 32768 + 1;
  i32 sum = 0;
  for (i32 i = 0; i < kCountSlots; ++i) {
    sum += strikeChances[i];
    if (sum > v) return strikeCounts[i];
  }
  return 0;
}

bool cThunderController::CanStrike(Map::cObject& object) const {
  if (Map::gFog == nullptr || gWorkersController == nullptr) return false;
  auto* building = dynamic_cast<Map::cBuilding*>(&object);
  if (building == nullptr || !building->CanBeBroken()) return false;
  // A building is chosen once per spell at most; StartStrikes empties the list for the next one.
  if (struck.IndexOf(u32(object.id)) >= 0) return false;
  // The path search comes last, after the cheaper tests have ruled out what they can.
  return OpenToWorkers(object);
}

bool cThunderController::HasSupply(i32 resource) const {
  if (Map::gFog == nullptr || gWorkersController == nullptr) return false;
  cMapObjectQuery query = MakeTypeQuery("building", "");
  while (Map::cObject* object = FindNextOrdinaryBuilding(query)) {
    auto* producer = dynamic_cast<Map::cResourceBuilding*>(object);
    if (producer == nullptr || producer->state != Map::BuildingNormal) continue;
    if (producer->GetProducedResource() == resource && OpenToWorkers(*producer)) return true;
  }
  return false;
}

// Works in two passes: it collects the buildings whose repair resource can be had, then picks one
// at random and decides between fire and breakage to match. Fire goes with water and breakage with
// wood. When it returns -1, at and setOnFire are left as they were.
i32 cThunderController::ChooseTarget(Point& at, bool& setOnFire) {
  if (gLevelMap == nullptr) return -1;
  cSmallVector<u32, 10> candidates;
  cMapObjectQuery query = MakeTypeQuery("building", "");
  while (Map::cObject* object = FindNextObjectOfType(query)) {
    if (!CanStrike(*object)) continue;
    const u32 kind = object->subTypeKey;
    bool repairable = false;
    if (kind == ObjectTypeKey::quarry || kind == ObjectTypeKey::sawMill) {
      repairable = HasSupply(ResourceWater);
    } else if (kind == ObjectTypeKey::waterTower) {
      repairable = HasSupply(ResourceWood);
    } else {
      repairable = HasSupply(ResourceWood) || HasSupply(ResourceWater);
    }
    if (repairable) candidates.Append(u32(object->id));
  }
  if (candidates.Count() == 0) return -1;
  // The shuffle is what makes the first entry a random choice.
  candidates.Shuffle(candidates.Count());
  const i32 id = i32(candidates.At(0));
  // The id was collected from the map in this same call, so the object is still there.
  const Map::cObject* target = gLevelMap->FindObject(id);
  const u32 kind = target->subTypeKey;
  if (kind == ObjectTypeKey::waterTower) {
    setOnFire = false;
  } else if (kind == ObjectTypeKey::sawMill || kind == ObjectTypeKey::quarry) {
    setOnFire = true;
  } else {
    const bool water = HasSupply(ResourceWater);
    const bool wood = HasSupply(ResourceWood);
    // The extra draw happens only when both resources can be had. Otherwise the one at hand
    // decides: water alone means fire, wood alone means breakage.
    setOnFire = water && wood ? RandInt(100) > 50 : water;
  }
  at = target->RoundedPosition();
  return id;
}

void cThunderController::StrikeThunder(Point at, i32 targetId, bool setOnFire) {
  StartFx(kThunderSection, false, at, targetId, setOnFire);
}

void cThunderController::LaunchMeteor(Point at, i32 targetId, bool setOnFire) {
  StartFx(kMeteorSection, true, at, targetId, setOnFire);
}

// The count is drawn before the pause, and the pause only when there is a strike to wait for;
// changing this would change the sequence of draws.
void cThunderController::StartStrikes() {
  strikesMax = DrawStrikeCount();
  strikes = 0;
  struck.Clear();
  if (strikesMax > 0) StartTimer(strikeTimer, NextPause());
}

void cThunderController::StartTestTimer() { StartTimer(testTimer, kTestPeriodMs); }

void cThunderController::StrikeNext() {
  Point at{0, 0};
  bool setOnFire = false;
  const i32 id = ChooseTarget(at, setOnFire);
  if (id == -1) {
    // Finding no target does not use up a strike: the choice is tried again after another pause.
    StartTimer(strikeTimer, NextPause());
    return;
  }
  Strike(at, id, setOnFire);
  // The strike counts and the building is marked even if StartFx could not show anything, as it
  // reports no result.
  struck.Append(u32(id));
  strikes += 1;
  if (strikes < strikesMax) StartTimer(strikeTimer, NextPause());
}

void cThunderController::Strike(Point at, i32 targetId, bool setOnFire) {
  if (meteorMode) {
    LaunchMeteor(at, targetId, setOnFire);
  } else {
    StrikeThunder(at, targetId, setOnFire);
  }
}

void cThunderController::StartFx(const char* section, bool meteor, Point at, i32 targetId, bool setOnFire) {
  if (gObjectFactory == nullptr || gLevelMap == nullptr) return;
  cObjectList made;
  gObjectFactory->CreateFromIni(kFxFile, section, made, -1, {0, 0});
  Map::cObject* fx = made.Count() > 0 ? made.At(0) : nullptr;
  bool started = false;
  // The two starters take the target id and the fire flag in opposite order.
  if (fx != nullptr && meteor) started = starters.launch != nullptr && starters.launch(*fx, at, setOnFire, targetId);
  if (fx != nullptr && !meteor) started = starters.strike != nullptr && starters.strike(*fx, at, targetId, setOnFire);
  if (!started) {
    LogFileNoteOnce(kFxFile, section, "", "makes no %s: the strike shows nothing", meteor ? "meteor" : "bolt");
    DestroyObjects(made);
    return;
  }
  // The whole group goes onto the map before PostLoadInit runs on the objects after the first; the
  // first one was set going by its starter.
  for (i32 i = 0; i < made.Count(); ++i) gLevelMap->AddObject(made.At(i));
  for (i32 i = 1; i < made.Count(); ++i) made.At(i)->PostLoadInit();
}

void cThunderController::OnLightningHit(const cGameEvent& event) {
  Map::cBuilding* building = BuildingOf(event.objectId);
  // The building may have changed since it was chosen, so it is asked again whether it can be
  // broken.
  if (building != nullptr && building->CanBeBroken()) building->OnLightningHit(event.value != 0);
}

void cThunderController::OnMeteorImpact(const cGameEvent& event) {
  Map::cBuilding* building = BuildingOf(event.objectId);
  if (building == nullptr) return;
  if (building->CanBeBroken()) building->OnMeteorHit(event.value != 0);
  // The shock wave follows the impact even when the building could not be broken. The map is known
  // to exist here, since BuildingOf found a building on it.
  gLevelMap->StartShockWave(building->RoundedPosition());
}

}  // namespace Game
