#include "game/core/level/level_map.h"

namespace Game {

i32 PrepareLevelMapFile(i32) { return 0; }
void StartLevelMapStep() {}
void LoadLevelMapStep(i32, i32) {}
void ReleaseLevelMapFile() {}
void EndLevelMapStep() {}
bool LevelMapExists() { return false; }
void UpdateLevelMap(i32) {}
void UpdateLevelMapIdle(i32) {}
bool ClickLevelObject(i32, bool) { return false; }
bool LevelObjectExists(i32) { return false; }
i32 BuildAtPlace(i32, u32) { return -1; }
bool HandleIconCommand(i32, i32, bool) { return false; }
void HoverLevelObject(i32, Point) {}
void UnfocusLevelObjects(Point) {}
bool IsUnderFog(Point) { return false; }
cObserver* LevelFogObserver() { return nullptr; }
void HideLevelFog() {}
void SetLevelFogTotemsDone() {}
bool LevelFogAwaitsTotems() { return false; }

}  // namespace Game
