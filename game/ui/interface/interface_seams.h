#pragma once
// The in-level windows built apart from the interface root: the level statistics, the
// achievement pads, the game menu and the quest window with its contents. Each creator answers
// null, and each call does nothing, until the window's own code fills it in interface_seams.cpp;
// the root keeps their places in its child order.
#include "engine/sys/types.h"

class UIWnd;
struct cLevelResult;

namespace Interface {

// The statistics window of a level's end ("Statistics").
UIWnd* CreateLevelStatistics();
// Fills the statistics window; false when the window is no statistics window.
bool FillLevelStatistics(UIWnd* window, i32 level, const wchar16* playerName, const cLevelResult& result);
// The holder of the achievement pads.
UIWnd* CreateAchievementInterface();
// The in-level game menu ("GameMenu").
UIWnd* CreateGameMenu();
// The quest window ("QuestWnd") from section "Main" of "data/interface/questWnd.ini".
UIWnd* CreateQuestWindow();
// The quest window takes the content of a quest type; false when it cannot.
bool SetQuestContent(UIWnd* questWindow, i32 questType);
// The three key-quest flags, cleared for a new level.
void ClearKeyQuestFlags();

}  // namespace Interface
