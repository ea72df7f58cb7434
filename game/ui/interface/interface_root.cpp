#include "game/ui/interface/interface_root.h"

// The in-level interface is still to come: there is no root yet.
UIWnd* CreateInterfaceRoot() { return nullptr; }
