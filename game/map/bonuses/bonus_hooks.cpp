/*
 * Answers the hint queries through an installed callback: a harvest option gives its
 * harvestOption, a null or any other object gives ResourceNone.
 */
#include "game/map/bonuses/bonus_hooks.h"

#include "game/core/events/hint_queries.h"
#include "game/map/bonuses/harvest_option.h"

namespace Map {

namespace {

i32 HarvestOptionResource(cObject* object) {
  const auto* option = dynamic_cast<cHarvestOptionBonus*>(object);
  return option != nullptr ? option->harvestOption : ResourceNone;
}

}  // namespace

void InstallBonusHooks() { Game::HintQueries().harvestOptionResource = HarvestOptionResource; }

}  // namespace Map
