#pragma once
// The engine's widget factory by the type word of a layout section.
#include "engine/ui/ui_wnd.h"

// A new, unloaded widget for "sprite", "ieButton", "text", "switch", "progress",
// "switchselect", "ieEdit" or "AnimWnd" in any letter case; null for any other word.
UIWnd* CreateEngineWidget(const char* type);
