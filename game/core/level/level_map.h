#pragma once
// What the level's rules ask of the level map: its step, the objects that commands and icons
// operate, the pointer focus and the fog. Every call does nothing (or answers no) while no
// level map exists.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

namespace Game {

class cObserver;

bool LevelMapExists();
// The objects' animations, then their update (objects that ask to leave are removed).
void UpdateLevelMap(i32 dt);
// The idle update of a won level.
void UpdateLevelMapIdle(i32 dt);

// A click on an object: false when it is missing (or, with visibleOnly, flagged as removed);
// otherwise its OnClick(true).
bool ClickLevelObject(i32 id, bool visibleOnly);
bool LevelObjectExists(i32 id);
// The building place builds the kind; the id to queue, or -1.
i32 BuildAtPlace(i32 placeId, u32 kindKey);
// The icon's parent handles the icon's command; true when its id is to be queued.
bool HandleIconCommand(i32 parentId, i32 iconId, bool commit);

// The pointer over an object (-1: none): it takes the focus, every other focused object loses it.
void HoverLevelObject(i32 id, Point at);
// Every focused object loses the focus.
void UnfocusLevelObjects(Point at);
// The point lies under the fog on a level with fog.
bool IsUnderFog(Point at);

// The program's fog as an observer of the level.
cObserver* LevelFogObserver();
// Shown on levels with fog, hidden on the others (the fog outlives each level).
void ShowLevelFog(bool on);
void SetLevelFogTotemsDone();
// The end waits for the walking fires: the fog exists and every totem is lit.
bool LevelFogAwaitsTotems();
// The distance the level's workers walked.
f32 LevelWalkedDistance();

}  // namespace Game
