#pragma once
// A worker strolling on a menu map behind the main menu: it stands for a while, then picks one
// of the map's visible buildings at random, walks there slowly and stands, hides inside or
// makes the building play its work, and starts over. Shown once the player's progress reaches
// its level. Menu maps belong to no level, so every draw is the presentation generator's.
#include "engine/sys/types.h"
#include "game/core/util/timer_counter.h"
#include "game/map/workers/person.h"

class cMap;
class cPathFinder;

namespace Map {

enum MenuPersonMode : i32 { MenuPersonStand = 0, MenuPersonHide = 1, MenuPersonWork = 2 };

class cPersonForMenuMap : public cPerson {
public:
  static constexpr i32 kIdleMinMs = 2000;
  static constexpr i32 kIdleSpanMs = 13000;
  static constexpr i32 kWorkMinMs = 10000;
  static constexpr i32 kWorkMaxMs = 15000;
  static constexpr const char* kSkinSection = "Worker";
  static constexpr const char* kWorkState = "WorkerOperation";

  // Shown and pickable.
  cPersonForMenuMap();

  // The worker's subject keys, then "level".
  bool LoadIni(const char* file, const char* section) override;
  // The subject block, then the level.
  bool LoadBinary(cBinaryStream& stream) override;
  bool Update(i32 dt) override;
  // Starts standing.
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  // The episode before the object's animation block, then the skin.
  bool LoadAnimsBinary(cBinaryStream& stream) override;
  // "episode" in place of the object's animation keys, then the skin.
  bool LoadAnimsIni(const char* file, const char* section) override;
  void SaveAnimsBinary(cBinaryStream& stream) override;
  void SaveAnimsIni(const char* file, const char* section) override;

  // The menu map to walk on and its path finder (the main menu's, whenever it shows the map).
  void SetMenuMap(cMap* map, cPathFinder* finder);
  // A disabled worker (its level above the player's progress) is hidden and does not update.
  void SetDisabled(bool disabled);

  // A visible menu-map building whose work is not playing, drawn at random; -1 for none.
  i32 PickTarget();
  // Walks slowly to the object along the finder's path; nothing when there is no path.
  void WalkTo(i32 targetId);
  // Stands facing down for 2 to 15 s, shown.
  void StartIdle();
  // Hidden for 2 to 15 s.
  void HideInside();
  // The building plays its work for 10 to 15 s while the worker hides.
  void WorkInside(i32 targetId);

  i32 level = 0;
  i32 episode = 0;
  bool disabled = false;
  cMap* menuMap = nullptr;
  cPathFinder* finder = nullptr;
  i32 mode = MenuPersonStand;
  bool walkPending = false;
  cTimerCounter idleTimer{0, 0, kTimerFinished};

private:
  void LoadSkin();
  void RestartIdleTimer();
  // What the worker does at its stop.
  void ActOnStop();
};

// Gives every menu-map worker of the map the map and its finder.
void SetMenuMapForWorkers(cMap& map, cPathFinder* finder);

}  // namespace Map
