#pragma once
// The files of a level's folder: "data/maps/<n>/" for the game's levels, "dataTest/maps/<n>/"
// for test levels (100 and up), except the ambient sounds, always under "data/maps/<n>/".
// Each call builds its own text, so both threads may use them.
#include "engine/sys/types.h"
#include "game/core/util/fixed_string.h"

using cLevelPath = cFixedString<256>;

constexpr i32 kFirstTestLevel = 100;

// The folder itself, with its trailing "/".
cLevelPath GetLevelFolderPath(i32 level);
cLevelPath GetLevelTestIniPath(i32 level);
// map.bin, or map.ini when binary is false.
cLevelPath GetLevelMapPath(i32 level, bool binary);
cLevelPath GetLevelBalancePath(i32 level);
cLevelPath GetLevelTaskPath(i32 level);
cLevelPath GetLevelSoundsPath(i32 level);
