/*
 * Copies one registered animation into each state's slot, then lets the state number alone choose
 * which copy is advanced and drawn. A name the registry lacks leaves its slot as it was built.
 */
#include "game/ui/cursor/mouse_cursor.h"

#include "game/core/anim/animation_manager.h"

const char* const kCursorAnimationNames[cMouseCursor::kStateCount] = {
    "Cursor_Normal", "Cursor_Normal", "Cursor_Normal", "Cursor_Normal", "Cursor_Normal"};

namespace {

// States outside 0-4: made on first use and kept to the end of the program.
cAnimation& sharedDefault() {
  static cAnimation animation;
  return animation;
}

}  // namespace

cMouseCursor::cMouseCursor() {
  for (i32 i = 0; i < kStateCount; ++i) {
    const cAnimation* prototype = Core::AnimationManager().Get(kCursorAnimationNames[i]);
    if (!prototype) continue;
    animations[i].Assign(*prototype);
    animations[i].SetFlag(kAnimCentred, false);
    animations[i].clock.Rewind();
  }
}

cAnimation& cMouseCursor::Current() { return state >= 0 && state < kStateCount ? animations[state] : sharedDefault(); }

void cMouseCursor::Update() {
  cAnimation& a = Current();
  // Only a looping animation is rewound when its clock reports the end.
  if (a.clock.Update(kStepMs) && a.Has(kAnimLoop)) a.clock.Rewind();
}

void cMouseCursor::DrawShape(i32 px, i32 py) { Current().Draw(Point{px, py}); }

// Holds one level only: saving state 3 twice in a row would keep 0, and the restore would bring
// back 0.
void cMouseCursor::SaveState() {
  savedState = state;
  state = 0;
}

void cMouseCursor::RestoreState() { state = savedState; }
