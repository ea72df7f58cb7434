/*
 * Selects the player, then checks and resets the stored version under that name.
 */
#include "game/core/players/profile_version.h"

#include "engine/sys/user.h"

namespace {
constexpr i32 kVersionLimit = 1048575;
}  // namespace

bool CheckProfileVersion(const char* name) {
  if (name == nullptr || name[0] == '\0' || !profSelectPlayer(name)) return false;
  i32 version = 0;
  profGetInt(name, "version", &version, -kVersionLimit, kVersionLimit, 0);
  if (version != 0) {
    profDeletePlayer(name);
    // The stored player was just deleted, so the name is selected again before the write.
    if (!profSelectPlayer(name)) return false;
  }
  profSetInt(name, "version", 0);
  return true;
}
