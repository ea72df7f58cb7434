/*
 * Carries out single strikes once Strike or Launch has set the target, id and flag. From then on
 * Update advances the bolt's timer or the meteor's position, sends the hit event and returns true
 * to end the object. The accompanying effects are the registry's shared prototypes, borrowed by
 * pointer and not owned here.
 */
#include "game/fx/weather/thunder.h"

#include <cmath>

#include "engine/gr/blit.h"
#include "engine/sys/ini.h"
#include "game/core/events/event_dispatcher.h"
#include "game/core/util/random_lcg.h"
#include "game/fx/effects/cascade_effect.h"
#include "game/fx/registry/effect_registry.h"
#include "game/map/core/object_helpers.h"

namespace Fx {

namespace {

// A strike's or a meteor's event: the target object, the point, the flag.
cGameEvent StrikeEvent(i32 id, i32 targetId, u8 flag) {
  cGameEvent event;
  InitGameEvent(event, id);
  event.objectId = targetId;
  event.value = flag;
  return event;
}

}  // namespace

cThunder::cThunder() {
  SetFlag(Map::ObjectFlags::Operable, false);
  SetFlag(Map::ObjectFlags::Pickable, false);
  layer = kLayer;
}

void cThunder::Strike(const Point& at, i32 id, u8 strikeFlag) {
  const f32 fall = f32(at.y) / f32(kScreenH) * f32(kFallMs);
  // The fall time grows with the target's height on the screen: y = 384 gives 384 / 768 x 500 =
  // 250 ms, and a target above the screen gives 0.
  timer.period = at.y < 0 ? 0 : i32(std::nearbyint(fall));
  timer.Rewind();
  target = at;
  targetId = id;
  flag = strikeFlag;
  // Without a dispatcher the timer and target are already set, but neither the event nor the
  // lightning effect is started.
  if (gEventDispatcher == nullptr) return;
  cGameEvent event = StrikeEvent(EventLightningStrike, targetId, flag);
  event.x = target.x;
  event.y = target.y;
  SendGameEvent(event);
  if (FxManager::cSimpleEffect* lightning = FxManager::Lightning()) {
    lightning->Start(f32(target.x), f32(target.y));
  }
}

bool cThunder::Update(i32 dt) {
  if (!timer.Update(dt)) return false;
  // One timer serves both phases: its first expiry restarts it for the pause, its second reports
  // the hit.
  if (phase == 0) {
    timer.period = kPauseMs;
    timer.Rewind();
    phase = 1;
    return false;
  }
  cGameEvent event = StrikeEvent(EventLightningHit, targetId, flag);
  event.x = target.x;
  event.y = target.y;
  SendGameEvent(event);
  return true;
}

void cThunder::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  const cAnimation& bolt = anims[0];
  CSprite* sprite = bolt.sprite;
  if (sprite == nullptr) return;
  const i32 frames = bolt.FrameCount() > 0 ? bolt.FrameCount() : 1;
  const i32 w = sprite->width;
  const i32 h = sprite->frameHeight;
  for (i32 i = 0; i < frames; ++i) {
    // Picks a moment just inside frame i, so all frames are drawn over each other: 4 frames in a
    // period of 400 give 1, 101, 201 and 301.
    const i32 time = i32(f32(i) / f32(frames) * f32(bolt.Period())) + 1;
    // The flicker has its own generator, so drawing does not disturb the game's random sequence. A
    // draw of 16384 gives alpha 100.
    const u32 alpha = u32(PresentationRandom().Next() * 200 / 32768);
    grDrawSpriteScaledEx(kMode, target.x - w / 2, kTop, w, target.y - kTop, sprite, 0, 0, w, h,
                         alpha << 24 | 0x00FFFFFFu, time);
  }
}

cMeteor::cMeteor() { SetFlag(Map::ObjectFlags::Operable, false); }

bool cMeteor::LoadIni(const char* file, const char* section) {
  if (!cObject::LoadIni(file, section)) return false;
  vel = iniGetFloat(file, section, "vel", 0.0f);
  return true;
}

void cMeteor::Launch(const Point& at, u8 launchFlag, i32 id) {
  // Steps back from the target along the slant, by 0.86 pixels for each pixel of height: a target
  // at (600, 450) is 500 below the start, so x0 = 600 - 430 = 170.
  const i32 x0 = i32(f64(at.x) - f64(at.y + 50) * kSlant);
  position = {f32(x0), kStartY};
  direction = {f32(at.x - x0), f32(at.y) - kStartY};
  // At unit length, vel alone sets the speed.
  Vec2SetLength(direction, 1.0f);
  target = at;
  flag = launchFlag;
  targetId = id;
  fall = FxManager::MeteorFall();
  if (fall != nullptr) {
    // The prototype may still be running from an earlier meteor, so it is cleared before it starts
    // at the new place.
    fall->Stop(true);
    fall->Start(position.x, position.y);
  }
  cGameEvent event = StrikeEvent(EventMeteorLaunched, targetId, flag);
  event.x = target.x;
  event.y = target.y;
  event.x2 = x0;
  event.y2 = i32(kStartY);
  SendGameEvent(event);
}

void cMeteor::UpdateAnimation(i32 dt) {
  cObject::UpdateAnimation(dt);
  const f32 seconds = f32(dt) / 1000.0f;
  if (boom != nullptr) boom->Update(seconds);
  if (fall != nullptr) fall->Update(seconds);
}

bool cMeteor::Update(i32) {
  // The step ignores the elapsed time, so vel is in pixels per call.
  position.x += vel * direction.x;
  position.y += vel * direction.y;
  // Only the height is tested, so the meteor may end up to one step past the target; the boom
  // starts where it stopped, not at the target point.
  if (position.y > f32(target.y)) {
    SendGameEvent(StrikeEvent(EventMeteorImpact, targetId, flag));
    if (fall != nullptr) fall->Stop(false);
    boom = FxManager::MeteorBoom();
    if (boom != nullptr) boom->Start(position.x, position.y);
    return true;
  }
  if (fall != nullptr) fall->MoveTo(position.x + kTrailOffset, position.y + kTrailOffset);
  return false;
}

void cMeteor::Draw(const cMapDrawContext* context) {
  if (context == nullptr || context->target == nullptr) return;
  cObject::Draw(context);
  if (fall != nullptr) fall->Draw();
  if (boom != nullptr) boom->Draw();
}

}  // namespace Fx
