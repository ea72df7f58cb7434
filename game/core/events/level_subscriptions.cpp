/*
 * Turns fixed lists of event ids into dispatcher subscriptions, one call per list. Ids are
 * subscribed in the order they are written and the lists in the order of the calls, so both orders
 * are part of the behaviour. The view is subscribed in two passes with the interface root between
 * them.
 */
#include "game/core/events/level_subscriptions.h"

#include <initializer_list>

#include "game/core/events/event_dispatcher.h"

namespace {

using Ids = std::initializer_list<i32>;

constexpr Ids kModelIds = {2,  5,  13, 15, 17, 18, 21, 22, 28, 50, 52, 58, 59, 63,
                           64, 67, 69, 71, 72, 74, 75, 76, 77, 78, 79, 81, 82};
constexpr Ids kAllTasksIds = {2, 5, 8, 43, 45, 47};
constexpr Ids kWorkersIds = {51};
constexpr Ids kOperationsQueueIds = {12};
constexpr Ids kFogIds = {23, 24, 28};
constexpr Ids kDarkIds = {25};
constexpr Ids kSoundsIds = {2, 3, 5, 6, 7, 8, 14, 16, 17, 20, 39, 41, 57, 60, 61, 66, 67, 69};
constexpr Ids kThunderIds = {1, 35, 36, 37, 38, 40, 42};
// No id stands in both view lists, so the view is subscribed once to each. The split matters for
// 1, 13, 50, 63 and 66, which the interface root also follows: it is subscribed to them before the
// view.
constexpr Ids kViewFirstIds = {78, 9, 5, 2, 3, 8, 10};
constexpr Ids kInterfaceIds = {1, 50, 61, 66, 18, 13, 63, 62, 4, 65};
constexpr Ids kViewRestIds = {1, 66, 13, 67, 50, 74, 77, 75, 76, 68, 32, 63, 40, 73, 22};

void SubscribeAll(cEventDispatcher& dispatcher, Game::cObserver* observer, Ids ids) {
  // Tested before the loop, so a missing observer leaves no null entry with the dispatcher.
  if (observer == nullptr) return;
  for (i32 id : ids) dispatcher.Subscribe(id, observer);
}

}  // namespace

void SubscribeLevelObservers(cEventDispatcher& dispatcher, const cLevelObservers& o) {
  SubscribeAll(dispatcher, o.model, kModelIds);
  SubscribeAll(dispatcher, o.allTasks, kAllTasksIds);
  SubscribeAll(dispatcher, o.workers, kWorkersIds);
  SubscribeAll(dispatcher, o.operationsQueue, kOperationsQueueIds);
  SubscribeAll(dispatcher, o.fog, kFogIds);
  SubscribeAll(dispatcher, o.dark, kDarkIds);
  SubscribeAll(dispatcher, o.sounds, kSoundsIds);
  SubscribeAll(dispatcher, o.thunder, kThunderIds);
  SubscribeAll(dispatcher, o.view, kViewFirstIds);
  SubscribeAll(dispatcher, o.interfaceRoot, kInterfaceIds);
  SubscribeAll(dispatcher, o.view, kViewRestIds);
}
