/*
 * Maps a quest type to a newly allocated, fully loaded content object and a frame style. Several
 * types share a class and differ only in their ini file or a setting made before loading. The key
 * types also record themselves in KeysFound, which outlives the single dialogs so that each new
 * one can show the earlier keys.
 */
#include "game/ui/quest/quest_factory.h"

#include <algorithm>
#include <new>

#include "game/ui/quest/baloon_quest.h"
#include "game/ui/quest/key_quest.h"
#include "game/ui/quest/map_quest.h"
#include "game/ui/quest/scene_quest.h"

namespace QuestGui {

bool KeysFound[3] = {};

void ClearKeysFound() { std::fill(KeysFound, KeysFound + 3, false); }

namespace {

constexpr const char* kMain = "Main";

template <class T>
T* Make() {
  return new (std::nothrow) T;
}

}  // namespace

UIQuestContent* CreateQuestContent(i32 questType, i32 x, i32 y, i32& style) {
  // Set first, so an unknown type or a failed allocation returns null with style 0.
  style = 0;
  switch (questType) {
    case 1:
    case 2: {
      auto* map = Make<UIMapQuest>();
      if (map == nullptr) return nullptr;
      // The map's loader leaves the position alone, so it has to be given here; the values are
      // narrowed to 16 bits.
      map->x = i16(x);
      map->y = i16(y);
      map->SetVariant(questType == 1 ? 0 : 1);
      map->LoadFromIni("data/quest/map.ini", kMain);
      return map;
    }
    case 4: {
      auto* pick = Make<UIHarvestOptionQuest>();
      if (pick == nullptr) return nullptr;
      pick->LoadFromIni("data/quest/pick.ini", kMain);
      style = 2;
      return pick;
    }
    case 7:
    case 9: {
      auto* scheme = Make<UIBaloon>();
      if (scheme == nullptr) return nullptr;
      scheme->LoadFromIni(questType == 7 ? "data/quest/baloon.ini" : "data/quest/sledge.ini", kMain);
      return scheme;
    }
    case 10:
    case 11:
    case 12: {
      auto* key = Make<UIKey>();
      if (key == nullptr) return nullptr;
      // Set before SetKey, which copies the flags. Type 11 sets flag 1 and so shows "Key2". A
      // failed allocation returns above and leaves the flag unset.
      KeysFound[questType - 10] = true;
      key->SetKey(questType - 10);
      key->LoadFromIni("data/quest/key.ini", kMain);
      return key;
    }
    case 3:
    case 5: {
      auto* shaman = Make<UIShamanQuest1>();
      if (shaman == nullptr) return nullptr;
      shaman->LoadFromIni(questType == 3 ? "data/quest/shaman1.ini" : "data/quest/shaman2.ini", kMain);
      style = 1;
      return shaman;
    }
    case 6: {
      auto* snake = Make<UISnakeQuest>();
      if (snake == nullptr) return nullptr;
      snake->LoadFromIni("data/quest/snake.ini", kMain);
      style = 1;
      return snake;
    }
    case 8:
    case 13:
    case 14: {
      auto* school = Make<UISchool>();
      if (school == nullptr) return nullptr;
      // The three school types play the same scene with the same steps; only the file differs.
      const char* file = questType == 8 ? "data/quest/school.ini"
                         : questType == 13 ? "data/quest/school2.ini" : "data/quest/school3.ini";
      school->LoadFromIni(file, kMain);
      style = 1;
      return school;
    }
    default: return nullptr;
  }
}

}  // namespace QuestGui
