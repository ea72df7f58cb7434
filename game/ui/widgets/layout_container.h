#pragma once
// The common part of the box and table layouts: a list of windows that another window owns.
// The container only moves them: it neither owns, draws, updates nor passes input to them.
// Adding a window makes the container its parent, so the window's commands go on to the
// container's parent.
#include "engine/ui/ui_wnd.h"

namespace Core {

class UILayoutContainer : public UIWnd {
public:
  UILayoutContainer();
  // Forgets the listed windows without deleting them.
  ~UILayoutContainer() override;

  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  // Moves the container alone, then arranges the windows from its new position.
  int Move(int dx, int dy) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  int Update(int dt) override;
  // The listed windows hear of focus changes from their owner, never from here (the owner may
  // be deleting them one by one).
  void OnFocusChanged() override {}
  // Lists the window (keeping its own font) and arranges.
  UIWnd* AddChild(UIWnd* child) override;
  void Reset() override;

  // Empties the list; the windows stay where they are.
  void ClearList();
  // Places the listed windows.
  virtual void Arrange() = 0;

protected:
  // Moves a window through its own Move so that its position becomes (px, py).
  static void MoveTo(UIWnd* window, i64 px, i64 py);
};

}  // namespace Core
