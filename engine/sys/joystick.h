#pragma once
// The first joystick as keys: buttons and the two axes become key-down and key-up messages
// sent to the engine window.
#include "engine/sys/types.h"

// Keys the joystick sends (the keyboard never produces them).
enum : u32 {
  kJoyKeyButton1 = 0x0A,
  kJoyKeyButton2 = 0x0B,
  kJoyKeyButton3 = 0x0E,
  kJoyKeyButton4 = 0x0F,
  kJoyKeyRight = 0x3A,
  kJoyKeyLeft = 0x3B,
  kJoyKeyUp = 0x3C,
  kJoyKeyDown = 0x3D,
};
constexpr intptr_t kJoyKeyDownData = 15;
constexpr intptr_t kJoyAxisUpData = 0;

// Returns true when a joystick (0, else 1) was found; its position now is the starting one.
bool joyInit(u32 window);
// Reads the joystick and sends the key messages of what changed; nothing without a joystick.
void joyPoll();
void joySetAbsent();
// -1 = none.
int joyId();
