/*
 * Checks the arithmetic between the window and the game: key names and scancodes to virtual key
 * codes, window pixels to buffer pixels, and the packing of message values. The key tests also
 * keep keyboard codes apart from the codes the joystick sends. The fit tests go both ways, first
 * placing the scaled buffer in the window and then mapping window points back through the same
 * placement.
 */
#include "platform/video/keymap.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/video/fit.h"

namespace {

struct KeyCase {
  const char* name;
  int vk;
};

TEST(KeyMap, KeysGetTheirVirtualKeyCodes) {
  const KeyCase table[] = {
      {"Backspace", 8}, {"Tab", 9},         {"Return", 13},    {"Keypad Enter", 13}, {"Escape", 27},
      {"Space", 32},    {"PageUp", 33},     {"PageDown", 34},  {"End", 35},          {"Home", 36},
      {"Left", 37},     {"Up", 38},         {"Right", 39},     {"Down", 40},         {"Insert", 45},
      {"Delete", 46},   {"0", '0'},         {"9", '9'},        {"A", 'A'},           {"a", 'A'},
      {"Z", 'Z'},       {"F1", 0x70},       {"F10", 0x79},     {"F12", 0x7B},        {"Left Alt", 18},
      {"Right Alt", 18}, {"Left Shift", 16}, {"Right Ctrl", 17}, {"Keypad 5", 0x65},  {"-", 0xBD},
      {"Unknown Key Name", 0},
  };
  for (const KeyCase& c : table) EXPECT_EQ(plat::virtualKeyForKeyName(c.name), c.vk) << c.name;
}

TEST(KeyMap, NeverYieldsTheJoystickCodes) {
  // These eight codes are what joystick buttons and axes send; a keyboard key yielding one would
  // look like a joystick move.
  auto joystickCode = [](int vk) {
    return vk == 0x0A || vk == 0x0B || vk == 0x0E || vk == 0x0F || (vk >= 0x3A && vk <= 0x3D);
  };
  int mapped = 0;
  for (int sc = 0; sc < plat::scancodeCount(); ++sc) {
    int vk = plat::virtualKeyForScancode(sc);
    EXPECT_FALSE(joystickCode(vk)) << "scancode " << sc << " gives " << vk;
    mapped += vk != 0;
  }
  // Guards against an empty map, which would pass the loop above without testing anything.
  EXPECT_GT(mapped, 90);
  // One-character names must not fall through to their raw character code: ':' is 0x3A and a line
  // feed 0x0A. Zero is left out because it would make an empty name.
  for (int c = 1; c < 256; ++c) {
    std::string name(1, static_cast<char>(c));
    EXPECT_FALSE(joystickCode(plat::virtualKeyForKeyName(name.c_str()))) << "character " << c;
  }
}

struct FitCase {
  int ww, wh, bw, bh;
  plat::Rect expected;
};

TEST(Fit, BufferIsScaledToFitWithItsAspect) {
  // The smaller scale wins and the rest is split evenly. For 1920x1080 the scales are 1.875 and
  // 1.40625, so the width is 1024 * 1.40625 = 1440 and x is (1920 - 1440) / 2 = 240. A window
  // without width gives an empty rectangle.
  const FitCase table[] = {
      {1024, 768, 1024, 768, {0, 0, 1024, 768}},
      {1920, 1080, 1024, 768, {240, 0, 1440, 1080}},
      {1280, 1024, 1024, 768, {0, 32, 1280, 960}},
      {800, 600, 1024, 768, {0, 0, 800, 600}},
      {0, 600, 1024, 768, {0, 0, 0, 0}},
  };
  for (const FitCase& c : table) {
    plat::Rect r = plat::fitRect(c.ww, c.wh, c.bw, c.bh);
    EXPECT_EQ(r.x, c.expected.x) << c.ww << "x" << c.wh;
    EXPECT_EQ(r.y, c.expected.y) << c.ww << "x" << c.wh;
    EXPECT_EQ(r.width, c.expected.width) << c.ww << "x" << c.wh;
    EXPECT_EQ(r.height, c.expected.height) << c.ww << "x" << c.wh;
  }
}

TEST(Fit, WindowPixelsMapBackToBufferPixels) {
  int x = 0, y = 0;
  plat::windowToBuffer(240, 0, 1920, 1080, 1024, 768, &x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // The last picture pixel: (1679 - 240) * 1024 / 1440 is 1023.3, which becomes 1023, inside the
  // buffer.
  plat::windowToBuffer(1679, 1079, 1920, 1080, 1024, 768, &x, &y);
  EXPECT_EQ(x, 1023);
  EXPECT_EQ(y, 767);
  plat::windowToBuffer(960, 540, 1920, 1080, 1024, 768, &x, &y);
  EXPECT_EQ(x, 512);
  EXPECT_EQ(y, 384);
  // Points in the border are not clamped, so a caller can tell them from the picture's edge.
  plat::windowToBuffer(100, 10, 1920, 1080, 1024, 768, &x, &y);  // left of the picture
  EXPECT_LT(x, 0);
}

TEST(PackPoint, CoordinatesAreSigned16BitWords) {
  // x sits in the low word and y in the high one; -2 is stored as 0xFFFE, so reading it back needs
  // a signed 16-bit cast.
  auto packed = static_cast<std::uint32_t>(plat::packPoint(-2, 300));
  EXPECT_EQ(static_cast<std::int16_t>(packed & 0xFFFF), -2);
  EXPECT_EQ(static_cast<std::int16_t>(packed >> 16), 300);
  EXPECT_TRUE(static_cast<std::uint32_t>(plat::packKeyData(true, false, false)) & plat::kKeyAltDown);
  EXPECT_FALSE(static_cast<std::uint32_t>(plat::packKeyData(false, false, false)) & plat::kKeyAltDown);
}

}  // namespace
