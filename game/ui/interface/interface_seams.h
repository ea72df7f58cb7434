#pragma once
// The in-level windows built apart from the interface root: the level statistics, the
// achievement pads, the game menu and the quest window with its contents; the root keeps their
// places in its child order.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"

class UIWnd;
struct cLevelResult;

namespace Game {
struct cAchievement;
}

namespace Interface {

// The statistics window of a level's end ("Statistics").
UIWnd* CreateLevelStatistics();
// Fills the statistics window; false when the window is no statistics window.
bool FillLevelStatistics(UIWnd* window, i32 level, const wchar16* playerName, const cLevelResult& result);
// The holder of the achievement pads, from section "Main" of "data/interface/achievementsInterface.ini".
UIWnd* CreateAchievementInterface();
// The root's achievement pads fly the medal in from the point with the text; nothing without them.
void ShowAchievement(const Game::cAchievement& medal, const wchar16* text, Point at);
// The in-level game menu ("GameMenu").
UIWnd* CreateGameMenu();
// The quest window ("QuestWnd") from section "Main" of "data/interface/questWnd.ini".
UIWnd* CreateQuestWindow();
// The quest window takes the content of a quest type; false when it cannot.
bool SetQuestContent(UIWnd* questWindow, i32 questType);
// The three key-quest flags, cleared for a new level.
void ClearKeyQuestFlags();

}  // namespace Interface
