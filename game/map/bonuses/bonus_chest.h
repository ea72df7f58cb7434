#pragma once
// A chest worth score: it comes in, waits to be collected, opens and shows one diamond drawn at
// random from "data/bonus/bonuses.ini", which rises and fades in above it; then it reports the
// diamond's score and leaves the map.
#include "engine/sys/types.h"
#include "game/core/anim/animation.h"
#include "game/core/util/float_ramp.h"
#include "game/core/util/timer_counter.h"
#include "game/map/bonuses/bonus.h"

namespace Map {

class cBonusChest : public cBonus {
public:
  enum Phase : u32 { PhaseAppearing = 0, PhaseReady = 1, PhaseOpening = 2, PhaseShowing = 3 };
  static constexpr i32 kAppearSlot = 0;
  static constexpr i32 kReadySlot = 1;
  static constexpr i32 kOpenSlot = 2;
  static constexpr i32 kRevealMs = 300;
  static constexpr i32 kShowMs = 500;
  static constexpr f32 kRisePx = 30.0f;
  // The diamonds are the score spawner's first seven kinds.
  static constexpr i32 kDiamondKinds = 7;

  // The diamond's clock, then the subject object's animations.
  void UpdateAnimation(i32 dt) override;
  bool Update(i32 dt) override;
  // The chest except while the diamond is shown alone, then the diamond.
  void Draw(const cMapDrawContext* context) override;
  // The bonus's, then the appearing animation's length, inactive meanwhile.
  void PostLoadInit() override;
  // The chest costs nothing and shows no yield.
  bool CanPayOperation(cResourceVector& gain, cResourceVector& cost) override {
    return cSubjectObject::CanPayOperation(gain, cost);
  }
  // Opens: the diamond comes 300 ms in.
  bool OnCollected() override;

  // The diamond of index (r * 7) >> 15, r the game generator's next value; its ramps started.
  void ChooseDiamond();

  u32 phase = PhaseAppearing;
  cTimerCounter phaseTimer{0, 0, kTimerFinished};
  cAnimation diamond;
  i32 diamondScore = 0;
  cTimerCounter revealTimer{0, 0, kTimerFinished};
  cFloatRamp riseRamp{{0, 0, kTimerFinished}};
  cFloatRamp alphaRamp{{0, 0, kTimerFinished}};

private:
  void StartPhase(u32 next, i32 ms);
  void PostScore() const;
};

}  // namespace Map
