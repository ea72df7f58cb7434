/*
 * Answers a refused order by making helpful objects pulse and asking for the hint arrow.
 * ShowRefusedOrderHint chooses the search by event id; the two unaffordable cases first work out a
 * shortfall and then share HintForMissingResources. Arrow requests pass through ShowHint, which
 * tests the fog and needs the map's marker object. Nothing is remembered between calls: map, stock
 * and path finder are looked up each time, and a hint that lacks one of them is dropped or cut
 * short.
 */
#include "game/core/level/level_hints.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "game/core/economy/resource_store.h"
#include "game/core/economy/resource_vector.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/events/game_event.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/level_map.h"
#include "game/core/util/small_vector.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"
#include "game/map/core/map_queries.h"
#include "game/map/core/subject_object.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/buildings/building.h"
#include "game/map/paths/path_finder.h"

namespace Game {

namespace {

using ObjectList = cSmallVector<Map::cObject*, 10>;

// Lengths from the barn and from the blocker to the ordered object ignore the obstacles.
constexpr u8 kBlockerLengthMask = CellFlagTerrain;

Map::cObject* Find(i32 id) { return gLevelMap != nullptr ? gLevelMap->FindObject(id) : nullptr; }

Map::cObject* Barn() { return gLevelMap != nullptr ? gLevelMap->FindObjectOfType("building", "barn") : nullptr; }

// Support point 0 of the barn is the start from which candidate paths are measured.
Point BarnPoint(const Map::cObject& barn) { return GetSupportPointPosition(barn.position, barn.supports, 0); }

bool OutsideFog(const Map::cObject& object) { return !IsUnderFog(object.RoundedPosition()); }

void Pulse(Map::cObject* object) {
  if (object != nullptr) object->SetHighlight(true);
}

// The pulse does not depend on the arrow: an object under the fog, or one the arrow refuses, still
// pulses.
void PulseAndHint(Map::cObject* object, bool forced) {
  if (object == nullptr) return;
  Pulse(object);
  ShowHint(object->id, forced);
}

void PostResourceLacking(i32 resource) {
  cGameEvent event;
  InitGameEvent(event, EventResourceLacking);
  event.resource = resource;
  SendGameEvent(event);
}

// Every object of the type (and subType, "" for any) in container order.
template <class F>
void ForEachOfType(const char* type, const char* subType, F&& f) {
  // The query carries the search position from one call to the next, so each walk needs a fresh
  // one.
  cMapObjectQuery query = MakeTypeQuery(type, subType);
  while (Map::cObject* object = FindNextObjectOfType(query)) f(object);
}

template <class F>
void ForEachOrdinaryBuilding(F&& f) {
  cMapObjectQuery query = MakeTypeQuery("building", "");
  while (Map::cObject* object = FindNextOrdinaryBuilding(query)) f(object);
}

// A bonus of the resource; its owner is the building that produced it (-1 none).
bool IsBonusOf(Map::cObject* object, i32 resource, i32& ownerId) {
  // The owner is written whether or not the resource matches; an object that is no bonus leaves
  // -1.
  const auto* bonus = dynamic_cast<const Map::cBonus*>(object);
  ownerId = bonus != nullptr ? bonus->producerId : -1;
  return bonus != nullptr && bonus->resource == resource;
}

// Only resource buildings produce; every other building answers none.
bool Produces(Map::cObject* object, i32 resource) {
  auto* building = dynamic_cast<Map::cBuilding*>(object);
  return building != nullptr && building->GetProducedResource() == resource;
}

bool OffersResource(Map::cObject* object, i32 resource) {
  bool (*offers)(Map::cObject*, i32) = HintQueries().moneyChangerOffers;
  return offers != nullptr && offers(object, resource);
}

// Gathers what could supply the missing resources. Entry i of bonusOwners belongs to entry i of
// bonuses, so the two must be appended together. The lists grow over several CollectFor calls, and
// a money changer that offers two missing resources is entered twice, which only repeats its pulse
// and its path search.
struct cCandidates {
  ObjectList producers;  // producing buildings and money changers
  ObjectList bonuses;
  cSmallVector<i32, 10> bonusOwners;

  bool OwnsFoundBonus(const Map::cObject& building) const {
    for (i32 i = 0; i < bonusOwners.Count(); ++i) {
      if (bonusOwners.At(i) == building.id) return true;
    }
    return false;
  }

  void CollectFor(i32 resource) {
    // Bonuses have to be collected before buildings, because OwnsFoundBonus reads the owners found
    // here. A building whose product already lies on the map is left out in favour of that bonus.
    // A bonus under the fog is not recorded, so its producer remains a candidate.
    ForEachOfType("bonus", "", [&](Map::cObject* object) {
      i32 owner = -1;
      if (!IsBonusOf(object, resource, owner) || !OutsideFog(*object)) return;
      bonuses.Append(object);
      bonusOwners.Append(owner);
    });
    ForEachOrdinaryBuilding([&](Map::cObject* object) {
      if (Produces(object, resource) && OutsideFog(*object) && !OwnsFoundBonus(*object)) producers.Append(object);
    });
    ForEachOfType("moneyChanger", "", [&](Map::cObject* object) {
      if (OffersResource(object, resource) && OutsideFog(*object)) producers.Append(object);
    });
  }
};

// The candidate with the shortest path from the barn point (the first of equal ones); null when
// none can be reached.
Map::cObject* NearestReachable(const ObjectList& candidates, Point from, cPathFinder& finder) {
  struct cReach {
    Map::cObject* object;
    i32 length;
  };
  std::vector<cReach> reached;
  Path path;
  for (i32 i = 0; i < candidates.Count(); ++i) {
    Map::cObject* object = candidates.At(i);
    const Point to = object->RoundedPosition();
    // The path is searched only to learn whether there is one: at least one point in it counts as
    // reachable. The length used for the order is asked for separately.
    finder.FindPath(path, from, to, kPathMaskAll, nullptr);
    if (path.Count() >= 1) reached.push_back({object, finder.PathLength(from, to, kPathMaskAll)});
  }
  // Stability decides ties by the order of collection: with lengths 40, 25 and 25 the second
  // candidate wins.
  std::stable_sort(reached.begin(), reached.end(), [](const cReach& a, const cReach& b) { return a.length < b.length; });
  return reached.empty() ? nullptr : reached.front().object;
}

// The order's cost row holds what the stock lacks while the object is requested.
void HintForOrder(i32 objectId) {
  auto* subject = dynamic_cast<Map::cSubjectObject*>(Find(objectId));
  if (subject == nullptr) return;
  cResourceVector gain, missing;
  // The yes or no of the call is not used; only the missing amounts matter here.
  subject->CanPayOperation(gain, missing);
  HintForMissingResources(missing);
}

void HintForUpgrade(i32 objectId) {
  auto* building = dynamic_cast<Map::cBuilding*>(Find(objectId));
  if (building == nullptr) return;
  cResourceVector missing;
  if (gResourceStore != nullptr) {
    // Here the shortfall is worked out from the upgrade row of the costs and the present stock,
    // where HintForOrder has the object compute it.
    const cResourceVector cost = building->params.costs.Row(OperationUpgrade);
    missing = cResourceVector::SubtractClamped(cost, gResourceStore->Amounts());
  }
  HintForMissingResources(missing);
}

void HintForHarvestOption(i32 resource) {
  // The resource comes straight from the event, so values outside 0 to kNoResource - 1 are turned
  // away before the search.
  if (resource < 0 || resource >= kNoResource) return;
  i32 (*unlocks)(Map::cObject*) = HintQueries().harvestOptionResource;
  if (unlocks == nullptr) return;
  Map::cObject* option = nullptr;
  ForEachOfType("bonus", "harvestOption", [&](Map::cObject* object) {
    // The first match is kept; the walk goes on to the end, but later matches do not replace it.
    if (option == nullptr && unlocks(object) == resource) option = object;
  });
  PulseAndHint(option, false);
}

void HintForVegetableFields() {
  ForEachOfType("vegetableField", "", [&](Map::cObject* object) {
    auto* field = dynamic_cast<Map::cSubjectObject*>(object);
    // The arrow is asked first and the pulse depends on its answer, the reverse of PulseAndHint. A
    // field that is already requested is passed over without asking.
    if (field != nullptr && field->requested == 0 && ShowHint(object->id, false)) Pulse(object);
  });
}

void HintForAltarWells() {
  bool (*unfilled)(Map::cObject*) = HintQueries().unfilledAltarWell;
  if (unfilled == nullptr) return;
  ObjectList wells;
  ForEachOfType("altar", "", [&](Map::cObject* object) {
    if (unfilled(object)) wells.Append(object);
  });
  // The list must hold something before At(0) is read below.
  if (wells.Count() == 0) return;
  // Shuffling and taking the first entry picks one unfilled well at random. This is the one hint
  // that asks for the arrow with forced set.
  wells.Shuffle(wells.Count());
  PulseAndHint(wells.At(0), true);
}

}  // namespace

bool ShowHint(i32 objectId, bool forced) {
  Map::cObject* object = Find(objectId);
  // Finding the object also proves that the map exists, so gLevelMap can be used below without
  // another test.
  if (object == nullptr || IsUnderFog(object->RoundedPosition())) return false;
  Map::cObject* marker = gLevelMap->FindObjectOfType("icon", "objectHintMarker");
  bool (*request)(Map::cObject*, i32, bool) = HintQueries().requestArrow;
  return marker != nullptr && request != nullptr && request(marker, objectId, forced);
}

// Chooses, among the objects that block the way from barn to target, the one with the smallest
// detour, measured as barn to blocker plus blocker to target. Lengths of 120 and 30 give 150 and
// beat 60 and 100, which give 160. On equal sums the blocker listed first stays.
void HintTowardsBlocker(i32 objectId) {
  cPathFinder* finder = LevelPathFinder();
  Map::cObject* target = Find(objectId);
  Map::cObject* barn = Barn();
  if (finder == nullptr || target == nullptr || barn == nullptr) return;
  BlockerList blockers;
  // Called for the blocker list it fills; the paths themselves are not used.
  finder->FindPathsToSupportPoints(barn, target, &blockers);
  Map::cObject* winner = nullptr;
  // The sums are 64 bits wide because two large 32-bit lengths would overflow an i32.
  i64 best = INT32_MAX;
  for (i32 i = 0; i < blockers.Count(); ++i) {
    Map::cObject* blocker = Find(blockers.At(i));
    if (blocker == nullptr) continue;
    const i32 fromBarn = finder->PathLengthToObject(barn, blocker, kBlockerLengthMask);
    const i32 toTarget = finder->PathLengthToObject(blocker, target, kBlockerLengthMask);
    // A negative length means that no length could be had, so this blocker cannot be compared.
    if (fromBarn < 0 || toTarget < 0) continue;
    const i64 d = i64(fromBarn) + toTarget;
    if (d < best) {
      best = d;
      winner = blocker;
    }
  }
  if (winner == nullptr) return;
  // Another obstacle may lie on top at the blocker's point. The player has to deal with that one
  // first, so it takes over the hint; if the pick finds nothing or no obstacle, the blocker stays.
  Map::cObject* top = gLevelMap->Pick(winner->RoundedPosition(), PickFilter::SkipHidden | PickFilter::Operable);
  if (top != nullptr && top->Has(Map::ObjectFlags::Obstacle)) winner = top;
  PulseAndHint(winner, false);
}

void HintForMissingResources(const cResourceVector& missing) {
  cCandidates candidates;
  for (i32 r = ResourceWater; r < kResourceCount; ++r) {
    if (missing[r] <= 0) continue;
    candidates.CollectFor(r);
    // The event goes out even when no candidate was found for the resource.
    PostResourceLacking(r);
  }
  // The pulses are set before the barn and path finder are tested, so they appear even when no
  // nearest object can be determined.
  for (i32 i = 0; i < candidates.producers.Count(); ++i) Pulse(candidates.producers.At(i));
  for (i32 i = 0; i < candidates.bonuses.Count(); ++i) Pulse(candidates.bonuses.At(i));
  Map::cObject* barn = Barn();
  cPathFinder* finder = LevelPathFinder();
  if (barn == nullptr || finder == nullptr) return;
  const Point from = BarnPoint(*barn);
  Map::cObject* best = NearestReachable(candidates.producers, from, *finder);
  // Bonuses are tried only when no producer can be reached, so a distant producer wins over a
  // bonus beside the barn.
  if (best == nullptr) best = NearestReachable(candidates.bonuses, from, *finder);
  // The object already pulses from the loops above, so only the arrow is asked for.
  if (best != nullptr) ShowHint(best->id, false);
}

void ShowRefusedOrderHint(const cGameEvent& e) {
  switch (e.id) {
    case EventObjectUnreachable: HintTowardsBlocker(e.objectId); break;
    case EventOrderUnaffordable: HintForOrder(e.objectId); break;
    case EventUpgradeUnaffordable: HintForUpgrade(e.objectId); break;
    case EventBonusClickRefused: HintForHarvestOption(e.resource); break;
    case EventShamanOrdered: HintForVegetableFields(); break;
    case EventTotemNeedsWells: HintForAltarWells(); break;
    default: break;
  }
}

void InstallHintHooks() { LevelHooks().hints.show = ShowRefusedOrderHint; }

}  // namespace Game
