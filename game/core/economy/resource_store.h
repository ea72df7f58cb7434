#pragma once
// The level's stock of the twelve resources with a harvest permission each. Every change posts
// EventResourcesChanged and then EventResourceAdded or EventResourceSpent.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/core/economy/resource_vector.h"

class cLevelBalance;

class cResourceStore {
public:
  // A stock stays within -kMaxAmount .. kMaxAmount: a starting stock is clamped to it when the
  // balance is read and the store's additions saturate there, so that the sum of two stocks or
  // amounts, as costs and tasks compute them, still fits in i32.
  static constexpr i32 kMaxAmount = 1000000000;

  cResourceStore();

  // amounts[i] += amount, saturated at +-kMaxAmount; counts: the change is the player's own doing.
  void Add(i32 i, i32 amount, bool counts, Point position);
  // amounts[i] -= amount, saturated, then a negative stock becomes 0; the event names the
  // requested amount.
  void Spend(i32 i, i32 amount);
  // Spend of every positive amount, in index order.
  void SpendVector(const cResourceVector& v);
  // Add (not counted) of every positive amount, in index order.
  void AddVector(const cResourceVector& v, Point position);

  // The level's starting stock from its balance (200 of everything with Game_Many_Resources,
  // which also keeps every resource harvestable).
  void ApplyStartingStock(const cLevelBalance& balance);

  i32 Amount(i32 i) const { return amounts_.At(i); }
  const cResourceVector& Amounts() const { return amounts_; }
  bool HarvestAllowed(i32 i) const;
  void SetHarvestAllowed(i32 i, bool allowed);

private:
  cResourceVector amounts_;
  i32 harvestAllowed_[kResourceCount];
};

// The level's store; null while no level is loaded.
extern cResourceStore* gResourceStore;
