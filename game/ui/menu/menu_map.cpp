/*
 * Puts a game map behind the menu: SetMap attaches it and makes it active, ApplyLevel filters its
 * objects, and Update and Draw pass through to it. Until a map is attached those last three leave
 * it out, and the window acts as a plain one.
 */
#include "game/ui/menu/menu_map.h"

#include "game/core/util/object_type_keys.h"
#include "game/map/buildings/menu_building.h"
#include "game/map/core/map.h"
#include "game/map/workers/menu_person.h"

namespace Menu {

void UIMapForMainMenu::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  SetSectionName("MenuMap");
}

void UIMapForMainMenu::SetMap(cMap* m, cPathFinder* finder) {
  if (m == nullptr || finder == nullptr) return;
  map = m;
  Map::SetMenuMapForWorkers(*map, finder);
  map->SetActive(true);
}

void UIMapForMainMenu::ApplyLevel(i32 level) {
  if (map == nullptr) return;
  for (i32 i = 0; i < map->Count(); ++i) {
    Map::cObject* object = map->At(i);
    if (object == nullptr) continue;
    if (object->typeKey == ObjectTypeKey::menuBuilding) {
      // The flag is set either way, so a later call with another level corrects it: at level 10 a
      // building of level 10 shows and one of level 11 is hidden.
      if (auto* building = dynamic_cast<Map::cBuildingForMenuMap*>(object)) building->SetHidden(building->level > level);
    } else if (object->typeKey == ObjectTypeKey::menuPerson) {
      if (auto* worker = dynamic_cast<Map::cPersonForMenuMap*>(object)) worker->SetDisabled(worker->level > level);
    }
  }
}

int UIMapForMainMenu::Update(int dt) {
  if (map != nullptr) {
    map->UpdateAnimations(dt);
    map->Update(dt);
  }
  return UIWnd::Update(dt);
}

int UIMapForMainMenu::Draw() {
  UIWnd::Draw();
  if (map != nullptr) map->Draw();
  return 0;
}

}  // namespace Menu
