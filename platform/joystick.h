#pragma once
// The joystick facility: device count, position and x range of one device. Back ends: SDL2
// (joystick_sdl.cpp), none when headless, or a source installed by tests (FakeJoystick).
#include <cstdint>

namespace plat {

// Axes are reported as 0 .. 65535; buttons as bits (button 0 = bit 0).
struct JoystickPosition {
  std::uint32_t x = 0, y = 0, z = 0, buttons = 0;
};

struct JoystickRange {
  std::uint32_t xMin = 0, xMax = 65535;
};

class JoystickSource {
public:
  virtual ~JoystickSource() = default;
  virtual int count() = 0;
  virtual bool readPosition(int id, JoystickPosition* out) = 0;
  virtual bool readRange(int id, JoystickRange* out) = 0;
};

int joystickCount();
bool joystickReadPosition(int id, JoystickPosition* out);
bool joystickReadRange(int id, JoystickRange* out);
// Installs a source; null restores the system's. The caller keeps ownership.
void joystickSetSource(JoystickSource* source);
// Releases the system's devices.
void joystickQuit();

// A joystick that reports what it is told. Ids below `attached` exist.
class FakeJoystick final : public JoystickSource {
public:
  int count() override { return devices; }
  bool readPosition(int id, JoystickPosition* out) override {
    if (id < 0 || id >= attached || failReads) return false;
    *out = position;
    return true;
  }
  bool readRange(int id, JoystickRange* out) override {
    if (id < 0 || id >= attached) return false;
    *out = range;
    return true;
  }
  int devices = 1;
  int attached = 1;
  bool failReads = false;
  JoystickPosition position;
  JoystickRange range;
};

}  // namespace plat
