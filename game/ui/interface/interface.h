#pragma once
// The root of the in-level interface, made once at start-up and lent to each level's view: it
// owns the resource bar, the task list, the clock, the message line, the build menu and the
// other modal windows with the dimmer behind them; it claims the points that belong to it, keeps
// the flags the view reads to pause the level and route input, and passes the level's events to
// the resource bar and the task list.
#include <vector>

#include "engine/ui/ui_wnd.h"
#include "game/core/events/observer.h"

struct cLevelResult;

namespace Interface {

class UIBuildBuildingWnd;
class UIGameTimeInterface;
class UIQuestWnd;
class UITaskInterface;

class UIInterface : public UIWnd, public Game::cObserver {
public:
  static constexpr const char* kMainFile = "data/interface/main.ini";

  // The window, then its children in their fixed order (from the top down: statistics,
  // achievement pads, game menu, build menu, quest window, resource bar, dimmer, task list,
  // clock, message line, menu button, edges).
  void LoadFromIni(const char* file, const char* section) override;
  // While the statistics are shown they take every key, wherever the pointer is.
  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  // While modal or in the game menu the move is taken (1).
  int OnMouseMove(u32 buttons, u32 position) override;
  int OnCommand(UIWnd* sender) override;
  // A quest request that waited opens once the quest window has closed.
  int Update(int dt) override;
  // The whole screen while modal or in the game menu; else the build menu (while shown), the
  // menu button, the clock, the resource bar or the task list; false when one of them is missing.
  bool HitTest(int px, int py) override;
  // The resource bar and the task list first; the message line hides when the level starts.
  void OnEvent(const cGameEvent& event) override;

  // Opens the quest window with the type's content; while it is open the request waits (at most
  // kMaxPendingQuests, in order) and opens when the window closes.
  void ShowQuest(i32 questType);
  static constexpr size_t kMaxPendingQuests = 8;
  void OpenGameMenu();
  void SetModal(bool on);
  void ShowBuildMenu(bool show);
  void ShowStatistics(i32 level, const wchar16* playerName, const cLevelResult& result);

  // The dimmer on or off.
  void Dim(bool on);
  void SaveCursor();
  void RestoreCursor();

  UIBuildBuildingWnd* BuildMenu();
  UITaskInterface* TaskList();
  UIGameTimeInterface* Clock();
  // True while the level waits for the interface: a modal window or the game menu.
  bool Paused() const { return modal || gameMenuOpen; }

  bool modal = false;
  bool gameMenuOpen = false;
  bool statisticsShown = false;
  UIWnd* achievementInterface = nullptr;
  std::vector<i32> pendingQuests;

private:
  void AddHidden(UIWnd* window);
  void OpenQuest(UIQuestWnd& quest, i32 questType);
  void LoadPanel(UIWnd* panel, const char* file, const char* section, const char* ownFile, const char* ownSection);
};

// The program's root, or null outside its lifetime.
UIInterface* GetInterface();

}  // namespace Interface
