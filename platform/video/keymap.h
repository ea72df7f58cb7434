#pragma once
// The key table: system keys to Windows virtual-key codes. It never yields 0x0A, 0x0B, 0x0E,
// 0x0F or 0x3A-0x3D, which carry the joystick's buttons and directions.
namespace plat {

// Virtual-key codes with a name of their own.
enum : int {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
  VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
  VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
  VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_NUMPAD0 = 0x60, VK_F1 = 0x70, VK_F10 = 0x79,
  VK_F24 = 0x87,
};

// The code of a key given by its name in the window system's key names ("Left", "Return",
// "A", "F5", "Left Alt"); 0 when the key has no code.
int virtualKeyForKeyName(const char* name);
// The code of the key a scancode carries on the default layout; 0 when none.
int virtualKeyForScancode(int scancode);
// Scancodes are 0 .. scancodeCount() - 1.
int scancodeCount();

}  // namespace plat
