#pragma once
// The profile version check run before a player's profile is loaded or saved.
#include "engine/sys/types.h"

// False for an empty or unselectable name. A stored version other than 0 discards the player's
// stored profile; the version key is then set to 0.
bool CheckProfileVersion(const char* name);
