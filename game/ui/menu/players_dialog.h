#pragma once
// The players: eight slots "Player1".."Player8" for the list's names, the selected one green.
// "SelectPlayer" makes the selected player current and saves the list; "Create" opens the name
// dialog (a warning with eight players), "Delete" the question (a warning for the current
// player). Sub-dialogs are hosted here as the main menu hosts this one. Reports of the slots,
// "SelectPlayer", "Cancel" and "EditPlayerOK" go on to the host.
#include "game/core/players/player_list_name.h"
#include "game/ui/menu/dialog.h"
#include "game/ui/menu/dialog_host.h"

class cPlayerList;

namespace Menu {

constexpr const char* kPlayersFile = "data/menu/players.ini";

class UIPlayersMenu : public UIDialog {
public:
  enum SubDialog { kNoQuestion = 0, kDeleteQuestion = 1 };

  explicit UIPlayersMenu(cPlayerList* players);

  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnKeyUp(u32 key, u32 data) override;
  int OnChar(u32 character, u32 data) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  int Draw() override;

  // The slots from the list, the selected one green.
  void Refresh();
  bool HasSubDialog() const { return sub.IsOpen(); }
  UIDialog* SubDialog() const { return sub.Dialog(); }

  cPlayerList* list;  // not owned
  cPlayerName selected;
  i32 subKind = kNoQuestion;

private:
  void OpenSub(UIDialog* dialog);
  void DeleteSelected();
  // The slot of a list index: "Player" + (index + 1).
  UIWnd* Slot(i32 index);

  cDialogHost sub;
};

UIPlayersMenu* CreatePlayersDialog(cPlayerList* list);

}  // namespace Menu
