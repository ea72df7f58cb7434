/*
 * Turns the weather cycle's begin, fade and end calls into falling drops and a sound. The base's
 * Update moves the drop-rate ramp, while UpdateAnimation steps the drops, hands that rate to the
 * emitter and moves the volume ramp itself. The emitter pointer refers into the pool owned by
 * drops_ and is null outside a rain.
 */
#include "game/fx/weather/rain.h"

#include "engine/snd/snd.h"
#include "game/core/anim/object_sound_set.h"
#include "game/core/events/game_event.h"
#include "game/fx/weather/weather_sprites.h"

namespace Fx {

cRain::cRain() : cWeather(EventRainStarted, EventRainEnded), drops_(std::make_unique<cRainDrops>()) {
  rateRamp.timer.Set(kTimerFinished, true);
  volumeRamp.timer.Set(kTimerFinished, true);
}

cRain::~cRain() { ReleaseSound(); }

void cRain::OnBegin(i32 period, i32 fade) {
  RunRamp(rateRamp, fade, 0.0f, f32(settings.maxRate));
  emitter = &drops_->StartEmitter(rateRamp.current, RainDropStyle());
  ReleaseSound();
  if (ObjectSoundsOn()) sound_ = sndGet(kSound, 0);
  // The volume ramp runs from 1 to 0 over the whole period, not just over the fade-out.
  RunRamp(volumeRamp, period, 1.0f, 0.0f);
}

void cRain::OnFade(i32 timeLeft) {
  RunRamp(rateRamp, timeLeft, rateRamp.current, kFadeRate);
  if (emitter != nullptr) {
    // An emitter owes rate x clock minus what it has emitted, so a falling rate on an old clock
    // would owe less than nothing: 20 s at 100 make 2000, at 50 only 1000. Counting from zero lets
    // drops go on as the fade begins.
    emitter->clock = 0;
    emitter->emitted = 0;
  }
}

void cRain::OnEnd(bool) {
  if (emitter != nullptr) emitter->alive = false;
  emitter = nullptr;
  drops_->Clear();
  ReleaseSound();
}

void cRain::AdvanceRamps(i32 dt) {
  rateRamp.Advance(dt);
  cWeather::AdvanceRamps(dt);
}

void cRain::ReleaseSound() {
  if (sound_ == nullptr) return;
  sndStop(sound_);
  sndRelease(sound_);
  sound_ = nullptr;
}

void cRain::ResumeSound() {
  if (sound_ != nullptr && !sndIsPlaying(sound_) && ObjectSoundsOn()) sndStart(sound_, 1);
}

void cRain::UpdateAnimation(i32 dt) {
  if (Falling()) ResumeSound();
  drops_->Step();
  if (emitter != nullptr) emitter->rate = rateRamp.current;
  volumeRamp.Advance(dt);
  if (sound_ != nullptr) sndSetLevel(sound_, volumeRamp.current);
}

void cRain::Draw(const cMapDrawContext*) {
  if (!Falling()) return;
  drops_->Draw();
  DrawDarkness();
}

void cRain::SetActive(bool active) {
  if (!active) {
    if (sound_ != nullptr && sndIsPlaying(sound_)) sndStop(sound_);
    return;
  }
  if (Falling()) ResumeSound();
}

cRainDropArea::cRainDropArea() {
  layer = kLayer;
  SetFlag(Map::ObjectFlags::Operable, false);
}

}  // namespace Fx
