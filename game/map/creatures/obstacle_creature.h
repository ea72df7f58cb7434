#pragma once
// An animal standing in the way: a bonus that a worker collects, drawn as a simple creature that
// alternates idle and action animations. Its obstacle rectangle blocks the path grid until it is
// collected and removed.
#include "engine/sys/types.h"
#include "game/map/bonuses/bonus.h"
#include "game/map/creatures/simple_creature.h"

namespace Map {

class cObstacleCreature : public cBonus {
public:
  cObstacleCreature() = default;

  // The bonus's block, then the body's six values and animation block.
  bool LoadBinary(cBinaryStream& stream) override;
  // The bonus's keys, then the body's from the same section.
  bool LoadIni(const char* file, const char* section) override;
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override { return cBonus::Update(dt); }
  // The body at the rounded position, then the signs; the bonus's own slots are not drawn.
  void Draw(const cMapDrawContext* context) override;
  void SetHighlight(bool on) override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;

  cSimpleCreature body;
};

}  // namespace Map
