/*
 * Builds SDL events by hand and pushes them onto SDL's queue, where the next event pump finds them
 * among the system's own. Each event starts zeroed, so fields not set here stay 0. Pushing only
 * queues: the window message appears once the pump has run.
 */
#include "platform/video/sdl/video_sdl_inject.h"

#include <SDL.h>

#include <cstring>

namespace plat {

void sdlInjectKey(const char* keyName, bool down, bool altHeld, bool repeat) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = SDL_GetKeyFromName(keyName);
  e.key.keysym.scancode = SDL_GetScancodeFromName(keyName);
  e.key.keysym.mod = altHeld ? KMOD_LALT : KMOD_NONE;
  SDL_PushEvent(&e);
}

void sdlInjectText(const char* utf8, bool altHeld) {
  // A text event has no modifier field, so the translation reads SDL's global state. Pump the
  // event before changing the Alt state again.
  SDL_SetModState(altHeld ? KMOD_LALT : KMOD_NONE);
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the array holds; the zeroed event supplies the terminator.
  std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void sdlInjectButton(int button, bool down, int clicks, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = static_cast<Uint8>(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = static_cast<Uint8>(clicks);
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

void sdlInjectMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
}

void sdlInjectWheel(int notches) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = notches;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

void sdlInjectWindowEvent(InjectedWindowEvent event) {
  // Indexed by the enum's value, so the order must match InjectedWindowEvent.
  static constexpr Uint8 kEvents[] = {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST,
                                      SDL_WINDOWEVENT_MINIMIZED,    SDL_WINDOWEVENT_RESTORED,
                                      SDL_WINDOWEVENT_CLOSE,        SDL_WINDOWEVENT_LEAVE};
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kEvents[static_cast<int>(event)];
  SDL_PushEvent(&e);
}

}  // namespace plat
