#pragma once
// Subscribes to the given ids of a dispatcher it installs as the level's, and keeps every event.
#include <initializer_list>
#include <vector>

#include "game/core/events/event_dispatcher.h"

class EventRecorder : public Game::cObserver {
public:
  explicit EventRecorder(std::initializer_list<i32> ids) {
    saved_ = gEventDispatcher;
    gEventDispatcher = &dispatcher_;
    for (i32 id : ids) dispatcher_.Subscribe(id, this);
  }
  ~EventRecorder() override { gEventDispatcher = saved_; }
  void OnEvent(const cGameEvent& event) override { events.push_back(event); }

  std::vector<i32> Ids() const {
    std::vector<i32> ids;
    for (const cGameEvent& e : events) ids.push_back(e.id);
    return ids;
  }

  std::vector<cGameEvent> events;

private:
  cEventDispatcher dispatcher_;
  cEventDispatcher* saved_;
};
