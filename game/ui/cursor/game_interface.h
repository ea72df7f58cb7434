#pragma once
// What start-up stage 10 makes and the shutdown takes down: the mouse cursor (in place of the
// system pointer), the in-level interface root and the game interface marker.
class UIWnd;
class cMouseCursor;

// An empty marker: task panels are built only while it exists.
struct GameInterfaceSentinel {};

void CreateGameInterface();
// Hides and deletes the cursor and shows the system pointer again; deletes the root and the
// marker. Each only when it exists.
void DestroyGameInterface();

// The program-wide objects, null outside their lifetime.
cMouseCursor* GetMouseCursor();
UIWnd* GetInterfaceRoot();
GameInterfaceSentinel* GetGameInterfaceSentinel();
