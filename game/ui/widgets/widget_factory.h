#pragma once
// The game's widget factory by the "type" word of a layout section.
class UIWnd;

// A new, unloaded widget for the type word (any letter case): the game's own kinds first, then
// the engine's; null for a word no factory knows, for the kinds still to come ("gameLogo",
// "comicsFire") and when memory cannot be had.
UIWnd* CreateWidgetByType(const char* type);
