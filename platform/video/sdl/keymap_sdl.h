#pragma once
#include <SDL.h>

namespace plat {

// The virtual-key code of an SDL key; 0 for keys the game has no code for.
int virtualKeyFromSdl(SDL_Keycode key);

}  // namespace plat
