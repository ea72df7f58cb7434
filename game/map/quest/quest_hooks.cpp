/*
 * Connects the hint queries to the quest objects: InstallQuestHooks stores two functions that test
 * an object's class and then its state.
 */
#include "game/map/quest/quest_hooks.h"

#include "game/core/events/hint_queries.h"
#include "game/map/quest/altar_well.h"
#include "game/map/quest/money_changer.h"

namespace Map {

namespace {

bool UnfilledAltarWell(cObject* object) {
  // The cast gives null for a null pointer or another class, and the answer is then false.
  const auto* well = dynamic_cast<const cAltarWell*>(object);
  return well != nullptr && well->isFilled == 0;
}

bool MoneyChangerOffers(cObject* object, i32 resource) {
  const auto* shop = dynamic_cast<const cMoneyChanger*>(object);
  return shop != nullptr && shop->Offers(resource);
}

}  // namespace

void InstallQuestHooks() {
  Game::HintQueries().unfilledAltarWell = UnfilledAltarWell;
  Game::HintQueries().moneyChangerOffers = MoneyChangerOffers;
}

}  // namespace Map
