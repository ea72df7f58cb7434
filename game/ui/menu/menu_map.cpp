#include "game/ui/menu/menu_map.h"

#include "game/core/util/object_type_keys.h"
#include "game/map/buildings/menu_building.h"
#include "game/map/core/map.h"

namespace Menu {

namespace {

// Seam for the menu-map workers ("menuPerson"): until their class lands the type table makes
// none, so there is no worker to give a map, a finder or a disabled flag.
void GiveMenuPersonItsWalk(Map::cObject*, cMap*, cPathFinder*) {}
// The worker's own "level" against the value; false while no worker class exists.
bool ApplyLevelToMenuPerson(Map::cObject*, i32) { return false; }

}  // namespace

void UIMapForMainMenu::LoadFromIni(const char* file, const char* section) {
  UIWnd::LoadFromIni(file, section);
  SetSectionName("MenuMap");
}

void UIMapForMainMenu::SetMap(cMap* m, cPathFinder* finder) {
  if (m == nullptr || finder == nullptr) return;
  map = m;
  for (i32 i = 0; i < map->Count(); ++i) {
    Map::cObject* object = map->At(i);
    if (object != nullptr && object->typeKey == ObjectTypeKey::menuPerson) GiveMenuPersonItsWalk(object, map, finder);
  }
  map->SetActive(true);
}

void UIMapForMainMenu::ApplyLevel(i32 level) {
  if (map == nullptr) return;
  for (i32 i = 0; i < map->Count(); ++i) {
    Map::cObject* object = map->At(i);
    if (object == nullptr) continue;
    if (object->typeKey == ObjectTypeKey::menuBuilding) {
      if (auto* building = dynamic_cast<Map::cBuildingForMenuMap*>(object)) building->SetHidden(building->level > level);
    } else if (object->typeKey == ObjectTypeKey::menuPerson) {
      ApplyLevelToMenuPerson(object, level);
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
