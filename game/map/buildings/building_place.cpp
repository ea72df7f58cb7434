/*
 * Turns a plot and its list of offers into a construction site. RequestOperation refreshes the
 * marks on the offers and opens the menu; the choice comes back through BuildOnPlace to
 * BuildChosen, which creates the building, applies the matching offer and hides the plot. From
 * then on builtId links the two: OnEvent compares it with incoming events and either removes the
 * plot when the building is finished or shows it again when the site is withdrawn.
 */
#include "game/map/buildings/building_place.h"

#include <string>

#include "engine/sys/ini.h"
#include "engine/sys/log.h"
#include "engine/sys/str.h"
#include "game/core/economy/level_balance.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/binary_stream.h"
#include "game/core/util/name_hash.h"
#include "game/map/buildings/building.h"
#include "game/map/buildings/building_seams.h"
#include "game/map/core/map.h"
#include "game/map/core/map_queries.h"
#include "game/map/core/object_factory.h"
#include "game/map/paths/path_finder.h"

namespace Map {

namespace {

// The section of offer i: the place's section followed by "_B" and i.
std::string OfferSection(const char* section, i32 i) { return std::string(section) + "_B" + std::to_string(i); }

// The building kind whose word has that key; null for none of the fourteen.
const char* KindOfKey(u32 key) {
  // A zero key means no choice and is turned away before any word is hashed.
  if (key == 0) return nullptr;
  for (const char* kind : kBuildingKinds) {
    if (HashString(kind) == key) return kind;
  }
  return nullptr;
}

}  // namespace

cBuildingPlace::cBuildingPlace() { SetFlag(ObjectFlags::Operable, true); }

bool cBuildingPlace::LoadIni(const char* file, const char* section) {
  if (!cSubjectObject::LoadIni(file, section)) return false;
  // Offers are numbered from 1 and reading stops at the first gap: with _B1, _B2 and _B4 present,
  // only two are loaded.
  for (i32 i = 1; i <= kMaxOptions; ++i) {
    const std::string offer = OfferSection(section, i);
    if (iniGetString(file, offer.c_str(), "id", "")[0] == '\0') break;
    cBuildingOption option;
    option.ReadIni(file, offer.c_str());
    options.Add(option);
  }
  return true;
}

bool cBuildingPlace::LoadBinary(cBinaryStream& s) {
  if (!cSubjectObject::LoadBinary(s)) return false;
  i32 count = 0;
  if (!s.ReadI32(count)) return false;
  for (i32 i = 0; i < count; ++i) {
    cBuildingOption option;
    // A failed offer ends the load, but the offers read before it stay in the list.
    if (!option.ReadBinary(s)) return false;
    options.Add(option);
  }
  return true;
}

// Nothing is taken from the stream, which matches SaveAnimsBinary writing nothing; reading here
// would misplace the fields that follow.
bool cBuildingPlace::LoadAnimsBinary(cBinaryStream&) { return cObject::LoadAnimsIni(kPlaceFile, kPlaceSection); }

bool cBuildingPlace::LoadAnimsIni(const char*, const char*) {
  return cObject::LoadAnimsIni(kPlaceFile, kPlaceSection);
}

void cBuildingPlace::SaveBinary(cBinaryStream& s) {
  cSubjectObject::SaveBinary(s);
  s.WriteI32(options.Count());
  for (i32 i = 0; i < options.Count(); ++i) options.At(i).WriteBinary(s);
}

void cBuildingPlace::SaveIni(const char* file) {
  cSubjectObject::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetString(file, name.Text(), "childScript", kChildScript);
  // The list counts from 0 and the sections from 1, so offer 0 goes to _B1, where LoadIni begins.
  for (i32 i = 0; i < options.Count(); ++i) options.At(i).WriteIni(file, OfferSection(name.Text(), i + 1).c_str());
}

void cBuildingPlace::SaveChildScript(cBinaryStream& s) { s.WriteString(kChildScript); }

void cBuildingPlace::GetFrameSize(cFrameSize& out) {
  out = FrameSizeOf(GetAnimation(kFrameSlot).sprite);
}

void cBuildingPlace::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  // The slots are painted back to front, so 1 ends on top. The loop also leaves slot 1 as the
  // current animation.
  for (i32 slot : {3, 2, 0, 1}) {
    SetCurrentAnimation(slot);
    cObject::Draw(context);
  }
  const Point at = RoundedPosition();
  DrawSigns({at.x + context->offsetX, at.y + context->offsetY});
}

void cBuildingPlace::OnEvent(const cGameEvent& event) {
  cSubjectObject::OnEvent(event);
  // While no building is ordered builtId is -1, and the first test keeps events that carry an
  // objectId of -1 from matching it.
  if (builtId == -1 || event.objectId != builtId) return;
  if (event.id == EventBuildingBuilt) {
    SetFlag(ObjectFlags::RemoveMe, true);
  } else if (event.id == EventBuildingSiteRemoved) {
    // Undoes HideAndStop and drops the link, so later events about the withdrawn site no longer
    // touch this plot.
    SetHidden(false);
    inactive = 0;
    builtId = -1;
  }
}

i32 cBuildingPlace::CountBuildingsOf(const char* kind) const {
  if (kind == nullptr || kind[0] == '\0') return 0;
  cMapObjectQuery query = MakeTypeQuery("building", kind);
  i32 count = 0;
  while (FindNextObjectOfType(query) != nullptr) count += 1;
  return count;
}

// Without a balance or a resource store the offers keep their earlier marks, yet the menu still
// opens.
i32 cBuildingPlace::RequestOperation(bool) {
  if (record.state != OperationIdle) return RequestNothingToDo;
  if (gLevelBalance != nullptr && gResourceStore != nullptr) {
    for (i32 i = 0; i < options.Count(); ++i) {
      cBuildingOption& offer = options.At(i);
      const i32 limit = gLevelBalance->BuildingNumber(offer.id.Text());
      // The new building is counted too. With a limit of 2, one existing building gives 2 > 2,
      // still allowed; two give 3 > 2, limit reached. A limit of 0 blocks the kind from the start.
      offer.limitReached = CountBuildingsOf(offer.id.Text()) + 1 > limit ? 1 : 0;
      offer.affordable =
          cResourceVector::Covers(offer.params.costs.Row(OperationBuild), gResourceStore->Amounts()) ? 1 : 0;
    }
  }
  cGameEvent opened;
  InitGameEvent(opened, EventBuildChoiceOpened);
  opened.objectId = id;
  SendGameEvent(opened);
  // The focus is given up once the menu has been announced; OnUnfocus runs while the flag is still
  // set.
  if (Has(ObjectFlags::Focused)) {
    OnUnfocus(RoundedPosition());
    SetFlag(ObjectFlags::Focused, false);
  }
  return RequestNothingToDo;
}

// The comparison ignores case, and the search runs on after a match so that a later offer replaces
// an earlier one.
const cBuildingOption* cBuildingPlace::OfferFor(const char* kind) const {
  const cBuildingOption* found = nullptr;
  for (i32 i = 0; i < options.Count(); ++i) {
    if (strEqualNoCase(options.At(i).id.Text(), kind)) found = &options.At(i);
  }
  return found;
}

// Overrides what the kinds file gave the new building. Production is replaced only if both periods
// are positive; otherwise the kind's own settings stay.
void cBuildingPlace::ApplyOffer(cBuilding& building, const cBuildingOption& offer) const {
  building.params = offer.params;
  building.ApplyUpgradeLevels(offer.upgradeLevel);
  building.upgradeLevelMax = offer.upgradeLevelMax;
  building.isBreak = offer.canBeBroken != 0 ? 1 : 0;
  if (IsOrdinaryBuilding(&building) && offer.placeResourcePeriod1 > 0 && offer.placeResourcePeriod2 > 0) {
    ApplyOfferProduction(building, offer);
  }
}

void cBuildingPlace::HideAndStop() {
  HideHint();
  SetHidden(true);
  inactive = 1;
}

// Every check that can fail comes before HideAndStop, so a result of -1 leaves the plot visible
// and usable.
i32 cBuildingPlace::BuildChosen(u32 kindKey) {
  const char* kind = KindOfKey(kindKey);
  if (gLevelMap == nullptr || gObjectFactory == nullptr || kind == nullptr) {
    logPrintf("[cBuildingPlace] %s: no building of kind key %u made\n", name.Text(), kindKey);
    return -1;
  }
  cObjectList made;
  gObjectFactory->CreateFromIni(cBuilding::kKindsFile, kind, made, -1, RoundedPosition());
  cBuilding* building = made.Count() > 0 ? dynamic_cast<cBuilding*>(made.At(0)) : nullptr;
  if (building == nullptr) {
    logPrintf("[cBuildingPlace] %s: section %s of %s makes no building\n", name.Text(), kind, cBuilding::kKindsFile);
    // None of these objects has been handed to the map yet, so they are destroyed here.
    DestroyObjects(made);
    return -1;
  }
  HideAndStop();
  building->SetSupportPoint(0, GetSupportPoint(0));
  CopyFogArea(this, building);
  if (const cBuildingOption* offer = OfferFor(kind)) ApplyOffer(*building, *offer);
  // Set before PostLoadInit, which enters the stored state again and so must already find
  // BuildingSite.
  building->SetState(BuildingSite, false);
  // Two separate loops, so that each object's set-up runs with the whole batch already on the map.
  for (i32 i = 0; i < made.Count(); ++i) gLevelMap->AddObject(made.At(i));
  for (i32 i = 0; i < made.Count(); ++i) made.At(i)->PostLoadInit();
  building->OnReachable();
  building->OnClick(true);
  // OnEvent recognises the building by this id, so it ignores events about the site until this
  // line has run.
  builtId = building->id;
  return builtId;
}

// The cast gives null for a null object as well as for one of another class, and both return -1.
i32 BuildOnPlace(cObject* place, u32 kindKey) {
  auto* plot = dynamic_cast<cBuildingPlace*>(place);
  return plot != nullptr ? plot->BuildChosen(kindKey) : -1;
}

}  // namespace Map
