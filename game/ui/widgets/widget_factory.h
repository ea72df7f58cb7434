#pragma once
// The game's widget factory by the "type" word of a layout section.
class UIWnd;

// A new, unloaded widget for the type word (any letter case); null for a word no factory knows.
// Today only the engine's kinds exist.
UIWnd* CreateWidgetByType(const char* type);
