#pragma once
// The screen root, whose only child is the current screen, and the screen switch. Windows
// taken off the root are deleted only after the update or input call under way has returned,
// since the screen that switches may still be running.
class UIWnd;

UIWnd* GetScreenRoot();
// The root's child, or null.
UIWnd* GetCurrentScreen();
void CreateScreenRoot();
// Deletes the root with the current screen (and every window waiting to be deleted).
void DeleteScreenRoot();
// Takes every child off the root, then adds the window (when not null).
void SetCurrentScreen(UIWnd* screen);
// Takes every screen and the root away; the next frame ends the program.
void QuitProgram();
// Hands over a window taken out of its tree (an open dialog that has reported): it is deleted
// with the windows taken off the root, after the call under way has returned. Null is ignored.
void RetireWindow(UIWnd* window);
// Deletes the windows taken off the root, in the order they were taken off.
void DeleteRetiredWindows();
// Takes every occurrence of the window off the screen root without deleting or telling it; the
// root's focus index stays as it was.
void RemoveFromScreen(UIWnd* window);
