#pragma once
// The level's event dispatcher: one observer list per event id, called in subscription order.
// An observer unsubscribed during a send leaves an empty slot until the outermost send ends,
// so no other observer misses the event; one subscribed during a send is called in it.
#include "game/core/events/game_event.h"
#include "game/core/util/grow_array.h"
#include "game/core/events/observer.h"

class cEventDispatcher {
public:
  using List = cGrowArray<Game::cObserver*>;

  cEventDispatcher();
  cEventDispatcher(const cEventDispatcher&) = delete;
  cEventDispatcher& operator=(const cEventDispatcher&) = delete;
  ~cEventDispatcher();

  // The list of id; a bad id yields an empty scratch list.
  List& GetList(i32 id);
  // Appends observer to the list of id (no duplicate check); a null observer or bad id is ignored.
  void Subscribe(i32 id, Game::cObserver* observer);
  // Removes the first occurrence of observer from every list.
  void Unsubscribe(Game::cObserver* observer);
  void Send(const cGameEvent& event);

private:
  void Compact();

  List lists_[kGameEventCount];
  i32 sendDepth_ = 0;
  bool holes_ = false;
};

// The level's dispatcher; null while no level is loaded.
extern cEventDispatcher* gEventDispatcher;

// Sends through the level's dispatcher; false (nothing sent) without one.
bool SendGameEvent(const cGameEvent& event);

// Called with every event a dispatcher sends, before its observers (null: none). Only tools
// that trace a level set it.
using EventSendHook = void (*)(const cGameEvent& event);
void SetEventSendHook(EventSendHook hook);
