/*
 * Maps SDL keycodes to Windows virtual-key codes, with 0 meaning that a key has no code. Letters,
 * digits and function keys are computed from their place in a range, and a table scanned from its
 * start covers the others. The lookups by name and by scancode end in the same keycode lookup: a
 * scancode is turned into its name, and the name into a keycode. Nothing is stored between calls.
 */
#include "platform/video/sdl/keymap_sdl.h"

#include "platform/video/keymap.h"

namespace plat {
namespace {

struct KeyPair {
  SDL_Keycode key;
  int vk;
};

// Keys whose code is not their own character.
constexpr KeyPair kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB}, {SDLK_RETURN, VK_RETURN}, {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN}, {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RSHIFT, VK_SHIFT}, {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU}, {SDLK_RALT, VK_MENU}, {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_ESCAPE, VK_ESCAPE}, {SDLK_SPACE, VK_SPACE}, {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END}, {SDLK_HOME, VK_HOME}, {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP}, {SDLK_RIGHT, VK_RIGHT}, {SDLK_DOWN, VK_DOWN}, {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT}, {SDLK_DELETE, VK_DELETE}, {SDLK_LGUI, 0x5B}, {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D}, {SDLK_KP_0, VK_NUMPAD0}, {SDLK_KP_1, VK_NUMPAD0 + 1}, {SDLK_KP_2, VK_NUMPAD0 + 2},
    {SDLK_KP_3, VK_NUMPAD0 + 3}, {SDLK_KP_4, VK_NUMPAD0 + 4}, {SDLK_KP_5, VK_NUMPAD0 + 5},
    {SDLK_KP_6, VK_NUMPAD0 + 6}, {SDLK_KP_7, VK_NUMPAD0 + 7}, {SDLK_KP_8, VK_NUMPAD0 + 8},
    {SDLK_KP_9, VK_NUMPAD0 + 9}, {SDLK_KP_MULTIPLY, 0x6A}, {SDLK_KP_PLUS, 0x6B}, {SDLK_KP_MINUS, 0x6D},
    {SDLK_KP_PERIOD, 0x6E}, {SDLK_KP_DIVIDE, 0x6F}, {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},
    {SDLK_SEMICOLON, 0xBA}, {SDLK_EQUALS, 0xBB}, {SDLK_COMMA, 0xBC}, {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE}, {SDLK_SLASH, 0xBF}, {SDLK_BACKQUOTE, 0xC0}, {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC}, {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_QUOTE, 0xDE},
};

}  // namespace

int virtualKeyFromSdl(SDL_Keycode key) {
  // SDL's letter keycodes are lower-case ASCII and the virtual-key codes upper-case: SDLK_c (0x63)
  // gives 'A' + 2 = 0x43.
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= 'A' && key <= 'Z') return key;
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  // F13 does not follow F12 in SDL's numbering, so this run has its own base: SDLK_F13 gives 0x70
  // + 12 = 0x7C and SDLK_F24 gives 0x87.
  if (key >= SDLK_F13 && key <= SDLK_F24) return VK_F1 + 12 + (key - SDLK_F13);
  for (const KeyPair& pair : kNamedKeys)
    if (pair.key == key) return pair.vk;
  return 0;
}

int virtualKeyForKeyName(const char* name) {
  if (!name) return 0;
  // A name SDL does not know yields SDLK_UNKNOWN, which is 0 and matches no range or table entry,
  // so the result is 0.
  return virtualKeyFromSdl(SDL_GetKeyFromName(name));
}

int virtualKeyForScancode(int scancode) {
  if (scancode <= SDL_SCANCODE_UNKNOWN || scancode >= SDL_NUM_SCANCODES) return 0;
  const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
  if (!name || !*name) return 0;
  return virtualKeyForKeyName(name);
}

int scancodeCount() { return SDL_NUM_SCANCODES; }

}  // namespace plat
