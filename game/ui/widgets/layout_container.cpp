/*
 * Keeps a list of windows and does nothing with them but place them: input and updates stop here
 * with a 0. Adding a window, moving the container or resetting it ends in Arrange, which the
 * derived layouts supply and which reaches each window through MoveTo.
 */
#include "game/ui/widgets/layout_container.h"

#include "engine/gr/font.h"

namespace Core {

UILayoutContainer::UILayoutContainer() {
  state = kUIIgnore;
  SetHidden(true);
}

UILayoutContainer::~UILayoutContainer() { ClearList(); }

void UILayoutContainer::ClearList() { ForgetChildren(); }

int UILayoutContainer::OnKeyDown(u32, u32) { return 0; }

int UILayoutContainer::OnKeyUp(u32, u32) { return 0; }

int UILayoutContainer::OnMouseMove(u32, u32) { return 0; }

int UILayoutContainer::Update(int) { return 0; }

int UILayoutContainer::Move(int dx, int dy) {
  x = static_cast<i16>(x + dx);
  y = static_cast<i16>(y + dy);
  Arrange();
  return 0;
}

UIWnd* UILayoutContainer::AddChild(UIWnd* child) {
  if (!child) return nullptr;
  CGraphFont* own = child->font;
  // The extra reference keeps the child's font alive while the base AddChild may replace it. On
  // success it becomes the child's own reference; on refusal it is given back.
  grAddRefFont(own);
  if (!UIWnd::AddChild(child)) {
    grReleaseFont(own);
    return nullptr;
  }
  grReleaseFont(child->font);
  child->font = own;
  Arrange();
  return child;
}

void UILayoutContainer::Reset() { Arrange(); }

void UILayoutContainer::MoveTo(UIWnd* window, i64 px, i64 py) {
  const i16 tx = static_cast<i16>(px), ty = static_cast<i16>(py);
  // Move takes a distance, so the target is turned into the difference from the present corner.
  window->Move(tx - window->x, ty - window->y);
}

}  // namespace Core
