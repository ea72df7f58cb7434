/*
 * Compares the stock with a target amount when resources change, instead of counting events.
 * Completion can be undone here, so the same task can pass through Complete more than once. The
 * completion is reported at the barn's position, not at one taken from the event.
 */
#include "game/core/tasks/collect_resource.h"

#include "engine/sys/ini.h"
#include "game/core/debug/file_notes.h"
#include "game/core/economy/resource_amount.h"
#include "game/core/economy/resource_store.h"
#include "game/core/level/level_score.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"

namespace Task {

namespace {

constexpr i32 kEvents[] = {EventResourcesChanged};

// The rounded position of the level's barn; (0, 0) without one.
Point BarnPosition() {
  const Map::cObject* barn = gLevelMap != nullptr ? gLevelMap->FindObjectOfType("building", "barn") : nullptr;
  return barn != nullptr ? barn->RoundedPosition() : Point{};
}

}  // namespace

std::span<const i32> cCollectResource::KindEvents() const { return kEvents; }

bool cCollectResource::Load(const char* path, const char* section) {
  if (!cLevelTask::Load(path, section)) return false;
  cResourceAmount read;
  read.ReadIni(path, section);
  resource = read.resource;
  amount = read.amount;
  const char* word = iniGetString(path, section, "resource", "");
  // Runs after resource and amount are set, because CanComplete reads both; an empty word is not
  // noted.
  if (!CanComplete() && word[0] != '\0')
    LogFileNoteOnce(path, section, "resource", "\"%.40s\" is no resource; the task can never be done", word);
  return true;
}

void cCollectResource::Save(const char* path) {
  cLevelTask::Save(path);
  if (path == nullptr || path[0] == '\0' || name.Length() == 0) return;
  cResourceAmount written;
  written.resource = resource;
  written.amount = amount;
  written.WriteIni(path, name.Text());
}

// The cast turns a negative index into a large unsigned one, so a single comparison rejects both
// ends of the range.
bool cCollectResource::CanComplete() const { return u32(resource) < u32(kResourceCount) || amount <= 0; }

bool cCollectResource::Validate() { return u32(resource) < u32(kResourceCount) && amount > 0; }

i32 cCollectResource::GetMissingAmount() const {
  if (gResourceStore == nullptr) return 0;
  // Subtracts in 64 bits so that a large difference does not wrap; amount 50 with 30 in stock
  // gives 20, with 70 in stock 0.
  const i64 missing = i64(amount) - gResourceStore->Amount(resource);
  return missing > 0 ? ClampToRange(missing, 0, INT32_MAX) : 0;
}

void cCollectResource::OnEvent(const cGameEvent& event) {
  cLevelTask::OnEvent(event);
  if (event.id != EventResourcesChanged) return;
  if (!done) {
    if (gResourceStore != nullptr && gResourceStore->Amount(resource) >= amount) Complete(BarnPosition());
    return;
  }
  // Clearing done reopens the guard in Complete, so a refilled stock sends the completion again;
  // completedOnce stays set.
  if (gResourceStore == nullptr || gResourceStore->Amount(resource) < amount) done = false;
}

}  // namespace Task
