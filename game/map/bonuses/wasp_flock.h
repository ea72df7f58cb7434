#pragma once
// A swarm of up to 30 wasps buzzing inside the flock's bound box; cleared by a worker, the wasps
// fly outward and fade within 500 ms, then the flock leaves the map. Their moves draw the game
// generator (model steps only), so a playback repeats them.
#include "engine/sys/types.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/geometry.h"
#include "game/map/bonuses/bonus.h"

namespace Map {

class cWaspFlock : public cBonus {
public:
  static constexpr i32 kMaxWasps = 30;
  static constexpr i32 kScatterMs = 500;
  static constexpr f32 kEscapeSpeed = 2.0f;

  // The bonus's block, then the amount (i32).
  bool LoadBinary(cBinaryStream& stream) override;
  // The bonus's keys, then "amount".
  bool LoadIni(const char* file, const char* section) override;
  // The wasps buzz (two draws of the game generator each), or fly off while scattering.
  void UpdateAnimation(i32 dt) override;
  // The bonus's, then the scatter's fade; killed at its end. Never asks for removal itself.
  bool Update(i32 dt) override;
  // Each wasp at the flock's point plus its offset, then the signs.
  void Draw(const cMapDrawContext* context) override;
  // The wasps placed at random in the box (60 draws), then the bonus's.
  void PostLoadInit() override;
  void SaveBinary(cBinaryStream& stream) override;
  void SaveIni(const char* file) override;
  // Each wasp flies away from the centre at 2 px a step; the flock stays until the fade ends.
  bool OnCollected() override;

  // The wasps shown: the amount within 0..30.
  i32 Shown() const;
  bool Scattering() const { return !scatterRamp.timer.Has(kTimerFinished); }

  i32 amount = 0;
  FloatPoint offsets[kMaxWasps]{};
  FloatPoint velocities[kMaxWasps]{};
  cFloatRamp scatterRamp{{0, 0, kTimerFinished}};

private:
  void PlaceWasps();
};

}  // namespace Map
