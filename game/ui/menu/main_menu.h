#pragma once
// The main menu: the greeting with the current player's name, Start, Options, Scores, Book,
// ChangePlayer and Exit over the living menu map of the player's progress. Its dialogs (exit
// question, players or first player's name, options, scores) and the achievements book are
// hosted: while one is open it alone gets the input, and the menu deletes it when it reports.
#include "game/ui/menu/dialog_host.h"
#include "game/ui/menu/menu_with_fade.h"

namespace Menu {

constexpr const char* kMainMenuFile = "data/menu/mainMenu.ini";
constexpr const char* kVersionFile = "data/version.ini";

class UIMainMenu : public Core::UIMenuWithFade {
public:
  enum DialogKind { kNone = 0, kExitQuestion = 1, kPlayers = 2, kOptions = 3, kScores = 4, kBook = 5 };

  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  int OnChar(u32 character, u32 data) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  int OnCommand(UIWnd* sender) override;
  // The open dialog first, then the children; a confirmed exit goes on to the flow.
  int Update(int dt) override;
  int Draw() override;

  // The player's name in "PlayerName", the greeting line centred on it, "Expert" for an expert.
  void ShowPlayerName();
  // The greeting and the map's level after a player was created.
  void OnPlayerChanged();

  i32 DialogKindOpen() const { return dialogs.IsOpen() ? dialogs.Number() : kNone; }
  UIWnd* OpenDialog() const;

  bool exitConfirmed = false;
  i32 greetingX = 0;
  i32 nameX = 0;

private:
  void Open(UIWnd* dialog, i32 kind);
  void CreateMenuMap();

  cDialogHost dialogs;
};

UIMainMenu* CreateMainMenuScreen();

}  // namespace Menu
