#pragma once
// The living map behind the main menu: one of the three menu maps, made active, its buildings
// and workers shown up to the player's level; it advances and draws the map under the menu.
#include "engine/ui/ui_wnd.h"

class cMap;
class cPathFinder;

namespace Menu {

class UIMapForMainMenu : public UIWnd {
public:
  UIMapForMainMenu() { SetSectionName("MenuMap"); }

  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  int Draw() override;

  // Nothing unless both are given: the map's workers get the map and the finder to walk on,
  // and the map becomes active.
  void SetMap(cMap* map, cPathFinder* finder);
  // Buildings and workers of a "level" above the value are hidden (a hidden worker stands).
  void ApplyLevel(i32 level);

  cMap* map = nullptr;  // not owned
};

}  // namespace Menu
