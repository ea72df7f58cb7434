#pragma once
// Progress bars over objects: a frame and a fill that grows from the left while a timer runs,
// hidden again when it ends. The operation bar starts itself when work starts at its parent.
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace Icon {

class cBar : public Map::cObject {
public:
  // Neither operable nor pickable; the timer finished.
  cBar();

  // The timer advances; when it ends the bar hides itself. Always false.
  bool Update(i32 dt) override;
  // Slot 0 at the rounded position, then the left part of slot 1's frame, as wide as the
  // timer's progress; nothing once the timer has ended.
  void Draw(const cMapDrawContext* context) override;

  // Runs the bar over the duration (ms) and shows it.
  void Start(i32 duration);
  // The fill's drawn width for a frame of width w: round(w x progress).
  i32 FillWidth(i32 w) const;

  cTimerCounter timer{0, 0, kTimerFinished};

protected:
  cBar(const cBar& other) : Map::cObject(other) {}
};

class cOperationBar : public cBar {
public:
  // EventWorkStarted at the parent (w2): runs over the work's duration (w12).
  void OnEvent(const cGameEvent& event) override;
  // A copy whose timer is finished (the copy constructor leaves it so).
  Map::cObject* Clone() const override;

  cOperationBar() = default;

protected:
  cOperationBar(const cOperationBar& other) : cBar(other) {}
};

}  // namespace Icon
