#pragma once
// The content of each quest type and the frame style it is shown in; the key-quest flags.
#include "engine/sys/types.h"

namespace QuestGui {

class UIQuestContent;

// One flag per key quest (types 10, 11, 12): set when its quest opens, cleared for a new level.
extern bool KeysFound[3];
void ClearKeysFound();

// The content of a quest type (1..14) loaded from its file, or null; style is 0 first and then the
// type's frame style. x, y is the quest window's corner, where the map contents stand.
UIQuestContent* CreateQuestContent(i32 questType, i32 x, i32 y, i32& style);

}  // namespace QuestGui
