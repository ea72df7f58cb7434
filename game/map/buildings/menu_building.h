#pragma once
// A building picture on the global map of levels: shown once the player has reached its level,
// idling, and playing its worker animation while a menu-map worker visits it.
#include "engine/sys/types.h"
#include "game/core/anim/animation_set.h"
#include "game/map/core/map_object.h"

namespace Map {

class cBuildingForMenuMap : public cObject {
public:
  bool LoadBinary(cBinaryStream& stream) override;
  bool LoadIni(const char* file, const char* section) override;
  // The object's animation, then both sets; Idle again in the step the worker's play ends.
  void UpdateAnimation(i32 dt) override;
  // The running set's back layers, the object, its front layers.
  void Draw(const cMapDrawContext* context) override;
  // Plays Idle.
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  i32 episode = 0;
  i32 level = 0;
  cAnimationSet idleSet;
  cAnimationSet workSet;

private:
  // The script of "animScript" (episode 0 or less) or "animScript" followed by episode + 1.
  void LoadSets();
};

}  // namespace Map
