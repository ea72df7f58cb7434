#pragma once
// Synthetic system events fed through the SDL back end's translation (tests).
namespace plat {

enum class InjectedWindowEvent { FocusGained, FocusLost, Minimized, Restored, Close, Leave };

// keyName as in keymap.h ("Left", "A", "Left Alt").
void sdlInjectKey(const char* keyName, bool down, bool altHeld, bool repeat);
// Text typed with the Alt state given (kept until the next call).
void sdlInjectText(const char* utf8, bool altHeld);
// button: 1 left, 2 middle, 3 right.
void sdlInjectButton(int button, bool down, int clicks, int x, int y);
void sdlInjectMotion(int x, int y);
void sdlInjectWheel(int notches);
void sdlInjectWindowEvent(InjectedWindowEvent event);

}  // namespace plat
