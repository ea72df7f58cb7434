/*
 * Runs the seal through its states: none, dropping, shaking, done. Start copies the end points
 * into the ramps, so they must be set beforehand; Advance moves the ramps and the shake timer, and
 * Draw only reads their current values.
 */
#include "game/ui/interface/statistics_seal.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/gr/gr_sprite.h"
#include "engine/snd/snd.h"
#include "game/core/util/random_lcg.h"
#include "game/ui/quest/quest_ramp.h"

namespace Interface {

namespace {

// Render mode bytes 2, 2, 1, 30, lowest first.
constexpr u32 kSealMode = 0x1E010202u;

bool Step(cFloatRamp& ramp, i32 dt) { return ramp.Advance(dt); }

}  // namespace

cStatisticsSeal::cStatisticsSeal()
    : x(QuestGui::FinishedRamp()), y(QuestGui::FinishedRamp()), scale(QuestGui::FinishedRamp()) {
  // With the timer and all ramps finished and the state kNone, nothing is drawn until Start.
  shake.Set(kTimerFinished, true);
}

void cStatisticsSeal::Start(i32 duration, bool useSilver) {
  silverUsed = useSilver;
  QuestGui::StartRamp(x, duration, f32(start.x), f32(end.x));
  QuestGui::StartRamp(y, duration, f32(start.y), f32(end.y));
  QuestGui::StartRamp(scale, duration, 3.0f, 1.0f);
  state = kDropping;
}

bool cStatisticsSeal::Advance(i32 dt, bool withSound) {
  if (state == kDropping) {
    Step(scale, dt);
    Step(x, dt);
    // All three ramps were started with the same duration, so the end of y alone marks the
    // landing. That step still returns false, because the shake has yet to run.
    if (Step(y, dt)) {
      if (withSound) sndPlay("StatisticsSeal", 0);
      shake.period = kShakeMs;
      shake.Rewind();
      state = kShaking;
    }
    return false;
  }
  if (state == kShaking && shake.Update(dt)) {
    state = kDone;
    return true;
  }
  return false;
}

void cStatisticsSeal::Draw() const {
  CSprite* sprite = silverUsed ? silver : gold;
  if (state == kNone || sprite == nullptr) return;
  // The scale falls from 3 to 1, so a sprite 100 wide is first drawn 300 wide.
  const i32 w = i32(std::lround(f32(sprite->width) * scale.current));
  const i32 h = i32(std::lround(f32(sprite->frameHeight) * scale.current));
  i32 dx = 0, dy = 0;
  if (state == kShaking) {
    // A new offset of up to five pixels each way is drawn per call and never stored, so the seal
    // ends exactly on its end point.
    dx = PresentationRandom().RandRange(-kShake, kShake);
    dy = PresentationRandom().RandRange(-kShake, kShake);
  }
  const i32 cx = i32(std::lround(x.current)) + dx, cy = i32(std::lround(y.current)) + dy;
  grDrawSpriteScaledEx(kSealMode, cx - w / 2, cy - h / 2, w, h, sprite, 0, 0, sprite->width, sprite->frameHeight,
                       0xFFFFFFFFu, 0);
}

}  // namespace Interface
