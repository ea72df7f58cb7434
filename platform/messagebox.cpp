#include "platform/messagebox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plat {

bool isHeadless() {
  const char* headless = std::getenv("HV_HEADLESS");
  if (headless && *headless && std::strcmp(headless, "0") != 0) return true;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && std::strcmp(driver, "dummy") == 0;
}

int messageBox(const char* text, const char* caption, unsigned /*flags*/) {
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  text = text ? text : "";
  caption = caption ? caption : "";
  if (!isHeadless() && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption, text, nullptr) == 0)
    return kMessageBoxOk;
  std::fprintf(stderr, "[message box] %s: %s\n", caption, text);
  return kMessageBoxPrinted;
}

}  // namespace plat
