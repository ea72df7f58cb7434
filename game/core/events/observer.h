#pragma once
// The observer base: receives game events and passes them on to its child observers.
#include "game/core/events/game_event.h"
#include "game/core/util/small_vector.h"

namespace Game {

class cObserver {
public:
  cObserver() = default;
  cObserver(const cObserver&) = delete;
  cObserver& operator=(const cObserver&) = delete;
  virtual ~cObserver() = default;

  // Passes the event on to each child in order (count and child read anew for each call).
  virtual void OnEvent(const cGameEvent& event);

  void AddChild(cObserver* child) { children_.Append(child); }
  i32 ChildCount() const { return children_.Count(); }

protected:
  cSmallVector<cObserver*, 5> children_;
};

}  // namespace Game
