// The tips box's place in the level hooks: made and deleted with the game view, handed the
// view's input, events, update and draw.
#include "game/core/events/level_hooks.h"
#include "game/core/level/tips.h"

namespace Game {

namespace {

// Null before CreateTips and after DestroyTips; the hooks check for that and then do nothing or
// answer false.
cTips* gTips = nullptr;

void DestroyTips() {
  delete gTips;
  gTips = nullptr;
}

void CreateTips() {
  // A box left from an earlier view goes first, so it does not leak and the new one starts with no
  // tip marked as shown.
  DestroyTips();
  gTips = new cTips();
}

bool TipsShowing() { return gTips != nullptr && gTips->Showing(); }

bool TipsKeyDown(u32 key, u32 data) { return gTips != nullptr && gTips->OnKeyDown(key, data) != 0; }

void TipsKeyUp(u32 key, u32 data) {
  if (gTips != nullptr) gTips->UIWnd::OnKeyUp(key, data);
}

void TipsMouseMove(u32 buttons, u32 position) {
  if (gTips == nullptr) return;
  // Focus is brought up to date for the new position before the window handles the move.
  gTips->FocusAt(buttons, position);
  gTips->UIWnd::OnMouseMove(buttons, position);
}

void TipsSetEnabled(bool on) {
  if (gTips != nullptr) gTips->enabled = on;
}

// Only selects the level whose opening rules apply; a tip appears later, when an event matches one
// of them.
void TipsShow(i32 level) {
  if (gTips != nullptr) gTips->level = level;
}

void TipsUpdate(i32 dt) {
  if (gTips != nullptr) gTips->Update(dt);
}

void TipsDraw() {
  if (gTips != nullptr) gTips->Draw();
}

void TipsOnEvent(const cGameEvent& event) {
  if (gTips != nullptr) gTips->OnEvent(event);
}

}  // namespace

void InstallTipsHooks() {
  cLevelHooks::Tips& tips = LevelHooks().tips;
  tips.create = CreateTips;
  tips.destroy = DestroyTips;
  tips.showing = TipsShowing;
  tips.keyDown = TipsKeyDown;
  tips.keyUp = TipsKeyUp;
  tips.mouseMove = TipsMouseMove;
  tips.setEnabled = TipsSetEnabled;
  tips.show = TipsShow;
  tips.update = TipsUpdate;
  tips.draw = TipsDraw;
  tips.onEvent = TipsOnEvent;
}

}  // namespace Game
