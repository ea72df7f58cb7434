/*
 * Turns joystick changes into key messages by comparing each reading with the previous one kept in
 * g_joy. joyInit picks the device and stores the first reading; joyPoll sends the differences,
 * then stores the new reading for the next call. An id of -1 makes joyPoll return at once.
 */
#include "engine/sys/joystick.h"

#include "platform/joystick.h"
#include "platform/video/video.h"

namespace {

struct JoyRecord {
  i8 id = -1;
  plat::JoystickPosition position;
  plat::JoystickRange range;
  u32 window = 0;
};

JoyRecord g_joy;

void sendKey(u32 message, u32 key, intptr_t data) { plat::sendMessage(g_joy.window, message, key, data); }

// Positive (1), negative (-1) or neutral (0): 32 or more above the centre, anything below it.
int direction(u32 value, u32 centre) {
  // The arithmetic shift rounds down, so the dead zone lies on one side: with centre 1000, 1032
  // gives 1, 1031 gives 0 and 999 gives -1.
  i32 shifted = static_cast<i32>(value - centre) >> 5;
  return shifted > 0 ? 1 : shifted < 0 ? -1 : 0;
}

void sendAxis(u32 oldValue, u32 newValue, u32 centre, u32 negativeKey, u32 positiveKey) {
  int before = direction(oldValue, centre);
  int now = direction(newValue, centre);
  if (before == now) return;
  // The old key goes up before the new one goes down, so a jump from left to right in one poll
  // never holds both.
  if (before > 0) sendKey(plat::WM_KEYUP, positiveKey, kJoyAxisUpData);
  if (before < 0) sendKey(plat::WM_KEYUP, negativeKey, kJoyAxisUpData);
  if (now > 0) sendKey(plat::WM_KEYDOWN, positiveKey, kJoyKeyDownData);
  if (now < 0) sendKey(plat::WM_KEYDOWN, negativeKey, kJoyKeyDownData);
}

}  // namespace

bool joyInit(u32 window) {
  g_joy = JoyRecord{};
  g_joy.window = window;
  if (plat::joystickCount() <= 0) return false;
  for (i8 id = 0; id <= 1; ++id) {
    if (plat::joystickReadPosition(id, &g_joy.position)) {
      g_joy.id = id;
      plat::joystickReadRange(id, &g_joy.range);
      return true;
    }
  }
  g_joy.position = plat::JoystickPosition{};
  return false;
}

void joyPoll() {
  if (g_joy.id < 0) return;
  plat::JoystickPosition now;
  // A failed read leaves the stored position alone, so the next good read still reports what
  // changed meanwhile.
  if (!plat::joystickReadPosition(g_joy.id, &now)) return;
  u32 centre = (g_joy.range.xMax - g_joy.range.xMin) / 2;
  static constexpr struct {
    u32 bit, key;
  } kButtons[] = {{1, kJoyKeyButton1}, {2, kJoyKeyButton2}, {4, kJoyKeyButton3}, {8, kJoyKeyButton4}};
  for (const auto& b : kButtons) {
    bool was = (g_joy.position.buttons & b.bit) != 0;
    bool is = (now.buttons & b.bit) != 0;
    if (is && !was) sendKey(plat::WM_KEYDOWN, b.key, kJoyKeyDownData);
    if (!is && was) sendKey(plat::WM_KEYUP, b.key, kJoyKeyDownData);
  }
  sendAxis(g_joy.position.x, now.x, centre, kJoyKeyLeft, kJoyKeyRight);
  sendAxis(g_joy.position.y, now.y, centre, kJoyKeyUp, kJoyKeyDown);
  g_joy.position = now;
}

void joySetAbsent() { g_joy.id = -1; }

int joyId() { return g_joy.id; }
