#pragma once
// Weather turned into damage: while it rains lightning strikes a few buildings one after another,
// while it snows (and in every rain after the first snow) meteors fall instead. A spell's number
// of strikes comes from the balance's chances; a target must be intact, outside the fog and
// reachable from the barn, and the resource that repairs it must be obtainable. Every draw is
// the game generator's, in a fixed order, so that a recording replays exactly.
#include "engine/sys/types.h"
#include "game/core/events/observer.h"
#include "game/core/util/geometry.h"
#include "game/core/util/small_vector.h"
#include "game/core/util/timer_counter.h"

namespace Map {
class cObject;
}

namespace Game {

// What starts the object made for a strike: the bolt (target, target id, set on fire) or the
// meteor (target, set on fire, target id). Each answers false when the object is not of its
// class; the object is then destroyed. An unset starter starts nothing.
struct cStrikeStarters {
  bool (*strike)(Map::cObject& bolt, Point target, i32 targetId, bool setOnFire) = nullptr;
  bool (*launch)(Map::cObject& meteor, Point target, bool setOnFire, i32 targetId) = nullptr;
};
// The starters of the weather's bolt and meteor (thunder_fx.cpp).
cStrikeStarters WeatherStrikeStarters();

class cThunderController final : public cObserver {
public:
  static constexpr const char* kFxFile = "data/fx/fx.ini";
  static constexpr const char* kThunderSection = "Thunder";
  static constexpr const char* kMeteorSection = "Meteor";
  static constexpr i32 kCountSlots = 6;
  static constexpr i32 kPauseMinMs = 5000;
  static constexpr i32 kPauseMaxMs = 20000;
  static constexpr i32 kTestPeriodMs = 5000;
  static constexpr Point kTestTarget{500, 500};

  // Counts 1 to 5 (then 0) with the balance's five chances (then 0).
  explicit cThunderController(const i32 (&chances)[5]);
  cThunderController(const cThunderController&) = delete;
  cThunderController& operator=(const cThunderController&) = delete;

  // Events 1, 35 to 38, 40 and 42; every other id is ignored.
  void OnEvent(const cGameEvent& event) override;
  // Once per model step, after the workers controller.
  void Update(i32 dt);

  // One draw v of 1..100: the count of the first slot whose running sum of chances exceeds v, else 0.
  i32 DrawStrikeCount();
  // The building to strike next, its point and whether it is set on fire; -1 for none.
  i32 ChooseTarget(Point& at, bool& setOnFire);
  bool CanStrike(Map::cObject& object) const;
  // An intact producer of the resource outside the fog and reachable from the barn (the school,
  // factory, hospital and barn left out).
  bool HasSupply(i32 resource) const;
  void StrikeThunder(Point at, i32 targetId, bool setOnFire);
  void LaunchMeteor(Point at, i32 targetId, bool setOnFire);

  bool meteorMode = false;
  i32 strikesMax = 0;
  i32 strikes = 0;
  i32 strikeCounts[kCountSlots] = {1, 2, 3, 4, 5, 0};
  i32 strikeChances[kCountSlots] = {};
  cSmallVector<u32, 10> struck;
  cTimerCounter strikeTimer{0, 0, kTimerFinished};
  cTimerCounter testTimer{0, 0, kTimerFinished};
  cStrikeStarters starters = WeatherStrikeStarters();

private:
  void StartStrikes();
  void StartTestTimer();
  // The next strike of the spell, or a new wait when no building qualifies.
  void StrikeNext();
  void Strike(Point at, i32 targetId, bool setOnFire);
  // The object of the section started by the starter and put on the level map; anything else
  // made is destroyed, noted once per section.
  void StartFx(const char* section, bool meteor, Point at, i32 targetId, bool setOnFire);
  void OnLightningHit(const cGameEvent& event);
  void OnMeteorImpact(const cGameEvent& event);
};

// The level's controller: null outside a level.
extern cThunderController* gThunderController;
// Load stage 1: a new controller with the balance's chances.
void CreateThunderController(const i32 (&chances)[5]);
// Unsubscribed from the level's dispatcher and deleted.
void DeleteThunderController();

}  // namespace Game
