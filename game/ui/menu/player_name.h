#pragma once
// The new player's name: an edit field of at most eight characters that refuses the characters
// a name cannot hold; "EditPlayerOK" shows while the list would take the name, "Warning" while
// a name is typed that it would not (one taken, ignoring case). OK (or Enter while it is shown)
// adds the player, makes it current and closes; the close reports "EditPlayerOK".
#include "game/ui/menu/dialog.h"

class cPlayerList;

namespace Menu {

constexpr const char* kPlayerNameFile = "data/menu/playerName.ini";

// Whether a typed character may stand in a name: 32 to 255 less the 31 refused ones.
bool IsNameCharacter(u32 character);

class UIPlayerName : public UIDialog {
public:
  explicit UIPlayerName(cPlayerList* players) : list(players) {}

  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnChar(u32 character, u32 data) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;

  cPlayerList* list;  // not owned
};

UIPlayerName* CreatePlayerNameDialog(cPlayerList* list);

}  // namespace Menu
