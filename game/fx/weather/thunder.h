#pragma once
// The carriers of a strike: a lightning bolt that falls to its target, pauses and reports the hit
// (EventLightningStrike 39, EventLightningHit 40), and a meteor that falls diagonally onto its
// target trailing "meteorFall" and bursts in "meteorBoom" (EventMeteorLaunched 41,
// EventMeteorImpact 42). Both remove themselves when done; the thunder controller makes them by
// the factory and calls Strike or Launch.
#include "engine/sys/types.h"
#include "game/core/util/geometry.h"
#include "game/core/util/timer_counter.h"
#include "game/map/core/map_object.h"

namespace FxManager {
class cMultiEffect;
class cSimpleEffect;
}  // namespace FxManager

namespace Fx {

class cThunder : public Map::cObject {
public:
  static constexpr i32 kLayer = 79;
  static constexpr i32 kFallMs = 500;  // from the top of the screen to its bottom
  static constexpr i32 kPauseMs = 250;
  static constexpr i32 kScreenH = 768;
  static constexpr i32 kTop = -200;
  static constexpr u32 kMode = 0x1F010204;

  cThunder();

  // The fall, then the pause; true (removed) once the hit is reported.
  bool Update(i32 dt) override;
  // Every frame of the bolt stretched from above the screen to the target, each with its own
  // flicker; the context's offset is not applied.
  void Draw(const cMapDrawContext* context) override;

  // Sends EventLightningStrike and starts "lightning" at the target when a level runs.
  void Strike(const Point& target, i32 targetId, u8 flag);

  i32 phase = 0;  // 0 falling, 1 hit pause
  Point target;
  i32 targetId = -1;
  u8 flag = 0;
  cTimerCounter timer{0, 0, kTimerFinished};
};

class cMeteor : public Map::cObject {
public:
  static constexpr f32 kStartY = -50.0f;
  static constexpr f64 kSlant = 0.86;
  static constexpr f32 kTrailOffset = 20.0f;

  cMeteor();

  // The base keys and "vel".
  bool LoadIni(const char* file, const char* section) override;
  // The base step, then the meteor's effects (the registry steps them too).
  void UpdateAnimation(i32 dt) override;
  // One step along the direction; true (removed) at the impact.
  bool Update(i32 dt) override;
  void Draw(const cMapDrawContext* context) override;

  // From 50 pixels above the screen, up and to the left of the target.
  void Launch(const Point& target, u8 flag, i32 targetId);

  i32 targetId = -1;
  u8 flag = 0;
  Point target;
  FloatPoint direction;
  f32 vel = 0.0f;
  FxManager::cMultiEffect* fall = nullptr;
  FxManager::cSimpleEffect* boom = nullptr;
};

}  // namespace Fx
