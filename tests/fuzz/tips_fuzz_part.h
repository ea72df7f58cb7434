#pragma once
// The tips branch of the tips, sounds and achievements target: the bytes become
// data/tips/tips.ini; for each level with tips the box opens its tips through that level's
// events on a small map of tagged objects, is clicked inside and beside, has OK pressed with and
// without the tick box, is updated and drawn on the recording device, and is deleted.
#include <filesystem>
#include <string>

#include "engine/gr/gr.h"
#include "engine/sys/ini.h"
#include "engine/ui/ui_wnd.h"
#include "fuzz_support.h"
#include "game/core/economy/resource_store.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/events/game_event.h"
#include "game/core/level/tips.h"
#include "game/core/util/app_screen.h"
#include "game/core/util/app_text.h"
#include "game/core/util/name_hash.h"
#include "game/map/core/map.h"
#include "game/map/core/map_object.h"

namespace tipsfuzz {

// The game view's part: every event first to the box, including the box's own EventTipClosed.
class cRelay : public Game::cObserver {
public:
  explicit cRelay(Game::cTips& tips) : tips_(tips) {}
  void OnEvent(const cGameEvent& event) override { tips_.OnEvent(event); }

private:
  Game::cTips& tips_;
};

inline void AddTagged(cMap& map, const char* name, f32 x, f32 y) {
  auto* object = new Map::cObject();
  object->SetName(name);
  object->position = {x, y};
  object->boundXS = 30;
  map.AddObject(object);
}

inline void Send(cEventDispatcher& dispatcher, i32 id, u32 tag, i32 objectId) {
  cGameEvent event;
  InitGameEvent(event, id);
  event.tag = tag;
  event.objectId = objectId;
  event.type = HashString("upgradeLevel");
  dispatcher.Send(event);
}

// One level's run of the box.
inline void PlayLevel(i32 level, cEventDispatcher& dispatcher, cResourceStore& store) {
  Game::cTips tips;
  cRelay relay(tips);
  dispatcher.Subscribe(EventTipClosed, &relay);
  const i32 ids[] = {EventLevelBegun,      EventBonusResourcePicked, EventObjectRepaired, EventObjectRepaired,
                     EventBonusScorePicked, EventBonusPlaceEmptied,  EventProductionReady, EventResourceAdded,
                     EventLightningHit,    EventIconClicked,         EventObjectOrdered};
  const char* tags[] = {"Wood", "SawMill", "Wood3", "Upgrade", "BeeGarden1"};
  tips.level = level;
  i32 step = 0;
  for (i32 id : ids) {
    for (const char* tag : tags) {
      Send(dispatcher, id, HashString(tag), step % 4 + 1);
      store.Add(ResourceWood, 1, false, {});
      const i32 x = (step * 97) % 1024;
      const i32 y = (step * 61) % 768;
      tips.FocusAt(0, uiPoint(x, y));
      tips.OnKeyDown(1 + step % 2, uiPoint(x, y));
      tips.UIWnd::OnKeyUp(1, uiPoint(x, y));
      if (step % 7 == 3) {
        if (UIWnd* tick = FindChildByName(&tips, "Tips")) tick->focus = i8(step % 2);
        tips.OnCommand(FindChildByName(&tips, "OK"));
      }
      if (step % 5 == 0) tips.enabled = true;
      tips.Update(25);
      if (step % 3 == 0) {
        grBeginFrame();
        tips.Draw();
      }
      DeleteRetiredWindows();
      step += 1;
    }
  }
  dispatcher.Unsubscribe(&relay);
  tips.Close(false);
  DeleteRetiredWindows();
}

// Runs the box on the bytes as the tips file; in the target's folder.
inline void FuzzTipsFile(const u8* body, size_t size) {
  std::filesystem::create_directories("data/tips");
  fuzzsupport::writeFile(Game::cTips::kFile, body, size);
  iniFreeAll();
  cEventDispatcher dispatcher;
  cEventDispatcher* savedDispatcher = gEventDispatcher;
  gEventDispatcher = &dispatcher;
  cResourceStore store;
  gResourceStore = &store;
  cMap map;
  gLevelMap = &map;
  AddTagged(map, "Barn", 180, 460);
  AddTagged(map, "Wood", 600, 400);
  AddTagged(map, "SawMill", 480, 340);
  AddTagged(map, "BuildingPlace1", 900, 700);
  for (i32 level = 0; level <= 5; ++level) PlayLevel(level, dispatcher, store);
  gLevelMap = nullptr;
  gResourceStore = nullptr;
  gEventDispatcher = savedDispatcher;
  iniFreeAll();
}

}  // namespace tipsfuzz
