#pragma once
// The mouse move of dialogs and of several panels: the child under the pointer takes the focus,
// then the move goes to the focused child.
#include "engine/ui/ui_wnd.h"

namespace Core {

int FocusUnderPointer(UIWnd& window, u32 buttons, u32 position);

}  // namespace Core
