/*
 * Creates the separately built windows and hands them out as plain UIWnd pointers, so the root
 * needs no knowledge of their classes. Functions that later fill such a window cast it back and do
 * nothing if the type does not fit. Each window created here belongs to the caller.
 */
#include "game/ui/interface/interface_seams.h"

#include <new>

#include "game/ui/interface/achievement_pads.h"
#include "game/ui/interface/interface.h"
#include "game/ui/interface/level_statistics.h"
#include "game/ui/interface/quest_wnd.h"
#include "game/ui/menu/game_menu.h"
#include "game/ui/quest/quest_content.h"
#include "game/ui/quest/quest_factory.h"

namespace Interface {

UIWnd* CreateLevelStatistics() {
  auto* window = new (std::nothrow) UILevelStatistics;
  // A failed allocation skips the loading and returns null, which the root's AddHidden accepts.
  if (window != nullptr) window->LoadFromIni(UILevelStatistics::kFile, "Main");
  return window;
}

bool FillLevelStatistics(UIWnd* window, i32 level, const wchar16* playerName, const cLevelResult& result) {
  auto* statistics = dynamic_cast<UILevelStatistics*>(window);
  if (statistics == nullptr) return false;
  statistics->Fill(level, playerName, result);
  return true;
}
UIWnd* CreateAchievementInterface() {
  auto* holder = new (std::nothrow) UIAchievementInterface;
  if (holder != nullptr) holder->LoadFromIni(UIAchievementInterface::kFile, "Main");
  return holder;
}

void ShowAchievement(const Game::cAchievement& medal, const wchar16* text, Point at) {
  UIInterface* root = GetInterface();
  // The holder comes from the root's stored pointer rather than a lookup by name; that pointer is
  // null when the holder could not be added.
  auto* holder = root != nullptr ? dynamic_cast<UIAchievementInterface*>(root->achievementInterface) : nullptr;
  if (holder != nullptr) holder->ShowAchievement(medal, text, at);
}

UIWnd* CreateGameMenu() { return Menu::CreateGameMenu(); }

UIWnd* CreateQuestWindow() {
  auto* window = new (std::nothrow) UIQuestWnd;
  if (window != nullptr) window->LoadFromIni(UIQuestWnd::kFile, "Main");
  return window;
}

bool SetQuestContent(UIWnd* questWindow, i32 questType) {
  auto* window = dynamic_cast<UIQuestWnd*>(questWindow);
  if (window == nullptr) return false;
  i32 style = 0;
  // The content is created for the window's present position, so the window must already be
  // placed. True means that the window was a quest window, whatever the factory returned.
  QuestGui::UIQuestContent* content = QuestGui::CreateQuestContent(questType, window->x, window->y, style);
  window->SetContent(content, style);
  return true;
}

void ClearKeyQuestFlags() { QuestGui::ClearKeysFound(); }

}  // namespace Interface
