#pragma once
// The resource bar: one value per resource that matters on the level, on a strip of slab tiles
// between two corners. The four basic resources show from the level's start; the others once a
// building on the map produces them, a bonus of them is picked or the stock gains them.
#include "engine/ui/ui_wnd.h"
#include "game/core/economy/resource_names.h"
#include "game/core/events/observer.h"

namespace Interface {

class UIResourceValue;

class UIResourceInterface : public UIWnd, public Game::cObserver {
public:
  // Every resource enabled but the herbs; the basic four shown.
  UIResourceInterface();

  // "Slab" and "SlabCorner" (hidden), the box and one hidden value per resource, each entered in
  // the box. The window's own keys are not read here.
  void LoadFromIni(const char* file, const char* section) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  // The stock's amounts on the values, the strip under the shown ones, then the children.
  int Draw() override;
  void OnEvent(const cGameEvent& event) override;

  // The basic four shown, the rest hidden.
  void ResetShown();
  // Shows the resources that normal buildings of the level map produce.
  void NoteProducedResources();
  // Hides and shows the values as shownResources says, then re-arranges the box.
  void ApplyVisibility();
  // The value of resource i (any window of that name), or null.
  UIWnd* ValueWindow(i32 i);
  i32 ShownValueCount();

  i32 shownResources[kResourceCount] = {};
  i32 enabledResources[kResourceCount] = {};

private:
  void DrawStrip(i32 shownCount);
};

}  // namespace Interface
