/*
 * Shows a world map with its buttons and turns the player's profile into the state of the totems.
 * PlaceTotems writes the progress into the map's objects, at loading and again after a click has
 * changed the current level. A mouse move picks the object under the pointer, opens the info box
 * for an open totem and starts hiding it once the pointer has left. infoTotem remembers whose
 * values the box shows, which keeps repeated moves over one totem from restarting its fade.
 */
#include "game/ui/menu/global_map.h"

#include <cmath>
#include <new>

#include "game/core/players/player_list.h"
#include "game/core/util/app_text.h"
#include "game/core/util/menu_flow.h"
#include "game/core/util/object_type_keys.h"
#include "game/core/util/round_int.h"
#include "game/map/core/map.h"
#include "game/map/core/map_globals.h"
#include "game/map/totems/world_totem.h"
#include "game/ui/widgets/alpha_byte.h"
#include "game/ui/widgets/focus_under_pointer.h"
#include "game/ui/widgets/layout.h"

namespace Menu {

namespace {

// Gives null for a null object or one of another type, so the result of a pick can be passed in
// unchecked.
Map::cTotemForWorldMap* asTotem(Map::cObject* object) {
  if (object == nullptr || object->typeKey != ObjectTypeKey::globalTotem) return nullptr;
  return dynamic_cast<Map::cTotemForWorldMap*>(object);
}

// x is in the low 16 bits and y in the high ones. The step through i16 keeps the sign: 0xFFF60014
// gives (20, -10).
Point pointerOf(u32 data) { return {i32(i16(data & 0xFFFF)), i32(i16(data >> 16))}; }

Map::cObject* pickAt(u32 data) {
  constexpr u32 kVisibleAndOperable = 3;
  return gWorldMap != nullptr ? gWorldMap->Pick(pointerOf(data), kVisibleAndOperable) : nullptr;
}

}  // namespace

void UIGlobalMapInterface::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  for (const char* child : {"Menu", "Play", "Book", "MenuCorner", "BookCorner", "LeftEdge", "RightEdge", "UpEdge", "DownEdge"})
    CreateLayoutChild(this, file, child, true);
}

int UIGlobalMapInterface::OnMouseMove(u32 buttons, u32 position) {
  return Core::FocusUnderPointer(*this, buttons, position);
}

UIGlobalMapTotemInfo::UIGlobalMapTotemInfo() { fade.timer.flags = kTimerFinished; }

void UIGlobalMapTotemInfo::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  for (const char* child : {"Level", "LevelNum", "Time", "TimeNum", "Scores", "ScoresNum"})
    CreateLayoutChild(this, file, child, true);
  if (UIWnd* frame = CreateLayoutChild(this, file, "Frame", false)) {
    xs = frame->xs;
    ys = frame->ys;
  }
}

void UIGlobalMapTotemInfo::Show(i32 level, i32 points, i32 time, i32 px, i32 py) {
  levelNumber = level;
  score = points;
  seconds = time;
  fade.Set(kFadeMs, 0.0f, 255.0f);
  fade.timer.Set(kTimerHoldAtEnd, true);
  fade.Restart();
  // The children are moved by the same distance as the box, so this must be worked out before x
  // and y are overwritten. A box at (100, 80) shown at (400, 50) moves them by (300, -30).
  const i32 dx = px - x, dy = py - y;
  for (int i = 0; i < ChildCount(); ++i) Child(i)->Move(dx, dy);
  x = i16(px);
  y = i16(py);
  SetHidden(false);
}

// Only starts the fade; the box stays visible until Update finds it nearly transparent.
void UIGlobalMapTotemInfo::StartHiding() {
  fade.Set(kFadeMs, 255.0f, 0.0f);
  fade.timer.Set(kTimerHoldAtEnd, true);
  fade.Restart();
}

int UIGlobalMapTotemInfo::Update(int dt) {
  // The value tells the two fades apart: hiding runs down to 0 and falls below 10, while the one
  // from Show runs up to 255.
  if (fade.Advance(dt) && fade.current < 10.0f) SetHidden(true);
  return UIWnd::Update(dt);
}

int UIGlobalMapTotemInfo::Draw() {
  if (IsHidden()) return 0;
  if (UIWnd* w = FindChildByName(this, "LevelNum")) w->SetTextF("%d", levelNumber);
  // Minutes and seconds with two digits each: 125 seconds give 02:05.
  if (UIWnd* w = FindChildByName(this, "TimeNum")) w->SetTextF("%02d:%02d", seconds / 60, seconds % 60);
  if (UIWnd* w = FindChildByName(this, "ScoresNum")) w->SetTextF("%d", score);
  const u8 alpha = fade.timer.Has(kTimerFinished) ? 255 : Core::AlphaByte(std::nearbyint(fade.current));
  SetColor(Core::WithAlpha(color & 0xFFFFFF, alpha));
  // Each child has a color of its own, so the alpha is set on every one; the mask keeps the lower
  // 24 bits.
  for (int i = 0; i < ChildCount(); ++i) Child(i)->SetColor(Core::WithAlpha(Child(i)->color & 0xFFFFFF, alpha));
  return UIWnd::Draw();
}

void UIGlobalMap::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  if (auto* layer = new (std::nothrow) UIGlobalMapInterface) {
    layer->LoadFromIni(file, section);
    // A null from AddChild means the layer was not taken, so it is deleted here.
    if (AddChild(layer) == nullptr) delete layer;
  }
  if (UIGlobalMapTotemInfo* box = CreateTotemInfo()) {
    box->SetHidden(true);
    if (AddChild(box) == nullptr) delete box;
    else infoBox = box;
  }
  PlaceTotems();
}

void UIGlobalMap::PlaceTotems() {
  if (gWorldMap == nullptr) return;
  const cPlayerProfile& profile = gPlayerList.Profile();
  Point marker{0, 0};
  for (i32 i = 0; i < gWorldMap->Count(); ++i) {
    Map::cTotemForWorldMap* totem = asTotem(gWorldMap->At(i));
    if (totem == nullptr) continue;
    const i32 level = totem->level;
    // With levelMax 5, the totems from 6 on are hidden with state 0, totem 5 gets state 1, and
    // those below get 3 for a perfect level or else 2. OnMouseMove relies on the 0 to ignore
    // closed totems.
    if (level > profile.levelMax) {
      totem->litState = 0;
      totem->SetHidden(true);
    } else if (level == profile.levelMax) {
      totem->SetLitState(1);
    } else {
      totem->SetLitState(profile.GetPerfect(level) ? 3 : 2);
    }
    totem->isCurrentLevel = level == profile.level ? 1 : 0;
    if (totem->isCurrentLevel != 0)
      marker = {RoundToInt(totem->position.x), RoundToInt(totem->position.y + kMarkerBelow)};
  }
  if (Map::cObject* focus = gWorldMap->FindObjectOfType("icon", "focusMarker")) {
    focus->SetPosition(marker);
    focus->SetHidden(false);
  }
}

int UIGlobalMap::OnKeyDown(u32 key, u32 data) {
  if (key == kUIKeyLeftButton && gWorldMap != nullptr) {
    Map::cTotemForWorldMap* totem = asTotem(pickAt(data));
    cPlayerProfile& profile = gPlayerList.Profile();
    if (totem != nullptr && totem->level <= profile.levelMax) {
      profile.SetCurrentLevel(totem->level);
      // Run again so that the marker and the isCurrentLevel flags follow the new level.
      PlaceTotems();
    }
  }
  return UIWnd::OnKeyDown(key, data);
}

int UIGlobalMap::OnMouseMove(u32 buttons, u32 position) {
  if (gWorldMap != nullptr) {
    const Point point = pointerOf(position);
    Map::cTotemForWorldMap* hovered = asTotem(pickAt(position));
    // A closed totem counts as nothing hovered, so the loop below takes the focus from it as from
    // the others.
    if (hovered != nullptr && hovered->litState == 0) hovered = nullptr;
    if (hovered != nullptr) {
      hovered->UpdateFocus(point);
      ShowTotemInfo(hovered);
    }
    for (i32 i = 0; i < gWorldMap->Count(); ++i) {
      Map::cObject* object = gWorldMap->At(i);
      if (object == nullptr || object == hovered) continue;
      if (object->Has(Map::ObjectFlags::Focused)) object->OnUnfocus(point);
      object->SetFlag(Map::ObjectFlags::Focused, false);
      // Reached only when the pointer has left the box's totem. On a direct move from one totem to
      // another, ShowTotemInfo has already changed infoTotem, so the old totem does not hide the
      // newly filled box.
      if (object == infoTotem) {
        infoTotem = nullptr;
        if (infoBox != nullptr) infoBox->StartHiding();
      }
    }
  }
  return Core::FocusUnderPointer(*this, buttons, position);
}

void UIGlobalMap::ShowTotemInfo(Map::cTotemForWorldMap* totem) {
  if (totem == infoTotem) return;
  infoTotem = totem;
  if (infoBox == nullptr || totem == nullptr) return;
  const cPlayerProfile& profile = gPlayerList.Profile();
  const i32 level = totem->level;
  // Centers the box over the totem with a gap below it. For a totem at (500, 400) and a box of 200
  // by 120, the corner is (400, 230).
  const i32 bx = RoundToInt(totem->position.x) - infoBox->xs / 2;
  const i32 by = RoundToInt(totem->position.y) - infoBox->ys - kInfoGap;
  infoBox->Show(level, profile.GetScore(level), profile.GetTime(level), bx, by);
}

int UIGlobalMap::OnCommand(UIWnd* sender) {
  if (IsWindowNamed(sender, "Menu")) {
    CallMenuFlow(GetMenuFlow().onGlobalMapMenu);
    return 1;
  }
  if (IsWindowNamed(sender, "Play")) {
    CallMenuFlow(GetMenuFlow().onGlobalMapPlay);
    return 1;
  }
  if (IsWindowNamed(sender, "Book")) {
    CallMenuFlow(GetMenuFlow().onGlobalMapBook);
    return 1;
  }
  return UIWnd::OnCommand(sender);
}

int UIGlobalMap::Update(int dt) {
  if (gWorldMap != nullptr) {
    gWorldMap->UpdateAnimations(dt);
    gWorldMap->BlockAllObstacles();
  }
  return UIWnd::Update(dt);
}

int UIGlobalMap::Draw() {
  // The map is drawn first, so that the buttons and the info box lie over it.
  if (gWorldMap != nullptr) gWorldMap->Draw();
  return UIWnd::Draw();
}

UIGlobalMap* CreateGlobalMapScreen() {
  auto* screen = new (std::nothrow) UIGlobalMap;
  if (screen) screen->LoadFromIni(kGlobalMapFile, "Main");
  return screen;
}

// The box comes back without a parent: the caller must add it to a window or delete it.
UIGlobalMapTotemInfo* CreateTotemInfo() {
  auto* box = new (std::nothrow) UIGlobalMapTotemInfo;
  if (box) box->LoadFromIni(kTotemInfoFile, "Main");
  return box;
}

}  // namespace Menu
