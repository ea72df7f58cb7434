#pragma once
// The in-level interface root, made once at start-up and kept for every level.
class UIWnd;

// The root of the in-level interface, or null when it cannot be made.
UIWnd* CreateInterfaceRoot();
