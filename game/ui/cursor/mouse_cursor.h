#pragma once
// The game's own animated mouse cursor: one animation per cursor state 0-4, drawn with its
// top-left corner at the pointer. The state is set from the map object under the pointer and
// held at 0 while a modal window is open (saved and restored around it).
#include "game/core/anim/animation.h"
#include "game/core/util/app_cursor.h"

class cMouseCursor : public cAppCursor {
public:
  static constexpr i32 kStateCount = 5;
  static constexpr i32 kStepMs = 25;

  // Each slot takes its named animation when the registry has it, drawn from its corner and
  // started; the others keep an empty default.
  cMouseCursor();

  // The current state's animation advances by one step, whatever the real time.
  void Update() override;
  // The current state's animation with its top-left corner at (px, py).
  void DrawShape(i32 px, i32 py) override;

  void SetState(i32 newState) { state = newState; }
  // Around a modal window: the state is kept and 0 shown, then the kept state comes back.
  void SaveState();
  void RestoreState();
  // The animation of the current state: states outside 0-4 share one default animation.
  cAnimation& Current();

  cAnimation animations[kStateCount];
  i32 state = 0;
  i32 savedState = 0;
};

// The animation names of the five states.
extern const char* const kCursorAnimationNames[cMouseCursor::kStateCount];
