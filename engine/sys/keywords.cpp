/*
 * Slides typed characters through a fixed buffer and compares its tail with a table of words, each
 * tied to an action. sysTypeChar has to store a character before sysRunTypedKeyword can match it.
 * A match does not empty the buffer, so a second run without a new character repeats the action.
 */
#include "engine/sys/keywords.h"

#include <ucontext.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "engine/sys/crash.h"
#include "engine/sys/str.h"
#include "engine/sys/subsystems.h"
#include "engine/sys/sys.h"
#include "engine/sys/sys_main.h"
#include "platform/crash.h"

namespace {

constexpr int kTypedSize = 31;
char g_typed[kTypedSize + 1] = {};

void toggleBoundsAndEditMode() {
  sysCallToggleWidgetEditMode();
  sysCallToggleWidgetBounds();
}

void toggleSystemCursor() { sysShowCursor(sysShell().systemCursor ? 0 : 1); }

// A dump of this moment, then the end, as after a crash the handler dumped.
[[noreturn]] void dumpAndEnd() {
  ucontext_t now;
  getcontext(&now);
  plat::CrashInfo info{0, 0, nullptr, &now};
  crashWriteDump(&info);
  // _exit skips exit handlers and static destructors, so no shutdown code runs after the dump.
  _exit(kSysDumpKeywordExitCode);
}

struct Keyword {
  const char* word;
  void (*action)();
};

constexpr Keyword kKeywords[] = {
    {"vexoplar", sysCallGrDBGOut},
    {"murkelfin", sysCallSndDBGOut},
    {"quarnivest", nullptr},
    {"zeptral", sysCallToggleWidgetBounds},
    {"morvax", toggleBoundsAndEditMode},
    {"plinketoda", toggleSystemCursor},
    {"brumfaled", dumpAndEnd},
};

}  // namespace

void sysTypeChar(u32 character) {
  std::memmove(g_typed, g_typed + 1, kTypedSize - 1);
  g_typed[kTypedSize - 1] = static_cast<char>(character & 0xFF);
  g_typed[kTypedSize] = 0;
}

bool sysIsTyped(const char* keyword) {
  if (!keyword || !*keyword) return false;
  size_t n = std::strlen(keyword);
  // A longer word would put tail before the start of the buffer; a word of 6 letters starts at
  // index 25.
  if (n > static_cast<size_t>(kTypedSize)) return false;
  const char* tail = g_typed + kTypedSize - n;
  for (size_t i = 0; i < n; ++i)
    if (strLowerAscii(tail[i]) != strLowerAscii(keyword[i])) return false;
  return true;
}

void sysClearTyped() { std::memset(g_typed, 0, sizeof g_typed); }

bool sysRunTypedKeyword() {
  for (const Keyword& k : kKeywords) {
    if (!sysIsTyped(k.word)) continue;
    // A word with a null action still counts as typed and ends the search.
    if (k.action) k.action();
    return true;
  }
  return false;
}
