#include "engine/sys/crash.h"

#include <cstring>

#include "engine/sys/ini.h"
#include "platform/crash.h"

namespace {

constexpr size_t kFolderMax = 230;

// Set once by crashInit, read by the fault handler.
char g_path[kFolderMax + 64];
char g_version[32];
int g_depth = plat::kDumpWithData;
bool g_ready = false;

// game.ini's crash value: 0 (default) with data segments, 1 normal, 2 full memory, else normal.
int depthFor(int crash) {
  if (crash == 0) return plat::kDumpWithData;
  if (crash == 2) return plat::kDumpFull;
  return plat::kDumpNormal;
}

bool crashFilter(const plat::CrashInfo& info) { return crashWriteDump(&info); }

bool append(char* out, size_t size, const char* text) {
  size_t used = std::strlen(out);
  size_t length = std::strlen(text);
  if (used + length + 1 > size) return false;
  std::memcpy(out + used, text, length + 1);
  return true;
}

}  // namespace

// The dump writer is our own: nothing is loaded from libraryFolder.
int crashInit(const char* /*libraryFolder*/, const char* dumpFolder, const char* version) {
  g_depth = depthFor(iniGetInt("game.ini", "main", "crash", 0));
  version = version ? version : "";
  g_path[0] = 0;
  bool fits = std::strlen(version) < sizeof g_version;
  if (dumpFolder && *dumpFolder) {
    fits = fits && std::strlen(dumpFolder) <= kFolderMax && append(g_path, sizeof g_path, dumpFolder);
    fits = fits && append(g_path, sizeof g_path, "/");
  }
  fits = fits && append(g_path, sizeof g_path, "dump") && append(g_path, sizeof g_path, version) &&
         append(g_path, sizeof g_path, ".0.dmp");
  if (!fits) return 0;
  std::memcpy(g_version, version, std::strlen(version) + 1);
  g_ready = true;
  return plat::crashInstall(crashFilter) ? 1 : 0;
}

// Tries dump<version>.0.dmp, then .1 ... .9: each name is only ever created new.
bool crashWriteDump(const void* context) {
  if (!g_ready) return false;
  char path[sizeof g_path];
  std::memcpy(path, g_path, sizeof path);
  size_t digit = std::strlen(path) - 5;  // the character before ".dmp"
  int fd = -1;
  for (char c = '0'; c <= '9' && fd < 0; ++c) {
    path[digit] = c;
    fd = plat::crashCreateNew(path);
  }
  if (fd < 0) return false;
  plat::crashWriteReport(fd, static_cast<const plat::CrashInfo*>(context), g_depth, g_version);
  plat::crashClose(fd);
  return true;
}
