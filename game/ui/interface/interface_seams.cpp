#include "game/ui/interface/interface_seams.h"

namespace Interface {

UIWnd* CreateLevelStatistics() { return nullptr; }
bool FillLevelStatistics(UIWnd*, i32, const wchar16*, const cLevelResult&) { return false; }
UIWnd* CreateAchievementInterface() { return nullptr; }
UIWnd* CreateGameMenu() { return nullptr; }
UIWnd* CreateQuestWindow() { return nullptr; }
bool SetQuestContent(UIWnd*, i32) { return false; }
void ClearKeyQuestFlags() {}

}  // namespace Interface
