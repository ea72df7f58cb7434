/*
 * Ties the number of workers to the barn's upgrades. An upgrade made while the barn is in the
 * level map creates its worker and stock unit at once; one made earlier is counted in owedWorkers
 * and settled by the next Update(). Workers who arrive without an operation of the barn are marked
 * as home and start their stay. PostLoadInit() shifts two icon children by offsets that must have
 * been loaded by then.
 */
#include "game/map/buildings/barn.h"

#include "engine/sys/ini.h"
#include "game/core/controllers/operations_queue.h"
#include "game/core/economy/operation_workers.h"
#include "game/core/economy/resource_store.h"
#include "game/core/util/binary_stream.h"
#include "game/map/core/map.h"
#include "game/map/workers/person.h"

namespace Map {

cBarn::cBarn() {
  // At 0 the upgrade command in cBuilding dispatches no worker itself but returns true, leaving
  // the order to the queue.
  upgradeOnSite = 0;
  isBreak = 0;
}

bool cBarn::LoadIni(const char* file, const char* section) {
  if (!cBuilding::LoadIni(file, section)) return false;
  iconsX = iniGetInt(file, section, "iconsX", 0);
  iconsY = iniGetInt(file, section, "iconsY", 0);
  return true;
}

bool cBarn::LoadBinary(cBinaryStream& s) {
  if (!cBuilding::LoadBinary(s)) return false;
  s.ReadI32(iconsX);
  s.ReadI32(iconsY);
  return !s.ReadFailed();
}

void cBarn::SaveBinary(cBinaryStream& s) {
  cBuilding::SaveBinary(s);
  s.WriteI32(iconsX);
  s.WriteI32(iconsY);
}

void cBarn::SaveIni(const char* file) {
  cBuilding::SaveIni(file);
  if (file == nullptr || file[0] == '\0' || name.Length() == 0) return;
  iniSetInt(file, name.Text(), "iconsX", iconsX);
  iniSetInt(file, name.Text(), "iconsY", iconsY);
}

void cBarn::MoveChild(const char* childSubType) const {
  cObject* child = FindChildBySubType(childSubType);
  if (child == nullptr) return;
  // The offset is added to the child's present position, so a second call would shift it again:
  // (100, 50) with offsets (10, -5) becomes (110, 45), then (120, 40).
  const Point at = child->RoundedPosition();
  child->SetPosition({at.x + iconsX, at.y + iconsY});
}

void cBarn::PostLoadInit() {
  cBuilding::PostLoadInit();
  MoveChild(kWorkersChild);
  MoveChild(kUpgradeChild);
}

void cBarn::Upgrade(bool silent) {
  if (gLevelMap != nullptr && gLevelMap->Contains(this)) {
    if (gOperationWorkers != nullptr && gResourceStore != nullptr) {
      gOperationWorkers->SpawnWorkerAtBarn();
      gResourceStore->Add(ResourceWorker, 1, true, Point{});
    }
  } else {
    // No door to come out of yet: the worker and its Worker follow at the first update.
    owedWorkers += 1;
  }
  cBuilding::Upgrade(silent);
}

void cBarn::PayOwedWorkers() {
  const i32 owed = owedWorkers;
  owedWorkers = 0;
  if (gOperationWorkers == nullptr || gResourceStore == nullptr) return;
  for (i32 i = 0; i < owed; ++i) {
    gOperationWorkers->SpawnWorkerAtBarn();
    // Not counted: like the starting stock, a loaded barn adds nothing to the player's deeds.
    gResourceStore->Add(ResourceWorker, 1, false, Point{});
  }
}

bool cBarn::Update(i32 dt) {
  if (owedWorkers > 0) PayOwedWorkers();
  return cBuilding::Update(dt);
}

bool cBarn::OnWorkerArrived(i32 workerId) {
  // Kept so that a plain homecoming leaves lastSignYes as it was, whatever the base call does to
  // it.
  const u8 selector = lastSignYes;
  if (cBuilding::OnWorkerArrived(workerId)) return true;
  if (Game::gOperationsQueue != nullptr && Game::gOperationsQueue->Count() == 0) {
    soundSet.Start(kSoundHome, RoundedPosition().x, 0);
  }
  if (gOperationWorkers != nullptr && gLevelMap != nullptr) {
    // The cast gives null for an object that is not a cPerson, and then nothing is marked.
    if (auto* worker = dynamic_cast<cPerson*>(gLevelMap->FindObject(workerId))) {
      worker->atBarn = 1;
      worker->StartStayTimer();
    }
  }
  lastSignYes = selector;
  return false;
}

}  // namespace Map
