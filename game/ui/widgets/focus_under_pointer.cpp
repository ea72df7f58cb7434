/*
 * Refocuses first, then calls UIWnd's own OnMouseMove by qualified name, so an override calling
 * this does not recurse.
 */
#include "game/ui/widgets/focus_under_pointer.h"

namespace Core {

int FocusUnderPointer(UIWnd& window, u32 buttons, u32 position) {
  window.FocusAt(buttons, position);
  return window.UIWnd::OnMouseMove(buttons, position);
}

}  // namespace Core
