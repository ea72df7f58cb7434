#include "game/ui/interface/interface_seams.h"

#include <new>

#include "game/ui/interface/quest_wnd.h"
#include "game/ui/quest/quest_content.h"
#include "game/ui/quest/quest_factory.h"

namespace Interface {

UIWnd* CreateLevelStatistics() { return nullptr; }
bool FillLevelStatistics(UIWnd*, i32, const wchar16*, const cLevelResult&) { return false; }
UIWnd* CreateAchievementInterface() { return nullptr; }
UIWnd* CreateGameMenu() { return nullptr; }

UIWnd* CreateQuestWindow() {
  auto* window = new (std::nothrow) UIQuestWnd;
  if (window != nullptr) window->LoadFromIni(UIQuestWnd::kFile, "Main");
  return window;
}

bool SetQuestContent(UIWnd* questWindow, i32 questType) {
  auto* window = dynamic_cast<UIQuestWnd*>(questWindow);
  if (window == nullptr) return false;
  i32 style = 0;
  QuestGui::UIQuestContent* content = QuestGui::CreateQuestContent(questType, window->x, window->y, style);
  window->SetContent(content, style);
  return true;
}

void ClearKeyQuestFlags() { QuestGui::ClearKeysFound(); }

}  // namespace Interface
