#include "game/ui/interface/interface_seams.h"

#include "game/ui/menu/game_menu.h"

namespace Interface {

UIWnd* CreateLevelStatistics() { return nullptr; }
bool FillLevelStatistics(UIWnd*, i32, const wchar16*, const cLevelResult&) { return false; }
UIWnd* CreateAchievementInterface() { return nullptr; }
UIWnd* CreateGameMenu() { return Menu::CreateGameMenu(); }
UIWnd* CreateQuestWindow() { return nullptr; }
bool SetQuestContent(UIWnd*, i32) { return false; }
void ClearKeyQuestFlags() {}

}  // namespace Interface
