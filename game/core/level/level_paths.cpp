/*
 * Builds the paths of a level's files from a root folder, the level number and a file name. The
 * number picks the root, except for the sounds, and the text is returned by value, so callers
 * share no buffer.
 */
#include "game/core/level/level_paths.h"

namespace {

cLevelPath LevelFile(const char* root, i32 level, const char* file) {
  cLevelPath path;
  path.AppendFormat("%s/maps/%d/%s", root, level, file);
  return path;
}

// Level 99 lies under data/maps/99/, level 100 under dataTest/maps/100/.
const char* LevelRoot(i32 level) { return level >= kFirstTestLevel ? "dataTest" : "data"; }

}  // namespace

cLevelPath GetLevelFolderPath(i32 level) { return LevelFile(LevelRoot(level), level, ""); }

cLevelPath GetLevelTestIniPath(i32 level) { return LevelFile(LevelRoot(level), level, "test.ini"); }

cLevelPath GetLevelMapPath(i32 level, bool binary) {
  return LevelFile(LevelRoot(level), level, binary ? "map.bin" : "map.ini");
}

cLevelPath GetLevelBalancePath(i32 level) { return LevelFile(LevelRoot(level), level, "balance.ini"); }

cLevelPath GetLevelTaskPath(i32 level) { return LevelFile(LevelRoot(level), level, "task.ini"); }

cLevelPath GetLevelSoundsPath(i32 level) { return LevelFile("data", level, "sounds.ini"); }
