/*
 * Keeps the level's resource amounts and harvest permissions, and turns a change of amount into
 * events. The vector calls and the starting stock go through Add and Spend, which store the
 * clamped amount first and call PostChange after it, so an observer that reads the store sees the
 * new value. The observers run inside the call, before it returns. A change of harvest permission
 * posts nothing.
 */
#include "game/core/economy/resource_store.h"

#include "game/core/debug/debug_switches.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/economy/level_balance.h"

cResourceStore* gResourceStore = nullptr;

namespace {
constexpr i32 kManyResources = 200;

// Takes i64 because a sum can leave i32 before it is clamped: 1000000000 + 2000000000 comes back
// as 1000000000.
i32 Saturated(i64 amount) {
  const i64 most = cResourceStore::kMaxAmount;
  return i32(amount < -most ? -most : (amount > most ? most : amount));
}

void PostChange(i32 id, i32 resource, i32 amount, i32 value, Point position) {
  if (gEventDispatcher == nullptr) return;
  cGameEvent changed;
  InitGameEvent(changed, EventResourcesChanged);
  gEventDispatcher->Send(changed);
  // An observer of the first event could have cleared the global, so it is tested again.
  if (gEventDispatcher == nullptr) return;
  cGameEvent event;
  InitGameEvent(event, id);
  event.x = position.x;
  event.y = position.y;
  event.resource = resource;
  event.amount = amount;
  event.value = value;
  gEventDispatcher->Send(event);
}
}  // namespace

cResourceStore::cResourceStore() {
  // ApplyStartingStock only takes permissions away, so they have to start at 1.
  for (i32& allowed : harvestAllowed_) allowed = 1;
}

void cResourceStore::Add(i32 i, i32 amount, bool counts, Point position) {
  i32& stock = amounts_.At(i);
  stock = Saturated(i64(stock) + amount);
  PostChange(EventResourceAdded, i, amount, counts ? 1 : 0, position);
}

void cResourceStore::Spend(i32 i, i32 amount) {
  i32& stock = amounts_.At(i);
  stock = Saturated(i64(stock) - amount);
  // With 30 in stock, a spend of 50 gives -20, which is stored as 0.
  if (stock < 0) stock = 0;
  PostChange(EventResourceSpent, i, amount, 1, Point{});
}

void cResourceStore::SpendVector(const cResourceVector& v) {
  for (i32 i = 0; i < kResourceCount; ++i) {
    if (v.amounts[i] > 0) Spend(i, v.amounts[i]);
  }
}

void cResourceStore::AddVector(const cResourceVector& v, Point position) {
  for (i32 i = 0; i < kResourceCount; ++i) {
    if (v.amounts[i] > 0) Add(i, v.amounts[i], false, position);
  }
}

void cResourceStore::ApplyStartingStock(const cLevelBalance& balance) {
  const bool many = DebugSwitchOn(DebugSwitch::Game_Many_Resources);
  for (i32 i = 0; i < kResourceCount; ++i) {
    if (many) {
      Add(i, kManyResources, false, Point{});
      continue;
    }
    const i32 n = balance.startingStock.At(i);
    if (n > 0) Add(i, n, false, Point{});
    if (balance.harvest.At(i) == 0) harvestAllowed_[i] = 0;
  }
}

bool cResourceStore::HarvestAllowed(i32 i) const {
  return u32(i) < u32(kResourceCount) && harvestAllowed_[i] != 0;
}

void cResourceStore::SetHarvestAllowed(i32 i, bool allowed) {
  if (u32(i) < u32(kResourceCount)) harvestAllowed_[i] = allowed ? 1 : 0;
}
