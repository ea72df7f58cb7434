#pragma once
// The in-level interface root, made once at start-up and kept for every level.
class UIWnd;

// The root of the in-level interface, or null when it cannot be made.
UIWnd* CreateInterfaceRoot();
// What a level asks of the interface, through the program's root while it exists; filled when
// the root is made.
void InstallInterfaceHooks();
