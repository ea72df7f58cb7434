#pragma once
// The SDL window's link to its display. When an X11 connection breaks (a client killed the
// window, the server went away) the program goes on instead of exiting inside Xlib; the link is
// then lost and nothing more may be asked of the display.
#include <SDL.h>

namespace plat {

// Watches the connection under window (X11 only; nothing for other drivers).
void displayLinkWatch(SDL_Window* window);
// True once a watched connection broke.
bool displayLinkLost();

}  // namespace plat
