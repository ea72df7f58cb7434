// The SDL2 joystick back end: axes 0, 1 and 2 as x, y and z moved to 0 .. 65535, the first 32
// buttons as bits.
#include <SDL.h>

#include <map>

#include "platform/joystick.h"

namespace plat {
namespace {

// Opens a device when it is first asked for and keeps the handle until quit(). Queries go through
// init(), so the subsystem starts on demand, also after a quit().
class SdlJoystickSource final : public JoystickSource {
public:
  int count() override {
    if (!init()) return 0;
    SDL_JoystickUpdate();
    return SDL_NumJoysticks();
  }

  bool readPosition(int id, JoystickPosition* out) override {
    SDL_Joystick* joystick = open(id);
    if (!joystick) return false;
    // SDL reports stored state; without an update the axes and buttons could be old.
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(joystick)) return false;
    out->x = axis(joystick, 0);
    out->y = axis(joystick, 1);
    out->z = axis(joystick, 2);
    out->buttons = 0;
    int buttons = SDL_JoystickNumButtons(joystick);
    // The mask has 32 bits, and a shift by 32 or more would be undefined.
    for (int i = 0; i < buttons && i < 32; ++i)
      if (SDL_JoystickGetButton(joystick, i)) out->buttons |= 1u << i;
    return true;
  }

  bool readRange(int id, JoystickRange* out) override {
    if (!open(id)) return false;
    *out = JoystickRange{};
    return true;
  }

  void quit() {
    // Handles are closed while the subsystem that owns them still runs.
    for (auto& entry : open_) SDL_JoystickClose(entry.second);
    open_.clear();
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    initialised_ = false;
  }

private:
  bool init() {
    // A failed start leaves the flag false, so the next call tries again.
    if (!initialised_) initialised_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    return initialised_;
  }

  SDL_Joystick* open(int id) {
    if (!init() || id < 0 || id >= SDL_NumJoysticks()) return nullptr;
    auto found = open_.find(id);
    if (found != open_.end()) return found->second;
    SDL_Joystick* joystick = SDL_JoystickOpen(id);
    if (joystick) open_[id] = joystick;
    return joystick;
  }

  static std::uint32_t axis(SDL_Joystick* joystick, int index) {
    // A missing axis reads as centred, the same value a resting axis gives.
    if (index >= SDL_JoystickNumAxes(joystick)) return 32768;
    // SDL's -32768 .. 32767 becomes 0 .. 65535.
    return static_cast<std::uint32_t>(SDL_JoystickGetAxis(joystick, index) + 32768);
  }

  bool initialised_ = false;
  std::map<int, SDL_Joystick*> open_;
};

SdlJoystickSource& sdlSource() {
  static SdlJoystickSource s;
  return s;
}

}  // namespace

JoystickSource* sdlJoystickSource() { return &sdlSource(); }

void joystickQuit() { sdlSource().quit(); }

}  // namespace plat
