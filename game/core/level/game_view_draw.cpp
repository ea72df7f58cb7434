// The level screen's drawing, its reactions to game events and the filling of the build window.
#include <cstdio>

#include "engine/gr/grprim.h"
#include "game/core/util/app_cursor.h"
#include "game/core/debug/debug_switches.h"
#include "game/core/economy/building_option.h"
#include "game/core/events/game_event.h"
#include "game/core/level/build_offers.h"
#include "game/core/level/game_model.h"
#include "game/core/level/game_view.h"
#include "game/core/events/level_hooks.h"
#include "game/core/level/level_map.h"
#include "game/core/players/player_list.h"
#include "game/map/buildings/building_place.h"
#include "game/map/core/map.h"
#include "game/map/paths/path_finder.h"

namespace Game {

namespace {

// Stands in for both pointer coordinates when there is no cursor; it lies far outside the 1024 x
// 768 view.
constexpr i32 kNoPointer = 10000;

void Call(void (*hook)()) {
  if (hook != nullptr) hook();
}

// The black box goes down first so that the white text stays readable over the map. The text needs
// at most 18 bytes of the 32: "Level:", eleven characters of number and the end mark.
void DrawLevelNumber(i32 level) {
  char text[32];
  std::snprintf(text, sizeof text, "Level:%d", level);
  grFillRect(190, 5, 270, 30, 0xFF000000);
  grDrawDebugText(200, 10, text, 0xFFFFFFFF);
}

}  // namespace

// Paints from back to front: map, effects, tips, the child windows, then the task flyers, which
// have to pass over the interface. The debug figures come last so that nothing covers them.
int cGameView::Draw() {
  cPathFinder* finder = LevelPathFinder();
  if (model != nullptr) {
    if (gLevelMap != nullptr) gLevelMap->Draw();
    if (DebugSwitchOn(DebugSwitch::Game_Map_Show_Path_Find_Grid) && finder != nullptr) {
      const bool pointer = gAppCursor != nullptr;
      finder->DrawGrid(pointer ? gAppCursor->x : kNoPointer, pointer ? gAppCursor->y : kNoPointer);
    }
    // Leaves with only the map and the path grid drawn. The test sits inside the model check, so
    // without a model the interface is drawn whatever the switch says.
    if (DebugSwitchOn(DebugSwitch::Game_Hide_Interface)) return 0;
  }
  const cLevelHooks& hooks = LevelHooks();
  Call(hooks.effects.draw);
  Call(hooks.tips.draw);
  UIWnd::Draw();
  Call(hooks.effects.drawTaskFlyers);
  if (DebugSwitchOn(DebugSwitch::Game_Map_Show_Path_Cache) && finder != nullptr) finder->DrawCacheStats();
  if (DebugSwitchOn(DebugSwitch::Game_Show_Level) && model != nullptr) DrawLevelNumber(model->levelNumber);
  return 0;
}

void cGameView::OnEvent(const cGameEvent& e) {
  const cLevelHooks& hooks = LevelHooks();
  // The tips see each event before the switch, including those the view itself ignores.
  if (hooks.tips.onEvent != nullptr) hooks.tips.onEvent(e);
  switch (e.id) {
    case EventTaskCompleted:
    case EventTaskProgress: StartFlyer(e); break;
    case EventAllTasksCompleted:
    case EventGameOver: UnfocusLevelObjects(Point{0, 0}); break;
    case EventQuestRequested:
      if (!InPlayback() && interfaceRoot != nullptr && hooks.ui.showQuest != nullptr) hooks.ui.showQuest(e.value);
      break;
    case EventTipClosed:
      // A nonzero first extra word turns the tips off in the player's profile, which StartLevel
      // reads before it shows tips for a level.
      if (e.extra[0] != 0) gPlayerList.Profile().tipsOn = 0;
      break;
    case EventBuildChoiceOpened: OnBuildPlaceEvent(e.objectId); break;
    default: break;
  }
}

// From the event's point towards the dot of the task (its id key in the value word).
void cGameView::StartFlyer(const cGameEvent& e) {
  const cLevelHooks& hooks = LevelHooks();
  // The flyer needs both hooks: one to find its goal, one to start it. A task without a dot gets
  // no flyer.
  if (hooks.ui.taskDotPoint == nullptr || hooks.effects.startTaskFlyer == nullptr) return;
  Point dot, anchor;
  if (!hooks.ui.taskDotPoint(u32(e.value), dot, anchor)) return;
  hooks.effects.startTaskFlyer(Point{e.x, e.y}, dot);
}

void cGameView::OnBuildPlaceEvent(i32 placeId) {
  const cLevelHooks& hooks = LevelHooks();
  // A missing map, an unknown id and an object of another class all give null here and end at the
  // same return. Past it gLevelMap is known to be set.
  auto* place = dynamic_cast<Map::cBuildingPlace*>(gLevelMap != nullptr ? gLevelMap->FindObject(placeId) : nullptr);
  if (place == nullptr) return;
  cBuildingOptionList sorted;
  SortBuildingOffers(place->options, sorted);
  if (interfaceRoot == nullptr || hooks.ui.fillBuildWindow == nullptr || !hooks.ui.fillBuildWindow(placeId, sorted))
    return;
  // In playback the window has been filled by now, but it stays closed and the map stays active.
  if (InPlayback()) return;
  Call(hooks.ui.showBuildMenu);
  gLevelMap->SetActive(false);
}

}  // namespace Game
