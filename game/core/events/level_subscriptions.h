#pragma once
// The event ids each level-wide observer follows, and the fixed order in which the last load
// stage subscribes them (tasks come before, map objects after).
#include "engine/sys/types.h"

class cEventDispatcher;
namespace Game {
class cObserver;
}

// The level-wide observers; any of them may be null (then it is skipped).
struct cLevelObservers {
  Game::cObserver* model = nullptr;
  Game::cObserver* allTasks = nullptr;
  Game::cObserver* workers = nullptr;
  Game::cObserver* operationsQueue = nullptr;
  Game::cObserver* fog = nullptr;
  Game::cObserver* dark = nullptr;
  Game::cObserver* sounds = nullptr;
  Game::cObserver* thunder = nullptr;
  Game::cObserver* view = nullptr;
  Game::cObserver* interfaceRoot = nullptr;
};

// Model, all-tasks controller, workers controller, operations queue, fog, darkness, sounds
// controller, thunder controller; then the view's first ids, the interface root, the view's rest.
void SubscribeLevelObservers(cEventDispatcher& dispatcher, const cLevelObservers& observers);
