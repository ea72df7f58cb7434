/*
 * Passes each query to the source that applies at that moment, so installing another one takes
 * effect from the next call.
 */
#include "platform/joystick.h"

#include "platform/messagebox.h"

namespace plat {

JoystickSource* sdlJoystickSource();

namespace {

JoystickSource* g_source = nullptr;

// The installed source, else the system's; headless runs see no joystick.
JoystickSource* source() {
  if (g_source) return g_source;
  return isHeadless() ? nullptr : sdlJoystickSource();
}

}  // namespace

int joystickCount() {
  JoystickSource* s = source();
  return s ? s->count() : 0;
}

bool joystickReadPosition(int id, JoystickPosition* out) {
  JoystickSource* s = source();
  // With no source or a null out the result is false and nothing is written.
  return s && out && s->readPosition(id, out);
}

bool joystickReadRange(int id, JoystickRange* out) {
  JoystickSource* s = source();
  return s && out && s->readRange(id, out);
}

void joystickSetSource(JoystickSource* s) { g_source = s; }

}  // namespace plat
