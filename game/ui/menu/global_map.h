#pragma once
// The global map: the thirty level totems of the world map lit by the player's progress, the
// focus marker under the current level, a box with the level's number, time and score while the
// pointer is on an open totem, and the Play, Menu and Book buttons on a layer of their own. A
// click on an open totem makes its level the current one.
#include "engine/ui/ui_wnd.h"
#include "game/core/util/float_ramp.h"

namespace Map {
class cTotemForWorldMap;
}

namespace Menu {

constexpr const char* kGlobalMapFile = "data/menu/globalMap.ini";
constexpr const char* kTotemInfoFile = "data/menu/globalTotemInfo.ini";

// The buttons' layer.
class UIGlobalMapInterface : public UIWnd {
public:
  void LoadFromIni(const char* file, const char* section) override;
  int OnMouseMove(u32 buttons, u32 position) override;
};

class UIGlobalMapTotemInfo : public UIWnd {
public:
  static constexpr i32 kFadeMs = 500;

  UIGlobalMapTotemInfo();
  void LoadFromIni(const char* file, const char* section) override;
  int Update(int dt) override;
  int Draw() override;

  // The values; the box moved to (x, y) and fading in from 0.
  void Show(i32 level, i32 score, i32 time, i32 x, i32 y);
  void StartHiding();

  i32 levelNumber = 0;
  i32 score = 0;
  i32 seconds = 0;
  cFloatRamp fade;
};

class UIGlobalMap : public UIWnd {
public:
  static constexpr i32 kInfoGap = 50;     // pixels between the box and the totem
  static constexpr i32 kMarkerBelow = 10;  // pixels between the totem and the marker

  void LoadFromIni(const char* file, const char* section) override;
  int OnKeyDown(u32 key, u32 data) override;
  int OnMouseMove(u32 buttons, u32 position) override;
  int OnCommand(UIWnd* sender) override;
  int Update(int dt) override;
  int Draw() override;

  // Lit states and hidden flags from the profile, the marker under the current level.
  void PlaceTotems();
  void ShowTotemInfo(Map::cTotemForWorldMap* totem);

  Map::cTotemForWorldMap* infoTotem = nullptr;  // not owned
  UIGlobalMapTotemInfo* infoBox = nullptr;      // a child
};

UIGlobalMap* CreateGlobalMapScreen();
UIGlobalMapTotemInfo* CreateTotemInfo();

}  // namespace Menu
