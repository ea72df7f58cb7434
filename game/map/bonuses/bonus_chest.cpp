// The bonus chest's phases: appearing, ready, opening with the diamond drawn 300 ms in, the
// diamond shown alone, then its score reported.
#include "game/map/bonuses/bonus_chest.h"

#include <cmath>

#include "engine/sys/ini.h"
#include "game/core/anim/animation_manager.h"
#include "game/core/debug/file_notes.h"
#include "game/core/economy/score_bonus_spawner.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/random_lcg.h"
#include "game/map/core/spawn_bonus.h"

namespace Map {

// Keeps the index drawn in ChooseDiamond, at most 6, inside the table of score kinds.
static_assert(cBonusChest::kDiamondKinds < kScoreBonusKindCount);

void cBonusChest::StartPhase(u32 next, i32 ms) {
  phase = next;
  phaseTimer.period = ms;
  phaseTimer.Rewind();
}

void cBonusChest::PostLoadInit() {
  // The bonus's set-up comes first; the phase then takes its length from the appearing animation.
  // The chest becomes active again when Update sees that phase end.
  cBonus::PostLoadInit();
  StartPhase(PhaseAppearing, anims[kAppearSlot].Period());
  inactive = 1;
  HideHint();
}

// Reached from cBonus::Update when the collect is done and the chest's own score is 0. The base
// version is not called, since its Kill would remove the chest before it could open.
bool cBonusChest::OnCollected() {
  SetCurrentAnimation(kOpenSlot);
  inactive = 1;
  HideHint();
  StartPhase(PhaseOpening, anims[kOpenSlot].Period());
  // The reveal timer runs beside the phase timer, so the diamond can come while the opening still
  // plays.
  revealTimer.period = kRevealMs;
  revealTimer.Rewind();
  return true;
}

void cBonusChest::ChooseDiamond() {
  // Scales the random value to an index without a division: 20000 * 7 = 140000, and 140000 >> 15
  // is 4. Any value below 32768 gives 0 to 6.
  const char* section = kScoreBonusKinds[(RandomLcgNext() * kDiamondKinds) >> 15];
  const char* look = iniGetString(kBonusesFile, section, "anim0", "");
  if (const cAnimation* found = Core::AnimationManager().Get(look)) {
    diamond.Assign(*found);
    diamond.clock.Rewind();
    diamondScore = iniGetInt(kBonusesFile, section, "score", 0);
  } else {
    // The chest still goes through its remaining phases here and reports a score of 0.
    LogFileNoteOnce(kBonusesFile, section, "anim0", "no animation \"%s\": the bonus chest shows no diamond, score 0",
                    look);
  }
  alphaRamp.Set(kShowMs, 0.0f, 255.0f);
  alphaRamp.timer.Set(kTimerHoldAtEnd, true);
  alphaRamp.Restart();
  // The rise lasts for the rest of the opening plus the showing, so it ends when the chest leaves.
  // With an 800 ms opening and 20 ms steps the phase timer still stands at 280 here: 800 - 280 +
  // 500 = 1020 ms, of which Update takes 20 in this same step.
  riseRamp.Set(phaseTimer.period - phaseTimer.value + kShowMs, 0.0f, kRisePx);
  riseRamp.Restart();
}

void cBonusChest::PostScore() const {
  if (gEventDispatcher == nullptr) return;
  cGameEvent picked = EventAt(EventBonusScorePicked, RoundedPosition());
  picked.objectId = id;
  picked.type = typeKey;
  picked.value = diamondScore;
  SendGameEvent(picked);
}

bool cBonusChest::Update(i32 dt) {
  switch (phase) {
    case PhaseAppearing:
      if (phaseTimer.Update(dt)) {
        SetCurrentAnimation(kReadySlot);
        inactive = 0;
        // The phase is set directly because waiting for a worker has no length to time.
        phase = PhaseReady;
      }
      break;
    case PhaseOpening:
      // The reveal is polled before the phase timer, because ChooseDiamond works out the rise from
      // what is left of the opening.
      if (revealTimer.Update(dt)) ChooseDiamond();
      if (phaseTimer.Update(dt)) StartPhase(PhaseShowing, kShowMs);
      break;
    case PhaseShowing:
      if (phaseTimer.Update(dt)) {
        PostScore();
        Kill();
      }
      break;
    default:
      break;
  }
  alphaRamp.Advance(dt);
  riseRamp.Advance(dt);
  // The bonus's step comes last, so an opening started inside it gets its first time on the next
  // step, and a Kill made above shows in the returned flag.
  return cBonus::Update(dt);
}

void cBonusChest::UpdateAnimation(i32 dt) {
  // The diamond is not one of the chest's animation slots, so its clock is advanced and looped
  // here.
  if (diamond.clock.Update(dt) && diamond.Has(kAnimLoop)) diamond.clock.Rewind();
  cSubjectObject::UpdateAnimation(dt);
}

void cBonusChest::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  if (phase != PhaseShowing) cSubjectObject::Draw(context);
  // There is no sprite before the reveal, nor when the animation was not found.
  if (diamond.sprite == nullptr) return;
  const Point at = RoundedPosition();
  const Point delta = GetAnimDelta(i32(currentAnimation));
  // The rise is subtracted because y grows downwards: a ramp at 15.6 draws the diamond 16 pixels
  // higher.
  diamond.DrawScaledAlpha({at.x + context->offsetX + delta.x,
                           at.y + context->offsetY - i32(std::lround(riseRamp.current)) + delta.y},
                          i32(std::lround(alphaRamp.current)), 1.0f);
}

}  // namespace Map
