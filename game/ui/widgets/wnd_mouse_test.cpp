/*
 * Lets the pointer choose the focused child: each move finds the child under it, shifts the focus,
 * resets the states of children left behind, and only then passes the move to the focused child.
 */
#include "game/ui/widgets/wnd_mouse_test.h"

namespace Core {

int UIWndWithMouseTest::OnMouseMove(u32 buttons, u32 position) {
  const int px = uiPointX(position), py = uiPointY(position);
  const int n = ChildCount();
  int hit = -1;
  // The first match in child order wins where children overlap; hidden and ignoring ones are
  // passed over.
  for (int i = 0; i < n && hit < 0; ++i) {
    UIWnd* c = children[i];
    if (!c->IsHidden() && c->state != kUIIgnore && c->HitTest(px, py)) hit = i;
  }
  if (hit >= 0) MoveFocus(hit, 1);
  else focus = -1;
  UIWnd* f = Focused();
  if (f && !f->HitTest(px, py) && f->state == kUIPress) f->state = kUIActive;
  // Stored directly: leaving a window plays no state sound.
  for (int i = 0; i < n; ++i) {
    UIWnd* c = children[i];
    if ((c->state == kUIActive || c->state == kUIPress) && !c->HitTest(px, py)) c->state = kUINormal;
  }
  if (f) f->OnMouseMove(buttons, position);
  return 0;
}

int UIWndWithMouseTest::Draw() {
  if (IsHidden()) return 0;
  return UIWnd::Draw();
}

}  // namespace Core
